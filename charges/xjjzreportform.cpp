/*
 * Builds a cash-book report from one column specification. spec() describes the page and its
 * columns, the base class lays the report out from it, and addSums() then walks the same columns
 * again to place the totals beneath the ones they belong to. Because both passes add up the same
 * widths, a changed width or column order moves heading, values and total together.
 */
#include "charges/xjjzreportform.h"

namespace {
const QStringList kSummed = {QStringLiteral("实收金额"), QStringLiteral("现金付款"), QStringLiteral("刷卡付款"),
                             QStringLiteral("老人银行"), QStringLiteral("转账付款")};
}

ListReportSpec TxjjzreportForm::spec()
{
    ListReportSpec s;
    s.title = QStringLiteral("现金记账报表");
    s.margins = QMarginsF(3, 10, 3, 10);
    s.countName = QStringLiteral("QRLabel15");
    const QString date = QStringLiteral("yyyy-MM-dd");
    s.columns = {{QStringLiteral("类型"), QStringLiteral("类型"), 18},
                 {QStringLiteral("收款日期"), QStringLiteral("收款日期"), 20, date},
                 {QStringLiteral("结算日期"), QStringLiteral("结算日期"), 20, date},
                 {QStringLiteral("老人"), QStringLiteral("老人"), 16},
                 {QStringLiteral("收款人"), QStringLiteral("收款人"), 16},
                 {QStringLiteral("项  目"), QStringLiteral("项目"), 34}};
    for (const QString &field : kSummed)
        s.columns.append({field, field, 16, QStringLiteral("0.00"), ReportAlign::Right});
    return s;
}

void TxjjzreportForm::addSums(ListReport &report)
{
    const ListReportSpec s = spec();
    ReportBand &summary = report.report()->layout().band(BandType::Summary);
    const ReportFont body = ReportFont::points(s.bodyPoints);
    double x = 0;
    // x is the left edge of the current column. The first six columns start at 0, 18, 38, 58, 74
    // and 90, so only 项目 passes the test x > 80 and gets dashes, 34 / 2 = 17 of them; the summed
    // columns then start at 124.
    for (const ListReportColumn &c : s.columns) {
        if (kSummed.contains(c.field))
            summary.addSum(c.field, QRectF(x, 1, c.width - 1, s.rowHeight), QStringLiteral("0.00"))
                .setFont(body)
                .setAlign(ReportAlign::Right);
        else if (x > 80)
            summary.addLabel(QStringLiteral("dashes:") + c.field, QRectF(x, 1, c.width, s.rowHeight),
                             QString(int(c.width / 2), u'-'))
                .setFont(body);
        x += c.width;
    }
}

TxjjzreportForm::TxjjzreportForm(const Dataset *rows) : ListReport(spec(), rows)
{
    addSums(*this);
    QRLabel15 = count();
}
