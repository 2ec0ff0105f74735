// The counts and sums of the stock movements of a date range, summed exactly: each quantity and
// amount is taken as a whole number of ten-thousandths before the database adds them up.
#pragma once

#include "platform/money.h"

#include <QDate>
#include <QString>
#include <optional>

struct StockTotals {
    int count = 0;
    Money quantity;
    Money amount;
    bool operator==(const StockTotals &) const = default;
};

namespace StockStatistics {
// Vouchers dated from..to (both days included) of one direction whose code or name contains the
// trimmed search text (literally, letters in either case); nothing when the query failed.
std::optional<StockTotals> totals(const QDate &from, const QDate &to, bool stockIn, const QString &search = QString());
// "记录数：3    数量合计：2.5    金额合计：12.00"
QString text(const StockTotals &totals);
}
