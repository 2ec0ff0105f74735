/*
 * Edits one accident record: kind, moment, resident, responsible person and cause. The moment is
 * shown as a date field and a time field, which loadRow splits from one stored value and write
 * joins again. prepareNew or loadRow fills the form and validate must pass before write, which
 * relies on a valid date and time. Saving touches the accident table alone.
 */
#include "care/sgjlsform.h"

#include "core/mainform.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dates.h"
#include "platform/fields.h"
#include "residents/xzlrform.h"
#include "settings/dictionaries.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

TsgjlsForm *sgjlsForm = nullptr;

namespace {
// Shared by display and parsing, so a time the form has filled in can always be read back by
// typedTime.
const QString kTime = QStringLiteral("HH:mm:ss");
const char kInsert[] = "insert into [老人事故] ([合同号],[老人],[责任人],[时间],[事故类型],[事故原因]) "
                       "values(:hth,:lr,:zrr,:sj,:sglx,:sgyy)";
// The contract and the resident's name are written too, so an edit can move the record to another
// resident.
const char kUpdate[] = "update [老人事故] set [合同号]=:hth,[老人]=:lr,[责任人]=:zrr,[时间]=:sj,[事故类型]=:sglx,"
                       "[事故原因]=:sgyy where [编号]=:bh";
}

TsgjlsForm::TsgjlsForm(QWidget *parent)
    : CareEditor(QStringLiteral("sgjlsForm"), QStringLiteral("事故记录"), ResidentPickerMode::Accident, true, parent)
{
    ComboBox1 = addField<QComboBox>(QStringLiteral("ComboBox1"), QStringLiteral("事故类型："));
    // A plain container that lets the date and the time share one form row. The layout gives the
    // date the spare width, and the time stays at 80 pixels or less.
    auto *moment = new QWidget(this);
    auto *row = new QHBoxLayout(moment);
    row->setContentsMargins(0, 0, 0, 0);
    DateEdit1 = new DateEdit(moment);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    MaskEdit1 = new QLineEdit(moment);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    // The mask only forces digits in place, so 99:99:99 can still be typed; typedTime checks the
    // real range.
    MaskEdit1->setInputMask(QStringLiteral("99:99:99"));
    MaskEdit1->setMaximumWidth(80);
    row->addWidget(DateEdit1, 1);
    row->addWidget(MaskEdit1);
    form()->addRow(QStringLiteral("时间："), moment);
    addResidentRow();
    Edit2 = addField<QLineEdit>(QStringLiteral("Edit2"), QStringLiteral("责任人："));
    Memo1 = addField<QPlainTextEdit>(QStringLiteral("Memo1"), QStringLiteral("事故原因："));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    finishLayout(QSize(404, 292));
    if (!sgjlsForm)
        sgjlsForm = this;
}

TsgjlsForm::~TsgjlsForm()
{
    if (sgjlsForm == this)
        sgjlsForm = nullptr;
}

void TsgjlsForm::fillKinds(const QString &selected)
{
    // The entries are rebuilt at each filling, so a changed dictionary shows up and nothing is
    // listed twice.
    ComboBox1->clear();
    ComboBox1->addItems(Dictionaries::entries(QStringLiteral("事故类别")));
    // A kind no longer in the dictionary opens unselected: it must be chosen again.
    ComboBox1->setCurrentIndex(selected.isEmpty() ? -1 : ComboBox1->findText(selected));
}

void TsgjlsForm::prepareNew()
{
    CareEditor::prepareNew();
    fillKinds(QString());
    // Opened from the tab, the person is preset from a dashboard label. Otherwise, or without a
    // main window, the field starts empty until picked fills it or someone types.
    Edit2->setText(callerMode == FromTab && mainForm ? mainForm->dashboardLabel(45)->text() : QString());
    Memo1->clear();
    // Read once for both fields: two readings around midnight could pair the old day with the new
    // time.
    const QDateTime now = Clock::now();
    DateEdit1->setDate(now.date());
    MaskEdit1->setText(now.time().toString(kTime));
}

void TsgjlsForm::loadRow(const Dataset &row)
{
    fillKinds(row.text(QStringLiteral("事故类型")));
    Edit1->setText(row.text(QStringLiteral("老人")));
    Edit2->setText(row.text(QStringLiteral("责任人")));
    Memo1->setPlainText(row.text(QStringLiteral("事故原因")));
    // A stored value that cannot be parsed leaves both fields empty, and validate then asks for a
    // proper time instead of keeping a made-up one.
    const auto moment = Dates::parse(row.value(QStringLiteral("时间")));
    DateEdit1->setIsoText(moment ? Dates::isoDate(moment->date()) : QString());
    MaskEdit1->setText(moment ? moment->time().toString(kTime) : QString());
}

void TsgjlsForm::picked(const PickedResident &resident)
{
    CareEditor::picked(resident);
    // Picking a resident replaces whatever was typed here with that resident's carer; it can be
    // changed afterwards.
    Edit2->setText(resident.carer);
}

QTime TsgjlsForm::typedTime() const
{
    // Gives an invalid time for text that is no time of day: 14:05:09 is accepted, 24:00:00 and
    // 12:60:00 are not.
    return QTime::fromString(MaskEdit1->text(), kTime);
}

bool TsgjlsForm::validate()
{
    // The checks stop at the first failure, and refuse gets the field concerned together with the
    // message.
    if (ComboBox1->currentText().trimmed().isEmpty())
        return refuse(ComboBox1, QStringLiteral("请选择事故类型！"));
    if (Edit1->text().trimmed().isEmpty())
        return refuse(Edit1, QStringLiteral("请选择事故老人！"));
    if (Edit2->text().trimmed().isEmpty())
        return refuse(Edit2, QStringLiteral("请输入责任人！"));
    if (Memo1->toPlainText().trimmed().isEmpty())
        return refuse(Memo1, QStringLiteral("请输入事故原因！"));
    if (!requireDate(DateEdit1, QStringLiteral("请输入正确的事故日期！")))
        return false;
    if (!typedTime().isValid())
        return refuse(MaskEdit1, QStringLiteral("请输入正确的时间（00:00:00至23:59:59）！"));
    return true;
}

bool TsgjlsForm::write()
{
    QVariantMap params{{QStringLiteral("hth"), contractNo},
                       {QStringLiteral("lr"), Edit1->text().trimmed()},
                       {QStringLiteral("zrr"), Edit2->text().trimmed()},
                       {QStringLiteral("sj"), Dates::toDb(QDateTime(DateEdit1->date(), typedTime()))},
                       {QStringLiteral("sglx"), ComboBox1->currentText().trimmed()},
                       {QStringLiteral("sgyy"), Memo1->toPlainText().trimmed()}};
    if (isNew)
        return run(QString::fromUtf8(kInsert), params);
    // The record number is added for the update only, because the insert has no such placeholder.
    params.insert(QStringLiteral("bh"), recordNo);
    return run(QString::fromUtf8(kUpdate), params);
}
