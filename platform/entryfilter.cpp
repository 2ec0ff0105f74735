#include "platform/entryfilter.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

EnterMovesFocus::EnterMovesFocus(QWidget *window, QWidget *firstField, bool outOfGrids)
    : QObject(window), m_window(window), m_firstField(firstField), m_outOfGrids(outOfGrids)
{
}

void EnterMovesFocus::install(QWidget *window, QWidget *firstField, bool outOfGrids)
{
    // The application-wide filter sees the keys of every field of the window, also those
    // made later, without touching each control.
    auto *filter = new EnterMovesFocus(window, firstField, outOfGrids);
    qApp->installEventFilter(filter);
}

bool EnterMovesFocus::isInstalled(const QWidget *window)
{
    return window->findChild<EnterMovesFocus *>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

bool EnterMovesFocus::takesTyping(const QWidget *widget)
{
    if (!widget || !widget->isEnabled() || !widget->isVisible() || !(widget->focusPolicy() & Qt::TabFocus))
        return false;
    if (auto *line = qobject_cast<const QLineEdit *>(widget))
        return !line->isReadOnly();
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
        return !spin->isReadOnly();
    if (qobject_cast<const QComboBox *>(widget))
        return true;
    if (auto *text = qobject_cast<const QTextEdit *>(widget))
        return !text->isReadOnly();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return !plain->isReadOnly();
    return false;
}

QWidget *EnterMovesFocus::firstField(QWidget *window)
{
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        // The line edit inside a list or a date field stands for the field, met just before it.
        QWidget *parent = w->parentWidget();
        if (parent && (qobject_cast<QComboBox *>(parent) || qobject_cast<QAbstractSpinBox *>(parent)))
            continue;
        if (w->window() == window && takesTyping(w))
            return w;
    }
    return nullptr;
}

bool EnterMovesFocus::eventFilter(QObject *watched, QEvent *event)
{
    // Each opening starts in the first field, wherever the last one left the cursor.
    if (event->type() == QEvent::Show && watched == m_window && !event->spontaneous()) {
        QWidget *first = m_firstField && takesTyping(m_firstField) ? m_firstField.data() : firstField(m_window);
        if (first)
            first->setFocus(Qt::TabFocusReason);
        return false;
    }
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
    if (qobject_cast<QToolButton *>(widget) || (!m_outOfGrids && qobject_cast<QAbstractItemView *>(widget)))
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
