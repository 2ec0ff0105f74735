#include "settings/xjxmsform.h"

#include "platform/entryfilter.h"
#include "platform/messages.h"
#include "settings/dictionaries.h"
#include "settings/formrows.h"
#include "settings/settingsdata.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TxjxmsForm *xjxmsForm = nullptr;

TxjxmsForm::TxjxmsForm(QWidget *parent) : FormDialog(QStringLiteral("xjxmsForm"), QStringLiteral("数据字典"), parent)
{
    xjxmsForm = this;
    auto *top = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("现金记账项目"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    styleDictionaryTitle(Label1);
    top->addWidget(Label1);
    auto *grid = new QGridLayout;
    Label3 = new QLabel(QStringLiteral("类别："), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("收入"), QStringLiteral("支出")});
    Label2 = new QLabel(QStringLiteral("内容："), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    grid->addWidget(Label3, 0, 0);
    grid->addWidget(ComboBox1, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Edit1, 1, 1);
    top->addLayout(grid);
    top->addStretch();
    top->addLayout(okCancelRow(this, BitBtn1, BitBtn2));
    connect(BitBtn1, &QPushButton::clicked, this, &TxjxmsForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TxjxmsForm::BitBtn2Click);
    EnterMovesFocus::install(this);
    fixSize(QSize(264, 178));
}

TxjxmsForm::~TxjxmsForm()
{
    if (xjxmsForm == this)
        xjxmsForm = nullptr;
}

void TxjxmsForm::BitBtn1Click()
{
    const QString item = trimmed(Edit1);
    if (item.isEmpty())
        return Messages::refuse(Edit1, QStringLiteral("项目名称不能为空！"));
    Dataset *rows = settingsData()->dictionary(Dictionaries::kCashBookItems);
    if (!rows->isOpen())
        return;
    if (isNew ? !rows->append() : !rows->edit())
        return;
    rows->setValue(QStringLiteral("内容"), ComboBox1->currentText() + u'-' + item);
    if (!rows->post()) {
        rows->cancel();
        return;
    }
    accept();
}

void TxjxmsForm::BitBtn2Click()
{
    reject();
}
