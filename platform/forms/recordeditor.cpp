/*
 * Runs a record editor from opening to committed save. openNew and openModify set the shared
 * fields, let the derived editor fill its controls and show the dialog modally; the confirm button
 * then goes through save, which closes the editor only on success. Derived editors add their rows
 * first and call finishLayout once after them.
 */
#include "platform/forms/recordeditor.h"

#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/entryfilter.h"
#include "platform/fields.h"
#include "platform/modal.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

RecordEditor::RecordEditor(const QString &instanceName, const QString &caption, QWidget *parent)
    : FormDialog(instanceName, caption, parent)
{
    m_form = new QFormLayout;
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Otherwise Enter in a field could press a button instead of moving on.
    for (QPushButton *b : {BitBtn1, BitBtn2})
        b->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &RecordEditor::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &RecordEditor::BitBtn2Click);
}

void RecordEditor::finishLayout(QSize client)
{
    auto *top = new QVBoxLayout(this);
    top->addLayout(m_form);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(BitBtn1);
    row->addWidget(BitBtn2);
    row->addStretch();
    top->addLayout(row);
    EnterMovesFocus::install(this);
    fixSize(client);
}

int RecordEditor::openNew(const QString &contract, int caller, std::function<void()> refresh)
{
    isNew = true;
    recordNo = 0;
    contractNo = contract;
    callerMode = caller;
    afterSave = std::move(refresh);
    // The fields are set before this call, so prepareNew and afterPrepare can read them.
    prepareNew();
    afterPrepare();
    return Modal::exec(this);
}

int RecordEditor::openModify(const Dataset &row, int caller, std::function<void()> refresh)
{
    isNew = false;
    recordNo = row.value(keyField()).toInt();
    // A dataset without the contract field clears contractNo, so nothing is left from the record
    // edited before.
    contractNo = row.fieldIndex(QStringLiteral("合同号")) >= 0 ? row.text(QStringLiteral("合同号")) : QString();
    callerMode = caller;
    afterSave = std::move(refresh);
    loadRow(row);
    afterPrepare();
    return Modal::exec(this);
}

bool RecordEditor::refuse(QWidget *field, const QString &text, Messages::Kind kind)
{
    Messages::refuse(field, text, kind);
    return false;
}

bool RecordEditor::requireDate(DateEdit *field, const QString &text)
{
    // refuse returns false, which makes the whole expression false after the message.
    return !field->isBlank() || refuse(field, text);
}

bool RecordEditor::run(const QString &sql, const QVariantMap &params)
{
    Query q;
    q.setSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    return q.exec();
}

bool RecordEditor::save()
{
    // Unreadable dates are dealt with first, so validate does not run while such text is waiting
    // in a field.
    if (!DateEdit::refuseUnreadable(this) || !validate())
        return false;
    {
        // The block ends the transaction before committed and afterSave run: a refresh then reads
        // committed data, and an early return leaves without a commit.
        Transaction t;
        if (!t.active() || !write() || !t.commit())
            return false;
    }
    committed();
    if (afterSave)
        afterSave();
    return true;
}

void RecordEditor::BitBtn1Click()
{
    // After a failed save the dialog stays open with the entries in it.
    if (save())
        accept();
}

void RecordEditor::BitBtn2Click()
{
    reject();
}
