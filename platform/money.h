// Fixed-point money: a whole count of ten-thousandths of a yuan.
#pragma once

#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

class Money {
public:
    static constexpr std::int64_t kUnitsPerYuan = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t units) { Money m; m.m_units = units; return m; }
    static constexpr Money fromYuan(std::int64_t yuan) { return fromUnits(yuan * kUnitsPerYuan); }
    static constexpr Money fromCents(std::int64_t cents) { return fromUnits(cents * 100); }
    // A stored value (REAL or text); rounds to the nearest unit, so 33.3 is exactly 33.3000.
    static Money fromDouble(double yuan);
    // Text as typed or stored: "12", "-3.5", "0.0001". Empty or garbage gives nothing.
    static std::optional<Money> parse(const QString &text);
    // A database value: NULL or empty gives nothing, as does unreadable text.
    static std::optional<Money> fromVariant(const QVariant &value);
    // Like fromVariant, with 0 for anything unreadable.
    static Money fromVariantOrZero(const QVariant &value);

    constexpr std::int64_t units() const { return m_units; }
    double toDouble() const { return double(m_units) / kUnitsPerYuan; }
    // The value bound into SQL: a number in yuan (NUMERIC column).
    QVariant toSql() const { return QVariant(toDouble()); }
    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }

    // Toward zero to whole yuan.
    Money truncatedToYuan() const;
    // To the cent, halves to even (banker's rounding), as the currency rounding does.
    Money roundedToCent() const;
    // value × num ÷ den, the product taken first, the quotient truncated toward zero to units.
    Money mulDiv(std::int64_t num, std::int64_t den) const;
    // value × num ÷ den truncated toward zero to whole yuan: the proration rule.
    Money prorateToYuan(std::int64_t num, std::int64_t den) const;

    // "0.00" with a leading '-' for negatives, the cents rounded half to even.
    QString toString() const;
    // Whole yuan and cents as shown, e.g. "1234.50" -> 123450 cents.
    std::int64_t cents() const { return roundedToCent().m_units / 100; }

    constexpr Money operator-() const { return fromUnits(-m_units); }
    constexpr Money operator+(Money o) const { return fromUnits(m_units + o.m_units); }
    constexpr Money operator-(Money o) const { return fromUnits(m_units - o.m_units); }
    constexpr Money operator*(std::int64_t k) const { return fromUnits(m_units * k); }
    Money &operator+=(Money o) { m_units += o.m_units; return *this; }
    Money &operator-=(Money o) { m_units -= o.m_units; return *this; }
    constexpr auto operator<=>(const Money &) const = default;

private:
    std::int64_t m_units = 0;
};
