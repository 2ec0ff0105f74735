/*
 * Edits a cash-book item as a category and a text, while the dictionary stores both in one string
 * joined by a hyphen. loadRow splits the stored string and write joins it again, so the two must
 * agree on the separator and the category names. An entry without a known category passes through
 * both unsplit.
 */
#include "settings/xjxmsform.h"

#include "platform/dataset.h"
#include "settings/dictionaries.h"
#include "settings/settingsdata.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

TxjxmsForm *xjxmsForm = nullptr;

TxjxmsForm::TxjxmsForm(QWidget *parent) : RecordEditor(QStringLiteral("xjxmsForm"), QStringLiteral("数据字典"), parent)
{
    xjxmsForm = this;
    Label1 = new QLabel(QStringLiteral("现金记账项目"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    styleDictionaryTitle(Label1);
    form()->addRow(Label1);
    Label3 = new QLabel(QStringLiteral("类别："), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // These names become part of the stored entries; after a renaming, entries with the old name
    // would no longer be split.
    ComboBox1->addItems({QStringLiteral("收入"), QStringLiteral("支出")});
    form()->addRow(Label3, ComboBox1);
    Label2 = new QLabel(QStringLiteral("内容："), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    form()->addRow(Label2, Edit1);
    addFormStretch(form());
    finishLayout(QSize(264, 178));
}

TxjxmsForm::~TxjxmsForm()
{
    if (xjxmsForm == this)
        xjxmsForm = nullptr;
}

void TxjxmsForm::prepareNew()
{
    ComboBox1->setCurrentIndex(0);
    Edit1->clear();
}

void TxjxmsForm::loadRow(const Dataset &row)
{
    // An entry of another shape (typed before the rule, or elsewhere) opens whole, with no
    // category, so that saving it unchanged keeps it as it was.
    const QString entry = row.text(QStringLiteral("内容"));
    // The hyphen is part of the prefix: 收入-利息 selects 收入 and leaves 利息, while 收入利息 is not split.
    // Further hyphens stay in the text.
    for (int i = 0; i < ComboBox1->count(); ++i)
        if (const QString category = ComboBox1->itemText(i) + u'-'; entry.startsWith(category)) {
            ComboBox1->setCurrentIndex(i);
            Edit1->setText(entry.mid(category.size()));
            return;
        }
    // With no selection the current text is empty, which tells write to add no prefix.
    ComboBox1->setCurrentIndex(-1);
    Edit1->setText(entry);
}

bool TxjxmsForm::validate()
{
    if (trimmed(Edit1).isEmpty())
        return refuse(Edit1, QStringLiteral("项目名称不能为空！"), Messages::Kind::Error);
    // The item is stored through this dataset, so a closed one stops the save, with no message
    // from here.
    return settingsData()->dictionary(Dictionaries::kCashBookItems)->isOpen();
}

bool TxjxmsForm::write()
{
    // 支出 with 水费 is stored as 支出-水费; with no category the trimmed text is stored alone.
    const QString category = ComboBox1->currentText();
    return storeDictionaryItem(settingsData()->dictionary(Dictionaries::kCashBookItems), isNew,
                               category.isEmpty() ? trimmed(Edit1) : category + u'-' + trimmed(Edit1));
}
