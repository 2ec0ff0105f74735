// The copy of the database that every exit leaves, one file a day, kept for 30 days.
#pragma once

#include "admin/dbfiles.h"

#include <QDate>
#include <QString>

// "AutoBackupFolder" of section [nurvo] in the INI file beside the program; by default the
// folder "vmbak" in the user's home ("~/" at its start means the home too).
QString AutoBackupFolder();
// nurYYMMDD.qvb of the day.
QString AutoBackupName(const QDate &day);

// The exit's backup: today's copy written and checked, then copies older than 30 days
// deleted, never today's. Silent: nothing it meets stops the exit; what went wrong is left for
// the next start to tell, and returned (empty when the copy was made).
QString AutoBackupOnExit(const DbFiles::CreationTime &creationTime = DbFiles::birthTime);
