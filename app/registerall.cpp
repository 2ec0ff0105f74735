#include "app/registerall.h"

// Each subsystem folder offers one function that registers its windows and commands.
#if defined(NURVO_HAS_SETTINGS) && __has_include("settings/settingswindows.h")
#include "settings/settingswindows.h"
#define NURVO_REGISTER_SETTINGS
#endif
#if defined(NURVO_HAS_CHARGES) && __has_include("charges/chargeswindows.h")
#include "charges/chargeswindows.h"
#define NURVO_REGISTER_CHARGES
#endif
#if defined(NURVO_HAS_ADMIN) && __has_include("admin/adminwindows.h")
#include "admin/adminwindows.h"
#define NURVO_REGISTER_ADMIN
#endif

void RegisterAllSubsystems()
{
#ifdef NURVO_REGISTER_SETTINGS
    RegisterSettingsWindows();
#endif
#ifdef NURVO_REGISTER_CHARGES
    RegisterChargesWindows();
#endif
#ifdef NURVO_REGISTER_ADMIN
    RegisterAdminWindows();
#endif
}
