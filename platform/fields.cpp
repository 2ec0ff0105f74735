#include "platform/fields.h"

#include "platform/clock.h"

#include <QRegularExpressionValidator>

DateEdit::DateEdit(QWidget *parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setDate(Clock::today());
}

QString DateEdit::isoText() const
{
    return date().toString(QStringLiteral("yyyy-MM-dd"));
}

void DateEdit::setIsoText(const QString &text)
{
    const QDate d = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (d.isValid())
        setDate(d);
}

namespace {
QRegularExpression moneyPattern(bool negative)
{
    return QRegularExpression(negative ? QStringLiteral("-?\\d{0,12}(\\.\\d{0,2})?") : QStringLiteral("\\d{0,12}(\\.\\d{0,2})?"));
}
}

CurrencyEdit::CurrencyEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new QRegularExpressionValidator(moneyPattern(false), this));
    setText(QStringLiteral("0.00"));
}

void CurrencyEdit::setAllowNegative(bool allow)
{
    setValidator(new QRegularExpressionValidator(moneyPattern(allow), this));
}

std::optional<Money> CurrencyEdit::money() const
{
    return Money::parse(text());
}

void CurrencyEdit::setMoney(Money value)
{
    setText(value.toString());
}
