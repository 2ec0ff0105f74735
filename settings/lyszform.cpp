/*
 * Edits one building: its number, name and remark. The building number is the key, typed for a new
 * building and locked once a row is loaded. validate checks the required fields and, for a new
 * building, the number's uniqueness; write then reads the fields again and trims them the same
 * way, so it stores the number that was checked.
 */
#include "settings/lyszform.h"

#include "platform/dataset.h"
#include "settings/settingsdata.h"

#include <QLineEdit>

TlyszForm *lyszForm = nullptr;

TlyszForm::TlyszForm(QWidget *parent) : RecordEditor(QStringLiteral("lyszForm"), QStringLiteral("楼宇设置"), parent)
{
    lyszForm = this;
    Edit1 = addField<QLineEdit>(QStringLiteral("Edit1"), QStringLiteral("楼宇编号："));
    Edit2 = addField<QLineEdit>(QStringLiteral("Edit2"), QStringLiteral("楼宇名称："));
    Edit3 = addField<QLineEdit>(QStringLiteral("Edit3"), QStringLiteral("说明："));
    for (QLineEdit *e : {Edit1, Edit2, Edit3})
        e->setMinimumWidth(200);
    finishLayout();
}

TlyszForm::~TlyszForm()
{
    if (lyszForm == this)
        lyszForm = nullptr;
}

void TlyszForm::prepareNew()
{
    for (QLineEdit *e : {Edit1, Edit2, Edit3})
        e->clear();
    // Undoes the lock that loadRow leaves behind when the form is used again.
    Edit1->setEnabled(true);
}

void TlyszForm::loadRow(const Dataset &row)
{
    Edit1->setText(row.text(QStringLiteral("楼宇编号")));
    Edit2->setText(row.text(QStringLiteral("楼宇名称")));
    Edit3->setText(row.text(QStringLiteral("说明")));
    // Floors and rooms refer to a building by this number, and the update finds its row by it.
    Edit1->setEnabled(false);
}

bool TlyszForm::validate()
{
    const QString number = trimmed(Edit1);
    if (number.isEmpty())
        return refuse(Edit1, QStringLiteral("楼宇编号不能为空！"), Messages::Kind::Error);
    if (trimmed(Edit2).isEmpty())
        return refuse(Edit2, QStringLiteral("楼宇名称不能为空！"), Messages::Kind::Error);
    // Skipped for an existing building, whose own row would count as a duplicate.
    if (isNew) {
        // No answer and a duplicate both stop the save, but only the duplicate is reported from
        // here.
        const auto exists = settingsData()->ADOQ_lybhxx->hasRows({{QStringLiteral("lybh"), number}});
        if (!exists)
            return false;
        if (*exists)
            return refuse(Edit1, QStringLiteral("楼宇编号不能重复！"), Messages::Kind::Error);
    }
    return true;
}

bool TlyszForm::write()
{
    return run(isNew ? QStringLiteral("insert into [楼宇信息] ([楼宇编号],[楼宇名称],[说明]) values(:lybh,:lymc,:sm)")
                     : QStringLiteral("update [楼宇信息] set [楼宇名称]=:lymc,[说明]=:sm where [楼宇编号]=:lybh"),
               {{QStringLiteral("lybh"), trimmed(Edit1)},
                {QStringLiteral("lymc"), trimmed(Edit2)},
                {QStringLiteral("sm"), trimmed(Edit3)}});
}
