#include "settings/lcszform.h"

#include "core/nurvodmform.h"
#include "platform/entryfilter.h"
#include "platform/messages.h"
#include "settings/formrows.h"
#include "settings/roomgrid.h"
#include "settings/settingsdata.h"
#include "settings/xtszform.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

TlcszForm *lcszForm = nullptr;

TlcszForm::TlcszForm(QWidget *parent) : FormDialog(QStringLiteral("lcszForm"), QStringLiteral("楼层设置"), parent)
{
    lcszForm = this;
    auto *top = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    top->addLayout(form);
    ComboBox1 = addRow<QComboBox>(this, form, QStringLiteral("ComboBox1"), QStringLiteral("楼宇名称："));
    Edit1 = addRow<QLineEdit>(this, form, QStringLiteral("Edit1"), QStringLiteral("楼层编号："));
    Edit2 = addRow<QLineEdit>(this, form, QStringLiteral("Edit2"), QStringLiteral("楼层名称："));
    Edit3 = addRow<QLineEdit>(this, form, QStringLiteral("Edit3"), QStringLiteral("主管护工："));
    Edit4 = addRow<QLineEdit>(this, form, QStringLiteral("Edit4"), QStringLiteral("说明："));
    ComboBox1->setMinimumWidth(200);
    top->addLayout(okCancelRow(this, BitBtn1, BitBtn2));
    connect(BitBtn1, &QPushButton::clicked, this, &TlcszForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TlcszForm::BitBtn2Click);
    EnterMovesFocus::install(this);
    fixSize();
}

TlcszForm::~TlcszForm()
{
    if (lcszForm == this)
        lcszForm = nullptr;
}

void TlcszForm::BitBtn1Click()
{
    const QString building = ComboBox1->currentText().trimmed();
    const QString number = trimmed(Edit1);
    const QString name = trimmed(Edit2);
    if (building.isEmpty())
        return Messages::refuse(ComboBox1, QStringLiteral("所属楼宇不能为空！"));
    if (number.isEmpty())
        return Messages::refuse(Edit1, QStringLiteral("楼层编号不能为空！"));
    if (name.isEmpty())
        return Messages::refuse(Edit2, QStringLiteral("楼层名称不能为空！"));
    Dataset *change = nurvoDMForm->ADOQ_change;
    if (isNew) {
        change->setSql(QStringLiteral("select * from [楼层信息] where [楼层编号]=:lcbh"));
        const auto exists = change->hasRows({{QStringLiteral("lcbh"), number}});
        if (!exists)
            return;
        if (*exists)
            return Messages::refuse(Edit1, QStringLiteral("楼层编号不能重复！"));
    }
    const auto found = settingsData()->ADOQ_lymcxx->firstValue(QStringLiteral("楼宇编号"), {{QStringLiteral("lymc"), building}});
    if (!found)
        return;
    const QString buildingNumber = found->toString();

    change->setSql(isNew ? QStringLiteral("insert into [楼层信息] ([楼宇编号],[楼层编号],[楼层名称],[主管护工],[说明]) "
                                          "values(:lybh,:lcbh,:lcmc,:zghg,:sm)")
                         : QStringLiteral("update [楼层信息] set [楼宇编号]=:lybh,[楼层名称]=:lcmc,[主管护工]=:zghg,"
                                          "[说明]=:sm where [楼层编号]=:lcbh"));
    change->setParam(QStringLiteral("lybh"), buildingNumber);
    change->setParam(QStringLiteral("lcbh"), number);
    change->setParam(QStringLiteral("lcmc"), name);
    change->setParam(QStringLiteral("zghg"), trimmed(Edit3));
    change->setParam(QStringLiteral("sm"), trimmed(Edit4));
    if (!change->exec())
        return;
    if (xtszForm) {
        OpenFloorGrid(xtszForm->DBGrid2);
        FillBuildingTree(xtszForm->TreeView1);
    }
    accept();
}

void TlcszForm::BitBtn2Click()
{
    reject();
}
