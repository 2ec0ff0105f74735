#include "settings/lyszform.h"

#include "core/nurvodmform.h"
#include "platform/entryfilter.h"
#include "platform/messages.h"
#include "settings/formrows.h"
#include "settings/roomgrid.h"
#include "settings/settingsdata.h"
#include "settings/xtszform.h"

#include <QLineEdit>
#include <QVBoxLayout>

TlyszForm *lyszForm = nullptr;

TlyszForm::TlyszForm(QWidget *parent) : FormDialog(QStringLiteral("lyszForm"), QStringLiteral("楼宇设置"), parent)
{
    lyszForm = this;
    auto *top = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    top->addLayout(form);
    Edit1 = addRow<QLineEdit>(this, form, QStringLiteral("Edit1"), QStringLiteral("楼宇编号："));
    Edit2 = addRow<QLineEdit>(this, form, QStringLiteral("Edit2"), QStringLiteral("楼宇名称："));
    Edit3 = addRow<QLineEdit>(this, form, QStringLiteral("Edit3"), QStringLiteral("说明："));
    for (QLineEdit *e : {Edit1, Edit2, Edit3})
        e->setMinimumWidth(200);
    top->addLayout(okCancelRow(this, BitBtn1, BitBtn2));
    connect(BitBtn1, &QPushButton::clicked, this, &TlyszForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TlyszForm::BitBtn2Click);
    EnterMovesFocus::install(this);
    fixSize();
}

TlyszForm::~TlyszForm()
{
    if (lyszForm == this)
        lyszForm = nullptr;
}

void TlyszForm::BitBtn1Click()
{
    const QString number = trimmed(Edit1);
    const QString name = trimmed(Edit2);
    const QString remark = trimmed(Edit3);
    if (number.isEmpty())
        return Messages::refuse(Edit1, QStringLiteral("楼宇编号不能为空！"));
    if (name.isEmpty())
        return Messages::refuse(Edit2, QStringLiteral("楼宇名称不能为空！"));
    if (isNew) {
        const auto exists = settingsData()->ADOQ_lybhxx->hasRows({{QStringLiteral("lybh"), number}});
        if (!exists)
            return;
        if (*exists)
            return Messages::refuse(Edit1, QStringLiteral("楼宇编号不能重复！"));
    }
    Dataset *change = nurvoDMForm->ADOQ_change;
    change->setSql(isNew ? QStringLiteral("insert into [楼宇信息] ([楼宇编号],[楼宇名称],[说明]) values(:lybh,:lymc,:sm)")
                         : QStringLiteral("update [楼宇信息] set [楼宇名称]=:lymc,[说明]=:sm where [楼宇编号]=:lybh"));
    change->setParam(QStringLiteral("lybh"), number);
    change->setParam(QStringLiteral("lymc"), name);
    change->setParam(QStringLiteral("sm"), remark);
    if (!change->exec())
        return;
    if (xtszForm) {
        xtszForm->OpenBuildingGrid();
        FillBuildingTree(xtszForm->TreeView1);
        if (!isNew) {
            OpenFloorGrid(xtszForm->DBGrid2);
            OpenRoomGrid(xtszForm->DBGrid3);
        }
    }
    accept();
}

void TlyszForm::BitBtn2Click()
{
    reject();
}
