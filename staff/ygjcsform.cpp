/*
 * Edits one reward or penalty. prepareNew() or loadRow() fills the fields, validate() checks them
 * and write() stores them, as an insert or an update depending on isNew. write() relies on
 * validate() having passed, since it uses the amount without testing it again.
 */
#include "staff/ygjcsform.h"

#include "core/rights.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dates.h"
#include "settings/dictionaries.h"
#include "settings/editorframe.h"
#include "staff/stafflists.h"
#include "staff/staffnames.h"

TygjcsForm *ygjcsForm = nullptr;

TygjcsForm::TygjcsForm(QWidget *parent) : RecordEditor(QStringLiteral("ygjcsForm"), QStringLiteral("员工奖惩"), parent)
{
    ComboBox1 = addField<QComboBox>(QStringLiteral("ComboBox1"), QStringLiteral("员工姓名："));
    DateEdit1 = addField<DateEdit>(QStringLiteral("DateEdit1"), QStringLiteral("日期："));
    ComboBox2 = addField<QComboBox>(QStringLiteral("ComboBox2"), QStringLiteral("奖惩类型："));
    Edit1 = addField<QLineEdit>(QStringLiteral("Edit1"), QStringLiteral("奖惩原因："));
    CurrencyEdit1 = addField<CurrencyEdit>(QStringLiteral("CurrencyEdit1"), QStringLiteral("金额："));
    // The kind tells a reward from a penalty; the sign means nothing of its own.
    CurrencyEdit1->setAllowNegative(true);
    Memo1 = addField<QPlainTextEdit>(QStringLiteral("Memo1"), QStringLiteral("说明："));
    finishLayout(QSize(288, 324));
    if (!ygjcsForm)
        ygjcsForm = this;
}

TygjcsForm::~TygjcsForm()
{
    if (ygjcsForm == this)
        ygjcsForm = nullptr;
}

// Must run before a value is selected, since it empties both choices. Leaving the kind at -1 makes
// the user pick one: validate() refuses an empty kind, where a preselected first entry would slip
// through.
void TygjcsForm::refillLists()
{
    Staff::fillActiveNames(ComboBox1);
    ComboBox2->clear();
    FillDictionaryList(ComboBox2, QStringLiteral("奖惩类型"));
    ComboBox2->setCurrentIndex(-1);
}

// Sets all six fields, so nothing stays from a record shown before.
void TygjcsForm::prepareNew()
{
    refillLists();
    Edit1->clear();
    Memo1->clear();
    CurrencyEdit1->setMoney(Money());
    DateEdit1->setDate(Clock::today());
}

// Only active staff are offered, so a record of someone who has left opens without a name and
// cannot be saved until one is chosen.
void TygjcsForm::loadRow(const Dataset &row)
{
    refillLists();
    selectText(ComboBox1, row.text(QStringLiteral("员工姓名")));
    selectText(ComboBox2, row.text(QStringLiteral("奖惩类型")));
    Edit1->setText(row.text(QStringLiteral("奖惩原因")));
    Memo1->setPlainText(row.text(QStringLiteral("说明")));
    // A record without an amount is shown as zero.
    CurrencyEdit1->setMoney(Money::fromVariantOrZero(row.value(QStringLiteral("金额"))));
    DateEdit1->setIsoText(row.text(QStringLiteral("日期")));
}

void TygjcsForm::afterPrepare()
{
    ComboBox1->setFocus();
}

// The first check that fails ends the method, so the user gets one message at a time.
bool TygjcsForm::validate()
{
    if (ComboBox1->currentText().trimmed().isEmpty())
        return refuse(ComboBox1, QStringLiteral("请选择奖惩员工！"));
    if (ComboBox2->currentText().trimmed().isEmpty())
        return refuse(ComboBox2, QStringLiteral("请选择奖惩类型！"));
    if (Edit1->text().trimmed().isEmpty())
        return refuse(Edit1, QStringLiteral("请输入奖惩原因！"));
    // requireDate() is given the message itself, so only the false is passed on.
    if (!requireDate(DateEdit1, QStringLiteral("请输入正确的奖惩日期！")))
        return false;
    // Only tests that the text can be read as an amount. Its size and sign are not looked at, so
    // -50 passes.
    if (!CurrencyEdit1->money())
        return refuse(CurrencyEdit1, QStringLiteral("金额不是有效的金额！"));
    return true;
}

bool TygjcsForm::write()
{
    // The values both statements share; they are bound by name, so their order here does not
    // matter.
    QVariantMap p{{QStringLiteral("ygxm"), trimmed(ComboBox1)},
                  {QStringLiteral("rq"), Dates::toDb(DateEdit1->date())},
                  {QStringLiteral("jclx"), trimmed(ComboBox2)},
                  {QStringLiteral("jcyy"), trimmed(Edit1)},
                  {QStringLiteral("je"), CurrencyEdit1->money()->toSql()},
                  {QStringLiteral("sm"), StaffLists::memoText(Memo1)}};
    // Operator and entry date are bound for a new record only. The update leaves both columns out,
    // so they go on showing who first entered the record and when.
    if (isNew) {
        p.insert(QStringLiteral("czy"), currentOperator());
        p.insert(QStringLiteral("czrq"), Dates::toDb(Clock::today()));
        return run(QStringLiteral("insert into [员工奖惩] ([员工姓名],[日期],[奖惩类型],[奖惩原因],[金额],[说明],[操作员],[操作日期]) "
                                  "values(:ygxm,:rq,:jclx,:jcyy,:je,:sm,:czy,:czrq)"),
                   p);
    }
    p.insert(QStringLiteral("bh"), recordNo);
    return run(QStringLiteral("update [员工奖惩] set [员工姓名]=:ygxm,[日期]=:rq,[奖惩类型]=:jclx,[奖惩原因]=:jcyy,[金额]=:je,"
                              "[说明]=:sm where [编号]=:bh"),
               p);
}
