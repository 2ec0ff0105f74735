#include "settings/editorframe.h"

#include <QRegularExpressionValidator>

DigitsEdit::DigitsEdit(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
}

void DigitsEdit::focusOutEvent(QFocusEvent *event)
{
    if (text().isEmpty())
        setText(QStringLiteral("1"));
    QLineEdit::focusOutEvent(event);
}

QString trimmed(const QLineEdit *edit)
{
    return edit->text().trimmed();
}
