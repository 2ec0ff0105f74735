/*
 * Edits one stage fee, which is a named amount with a start and an end date. The statements,
 * parameter names and labels go to FeeEditorBase, and the overrides add the two date fields, their
 * checks and their parameters. The dates are read from the fields when needed, with no copy kept
 * in the class.
 */
#include "settings/jdfyszform.h"

#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dates.h"
#include "platform/fields.h"

#include <QLineEdit>

TjdfyszForm *jdfyszForm = nullptr;

TjdfyszForm::TjdfyszForm(QWidget *parent)
    : FeeEditorBase(QStringLiteral("jdfyszForm"), QStringLiteral("阶段性费用设置"),
                    {QStringLiteral("insert into [阶段费用信息] ([编码],[名称],[起始日期],[截止日期],[费用],[说明]) "
                                    "values(:bm,:mc,:qsrq,:jzrq,:fy,:sm)"),
                     QStringLiteral("update [阶段费用信息] set [名称]=:mc,[起始日期]=:qsrq,[截止日期]=:jzrq,[费用]=:fy,"
                                    "[说明]=:sm where [编码]=:bm"),
                     QStringLiteral("select * from [阶段费用信息] where [编码]=:bm"), QStringLiteral("mc"),
                     QStringLiteral("fy"), QStringLiteral("费用"), QStringLiteral("费用")},
                    parent)
{
    jdfyszForm = this;
    // In the constructor's body this class's overrides are in force; a virtual call made from the
    // base constructor would not reach addBeforeAmount.
    build(QStringLiteral("名称："), QStringLiteral("费用："), QSize(272, 274));
}

TjdfyszForm::~TjdfyszForm()
{
    if (jdfyszForm == this)
        jdfyszForm = nullptr;
}

void TjdfyszForm::addBeforeAmount()
{
    // prepareNew and loadRow use both pointers unchecked, so these fields must have been made
    // first.
    DateEdit1 = addField<DateEdit>(QStringLiteral("DateEdit1"), QStringLiteral("起始日期："));
    DateEdit2 = addField<DateEdit>(QStringLiteral("DateEdit2"), QStringLiteral("截止日期："));
}

void TjdfyszForm::prepareNew()
{
    FeeEditorBase::prepareNew();
    // A new stage begins as today to today, which checkOwn accepts because equal dates pass.
    DateEdit1->setDate(Clock::today());
    DateEdit2->setDate(Clock::today());
}

void TjdfyszForm::loadRow(const Dataset &row)
{
    FeeEditorBase::loadRow(row);
    DateEdit1->setIsoText(row.text(QStringLiteral("起始日期")));
    DateEdit2->setIsoText(row.text(QStringLiteral("截止日期")));
}

bool TjdfyszForm::checkOwn()
{
    // ISO texts sort in date order: an end of 2024-02-28 sorts before a start of 2024-03-01 and is
    // refused.
    if (DateEdit2->isoText() < DateEdit1->isoText())
        return refuse(DateEdit2, QStringLiteral("截止日期不能小于起始日期！"), Messages::Kind::Error);
    return true;
}

bool TjdfyszForm::checkAfterDuplicate()
{
    // The fee computation knows a charged stage by its name alone: a second stage of the
    // same name would never be charged to whoever paid the first.
    Query q;
    // Leaving out the row's own code lets an existing stage be saved under its unchanged name.
    q.setSql(QStringLiteral("select [编码] from [阶段费用信息] where [名称]=:mc and [编码]<>:bm"));
    const auto other = q.firstValue(QStringLiteral("编码"),
                                    {{QStringLiteral("mc"), trimmed(Edit2)}, {QStringLiteral("bm"), trimmed(Edit1)}});
    // An empty optional is a failed lookup and stops the save. A held but invalid value means that
    // no other stage has the name; a valid one is that stage's code, quoted in the refusal.
    if (!other)
        return false;
    if (other->isValid())
        return refuse(Edit2, QStringLiteral("阶段费用名称不能重复！编码为“") + other->toString() + QStringLiteral("”的阶段费用已使用此名称。"),
                      Messages::Kind::Error);
    return true;
}

void TjdfyszForm::addParams(QVariantMap &params) const
{
    // Stored as the day's date-time text, the form every date of the database has.
    params.insert(QStringLiteral("qsrq"), Dates::toDb(DateEdit1->date()));
    params.insert(QStringLiteral("jzrq"), Dates::toDb(DateEdit2->date()));
}
