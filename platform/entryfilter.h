// Enter moves the focus to the next field in data-entry windows (not inside a multi-line memo).
#pragma once

#include <QObject>

class QWidget;

class EnterMovesFocus : public QObject {
    Q_OBJECT
public:
    // Installs one filter on every child field of the window, present and future.
    static void install(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit EnterMovesFocus(QWidget *window);
    QWidget *m_window;
};
