#include "settings/fjszform.h"

#include "core/nurvodmform.h"
#include "platform/database.h"
#include "platform/entryfilter.h"
#include "platform/messages.h"
#include "settings/bedslots.h"
#include "settings/dictionaries.h"
#include "settings/formrows.h"
#include "settings/roomgrid.h"
#include "settings/settingsdata.h"
#include "settings/xtszform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

TfjszForm *fjszForm = nullptr;

namespace {
const QString kInsertRoom = QStringLiteral(
    "insert into [房间信息] ([楼宇编号],[楼层],[房间],[类型],[朝向],[1床],[2床],[3床],[4床],[5床],[6床],[7床],[8床],"
    "[说明],[床位数],[合同1],[合同2],[合同3],[合同4],[合同5],[合同6],[合同7],[合同8])"
    " values(:lybh,:lc,:fj,:lx,:cx,:1c,:2c,:3c,:4c,:5c,:6c,:7c,:8c,:sm,:cws,:ht1,:ht2,:ht3,:ht4,:ht5,:ht6,:ht7,:ht8)");
const QString kUpdateRoom = QStringLiteral(
    "update [房间信息] set [楼宇编号]=:lybh,[楼层]=:lc,[类型]=:lx,[朝向]=:cx,[1床]=:1c,[2床]=:2c,[3床]=:3c,[4床]=:4c,"
    "[5床]=:5c,[6床]=:6c,[7床]=:7c,[8床]=:8c,[说明]=:sm,[床位数]=:cws where [房间]=:fj");
const char *const kSlotParams[8] = {"1c", "2c", "3c", "4c", "5c", "6c", "7c", "8c"};
const char *const kOccupantParams[8] = {"ht1", "ht2", "ht3", "ht4", "ht5", "ht6", "ht7", "ht8"};

void fillFloors(QComboBox *floors, const QString &building)
{
    floors->clear();
    Dataset q;
    q.setSql(SettingsSql::floorNamesOfBuilding);
    q.setParam(QStringLiteral("lymc"), building);
    if (q.open()) {
        for (int r = 0; r < q.rowCount(); ++r)
            floors->addItem(q.value(r, QStringLiteral("楼层名称")).toString());
    }
}

void selectText(QComboBox *list, const QString &text)
{
    list->setCurrentIndex(list->findText(text, Qt::MatchExactly));
}
}

TfjszForm::TfjszForm(QWidget *parent) : FormDialog(QStringLiteral("fjszForm"), QStringLiteral("房间设置"), parent)
{
    fjszForm = this;
    auto *top = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    top->addLayout(form);
    ComboBox1 = addRow<QComboBox>(this, form, QStringLiteral("ComboBox1"), QStringLiteral("楼宇："));
    ComboBox2 = addRow<QComboBox>(this, form, QStringLiteral("ComboBox2"), QStringLiteral("楼层："));
    ComboBox3 = addRow<QComboBox>(this, form, QStringLiteral("ComboBox3"), QStringLiteral("类型："));
    ComboBox4 = addRow<QComboBox>(this, form, QStringLiteral("ComboBox4"), QStringLiteral("朝向："));
    Edit1 = addRow<QLineEdit>(this, form, QStringLiteral("Edit1"), QStringLiteral("房间号："));
    Edit2 = addRow<DigitsEdit>(this, form, QStringLiteral("Edit2"), QStringLiteral("床位数："));
    Edit3 = addRow<QLineEdit>(this, form, QStringLiteral("Edit3"), QStringLiteral("说明："));
    ComboBox1->setMinimumWidth(200);
    CheckBox1 = new QCheckBox(QStringLiteral("保存后继续添加"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    top->addWidget(CheckBox1);
    top->addLayout(okCancelRow(this, BitBtn1, BitBtn2));
    connect(ComboBox1, &QComboBox::activated, this, &TfjszForm::ComboBox1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &TfjszForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfjszForm::BitBtn2Click);
    EnterMovesFocus::install(this);
    fixSize();
    m_fullHeight = height();
}

TfjszForm::~TfjszForm()
{
    if (fjszForm == this)
        fjszForm = nullptr;
}

void TfjszForm::fillBuildings()
{
    ComboBox1->clear();
    Dataset *names = nurvoDMForm->ADODS_lymc;
    if (names->open()) {
        for (int r = 0; r < names->rowCount(); ++r)
            ComboBox1->addItem(names->value(r, QStringLiteral("楼宇名称")).toString());
    }
    names->close();
    ComboBox3->clear();
    FillDictionaryList(ComboBox3, QStringLiteral("房间类型"));
    ComboBox4->clear();
    FillDictionaryList(ComboBox4, QStringLiteral("房间朝向"));
}

void TfjszForm::PrepareAdd()
{
    fillBuildings();
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    ComboBox2->clear();
    if (ComboBox1->currentIndex() >= 0) {
        fillFloors(ComboBox2, ComboBox1->currentText());
        ComboBox2->setCurrentIndex(ComboBox2->count() > 0 ? 0 : -1);
    }
    ComboBox3->setCurrentIndex(ComboBox3->count() > 0 ? 0 : -1);
    ComboBox4->setCurrentIndex(ComboBox4->count() > 0 ? 0 : -1);
    Edit1->clear();
    Edit2->setText(QStringLiteral("1"));
    Edit3->clear();
    CheckBox1->show();
    setFixedHeight(m_fullHeight);
    Edit1->setEnabled(true);
    isNew = true;
}

bool CurrentRoomHasBedInUse()
{
    Dataset *rooms = nurvoDMForm->ADODS_fjxx;
    for (int bed = 1; bed <= BedSlots::kBeds; ++bed) {
        if (BedSlots::isInUse(rooms->value(BedSlots::stateField(bed))))
            return true;
    }
    return false;
}

bool TfjszForm::PrepareModify()
{
    Dataset *rooms = nurvoDMForm->ADODS_fjxx;
    if (CurrentRoomHasBedInUse()) {
        Messages::warning(QStringLiteral("该房间有床位正在使用，不能修改！"));
        return false;
    }
    fillBuildings();
    selectText(ComboBox1, rooms->text(QStringLiteral("楼宇")));
    ComboBox2->clear();
    if (ComboBox1->currentIndex() >= 0) {
        fillFloors(ComboBox2, ComboBox1->currentText());
        selectText(ComboBox2, rooms->text(QStringLiteral("楼层")));
    }
    selectText(ComboBox3, rooms->text(QStringLiteral("类型")));
    selectText(ComboBox4, rooms->text(QStringLiteral("朝向")));
    Edit1->setText(rooms->text(QStringLiteral("房间")));
    Edit2->setText(QString::number(rooms->value(QStringLiteral("床位数")).toInt()));
    Edit3->setText(rooms->text(QStringLiteral("说明")));
    CheckBox1->hide();
    setFixedHeight(m_fullHeight - 20);
    Edit1->setEnabled(false);
    isNew = false;
    return true;
}

void TfjszForm::ComboBox1Change()
{
    const QString building = ComboBox1->currentText();
    if (building.isEmpty())
        return;
    fillFloors(ComboBox2, building);
    ComboBox2->setCurrentIndex(ComboBox2->count() > 0 ? 0 : -1);
}

void TfjszForm::BitBtn1Click()
{
    const QString building = ComboBox1->currentText().trimmed();
    const QString floor = ComboBox2->currentText().trimmed();
    const QString room = trimmed(Edit1);
    if (building.isEmpty())
        return Messages::refuse(ComboBox1, QStringLiteral("所属楼宇不能为空！"));
    if (floor.isEmpty())
        return Messages::refuse(ComboBox2, QStringLiteral("所属楼层不能为空！"));
    if (room.isEmpty())
        return Messages::refuse(Edit1, QStringLiteral("房间号不能为空！"));
    if (isNew) {
        const auto exists = nurvoDMForm->ADOQ_fjbhxx->hasRows({{QStringLiteral("fj"), room}});
        if (!exists)
            return;
        if (*exists)
            return Messages::refuse(Edit1, QStringLiteral("房间号不能重复！"));
    }
    const auto found = settingsData()->ADOQ_lymcxx->firstValue(QStringLiteral("楼宇编号"), {{QStringLiteral("lymc"), building}});
    if (!found)
        return;
    const QString buildingNumber = found->toString();

    const auto bedCount = BedSlots::readBedCount(Edit2);
    if (!bedCount)
        return;
    const int beds = *bedCount;

    // The room row, its free beds and the raised parameter stand or fall together.
    Transaction transaction;
    Dataset *change = nurvoDMForm->ADOQ_change;
    change->setSql(isNew ? kInsertRoom : kUpdateRoom);
    change->setParam(QStringLiteral("lybh"), buildingNumber);
    change->setParam(QStringLiteral("lc"), floor);
    change->setParam(QStringLiteral("fj"), room);
    change->setParam(QStringLiteral("lx"), ComboBox3->currentText().trimmed());
    change->setParam(QStringLiteral("cx"), ComboBox4->currentText().trimmed());
    for (const char *slot : kSlotParams)
        change->setParam(QString::fromLatin1(slot), QStringLiteral(""));
    change->setParam(QStringLiteral("sm"), trimmed(Edit3));
    change->setParam(QStringLiteral("cws"), beds);
    if (isNew) {
        for (const char *occupant : kOccupantParams)
            change->setParam(QString::fromLatin1(occupant), QStringLiteral(""));
    }
    if (!change->exec())
        return;

    change->setSql(BedSlots::freeBedsSql(beds));
    for (int bed = 0; bed < beds; ++bed)
        change->setParam(QString::fromLatin1(kSlotParams[bed]), QStringLiteral("空闲"));
    change->setParam(QStringLiteral("fj"), room);
    if (!change->exec())
        return;

    const bool raise = beds > maxBedsPerRoom();
    if (raise) {
        change->setSql(QStringLiteral("update [系统参数] set [最多床位]=:zdcw"));
        change->setParam(QStringLiteral("zdcw"), beds);
        if (!change->exec())
            return;
    }
    if (!transaction.commit())
        return;
    if (raise)
        setMaxBedsPerRoom(beds);

    if (xtszForm)
        OpenRoomGrid(xtszForm->DBGrid3);
    if (isNew && CheckBox1->isChecked()) {
        Messages::warning(QStringLiteral("房间号：") + room + QStringLiteral("已添加成功！"));
        Edit1->clear();
        Edit1->setFocus();
        return;
    }
    accept();
}

void TfjszForm::BitBtn2Click()
{
    reject();
}
