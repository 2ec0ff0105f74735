/*
 * Books deposits and withdrawals of a resident's bank account and lists the past movements. Either
 * entry point resets the window through prepare, and takeResident loads the chosen resident and
 * sets balanceBefore, the figure that the preview, the withdrawal limit and the check against the
 * stored balance all rest on. Confirming runs validate, then reads the balance again, draws a
 * receipt number and calls write inside one transaction; the voucher is printed after the commit,
 * from the fields still on the window. TlryhmxForm is a separate modal list that BitBtn2Click
 * opens for the same contract.
 */
#include "charges/lryhform.h"

#include "charges/lryhqdform.h"
#include "charges/lryhreportform.h"
#include "charges/receiptnumber.h"
#include "core/nurvodmform.h"
#include "core/residenttab.h"
#include "core/rights.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/datasetmodel.h"
#include "platform/dates.h"
#include "platform/forms/recordeditor.h"
#include "platform/grid/gridview.h"
#include "platform/messages.h"
#include "platform/modal.h"
#include "residents/xzlrform.h"
#include "settings/editorframe.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTableView>
#include <QVBoxLayout>

TlryhForm *lryhForm = nullptr;
TlryhmxForm *lryhmxForm = nullptr;

namespace {
// RadioButton1 and RadioButton2 exclude each other inside their group box, so testing the first is
// enough: not a deposit means a withdrawal.
bool isDeposit(const TlryhForm *w) { return w->RadioButton1->isChecked(); }

// Transfer is the fallback when neither cash nor card is checked. The returned words are data as
// well as text: write stores them in 结算方式 and compares them to pick the payment column.
QString paymentWay(const TlryhForm *w)
{
    if (w->RadioButton3->isChecked())
        return QStringLiteral("现金");
    if (w->RadioButton4->isChecked())
        return QStringLiteral("刷卡");
    return QStringLiteral("转账");
}

// The balance as the general number format shows it: no separators, no trailing zeros.
QString generalNumber(Money m)
{
    QString s = m.toString();
    // Zeros may go only after a decimal point: 120.50 becomes 120.5 and 100.00 becomes 100, while
    // a plain 100 without this test would shrink to 1.
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s;
}

// BitBtn1Click treats an empty result as "resident not found" and saves nothing.
std::optional<QVariant> readOne(const QString &sql, const QString &field, const QVariantMap &params)
{
    Dataset d;
    d.setSql(sql);
    return d.firstValue(field, params);
}

}

TlryhForm::TlryhForm(QWidget *parent) : FormDialog(QStringLiteral("lryhForm"), QStringLiteral("老人银行"), parent)
{
    auto named = [](QWidget *w, const char *name) { w->setObjectName(QString::fromLatin1(name)); };
    // The group boxes are the parents of their radio buttons, and Qt makes radio buttons exclusive
    // per parent. With one common parent, choosing a payment way would uncheck the deposit or
    // withdrawal choice.
    auto *kind = new QGroupBox(QStringLiteral("存/取款"), this);
    RadioButton1 = new QRadioButton(QStringLiteral("存款"), kind);
    RadioButton2 = new QRadioButton(QStringLiteral("取款"), kind);
    auto *kindRow = new QHBoxLayout(kind);
    kindRow->addWidget(RadioButton1);
    kindRow->addWidget(RadioButton2);
    auto *way = new QGroupBox(QStringLiteral("支付方式"), this);
    RadioButton3 = new QRadioButton(QStringLiteral("现金"), way);
    RadioButton4 = new QRadioButton(QStringLiteral("刷卡"), way);
    RadioButton5 = new QRadioButton(QStringLiteral("转账"), way);
    auto *wayRow = new QHBoxLayout(way);
    for (QRadioButton *r : {RadioButton3, RadioButton4, RadioButton5})
        wayRow->addWidget(r);
    named(RadioButton1, "RadioButton1");
    named(RadioButton2, "RadioButton2");
    named(RadioButton3, "RadioButton3");
    named(RadioButton4, "RadioButton4");
    named(RadioButton5, "RadioButton5");

    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    Edit4 = new QLineEdit(this);
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4})
        e->setReadOnly(true);
    named(Edit1, "Edit1");
    named(Edit2, "Edit2");
    named(Edit3, "Edit3");
    named(Edit4, "Edit4");
    SpeedButton1 = new QToolButton(this);
    named(SpeedButton1, "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("选择老人"));
    ComboBox1 = new QComboBox(this);
    ComboBox2 = new QComboBox(this);
    ComboBox1->setEditable(true);
    ComboBox2->setEditable(true);
    named(ComboBox1, "ComboBox1");
    named(ComboBox2, "ComboBox2");
    DateEdit1 = new DateEdit(this);
    named(DateEdit1, "DateEdit1");
    CurrencyEdit1 = new CurrencyEdit(this);
    CurrencyEdit2 = new CurrencyEdit(this);
    // The preview may go below zero while a withdrawal is being typed; validate refuses such an
    // amount on confirming.
    CurrencyEdit2->setAllowNegative(true);
    CurrencyEdit2->setReadOnly(true);
    named(CurrencyEdit1, "CurrencyEdit1");
    named(CurrencyEdit2, "CurrencyEdit2");
    Label4 = new QLabel(QStringLiteral("存款人："), this);
    Label7 = new QLabel(QStringLiteral("存款金额："), this);
    named(Label4, "Label4");
    named(Label7, "Label7");

    auto *form = new QFormLayout;
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(Edit1);
    nameRow->addWidget(SpeedButton1);
    form->addRow(kind);
    form->addRow(way);
    form->addRow(QStringLiteral("老人姓名："), nameRow);
    form->addRow(QStringLiteral("合同号："), Edit2);
    form->addRow(QStringLiteral("房间位置："), Edit3);
    form->addRow(Label4, ComboBox1);
    form->addRow(QStringLiteral("日  期："), DateEdit1);
    form->addRow(QStringLiteral("与老人关系："), ComboBox2);
    form->addRow(Label7, CurrencyEdit1);
    form->addRow(QStringLiteral("操作员："), Edit4);
    form->addRow(QStringLiteral("余  额："), CurrencyEdit2);

    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn2 = new QPushButton(QStringLiteral("查看明细"), this);
    BitBtn3 = new QPushButton(QStringLiteral("取消"), this);
    named(BitBtn1, "BitBtn1");
    named(BitBtn2, "BitBtn2");
    named(BitBtn3, "BitBtn3");
    layOutWithButtons(form, {BitBtn1, BitBtn2, BitBtn3});
    fixSize();

    connect(SpeedButton1, &QToolButton::clicked, this, &TlryhForm::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TlryhForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TlryhForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    // Watching RadioButton1 alone covers both directions, since it also toggles when RadioButton2
    // is chosen.
    connect(RadioButton1, &QRadioButton::toggled, this, &TlryhForm::showBalance);
    connect(CurrencyEdit1, &QLineEdit::textChanged, this, &TlryhForm::showBalance);
    if (!lryhForm)
        lryhForm = this;
    SetResidentPickerCaller(ResidentPickerMode::ResidentBank, [this](const PickedResident &p) { takeResident(p); });
}

TlryhForm::~TlryhForm()
{
    if (lryhForm == this) {
        lryhForm = nullptr;
        // The callback captured this window, so leaving it registered would let the picker call
        // into a destroyed object.
        SetResidentPickerCaller(ResidentPickerMode::ResidentBank, nullptr);
    }
}

// Resets what both entry points share: relations, operator, date, the two choices and the amount.
// It leaves the resident and balanceBefore alone, so the callers must set those themselves.
void TlryhForm::prepare()
{
    ComboBox2->clear();
    Dataset relations;
    relations.setSql(QStringLiteral("select [内容] from [与老人关系] order by [编号]"));
    if (relations.open())
        for (int r = 0; r < relations.rowCount(); ++r)
            ComboBox2->addItem(relations.value(r, 0).toString());
    // Adding the first item to an empty combo box makes it current, so the text is cleared again
    // to keep an unintended relation from being saved.
    ComboBox2->setEditText(QString());
    Edit4->setText(currentOperator());
    DateEdit1->setDate(Clock::today());
    RadioButton1->setChecked(true);
    RadioButton3->setChecked(true);
    CurrencyEdit1->setMoney(Money());
    BitBtn1->setEnabled(true);
}

void TlryhForm::openFromToolbar()
{
    for (QLineEdit *e : {Edit1, Edit2, Edit3})
        e->clear();
    ComboBox1->clear();
    balanceBefore = Money();
    // Mode 1 is the toolbar and 2 the bank tab; BitBtn1Click refreshes the tab in mode 2 only.
    callerMode = 1;
    prepare();
    SpeedButton1->setEnabled(true);
    // The setters in prepare signal only real changes. If the deposit button was already checked
    // and the amount already zero, the balance of the previous showing would stay visible without
    // this call.
    showBalance();
    Modal::exec(this);
}

// Collects the same PickedResident the picker would deliver and passes it to takeResident, so both
// routes fill the window alike. If the resident cannot be read or has no row, it returns before
// changing any field and the window is not shown.
void TlryhForm::openForResident(const QString &contract, const QString &name, const QString &roomPosition)
{
    Dataset resident;
    resident.setSql(QStringLiteral("select [老人余额] from [老人信息] where [合同号]=:hth"));
    resident.setParam(QStringLiteral("hth"), contract);
    if (!resident.open() || resident.isEmpty())
        return;
    PickedResident p;
    p.name = name;
    p.contractNo = contract;
    p.roomPosition = roomPosition;
    p.balance = Money::fromVariantOrZero(resident.value(QStringLiteral("老人余额")));
    Dataset relatives;
    relatives.setSql(QStringLiteral("select [姓名] from [老人亲属] where [合同号]=:hth order by rowid"));
    relatives.setParam(QStringLiteral("hth"), contract);
    // A failed query just leaves the list of relatives empty; ComboBox1 is editable, so a name can
    // still be typed.
    if (relatives.open())
        for (int r = 0; r < relatives.rowCount(); ++r)
            p.relatives << relatives.value(r, 0).toString();
    callerMode = 2;
    prepare();
    takeResident(p);
    // The resident is fixed by the tab. The window can be reused, so openFromToolbar has to enable
    // the button again.
    SpeedButton1->setEnabled(false);
    Modal::exec(this);
}

// Also runs while the window is open, when the picker returns a choice. It clears the amount and
// enables BitBtn1 again, which makes the next booking possible after one that was saved.
void TlryhForm::takeResident(const PickedResident &p)
{
    Edit1->setText(p.name);
    Edit2->setText(p.contractNo);
    Edit3->setText(p.roomPosition);
    balanceBefore = p.balance;
    ComboBox1->clear();
    ComboBox1->addItems(p.relatives);
    ComboBox1->setCurrentIndex(p.relatives.isEmpty() ? -1 : 0);
    ComboBox2->setEditText(QString());
    CurrencyEdit1->setMoney(Money());
    BitBtn1->setEnabled(true);
    showBalance();
}

void TlryhForm::SpeedButton1Click()
{
    OpenResidentPicker(ResidentPickerStates(ResidentPickerMode::ResidentBank), ResidentPickerMode::ResidentBank);
}

// Recomputes the labels and the preview from balanceBefore, not from the figure displayed, so
// repeated calls do not add up. With 500 before and a withdrawal of 120 it shows 380; an amount
// that does not parse counts as zero and shows 500.
void TlryhForm::showBalance()
{
    const bool deposit = isDeposit(this);
    Label4->setText(deposit ? QStringLiteral("存款人：") : QStringLiteral("取款人："));
    Label7->setText(deposit ? QStringLiteral("存款金额：") : QStringLiteral("取款金额："));
    const Money amount = CurrencyEdit1->money().value_or(Money());
    CurrencyEdit2->setMoney(deposit ? balanceBefore + amount : balanceBefore - amount);
}

// Stops at the first failed check, so one message appears at a time. Later code relies on a true
// result: it dereferences the parsed amount and uses the date without testing them again.
bool TlryhForm::validate()
{
    if (Edit1->text().trimmed().isEmpty())
        return RecordEditor::refuse(Edit1, QStringLiteral("请首先选择老人！"));
    const std::optional<Money> amount = CurrencyEdit1->money();
    if (!amount)
        return RecordEditor::refuse(CurrencyEdit1, QStringLiteral("存取金额不是有效的金额！"), Messages::Kind::Error);
    if (amount->isZero())
        return RecordEditor::refuse(CurrencyEdit1, QStringLiteral("存取金额不能是0！"), Messages::Kind::Error);
    if (amount->isNegative())
        return RecordEditor::refuse(CurrencyEdit1, QStringLiteral("存取金额必须大于0！"), Messages::Kind::Error);
    // The whole balance may be withdrawn: with 300 stored, 300 passes and 300.01 is refused. The
    // limit is balanceBefore, which BitBtn1Click compares with the stored balance before writing.
    if (!isDeposit(this) && *amount > balanceBefore)
        return RecordEditor::refuse(CurrencyEdit1, QStringLiteral("老人银行余额为：") + generalNumber(balanceBefore)
                                                       + QStringLiteral("，余额不足不能支取！"));
    // The date is checked before a receipt number of its day is drawn.
    return RecordEditor::requireDate(DateEdit1, QStringLiteral("请输入正确的存取日期！"));
}

void TlryhForm::BitBtn1Click()
{
    if (!validate())
        return;
    const QString contract = Edit2->text().trimmed();
    const Money amount = *CurrencyEdit1->money();
    {
        // The block ends the transaction's life before the tab is reopened and the voucher
        // printed. Each early return inside it leaves without a commit.
        Transaction t;
        if (!t.active())
            return;
        // The balance as stored now: another save since the resident was chosen must not be
        // overwritten with the figure this window shows.
        const std::optional<QVariant> stored = readOne(
            QStringLiteral("select [老人余额] from [老人信息] where [合同号]=:hth"), QStringLiteral("老人余额"),
            {{QStringLiteral("hth"), contract}});
        if (!stored) {
            Messages::error(QStringLiteral("找不到该老人的记录，未保存！"));
            return;
        }
        const Money current = Money::fromVariantOrZero(*stored);
        // If the window was loaded at 500 and another save has left 300, the booking is refused
        // even where 300 would cover it. The user must choose the resident again, which reloads
        // balanceBefore.
        if (current != balanceBefore) {
            Messages::warning(QStringLiteral("老人银行余额已变为：") + generalNumber(current)
                              + QStringLiteral("，请重新选择老人！"));
            return;
        }
        const ReceiptNumber receipt = NextReceiptNumber(DateEdit1->date());
        if (!receipt.ok()) {
            Messages::error(receipt.refusal);
            return;
        }
        const Money newBalance = isDeposit(this) ? current + amount : current - amount;
        // The commit is reached only when all three statements in write succeeded; otherwise
        // nothing is printed and BitBtn1 stays enabled for another try.
        if (!write(receipt.number, newBalance) || !t.commit())
            return;
        // printVoucher reads the balance from this field, so it must hold the booked figure first.
        CurrencyEdit2->setMoney(newBalance);
    }
    if (callerMode == 2 && nurvoDMForm)
        ReopenResidentTab(TlryhqdForm::tabSpec(), contract);
    printVoucher();
    // balanceBefore still holds the figure from before this booking. The button therefore stays
    // off until takeResident or prepare sets the window up again, which also prevents booking the
    // same entry twice.
    BitBtn1->setEnabled(false);
}

// Runs three statements chained with &&, so a failure skips the rest; the caller's transaction
// keeps them together. The cash book gets a signed amount, the movement a positive one with its
// kind in 清单类型. A card withdrawal of 120 from 500 gives -120 in 应收金额, 实收金额 and 刷卡付款 and zero in
// the other payment columns, then a movement of 120 with 380 left, and 380 as the new 老人余额.
bool TlryhForm::write(const QString &receiptNo, Money newBalance)
{
    const Money amount = *CurrencyEdit1->money();
    const Money signedAmount = isDeposit(this) ? amount : -amount;
    const QString way = paymentWay(this);
    const QString contract = Edit2->text().trimmed();
    const QString name = Edit1->text().trimmed();
    const QVariant zero = Money().toSql();
    // Puts the signed amount into the column of the chosen way and zero into the other two, so the
    // payment columns add up to 实收金额.
    auto part = [&](const QString &w) { return way == w ? signedAmount.toSql() : zero; };
    return RecordEditor::run(
               QStringLiteral("insert into [老人现金记账] ([合同号],[单号],[类型],[收款日期],[结算日期],[老人],[收款人],[项目],"
                              "[应收金额],[优惠金额],[实收金额],[现金付款],[刷卡付款],[老人银行],[转账付款],[说明]) values(:hth,:dh,"
                              "'老人银行',:skrq,null,:lr,:skr,'老人银行',:je,:zero,:je,:xj,:sk,:zero,:zz,'')"),
               {{QStringLiteral("hth"), contract},
                {QStringLiteral("dh"), receiptNo},
                {QStringLiteral("skrq"), Dates::toDb(DateEdit1->date())},
                {QStringLiteral("lr"), name},
                {QStringLiteral("skr"), currentOperator()},
                {QStringLiteral("je"), signedAmount.toSql()},
                {QStringLiteral("zero"), zero},
                {QStringLiteral("xj"), part(QStringLiteral("现金"))},
                {QStringLiteral("sk"), part(QStringLiteral("刷卡"))},
                {QStringLiteral("zz"), part(QStringLiteral("转账"))}})
           && RecordEditor::run(
               QStringLiteral("insert into [老人银行明细] ([合同号],[老人],[清单类型],[发生金额],[剩余金额],[结算方式],[存取款人],"
                              "[与老人关系],[存取日期],[操作员],[操作时间]) values(:hth,:lr,:qdlx,:fsje,:syje,:jsfs,:cqkr,:lrgx,"
                              ":cqrq,:czy,:czsj)"),
               {{QStringLiteral("hth"), contract},
                {QStringLiteral("lr"), name},
                {QStringLiteral("qdlx"), isDeposit(this) ? QStringLiteral("存款") : QStringLiteral("取款")},
                {QStringLiteral("fsje"), amount.toSql()},
                {QStringLiteral("syje"), newBalance.toSql()},
                {QStringLiteral("jsfs"), way},
                {QStringLiteral("cqkr"), trimmed(ComboBox1)},
                {QStringLiteral("lrgx"), trimmed(ComboBox2)},
                {QStringLiteral("cqrq"), Dates::toDb(DateEdit1->date())},
                {QStringLiteral("czy"), currentOperator()},
                {QStringLiteral("czsj"), Dates::toDb(Clock::now())}})
           && RecordEditor::run(QStringLiteral("update [老人信息] set [老人余额]=:lrye where [合同号]=:hth"),
                                {{QStringLiteral("lrye"), newBalance.toSql()}, {QStringLiteral("hth"), contract}});
}

// Takes its figures from the window, so it has to run after CurrencyEdit2 received the new balance
// and before anything clears the amount.
void TlryhForm::printVoucher()
{
    Dataset user;
    user.setSql(QStringLiteral("select [用户名称],[联系地址],[联系电话] from [用户信息]"));
    user.open();
    const bool deposit = isDeposit(this);
    const QString kind = deposit ? QStringLiteral("存") : QStringLiteral("取");
    const QString relation = trimmed(ComboBox2);
    TlryhreportForm voucher;
    // The single character in kind is completed by the literals, giving 存款单据 or 取款单据. The printed
    // time is the clock's at printing, not the booking date in DateEdit1, and the relation appears
    // in brackets only when one was entered.
    voucher.setLines({user.text(QStringLiteral("用户名称")),
                      kind + QStringLiteral("款单据"),
                      QStringLiteral("老人姓名:") + Edit1->text().trimmed(),
                      QStringLiteral("合 同 号:") + Edit2->text().trimmed(),
                      QStringLiteral("房间位置:") + Edit3->text().trimmed(),
                      kind + QStringLiteral(" 款 人:") + trimmed(ComboBox1)
                          + (relation.isEmpty() ? QString() : u'(' + relation + u')'),
                      kind + QStringLiteral("款金额:￥") + CurrencyEdit1->money()->toString() + u'(' + paymentWay(this) + u')',
                      QStringLiteral("现在余额:￥") + CurrencyEdit2->money().value_or(Money()).toString(),
                      kind + QStringLiteral("款时间:") + Clock::now().toString(QStringLiteral("yy-MM-dd hh:mm")),
                      QStringLiteral("收 款 人:") + currentOperator(),
                      QStringLiteral("地址:") + user.text(QStringLiteral("联系地址")),
                      QStringLiteral("电话:") + user.text(QStringLiteral("联系电话"))});
    voucher.preview();
}

void TlryhForm::BitBtn2Click()
{
    if (Edit1->text().trimmed().isEmpty()) {
        RecordEditor::refuse(Edit1, QStringLiteral("请首先选择老人！"));
        return;
    }
    // The list window is not created here; while none exists, the click has no effect.
    if (lryhmxForm)
        lryhmxForm->showMovements(Edit2->text().trimmed());
}

TlryhmxForm::TlryhmxForm(QWidget *parent)
    : FormDialog(QStringLiteral("lryhmxForm"), QStringLiteral("查看老人银行明细"), parent)
{
    ADOQ_lryhmx = new Dataset(QStringLiteral("ADOQ_lryhmx"), this);
    ADOQ_lryhmx->setSql(QStringLiteral("select * from [老人银行明细] where [合同号]=:hth order by [操作时间] DESC"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    bindGrid(DBGrid1, ADOQ_lryhmx);
    applyGridLook(DBGrid1, GridLookOptions().selectRows());
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    resize(820, 400);
    if (!lryhmxForm)
        lryhmxForm = this;
}

TlryhmxForm::~TlryhmxForm()
{
    if (lryhmxForm == this)
        lryhmxForm = nullptr;
}

// Binds the contract to :hth before opening, and shows the window only if the query opened.
void TlryhmxForm::showMovements(const QString &contract)
{
    ADOQ_lryhmx->setParam(QStringLiteral("hth"), contract);
    if (!ADOQ_lryhmx->open())
        return;
    // [编号], [合同号] hidden; [老人] to [操作员] 65 each; [操作时间] 120.
    layoutColumns(DBGrid1, {ColumnSpec(QString(), -1, true), ColumnSpec(QString(), -1, true), {QString(), 65},
                            {QString(), 65}, {QString(), 65}, {QString(), 65}, {QString(), 65}, {QString(), 65},
                            {QString(), 65}, {QString(), 65}, {QString(), 65}, {QString(), 120}});
    Modal::exec(this);
}

// QDialog passes accept, reject and closing the window through done, so the rows are released
// however the list is dismissed.
void TlryhmxForm::done(int result)
{
    ADOQ_lryhmx->close();
    FormDialog::done(result);
}
