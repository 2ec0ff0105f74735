// Stock quantities and unit prices as exact decimals: held as Money's fixed point (ten-thousandths),
// typed with at most three decimals, never as binary floating point in a computation.
#pragma once

#include "platform/money.h"

#include <QLineEdit>
#include <QString>
#include <QVariant>
#include <optional>

namespace StockNumbers {
constexpr int kDecimals = 3;
// Unsigned digits with at most three decimals ("2.5", ".5", "10."); nothing for anything else:
// a sign, two points, a point alone, letters, or more decimals.
std::optional<Money> parse(const QString &text);
// A stored quantity or price (REAL, integer or text); 0 when it cannot be read.
Money fromDb(const QVariant &value);
// Plain decimal text: no thousands separators, no trailing zeros ("0", "2.5", "-1.125").
QString plain(Money value);
QString plainDb(const QVariant &value);
// quantity × unit price, to the cent, halves away from zero; invalid beyond Money's range.
Money lineTotal(Money quantity, Money unitPrice);
}

// A field for a quantity or a unit price: only digits and the point can be typed; a pasted or set
// text that is no such number stays as it is, marked red, and value() gives nothing.
class DecimalEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DecimalEdit(QWidget *parent = nullptr);
    std::optional<Money> value() const { return StockNumbers::parse(text()); }
    // Shown with the fixed number of decimals when one is set, else as plain text.
    void setValue(Money value);
    void setFixedDecimals(int decimals) { m_fixed = decimals; }
    bool isMarked() const { return m_marked; }

private:
    void mark();
    int m_fixed = -1;
    bool m_marked = false;
};
