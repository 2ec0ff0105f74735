/*
 * Edits one room: its building, floor, type, facing, number, bed count and remark. PrepareAdd or
 * loadRow fills the lists and fields. validate looks up the building number and reads the bed
 * count that write needs, so it must succeed first. write stores the room row, marks its beds free
 * and, if needed, raises the system-wide bed maximum, stopping at the first step that fails. The
 * floor list depends on the building, so code that selects a building must also refill the floors.
 */
#include "settings/fjszform.h"

#include "core/nurvodmform.h"
#include "platform/dataset.h"
#include "settings/bedslots.h"
#include "settings/dictionaries.h"
#include "settings/settingsdata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TfjszForm *fjszForm = nullptr;

namespace {
const QString kInsertRoom = QStringLiteral(
    "insert into [房间信息] ([楼宇编号],[楼层],[房间],[类型],[朝向],[1床],[2床],[3床],[4床],[5床],[6床],[7床],[8床],"
    "[说明],[床位数],[合同1],[合同2],[合同3],[合同4],[合同5],[合同6],[合同7],[合同8])"
    " values(:lybh,:lc,:fj,:lx,:cx,:1c,:2c,:3c,:4c,:5c,:6c,:7c,:8c,:sm,:cws,:ht1,:ht2,:ht3,:ht4,:ht5,:ht6,:ht7,:ht8)");
// Leaves out the [合同1] to [合同8] columns, so modifying a room keeps what they hold, and uses the
// room number only to find the row.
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
}

TfjszForm::TfjszForm(QWidget *parent) : RecordEditor(QStringLiteral("fjszForm"), QStringLiteral("房间设置"), parent)
{
    fjszForm = this;
    ComboBox1 = addField<QComboBox>(QStringLiteral("ComboBox1"), QStringLiteral("楼宇："));
    ComboBox2 = addField<QComboBox>(QStringLiteral("ComboBox2"), QStringLiteral("楼层："));
    ComboBox3 = addField<QComboBox>(QStringLiteral("ComboBox3"), QStringLiteral("类型："));
    ComboBox4 = addField<QComboBox>(QStringLiteral("ComboBox4"), QStringLiteral("朝向："));
    Edit1 = addField<QLineEdit>(QStringLiteral("Edit1"), QStringLiteral("房间号："));
    Edit2 = addField<DigitsEdit>(QStringLiteral("Edit2"), QStringLiteral("床位数："));
    Edit3 = addField<QLineEdit>(QStringLiteral("Edit3"), QStringLiteral("说明："));
    ComboBox1->setMinimumWidth(200);
    CheckBox1 = new QCheckBox(QStringLiteral("保存后继续添加"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    form()->addRow(CheckBox1);
    // activated fires only when the user picks an item, so filling or selecting in code does not
    // run ComboBox1Change; PrepareAdd and loadRow fill the floors themselves.
    connect(ComboBox1, &QComboBox::activated, this, &TfjszForm::ComboBox1Change);
    // The frame's save closes the editor; this one may keep it open.
    disconnect(BitBtn1, &QPushButton::clicked, this, &RecordEditor::BitBtn1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TfjszForm::BitBtn1Click);
    finishLayout();
    // Measured with the check box row shown; loadRow, which hides that box, subtracts from this
    // height.
    m_fullHeight = height();
}

TfjszForm::~TfjszForm()
{
    if (fjszForm == this)
        fjszForm = nullptr;
}

void TfjszForm::fillLists()
{
    fillBuildingNames(ComboBox1);
    ComboBox3->clear();
    FillDictionaryList(ComboBox3, QStringLiteral("房间类型"));
    ComboBox4->clear();
    FillDictionaryList(ComboBox4, QStringLiteral("房间朝向"));
}

void TfjszForm::PrepareAdd()
{
    fillLists();
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    ComboBox2->clear();
    // With no buildings the index is -1 and the floor list stays empty, so validate refuses the
    // save.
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
}

bool CurrentRoomHasBedInUse()
{
    // Reads the shared list's current row, so the caller must have positioned it on the room in
    // question. Beds are numbered from 1 here, unlike the slot arrays indexed from 0.
    Dataset *rooms = nurvoDMForm->ADODS_fjxx;
    for (int bed = 1; bed <= BedSlots::kBeds; ++bed) {
        if (BedSlots::isInUse(rooms->value(BedSlots::stateField(bed))))
            return true;
    }
    return false;
}

void TfjszForm::loadRow(const Dataset &row)
{
    fillLists();
    selectText(ComboBox1, row.text(QStringLiteral("楼宇")));
    ComboBox2->clear();
    // A building name missing from the list leaves the index at -1; the floors then stay empty,
    // and validate asks for a building before saving.
    if (ComboBox1->currentIndex() >= 0) {
        fillFloors(ComboBox2, ComboBox1->currentText());
        selectText(ComboBox2, row.text(QStringLiteral("楼层")));
    }
    selectText(ComboBox3, row.text(QStringLiteral("类型")));
    selectText(ComboBox4, row.text(QStringLiteral("朝向")));
    Edit1->setText(row.text(QStringLiteral("房间")));
    Edit2->setText(QString::number(row.value(QStringLiteral("床位数")).toInt()));
    Edit3->setText(row.text(QStringLiteral("说明")));
    CheckBox1->hide();
    setFixedHeight(m_fullHeight - 20);
    Edit1->setEnabled(false);
}

void TfjszForm::ComboBox1Change()
{
    const QString building = ComboBox1->currentText();
    if (building.isEmpty())
        return;
    fillFloors(ComboBox2, building);
    ComboBox2->setCurrentIndex(ComboBox2->count() > 0 ? 0 : -1);
}

bool TfjszForm::validate()
{
    const QString building = trimmed(ComboBox1);
    const QString room = trimmed(Edit1);
    if (building.isEmpty())
        return refuse(ComboBox1, QStringLiteral("所属楼宇不能为空！"), Messages::Kind::Error);
    if (trimmed(ComboBox2).isEmpty())
        return refuse(ComboBox2, QStringLiteral("所属楼层不能为空！"), Messages::Kind::Error);
    if (room.isEmpty())
        return refuse(Edit1, QStringLiteral("房间号不能为空！"), Messages::Kind::Error);
    // Rooms are found by [房间] alone, as in kUpdateRoom, so the number is tested without its
    // building. A modified room would match itself, hence the test only when adding.
    if (isNew) {
        const auto exists = nurvoDMForm->ADOQ_fjbhxx->hasRows({{QStringLiteral("fj"), room}});
        if (!exists)
            return false;
        if (*exists)
            return refuse(Edit1, QStringLiteral("房间号不能重复！"), Messages::Kind::Error);
    }
    const auto found = settingsData()->ADOQ_lymcxx->firstValue(QStringLiteral("楼宇编号"), {{QStringLiteral("lymc"), building}});
    if (!found)
        return false;
    // The list shows names but the row stores the number. An invalid value becomes empty, non-null
    // text, while a missing result above stops the save.
    m_buildingNumber = found->isValid() ? found->toString() : QStringLiteral("");
    const auto bedCount = BedSlots::readBedCount(Edit2);
    if (!bedCount)
        return false;
    m_beds = *bedCount;
    return true;
}

bool TfjszForm::write()
{
    const QString room = trimmed(Edit1);
    QVariantMap params{{QStringLiteral("lybh"), m_buildingNumber},
                       {QStringLiteral("lc"), trimmed(ComboBox2)},
                       {QStringLiteral("fj"), room},
                       {QStringLiteral("lx"), trimmed(ComboBox3)},
                       {QStringLiteral("cx"), trimmed(ComboBox4)},
                       {QStringLiteral("sm"), trimmed(Edit3)},
                       {QStringLiteral("cws"), m_beds}};
    // All eight slots are emptied first, whatever their state. With 3 beds, 1c to 3c are then
    // bound as 空闲 below and 4c to 8c stay empty.
    for (const char *slot : kSlotParams)
        params.insert(QString::fromLatin1(slot), QStringLiteral(""));
    if (isNew) {
        // Only the insert names ht1 to ht8; kUpdateRoom has no such parameters.
        for (const char *occupant : kOccupantParams)
            params.insert(QString::fromLatin1(occupant), QStringLiteral(""));
    }
    if (!run(isNew ? kInsertRoom : kUpdateRoom, params))
        return false;

    QVariantMap freeBeds{{QStringLiteral("fj"), room}};
    // The index is 0-based, so bed 0 is 1c; m_beds may not exceed 8, the length of kSlotParams.
    for (int bed = 0; bed < m_beds; ++bed)
        freeBeds.insert(QString::fromLatin1(kSlotParams[bed]), QStringLiteral("空闲"));
    if (!run(BedSlots::freeBedsSql(m_beds), freeBeds))
        return false;

    // The maximum only grows here: if it is 4, a 6-bed room writes 6 and a 3-bed room changes
    // nothing.
    if (m_beds > maxBedsPerRoom())
        return run(QStringLiteral("update [系统参数] set [最多床位]=:zdcw"), {{QStringLiteral("zdcw"), m_beds}});
    return true;
}

void TfjszForm::BitBtn1Click()
{
    if (!save())
        return;
    if (isNew && CheckBox1->isChecked()) {
        Messages::warning(QStringLiteral("房间号：") + trimmed(Edit1) + QStringLiteral("已添加成功！"));
        // Only the room number is cleared; building, floor, type, facing, bed count and remark
        // carry over to the next room.
        Edit1->clear();
        Edit1->setFocus();
        return;
    }
    accept();
}
