/*
 * Builds the form for one relative, checks it and writes it into the scratch dataset
 * ADODS_tmplrqs. Name and telephone must pass validate; write then appends or edits a row and
 * posts it.
 */
#include "residents/qsxxform.h"

#include "core/nurvodmform.h"
#include "platform/clock.h"
#include "platform/dates.h"

#include <QComboBox>
#include <QLineEdit>

TqsxxForm::TqsxxForm(QWidget *parent) : RecordEditor(QStringLiteral("qsxxForm"), QStringLiteral("亲属信息"), parent)
{
    Edit1 = addField<QLineEdit>(QStringLiteral("Edit1"), QStringLiteral("姓名："));
    ComboBox1 = addField<QComboBox>(QStringLiteral("ComboBox1"), QStringLiteral("关系："));
    Edit2 = addField<QLineEdit>(QStringLiteral("Edit2"), QStringLiteral("联系电话："));
    Edit3 = addField<QLineEdit>(QStringLiteral("Edit3"), QStringLiteral("身份证号："));
    Edit4 = addField<QLineEdit>(QStringLiteral("Edit4"), QStringLiteral("工作单位："));
    Edit5 = addField<QLineEdit>(QStringLiteral("Edit5"), QStringLiteral("住址："));
    Edit6 = addField<QLineEdit>(QStringLiteral("Edit6"), QStringLiteral("备注："));
    finishLayout();
}

// Both texts are trimmed first, so spaces alone count as empty. The name is checked before the
// telephone, and the first failure ends the check.
bool TqsxxForm::validate()
{
    if (Edit1->text().trimmed().isEmpty())
        return refuse(Edit1, QStringLiteral("亲属姓名不能为空！"), Messages::Kind::Error);
    if (Edit2->text().trimmed().isEmpty())
        return refuse(Edit2, QStringLiteral("联系电话不能为空！"), Messages::Kind::Error);
    return true;
}

bool TqsxxForm::write()
{
    Dataset *relatives = nurvoDMForm->ADODS_tmplrqs;
    // A new relative appends a row; a change edits the current row and therefore needs one to
    // exist.
    if (!relatives->isOpen() || (isNew ? !relatives->append() : (relatives->isEmpty() || !relatives->edit())))
        return false;
    // By position, as the scratch table is read back: the seven texts, then the moment.
    const QStringList values{Edit1->text().trimmed(),
                             ComboBox1->currentIndex() >= 0 ? ComboBox1->currentText() : QStringLiteral(""),
                             Edit2->text().trimmed(),
                             Edit3->text().trimmed(),
                             Edit4->text().trimmed(),
                             Edit5->text().trimmed(),
                             Edit6->text().trimmed()};
    // The list order must match the column order: the texts fill columns 0 to 6 and the moment
    // goes into column 7. A relation not chosen is stored as empty text.
    for (int i = 0; i < values.size(); ++i)
        relatives->setValue(relatives->fieldName(i), values[i]);
    relatives->setValue(relatives->fieldName(values.size()), Dates::toDb(Clock::now()));
    return relatives->post();
}
