/*
 * Supplies the initial-fee editor with its SQL, parameter names and one extra check box, 出院退款, and
 * leaves layout, checks and saving to the shared base. build calls addBeforeAmount to create the
 * box, prepareNew or loadRow sets it, and addParams binds it when write runs.
 */
#include "settings/csfyszform.h"

#include "platform/dataset.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

TcsfyszForm *csfyszForm = nullptr;

TcsfyszForm::TcsfyszForm(QWidget *parent)
    : FeeEditorBase(QStringLiteral("csfyszForm"), QStringLiteral("初始费用设置"),
                    {QStringLiteral("insert into [初始费用信息] ([编码],[项目],[出院退款],[金额],[说明]) values(:bm,:xm,:tk,:je,:sm)"),
                     QStringLiteral("update [初始费用信息] set [项目]=:xm,[出院退款]=:tk,[金额]=:je,[说明]=:sm where [编码]=:bm"),
                     QStringLiteral("select * from [初始费用信息] where [编码]=:bm"), QStringLiteral("xm"),
                     QStringLiteral("je"), QStringLiteral("金额"), QStringLiteral("金额")},
                    parent)
{
    csfyszForm = this;
    // Called here rather than in the base constructor, where the virtual addBeforeAmount would
    // still resolve to the base's empty version and CheckBox1 would not be created.
    build(QStringLiteral("项目："), QStringLiteral("金额："), QSize(248, 232));
}

TcsfyszForm::~TcsfyszForm()
{
    // A newer instance may hold the pointer by now; it must not be cleared then.
    if (csfyszForm == this)
        csfyszForm = nullptr;
}

void TcsfyszForm::addBeforeAmount()
{
    auto *row = new QWidget(this);
    auto *box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    CheckBox1 = new QCheckBox(row);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    auto *label = new QLabel(QStringLiteral("出院退款"), row);
    label->setStyleSheet(QStringLiteral("color: blue"));
    label->setBuddy(CheckBox1);
    box->addWidget(CheckBox1);
    box->addWidget(label);
    box->addStretch();
    form()->addRow(QString(), row);
}

void TcsfyszForm::prepareNew()
{
    FeeEditorBase::prepareNew();
    CheckBox1->setChecked(true);
}

void TcsfyszForm::loadRow(const Dataset &row)
{
    FeeEditorBase::loadRow(row);
    CheckBox1->setChecked(row.value(QStringLiteral("出院退款")).toBool());
}

void TcsfyszForm::addParams(QVariantMap &params) const
{
    params.insert(QStringLiteral("tk"), CheckBox1->isChecked());
}
