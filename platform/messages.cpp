/*
 * Puts up the program's message boxes, or hands them to a script while one is set. The public
 * functions, refuse included, go through one show(), which looks at the shared script first, so a
 * script set once answers for all of them.
 */
#include "platform/messages.h"

#include <QApplication>
#include <QWidget>

namespace {
Messages::Script g_script;

bool show(Messages::Kind kind, const QString &caption, const QString &text)
{
    if (g_script)
        return g_script({kind, caption, text});
    // Null when no window of the program is active; the box then opens without a parent.
    QWidget *parent = QApplication::activeWindow();
    switch (kind) {
    case Messages::Kind::Information:
        QMessageBox::information(parent, caption, text);
        return true;
    case Messages::Kind::Warning:
        QMessageBox::warning(parent, caption, text);
        return true;
    case Messages::Kind::Error:
        QMessageBox::critical(parent, caption, text);
        return true;
    case Messages::Kind::Question:
        // OK is the default button, so Enter answers true; closing the box or pressing Escape
        // counts as Cancel.
        return QMessageBox::question(parent, caption, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
            == QMessageBox::Ok;
    }
    return false;
}
}

void Messages::information(const QString &text, const QString &caption) { show(Kind::Information, caption, text); }
void Messages::warning(const QString &text, const QString &caption) { show(Kind::Warning, caption, text); }
void Messages::error(const QString &text, const QString &caption) { show(Kind::Error, caption, text); }
bool Messages::question(const QString &text, const QString &caption) { return show(Kind::Question, caption, text); }

void Messages::refuse(QWidget *field, const QString &text, Kind kind)
{
    show(kind, QStringLiteral("提示信息"), text);
    // Only after the box has closed, as show() blocks until then.
    if (field)
        field->setFocus();
}

void Messages::setScript(Script script)
{
    g_script = std::move(script);
}
