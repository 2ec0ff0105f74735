/*
 * Lays out the printed list of stock movements as a table of columns with a row of summary boxes
 * under it. The constructor builds the spec with the given title, hands it to the base report with
 * the rows, then adds the summary. Columns and summary cells are separate lists matched by
 * position, so moving a column in one needs the same move in the other.
 */
#include "inventory/spjthreportform.h"

namespace {
// Here 数量 comes before 单价, unlike the grid.
const QList<StockReport::Column> &columns()
{
    // The last heading has padding spaces but its field name has none, so the two strings are not
    // interchangeable.
    static const QList<StockReport::Column> c = {
        {QStringLiteral("开单日期"), QStringLiteral("开单日期"), 80, QStringLiteral("yyyy-MM-dd")},
        {QStringLiteral("商品编号"), QStringLiteral("商品编号"), 80, QString()},
        {QStringLiteral("商品名称"), QStringLiteral("商品名称"), 100, QString()},
        {QStringLiteral("单位"), QStringLiteral("单位"), 70, QString()},
        {QStringLiteral("数量"), QStringLiteral("数量"), 70, QString(), ReportAlign::Right},
        {QStringLiteral("单价"), QStringLiteral("单价"), 70, QStringLiteral("0.000"), ReportAlign::Right},
        {QStringLiteral("总金额"), QStringLiteral("总金额"), 80, QStringLiteral("0.00"), ReportAlign::Right},
        {QStringLiteral("备    注"), QStringLiteral("备注"), 160, QString()},
    };
    return c;
}
}

ListReportSpec TspjthreportForm::spec(const QString &title)
{
    return StockReport::spec(title, columns(), QMarginsF(10, 10, 10, 10));
}

TspjthreportForm::TspjthreportForm(const Dataset *rows, const QString &title) : ListReport(spec(title), rows)
{
    using Cell = SummaryCell;
    const QString dashes = QStringLiteral("--------");
    // The count stands under 开单日期 and the sums under 数量 and 总金额. 单价 gets dashes, because unit
    // prices do not add up to anything useful.
    StockReport::layOutSummary(*this,
                               {{Cell::Kind::Count}, {Cell::Kind::Text, dashes}, {Cell::Kind::Text, dashes},
                                {Cell::Kind::Text, QStringLiteral("----")}, {Cell::Kind::Sum},
                                {Cell::Kind::Text, QStringLiteral("----")},
                                {Cell::Kind::Sum, QString(), QStringLiteral("0.00")},
                                {Cell::Kind::Text, QStringLiteral("-----------------")}});
}
