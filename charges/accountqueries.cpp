/*
 * Runs the selects behind the account lists and turns their rows into operator names, exact sums
 * and a line of totals. PeriodTotals and ContractTotals differ in their where clause; both bind
 * their values and hand the dataset to sumByKind, which adds the amounts up per kind. The sums
 * come back in the order of the kinds passed in, and TotalsText relies on that order to pair each
 * sum with its caption.
 */
#include "charges/accountqueries.h"

#include "platform/dataset.h"
#include "platform/dates.h"

QStringList OperatorNames()
{
    QStringList names;
    Dataset operators;
    operators.setSql(QStringLiteral("select [操作人员] from [操作人员] order by rowid"));
    if (operators.open())
        for (int r = 0; r < operators.rowCount(); ++r)
            names << operators.value(r, 0).toString();
    return names;
}

namespace {
// The sums of the second column per kind in the first, over the rows the statement selects.
QList<Money> sumByKind(Dataset &rows, const QStringList &kinds)
{
    // One zero sum per kind from the start, so a failed open also returns a list of full length.
    QList<Money> totals(kinds.size());
    if (!rows.open())
        return totals;
    for (int r = 0; r < rows.rowCount(); ++r) {
        // A kind that is not in the list gives -1 and its row is left out; a kind listed twice
        // collects its rows at its first place.
        const int k = kinds.indexOf(rows.value(r, 0).toString());
        if (k >= 0)
            totals[k] += Money::fromVariantOrZero(rows.value(r, 1));
    }
    return totals;
}
}

QList<Money> PeriodTotals(const QString &table, const QString &dateField, const QString &kindField,
                          const QString &amountField, const QStringList &kinds, const QDate &from, const QDate &to)
{
    // The names are the caller's constants, never typed text; the values are bound.
    Dataset rows;
    rows.setSql(QStringLiteral("select [%1],[%2] from [%3] where [%4]>=:time1 and [%4]<:time2")
                    .arg(kindField, amountField, table, dateField));
    rows.setParam(QStringLiteral("time1"), Dates::toDb(from));
    // The end is exclusive and one day later: a range up to 2024-03-31 binds 2024-04-01, so a row
    // stored with a time on the 31st still counts.
    rows.setParam(QStringLiteral("time2"), Dates::toDb(to.addDays(1)));
    return sumByKind(rows, kinds);
}

QList<Money> ContractTotals(const QString &table, const QString &kindField, const QString &amountField,
                            const QStringList &kinds, const QString &contract)
{
    Dataset rows;
    rows.setSql(QStringLiteral("select [%1],[%2] from [%3] where [合同号]=:hth").arg(kindField, amountField, table));
    rows.setParam(QStringLiteral("hth"), contract);
    return sumByKind(rows, kinds);
}

QString TotalsText(const QStringList &kinds, const QList<Money> &totals)
{
    QStringList parts;
    // value(i) reads as zero where totals is shorter than kinds.
    for (int i = 0; i < kinds.size(); ++i)
        parts << kinds[i] + QStringLiteral("合计：") + totals.value(i).toString();
    return parts.join(QStringLiteral("    "));
}

RecordListSpec AccountListSpec(const QString &instanceName, const QString &caption, const QString &datasetName,
                               const QString &table, const QString &dateField, const QString &dateLabel)
{
    RecordListSpec s = DatedListSpec(instanceName, caption, datasetName, table, dateField, dateLabel,
                                     ListCondition::typed({QStringLiteral("老人")}, QStringLiteral("老人："),
                                                          QStringLiteral("Edit1")));
    s.conditionsInSql = true;
    return s;
}
