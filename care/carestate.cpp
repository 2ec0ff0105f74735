/*
 * Reads a resident's stored state, decides from it whether an action may go on, and moves resident
 * and bed through a leave. The checks go to the database first and bring an outdated dashboard up
 * to date before they answer. The leave moves change the resident's row first and the bed second,
 * and a resident without a usable bed number counts as success. The end of a leave is conditional
 * in SQL, so a state set by someone else in the meantime stays.
 */
#include "care/carestate.h"

#include "charges/pendingcharges.h"
#include "core/mainform.h"
#include "core/nurvodmform.h"
#include "core/residenttab.h"
#include "platform/dataset.h"
#include "platform/messages.h"
#include "residents/residentpanel.h"
#include "settings/bedslots.h"

#include <QLabel>

namespace {
const QString kOnLeave = QStringLiteral("请假");
const QString kIn = QStringLiteral("入住");

const char kResidentRow[] = "select [状态],[初始费],[房间],[床位] from [老人信息] where [合同号]=:hth";
// No condition on the former state: the caller has to check it before a leave starts.
const char kLeaveStarts[] = "update [老人信息] set [状态]=:zt,[顺序]=3 where [合同号]=:hth";
// Another open leave keeps the resident away.
const char kLeaveEnds[] = "update [老人信息] set [状态]=:zt,[顺序]=2 where [合同号]=:hth and [状态]=:was "
                          "and not exists (select 1 from [老人请假] where [合同号]=:hth2 and [状态]=:open and [编号]<>:bh)";

void prepare(Query &q, const QString &sql, const QVariantMap &params)
{
    q.setSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
}

bool run(Query &q, const QString &sql, const QVariantMap &params)
{
    prepare(q, sql, params);
    return q.exec();
}

// The resident's row; false (closed) when it cannot be read or there is none.
bool readResident(Query &q, const QString &contractNo)
{
    prepare(q, QString::fromUtf8(kResidentRow), {{QStringLiteral("hth"), contractNo}});
    return q.open() && !q.isEmpty();
}

// One bed of a room from one state to another; the column comes from the table of eight.
bool moveBed(const CareState::Bed &bed, const QString &from, const QString &to)
{
    // The column name cannot be bound as a parameter, so it is put into the text; it comes from
    // BedSlots, not from user input. A number without a column leaves nothing to move.
    const QString slot = BedSlots::stateField(bed.number);
    if (slot.isEmpty())
        return true;
    Query q;
    QVariantMap params{{QStringLiteral("zt"), to}, {QStringLiteral("fj"), bed.room}};
    QString sql = QStringLiteral("update [房间信息] set [%1]=:zt where [房间]=:fj").arg(slot);
    // With a former state given, the bed changes only while it still has that state. A bed that
    // has moved on matches no row, which is not a failure, as only the execution counts.
    if (!from.isEmpty()) {
        sql += QStringLiteral(" and [%1]=:was").arg(slot);
        params.insert(QStringLiteral("was"), from);
    }
    return run(q, sql, params);
}
}

QString CareState::stored(const QString &contractNo)
{
    Query q;
    // An unreadable row and a missing resident both give an empty state, which is in none of the
    // lists of allowed states.
    if (!readResident(q, contractNo))
        return QString();
    return q.text(QStringLiteral("状态"));
}

void CareState::showOnDashboard(const QString &contractNo, bool pendingCharges)
{
    // Another resident's dashboard must not be overwritten with this one's state.
    if (!mainForm || contractNo.isEmpty() || SelectedContract() != contractNo)
        return;
    Query q;
    if (!readResident(q, contractNo))
        return;
    const QString state = q.text(QStringLiteral("状态"));
    mainForm->dashboardLabel(28)->setText(state);
    EnableTabButtonsForState(state, q.value(QStringLiteral("初始费")).toInt() != 0);
    // The leave tab's dataset is closed before its parameter changes and opened again for this
    // resident; the grid is laid out only when that worked.
    Dataset *leaves = nurvoDMForm->ADOQ_mainlrqj;
    leaves->close();
    leaves->setParam(QStringLiteral("hth"), contractNo);
    if (leaves->open())
        mainForm->layOutTabGrid(mainForm->DBGrid4);
    // The variant follows the state just read, not the label's former text.
    if (pendingCharges)
        RefreshPendingCharges(contractNo, PendingVariantForState(state));
}

QString CareState::refusal(const QString &state, const QString &action)
{
    return QStringLiteral("该老人当前状态为“%1”，不能%2！").arg(state, action);
}

bool CareState::requireSelectedIn(const QStringList &states)
{
    const QString contract = SelectedContract();
    const QString state = stored(contract);
    // The label is corrected before the decision, so a refusal does not contradict what the
    // dashboard shows.
    if (mainForm && mainForm->dashboardLabel(28)->text() != state)
        showOnDashboard(contract);
    if (states.contains(state))
        return true;
    Messages::warning(refusal(state, QStringLiteral("进行此操作")));
    return false;
}

const QStringList &CareState::activeStates()
{
    static const QStringList states = {QStringLiteral("试住"), kIn, kOnLeave};
    return states;
}

// The caption is ignored, because every button of a record tab follows the same rule; the
// parameter is there for the tab's check signature.
bool CareState::requireSelectedActive(const QString &)
{
    return requireSelectedIn(activeStates());
}

std::optional<CareState::Bed> CareState::bedOf(const QString &contractNo)
{
    Query q;
    if (!readResident(q, contractNo))
        return std::nullopt;
    // Room and bed come from the same row, so they belong together even if the resident has just
    // moved.
    const auto number = BedSlots::bedNumber(q.text(QStringLiteral("床位")));
    if (!number)
        return std::nullopt;
    return Bed{q.text(QStringLiteral("房间")), *number};
}

bool CareState::startLeave(const QString &contractNo)
{
    Query q;
    if (!run(q, QString::fromUtf8(kLeaveStarts), {{QStringLiteral("zt"), kOnLeave}, {QStringLiteral("hth"), contractNo}}))
        return false;
    const auto bed = bedOf(contractNo);
    // The empty former state makes this move unconditional: the bed becomes "请假" whatever it was.
    return !bed || moveBed(*bed, QString(), kOnLeave);
}

bool CareState::endLeave(const QString &contractNo, int leaveNo)
{
    Query q;
    // The contract number is bound twice, once for the resident and once for the inner query. The
    // ended leave is left out by its number, as it may still be stored as open.
    if (!run(q, QString::fromUtf8(kLeaveEnds),
             {{QStringLiteral("zt"), kIn}, {QStringLiteral("hth"), contractNo}, {QStringLiteral("was"), kOnLeave},
              {QStringLiteral("hth2"), contractNo}, {QStringLiteral("open"), kOnLeave}, {QStringLiteral("bh"), leaveNo}}))
        return false;
    // No row changed means a newer state or another open leave. With leaves 7 and 8 open, ending 7
    // finds 8 and stops here, so the bed stays "请假"; ending 8 later releases both.
    if (q.rowsAffected() == 0)
        return true;
    const auto bed = bedOf(contractNo);
    return !bed || moveBed(*bed, kOnLeave, QStringLiteral("使用"));
}
