/*
 * Enters the four inventory windows and their four menu commands in the window registry. No window
 * is built here: factories are stored, and each command looks its window up by name when it runs.
 */
#include "inventory/inventorywindows.h"

#include "core/windowregistry.h"
#include "inventory/hpdaform.h"
#include "inventory/spjthcxform.h"
#include "inventory/spjthform.h"
#include "inventory/spxxform.h"

void RegisterInventoryWindows()
{
    WindowRegistry::registerWindow<ThpdaForm>(QStringLiteral("hpdaForm"));
    WindowRegistry::registerWindow<TspxxForm>(QStringLiteral("spxxForm"));
    WindowRegistry::registerWindow<TspjthForm>(QStringLiteral("spjthForm"));
    WindowRegistry::registerWindow<TspjthcxForm>(QStringLiteral("spjthcxForm"));
    // The name and class given here must match the window's registration, otherwise the lookup
    // yields null and the command silently does nothing.
    WindowRegistry::registerWindowCommand<ThpdaForm>(QStringLiteral("货品档案"), QStringLiteral("hpdaForm"), &ThpdaForm::open);
    // Both voucher commands share one window; the method called decides the direction.
    WindowRegistry::registerWindowCommand<TspjthForm>(QStringLiteral("入库管理"), QStringLiteral("spjthForm"),
                                                      &TspjthForm::openStockIn);
    WindowRegistry::registerWindowCommand<TspjthForm>(QStringLiteral("出库管理"), QStringLiteral("spjthForm"),
                                                      &TspjthForm::openStockOut);
    WindowRegistry::registerWindowCommand<TspjthcxForm>(QStringLiteral("出入库统计"), QStringLiteral("spjthcxForm"),
                                                        &TspjthcxForm::open);
}
