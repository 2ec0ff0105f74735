// The two rules every admission follows: the next contract number and the daily fee.
#pragma once

#include "platform/money.h"

#include <QString>
#include <QVariant>
#include <optional>

// What drawing a contract number gives: the number, or why none can be drawn.
struct ContractNumberDraw {
    QString number;
    QString refusal;
};
// From the largest stored [合同号] (null or empty: none, counted as "010000"): that number
// plus one, zero-padded to six digits. The largest is found by text, which orders numbers
// only while all have six digits, so any other largest value, or a next number of seven
// digits, is refused rather than drawn again.
ContractNumberDraw DrawContractNumber(const QVariant &storedMaximum);

// The next contract number of [老人信息]; a refusal is shown and gives nothing, as does a
// number already stored.
std::optional<QString> NextContractNumber();

// [日费用]: the monthly fee divided by 30 to the cent, an exact half to the even cent.
Money DailyFeeFromMonthly(Money monthly);
