/*
 * Lays out the pending-charges report as a fixed column spec and exposes the heading, print time
 * and count items, which the base report creates, for the caller to fill.
 */
#include "residents/pendingchargesreport.h"

ListReportSpec TdsfyreportForm::spec()
{
    ListReportSpec s;
    s.title = QStringLiteral("老人待收费用表");
    s.margins = QMarginsF(20, 10, 20, 10);
    s.countName = QStringLiteral("QRLabel9");
    s.sumField = QStringLiteral("金额");
    s.sumText = QStringLiteral("金额合计：%1");
    s.titleHeight = 15.9;
    s.rowHeight = 6.6;
    s.headerHeight = 6.6;
    // The widths add up to 169.5, just under the 170 mm that A4 leaves between side margins of 20.
    s.columns = {{QStringLiteral("序号"), QStringLiteral("序号"), 15.9},
                 {QStringLiteral("类型"), QStringLiteral("类型"), 31.8},
                 {QStringLiteral("状态"), QStringLiteral("状态"), 21.2},
                 {QStringLiteral("金额"), QStringLiteral("金额"), 21.2, QStringLiteral("0.00")},
                 {QStringLiteral("说    明"), QStringLiteral("说明"), 79.4}};
    return s;
}

TdsfyreportForm::TdsfyreportForm(const Dataset *rows) : ListReport(spec(), rows)
{
    QRLabel2 = heading();
    QRLabel3 = printTime();
    QRLabel9 = count();
}
