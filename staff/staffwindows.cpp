#include "staff/staffwindows.h"

#include "core/windowregistry.h"
#include "staff/ygglform.h"
#include "staff/ygxxform.h"

void RegisterStaffWindows()
{
    WindowRegistry::registerWindow<TygglForm>(QStringLiteral("ygglForm"));
    WindowRegistry::registerWindow<TygxxForm>(QStringLiteral("ygxxForm"));
    WindowRegistry::registerWindowCommand<TygglForm>(QStringLiteral("员工管理"), QStringLiteral("ygglForm"), &TygglForm::open);
}
