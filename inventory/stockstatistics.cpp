/*
 * Counts and sums the vouchers of one direction in a single query, and formats the result as a
 * line of text. The search clause and its parameters are added together, only when the trimmed
 * search text is not empty.
 */
#include "inventory/stockstatistics.h"

#include "inventory/stocknumbers.h"
#include "platform/dataset.h"
#include "platform/dates.h"

namespace StockStatistics {
std::optional<StockTotals> totals(const QDate &from, const QDate &to, bool stockIn, const QString &search)
{
    const QString text = search.trimmed();
    // instr() takes the text as it is: no character of it has a meaning, as in the list's filter.
    const QString searchClause = text.isEmpty() ? QString()
                                                : QStringLiteral(" and (instr(lower([商品编号]),lower(:t1))>0"
                                                                 " or instr(lower([商品名称]),lower(:t2))>0)");
    Query q;
    // Each row is rounded to an integer before the sum: 0.1 and 0.2 become 1000 and 2000, and 3000
    // units are exactly 0.3.
    q.setSql(QStringLiteral("select count(*) as [n],"
                            " sum(cast(round([数量]*10000) as integer)) as [sl],"
                            " sum(cast(round([总金额]*10000) as integer)) as [je]"
                            " from [商品进退单] where [开单日期]>=:time1 and [开单日期]<:time2 and %1%2")
                 .arg(stockIn ? QStringLiteral("[进退单]<>0") : QStringLiteral("[进退单]=0"), searchClause));
    q.setParam(QStringLiteral("time1"), Dates::toDb(from));
    // The upper bound is the day after the last one and is excluded, so a voucher with a time on
    // the last day still counts.
    q.setParam(QStringLiteral("time2"), Dates::toDb(to.addDays(1)));
    if (!text.isEmpty()) {
        q.setParam(QStringLiteral("t1"), text);
        q.setParam(QStringLiteral("t2"), text);
    }
    // An aggregate without grouping returns a row even when no voucher matches. The count is then
    // 0 and the null sums read as 0.
    if (!q.open() || q.isEmpty())
        return std::nullopt;
    StockTotals t;
    t.count = q.value(QStringLiteral("n")).toInt();
    t.quantity = Money::fromUnits(q.value(QStringLiteral("sl")).toLongLong());
    t.amount = Money::fromUnits(q.value(QStringLiteral("je")).toLongLong());
    return t;
}

QString text(const StockTotals &totals)
{
    return QStringLiteral("记录数：%1    数量合计：%2    金额合计：%3")
        .arg(totals.count)
        .arg(StockNumbers::plain(totals.quantity), totals.amount.toString());
}
}
