/*
 * Fills the window registry in two passes: first window classes under their object names, then
 * commands under the titles that start them. A window command names a class from the first pass
 * and the member function to run on it, so a new window with a command needs an entry in both.
 */
#include "core/corewindows.h"

#include "core/bqxxform.h"
#include "core/changemmform.h"
#include "core/help.h"
#include "core/loginform.h"
#include "core/mainform.h"
#include "core/mrtxform.h"
#include "core/reloginform.h"
#include "core/srfform.h"
#include "core/userinfoform.h"
#include "core/windowregistry.h"
#include "core/xtjsform.h"
#include "platform/report/dorvpreview.h"

void RegisterCoreWindows()
{
    using namespace WindowRegistry;
    registerWindow<TLoginForm>(QStringLiteral("LoginForm"));
    registerWindow<TmainForm>(QStringLiteral("mainForm"));
    registerWindow<TDorvPreview>(QStringLiteral("DorvPreview"));
    registerWindow<TbqxxForm>(QStringLiteral("bqxxForm"));
    registerWindow<TxtjsForm>(QStringLiteral("xtjsForm"));
    registerWindow<TuserinfoForm>(QStringLiteral("userinfoForm"));
    registerWindow<TchangemmForm>(QStringLiteral("changemmForm"));
    registerWindow<TreloginForm>(QStringLiteral("reloginForm"));
    registerWindow<TmrtxForm>(QStringLiteral("mrtxForm"));
    registerWindow<TsrfForm>(QStringLiteral("srfForm"));

    // Type, window name and member function belong together. The compiler can check the function
    // against the type but not the name, which has to repeat the one registered above.
    registerWindowCommand<TsrfForm>(QStringLiteral("输入法"), QStringLiteral("srfForm"), &TsrfForm::runCommand);
    registerWindowCommand<TchangemmForm>(QStringLiteral("更改密码"), QStringLiteral("changemmForm"),
                                         &TchangemmForm::runCommand);
    registerWindowCommand<TuserinfoForm>(QStringLiteral("用户信息"), QStringLiteral("userinfoForm"),
                                         &TuserinfoForm::runCommand);
    registerWindowCommand<TreloginForm>(QStringLiteral("换班登录"), QStringLiteral("reloginForm"),
                                        &TreloginForm::runCommand);
    registerWindowCommand<TbqxxForm>(QStringLiteral("关于本系统"), QStringLiteral("bqxxForm"), &TbqxxForm::runCommand);
    registerWindowCommand<TxtjsForm>(QStringLiteral("系统介绍"), QStringLiteral("xtjsForm"), &TxtjsForm::runCommand);
    // Needs no window, so it is a plain command. The result is dropped because OpenHelpPage has
    // already told the operator about a failure.
    registerCommand(QStringLiteral("软件帮助"), [] { OpenHelpPage(); });
}
