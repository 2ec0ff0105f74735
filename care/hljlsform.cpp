/*
 * Edits one nursing record: resident, day, state of health and the nursing and medication given. A
 * new record starts empty with today's date and takes its resident from the tab or the picker,
 * while a change is filled from the stored row. validate() requires every field, and write() then
 * inserts the record or updates it by its number.
 */
#include "care/hljlsform.h"

#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dates.h"
#include "platform/fields.h"
#include "residents/xzlrform.h"

#include <QLineEdit>
#include <QPlainTextEdit>

ThljlsForm *hljlsForm = nullptr;

namespace {
const char kInsert[] = "insert into [老人护理] ([合同号],[日期],[老人],[健康情况],[护理及用药情况]) "
                       "values(:hth,:rq,:lr,:jkqk,:hlyy)";
// Contract number and name are written on a change as well, because the picker may have moved the
// record to another resident.
const char kUpdate[] = "update [老人护理] set [合同号]=:hth,[日期]=:rq,[老人]=:lr,[健康情况]=:jkqk,[护理及用药情况]=:hlyy "
                       "where [编号]=:bh";
}

// The argument true keeps the picker enabled for changes made from the list.
ThljlsForm::ThljlsForm(QWidget *parent)
    : CareEditor(QStringLiteral("hljlsForm"), QStringLiteral("护理记录"), ResidentPickerMode::Nursing, true, parent)
{
    addResidentRow();
    DateEdit1 = addField<DateEdit>(QStringLiteral("DateEdit1"), QStringLiteral("护理日期："));
    Edit2 = addField<QLineEdit>(QStringLiteral("Edit2"), QStringLiteral("健康情况："));
    Memo1 = addField<QPlainTextEdit>(QStringLiteral("Memo1"), QStringLiteral("护理及用药情况："));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    finishLayout(QSize(382, 292));
    if (!hljlsForm)
        hljlsForm = this;
}

ThljlsForm::~ThljlsForm()
{
    if (hljlsForm == this)
        hljlsForm = nullptr;
}

void ThljlsForm::prepareNew()
{
    // The base sets the name according to the caller; the remaining fields are cleared here, since
    // the form still holds the previous record.
    CareEditor::prepareNew();
    Edit2->clear();
    Memo1->clear();
    DateEdit1->setDate(Clock::today());
}

void ThljlsForm::loadRow(const Dataset &row)
{
    Edit1->setText(row.text(QStringLiteral("老人")));
    Edit2->setText(row.text(QStringLiteral("健康情况")));
    Memo1->setPlainText(row.text(QStringLiteral("护理及用药情况")));
    DateEdit1->setIsoText(row.text(QStringLiteral("日期")));
}

bool ThljlsForm::validate()
{
    // The fields are checked from top to bottom and the first failure ends the check. Text of
    // blanks only counts as empty, because write() trims it before storing.
    if (Edit1->text().trimmed().isEmpty())
        return refuse(Edit1, QStringLiteral("请选择护理老人！"));
    if (Edit2->text().trimmed().isEmpty())
        return refuse(Edit2, QStringLiteral("请输入健康情况！"));
    if (Memo1->toPlainText().trimmed().isEmpty())
        return refuse(Memo1, QStringLiteral("请输入护理及用药情况！"));
    // The date comes last, and its result is that of the whole check.
    return requireDate(DateEdit1, QStringLiteral("请输入正确的护理日期！"));
}

bool ThljlsForm::write()
{
    QVariantMap params{{QStringLiteral("hth"), contractNo},
                       {QStringLiteral("rq"), Dates::toDb(DateEdit1->date())},
                       {QStringLiteral("lr"), Edit1->text().trimmed()},
                       {QStringLiteral("jkqk"), Edit2->text().trimmed()},
                       {QStringLiteral("hlyy"), Memo1->toPlainText().trimmed()}};
    // kInsert names no [编号], so the number is added only for the update below.
    if (isNew)
        return run(QString::fromUtf8(kInsert), params);
    // Selects the row to change; the contract number could not, as a resident may have many
    // nursing records.
    params.insert(QStringLiteral("bh"), recordNo);
    return run(QString::fromUtf8(kUpdate), params);
}
