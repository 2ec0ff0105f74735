#include "charges/chargeswindows.h"

#include "charges/accountwindows.h"
#include "charges/feelinearrears.h"
#include "charges/lrqfqdform.h"
#include "charges/paymentwindows.h"
#include "charges/pendingcharges.h"
#include "core/hooks.h"
#include "core/windowregistry.h"

void RegisterChargesWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("lrqfqdForm"), [] { return new TlrqfqdForm; });
    WindowRegistry::registerCommand(QStringLiteral("老人欠费清单"), [] { OpenArrearsList(); });
    RegisterPaymentWindows();
    RegisterAccountWindows();
    // The reminders at login show the arrears list rebuilt for today.
    Hooks::add(Hooks::kLoginReminders, [] { RebuildArrearsList(); });
    // A resident shown on the dashboard shows the lines owed now.
    Hooks::add(Hooks::kResidentShown, [] { RefreshShownPendingCharges(); });
}
