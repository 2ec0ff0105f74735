#include "residents/qsxxform.h"

#include "core/nurvodmform.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/entryfilter.h"
#include "platform/messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TqsxxForm::TqsxxForm(QWidget *parent) : FormDialog(QStringLiteral("qsxxForm"), QStringLiteral("亲属信息"), parent)
{
    auto *form = new QFormLayout;
    auto line = [&](const char *name, const QString &label) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        form->addRow(label, e);
        return e;
    };
    Edit1 = line("Edit1", QStringLiteral("姓名："));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    form->addRow(QStringLiteral("关系："), ComboBox1);
    Edit2 = line("Edit2", QStringLiteral("联系电话："));
    Edit3 = line("Edit3", QStringLiteral("身份证号："));
    Edit4 = line("Edit4", QStringLiteral("工作单位："));
    Edit5 = line("Edit5", QStringLiteral("住址："));
    Edit6 = line("Edit6", QStringLiteral("备注："));
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    for (QPushButton *b : {BitBtn1, BitBtn2})
        b->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TqsxxForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TqsxxForm::BitBtn2Click);
    layOutWithButtons(form, {BitBtn1, BitBtn2});
    EnterMovesFocus::install(this);
    fixSize();
}

void TqsxxForm::BitBtn1Click()
{
    const QString name = Edit1->text().trimmed();
    const QString phone = Edit2->text().trimmed();
    if (name.isEmpty())
        return Messages::refuse(Edit1, QStringLiteral("亲属姓名不能为空！"));
    if (phone.isEmpty())
        return Messages::refuse(Edit2, QStringLiteral("联系电话不能为空！"));
    Dataset *relatives = nurvoDMForm->ADODS_tmplrqs;
    if (!relatives->isOpen())
        return;
    if (isNew ? !relatives->append() : (relatives->isEmpty() || !relatives->edit()))
        return;
    const QStringList values{name,
                             ComboBox1->currentIndex() >= 0 ? ComboBox1->currentText() : QStringLiteral(""),
                             phone,
                             Edit3->text().trimmed(),
                             Edit4->text().trimmed(),
                             Edit5->text().trimmed(),
                             Edit6->text().trimmed()};
    for (int i = 0; i < values.size(); ++i)
        relatives->setValue(relatives->fieldName(i), values[i]);
    relatives->setValue(relatives->fieldName(values.size()), Dates::toDb(Clock::now()));
    if (relatives->post())
        accept();
}

void TqsxxForm::BitBtn2Click()
{
    reject();
}
