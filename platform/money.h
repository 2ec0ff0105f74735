// Fixed-point money: a whole count of ten-thousandths of a yuan, within ±kMaxUnits.
// A result beyond that range is an invalid amount, and stays invalid through later arithmetic: nothing wraps.
#pragma once

#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

class Money {
public:
    static constexpr std::int64_t kUnitsPerYuan = 10000;
    // 99,999,999,999,999.99 yuan: fourteen whole digits, a whole cent, so rounding stays inside.
    static constexpr std::int64_t kMaxUnits = 999'999'999'999'999'900;

    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t units) { return units >= -kMaxUnits && units <= kMaxUnits ? raw(units) : invalid(); }
    static constexpr Money fromYuan(std::int64_t yuan) { return fromUnits(yuan) * kUnitsPerYuan; }
    static constexpr Money fromCents(std::int64_t cents) { return fromUnits(cents) * 100; }
    // A stored value (REAL or text); rounds to the nearest unit, so 33.3 is exactly 33.3000.
    // Infinite, not a number or out of range gives an invalid amount.
    static Money fromDouble(double yuan);
    // Text as typed or stored: "12", "-3.5", "0.0001". Empty, garbage or out of range gives nothing.
    static std::optional<Money> parse(const QString &text);
    // A database value: NULL or empty gives nothing, as does unreadable text or a number out of range.
    static std::optional<Money> fromVariant(const QVariant &value);
    // Like fromVariant, with 0 for anything unreadable.
    static Money fromVariantOrZero(const QVariant &value);

    constexpr bool isValid() const { return m_units != kInvalid; }
    // For an invalid amount, the smallest int64 (so it orders below every valid amount).
    constexpr std::int64_t units() const { return m_units; }
    double toDouble() const;
    // The value bound into SQL: a number in yuan (NUMERIC column); NULL for an invalid amount.
    QVariant toSql() const;
    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return isValid() && m_units < 0; }

    // Toward zero to whole yuan.
    Money truncatedToYuan() const;
    // To the cent, halves to even (banker's rounding), as the currency rounding does.
    Money roundedToCent() const;
    // value × num ÷ den, the product taken first, the quotient truncated toward zero to units.
    Money mulDiv(std::int64_t num, std::int64_t den) const;
    // value × num ÷ den truncated toward zero to whole yuan: the proration rule.
    Money prorateToYuan(std::int64_t num, std::int64_t den) const;

    // "0.00" with a leading '-' for negatives, the cents rounded half to even; "######" when invalid.
    QString toString() const;
    // Whole yuan and cents as shown, e.g. "1234.50" -> 123450 cents (of a valid amount).
    std::int64_t cents() const { return roundedToCent().m_units / 100; }

    // Two amounts in range never overflow int64 when added, so the range check alone suffices.
    constexpr Money operator-() const { return isValid() ? raw(-m_units) : invalid(); }
    constexpr Money operator+(Money o) const { return isValid() && o.isValid() ? fromUnits(m_units + o.m_units) : invalid(); }
    constexpr Money operator-(Money o) const { return *this + -o; }
    constexpr Money operator*(std::int64_t k) const
    {
        std::int64_t product = 0;
        return isValid() && !__builtin_mul_overflow(m_units, k, &product) ? fromUnits(product) : invalid();
    }
    Money &operator+=(Money o) { return *this = *this + o; }
    Money &operator-=(Money o) { return *this = *this - o; }
    constexpr auto operator<=>(const Money &) const = default;

private:
    static constexpr std::int64_t kInvalid = INT64_MIN;
    static constexpr Money raw(std::int64_t units) { Money m; m.m_units = units; return m; }
    static constexpr Money invalid() { return raw(kInvalid); }
    static Money fromWide(__int128 units);

    std::int64_t m_units = 0;
};
