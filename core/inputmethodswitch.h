// Linux has no input method per control: where fcitx5 or IBus runs, a control carrying an
// "inputMethod" name switches to that engine while it has the focus. Without either the
// name is only kept on the control.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

// The address of the bus IBus runs for this display, empty where IBus does not run.
QString IbusBusAddress();

class InputMethodSwitch : public QObject {
    Q_OBJECT
public:
    // Watches the control's focus (once per control).
    static void watch(QWidget *control);
    // Whether an input-method framework answers on the session bus.
    static bool available();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit InputMethodSwitch(QObject *parent) : QObject(parent) {}
    QString m_previous;
};
