/*
 * Registers a resident's departure or changes a registered one, and moves the resident's own row
 * along with it. The form is filled from the dashboard's resident, from the picker or from the
 * stored registration, and each path leaves sex, admission day, building, room and bed in the same
 * five strings. write() copies those strings into a new registration and uses room and bed to free
 * the place. It relies on validate() for a chosen kind, a valid day and, for a new registration, a
 * stored state that still allows the departure.
 */
#include "care/bltzsform.h"

#include "care/carestate.h"
#include "core/residenttab.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dates.h"
#include "platform/fields.h"
#include "platform/messages.h"
#include "residents/xzlrform.h"
#include "settings/bedslots.h"

#include <QComboBox>
#include <QLineEdit>

TbltzsForm *bltzsForm = nullptr;

namespace {
// The registration holds its own copy of the name, sex, admission day and bed, so it can be listed
// without the resident's row.
const char kInsert[] = "insert into [办理退住] ([合同号],[姓名],[性别],[退住日期],[退住类型],[入住日期],[楼宇],[房间],[床位],"
                       "[说明]) values(:hth,:xm,:xb,:tzrq,:tzlx,:rzrq,:ly,:fj,:cw,:sm)";
// The contract number is the key here, so a change cannot move the registration to another
// resident or another bed.
const char kUpdate[] = "update [办理退住] set [退住日期]=:tzrq,[退住类型]=:tzlx,[说明]=:sm where [合同号]=:hth";
// Used for new and changed registrations alike, which keeps [出院日期] equal to the registered
// departure day.
const char kResident[] = "update [老人信息] set [状态]=:zt,[顺序]=:sx,[出院日期]=:cyrq where [合同号]=:hth";
const char kResidentRow[] = "select * from [老人信息] where [合同号]=:hth";
}

TbltzsForm::TbltzsForm(QWidget *parent)
    : CareEditor(QStringLiteral("bltzsForm"), QStringLiteral("老人退住"), ResidentPickerMode::Departure, false, parent)
{
    addResidentRow();
    DateEdit1 = addField<DateEdit>(QStringLiteral("DateEdit1"), QStringLiteral("退住日期："));
    ComboBox1 = addField<QComboBox>(QStringLiteral("ComboBox1"), QStringLiteral("退住类型："));
    ComboBox1->addItems({QStringLiteral("退住"), QStringLiteral("转院"), QStringLiteral("休假"), QStringLiteral("死亡")});
    Edit2 = addField<QLineEdit>(QStringLiteral("Edit2"), QStringLiteral("说明："));
    finishLayout(QSize(380, 204));
    // The first instance becomes the global one; a later one leaves the pointer alone, and the
    // destructor clears it only for its owner.
    if (!bltzsForm)
        bltzsForm = this;
}

TbltzsForm::~TbltzsForm()
{
    if (bltzsForm == this)
        bltzsForm = nullptr;
}

void TbltzsForm::openForSelectedResident()
{
    // The order matters: the state is looked up only once a resident is selected. A resident in
    // "请假" is refused here, so the leave has to end first.
    if (!RequireSelectedResident() || !CareState::requireSelectedIn({QStringLiteral("试住"), QStringLiteral("入住")}))
        return;
    openNew(SelectedContract(), FromTab, {});
}

void TbltzsForm::prepareNew()
{
    CareEditor::prepareNew();
    Edit2->clear();
    ComboBox1->setCurrentIndex(0);
    DateEdit1->setDate(Clock::today());
    // The form is used again for the next resident. Without these clears, the room and bed of the
    // previous one could reach write() and the wrong bed would be freed.
    residentSex.clear();
    admissionDate.clear();
    building.clear();
    room.clear();
    bed.clear();
    // Opened from the list there is no resident yet; picked() fills the fields later.
    if (callerMode != FromTab)
        return;
    Query q;
    q.setSql(QString::fromUtf8(kResidentRow));
    q.setParam(QStringLiteral("hth"), contractNo);
    if (!q.open() || q.isEmpty())
        return;
    residentSex = q.text(QStringLiteral("性别"));
    // A date that cannot be parsed leaves the text empty, as cleared above.
    if (const auto admitted = Dates::parseDate(q.value(QStringLiteral("入住日期"))))
        admissionDate = Dates::isoDate(*admitted);
    building = q.text(QStringLiteral("楼宇"));
    room = q.text(QStringLiteral("房间"));
    bed = q.text(QStringLiteral("床位"));
}

void TbltzsForm::loadRow(const Dataset &row)
{
    Edit1->setText(row.text(QStringLiteral("姓名")));
    Edit2->setText(row.text(QStringLiteral("说明")));
    // A kind that is none of the four opens unselected: it must be chosen again.
    ComboBox1->setCurrentIndex(ComboBox1->findText(row.text(QStringLiteral("退住类型"))));
    DateEdit1->setIsoText(row.text(QStringLiteral("退住日期")));
    residentSex = row.text(QStringLiteral("性别"));
    const auto admitted = Dates::parseDate(row.value(QStringLiteral("入住日期")));
    // The stored date is brought to "yyyy-MM-dd", the form write() parses; an unreadable one
    // replaces the former text with an empty one.
    admissionDate = admitted ? Dates::isoDate(*admitted) : QString();
    building = row.text(QStringLiteral("楼宇"));
    room = row.text(QStringLiteral("房间"));
    bed = row.text(QStringLiteral("床位"));
}

void TbltzsForm::picked(const PickedResident &resident)
{
    // The base takes the name and contract number; the rest must come from the same choice,
    // because write() stores them together.
    CareEditor::picked(resident);
    residentSex = resident.sex;
    admissionDate = resident.admissionDate;
    building = resident.building;
    room = resident.room;
    bed = resident.bed;
}

bool TbltzsForm::validate()
{
    if (Edit1->text().trimmed().isEmpty())
        return refuse(Edit1, QStringLiteral("请选择退住老人！"));
    if (Edit2->text().trimmed().isEmpty())
        return refuse(Edit2, QStringLiteral("请填写退住原因！"));
    // An empty kind would leave the resident in "结算" after the settlement.
    if (ComboBox1->currentIndex() < 0)
        return refuse(ComboBox1, QStringLiteral("请选择退住类型！"));
    if (!requireDate(DateEdit1, QStringLiteral("请输入正确的退住日期！")))
        return false;
    // A registered resident is already in "结算" through the first write(), so the state check below
    // would refuse every change.
    if (!isNew)
        return true;
    // Read from the database at the moment of saving, since the state may have changed while the
    // form was open. An unknown resident gives an empty state and is refused too.
    const QString state = CareState::stored(contractNo);
    if (state != QStringLiteral("入住") && state != QStringLiteral("试住"))
        return refuse(Edit1, CareState::refusal(state, QStringLiteral("办理退住")));
    // Asked last, when nothing else can refuse the registration; the answer is the result of the
    // check.
    return Messages::question(QStringLiteral("退住后将不能返回原状态，老人确定退住吗？"));
}

bool TbltzsForm::write()
{
    // One text for both tables, so the registration and the resident's row get the same day.
    const QString day = Dates::toDb(DateEdit1->date());
    QVariantMap params{{QStringLiteral("hth"), contractNo},
                       {QStringLiteral("tzrq"), day},
                       {QStringLiteral("tzlx"), ComboBox1->currentText().trimmed()},
                       {QStringLiteral("sm"), Edit2->text().trimmed()}};
    // These values are named only in kInsert; a change keeps what was registered.
    if (isNew) {
        params.insert(QStringLiteral("xm"), Edit1->text().trimmed());
        params.insert(QStringLiteral("xb"), residentSex);
        // An empty admissionDate parses to an invalid QDate, hence the variant that allows for a
        // null.
        params.insert(QStringLiteral("rzrq"), Dates::toDbOrNull(QDate::fromString(admissionDate, QStringLiteral("yyyy-MM-dd"))));
        params.insert(QStringLiteral("ly"), building);
        params.insert(QStringLiteral("fj"), room);
        params.insert(QStringLiteral("cw"), bed);
    }
    if (!run(QString::fromUtf8(isNew ? kInsert : kUpdate), params))
        return false;
    // [顺序] goes with the state: 2 for "入住" and 3 for "请假" in the leave moves, 4 for "结算" here.
    if (!run(QString::fromUtf8(kResident), {{QStringLiteral("zt"), QStringLiteral("结算")},
                                             {QStringLiteral("sx"), 4},
                                             {QStringLiteral("cyrq"), day},
                                             {QStringLiteral("hth"), contractNo}}))
        return false;
    // A change of a registration never touches the bed.
    const auto number = BedSlots::bedNumber(bed);
    // Read from left to right: a change succeeds at once, and so does a bed text without a number.
    // Otherwise the outcome is that of the bed update: a new registration for bed 3 sets the third
    // place of that room to "空闲".
    return !isNew || !number || BedSlots::setStateAndOccupant(room, *number, QStringLiteral("空闲"), QStringLiteral(""));
}

void TbltzsForm::committed()
{
    // The dashboard of that resident: "结算", its buttons, and the departure's pending charges
    // up to the new departure day.
    CareState::showOnDashboard(contractNo, true);
}
