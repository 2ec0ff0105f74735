/*
 * Builds a dialog around a constant HTML text and one close button, and runs it modally. The text
 * needs no data source, so the constructor fills it once and runCommand only has to show the
 * dialog.
 */
#include "core/xtjsform.h"

#include "platform/modal.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>


namespace {
const char *const kIntroduction =
    "<h3>Velmaro养老院管理系统</h3>"
    "<p>本系统帮助养老机构管理日常工作：</p>"
    "<ul>"
    "<li>接待管理：咨询接待、来访登记、床位查询与预约；</li>"
    "<li>老人管理：入住登记、请假、特殊服务、护理与事故记录、退住；</li>"
    "<li>收费管理：入住缴费、费用结算及续费、退住结款、现金记账、老人银行与欠费清单；</li>"
    "<li>护理员管理：员工档案、请假与奖惩、生日提醒；</li>"
    "<li>库存管理：货品档案、入库、出库与统计；</li>"
    "<li>系统维护：操作权限、数据备份、恢复、压缩与清理。</li>"
    "</ul>"
    "<p>每位操作人员以自己的名字登录，系统按其操作权限开放各项功能。</p>";
}

TxtjsForm::TxtjsForm(QWidget *parent)
    : FormDialog(QStringLiteral("xtjsForm"), QStringLiteral("系统介绍"), parent)
{

    Memo1 = new QTextBrowser(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // The literal is a plain char string, so its Chinese text has to be decoded as UTF-8
    // explicitly.
    Memo1->setHtml(QString::fromUtf8(kIntroduction));
    BitBtn1 = new QPushButton(QStringLiteral("关闭"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // As the default button it also answers the Enter key.
    BitBtn1->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    auto *layout = new QVBoxLayout(this);
    // The stretch of 1 gives the text all extra height when the dialog grows.
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);
    resize(520, 380);

    connect(BitBtn1, &QPushButton::clicked, this, &TxtjsForm::BitBtn1Click);
}

int TxtjsForm::runCommand()
{
    return Modal::exec(this);
}

void TxtjsForm::BitBtn1Click()
{
    accept();
}
