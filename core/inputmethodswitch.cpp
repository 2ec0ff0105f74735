#include "core/inputmethodswitch.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace {
const QString kService = QStringLiteral("org.fcitx.Fcitx5");
const QString kPath = QStringLiteral("/controller");
const QString kInterface = QStringLiteral("org.fcitx.Fcitx.Controller1");

QString currentEngine()
{
    QDBusInterface controller(kService, kPath, kInterface, QDBusConnection::sessionBus());
    const QDBusReply<QString> reply = controller.call(QStringLiteral("CurrentInputMethod"));
    return reply.isValid() ? reply.value() : QString();
}

void setEngine(const QString &engine)
{
    QDBusInterface controller(kService, kPath, kInterface, QDBusConnection::sessionBus());
    controller.call(QDBus::NoBlock, QStringLiteral("SetCurrentIM"), engine);
}
}

bool InputMethodSwitch::available()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kService).value();
}

void InputMethodSwitch::watch(QWidget *control)
{
    if (!control || control->findChild<InputMethodSwitch *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    control->installEventFilter(new InputMethodSwitch(control));
}

bool InputMethodSwitch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    const QString engine = watched->property("inputMethod").toString();
    if (engine.isEmpty() || !available())
        return false;
    if (event->type() == QEvent::FocusIn) {
        m_previous = currentEngine();
        if (m_previous != engine)
            setEngine(engine);
    } else if (!m_previous.isEmpty() && m_previous != engine) {
        setEngine(m_previous);
    }
    return false;
}
