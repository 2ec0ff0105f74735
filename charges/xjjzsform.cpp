/*
 * Edits one cash-book entry in a dialog that the record editor base class drives through its
 * overridden steps. Either prepareNew() or loadRow() fills the fields, afterPrepare() settles what
 * may be used, validate() checks the input and write() turns it into an insert or an update. The
 * resident comes from the selected tab, the loaded row or the resident picker, which reports back
 * through a callback the first instance registers. write() relies on validate() having passed,
 * since it reads the amount without testing it again.
 */
#include "charges/xjjzsform.h"

#include "charges/receiptnumber.h"
#include "core/residenttab.h"
#include "core/rights.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dates.h"
#include "residents/xzlrform.h"
#include "settings/editorframe.h"

#include <QHBoxLayout>
#include <QPushButton>

TxjjzsForm *xjjzsForm = nullptr;


TxjjzsForm::TxjjzsForm(QWidget *parent) : RecordEditor(QStringLiteral("xjjzsForm"), QStringLiteral("现金记账"), parent)
{
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("选择老人"));
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(Edit1);
    nameRow->addWidget(SpeedButton1);
    form()->addRow(QStringLiteral("老人姓名："), nameRow);
    DateEdit1 = addField<DateEdit>(QStringLiteral("DateEdit1"), QStringLiteral("日期："));
    ComboBox1 = addField<QComboBox>(QStringLiteral("ComboBox1"), QStringLiteral("项目内容："));
    CurrencyEdit1 = addField<CurrencyEdit>(QStringLiteral("CurrencyEdit1"), QStringLiteral("金额："));
    // A changed expense shows its stored negative amount; the item gives the sign anyway.
    CurrencyEdit1->setAllowNegative(true);
    Edit2 = addField<QLineEdit>(QStringLiteral("Edit2"), QStringLiteral("说明："));
    Label6 = new QLabel(QStringLiteral("提示：支出项目将自动保存为负值"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setStyleSheet(QStringLiteral("color: red"));
    form()->addRow(Label6);
    finishLayout();
    connect(SpeedButton1, &QToolButton::clicked, this, &TxjjzsForm::SpeedButton1Click);
    // Only the first instance becomes the global one and receives the picker's choice; a second
    // instance leaves the registration alone.
    if (!xjjzsForm) {
        xjjzsForm = this;
        SetResidentPickerCaller(ResidentPickerMode::CashBook, [this](const PickedResident &p) { takeResident(p); });
    }
}

TxjjzsForm::~TxjjzsForm()
{
    // The registered callback holds this object's pointer, so it is withdrawn here by the instance
    // that registered it. Otherwise a later pick would call into a destroyed form.
    if (xjjzsForm == this) {
        xjjzsForm = nullptr;
        SetResidentPickerCaller(ResidentPickerMode::CashBook, nullptr);
    }
}

// The typed sign is dropped first and the item then decides. For an item beginning with 支出, both
// 50 and -50 give -50; for another item both give 50. A loaded expense can therefore be saved
// again without its sign flipping.
Money TxjjzsForm::signedAmount(const QString &item, Money typed)
{
    const Money magnitude = typed.isNegative() ? -typed : typed;
    return item.startsWith(QStringLiteral("支出")) ? -magnitude : magnitude;
}

// Reads the items afresh each time the form is prepared, so changes to the item table show up.
// Index -1 leaves nothing chosen, which makes validate() insist on a choice for a new entry. If
// the query fails the list stays empty.
void TxjjzsForm::fillItems()
{
    ComboBox1->clear();
    Dataset items;
    items.setSql(QStringLiteral("select [内容] from [现金记账项目] order by [编号]"));
    if (items.open())
        for (int r = 0; r < items.rowCount(); ++r)
            ComboBox1->addItem(items.value(r, 0).toString());
    ComboBox1->setCurrentIndex(-1);
}

// Name and contract number must change together, because write() stores both and the number is not
// visible on the form.
void TxjjzsForm::takeResident(const PickedResident &resident)
{
    Edit1->setText(resident.name);
    contractNo = resident.contractNo;
}

void TxjjzsForm::SpeedButton1Click()
{
    OpenResidentPicker(ResidentPickerStates(ResidentPickerMode::CashBook), ResidentPickerMode::CashBook);
}

void TxjjzsForm::prepareNew()
{
    fillItems();
    Edit1->setText(callerMode == FromTab ? SelectedResidentName() : QString());
    Edit2->clear();
    CurrencyEdit1->setMoney(Money());
    DateEdit1->setDate(Clock::today());
    DateEdit1->setEnabled(true);
    BitBtn1->setEnabled(true);
}

// The items are filled before the stored one is selected, as fillItems() clears the box and its
// selection.
void TxjjzsForm::loadRow(const Dataset &row)
{
    fillItems();
    selectText(ComboBox1, row.text(QStringLiteral("项目")));
    Edit1->setText(row.text(QStringLiteral("老人")));
    Edit2->setText(row.text(QStringLiteral("说明")));
    CurrencyEdit1->setMoney(Money::fromVariantOrZero(row.value(QStringLiteral("现金付款"))));
    DateEdit1->setIsoText(row.text(QStringLiteral("收款日期")));
    // The date of an entry is never changed; only free entries are.
    DateEdit1->setEnabled(false);
    // Rows of another 类型 can be looked at but not saved here, because write() would overwrite
    // their amounts as if they were paid wholly in cash.
    BitBtn1->setEnabled(row.text(QStringLiteral("类型")) == QStringLiteral("现金记账"));
}

// When the form is opened from a tab, the resident is the one selected there, so the picker is
// switched off.
void TxjjzsForm::afterPrepare()
{
    SpeedButton1->setEnabled(callerMode != FromTab);
    ComboBox1->setFocus();
}

bool TxjjzsForm::validate()
{
    if (trimmed(ComboBox1).isEmpty())
        return refuse(ComboBox1, QStringLiteral("请选择记账项目！"));
    // The date is checked for a new entry only; for an existing one its field is disabled and the
    // update does not write it.
    if (isNew && !requireDate(DateEdit1, QStringLiteral("请输入正确的记账日期！")))
        return false;
    const std::optional<Money> amount = CurrencyEdit1->money();
    if (!amount)
        return refuse(CurrencyEdit1, QStringLiteral("金额不是有效的金额！"));
    return true;
}

// Handles both cases with one parameter map: the common values are set first, then the update adds
// its key, or the insert adds number, date, operator and zero.
bool TxjjzsForm::write()
{
    const QString item = trimmed(ComboBox1);
    const QVariant amount = signedAmount(item, *CurrencyEdit1->money()).toSql();
    QVariantMap p{{QStringLiteral("hth"), contractNo.isNull() ? QStringLiteral("") : contractNo},
                  {QStringLiteral("lr"), trimmed(Edit1)},
                  {QStringLiteral("xm"), item},
                  {QStringLiteral("je"), amount},
                  {QStringLiteral("sm"), trimmed(Edit2)}};
    if (!isNew) {
        p.insert(QStringLiteral("bh"), recordNo);
        // The three amount columns get the same value, so due, received and cash stay equal.
        // Receipt number, date and operator keep what the insert gave them.
        return run(QStringLiteral("update [老人现金记账] set [合同号]=:hth,[老人]=:lr,[项目]=:xm,[应收金额]=:je,[实收金额]=:je,"
                                  "[现金付款]=:je,[说明]=:sm where [编号]=:bh"),
                   p);
    }
    // Drawn in the save's transaction: a failed insert leaves the number unused.
    const ReceiptNumber receipt = NextReceiptNumber(DateEdit1->date());
    if (!receipt.ok()) {
        Messages::error(receipt.refusal);
        return false;
    }
    p.insert(QStringLiteral("dh"), receipt.number);
    p.insert(QStringLiteral("skrq"), Dates::toDb(DateEdit1->date()));
    p.insert(QStringLiteral("skr"), currentOperator());
    p.insert(QStringLiteral("zero"), Money().toSql());
    // The whole amount counts as cash: discount and the other three ways of payment are zero, so
    // the received amount equals the sum of the payment columns. 结算日期 starts as null.
    return run(QStringLiteral("insert into [老人现金记账] ([合同号],[单号],[类型],[收款日期],[结算日期],[老人],[收款人],[项目],"
                              "[应收金额],[优惠金额],[实收金额],[现金付款],[刷卡付款],[老人银行],[转账付款],[说明]) values(:hth,:dh,"
                              "'现金记账',:skrq,null,:lr,:skr,:xm,:je,:zero,:je,:je,:zero,:zero,:zero,:sm)"),
               p);
}
