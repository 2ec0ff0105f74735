/*
 * Converts, rounds and prorates amounts held as whole units, ten thousand to the yuan by the
 * arithmetic here. Doubles, text and database values come in through fromDouble, parse and
 * fromVariant. Products are formed in 128 bits and pass through fromWide, which turns a result out
 * of range into the invalid amount; the rounding and prorating methods hand an invalid amount on
 * unchanged.
 */
#include "platform/money.h"

#include <cmath>

Money Money::fromDouble(double yuan)
{
    const double units = yuan * kUnitsPerYuan;
    // Also false for NaN; the bound keeps llround defined.
    if (!(std::abs(units) <= double(kMaxUnits)))
        return invalid();
    // Rounds to the nearest unit: 12.34567 yuan is 123456.7 units and becomes 123457.
    return fromUnits(std::llround(units));
}

Money Money::fromWide(__int128 units)
{
    // The range is tested before the cast, since narrowing first could wrap a huge value into a
    // plausible one.
    return units >= -kMaxUnits && units <= kMaxUnits ? raw(static_cast<std::int64_t>(units)) : invalid();
}

double Money::toDouble() const
{
    return isValid() ? double(m_units) / kUnitsPerYuan : std::nan("");
}

QVariant Money::toSql() const
{
    return isValid() ? QVariant(toDouble()) : QVariant(QMetaType(QMetaType::Double));
}

std::optional<Money> Money::parse(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    int i = 0;
    bool negative = false;
    if (t[0] == u'-' || t[0] == u'+') {
        negative = t[0] == u'-';
        ++i;
    }
    std::int64_t whole = 0, frac = 0;
    int fracDigits = 0, wholeDigits = 0;
    bool seenPoint = false, roundUp = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.' && !seenPoint) {
            seenPoint = true;
        } else if (c.isDigit() && c.unicode() < 128) {
            const int d = c.unicode() - '0';
            if (!seenPoint) {
                // Fourteen digits, leading zeros included, keep whole * kUnitsPerYuan below 10^18,
                // which fits 64 bits.
                if (++wholeDigits > 14)
                    return std::nullopt;
                whole = whole * 10 + d;
            } else if (fracDigits < 4) {
                frac = frac * 10 + d;
                ++fracDigits;
            } else if (fracDigits == 4) {
                // The fifth decimal alone decides the rounding; later ones must still be digits
                // but are dropped. "1.23455" gives 12345 units plus one, 12346.
                roundUp = d >= 5;
                ++fracDigits;
            }
        } else {
            return std::nullopt;
        }
    }
    // Refuses a lone sign or point, while ".5" and "5." pass.
    if (wholeDigits == 0 && (fracDigits == 0))
        return std::nullopt;
    // Scales short fractions to four places: the 5 of "1.5" becomes 5000.
    for (int k = std::min(fracDigits, 4); k < 4; ++k)
        frac *= 10;
    const std::int64_t units = whole * kUnitsPerYuan + frac + (roundUp ? 1 : 0);
    const Money m = fromUnits(negative ? -units : units);
    return m.isValid() ? std::optional(m) : std::nullopt;
}

std::optional<Money> Money::fromVariant(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    Money m;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        m = fromDouble(value.toDouble());
        break;
    case QMetaType::ULongLong:
        // A larger value would turn negative in toLongLong.
        if (value.toULongLong() > quint64(INT64_MAX))
            return std::nullopt;
        m = fromYuan(value.toLongLong());
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        m = fromYuan(value.toLongLong());
        break;
    default:
        return parse(value.toString());
    }
    return m.isValid() ? std::optional(m) : std::nullopt;
}

Money Money::fromVariantOrZero(const QVariant &value)
{
    return fromVariant(value).value_or(Money());
}

Money Money::truncatedToYuan() const
{
    if (!isValid())
        return *this;
    // Integer division drops the fraction towards zero, so -1.5 yuan becomes -1.
    return fromUnits(m_units / kUnitsPerYuan * kUnitsPerYuan);
}

Money Money::roundedToCent() const
{
    if (!isValid())
        return *this;
    std::int64_t q = m_units / 100;
    const std::int64_t r = m_units % 100; // same sign as m_units
    const std::int64_t a = r < 0 ? -r : r;
    // A half cent goes to the even cent: 1.005 becomes 1.00, but 1.015 becomes 1.02.
    if (a > 50 || (a == 50 && (q % 2 != 0)))
        q += (m_units < 0 ? -1 : 1);
    return fromUnits(q * 100);
}

Money Money::mulDiv(std::int64_t num, std::int64_t den) const
{
    if (!isValid())
        return *this;
    if (den == 0)
        return Money();
    const __int128 p = static_cast<__int128>(m_units) * num;
    return fromWide(p / den);
}

Money Money::prorateToYuan(std::int64_t num, std::int64_t den) const
{
    if (!isValid())
        return *this;
    if (den == 0)
        return Money();
    const __int128 p = static_cast<__int128>(m_units) * num;
    const __int128 perYuan = static_cast<__int128>(den) * kUnitsPerYuan;
    // Whole yuan, cut towards zero: 100 yuan times 10/30 gives 33.
    return fromWide(p / perYuan * kUnitsPerYuan);
}

QString Money::toString() const
{
    if (!isValid())
        return QStringLiteral("######");
    const std::int64_t c = roundedToCent().m_units / 100;
    const std::int64_t a = c < 0 ? -c : c;
    // The sign is printed apart because -0.50 has zero whole yuan, which would lose it.
    return QString::asprintf("%s%lld.%02lld", c < 0 ? "-" : "", static_cast<long long>(a / 100),
                             static_cast<long long>(a % 100));
}
