/*
 * Turns stored values into Money, prints them and multiplies them into line totals, using integers
 * for the arithmetic. lineTotal reports failure as an invalid Money, so its callers must test
 * isValid().
 */
#include "inventory/stocknumbers.h"

namespace StockNumbers {
Money fromDb(const QVariant &value)
{
    return Money::fromVariantOrZero(value);
}

QString plain(Money value)
{
    if (!value.isValid())
        return value.toString();
    const std::int64_t units = value.units();
    // Adding one before the negation keeps the smallest 64-bit value from overflowing: -25000 goes
    // through 24999 to 25000.
    const std::uint64_t magnitude = units < 0 ? std::uint64_t(-(units + 1)) + 1 : std::uint64_t(units);
    QString text = QString::number(magnitude / Money::kUnitsPerYuan);
    // The fraction is padded to four digits to keep its leading zeros: 10500 units split into 1
    // and 0500, printed as 1.05.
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
    // The remainder has the product's sign: -3 × 1.235 leaves -370 cents and -500000, which rounds
    // to -371.
    const __int128 rest = product % perCent;
    // Halves away from zero, as a bill is rounded: 3 × 1.235 is 3.71.
    if ((rest < 0 ? -rest : rest) * 2 >= perCent)
        cents += product < 0 ? -1 : 1;
    if (cents > Money::kMaxUnits / 100 || cents < -Money::kMaxUnits / 100)
        return Money::fromUnits(Money::kMaxUnits + 1);
    return Money::fromCents(std::int64_t(cents));
}
}
