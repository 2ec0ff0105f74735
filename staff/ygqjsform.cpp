/*
 * Edits one leave. prepareNew() or loadRow() fills the fields, validate() checks name, reason and
 * first day, and write() inserts or updates the row depending on isNew. The day of return may stay
 * blank through all of these steps and is then stored as null, which is how a leave still running
 * is kept.
 */
#include "staff/ygqjsform.h"

#include "core/rights.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dates.h"
#include "settings/editorframe.h"
#include "staff/stafflists.h"
#include "staff/staffnames.h"

TygqjsForm *ygqjsForm = nullptr;

TygqjsForm::TygqjsForm(QWidget *parent) : RecordEditor(QStringLiteral("ygqjsForm"), QStringLiteral("员工请假"), parent)
{
    ComboBox1 = addField<QComboBox>(QStringLiteral("ComboBox1"), QStringLiteral("员工姓名："));
    Edit1 = addField<QLineEdit>(QStringLiteral("Edit1"), QStringLiteral("请假事由："));
    DateEdit1 = addField<DateEdit>(QStringLiteral("DateEdit1"), QStringLiteral("请假日期："));
    DateEdit2 = addField<DateEdit>(QStringLiteral("DateEdit2"), QStringLiteral("销假日期："));
    Memo1 = addField<QPlainTextEdit>(QStringLiteral("Memo1"), QStringLiteral("说明："));
    finishLayout(QSize(288, 298));
    if (!ygqjsForm)
        ygqjsForm = this;
}

TygqjsForm::~TygqjsForm()
{
    if (ygqjsForm == this)
        ygqjsForm = nullptr;
}

// A new leave starts today with no day of return. Each field is set, so nothing stays from a
// record shown before.
void TygqjsForm::prepareNew()
{
    Staff::fillActiveNames(ComboBox1);
    Edit1->clear();
    Memo1->clear();
    DateEdit1->setDate(Clock::today());
    DateEdit2->setIsoText(QString());
}

void TygqjsForm::loadRow(const Dataset &row)
{
    // Someone no longer active is not offered: the leave must name an active member again.
    Staff::fillActiveNames(ComboBox1);
    // Must follow the refill, which leaves the list without a choice.
    selectText(ComboBox1, row.text(QStringLiteral("员工姓名")));
    Edit1->setText(row.text(QStringLiteral("请假事由")));
    Memo1->setPlainText(row.text(QStringLiteral("说明")));
    DateEdit1->setIsoText(row.text(QStringLiteral("请假日期")));
    DateEdit2->setIsoText(row.text(QStringLiteral("销假日期")));
}

void TygqjsForm::afterPrepare()
{
    ComboBox1->setFocus();
}

// The first check that fails ends the method. A blank day of return is no reason to refuse, as it
// is filled in once the person is back.
bool TygqjsForm::validate()
{
    if (ComboBox1->currentText().trimmed().isEmpty())
        return refuse(ComboBox1, QStringLiteral("请选择请假员工！"));
    if (Edit1->text().trimmed().isEmpty())
        return refuse(Edit1, QStringLiteral("请输入请假事由！"));
    return requireDate(DateEdit1, QStringLiteral("请输入正确的请假日期！"));
}

bool TygqjsForm::write()
{
    // A blank [销假日期] is bound as an empty QVariant, which Qt writes as NULL, so DateEdit2 is asked
    // for its date only when it holds one.
    QVariantMap p{{QStringLiteral("ygxm"), ComboBox1->currentText()},
                  {QStringLiteral("qjrq"), Dates::toDb(DateEdit1->date())},
                  {QStringLiteral("xjrq"), DateEdit2->isBlank() ? QVariant() : QVariant(Dates::toDb(DateEdit2->date()))},
                  {QStringLiteral("qjsy"), trimmed(Edit1)},
                  {QStringLiteral("sm"), StaffLists::memoText(Memo1)}};
    // Who entered the leave and on which day is stored once, with the insert. The update does not
    // touch these two columns, so adding the day of return later keeps them.
    if (isNew) {
        p.insert(QStringLiteral("czy"), currentOperator());
        p.insert(QStringLiteral("czrq"), Dates::toDb(Clock::today()));
        return run(QStringLiteral("insert into [员工请假] ([员工姓名],[请假日期],[销假日期],[请假事由],[说明],[操作员],[操作日期]) "
                                  "values(:ygxm,:qjrq,:xjrq,:qjsy,:sm,:czy,:czrq)"),
                   p);
    }
    // recordNo picks the row to update; the insert names no [编号] and leaves it to the database.
    p.insert(QStringLiteral("bh"), recordNo);
    return run(QStringLiteral("update [员工请假] set [员工姓名]=:ygxm,[请假日期]=:qjrq,[销假日期]=:xjrq,[请假事由]=:qjsy,"
                              "[说明]=:sm where [编号]=:bh"),
               p);
}
