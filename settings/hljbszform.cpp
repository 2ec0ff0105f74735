/*
 * Edits one nursing level with its four fees and stores their sum beside them. prepareNew or
 * loadRow fills the fields, validate parses the amounts into m_fees, and write builds its
 * parameters from m_fees, so write needs a validate that has just passed. The level name is the
 * key: it can be typed for a new level and is locked once a row is loaded. isNew decides both
 * whether duplicates are looked for and which statement runs.
 */
#include "settings/hljbszform.h"

#include "core/nurvodmform.h"
#include "platform/dataset.h"
#include "platform/fields.h"
#include "settings/moneyfield.h"

#include <QLineEdit>

ThljbszForm *hljbszForm = nullptr;

namespace {
// The four fees: field name, which is also the label and the name a refusal gives, and parameter.
const char *const kFeeFields[4] = {"管理费", "服务费用", "床位费", "伙食费"};
// Index i must mean the same fee here, in kFeeFields, in fees() and in m_fees, or an amount lands
// in another column: index 2 is 床位费, :cwf and CurrencyEdit3.
const char *const kFeeParams[4] = {"glf", "fwfy", "cwf", "hsf"};
}

ThljbszForm::ThljbszForm(QWidget *parent)
    : RecordEditor(QStringLiteral("hljbszForm"), QStringLiteral("护理级别设置"), parent)
{
    hljbszForm = this;
    Edit1 = addField<QLineEdit>(QStringLiteral("Edit1"), QStringLiteral("护理级别："));
    CurrencyEdit **edits[4] = {&CurrencyEdit1, &CurrencyEdit2, &CurrencyEdit3, &CurrencyEdit4};
    for (int i = 0; i < 4; ++i) {
        *edits[i] = addField<CurrencyEdit>(QStringLiteral("CurrencyEdit%1").arg(i + 1),
                                           QString::fromUtf8(kFeeFields[i]) + QStringLiteral("："));
        (*edits[i])->setAllowNegative(true);
    }
    Edit2 = addField<QLineEdit>(QStringLiteral("Edit2"), QStringLiteral("说明："));
    addFormStretch(form());
    finishLayout(QSize(272, 274));
}

ThljbszForm::~ThljbszForm()
{
    if (hljbszForm == this)
        hljbszForm = nullptr;
}

void ThljbszForm::prepareNew()
{
    Edit1->clear();
    Edit2->clear();
    for (CurrencyEdit *fee : fees())
        fee->setMoney(Money());
    // loadRow locks this field, so a form used again for a new level has to unlock it.
    Edit1->setEnabled(true);
}

void ThljbszForm::loadRow(const Dataset &row)
{
    Edit1->setText(row.text(QStringLiteral("护理级别")));
    Edit2->setText(row.text(QStringLiteral("说明")));
    for (int i = 0; i < 4; ++i)
        fees()[i]->setMoney(Money::fromVariantOrZero(row.value(QString::fromUtf8(kFeeFields[i]))));
    // The update finds its row by this name; a changed name would match no row or another level's.
    Edit1->setEnabled(false);
}

bool ThljbszForm::validate()
{
    const QString level = trimmed(Edit1);
    if (level.isEmpty())
        return refuse(Edit1, QStringLiteral("护理级别名称不能为空！"), Messages::Kind::Error);
    if (isNew) {
        // An empty optional stops the save without a message from here; true is a duplicate, false
        // lets the save go on.
        const auto exists = nurvoDMForm->ADOQ_hljbxx->hasRows({{QStringLiteral("hljb"), level}});
        if (!exists)
            return false;
        if (*exists)
            return refuse(Edit1, QStringLiteral("护理级别名称不能重复！"), Messages::Kind::Error);
    }
    for (int i = 0; i < 4; ++i) {
        // amountOf has already told the user when it returns nothing, so the loop just stops;
        // later fees keep their earlier values in m_fees.
        const auto fee = amountOf(fees()[i], QString::fromUtf8(kFeeFields[i]));
        if (!fee)
            return false;
        m_fees[i] = *fee;
    }
    return true;
}

bool ThljbszForm::write()
{
    // The total is computed from the checked amounts, not typed: 100, 50, 30 and 20 give 200.
    // Negative fees are allowed and lower it.
    QVariantMap params{{QStringLiteral("hljb"), trimmed(Edit1)},
                       {QStringLiteral("hj"), (m_fees[0] + m_fees[1] + m_fees[2] + m_fees[3]).toSql()},
                       {QStringLiteral("sm"), trimmed(Edit2)}};
    for (int i = 0; i < 4; ++i)
        params.insert(QString::fromLatin1(kFeeParams[i]), m_fees[i].toSql());
    return run(isNew ? QStringLiteral("insert into [护理级别信息] ([护理级别],[管理费],[服务费用],[床位费],[伙食费],[合计],[说明]) "
                                      "values(:hljb,:glf,:fwfy,:cwf,:hsf,:hj,:sm)")
                     : QStringLiteral("update [护理级别信息] set [管理费]=:glf,[服务费用]=:fwfy,[床位费]=:cwf,[伙食费]=:hsf,"
                                      "[合计]=:hj,[说明]=:sm where [护理级别]=:hljb"),
               params);
}
