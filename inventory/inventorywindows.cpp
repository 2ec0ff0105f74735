#include "inventory/inventorywindows.h"

#include "core/windowregistry.h"
#include "inventory/hpdaform.h"
#include "inventory/spxxform.h"

void RegisterInventoryWindows()
{
    WindowRegistry::registerWindow<ThpdaForm>(QStringLiteral("hpdaForm"));
    WindowRegistry::registerWindow<TspxxForm>(QStringLiteral("spxxForm"));
    WindowRegistry::registerWindowCommand<ThpdaForm>(QStringLiteral("货品档案"), QStringLiteral("hpdaForm"), &ThpdaForm::open);
}
