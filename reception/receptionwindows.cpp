#include "reception/receptionwindows.h"

#include "core/windowregistry.h"
#include "reception/lfdjform.h"
#include "reception/zxjdform.h"

void RegisterReceptionWindows()
{
    WindowRegistry::registerWindow<TzxjdForm>(QStringLiteral("zxjdForm"));
    WindowRegistry::registerWindow<TzxjdsForm>(QStringLiteral("zxjdsForm"));
    WindowRegistry::registerWindowCommand<TzxjdForm>(QStringLiteral("咨询接待"), QStringLiteral("zxjdForm"), &TzxjdForm::open);
    WindowRegistry::registerWindow<TlfdjForm>(QStringLiteral("lfdjForm"));
    WindowRegistry::registerWindow<TlfdjsForm>(QStringLiteral("lfdjsForm"));
    WindowRegistry::registerWindowCommand<TlfdjForm>(QStringLiteral("来访登记"), QStringLiteral("lfdjForm"), &TlfdjForm::open);
}
