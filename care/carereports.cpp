/*
 * Builds the grid layouts, the name condition and the report descriptions for the care records.
 * Each report function returns a fresh description by value: title, columns in printed order and
 * the name of the count label, with a sum or margins where needed. No data is read here; the
 * fields are only named, so they must match the dataset that is printed.
 */
#include "care/carereports.h"

namespace {
const QString kDate = QStringLiteral("yyyy-MM-dd");

// The heading is the printed text and the field is the dataset's column, and the two may differ:
// "老人姓名" stands over [老人] or [姓名]. An empty format and left alignment are the defaults.
ListReportColumn column(const char *heading, const char *field, double width, const QString &format = QString(),
                        ReportAlign align = ReportAlign::Left)
{
    return ListReportColumn(QString::fromUtf8(heading), QString::fromUtf8(field), width, format, align);
}
}

QList<ColumnSpec> CareColumns(int hidden, const QList<int> &widths)
{
    // CareColumns(2, {90, 90, 222, 360}) gives six entries: two hidden ones with width -1, then
    // the four widths. Everything goes by position, so a new field in front of the others shifts
    // the whole layout.
    QList<ColumnSpec> columns(hidden, ColumnSpec(QString(), -1, true));
    for (int w : widths)
        columns.append(ColumnSpec(QString(), w));
    return columns;
}

ListCondition CareNameCondition(const QString &label)
{
    // The field is fixed and only the label varies, so this suits datasets with a [老人] column.
    return ListCondition::typed({QStringLiteral("老人")}, label, QStringLiteral("Edit1"));
}

ListReportSpec CareReports::services()
{
    ListReportSpec s;
    s.title = QStringLiteral("老人特殊服务报表");
    s.columns = {column("服务日期", "服务日期", 21.2, kDate), column("老人姓名", "老人", 21.2), column("状态", "状态", 15.9),
                 column("服务项目", "服务项目", 31.8),
                 column("金额", "金额", 15.9, QStringLiteral("0.00"), ReportAlign::Right),
                 column("说    明", "说明", 45.0), column("操作员", "操作员", 18.5),
                 column("操作日期", "操作日期", 18.5, kDate)};
    s.countName = QStringLiteral("QRLabel12");
    // The only report here with a sum; the field must be one that holds numbers, like the
    // right-aligned amount column above.
    s.sumField = QStringLiteral("金额");
    return s;
}

ListReportSpec CareReports::nursing()
{
    ListReportSpec s;
    s.title = QStringLiteral("老人护理报表");
    s.columns = {column("日期", "日期", 21.2, kDate), column("老人姓名", "老人", 21.2), column("健康情况", "健康情况", 52.9),
                 column("护理及用药情况", "护理及用药情况", 92.6)};
    s.countName = QStringLiteral("QRLabel8");
    return s;
}

ListReportSpec CareReports::accidents()
{
    ListReportSpec s;
    s.title = QStringLiteral("老人事故报表");
    // The time of an accident is printed to the second, where the other reports print days only.
    s.columns = {column("老人姓名", "老人", 21.2), column("责任人", "责任人", 21.2),
                 column("时  间", "时间", 31.8, QStringLiteral("yyyy-MM-dd HH:mm:ss")), column("事故类型", "事故类型", 21.2),
                 column("事故原因", "事故原因", 92.6)};
    s.countName = QStringLiteral("QRLabel9");
    return s;
}

ListReportSpec CareReports::leaves()
{
    ListReportSpec s;
    s.title = QStringLiteral("老人请假报表");
    // The widths add up to 190, as they do for the departures; a wider column has to take its
    // space from another to keep that total.
    s.columns = {column("老人姓名", "老人", 18),       column("状态", "状态", 14),
                 column("楼宇", "楼宇", 18),           column("房间", "房间", 16),
                 column("报假日期", "报假日期", 20, kDate), column("销假日期", "销假日期", 20, kDate),
                 column("天数", "天数", 12, QString(), ReportAlign::Right),
                 column("说    明", "说明", 52),        column("办理人", "办理人", 20)};
    s.countName = QStringLiteral("QRLabel13");
    return s;
}

ListReportSpec CareReports::departures()
{
    ListReportSpec s;
    s.title = QStringLiteral("老人办理退住报表");
    s.headingLines = false;
    // The name comes from [姓名] here, while the other resident records hold it in [老人].
    s.columns = {column("合同号", "合同号", 16),   column("老人姓名", "姓名", 18),
                 column("性别", "性别", 10),       column("退住日期", "退住日期", 20, kDate),
                 column("退住类型", "退住类型", 16), column("入住日期", "入住日期", 20, kDate),
                 column("楼宇", "楼宇", 18),       column("房间", "房间", 16),
                 column("床位", "床位", 10),       column("说  明", "说明", 46)};
    s.countName = QStringLiteral("QRLabel12");
    return s;
}

ListReportSpec CareReports::birthdays(const QString &month)
{
    ListReportSpec s;
    // The month is put in as given: "5" makes "5月份生日提醒".
    s.title = month + QStringLiteral("月份生日提醒");
    s.headingLines = false;
    // Five columns of 29.4 make 147, and with 31.5 on the left and right 210 in all. Margins and
    // widths therefore have to be changed together.
    s.margins = QMarginsF(31.5, 10, 31.5, 10);
    s.columns = {column("类型", "类型", 29.4), column("姓名", "姓名", 29.4), column("性别", "性别", 29.4),
                 column("年龄", "年龄", 29.4, QString(), ReportAlign::Right), column("生日", "生日", 29.4)};
    s.countName = QStringLiteral("QRLabel7");
    return s;
}
