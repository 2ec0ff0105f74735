/*
 * Registers six reception windows by name and gives four of them a command that calls their
 * open(). The two editors, zxjdsForm and lfdjsForm, get no command.
 */
#include "reception/receptionwindows.h"

#include "core/windowregistry.h"
#include "reception/cwzlform.h"
#include "reception/lfdjform.h"
#include "reception/mjqddbform.h"
#include "reception/zxjdform.h"

void RegisterReceptionWindows()
{
    WindowRegistry::registerWindow<TzxjdForm>(QStringLiteral("zxjdForm"));
    // TzxjdForm::open() fetches the editor from the registry under this same name, so the string
    // has to be changed in both places or in neither.
    WindowRegistry::registerWindow<TzxjdsForm>(QStringLiteral("zxjdsForm"));
    WindowRegistry::registerWindowCommand<TzxjdForm>(QStringLiteral("咨询接待"), QStringLiteral("zxjdForm"), &TzxjdForm::open);
    WindowRegistry::registerWindow<TlfdjForm>(QStringLiteral("lfdjForm"));
    WindowRegistry::registerWindow<TlfdjsForm>(QStringLiteral("lfdjsForm"));
    WindowRegistry::registerWindowCommand<TlfdjForm>(QStringLiteral("来访登记"), QStringLiteral("lfdjForm"), &TlfdjForm::open);
    WindowRegistry::registerWindow<TcwzlForm>(QStringLiteral("cwzlForm"));
    WindowRegistry::registerWindowCommand<TcwzlForm>(QStringLiteral("床位查询"), QStringLiteral("cwzlForm"), &TcwzlForm::open);
    WindowRegistry::registerWindow<TmjqddbForm>(QStringLiteral("mjqddbForm"));
    WindowRegistry::registerWindowCommand<TmjqddbForm>(QStringLiteral("媒介渠道对比"), QStringLiteral("mjqddbForm"), &TmjqddbForm::open);
}
