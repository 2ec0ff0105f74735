/*
 * Edits one special service given to a resident: day, item, amount and note. The items and their
 * usual prices come from a price table, but the amount is copied into the record and can be
 * changed by hand, so later price changes do not alter stored services. prepareNew or loadRow
 * fills the form, and validate must pass before write, which reads the amount without checking it
 * again.
 */
#include "care/tsfwsform.h"

#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dates.h"
#include "platform/fields.h"
#include "residents/xzlrform.h"
#include "core/rights.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TtsfwsForm *tsfwsForm = nullptr;

namespace {
const char kItems[] = "select [项目] from [特殊费用信息] order by [编码]";
// Looks the item up by its name, the same text the list shows; ComboBox1Change takes the price and
// the note from the row.
const char kPrice[] = "select * from [特殊费用信息] where [项目]=:xm";
const char kInsert[] =
    "insert into [老人特殊服务] ([合同号],[服务日期],[老人],[状态],[服务项目],[金额],[说明],[操作员],[操作日期],[缴款日期],"
    "[缴款单号]) values(:hth,:fwrq,:lr,:zt,:fwxm,:je,:sm,:czy,:czrq,:jkrq,:jkdh)";
// State, operator, entry date and payment columns are absent, so an edit cannot change them.
const char kUpdate[] = "update [老人特殊服务] set [合同号]=:hth,[服务日期]=:fwrq,[老人]=:lr,[服务项目]=:fwxm,[金额]=:je,"
                       "[说明]=:sm where [编号]=:bh";
}

TtsfwsForm::TtsfwsForm(QWidget *parent)
    : CareEditor(QStringLiteral("tsfwsForm"), QStringLiteral("特殊服务"), ResidentPickerMode::SpecialService, true, parent)
{
    addResidentRow();
    DateEdit1 = addField<DateEdit>(QStringLiteral("DateEdit1"), QStringLiteral("服务日期："));
    ComboBox1 = addField<QComboBox>(QStringLiteral("ComboBox1"), QStringLiteral("服务内容："));
    CurrencyEdit1 = addField<CurrencyEdit>(QStringLiteral("CurrencyEdit1"), QStringLiteral("金额："));
    CurrencyEdit1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Edit2 = addField<QLineEdit>(QStringLiteral("Edit2"), QStringLiteral("说明："));
    // Only the operator's choice looks the price up: the stored item selected on opening keeps
    // the stored amount.
    connect(ComboBox1, &QComboBox::textActivated, this, &TtsfwsForm::ComboBox1Change);
    finishLayout(QSize(388, 204));
    if (!tsfwsForm)
        tsfwsForm = this;
}

TtsfwsForm::~TtsfwsForm()
{
    if (tsfwsForm == this)
        tsfwsForm = nullptr;
}

void TtsfwsForm::fillItems(const QString &selected)
{
    // The form is filled again for each record, so the old entries must go first.
    ComboBox1->clear();
    Query q;
    q.setSql(QString::fromUtf8(kItems));
    // If the query fails the list simply stays empty, and validate then refuses to save for want
    // of an item.
    if (q.open())
        for (int r = 0; r < q.rowCount(); ++r)
            ComboBox1->addItem(q.value(r, 0).toString());
    // With no stored item, or one that has left the price table, nothing is selected and the
    // operator has to choose.
    ComboBox1->setCurrentIndex(selected.isEmpty() ? -1 : ComboBox1->findText(selected));
}

void TtsfwsForm::prepareNew()
{
    CareEditor::prepareNew();
    fillItems(QString());
    Edit2->clear();
    CurrencyEdit1->setMoney(Money());
    DateEdit1->setDate(Clock::today());
    // The button may still be disabled from a settled service shown earlier.
    BitBtn1->setEnabled(true);
}

void TtsfwsForm::loadRow(const Dataset &row)
{
    fillItems(row.text(QStringLiteral("服务项目")));
    Edit1->setText(row.text(QStringLiteral("老人")));
    Edit2->setText(row.text(QStringLiteral("说明")));
    // Shows the amount stored with the service, not today's price; a value that cannot be read
    // becomes zero.
    CurrencyEdit1->setMoney(Money::fromVariantOrZero(row.value(QStringLiteral("金额"))));
    DateEdit1->setIsoText(row.text(QStringLiteral("服务日期")));
    // A settled service can be looked at but not saved.
    BitBtn1->setEnabled(row.text(QStringLiteral("状态")) != QStringLiteral("已结算"));
}

void TtsfwsForm::ComboBox1Change(const QString &item)
{
    if (item.isEmpty())
        return;
    Query q;
    q.setSql(QString::fromUtf8(kPrice));
    q.setParam(QStringLiteral("xm"), item);
    // When the lookup fails or finds nothing, the amount and note already entered stay as they
    // are.
    if (!q.open() || q.isEmpty())
        return;
    // Choosing an item overwrites both the amount and the note, including anything typed before,
    // so changes by hand belong after the choice.
    CurrencyEdit1->setMoney(Money::fromVariantOrZero(q.value(QStringLiteral("价格"))));
    Edit2->setText(q.text(QStringLiteral("说明")));
}

bool TtsfwsForm::validate()
{
    if (Edit1->text().trimmed().isEmpty())
        return refuse(Edit1, QStringLiteral("请选择服务老人！"));
    if (ComboBox1->currentText().trimmed().isEmpty())
        return refuse(ComboBox1, QStringLiteral("请选择服务项目！"));
    if (!requireDate(DateEdit1, QStringLiteral("请输入正确的服务日期！")))
        return false;
    // The amount is missing when the field holds no readable number. This test has to come before
    // write, which dereferences it.
    if (!CurrencyEdit1->money())
        return refuse(CurrencyEdit1, QStringLiteral("请输入正确的金额！"));
    return true;
}

bool TtsfwsForm::write()
{
    QVariantMap params{{QStringLiteral("hth"), contractNo},
                       {QStringLiteral("fwrq"), Dates::toDb(DateEdit1->date())},
                       {QStringLiteral("lr"), Edit1->text().trimmed()},
                       {QStringLiteral("fwxm"), ComboBox1->currentText().trimmed()},
                       {QStringLiteral("je"), CurrencyEdit1->money()->toSql()},
                       {QStringLiteral("sm"), Edit2->text().trimmed()}};
    // An update adds only the record number to the shared values; the values below belong to a new
    // service alone.
    if (!isNew) {
        params.insert(QStringLiteral("bh"), recordNo);
        return run(QString::fromUtf8(kUpdate), params);
    }
    // A new service starts as 新增, the state that still allows editing and deleting.
    params.insert(QStringLiteral("zt"), QStringLiteral("新增"));
    params.insert(QStringLiteral("czy"), currentOperator());
    params.insert(QStringLiteral("czrq"), Dates::toDb(Clock::today()));
    // A null value, since no payment has been made yet.
    params.insert(QStringLiteral("jkrq"), QVariant());
    params.insert(QStringLiteral("jkdh"), QStringLiteral(""));
    return run(QString::fromUtf8(kInsert), params);
}
