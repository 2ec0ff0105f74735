// Named points where a subsystem adds work to a step of the core without the core knowing
// it: the arrears rebuild of the login's reminders, the backup at exit and the like.
#pragma once

#include <QString>
#include <functional>

namespace Hooks {
// The login's reminders, before the reminders window decides whether it shows: each hook
// rebuilds a list of things to remind (the arrears list).
inline const QString kLoginReminders = QStringLiteral("login.reminders");
// The exit, confirmed, before the login window closes and the connection goes (the backup).
inline const QString kExit = QStringLiteral("exit");
// A resident shown on the main window's dashboard, its labels filled and its buttons set, before
// its tabs open: each hook shows what else belongs to the resident (the pending charges).
inline const QString kResidentShown = QStringLiteral("dashboard.resident");

// The start-up, the database file locked and not yet open: each hook removes what a killed
// run of its subsystem left in folders of its own (the backup folders).
inline const QString kStartSweep = QStringLiteral("start.sweep");

using Hook = std::function<void()>;
// Hooks run in the order they were added.
void add(const QString &point, Hook hook);
bool has(const QString &point);
// Runs every hook of the point; false when there is none.
bool run(const QString &point);
// Forgets the hooks of one point, or of all.
void remove(const QString &point);
void clear();
}
