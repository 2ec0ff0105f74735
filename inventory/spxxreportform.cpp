/*
 * Lays out the printed product list with a summary row under its columns. spec() describes the
 * page from the column table; the constructor passes that and the rows to the base report, then
 * adds the summary. Cells match columns by position, so both lists must change together.
 */
#include "inventory/spxxreportform.h"

namespace {
const QList<StockReport::Column> &columns()
{
    static const QList<StockReport::Column> c = {
        {QStringLiteral("商品编号"), QStringLiteral("商品编号"), 80, QString()},
        {QStringLiteral("商品名称"), QStringLiteral("商品名称"), 120, QString()},
        {QStringLiteral("规格型号"), QStringLiteral("规格型号"), 80, QString()},
        {QStringLiteral("单位"), QStringLiteral("单位"), 60, QString()},
        {QStringLiteral("库存数量"), QStringLiteral("库存数量"), 80, QString(), ReportAlign::Right},
        {QStringLiteral("预设进价"), QStringLiteral("预设进价"), 80, QStringLiteral("0.00"), ReportAlign::Right},
        {QStringLiteral("预设出价"), QStringLiteral("预设出价"), 80, QStringLiteral("0.00"), ReportAlign::Right},
        {QStringLiteral("库存总值"), QStringLiteral("库存总值"), 80, QStringLiteral("0.00"), ReportAlign::Right},
    };
    return c;
}
}

ListReportSpec TspxxreportForm::spec()
{
    ListReportSpec s = StockReport::spec(QStringLiteral("货品信息报表"), columns(), QMarginsF(17, 10, 17, 10));
    // Set on this report's own copy of the spec, so the other users of StockReport::spec keep
    // their heading lines setting.
    s.headingLines = false;
    return s;
}

TspxxreportForm::TspxxreportForm(const Dataset *rows) : ListReport(spec(), rows)
{
    using Cell = SummaryCell;
    const QString dashes = QStringLiteral("--------");
    // The sums stand under 库存数量 and 库存总值. The two preset prices are per unit, so they get dashes
    // instead of a sum.
    StockReport::layOutSummary(*this,
                               {{Cell::Kind::Count}, {Cell::Kind::Text, dashes}, {Cell::Kind::Text, dashes},
                                {Cell::Kind::Text, QStringLiteral("----")}, {Cell::Kind::Sum},
                                {Cell::Kind::Text, dashes}, {Cell::Kind::Text, dashes},
                                {Cell::Kind::Sum, QString(), QStringLiteral("0.00")}});
}
