#include "app/registerall.h"

// Each subsystem folder offers one function that registers its windows and commands.
#include "admin/adminwindows.h"
#include "charges/chargeswindows.h"
#include "settings/settingswindows.h"

void RegisterAllSubsystems()
{
    RegisterSettingsWindows();
    RegisterChargesWindows();
    RegisterAdminWindows();
}
