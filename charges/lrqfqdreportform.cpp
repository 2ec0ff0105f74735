/*
 * Describes the printed arrears list: eight columns, a record count and the total of 欠费金额 in the
 * summary. The arrears window takes the same spec for its own printing.
 */
#include "charges/lrqfqdreportform.h"

ListReportSpec TlrqfqdreportForm::spec()
{
    ListReportSpec s;
    s.title = QStringLiteral("老人欠费清单");
    s.headingLines = false;
    s.countName = QStringLiteral("QRLabel9");
    s.sumField = QStringLiteral("欠费金额");
    s.sumText = QStringLiteral("欠费合计：%1");
    s.sumRect = QRectF(100, 1, 90, 7);
    s.bodyPoints = 10;
    s.rowHeight = 7;
    s.headerHeight = 8;
    // The widths add up to 190, the right edge of sumRect too (100 + 90), so the total ends level
    // with the last column.
    s.columns = {{QStringLiteral("合同号"), QStringLiteral("合同号"), 22},
                 {QStringLiteral("老人"), QStringLiteral("老人"), 22},
                 {QStringLiteral("性别"), QStringLiteral("性别"), 12},
                 {QStringLiteral("楼宇"), QStringLiteral("楼宇"), 22},
                 {QStringLiteral("房间"), QStringLiteral("房间"), 18},
                 {QStringLiteral("床位"), QStringLiteral("床位"), 12},
                 {QStringLiteral("欠费金额"), QStringLiteral("欠费金额"), 22, QStringLiteral("0.00"), ReportAlign::Right},
                 {QStringLiteral("说    明"), QStringLiteral("说明"), 60}};
    return s;
}

TlrqfqdreportForm::TlrqfqdreportForm(const Dataset *rows) : ListReport(spec(), rows)
{
    QRLabel9 = count();
}
