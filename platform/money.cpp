#include "platform/money.h"

#include <cmath>

Money Money::fromDouble(double yuan)
{
    return fromUnits(std::llround(yuan * kUnitsPerYuan));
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
                if (++wholeDigits > 14)
                    return std::nullopt;
                whole = whole * 10 + d;
            } else if (fracDigits < 4) {
                frac = frac * 10 + d;
                ++fracDigits;
            } else if (fracDigits == 4) {
                roundUp = d >= 5;
                ++fracDigits;
            }
        } else {
            return std::nullopt;
        }
    }
    if (wholeDigits == 0 && (fracDigits == 0))
        return std::nullopt;
    for (int k = std::min(fracDigits, 4); k < 4; ++k)
        frac *= 10;
    std::int64_t units = whole * kUnitsPerYuan + frac + (roundUp ? 1 : 0);
    return fromUnits(negative ? -units : units);
}

std::optional<Money> Money::fromVariant(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return fromYuan(value.toLongLong());
    default:
        return parse(value.toString());
    }
}

Money Money::fromVariantOrZero(const QVariant &value)
{
    return fromVariant(value).value_or(Money());
}

Money Money::truncatedToYuan() const
{
    return fromUnits(m_units / kUnitsPerYuan * kUnitsPerYuan);
}

Money Money::roundedToCent() const
{
    std::int64_t q = m_units / 100;
    const std::int64_t r = m_units % 100; // same sign as m_units
    const std::int64_t a = r < 0 ? -r : r;
    if (a > 50 || (a == 50 && (q % 2 != 0)))
        q += (m_units < 0 ? -1 : 1);
    return fromUnits(q * 100);
}

Money Money::mulDiv(std::int64_t num, std::int64_t den) const
{
    if (den == 0)
        return Money();
    const __int128 p = static_cast<__int128>(m_units) * num;
    return fromUnits(static_cast<std::int64_t>(p / den));
}

Money Money::prorateToYuan(std::int64_t num, std::int64_t den) const
{
    if (den == 0)
        return Money();
    const __int128 p = static_cast<__int128>(m_units) * num;
    const __int128 perYuan = static_cast<__int128>(den) * kUnitsPerYuan;
    return fromYuan(static_cast<std::int64_t>(p / perYuan));
}

QString Money::toString() const
{
    const std::int64_t c = roundedToCent().m_units / 100;
    const std::int64_t a = c < 0 ? -c : c;
    return QString::asprintf("%s%lld.%02lld", c < 0 ? "-" : "", static_cast<long long>(a / 100),
                             static_cast<long long>(a % 100));
}
