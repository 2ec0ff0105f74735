// Linux has no input method per control: where fcitx5 runs, a control carrying an
// "inputMethod" name switches to that engine while it has the focus. Without fcitx5 the
// name is only kept on the control.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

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
