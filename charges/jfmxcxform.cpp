/*
 * Builds a list window over the payment lines of a period, with filters, coloured states, an
 * export and a printed report. The constructor hands the finished list description to the base
 * window, then picks up the condition controls by name and adds the colour rules to the grid.
 * Printing goes through the base class first and then adds totals per payment state for the dates
 * chosen in the window.
 */
#include "charges/jfmxcxform.h"

#include "charges/accountqueries.h"
#include "charges/lryhqdform.h"
#include "platform/fields.h"
#include "platform/grid/gridlookdelegate.h"

#include <QTableView>

TjfmxcxForm *jfmxcxForm = nullptr;

namespace {
// Shared by the state filter and the report totals, so a change here reaches both. The colour
// rules in the constructor spell the states out again and must be kept in step.
const QStringList kStates = {QStringLiteral("交款"), QStringLiteral("挂账"), QStringLiteral("免除")};
}

ListReportSpec TjfmxcxForm::reportSpec()
{
    ListReportSpec s;
    s.title = QStringLiteral("老人缴费明细查询报表");
    s.margins = QMarginsF(8, 10, 8, 10);
    // The widths add up to 194; with the side margins of 8 each that makes 210, the width of an A4
    // sheet in millimetres. Widening one column means narrowing another.
    s.columns = {{QStringLiteral("缴费单号"), QStringLiteral("缴费单号"), 24},
                 {QStringLiteral("日期"), QStringLiteral("日期"), 22, QStringLiteral("yyyy-MM-dd")},
                 {QStringLiteral("类型"), QStringLiteral("类型"), 20},
                 {QStringLiteral("状态"), QStringLiteral("状态"), 14},
                 {QStringLiteral("老人"), QStringLiteral("老人"), 18},
                 {QStringLiteral("金额"), QStringLiteral("金额"), 20, QStringLiteral("0.00"), ReportAlign::Right},
                 {QStringLiteral("操作员"), QStringLiteral("操作员"), 18},
                 {QStringLiteral("说    明"), QStringLiteral("说明"), 58}};
    return s;
}

// Called while the base class is still being constructed, so it must not depend on any member of
// the window.
RecordListSpec TjfmxcxForm::listSpec()
{
    RecordListSpec s = AccountListSpec(QStringLiteral("jfmxcxForm"), QStringLiteral("缴费明细查询"), QStringLiteral("ADOQ_jfmxcx"),
                                       QStringLiteral("老人缴费明细"), QStringLiteral("日期"), QStringLiteral("日期："));
    // The range is half-open: a row dated exactly :time2 is left out, so a period through 31 March
    // needs 1 April there. The entries of s.columns below carry no field names and rely on the
    // column order that select * returns.
    s.sql = QStringLiteral("select * from [老人缴费明细] where [日期]>=:time1 and [日期]<:time2 order by [缴费单号]");
    s.conditions << ListCondition::choice(QStringLiteral("类型"), QStringLiteral("类型："), QStringLiteral("ComboBox1"),
                                    {QStringLiteral("所有类型"), QStringLiteral("初始费用"), QStringLiteral("入住费"),
                                     QStringLiteral("阶段性费用"), QStringLiteral("特殊服务费"), QStringLiteral("请假退款")})
                 << ListCondition::choice(QStringLiteral("状态"), QStringLiteral("状态："), QStringLiteral("ComboBox2"),
                                    QStringList{QStringLiteral("所有")} + kStates)
                 << ListCondition::choice(QStringLiteral("操作员"), QStringLiteral("收款人："), QStringLiteral("ComboBox3"),
                                    {QStringLiteral("所有人员")}, OperatorNames);
    // [编号], [合同号] hidden; [缴费单号], [日期], [类型] 80; [状态], [老人] 60; [金额], [操作员] 70;
    // [说明] 300; [费用名称] hidden.
    s.columns = {ColumnSpec(QString(), -1, true), ColumnSpec(QString(), -1, true), {QString(), 80}, {QString(), 80},
                 {QString(), 80}, {QString(), 60}, {QString(), 60}, {QString(), 70}, {QString(), 70}, {QString(), 300},
                 ColumnSpec(QString(), -1, true)};
    s.report = reportSpec();
    // The flag is true for the amount alone; the other fields get false.
    for (const char *field : {"缴费单号", "日期", "类型", "状态", "老人", "金额", "操作员", "说明"}) {
        const QString f = QString::fromUtf8(field);
        s.exportColumns.append({f, QString(), f == QStringLiteral("金额")});
    }
    return s;
}

TjfmxcxForm::TjfmxcxForm(QWidget *parent) : RecordListWindow(listSpec(), parent)
{
    // The ComboBox names must match those given to the conditions in listSpec.
    Edit1 = textCondition(QStringLiteral("Edit1"));
    ComboBox1 = listCondition(QStringLiteral("ComboBox1"));
    ComboBox2 = listCondition(QStringLiteral("ComboBox2"));
    ComboBox3 = listCondition(QStringLiteral("ComboBox3"));
    // With a delegate of another class the cast gives null and the grid simply stays uncoloured.
    if (auto *look = qobject_cast<GridLookDelegate *>(DBGrid1->itemDelegate())) {
        // Deferred lines blue, waived lines red; the amount of either struck through.
        look->addRule(stateColoursRule(QStringLiteral("状态"), {QStringLiteral("状态")},
                                       {{QStringLiteral("挂账"), Qt::blue}, {QStringLiteral("免除"), Qt::red}},
                                       {QString(), Qt::black}));
        // A separate rule because the amount stays black: a 挂账 row shows a blue state beside a
        // black, struck-through amount.
        look->addRule(stateColoursRule(QStringLiteral("状态"), {QStringLiteral("金额")},
                                       {{QStringLiteral("挂账"), Qt::black, true}, {QStringLiteral("免除"), Qt::black, true}},
                                       {QString(), Qt::black}));
    }
    // The first window keeps the global pointer; a later one leaves it alone.
    if (!jfmxcxForm)
        jfmxcxForm = this;
}

TjfmxcxForm::~TjfmxcxForm()
{
    if (jfmxcxForm == this)
        jfmxcxForm = nullptr;
}

void TjfmxcxForm::fillReport(ListReport &report)
{
    RecordListWindow::fillReport(report);
    // The totals are asked for by date and state; the type and operator choices are not passed on.
    SetBankTotals(report, TotalsText(kStates, PeriodTotals(QStringLiteral("老人缴费明细"), QStringLiteral("日期"),
                                                           QStringLiteral("状态"), QStringLiteral("金额"), kStates,
                                                           DateEdit1->date(), DateEdit2->date())));
}
