/*
 * Describes the printed resident list as data: spec() fixes title, page measures and columns, and
 * the constructor hands that description with the rows to ListReport, which does the rest.
 */
#include "residents/lrxxreportform.h"

namespace {
// The layout's cells are given in its pixel units, 720 across the 192 mm between the margins.
constexpr double kMillimetresPerUnit = 192.0 / 720.0;
}

ListReportSpec TlrxxreportForm::spec()
{
    // Every width goes through kMillimetresPerUnit. The cell units add up to 720, so the columns
    // fill exactly 192 mm, and a 70 unit cell comes to about 18.67 mm. Widening one cell means
    // narrowing another.
    ListReportSpec s;
    s.title = QStringLiteral("老人基本信息");
    s.headingLines = false;
    s.margins = QMarginsF(9, 10, 9, 10);
    s.countName = QStringLiteral("QRLabel13");
    s.titleHeight = 14;
    s.rowHeight = 6.6;
    s.headerHeight = 6.6;
    const QList<QPair<const char *, int>> cells = {{"合同号", 70}, {"状态", 50},   {"姓名", 70},     {"性别", 50},
                                                   {"媒介渠道", 70}, {"入住日期", 70}, {"护理员", 70}, {"楼宇", 70},
                                                   {"房间", 70},   {"月费用", 60}, {"护理级别", 70}};
    for (const auto &[field, units] : cells) {
        const QString name = QString::fromUtf8(field);
        const bool money = name == QStringLiteral("月费用");
        const bool date = name == QStringLiteral("入住日期");
        s.columns.append({name, name, units * kMillimetresPerUnit,
                          money ? QStringLiteral("0.00") : date ? QStringLiteral("yyyy-MM-dd") : QString()});
    }
    return s;
}

TlrxxreportForm::TlrxxreportForm(const Dataset *rows) : ListReport(spec(), rows)
{
    // count() belongs to the base, which has already received the spec by the time this body runs.
    QRLabel13 = count();
}
