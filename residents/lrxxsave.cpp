/*
 * Checks the resident window and stores it as one unit. save() validates the fields, tests the
 * chosen bed against the database, settles the contract number and only then lets write() run
 * inside a transaction, after which the opener's callback is told. The checks leave results behind
 * for write(): validate() guarantees readable amounts, and checkChosenBed() records in
 * displacedEnquiryNo whose reservation is being taken over. write() in turn sets stateAfterSave,
 * which the dashboard refresh at the end reads.
 */
#include "residents/lrxxsave.h"

#include "core/mainform.h"
#include "core/nurvodmform.h"
#include "core/rights.h"
#include "core/windowregistry.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/fields.h"
#include "platform/forms/recordeditor.h"
#include "platform/messages.h"
#include "residents/contractnumber.h"
#include "residents/lrxxcolumns.h"
#include "residents/lrxxform.h"
#include "residents/xzfjform.h"
#include "settings/bedslots.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

using namespace ResidentColumns;

namespace {
// 试住 and 休假 are compared with or stored as a resident's state, 空闲 and 预约 with a bed slot's state.
// 试住 can also be a slot state, through BedSlotStateFor.
const QString kTrial = QStringLiteral("试住");
const QString kOnBreak = QStringLiteral("休假");
const QString kFree = QStringLiteral("空闲");
const QString kReserved = QStringLiteral("预约");

// [老人信息] in its column order with the save's parameters; false: kept by a change.
struct Column {
    const char16_t *name;
    const char *param;
    bool changed;
};
// The parameter names double as keys of the value map in write(), so each must be unique: 信仰 has
// xy, hence 血压 is xya. An entry marked false, other than the contract number, needs its value in
// the new-resident branch of write(); one marked true needs it in the common map, in kTexts or in
// kLists.
constexpr Column kColumns[] = {
    {u"合同号", "hth", false}, {u"状态", "zt", false},       {u"姓名", "xm", true},       {u"性别", "xb", true},
    {u"媒介渠道", "mjqd", true}, {u"入住日期", "rzrq", true}, {u"护理员", "hly", true},    {u"楼宇", "ly", true},
    {u"房间", "fj", true},      {u"床位", "cw", true},       {u"月费用", "yfy", true},    {u"日费用", "rfy", true},
    {u"押金合计", "yjhj", false}, {u"床位费", "cwf", true},   {u"民族", "mz", true},       {u"出生日期", "csrq", true},
    {u"自理情况", "zlqk", true}, {u"护理级别", "hljb", true}, {u"成分", "cf", true},       {u"信仰", "xy", true},
    {u"身份证号", "sfzh", true}, {u"户籍", "hj", true},       {u"办理人", "blr", false},   {u"出院日期", "cyrq", false},
    {u"卡号", "kh", true},       {u"手机", "sj", true},       {u"政治面貌", "zzmm", true}, {u"神智", "sz", true},
    {u"脉搏", "mb", true},       {u"血压", "xya", true},      {u"过敏药物", "gmyw", true}, {u"主治医院", "zzyy", true},
    {u"主要疾病", "zyjb", true}, {u"主治医师", "zzys", true}, {u"现在病史", "xzbs", true}, {u"医院电话", "yydh", true},
    {u"饮食特点", "ystd", true}, {u"性格心理", "xgxl", true}, {u"嗜好", "sh", true},       {u"特殊要求", "tsyq", true},
    {u"异常表现", "ycbx", true}, {u"医疗保险", "ylbx", true}, {u"说明", "sm", true},       {u"备注", "bz", false},
    {u"老人余额", "lrye", false}, {u"最后缴费时间", "jfsj", false}, {u"初始费", "csf", false}, {u"顺序", "sx", false},
    {u"老人亲属", "lrqs", false},
};

// Column names and parameters are collected in the same pass, so the nth name always pairs with
// the nth parameter.
QString insertSql()
{
    QStringList names, params;
    for (const Column &c : kColumns) {
        names << u'[' + QString::fromUtf16(c.name) + u']';
        params << u':' + QString::fromLatin1(c.param);
    }
    return QStringLiteral("insert into [老人信息] (%1) values(%2)").arg(names.join(u','), params.join(u','));
}

// Sets only the columns marked as changed. State, deposit, balance, operator and the like stay as
// stored; the contract number appears solely in the where clause.
QString updateSql()
{
    QStringList sets;
    for (const Column &c : kColumns)
        if (c.changed)
            sets << u'[' + QString::fromUtf16(c.name) + QStringLiteral("]=:") + QString::fromLatin1(c.param);
    return QStringLiteral("update [老人信息] set %1 where [合同号]=:hth").arg(sets.join(u','));
}

// Runs after the ordinary update for a resident coming back from 休假, and restarts the stay: it
// replaces the admission date just written, empties the discharge date and resets the payment
// fields.
const QString kReadmitSql = QStringLiteral(
    "update [老人信息] set [状态]=:zt,[顺序]=:sx,[入住日期]=:rzrq,[出院日期]=:cyrq,[最后缴费时间]=:jfsj,[初始费]=:csf "
    "where [合同号]=:hth");
const QString kRelativeSql = QStringLiteral(
    "insert into [老人亲属] ([合同号],[姓名],[关系],[联系电话],[身份证号],[工作单位],[住址],[备注]) "
    "values(:hth,:xm,:gx,:lxdh,:sfzh,:gzdw,:zz,:bz)");
const QString kFeeItemSql = QStringLiteral(
    "insert into [老人初始费] ([合同号],[编码],[项目],[出院退款],[金额],[有效],[说明]) values(:hth,:bm,:xm,:cytk,:je,:yx,:sm)");
const QString kCancelReservationSql = QStringLiteral("update [咨询接待] set [预约撤销]=:yyqx where [编号]=:bh");

bool run(const QString &sql, const QVariantMap &params = {})
{
    return RecordEditor::run(sql, params);
}

// A bed slot of a room as stored: nothing when the room or the bed number is not there.
struct Slot {
    QVariant state;
    QString occupant;
};
std::optional<Slot> readSlot(const QString &room, int bed)
{
    Query rooms;
    rooms.setSql(TnurvoDMForm::fixedSql(QStringLiteral("ADOQ_fjbhxx")));
    rooms.setParam(QStringLiteral("fj"), room);
    // The bed number is tested first, so a number outside 1 to kBeds never reaches the query or
    // the field names built from it. A query that fails to open gives the same empty result as an
    // unknown room.
    if (bed < 1 || bed > BedSlots::kBeds || !rooms.open() || rooms.isEmpty())
        return std::nullopt;
    return Slot{rooms.value(BedSlots::stateField(bed)), rooms.text(BedSlots::occupantField(bed))};
}

QString trimmed(const QLineEdit *e)
{
    return e->text().trimmed();
}

// A list without a choice gives a null text, which would be stored as NULL, not as the empty
// text every other unset column holds.
QString chosen(const QComboBox *box)
{
    const QString text = box->currentText().trimmed();
    return text.isNull() ? QStringLiteral("") : text;
}
}

// Translates a resident's state into the state shown by the bed slot. 试住 and 请假 carry over as they
// are, 入住 becomes 使用, and any other state gives an empty text, meaning that the resident holds no
// bed.
QString BedSlotStateFor(const QString &residentState)
{
    if (residentState == kTrial || residentState == QStringLiteral("请假"))
        return residentState;
    if (residentState == QStringLiteral("入住"))
        return QStringLiteral("使用");
    return QString();
}

// Returns a reference to one shared function object, so assigning to the result installs the
// callback. It starts out empty and has to be tested before it is called.
std::function<void(const QString &, bool)> &ResidentShownAfterSave()
{
    static std::function<void(const QString &, bool)> show;
    return show;
}

// Stops at the first field that fails, so the operator meets one message at a time. write()
// dereferences both amounts without testing them and depends on these checks having passed.
bool TlrxxForm::validate()
{
    if (trimmed(edit(2)).isEmpty())
        return RecordEditor::refuse(edit(2), QStringLiteral("老人姓名不能为空！"), Messages::Kind::Error);
    if (combo(kLevelList)->currentText().trimmed().isEmpty())
        return RecordEditor::refuse(combo(kLevelList), QStringLiteral("护理级别不能为空！"), Messages::Kind::Error);
    if (!RecordEditor::requireDate(DateEdit1, QStringLiteral("入住日期不是有效的日期！"))
        || !RecordEditor::requireDate(DateEdit2, QStringLiteral("出生日期不是有效的日期！")))
        return false;
    if (!CurrencyEdit1->money())
        return RecordEditor::refuse(CurrencyEdit1, QStringLiteral("床位标准不是有效的金额！"));
    if (!CurrencyEdit2->money()) {
        // The text is parsed a second time merely to choose the message: an amount that reads as
        // negative gets its own wording, anything else is reported as not being an amount.
        const auto typed = Money::parse(CurrencyEdit2->text().trimmed());
        return RecordEditor::refuse(CurrencyEdit2, typed && typed->isNegative() ? QStringLiteral("月费用不能是负数！")
                                                                                : QStringLiteral("月费用不是有效的金额！"));
    }
    if (trimmed(edit(21)).isEmpty()) {
        Messages::warning(QStringLiteral("请选择房间床位！"));
        // Even if a bed is picked here the save still ends with false; the operator has to press
        // save again, which runs all the checks anew.
        BitBtn2Click();
        return false;
    }
    Query relatives;
    relatives.setSql(QStringLiteral("select count(*) as [n] from [临时老人亲属]"));
    const std::optional<QVariant> rows = relatives.firstValue(QStringLiteral("n"));
    // No value means the count could not be read, which is different from a count of zero: the
    // save stops without claiming that relatives are missing.
    if (!rows)
        return false;
    if (rows->toInt() == 0) {
        Messages::warning(QStringLiteral("至少要有一位亲属！"));
        PageControl1->setCurrentIndex(1);
        return false;
    }
    return true;
}

// A bed this save takes anew is tested as it stands now: another operator's choice or an
// enquiry's reservation made since the picker showed it must not be overwritten.
bool TlrxxForm::checkChosenBed(const QString &contract)
{
    const QString room = trimmed(edit(21));
    const std::optional<int> bed = BedSlots::bedNumber(trimmed(edit(22)));
    const bool sameBed = !isNew && room == oldRoom && trimmed(edit(22)) == oldBed;
    // A changed resident who keeps room and bed needs no test, since the slot is already theirs.
    // An admission from an enquiry is always tested.
    if (callerMode != FromEnquiry && sameBed)
        return true;
    // A room removed or a bed given up since it was chosen would leave the resident recorded in
    // a place that no room grid shows and no slot holds.
    const std::optional<Slot> slot = bed ? readSlot(room, *bed) : std::nullopt;
    const QString state = slot ? slot->state.toString() : QString();
    // An empty state covers three cases at once: a bed text that is no number, a room or bed that
    // could not be read, and a slot stored without a state.
    if (state.isEmpty()) {
        Messages::warning(QStringLiteral("该房间床位不存在，请选择其它！"));
        return false;
    }
    if (state == kFree)
        return true;
    if (state == kReserved) {
        // The operator has already agreed to displace this enquiry, so the question is not
        // repeated: with displacedEnquiryNo 57 and a slot showing "57" the bed is accepted. If
        // another enquiry has reserved it meanwhile, the numbers differ and the question is asked.
        if (displacedEnquiryNo != 0 && slot->occupant.trimmed() == QString::number(displacedEnquiryNo)
            && callerMode != FromEnquiry)
            return true;
        const std::optional<int> taken = AskReservationTakeover(slot->occupant);
        if (!taken)
            return false;
        // Kept in the window because write() cancels the reservation of this enquiry number later,
        // inside the transaction.
        displacedEnquiryNo = *taken;
        return true;
    }
    // A slot that is not free can still be the resident's own, recognised by the contract number
    // stored as its occupant.
    if (!isNew && slot->occupant == contract)
        return true;
    Messages::warning(QStringLiteral("该房间床位已被其它老人使用，请选择其它！"));
    return false;
}

bool TlrxxForm::write(const QString &contract)
{
    const QString shownState = trimmed(edit(24));
    // Saving a resident shown as 休假 counts as a new admission: the state becomes 试住. Any other
    // existing resident keeps the state shown, so 入住 stays 入住.
    const bool readmitted = !isNew && shownState == kOnBreak;
    stateAfterSave = isNew || readmitted ? kTrial : shownState;
    const Money monthly = *CurrencyEdit2->money();
    // These values serve both the insert and the update. The daily fee is derived from the monthly
    // one here, so the two are always stored together.
    QVariantMap p{{QStringLiteral("hth"), contract},
                  {QStringLiteral("xb"), RadioButton1->isChecked() ? QStringLiteral("男") : QStringLiteral("女")},
                  {QStringLiteral("rzrq"), Dates::toDb(DateEdit1->date())},
                  {QStringLiteral("csrq"), Dates::toDb(DateEdit2->date())},
                  {QStringLiteral("ly"), trimmed(edit(20))},
                  {QStringLiteral("fj"), trimmed(edit(21))},
                  {QStringLiteral("cw"), trimmed(edit(22))},
                  {QStringLiteral("yfy"), monthly.toSql()},
                  {QStringLiteral("rfy"), DailyFeeFromMonthly(monthly).toSql()},
                  {QStringLiteral("cwf"), CurrencyEdit1->money()->toSql()}};
    for (const TextColumn &t : kTexts)
        p.insert(QString::fromLatin1(t.param), trimmed(edit(t.edit)));
    for (const ListColumn &l : kLists)
        p.insert(QString::fromLatin1(l.param), chosen(combo(l.combo)));
    const QString today = Dates::toDb(Clock::today());

    if (isNew) {
        Query refundable;
        // The deposit of a new resident is the sum of the fee items marked as refundable on
        // discharge. coalesce turns the NULL of an empty sum into 0, so a missing value below can
        // be taken as a failed query.
        refundable.setSql(QStringLiteral("select coalesce(sum([金额]),0) as [yjhj] from [初始费用信息] where [出院退款]<>0"));
        const std::optional<QVariant> total = refundable.firstValue(QStringLiteral("yjhj"));
        if (!total)
            return false;
        // Supplies the columns that a change leaves alone. The last payment date starts at the
        // admission date, the balance at zero and the relatives' names empty until they are
        // collected below.
        p.insert({{QStringLiteral("zt"), kTrial}, {QStringLiteral("yjhj"), Money::fromVariantOrZero(*total).toSql()},
                  {QStringLiteral("blr"), currentOperator()}, {QStringLiteral("cyrq"), QVariant()},
                  {QStringLiteral("bz"), QStringLiteral("")}, {QStringLiteral("lrye"), Money().toSql()},
                  {QStringLiteral("jfsj"), p.value(QStringLiteral("rzrq"))}, {QStringLiteral("csf"), false},
                  {QStringLiteral("sx"), 1}, {QStringLiteral("lrqs"), QStringLiteral("")}});
        if (!run(insertSql(), p))
            return false;
    } else {
        // Passes on just the parameters that the update statement names, plus hth for its where
        // clause.
        QVariantMap changed;
        for (const Column &c : kColumns)
            if (c.changed || QString::fromLatin1(c.param) == QStringLiteral("hth"))
                changed.insert(QString::fromLatin1(c.param), p.value(QString::fromLatin1(c.param)));
        if (!run(updateSql(), changed))
            return false;
        // Must follow the update above, which writes the admission date from the window; in the
        // other order that date would replace today's.
        if (readmitted
            && !run(kReadmitSql, {{QStringLiteral("zt"), kTrial}, {QStringLiteral("sx"), 1}, {QStringLiteral("rzrq"), today},
                                  {QStringLiteral("cyrq"), QVariant()}, {QStringLiteral("jfsj"), today},
                                  {QStringLiteral("csf"), false}, {QStringLiteral("hth"), contract}}))
            return false;
        const QVariantMap key{{QStringLiteral("hth"), contract}};
        // Relatives and fee items are replaced as a whole: the stored rows go and the scratch
        // tables are copied in below, so rows the operator deleted disappear without being tracked
        // one by one.
        if (!run(QStringLiteral("delete from [老人亲属] where [合同号]=:hth"), key)
            || !run(QStringLiteral("delete from [老人初始费] where [合同号]=:hth"), key))
            return false;
        // The old bed is freed only while it is still this resident's: one who left keeps the
        // room and bed on record while the bed passes to others.
        if (const std::optional<int> bed = BedSlots::bedNumber(oldBed)) {
            // This also happens when the bed has not changed: bed 2 of a room is freed here and
            // taken again by the last step of write(). Freeing after that step would release the
            // bed just taken.
            const std::optional<Slot> slot = readSlot(oldRoom, *bed);
            if (slot && slot->occupant == contract
                && !BedSlots::setStateAndOccupant(oldRoom, *bed, kFree, QStringLiteral("")))
                return false;
        }
    }

    Query relatives;
    // Ordering by rowid copies the relatives in the order of their scratch rows, which is also the
    // order of the names in the summary.
    relatives.setSql(QStringLiteral("select * from [临时老人亲属] order by rowid"));
    if (!relatives.open())
        return false;
    QString summary;
    for (int r = 0; r < relatives.rowCount(); ++r) {
        auto col = [&](const char16_t *name) { return relatives.value(r, QString::fromUtf16(name)); };
        if (!run(kRelativeSql, {{QStringLiteral("hth"), contract}, {QStringLiteral("xm"), col(u"姓名")},
                                {QStringLiteral("gx"), col(u"关系")}, {QStringLiteral("lxdh"), col(u"联系电话")},
                                {QStringLiteral("sfzh"), col(u"身份证号")}, {QStringLiteral("gzdw"), col(u"工作单位")},
                                {QStringLiteral("zz"), col(u"住址")}, {QStringLiteral("bz"), col(u"备注")}}))
            return false;
        // Each name is followed by a space, the last one too, so relatives A and B are stored as
        // "A B ".
        summary += col(u"姓名").toString() + u' ';
    }
    // The summary is known only after the loop, so it is written separately, to a resident row
    // that exists by now in either branch.
    if (!run(QStringLiteral("update [老人信息] set [老人亲属]=:lrqs where [合同号]=:hth"),
             {{QStringLiteral("lrqs"), summary}, {QStringLiteral("hth"), contract}}))
        return false;

    Query fees;
    fees.setSql(QStringLiteral("select * from [临时初始费] order by rowid"));
    if (!fees.open())
        return false;
    for (int r = 0; r < fees.rowCount(); ++r) {
        auto col = [&](const char16_t *name) { return fees.value(r, QString::fromUtf16(name)); };
        // A fee item without an amount is stored as zero rather than NULL, and both flags are
        // converted to plain booleans.
        if (!run(kFeeItemSql, {{QStringLiteral("hth"), contract}, {QStringLiteral("bm"), col(u"编码")},
                               {QStringLiteral("xm"), col(u"项目")}, {QStringLiteral("cytk"), col(u"出院退款").toBool()},
                               {QStringLiteral("je"), Money::fromVariantOrZero(col(u"金额")).toSql()},
                               {QStringLiteral("yx"), col(u"有效").toBool()}, {QStringLiteral("sm"), col(u"说明")}}))
            return false;
    }

    // Only the enquiry's record is marked here. The slot it had reserved is overwritten when the
    // new bed is taken at the end.
    if (displacedEnquiryNo != 0
        && !run(kCancelReservationSql, {{QStringLiteral("yyqx"), true}, {QStringLiteral("bh"), displacedEnquiryNo}}))
        return false;

    const QString room = trimmed(edit(21));
    const std::optional<int> bed = BedSlots::bedNumber(trimmed(edit(22)));
    if (callerMode == FromEnquiry && enquiryNo != 0) {
        // An enquiry admitted into another bed than it reserved gives its reservation up: the
        // slot is freed while it still shows this enquiry.
        Query enquiry;
        enquiry.setSql(TnurvoDMForm::fixedSql(QStringLiteral("ADOQ_zxjdbhxx")));
        enquiry.setParam(QStringLiteral("bh"), enquiryNo);
        if (!enquiry.open())
            return false;
        // The displaced reservation has been cancelled just before this read. If it belonged to
        // this same enquiry, it now reads as cancelled and nothing more is released.
        if (!enquiry.isEmpty() && !enquiry.value(QStringLiteral("预约撤销")).toBool()) {
            const QString reservedRoom = enquiry.text(QStringLiteral("预约房间")).trimmed();
            const std::optional<int> reservedBed = BedSlots::bedNumber(enquiry.text(QStringLiteral("床号")).trimmed());
            const bool sameBed = reservedRoom == room && reservedBed == bed;
            // With bed 2 of room 201 reserved and bed 1 of room 305 chosen, the reservation is
            // given up. With the same room and bed there is nothing to release, as the slot passes
            // straight to the resident.
            if (!reservedRoom.isEmpty() && !sameBed) {
                const std::optional<Slot> slot = reservedBed ? readSlot(reservedRoom, *reservedBed) : std::nullopt;
                if (slot && slot->state.toString() == kReserved && slot->occupant.trimmed() == QString::number(enquiryNo)
                    && !BedSlots::setStateAndOccupant(reservedRoom, *reservedBed, kFree, QStringLiteral("")))
                    return false;
                // The reservation is cancelled even when the slot no longer shows this enquiry or
                // its bed number cannot be read; in those cases the slot itself is left untouched.
                if (!run(kCancelReservationSql, {{QStringLiteral("yyqx"), true}, {QStringLiteral("bh"), enquiryNo}}))
                    return false;
            }
        }
        // Closes the enquiry as admitted today, whether or not it had reserved a bed.
        if (!run(QStringLiteral("update [咨询接待] set [状态]=:zt,[入住登记]=:rzdj where [编号]=:bh"),
                 {{QStringLiteral("zt"), QStringLiteral("入住")}, {QStringLiteral("rzdj"), today},
                  {QStringLiteral("bh"), enquiryNo}}))
            return false;
    }

    // The new bed is taken only by a state that holds one, and shows that state.
    const QString slotState = BedSlotStateFor(stateAfterSave);
    // Comes last, after the old bed and the enquiry's reservation have been released, so neither
    // release can undo it. A state that holds no bed leaves the slot as it is and still counts as
    // success.
    if (bed && !slotState.isEmpty() && !BedSlots::setStateAndOccupant(room, *bed, slotState, contract))
        return false;
    return true;
}

bool TlrxxForm::save()
{
    // All checks, including the questions put to the operator, come before the transaction opens,
    // so none of them holds it open while waiting for an answer.
    if (!DateEdit::refuseUnreadable(this) || !validate())
        return false;
    if (!checkChosenBed(trimmed(edit(1))))
        return false;
    QString contract = trimmed(edit(1));
    if (isNew) {
        const std::optional<QString> next = NextContractNumber();
        if (!next)
            return false;
        // A new resident is stored under the number obtained here, after the checks have passed,
        // and not under the text in edit(1). Later steps must use contract.
        contract = *next;
    }
    {
        // The braces end the transaction object before the callback runs, so the opener reads data
        // that is already committed. commit() is reached only if every statement in write()
        // succeeded.
        Transaction t;
        if (!t.active() || !write(contract) || !t.commit())
            return false;
    }
    if (afterSave)
        afterSave(contract);
    return true;
}

namespace {
// The dashboard as the saved window shows it, then the resident panel's own reading.
void showOnDashboard(const QString &contract)
{
    // The values are read from the window's own fields, so this has to run while the window is
    // still registered, as it is when save() calls back.
    auto *w = WindowRegistry::get<TlrxxForm>(QStringLiteral("lrxxForm"));
    if (!mainForm || !w)
        return;
    // A remark typed for this resident and not yet saved is the operator's: the record's save
    // does not write it, so reading the row again must not wipe it.
    const bool sameResident = mainForm->dashboardLabel(25)->text() == contract;
    auto text = [w](int n) { return w->edit(n)->text().trimmed(); };
    auto list = [w](int n) { return w->combo(n)->currentText().trimmed(); };
    // The position in this list decides the label: entry 0 goes to label 25, the state at entry 3
    // to label 28, and room and bed at entry 21 to label 46. Inserting an entry shifts all that
    // follow. Contract and state come from the save, since edit(1) and edit(24) may still show the
    // earlier text.
    const QStringList values{contract, text(2), w->DateEdit2->isoText(), w->stateAfterSave, text(5),
                             w->DateEdit1->isoText(), text(4), text(6), list(6), text(7), text(8), text(9),
                             list(8), text(11), text(12), text(13), text(14), text(17), text(18), list(9), list(10),
                             text(20) + u' ' + text(21) + u'-' + text(22) + QStringLiteral("床"), text(23)};
    for (int i = 0; i < values.size(); ++i)
        mainForm->dashboardLabel(25 + i)->setText(values[i]);
    // Called after the labels are filled, with the flag worked out before label 25 was
    // overwritten; read afterwards, it would always be true.
    if (ResidentShownAfterSave())
        ResidentShownAfterSave()(contract, sameResident);
}
}

// Adding and changing from the main window share the same refresh, so the dashboard moves to the
// saved resident in both cases.
void AddResidentFromMainWindow()
{
    OpenResidentRecord(true, TlrxxForm::FromMainWindow, nullptr, showOnDashboard);
}

void ModifyResidentFromMainWindow()
{
    OpenResidentRecord(false, TlrxxForm::FromMainWindow, nullptr, showOnDashboard);
}
