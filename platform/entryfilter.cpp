#include "platform/entryfilter.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

EnterMovesFocus::EnterMovesFocus(QWidget *window) : QObject(window), m_window(window) {}

void EnterMovesFocus::install(QWidget *window)
{
    // The application-wide filter sees the keys of every field of the window, also those
    // made later, without touching each control.
    auto *filter = new EnterMovesFocus(window);
    qApp->installEventFilter(filter);
}

bool EnterMovesFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !m_window->isVisible() || widget->window() != m_window)
        return false;
    if (qobject_cast<QTextEdit *>(widget) || qobject_cast<QPlainTextEdit *>(widget))
        return false;
    // Enter on a focused button presses it, whatever the button's default setting.
    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        if (button->isEnabled())
            button->click();
        return true;
    }
    if (qobject_cast<QToolButton *>(widget) || qobject_cast<QAbstractItemView *>(widget))
        return false;
    // A combo box's own line edit reports to the combo box.
    if (widget->parentWidget() && qobject_cast<QComboBox *>(widget->parentWidget()))
        widget = widget->parentWidget();
    if (auto *combo = qobject_cast<QComboBox *>(widget); combo && combo->view() && combo->view()->isVisible())
        return false;
    if (QWidget *next = widget->nextInFocusChain(); next) {
        // Skip what cannot take the focus (labels, disabled fields), and the field's own parts
        // (a date field's line edit hands the focus straight back to the field).
        while (next != widget && (!next->isEnabled() || !next->isVisible() || !(next->focusPolicy() & Qt::TabFocus)
                                  || widget->isAncestorOf(next)))
            next = next->nextInFocusChain();
        next->setFocus(Qt::TabFocusReason);
    }
    return true;
}
