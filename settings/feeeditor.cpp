/*
 * Runs the add and modify cycle of the fee editors from the SQL and names in m_table. prepareNew
 * or loadRow fills the fields, validate checks them and keeps the parsed amount in m_amount, and
 * write binds that amount with the trimmed texts. validate must therefore succeed before write
 * runs. Derived editors add their own fields, checks and parameters through the virtual hooks.
 */
#include "settings/feeeditor.h"

#include "platform/dataset.h"
#include "platform/fields.h"
#include "settings/moneyfield.h"

#include <QLineEdit>

FeeEditorBase::FeeEditorBase(const QString &instanceName, const QString &caption, const Table &table, QWidget *parent)
    : RecordEditor(instanceName, caption, parent), m_table(table)
{
}

void FeeEditorBase::build(const QString &nameLabel, const QString &amountLabel, QSize client)
{
    Edit1 = addField<QLineEdit>(QStringLiteral("Edit1"), QStringLiteral("编码："));
    Edit2 = addField<QLineEdit>(QStringLiteral("Edit2"), nameLabel);
    addBeforeAmount();
    CurrencyEdit1 = addField<CurrencyEdit>(QStringLiteral("CurrencyEdit1"), amountLabel);
    CurrencyEdit1->setAllowNegative(true);
    Edit3 = addField<QLineEdit>(QStringLiteral("Edit3"), QStringLiteral("说明："));
    addFormStretch(form());
    finishLayout(client);
}

void FeeEditorBase::prepareNew()
{
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    CurrencyEdit1->setMoney(Money());
    Edit1->setEnabled(true);
}

void FeeEditorBase::loadRow(const Dataset &row)
{
    Edit1->setText(row.text(QStringLiteral("编码")));
    // The parameter name also picks the column: mc reads [名称], while xm, as the initial fees use,
    // reads [项目].
    Edit2->setText(row.text(m_table.nameParam == QStringLiteral("mc") ? QStringLiteral("名称") : QStringLiteral("项目")));
    Edit3->setText(row.text(QStringLiteral("说明")));
    CurrencyEdit1->setMoney(Money::fromVariantOrZero(row.value(m_table.amountField)));
    // The code identifies the row to update, so it must stay as loaded.
    Edit1->setEnabled(false);
}

bool FeeEditorBase::validate()
{
    const QString code = trimmed(Edit1);
    if (code.isEmpty())
        return refuse(Edit1, QStringLiteral("费用编码不能为空！"), Messages::Kind::Error);
    if (trimmed(Edit2).isEmpty())
        return refuse(Edit2, QStringLiteral("费用名称不能为空！"), Messages::Kind::Error);
    if (!checkOwn())
        return false;
    if (isNew) {
        Query q;
        q.setSql(m_table.duplicateSql);
        const auto exists = q.hasRows({{QStringLiteral("bm"), code}});
        // No value means the query gave no answer, so the save stops instead of assuming the code
        // is free.
        if (!exists)
            return false;
        if (*exists)
            return refuse(Edit1, QStringLiteral("费用编码不能重复！"), Messages::Kind::Error);
    }
    if (!checkAfterDuplicate())
        return false;
    const auto amount = amountOf(CurrencyEdit1, m_table.amountLabel);
    if (!amount)
        return false;
    m_amount = *amount;
    return true;
}

bool FeeEditorBase::write()
{
    QVariantMap params{{QStringLiteral("bm"), trimmed(Edit1)},
                       {m_table.nameParam, trimmed(Edit2)},
                       {m_table.amountParam, m_amount.toSql()},
                       {QStringLiteral("sm"), trimmed(Edit3)}};
    // Called last, and QVariantMap::insert replaces an equal key, so a hook that reuses a standard
    // name overrides that parameter.
    addParams(params);
    return run(isNew ? m_table.insertSql : m_table.updateSql, params);
}
