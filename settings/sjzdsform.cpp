/*
 * Edits one item of whichever dictionary setDictionary chose last. The text is stored through that
 * dictionary's open dataset by storeDictionaryItem, not by a statement of its own, so validate
 * insists that the dataset is open. The cash-book dictionary is an exception in both validate and
 * write.
 */
#include "settings/sjzdsform.h"

#include "platform/dataset.h"
#include "settings/dictionaries.h"
#include "settings/settingsdata.h"

#include <QLabel>
#include <QLineEdit>

TsjzdsForm *sjzdsForm = nullptr;

TsjzdsForm::TsjzdsForm(QWidget *parent) : RecordEditor(QStringLiteral("sjzdsForm"), QStringLiteral("数据字典"), parent)
{
    sjzdsForm = this;
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    styleDictionaryTitle(Label1);
    form()->addRow(Label1);
    Label2 = new QLabel(QStringLiteral("内容："), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    form()->addRow(Label2, Edit1);
    addFormStretch(form());
    finishLayout(QSize(264, 162));
}

TsjzdsForm::~TsjzdsForm()
{
    if (sjzdsForm == this)
        sjzdsForm = nullptr;
}

void TsjzdsForm::setDictionary(int index, const QString &caption)
{
    // Stays in force for later openings until the next call.
    dictIndex = index;
    Label1->setText(caption);
}

void TsjzdsForm::prepareNew()
{
    Edit1->clear();
}

void TsjzdsForm::loadRow(const Dataset &row)
{
    Edit1->setText(row.text(QStringLiteral("内容")));
}

bool TsjzdsForm::validate()
{
    if (trimmed(Edit1).isEmpty())
        return refuse(Edit1, QStringLiteral("项目名称不能为空！"), Messages::Kind::Error);
    // Cash-book items have their own editor and shape.
    if (dictIndex == Dictionaries::kCashBookItems)
        return true;
    // The pointer is null for an index outside the dictionaries. That or a closed dataset stops
    // the save, with no message from here.
    const Dataset *rows = settingsData()->dictionary(dictIndex);
    return rows && rows->isOpen();
}

bool TsjzdsForm::write()
{
    // Returns success with nothing stored, in step with the early return in validate.
    if (dictIndex == Dictionaries::kCashBookItems)
        return true;
    return storeDictionaryItem(settingsData()->dictionary(dictIndex), isNew, trimmed(Edit1));
}
