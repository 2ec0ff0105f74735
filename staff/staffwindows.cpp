/*
 * Registers the staff windows under their names, then ties three commands to the open() methods of
 * the list windows. The editors get no command, because each list's open() passes its editor's
 * name, such as "ygxxForm", to StaffLists::open. A name changed here must therefore change in that
 * call too.
 */
#include "staff/staffwindows.h"

#include "core/windowregistry.h"
#include "staff/ygglform.h"
#include "staff/ygjcform.h"
#include "staff/ygjcsform.h"
#include "staff/ygqjform.h"
#include "staff/ygqjsform.h"
#include "staff/ygxxform.h"

void RegisterStaffWindows()
{
    WindowRegistry::registerWindow<TygglForm>(QStringLiteral("ygglForm"));
    WindowRegistry::registerWindow<TygxxForm>(QStringLiteral("ygxxForm"));
    WindowRegistry::registerWindow<TygqjForm>(QStringLiteral("ygqjForm"));
    WindowRegistry::registerWindow<TygqjsForm>(QStringLiteral("ygqjsForm"));
    WindowRegistry::registerWindow<TygjcForm>(QStringLiteral("ygjcForm"));
    WindowRegistry::registerWindow<TygjcsForm>(QStringLiteral("ygjcsForm"));
    WindowRegistry::registerWindowCommand<TygglForm>(QStringLiteral("员工管理"), QStringLiteral("ygglForm"), &TygglForm::open);
    WindowRegistry::registerWindowCommand<TygqjForm>(QStringLiteral("员工请假"), QStringLiteral("ygqjForm"), &TygqjForm::open);
    WindowRegistry::registerWindowCommand<TygjcForm>(QStringLiteral("员工奖惩"), QStringLiteral("ygjcForm"), &TygjcForm::open);
}
