/*
 * Maps bed numbers 1 to 8 onto the columns and statements of a room row, in which each bed has its
 * own state and occupant column. Fixed tables hold the texts, pick() turns a bed number into an
 * entry, and the setters bind the values and run the statement. A number outside the range yields
 * an empty text, which is refused before it reaches the database. The remaining functions read and
 * limit the number of beds a room may have.
 */
#include "core/bedslots.h"

#include "core/nurvodmform.h"
#include "platform/dataset.h"
#include "platform/messages.h"

#include <QLineEdit>
#include <memory>

// Every column name of a bed and of a bed statement is written out here; none is ever made
// from data.
namespace {
const char16_t *const kStateFields[BedSlots::kBeds] = {u"1床", u"2床", u"3床", u"4床",
                                                      u"5床", u"6床", u"7床", u"8床"};
const char16_t *const kOccupantFields[BedSlots::kBeds] = {u"合同1", u"合同2", u"合同3", u"合同4",
                                                         u"合同5", u"合同6", u"合同7", u"合同8"};
const char16_t *const kSetState[BedSlots::kBeds] = {
    u"update [房间信息] set [1床]=:zt where [房间]=:fj",
    u"update [房间信息] set [2床]=:zt where [房间]=:fj",
    u"update [房间信息] set [3床]=:zt where [房间]=:fj",
    u"update [房间信息] set [4床]=:zt where [房间]=:fj",
    u"update [房间信息] set [5床]=:zt where [房间]=:fj",
    u"update [房间信息] set [6床]=:zt where [房间]=:fj",
    u"update [房间信息] set [7床]=:zt where [房间]=:fj",
    u"update [房间信息] set [8床]=:zt where [房间]=:fj",
};
const char16_t *const kSetStateAndOccupant[BedSlots::kBeds] = {
    u"update [房间信息] set [1床]=:zt,[合同1]=:ht where [房间]=:fj",
    u"update [房间信息] set [2床]=:zt,[合同2]=:ht where [房间]=:fj",
    u"update [房间信息] set [3床]=:zt,[合同3]=:ht where [房间]=:fj",
    u"update [房间信息] set [4床]=:zt,[合同4]=:ht where [房间]=:fj",
    u"update [房间信息] set [5床]=:zt,[合同5]=:ht where [房间]=:fj",
    u"update [房间信息] set [6床]=:zt,[合同6]=:ht where [房间]=:fj",
    u"update [房间信息] set [7床]=:zt,[合同7]=:ht where [房间]=:fj",
    u"update [房间信息] set [8床]=:zt,[合同8]=:ht where [房间]=:fj",
};
// Indexed by a count, not a bed: entry n sets the first n beds, each through its own parameter :1c
// to :nc. A count of 3 writes beds 1 to 3 and leaves 4 to 8 as they are. The occupant columns are
// not touched.
const char16_t *const kFreeBeds[BedSlots::kBeds] = {
    u"update [房间信息] set [1床]=:1c where [房间]=:fj",
    u"update [房间信息] set [1床]=:1c,[2床]=:2c where [房间]=:fj",
    u"update [房间信息] set [1床]=:1c,[2床]=:2c,[3床]=:3c where [房间]=:fj",
    u"update [房间信息] set [1床]=:1c,[2床]=:2c,[3床]=:3c,[4床]=:4c where [房间]=:fj",
    u"update [房间信息] set [1床]=:1c,[2床]=:2c,[3床]=:3c,[4床]=:4c,[5床]=:5c where [房间]=:fj",
    u"update [房间信息] set [1床]=:1c,[2床]=:2c,[3床]=:3c,[4床]=:4c,[5床]=:5c,[6床]=:6c where [房间]=:fj",
    u"update [房间信息] set [1床]=:1c,[2床]=:2c,[3床]=:3c,[4床]=:4c,[5床]=:5c,[6床]=:6c,[7床]=:7c where [房间]=:fj",
    u"update [房间信息] set [1床]=:1c,[2床]=:2c,[3床]=:3c,[4床]=:4c,[5床]=:5c,[6床]=:6c,[7床]=:7c,[8床]=:8c where [房间]=:fj",
};
// Finds rooms of a building where this bed has neither of two given states. In SQL a null state
// satisfies no <> comparison, so such a bed is not reported, in line with isInUse().
const char16_t *const kBuildingBedInUse[BedSlots::kBeds] = {
    u"select [房间] from [房间信息] where [楼宇编号]=:lybh and [1床]<>:zt1 and [1床]<>:zt2",
    u"select [房间] from [房间信息] where [楼宇编号]=:lybh and [2床]<>:zt1 and [2床]<>:zt2",
    u"select [房间] from [房间信息] where [楼宇编号]=:lybh and [3床]<>:zt1 and [3床]<>:zt2",
    u"select [房间] from [房间信息] where [楼宇编号]=:lybh and [4床]<>:zt1 and [4床]<>:zt2",
    u"select [房间] from [房间信息] where [楼宇编号]=:lybh and [5床]<>:zt1 and [5床]<>:zt2",
    u"select [房间] from [房间信息] where [楼宇编号]=:lybh and [6床]<>:zt1 and [6床]<>:zt2",
    u"select [房间] from [房间信息] where [楼宇编号]=:lybh and [7床]<>:zt1 and [7床]<>:zt2",
    u"select [房间] from [房间信息] where [楼宇编号]=:lybh and [8床]<>:zt1 and [8床]<>:zt2",
};

// The state and the number are tested within the update itself. A bed that has meanwhile been
// occupied, or reserved under another number, matches no row and is left alone.
const char16_t *const kFreeReservedBed[BedSlots::kBeds] = {
    u"update [房间信息] set [1床]=:zt,[合同1]=:ht where [房间]=:fj and [1床]='预约' and [合同1]=:bh",
    u"update [房间信息] set [2床]=:zt,[合同2]=:ht where [房间]=:fj and [2床]='预约' and [合同2]=:bh",
    u"update [房间信息] set [3床]=:zt,[合同3]=:ht where [房间]=:fj and [3床]='预约' and [合同3]=:bh",
    u"update [房间信息] set [4床]=:zt,[合同4]=:ht where [房间]=:fj and [4床]='预约' and [合同4]=:bh",
    u"update [房间信息] set [5床]=:zt,[合同5]=:ht where [房间]=:fj and [5床]='预约' and [合同5]=:bh",
    u"update [房间信息] set [6床]=:zt,[合同6]=:ht where [房间]=:fj and [6床]='预约' and [合同6]=:bh",
    u"update [房间信息] set [7床]=:zt,[合同7]=:ht where [房间]=:fj and [7床]='预约' and [合同7]=:bh",
    u"update [房间信息] set [8床]=:zt,[合同8]=:ht where [房间]=:fj and [8床]='预约' and [合同8]=:bh",
};

// Beds count from 1 and the tables from 0, so bed 3 reads entry 2. Numbers such as 0 or 9 give a
// null string instead of reading past the table.
QString pick(const char16_t *const table[BedSlots::kBeds], int bed)
{
    if (bed < 1 || bed > BedSlots::kBeds)
        return QString();
    return QString::fromUtf16(table[bed - 1]);
}

int g_maxBedsPerRoom = 4;

// Returns the data module's shared dataset, or a new one when there is no module. In the second
// case own keeps it alive, so the caller must hold own for as long as it uses the pointer.
Dataset *scratch(std::unique_ptr<Dataset> &own)
{
    if (nurvoDMForm)
        return nurvoDMForm->ADOQ_change;
    own = std::make_unique<Dataset>(QStringLiteral("ADOQ_change"));
    return own.get();
}
}

namespace BedSlots {
QString stateField(int bed) { return pick(kStateFields, bed); }
QString occupantField(int bed) { return pick(kOccupantFields, bed); }
QStringList stateFields()
{
    QStringList fields;
    for (const char16_t *name : kStateFields)
        fields.append(QString::fromUtf16(name));
    return fields;
}
QString setStateSql(int bed) { return pick(kSetState, bed); }
QString setStateAndOccupantSql(int bed) { return pick(kSetStateAndOccupant, bed); }
QString freeBedsSql(int count) { return pick(kFreeBeds, count); }
QString buildingBedInUseSql(int bed) { return pick(kBuildingBedInUse, bed); }
QString freeReservedBedSql(int bed) { return pick(kFreeReservedBed, bed); }

// Accepts exactly one digit from 1 to 8 after trimming: " 3 " gives 3, while "0", "9", "12" and
// empty text give no number.
std::optional<int> bedNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() != 1 || t[0] < u'1' || t[0] > u'8')
        return std::nullopt;
    return t[0].unicode() - u'0';
}

// Null, empty and 空闲 count as free. Each other state counts as in use, so a merely reserved bed
// (预约) does too.
bool isInUse(const QVariant &state)
{
    if (state.isNull())
        return false;
    const QString s = state.toString();
    return s != QStringLiteral("空闲") && !s.isEmpty();
}

namespace {
bool runBedStatement(const QString &sql, const QVariantMap &params)
{
    // An empty statement means the bed number was out of range; false is returned without touching
    // the shared dataset.
    if (sql.isEmpty())
        return false;
    std::unique_ptr<Dataset> own;
    Dataset *q = scratch(own);
    q->setSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q->setParam(it.key(), it.value());
    return q->exec();
}
}

// Changes the state only; the occupant column keeps its value. Use setStateAndOccupant() where
// both change, as it writes them in a single statement and neither can be stored without the
// other.
bool setState(const QString &room, int bed, const QString &state)
{
    return runBedStatement(setStateSql(bed), {{QStringLiteral("zt"), state}, {QStringLiteral("fj"), room}});
}

bool setStateAndOccupant(const QString &room, int bed, const QString &state, const QString &occupant)
{
    return runBedStatement(setStateAndOccupantSql(bed), {{QStringLiteral("zt"), state},
                                                         {QStringLiteral("ht"), occupant},
                                                         {QStringLiteral("fj"), room}});
}}

int maxBedsPerRoom()
{
    return g_maxBedsPerRoom;
}

// Values outside the range are moved to its nearest end: 0 becomes 1 and 12 becomes 8.
void setMaxBedsPerRoom(int beds)
{
    g_maxBedsPerRoom = qBound(1, beds, BedSlots::kBeds);
}

// A number is limited to the range, but text that is no number, or null, falls back to 4. So "6"
// gives 6, "12" gives 8, "0" gives 1 and "abc" gives 4.
int heldBedsPerRoom(const QVariant &stored)
{
    bool ok = false;
    const int n = stored.toString().trimmed().toInt(&ok);
    return ok ? qBound(1, n, BedSlots::kBeds) : 4;
}

// Returns the stored limit without applying it; it takes effect only once passed to
// setMaxBedsPerRoom(). A failed query or an empty table gives 4, the same as the initial value of
// g_maxBedsPerRoom.
int readMaxBedsPerRoom()
{
    Dataset q;
    q.setSql(QStringLiteral("select [最多床位] from [系统参数]"));
    if (!q.open() || q.isEmpty())
        return 4;
    return heldBedsPerRoom(q.value(QStringLiteral("最多床位")));
}

// Reads a typed bed count and, unlike the stored limit, refuses a bad one instead of adjusting it.
// An empty field counts as 1, which is also written back so the operator sees it. "abc", "0" and
// "9" each show a message, return the focus to the field and give no value, and the caller must
// then stop.
std::optional<int> BedSlots::readBedCount(QLineEdit *field)
{
    QString text = field->text().trimmed();
    if (text.isEmpty()) {
        text = QStringLiteral("1");
        field->setText(text);
    }
    bool ok = false;
    const int beds = text.toInt(&ok);
    QString refusal;
    if (!ok)
        refusal = QStringLiteral("“") + text + QStringLiteral("”不是有效的床位数！");
    else if (beds < 1)
        refusal = QStringLiteral("房间床位数最少是1！");
    if (!refusal.isEmpty()) {
        Messages::error(refusal);
        field->setFocus();
        return std::nullopt;
    }
    if (beds > kBeds) {
        Messages::warning(QStringLiteral("房间床位数最多是8，如有特殊需求请和开发商联系！"));
        field->setFocus();
        return std::nullopt;
    }
    return beds;
}
