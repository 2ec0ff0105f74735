/*
 * Builds the three printed layouts of the staff lists as plain data; nothing is read or drawn
 * here. Each function hands its title, side margin and columns to frame(), which sets the measures
 * they share, and the list windows store the result in the report field of their listSpec(). A
 * column gives its heading, the field it prints and its width, then a format and an alignment
 * where it needs them.
 */
#include "staff/staffreports.h"

namespace {
const QString kDate = QStringLiteral("yyyy-MM-dd");

// Top and bottom margins are fixed at 10, so a caller chooses the sides alone, and these decide
// how much width its columns may take.
ListReportSpec frame(const QString &title, double sideMargin, const QList<ListReportColumn> &columns)
{
    ListReportSpec s;
    s.title = title;
    s.margins = QMarginsF(sideMargin, 10, sideMargin, 10);
    s.columns = columns;
    s.rowHeight = 6.6;
    s.headerHeight = 6.6;
    return s;
}
}

ListReportSpec StaffReports::staffRegister()
{
    // The widths add up to 193.0 and A4 leaves 210 - 2 * 8 = 194, so widening one column means
    // narrowing another. Heading and field may differ: "联系电话" prints [电话].
    ListReportSpec s = frame(QStringLiteral("员工基本情况"), 8,
                             {{QStringLiteral("状态"), QStringLiteral("状态"), 13.2},
                              {QStringLiteral("员工姓名"), QStringLiteral("姓名"), 18.5},
                              {QStringLiteral("性别"), QStringLiteral("性别"), 13.2},
                              {QStringLiteral("出生日期"), QStringLiteral("出生日期"), 18.5, kDate},
                              {QStringLiteral("入职日期"), QStringLiteral("入职日期"), 18.5, kDate},
                              {QStringLiteral("部门"), QStringLiteral("部门"), 18.5},
                              {QStringLiteral("职务"), QStringLiteral("职务"), 18.5},
                              {QStringLiteral("所属楼宇"), QStringLiteral("所属楼宇"), 18.5},
                              {QStringLiteral("联系电话"), QStringLiteral("电话"), 21.2},
                              {QStringLiteral("学历"), QStringLiteral("学历"), 18.5},
                              {QStringLiteral("工资"), QStringLiteral("工资"), 15.9, QStringLiteral("0.00"), ReportAlign::Right}});
    s.headingLines = false;
    return s;
}

ListReportSpec StaffReports::staffLeave()
{
    // The widths add up to 188.0 of the 190 that side margins of 10 leave.
    return frame(QStringLiteral("员工请假报表"), 10,
                 {{QStringLiteral("员工姓名"), QStringLiteral("员工姓名"), 21.2},
                  {QStringLiteral("请假日期"), QStringLiteral("请假日期"), 21.2, kDate},
                  {QStringLiteral("销假日期"), QStringLiteral("销假日期"), 21.2, kDate},
                  {QStringLiteral("请假事由"), QStringLiteral("请假事由"), 39.7},
                  {QStringLiteral("说    明"), QStringLiteral("说明"), 63.5},
                  {QStringLiteral("操作员"), QStringLiteral("操作员"), 21.2}});
}

ListReportSpec StaffReports::staffRewards()
{
    // Again 188.0 of 190: the amount column takes its 18.5 from the reason and the remarks, which
    // are narrower than in the leave report.
    return frame(QStringLiteral("员工奖惩报表"), 10,
                 {{QStringLiteral("员工姓名"), QStringLiteral("员工姓名"), 21.2},
                  {QStringLiteral("日期"), QStringLiteral("日期"), 21.2, kDate},
                  {QStringLiteral("奖惩类型"), QStringLiteral("奖惩类型"), 21.2},
                  {QStringLiteral("奖惩原因"), QStringLiteral("奖惩原因"), 31.8},
                  {QStringLiteral("金额"), QStringLiteral("金额"), 18.5, QStringLiteral("0.00"), ReportAlign::Right},
                  {QStringLiteral("说    明"), QStringLiteral("说明"), 52.9},
                  {QStringLiteral("操作员"), QStringLiteral("操作员"), 21.2}});
}
