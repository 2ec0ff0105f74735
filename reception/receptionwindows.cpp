#include "reception/receptionwindows.h"

#include "core/windowregistry.h"
#include "reception/zxjdform.h"

void RegisterReceptionWindows()
{
    WindowRegistry::registerWindow<TzxjdForm>(QStringLiteral("zxjdForm"));
    WindowRegistry::registerWindow<TzxjdsForm>(QStringLiteral("zxjdsForm"));
    WindowRegistry::registerWindowCommand<TzxjdForm>(QStringLiteral("咨询接待"), QStringLiteral("zxjdForm"), &TzxjdForm::open);
}
