#include "inventory/stocknumbers.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace StockNumbers {
std::optional<Money> parse(const QString &text)
{
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,12}(\\.[0-9]{0,3})?|\\.[0-9]{1,3}")));
    const QString t = text.trimmed();
    if (!form.match(t).hasMatch())
        return std::nullopt;
    return Money::parse(t);
}

Money fromDb(const QVariant &value)
{
    return Money::fromVariantOrZero(value);
}

QString plain(Money value)
{
    if (!value.isValid())
        return value.toString();
    const std::int64_t units = value.units();
    const std::uint64_t magnitude = units < 0 ? std::uint64_t(-(units + 1)) + 1 : std::uint64_t(units);
    QString text = QString::number(magnitude / Money::kUnitsPerYuan);
    QString fraction = QStringLiteral("%1").arg(magnitude % Money::kUnitsPerYuan, 4, 10, QLatin1Char('0'));
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    return units < 0 ? u'-' + text : text;
}

QString plainDb(const QVariant &value)
{
    return value.isNull() ? QString() : plain(fromDb(value));
}

Money lineTotal(Money quantity, Money unitPrice)
{
    if (!quantity.isValid() || !unitPrice.isValid())
        return Money::fromUnits(Money::kMaxUnits + 1);
    // Both in ten-thousandths: the product is in 1e-8 yuan, the cent is 1e6 of those.
    const __int128 product = __int128(quantity.units()) * unitPrice.units();
    constexpr __int128 perCent = 1'000'000;
    __int128 cents = product / perCent;
    const __int128 rest = product % perCent;
    // Halves away from zero, as a bill is rounded: 3 × 1.235 is 3.71.
    if ((rest < 0 ? -rest : rest) * 2 >= perCent)
        cents += product < 0 ? -1 : 1;
    if (cents > Money::kMaxUnits / 100 || cents < -Money::kMaxUnits / 100)
        return Money::fromUnits(Money::kMaxUnits + 1);
    return Money::fromCents(std::int64_t(cents));
}
}

DecimalEdit::DecimalEdit(QWidget *parent) : QLineEdit(parent)
{
    // The keys a quantity takes; pasting is checked again at save time.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), this));
    connect(this, &QLineEdit::textChanged, this, &DecimalEdit::mark);
}

void DecimalEdit::setValue(Money value)
{
    if (m_fixed < 0 || !value.isValid()) {
        setText(StockNumbers::plain(value));
        return;
    }
    QString text = StockNumbers::plain(value);
    const int point = text.indexOf(u'.');
    const int have = point < 0 ? 0 : int(text.size()) - point - 1;
    if (point < 0 && m_fixed > 0)
        text += u'.';
    text += QString(qMax(0, m_fixed - have), u'0');
    setText(text);
}

void DecimalEdit::mark()
{
    const bool marked = !text().trimmed().isEmpty() && !value();
    if (marked == m_marked)
        return;
    m_marked = marked;
    setStyleSheet(marked ? QStringLiteral("color: red;") : QString());
}
