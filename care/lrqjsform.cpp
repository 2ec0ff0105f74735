/*
 * Edits one leave record, from its start to the resident's return. prepareNew or loadRow fills the
 * fields, validate checks them, and write stores them and then changes the resident's state
 * through CareState. Whether the return date is blank decides everything else about an existing
 * record: its state, its day count and whether the resident comes back. A settled leave can be
 * opened, but its BitBtn1 is disabled.
 */
#include "care/lrqjsform.h"

#include "care/carestate.h"
#include "core/rights.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dates.h"
#include "platform/fields.h"
#include "residents/xzlrform.h"

#include <QLineEdit>
#include <QPushButton>

TlrqjsForm *lrqjsForm = nullptr;

namespace {
// Serves both as the state written for an open leave and as the value compared with the stored
// state, so the two uses cannot drift apart.
const QString kOpen = QStringLiteral("请假");
const char kInsert[] = "insert into [老人请假] ([合同号],[老人],[状态],[楼宇],[房间],[报假日期],[销假日期],[天数],[天数1],"
                       "[说明],[办理人],[操作日期],[退款日期],[退款单号]) "
                       "values(:hth,:lr,:zt,:ly,:fj,:bjrq,:xjrq,:ts,:ts1,:sm,:blr,:czrq,:tkrq,:tkdh)";
// Contract, resident, building, room, operator and refund columns are left out on purpose of this
// statement: an edit keeps what the insert stored there.
const char kUpdate[] = "update [老人请假] set [状态]=:zt,[报假日期]=:bjrq,[销假日期]=:xjrq,[天数]=:ts,[天数1]=:ts1,[说明]=:sm "
                       "where [编号]=:bh";
const char kStoredState[] = "select [状态] from [老人请假] where [编号]=:bh";
}

TlrqjsForm::TlrqjsForm(QWidget *parent)
    : CareEditor(QStringLiteral("lrqjsForm"), QStringLiteral("老人请假"), ResidentPickerMode::Leave, false, parent)
{
    addResidentRow();
    Edit2 = addField<QLineEdit>(QStringLiteral("Edit2"), QStringLiteral("状态："));
    // The state cannot be typed because write derives it from the return date.
    Edit2->setReadOnly(true);
    Edit2->setStyleSheet(QStringLiteral("color: navy;"));
    DateEdit1 = addField<DateEdit>(QStringLiteral("DateEdit1"), QStringLiteral("报假日期："));
    DateEdit2 = addField<DateEdit>(QStringLiteral("DateEdit2"), QStringLiteral("销假日期："));
    Edit3 = addField<QLineEdit>(QStringLiteral("Edit3"), QStringLiteral("说明："));
    finishLayout(QSize(380, 204));
    if (!lrqjsForm)
        lrqjsForm = this;
}

TlrqjsForm::~TlrqjsForm()
{
    if (lrqjsForm == this)
        lrqjsForm = nullptr;
}

int TlrqjsForm::leaveDays(const QDate &start, const QDate &back)
{
    // Both end days count. From 1 March to 3 March there are two whole days between, so the result
    // is 3; leaving and returning on the same day gives 1.
    return int(Dates::wholeDaysBetween(start, back)) + 1;
}

void TlrqjsForm::prepareNew()
{
    CareEditor::prepareNew();
    Edit2->setText(kOpen);
    Edit3->clear();
    DateEdit1->setDate(Clock::today());
    // A new leave starts open: the return date is blank and locked, and loadRow unlocks it once
    // the record exists.
    DateEdit2->setIsoText(QString());
    DateEdit2->setEnabled(false);
    // Emptied so that the place of a resident picked earlier is not stored with this leave; picked
    // fills them again.
    building.clear();
    room.clear();
    // Needed because loadRow may have disabled the button for a settled leave shown before.
    BitBtn1->setEnabled(true);
}

void TlrqjsForm::loadRow(const Dataset &row)
{
    Edit1->setText(row.text(QStringLiteral("老人")));
    Edit2->setText(row.text(QStringLiteral("状态")));
    Edit3->setText(row.text(QStringLiteral("说明")));
    DateEdit1->setIsoText(row.text(QStringLiteral("报假日期")));
    DateEdit2->setIsoText(row.text(QStringLiteral("销假日期")));
    DateEdit2->setEnabled(true);
    building = row.text(QStringLiteral("楼宇"));
    room = row.text(QStringLiteral("房间"));
    // A settled leave is for viewing only; every other state can be saved again.
    BitBtn1->setEnabled(row.text(QStringLiteral("状态")) != QStringLiteral("已结算"));
}

void TlrqjsForm::picked(const PickedResident &resident)
{
    CareEditor::picked(resident);
    // Kept outside the visible fields because only the insert in write needs them.
    building = resident.building;
    room = resident.room;
}

bool TlrqjsForm::validate()
{
    if (Edit1->text().trimmed().isEmpty())
        return refuse(Edit1, QStringLiteral("请选择请假老人！"));
    if (!requireDate(DateEdit1, QStringLiteral("请输入正确的报假日期！")))
        return false;
    const QDate start = DateEdit1->date();
    // These limits apply to new leaves only, so an old record can still be edited long after its
    // start. Both limits are inclusive: on 10 June a start from 11 April to 10 July is accepted.
    if (isNew) {
        const QDate today = Clock::today();
        if (start > today.addDays(30))
            return refuse(DateEdit1, QStringLiteral("只能在30天之内预请假！"));
        if (start < today.addDays(-60))
            return refuse(DateEdit1, QStringLiteral("只能在60天之内补假！"));
        // A resident away already (a second leave) or gone is not sent on leave.
        const QString state = CareState::stored(contractNo);
        // The state is read through CareState for the current contract, and the refusal text is
        // built from the state found.
        if (state != QStringLiteral("入住"))
            return refuse(Edit1, CareState::refusal(state, QStringLiteral("请假")));
    }
    // A blank return date is allowed and means the leave is still open. Equal dates pass too and
    // count as one day.
    if (!DateEdit2->isBlank() && start > DateEdit2->date())
        return refuse(DateEdit2, QStringLiteral("销假日期不能小于请假日期！"));
    return true;
}

bool TlrqjsForm::write()
{
    const QDate start = DateEdit1->date();
    if (isNew) {
        const QVariantMap params{{QStringLiteral("hth"), contractNo},
                                 {QStringLiteral("lr"), Edit1->text().trimmed()},
                                 {QStringLiteral("zt"), kOpen},
                                 {QStringLiteral("ly"), building.isEmpty() ? QStringLiteral("") : building},
                                 {QStringLiteral("fj"), room.isEmpty() ? QStringLiteral("") : room},
                                 {QStringLiteral("bjrq"), Dates::toDb(start)},
                                 {QStringLiteral("xjrq"), QVariant()},
                                 {QStringLiteral("ts"), QStringLiteral("")},
                                 {QStringLiteral("ts1"), 0},
                                 {QStringLiteral("sm"), Edit3->text().trimmed()},
                                 {QStringLiteral("blr"), currentOperator()},
                                 {QStringLiteral("czrq"), Dates::toDb(Clock::today())},
                                 {QStringLiteral("tkrq"), QVariant()},
                                 {QStringLiteral("tkdh"), QStringLiteral("")}};
        // The resident is put on leave only after the insert has succeeded; a failure of either
        // step makes write return false.
        return run(QString::fromUtf8(kInsert), params) && CareState::startLeave(contractNo);
    }
    // Only a leave that was open returns the resident: confirming a closed one again leaves
    // whatever state the resident has reached since.
    Query stored;
    // Must be read before the update below, which overwrites the very state being asked for.
    stored.setSql(QString::fromUtf8(kStoredState));
    stored.setParam(QStringLiteral("bh"), recordNo);
    if (!stored.open())
        return false;
    // A record that can no longer be found counts as not open, so it does not bring the resident
    // back.
    const bool wasOpen = !stored.isEmpty() && stored.text(QStringLiteral("状态")) == kOpen;
    const bool returned = !DateEdit2->isBlank();
    // An open leave has 0 days in the numeric column, while the text column beside it gets an
    // empty text instead of a number.
    const int days = returned ? leaveDays(start, DateEdit2->date()) : 0;
    // State, return date and both day columns all follow from the one flag, so they always agree.
    // For a leave from 1 to 3 March the row gets 已销假, the return date, "3" and 3.
    const QVariantMap params{{QStringLiteral("zt"), returned ? QStringLiteral("已销假") : kOpen},
                             {QStringLiteral("bjrq"), Dates::toDb(start)},
                             {QStringLiteral("xjrq"), returned ? QVariant(Dates::toDb(DateEdit2->date())) : QVariant()},
                             {QStringLiteral("ts"), returned ? QString::number(days) : QStringLiteral("")},
                             {QStringLiteral("ts1"), days},
                             {QStringLiteral("sm"), Edit3->text().trimmed()},
                             {QStringLiteral("bh"), recordNo}};
    if (!run(QString::fromUtf8(kUpdate), params))
        return false;
    // endLeave runs only when an open leave gets its return date. In the other cases the update
    // alone is enough and write reports success.
    return !(returned && wasOpen) || CareState::endLeave(contractNo, recordNo);
}

void TlrqjsForm::committed()
{
    // From the list as from the tab: the dashboard follows when it shows the resident.
    CareState::showOnDashboard(contractNo);
}
