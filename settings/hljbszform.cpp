#include "settings/hljbszform.h"

#include "core/nurvodmform.h"
#include "platform/entryfilter.h"
#include "platform/fields.h"
#include "platform/messages.h"
#include "settings/formrows.h"
#include "settings/moneyfield.h"
#include "settings/xtszform.h"

#include <QLineEdit>
#include <QVBoxLayout>

ThljbszForm *hljbszForm = nullptr;

ThljbszForm::ThljbszForm(QWidget *parent)
    : FormDialog(QStringLiteral("hljbszForm"), QStringLiteral("护理级别设置"), parent)
{
    hljbszForm = this;
    auto *top = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    top->addLayout(form);
    Edit1 = addRow<QLineEdit>(this, form, QStringLiteral("Edit1"), QStringLiteral("护理级别："));
    CurrencyEdit1 = addRow<CurrencyEdit>(this, form, QStringLiteral("CurrencyEdit1"), QStringLiteral("管理费："));
    CurrencyEdit2 = addRow<CurrencyEdit>(this, form, QStringLiteral("CurrencyEdit2"), QStringLiteral("服务费用："));
    CurrencyEdit3 = addRow<CurrencyEdit>(this, form, QStringLiteral("CurrencyEdit3"), QStringLiteral("床位费："));
    CurrencyEdit4 = addRow<CurrencyEdit>(this, form, QStringLiteral("CurrencyEdit4"), QStringLiteral("伙食费："));
    for (CurrencyEdit *fee : {CurrencyEdit1, CurrencyEdit2, CurrencyEdit3, CurrencyEdit4})
        fee->setAllowNegative(true);
    Edit2 = addRow<QLineEdit>(this, form, QStringLiteral("Edit2"), QStringLiteral("说明："));
    top->addStretch();
    top->addLayout(okCancelRow(this, BitBtn1, BitBtn2));
    connect(BitBtn1, &QPushButton::clicked, this, &ThljbszForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &ThljbszForm::BitBtn2Click);
    EnterMovesFocus::install(this);
    fixSize(QSize(272, 274));
}

ThljbszForm::~ThljbszForm()
{
    if (hljbszForm == this)
        hljbszForm = nullptr;
}

void ThljbszForm::BitBtn1Click()
{
    const QString level = trimmed(Edit1);
    if (level.isEmpty())
        return Messages::refuse(Edit1, QStringLiteral("护理级别名称不能为空！"));
    if (isNew) {
        const auto exists = nurvoDMForm->ADOQ_hljbxx->hasRows({{QStringLiteral("hljb"), level}});
        if (!exists)
            return;
        if (*exists)
            return Messages::refuse(Edit1, QStringLiteral("护理级别名称不能重复！"));
    }
    const auto management = amountOf(CurrencyEdit1, QStringLiteral("管理费"));
    if (!management)
        return;
    const auto service = amountOf(CurrencyEdit2, QStringLiteral("服务费用"));
    if (!service)
        return;
    const auto bed = amountOf(CurrencyEdit3, QStringLiteral("床位费"));
    if (!bed)
        return;
    const auto board = amountOf(CurrencyEdit4, QStringLiteral("伙食费"));
    if (!board)
        return;

    Dataset *change = nurvoDMForm->ADOQ_change;
    change->setSql(isNew ? QStringLiteral("insert into [护理级别信息] ([护理级别],[管理费],[服务费用],[床位费],[伙食费],[合计],[说明]) "
                                          "values(:hljb,:glf,:fwfy,:cwf,:hsf,:hj,:sm)")
                         : QStringLiteral("update [护理级别信息] set [管理费]=:glf,[服务费用]=:fwfy,[床位费]=:cwf,[伙食费]=:hsf,"
                                          "[合计]=:hj,[说明]=:sm where [护理级别]=:hljb"));
    change->setParam(QStringLiteral("hljb"), level);
    change->setParam(QStringLiteral("glf"), management->toSql());
    change->setParam(QStringLiteral("fwfy"), service->toSql());
    change->setParam(QStringLiteral("cwf"), bed->toSql());
    change->setParam(QStringLiteral("hsf"), board->toSql());
    change->setParam(QStringLiteral("hj"), (*management + *service + *bed + *board).toSql());
    change->setParam(QStringLiteral("sm"), trimmed(Edit2));
    if (!change->exec())
        return;
    if (xtszForm)
        xtszForm->OpenLevelGrid();
    accept();
}

void ThljbszForm::BitBtn2Click()
{
    reject();
}
