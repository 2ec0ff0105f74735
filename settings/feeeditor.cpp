#include "settings/feeeditor.h"

#include "core/nurvodmform.h"
#include "platform/dataset.h"
#include "platform/entryfilter.h"
#include "platform/fields.h"
#include "platform/messages.h"
#include "settings/formrows.h"
#include "settings/moneyfield.h"

#include <QLineEdit>
#include <QVBoxLayout>

FeeEditorBase::FeeEditorBase(const QString &instanceName, const QString &caption, const Table &table, QWidget *parent)
    : FormDialog(instanceName, caption, parent), m_table(table)
{
}

void FeeEditorBase::build(const QString &nameLabel, const QString &amountLabel)
{
    auto *top = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    top->addLayout(form);
    Edit1 = addRow<QLineEdit>(this, form, QStringLiteral("Edit1"), QStringLiteral("编码："));
    Edit2 = addRow<QLineEdit>(this, form, QStringLiteral("Edit2"), nameLabel);
    addBeforeAmount(form);
    CurrencyEdit1 = addRow<CurrencyEdit>(this, form, QStringLiteral("CurrencyEdit1"), amountLabel);
    CurrencyEdit1->setAllowNegative(true);
    Edit3 = addRow<QLineEdit>(this, form, QStringLiteral("Edit3"), QStringLiteral("说明："));
    top->addStretch();
    top->addLayout(okCancelRow(this, BitBtn1, BitBtn2));
    connect(BitBtn1, &QPushButton::clicked, this, &FeeEditorBase::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &FeeEditorBase::BitBtn2Click);
    EnterMovesFocus::install(this);
}

void FeeEditorBase::PrepareAdd()
{
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    CurrencyEdit1->setMoney(Money());
    Edit1->setEnabled(true);
    isNew = true;
}

void FeeEditorBase::PrepareModify(const Dataset &row)
{
    Edit1->setText(row.text(QStringLiteral("编码")));
    Edit2->setText(row.text(m_table.nameParam == QStringLiteral("mc") ? QStringLiteral("名称") : QStringLiteral("项目")));
    Edit3->setText(row.text(QStringLiteral("说明")));
    CurrencyEdit1->setMoney(Money::fromVariantOrZero(row.value(m_table.amountField)));
    Edit1->setEnabled(false);
    isNew = false;
}

void FeeEditorBase::BitBtn1Click()
{
    const QString code = trimmed(Edit1);
    const QString name = trimmed(Edit2);
    if (code.isEmpty())
        return Messages::refuse(Edit1, QStringLiteral("费用编码不能为空！"));
    if (name.isEmpty())
        return Messages::refuse(Edit2, QStringLiteral("费用名称不能为空！"));
    if (!checkOwn())
        return;
    Dataset *change = nurvoDMForm->ADOQ_change;
    if (isNew) {
        change->setSql(m_table.duplicateSql);
        const auto exists = change->hasRows({{QStringLiteral("bm"), code}});
        if (!exists)
            return;
        if (*exists)
            return Messages::refuse(Edit1, QStringLiteral("费用编码不能重复！"));
    }
    if (!checkAfterDuplicate())
        return;
    const auto amount = amountOf(CurrencyEdit1, m_table.amountLabel);
    if (!amount)
        return;

    QVariantMap params{{QStringLiteral("bm"), code},
                       {m_table.nameParam, name},
                       {m_table.amountParam, amount->toSql()},
                       {QStringLiteral("sm"), trimmed(Edit3)}};
    addParams(params);
    change->setSql(isNew ? m_table.insertSql : m_table.updateSql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        change->setParam(it.key(), it.value());
    if (!change->exec())
        return;
    reopenPage();
    accept();
}

void FeeEditorBase::BitBtn2Click()
{
    reject();
}
