/*
 * Registers a factory for each settings window under its name, and the command that opens the main
 * settings window. Registering makes no window; a form comes into being when its factory runs. The
 * command uses the global xtszForm pointer and does not create the form itself.
 */
#include "settings/settingswindows.h"

#include "core/windowregistry.h"
#include "settings/csfyszform.h"
#include "settings/fjszform.h"
#include "settings/hljbszform.h"
#include "settings/jdfyszform.h"
#include "settings/lcszform.h"
#include "settings/lyszform.h"
#include "settings/sjzdsform.h"
#include "settings/tsfyszform.h"
#include "settings/xjxmsform.h"
#include "settings/xtszform.h"

void RegisterSettingsWindows()
{
    // The name is a lookup key; for forms such as lyszForm it is also the name that the
    // constructor passes to RecordEditor.
    WindowRegistry::registerWindow(QStringLiteral("xtszForm"), [] { return new TxtszForm; });
    WindowRegistry::registerWindow(QStringLiteral("lyszForm"), [] { return new TlyszForm; });
    WindowRegistry::registerWindow(QStringLiteral("lcszForm"), [] { return new TlcszForm; });
    WindowRegistry::registerWindow(QStringLiteral("fjszForm"), [] { return new TfjszForm; });
    WindowRegistry::registerWindow(QStringLiteral("hljbszForm"), [] { return new ThljbszForm; });
    WindowRegistry::registerWindow(QStringLiteral("csfyszForm"), [] { return new TcsfyszForm; });
    WindowRegistry::registerWindow(QStringLiteral("tsfyszForm"), [] { return new TtsfyszForm; });
    WindowRegistry::registerWindow(QStringLiteral("jdfyszForm"), [] { return new TjdfyszForm; });
    WindowRegistry::registerWindow(QStringLiteral("sjzdsForm"), [] { return new TsjzdsForm; });
    WindowRegistry::registerWindow(QStringLiteral("xjxmsForm"), [] { return new TxjxmsForm; });
    // The main window has asked the rights check "系统设置" before it runs this.
    WindowRegistry::registerCommand(QStringLiteral("系统设置"), [] {
        // Until that form exists the command does nothing.
        if (xtszForm)
            xtszForm->Open();
    });
}
