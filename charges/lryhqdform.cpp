/*
 * Defines how the resident bank movements are listed and printed, in the query window TlryhqdForm
 * and in the main window's bank tab. Both share reportSpec and end their report through
 * SetBankTotals, but the totals differ: the tab adds up one contract, the query window the whole
 * period. The column layout and the export list follow the fields of 老人银行明细.
 */
#include "charges/lryhqdform.h"

#include "charges/accountqueries.h"
#include "core/nurvodmform.h"
#include "platform/fields.h"

TlryhqdForm *lryhqdForm = nullptr;

namespace {
// These must match the stored 清单类型 values exactly, as they serve both as filter choices and as the
// kinds being totalled; TlryhForm::write stores the first two.
const QStringList kKinds = {QStringLiteral("存款"), QStringLiteral("取款"), QStringLiteral("消费")};
}

ListReportSpec TlryhqdForm::reportSpec()
{
    ListReportSpec s;
    s.title = QStringLiteral("老人银行清单报表");
    s.margins = QMarginsF(13, 10, 13, 10);
    const QString money = QStringLiteral("0.00");
    // The widths add up to 184, which with the side margins of 13 makes 210, the width of upright
    // A4 in millimetres. Widening one column means narrowing another.
    s.columns = {{QStringLiteral("老人姓名"), QStringLiteral("老人"), 20},
                 {QStringLiteral("清单类型"), QStringLiteral("清单类型"), 16},
                 {QStringLiteral("发生金额"), QStringLiteral("发生金额"), 20, money, ReportAlign::Right},
                 {QStringLiteral("剩余金额"), QStringLiteral("剩余金额"), 20, money, ReportAlign::Right},
                 {QStringLiteral("结算方式"), QStringLiteral("结算方式"), 16},
                 {QStringLiteral("存取款人"), QStringLiteral("存取款人"), 20},
                 {QStringLiteral("存取日期"), QStringLiteral("存取日期"), 22, QStringLiteral("yyyy-MM-dd")},
                 {QStringLiteral("操作员"), QStringLiteral("操作员"), 18},
                 {QStringLiteral("操作时间"), QStringLiteral("操作时间"), 32, QStringLiteral("yyyy-MM-dd hh:mm")}};
    return s;
}

// Adds the totals as a label to the summary band. It starts at 40 and is 41 narrower than the
// body, so it ends 1 before the right edge: a body of 184 gives a width of 143, ending at 183.
void SetBankTotals(ListReport &report, const QString &text)
{
    ReportLayout &layout = report.report()->layout();
    const double width = layout.bodySize().width();
    layout.band(BandType::Summary)
        .addLabel(QStringLiteral("QRLabel13"), QRectF(40, 1, width - 41, 6), text)
        .setFont(ReportFont::points(9))
        .setAlign(ReportAlign::Right);
}

// Reads nurvoDMForm without testing it, so the data module must exist; TlryhForm::BitBtn1Click
// checks that before calling.
ResidentTabSpec TlryhqdForm::tabSpec()
{
    ResidentTabSpec t;
    t.tab = QStringLiteral("老人银行");
    t.grid = 10;
    t.dataset = nurvoDMForm->ADOQ_mainlryh;
    t.report = reportSpec();
    // The contract is looked up when the report is completed, not when this spec is built, so the
    // totals follow the resident selected at that moment.
    t.completeReport = [](ListReport &report) {
        SetBankTotals(report, TotalsText(kKinds, ContractTotals(QStringLiteral("老人银行明细"), QStringLiteral("清单类型"),
                                                                QStringLiteral("发生金额"), kKinds, SelectedContract())));
    };
    return t;
}

RecordListSpec TlryhqdForm::listSpec()
{
    // Written moments: the range ends at the start of the day after the second date.
    RecordListSpec s = AccountListSpec(QStringLiteral("lryhqdForm"), QStringLiteral("老人银行清单"), QStringLiteral("ADOQ_lryhqd"),
                                       QStringLiteral("老人银行明细"), QStringLiteral("操作时间"), QStringLiteral("查询日期："));
    // The first entry of each choice stands for no restriction. The operators are supplied through
    // the function OperatorNames instead of a fixed list.
    s.conditions << ListCondition::choice(QStringLiteral("清单类型"), QStringLiteral("类型："), QStringLiteral("ComboBox1"),
                                    QStringList{QStringLiteral("所有类型")} + kKinds)
                 << ListCondition::choice(QStringLiteral("操作员"), QStringLiteral("操作员："), QStringLiteral("ComboBox2"),
                                    {QStringLiteral("所有人员")}, OperatorNames);
    // Widths go by position: two hidden columns, nine of 75 and one of 122, twelve in total. A
    // column added to the table has to be added here in the same place.
    s.columns = {ColumnSpec(QString(), -1, true), ColumnSpec(QString(), -1, true)};
    for (int i = 0; i < 9; ++i)
        s.columns.append({QString(), 75});
    s.columns.append({QString(), 122});
    s.report = reportSpec();
    for (const char *field : {"老人", "清单类型", "发生金额", "剩余金额", "结算方式", "存取款人", "与老人关系", "存取日期", "操作员",
                              "操作时间"}) {
        const QString f = QString::fromUtf8(field);
        // The ending 金额 marks the money columns, here 发生金额 and 剩余金额; a new amount field named
        // otherwise would not be marked.
        s.exportColumns.append({f, QString(), f.endsWith(QStringLiteral("金额"))});
    }
    return s;
}

TlryhqdForm::TlryhqdForm(QWidget *parent) : RecordListWindow(listSpec(), parent)
{
    Edit1 = textCondition(QStringLiteral("Edit1"));
    ComboBox1 = listCondition(QStringLiteral("ComboBox1"));
    ComboBox2 = listCondition(QStringLiteral("ComboBox2"));
    if (!lryhqdForm)
        lryhqdForm = this;
}

TlryhqdForm::~TlryhqdForm()
{
    if (lryhqdForm == this)
        lryhqdForm = nullptr;
}

void TlryhqdForm::fillReport(ListReport &report)
{
    RecordListWindow::fillReport(report);
    // The whole home's totals of the period, whatever the other conditions.
    SetBankTotals(report, TotalsText(kKinds, PeriodTotals(QStringLiteral("老人银行明细"), QStringLiteral("操作时间"),
                                                          QStringLiteral("清单类型"), QStringLiteral("发生金额"), kKinds,
                                                          DateEdit1->date(), DateEdit2->date())));
}
