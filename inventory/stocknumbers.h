// Stock quantities and unit prices as exact decimals: held as Money's fixed point (ten-thousandths),
// typed with at most three decimals, never as binary floating point in a computation.
#pragma once

#include "platform/money.h"

#include <QString>
#include <QVariant>

namespace StockNumbers {
constexpr int kDecimals = 3;
// A stored quantity or price (REAL, integer or text); 0 when it cannot be read.
Money fromDb(const QVariant &value);
// Plain decimal text: no thousands separators, no trailing zeros ("0", "2.5", "-1.125").
QString plain(Money value);
QString plainDb(const QVariant &value);
// quantity × unit price, to the cent, halves away from zero; invalid beyond Money's range.
Money lineTotal(Money quantity, Money unitPrice);
}
