// Enter moves the focus to the next field in data-entry windows (not inside a multi-line memo),
// and such a window opens with the cursor in its first field.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

class EnterMovesFocus : public QObject {
    Q_OBJECT
public:
    // Installs one filter on every child field of the window, present and future. Each time the
    // window is shown the focus goes to firstField, or without one to the first field in tab
    // order that takes typing; a window's own showEvent may still put it elsewhere. A grid keeps
    // Enter for itself unless outOfGrids.
    static void install(QWidget *window, QWidget *firstField = nullptr, bool outOfGrids = false);
    static bool isInstalled(const QWidget *window);

    // A field the operator can type into or choose in: a text, date or money field that is not
    // read-only, a list, a memo; enabled and shown.
    static bool takesTyping(const QWidget *widget);
    static QWidget *firstField(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EnterMovesFocus(QWidget *window, QWidget *firstField, bool outOfGrids);
    QWidget *m_window;
    QPointer<QWidget> m_firstField;
    bool m_outOfGrids;
};
