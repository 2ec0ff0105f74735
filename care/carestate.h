// A resident's state as the care windows act on it: read afresh from the database (the
// dashboard may show an older one), shown on the dashboard when it is that resident, and the
// leave's moves of the resident and the bed, guarded so that they never undo a newer state.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace CareState {
// [状态] of the resident as stored; empty when there is no such resident.
QString stored(const QString &contractNo);

// When the dashboard shows the resident: Label28 and the tab buttons from the stored state,
// the leave tab read again; with pendingCharges also the pending charges for that state.
void showOnDashboard(const QString &contractNo, bool pendingCharges = false);

// The tab handlers' check on the selected resident: the stored state shown first, then the
// action refused with a message when that state does not allow it.
bool requireSelectedIn(const QStringList &states);
// "该老人当前状态为“X”，不能Y！"
QString refusal(const QString &state, const QString &action);
// The states whose services, nursing and accident records are kept: "试住", "入住", "请假".
const QStringList &activeStates();
// The record tabs' check (any of their buttons): the selected resident in one of those.
bool requireSelectedActive(const QString &caption);

// The resident's room and bed as [老人信息] holds them; nothing when the bed is not 1..8.
struct Bed {
    QString room;
    int number = 0;
};
std::optional<Bed> bedOf(const QString &contractNo);

// A leave starts: the resident "请假" (3) and the bed "请假".
bool startLeave(const QString &contractNo);
// A leave ends (returned or deleted while open): the resident back to "入住" (2) and the bed
// to "使用", only while the resident is still "请假" and no other leave of the resident is
// open, and the bed only while it is "请假". True when nothing failed.
bool endLeave(const QString &contractNo, int leaveNo);
}
