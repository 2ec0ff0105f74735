/*
 * Builds a dialog from two fixed texts and one button; it reads no data and keeps no state between
 * runs. A run goes through Modal::exec, and the button ends it with accept.
 */
#include "core/bqxxform.h"

#include "platform/modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>


TbqxxForm::TbqxxForm(QWidget *parent)
    : FormDialog(QStringLiteral("bqxxForm"), QStringLiteral("关于本软件"), parent)
{

    Label1 = new QLabel(QStringLiteral("Velmaro养老院管理系统 5.0版"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // The heading's font is derived from the label's own, so it follows the desktop's setting: a 9
    // point default gives 13 point bold.
    QFont big = Label1->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    Label1->setFont(big);
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel(QStringLiteral("养老机构的老人入住、收费、护理、接待、员工与库存管理。\n"
                                       "数据保存在程序目录下的 data/nur.qvd 文件中，请定期备份。"),
                        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);

    // The equal stretch on both sides keeps the button centred when the window is widened.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TbqxxForm::BitBtn1Click);
}

int TbqxxForm::runCommand()
{
    return Modal::exec(this);
}

void TbqxxForm::BitBtn1Click()
{
    accept();
}
