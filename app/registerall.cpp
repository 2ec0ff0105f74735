#include "app/registerall.h"

// Each subsystem folder offers one function that registers its windows and commands.
#include "admin/adminwindows.h"
#include "care/carewindows.h"
#include "charges/chargeswindows.h"
#include "inventory/inventorywindows.h"
#include "reception/receptionwindows.h"
#include "residents/residentswindows.h"
#include "settings/settingswindows.h"
#include "staff/staffwindows.h"

void RegisterAllSubsystems()
{
    RegisterSettingsWindows();
    RegisterChargesWindows();
    RegisterResidentsWindows();
    RegisterStaffWindows();
    RegisterAdminWindows();
    RegisterInventoryWindows();
    RegisterReceptionWindows();
    RegisterCareWindows();
}
