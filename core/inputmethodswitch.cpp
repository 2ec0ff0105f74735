/*
 * Switches the desktop's input-method engine as a watched control gains and loses the focus. The
 * event filter reads the wanted engine from the control's property, remembers the engine in use on
 * focus in and puts it back on focus out. fcitx5 is asked over the session bus and takes
 * precedence; otherwise IBus is driven through its command-line program, once a bus address for
 * this display has been found.
 */
#include "core/inputmethodswitch.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QVariant>
#include <QWidget>

namespace {
const QString kService = QStringLiteral("org.fcitx.Fcitx5");
const QString kPath = QStringLiteral("/controller");
const QString kInterface = QStringLiteral("org.fcitx.Fcitx.Controller1");

// A hung input-method service must not freeze the window that asks it.
constexpr int kAnswerTimeoutMs = 800;

QString currentEngine()
{
    QDBusInterface controller(kService, kPath, kInterface, QDBusConnection::sessionBus());
    controller.setTimeout(kAnswerTimeoutMs);
    const QDBusReply<QString> reply = controller.call(QStringLiteral("CurrentInputMethod"));
    // An error or a timeout gives an empty name, which the event filter takes as nothing to
    // restore.
    return reply.isValid() ? reply.value() : QString();
}

void setEngine(const QString &engine)
{
    QDBusInterface controller(kService, kPath, kInterface, QDBusConnection::sessionBus());
    // Sent without waiting for an answer, so a slow service does not hold up the focus change; a
    // failure goes unnoticed.
    controller.call(QDBus::NoBlock, QStringLiteral("SetCurrentIM"), engine);
}

bool fcitx5Running()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The connection is tested first because interface() is null on a bus that is not connected.
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kService).value();
}

// IBus is switched through its own command; the engine name is one argument, never shell text.
QString ibusProgram()
{
    // Searched once per run: an ibus installed later is found after a restart.
    static const QString program = QStandardPaths::findExecutable(QStringLiteral("ibus"));
    return program;
}

bool ibusRunning()
{
    return !ibusProgram().isEmpty() && !IbusBusAddress().isEmpty();
}

QString ibusCurrentEngine()
{
    QProcess ibus;
    ibus.start(ibusProgram(), {QStringLiteral("engine")});
    // Also false when the program could not be started. The kill and the short second wait keep a
    // running process from being destroyed with its QProcess.
    if (!ibus.waitForFinished(kAnswerTimeoutMs)) {
        ibus.kill();
        ibus.waitForFinished(100);
        return {};
    }
    return QString::fromUtf8(ibus.readAllStandardOutput()).trimmed();
}

void ibusSetEngine(const QString &engine)
{
    QProcess::startDetached(ibusProgram(), {QStringLiteral("engine"), engine});
}
}

// IBus runs a bus of its own; its address is in the environment or in the file the
// daemon writes for the display.
QString IbusBusAddress()
{
    const QString fromEnvironment = qEnvironmentVariable("IBUS_ADDRESS");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    QFile machine(QStringLiteral("/etc/machine-id"));
    if (!machine.open(QIODevice::ReadOnly))
        return {};
    // The file ends with a newline, which would otherwise get into the file name built below.
    const QString machineId = QString::fromLatin1(machine.readAll()).trimmed();
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    QString host = QStringLiteral("unix");
    if (display.isEmpty()) {
        display = qEnvironmentVariable("DISPLAY");
        // ":0.0" keeps the host "unix" and gives display "0"; "box:10.0" gives host "box" and
        // display "10". Without a colon there is no display to look for.
        const int colon = display.indexOf(QLatin1Char(':'));
        if (colon < 0)
            return {};
        if (colon > 0)
            host = display.left(colon);
        display = display.mid(colon + 1).section(QLatin1Char('.'), 0, 0);
    } else {
        host = QStringLiteral("unix-wayland");
    }
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    // For the display ":0" the name ends in "-unix-0", for the Wayland display "wayland-0" in
    // "-unix-wayland-wayland-0".
    const QString file = QStringLiteral("%1/ibus/bus/%2-%3-%4").arg(config, machineId, host, display);
    QFile bus(file);
    if (!bus.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    while (!bus.atEnd()) {
        const QString line = QString::fromUtf8(bus.readLine()).trimmed();
        // 13 is the length of "IBUS_ADDRESS=". The rest of the line is taken whole, as the address
        // contains equals signs of its own.
        if (line.startsWith(QLatin1String("IBUS_ADDRESS=")))
            return line.mid(13).trimmed();
    }
    return {};
}



bool InputMethodSwitch::available()
{
    return fcitx5Running() || ibusRunning();
}

void InputMethodSwitch::watch(QWidget *control)
{
    // The switch is a direct child of its control: that is how a second call finds it, and Qt
    // deletes it with the control.
    if (!control || control->findChild<InputMethodSwitch *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    control->installEventFilter(new InputMethodSwitch(control));
}

bool InputMethodSwitch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    // Read at each focus change, so the property may be set or changed after watch was called.
    const QString engine = watched->property("inputMethod").toString();
    if (engine.isEmpty())
        return false;
    const bool fcitx = fcitx5Running();
    if (!fcitx && !ibusRunning())
        return false;
    if (event->type() == QEvent::FocusIn) {
        // Remembered even when it is already the wanted engine; focus out then sees no difference
        // and switches nothing.
        m_previous = fcitx ? currentEngine() : ibusCurrentEngine();
        if (m_previous != engine)
            fcitx ? setEngine(engine) : ibusSetEngine(engine);
    } else if (!m_previous.isEmpty() && m_previous != engine) {
        fcitx ? setEngine(m_previous) : ibusSetEngine(m_previous);
    }
    return false;
}
