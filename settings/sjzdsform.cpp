#include "settings/sjzdsform.h"

#include "platform/entryfilter.h"
#include "platform/messages.h"
#include "settings/dictionaries.h"
#include "settings/formrows.h"
#include "settings/settingsdata.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TsjzdsForm *sjzdsForm = nullptr;

void styleDictionaryTitle(QLabel *label)
{
    QFont f = label->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: blue"));
    label->setAlignment(Qt::AlignCenter);
}

TsjzdsForm::TsjzdsForm(QWidget *parent) : FormDialog(QStringLiteral("sjzdsForm"), QStringLiteral("数据字典"), parent)
{
    sjzdsForm = this;
    auto *top = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    styleDictionaryTitle(Label1);
    top->addWidget(Label1);
    auto *grid = new QGridLayout;
    Label2 = new QLabel(QStringLiteral("内容："), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    top->addLayout(grid);
    top->addStretch();
    top->addLayout(okCancelRow(this, BitBtn1, BitBtn2));
    connect(BitBtn1, &QPushButton::clicked, this, &TsjzdsForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TsjzdsForm::BitBtn2Click);
    EnterMovesFocus::install(this);
    fixSize(QSize(264, 162));
}

TsjzdsForm::~TsjzdsForm()
{
    if (sjzdsForm == this)
        sjzdsForm = nullptr;
}

void TsjzdsForm::BitBtn1Click()
{
    const QString item = trimmed(Edit1);
    if (item.isEmpty())
        return Messages::refuse(Edit1, QStringLiteral("项目名称不能为空！"));
    // Cash-book items have their own editor and shape.
    if (dictIndex != Dictionaries::kCashBookItems) {
        Dataset *rows = settingsData()->dictionary(dictIndex);
        if (!rows || !rows->isOpen())
            return;
        if (isNew ? !rows->append() : !rows->edit())
            return;
        rows->setValue(QStringLiteral("内容"), item);
        if (!rows->post()) {
            rows->cancel();
            return;
        }
    }
    accept();
}

void TsjzdsForm::BitBtn2Click()
{
    reject();
}
