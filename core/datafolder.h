// The program's hold on its data folder: the lock taken before the database opens and kept
// while the program runs, and the sweep of what a killed run left there.
#pragma once

#include <QString>

// Takes the lock of the database file (a refusal names the folder or the lock file, and
// nothing was written), then removes the temporaries of killed runs: beside the file, and
// through the hooks of Hooks::kStartSweep in the subsystems' folders.
QString TakeDataFolder(const QString &databaseFile);
// Starts taking the lock in a thread of its own, for TakeDataFolder to finish: the lock file is
// synced to the disk, which the start-up need not wait for while it shows the splash.
void BeginTakingDataFolder(const QString &databaseFile);
// The database opened: once its check has found it sound (when the event loop runs), the old
// file of a swap and the compaction's work file go too.
void DataFileOpened(const QString &databaseFile);
void ReleaseDataFolder();
