#include "app/registerall.h"

// Each subsystem folder offers one function that registers its windows and commands.
#ifdef NURVO_HAS_SETTINGS
#include "settings/settingswindows.h"
#endif
#ifdef NURVO_HAS_CHARGES
#include "charges/chargeswindows.h"
#endif
#ifdef NURVO_HAS_ADMIN
#include "admin/adminwindows.h"
#endif

void RegisterAllSubsystems()
{
#ifdef NURVO_HAS_SETTINGS
    RegisterSettingsWindows();
#endif
#ifdef NURVO_HAS_CHARGES
    RegisterChargesWindows();
#endif
#ifdef NURVO_HAS_ADMIN
    RegisterAdminWindows();
#endif
}
