/*
 * Runs the cash book window: listSpec describes its conditions, columns, rights and exports to the
 * general list window, and tabSpec describes the matching tab of the main window. The book also
 * lists payment and bank rows, so IsFreeCashEntry decides for the buttons, the double click and
 * the deletion alike whether a row may be changed.
 */
#include "charges/xjjzform.h"

#include "charges/accountqueries.h"
#include "charges/xjjzreportform.h"
#include "charges/xjjzsform.h"
#include "core/nurvodmform.h"
#include "core/windowregistry.h"
#include "platform/dataset.h"
#include "platform/messages.h"

#include <QToolButton>

TxjjzForm *xjjzForm = nullptr;

// A closed or empty dataset gives false before the field is read, so callers may ask without a
// current row.
bool IsFreeCashEntry(const Dataset &row)
{
    return row.isOpen() && !row.isEmpty() && row.text(QStringLiteral("类型")) == QStringLiteral("现金记账");
}

RecordListSpec TxjjzForm::listSpec()
{
    RecordListSpec s = AccountListSpec(QStringLiteral("xjjzForm"), QStringLiteral("现金记账"), QStringLiteral("ADOQ_lrxjjz"),
                                       QStringLiteral("老人现金记账"), QStringLiteral("收款日期"), QStringLiteral("查询日期："));
    s.conditions << ListCondition::choice(QStringLiteral("类型"), QStringLiteral("类型："), QStringLiteral("ComboBox1"),
                                    {QStringLiteral("所有类型"), QStringLiteral("入住缴费"), QStringLiteral("月结缴费"),
                                     QStringLiteral("出院结算"), QStringLiteral("老人银行"), QStringLiteral("现金记账")})
                 << ListCondition::choice(QStringLiteral("收款人"), QStringLiteral("收款人："), QStringLiteral("ComboBox2"),
                                    {QStringLiteral("所有人员")}, OperatorNames);
    // [编号], [合同号], [单号] hidden; [项目] 100, [说明] 150, the rest 70.
    s.columns = {ColumnSpec(QString(), -1, true), ColumnSpec(QString(), -1, true), ColumnSpec(QString(), -1, true)};
    // i is the grid column counted from 0, after the three hidden ones, which makes 17 in all. A
    // column put in earlier in the query would shift the special widths at 8 and 16.
    for (int i = 3; i < 17; ++i)
        s.columns.append({QString(), i == 8 ? 100 : i == 16 ? 150 : 70});
    s.addCaption = QStringLiteral("增加");
    s.maximised = true;
    s.toolbarNames = {QStringLiteral("SpeedButton1"), QStringLiteral("SpeedButton2"), QStringLiteral("SpeedButton3"),
                      QStringLiteral("SpeedButton4"), QStringLiteral("SpeedButton5"), QStringLiteral("SpeedButton6")};
    s.addRight = QStringLiteral("增加现金记账");
    s.modifyRight = QStringLiteral("修改现金记账");
    s.deleteRight = QStringLiteral("删除现金记账");
    s.deleteQuestion = QStringLiteral("确定删除该记账记录吗？");
    s.report = TxjjzreportForm::spec();
    for (const char *field : {"类型", "单号", "收款日期", "结算日期", "老人", "收款人", "项目", "应收金额", "优惠金额", "实收金额",
                              "现金付款", "刷卡付款", "老人银行", "转账付款", "说明"}) {
        const QString f = QString::fromUtf8(field);
        // The third value is true for the seven amounts: three names ending in 金额, three in 付款,
        // and 老人银行, which has neither ending and is compared whole. 老人 stays false.
        s.exportColumns.append({f, QString(), f.endsWith(QStringLiteral("金额")) || f.endsWith(QStringLiteral("付款"))
                                                  || f == QStringLiteral("老人银行")});
    }
    return s;
}

ResidentTabSpec TxjjzForm::tabSpec(RecordEditor *editor)
{
    ResidentTabSpec t;
    t.tab = QStringLiteral("现金记账");
    t.grid = 11;
    // nurvoDMForm is used without a check, so the data module has to exist before this is called.
    t.dataset = nurvoDMForm->ADOQ_mainxjjz;
    t.table = QStringLiteral("老人现金记账");
    t.editor = editor;
    // Taken from the list window's description, so both places ask the same question.
    t.deleteQuestion = listSpec().deleteQuestion;
    t.report = TxjjzreportForm::spec();
    t.completeReport = &TxjjzreportForm::addSums;
    return t;
}

TxjjzForm::TxjjzForm(QWidget *parent) : RecordListWindow(listSpec(), parent)
{
    Edit1 = textCondition(QStringLiteral("Edit1"));
    ComboBox1 = listCondition(QStringLiteral("ComboBox1"));
    ComboBox2 = listCondition(QStringLiteral("ComboBox2"));
    // Every opening, query, save and move of the current row decides the two buttons again.
    connect(list(), &Dataset::reset, this, &TxjjzForm::updateButtons);
    connect(list(), &Dataset::currentRowChanged, this, &TxjjzForm::updateButtons);
    connect(list(), &Dataset::rowRemoved, this, &TxjjzForm::updateButtons);
    // The signals report later changes only; this call sets the buttons for the state at
    // construction.
    updateButtons();
    // The first window made becomes the global one. A later one leaves it alone, and the
    // destructor clears it only for the window it points to.
    if (!xjjzForm)
        xjjzForm = this;
}

TxjjzForm::~TxjjzForm()
{
    if (xjjzForm == this)
        xjjzForm = nullptr;
}

void TxjjzForm::open()
{
    // The editor is fetched at the first opening and kept for the later ones.
    if (!editor())
        setEditor(WindowRegistry::get<RecordEditor>(QStringLiteral("xjjzsForm")));
    showList();
}

void TxjjzForm::updateButtons()
{
    const bool free = IsFreeCashEntry(*list());
    // These are the kit's members, not the toolbar names: SpeedButton5 holds 修改, named
    // SpeedButton2 on the toolbar, and SpeedButton6 holds 删除, named SpeedButton3.
    SpeedButton5->setEnabled(free);
    SpeedButton6->setEnabled(free);
}

void TxjjzForm::modifyRecord()
{
    // A double-click on a payment or bank row does nothing, as the disabled button would.
    if (IsFreeCashEntry(*list()))
        RecordListWindow::modifyRecord();
}

// Unlike modifyRecord, which ignores other rows silently, a refused deletion tells the operator
// why.
bool TxjjzForm::deleteAllowed(const Dataset &row)
{
    if (IsFreeCashEntry(row))
        return true;
    Messages::warning(QStringLiteral("非现金记账类记录不能删除！"));
    return false;
}

void TxjjzForm::fillReport(ListReport &report)
{
    // The general part is filled first and the sums are added to it; the tab's report gets the
    // same sums through completeReport.
    RecordListWindow::fillReport(report);
    TxjjzreportForm::addSums(report);
}
