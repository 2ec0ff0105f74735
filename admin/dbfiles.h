// The file operations on the database: copies, checks and swaps that never leave the data
// only in a file a later step deletes, and never report success before the data answers.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace DbFiles {
// Writes a consistent copy of the open database to target: VACUUM INTO a new file of mode
// 0600 beside the target, checked, flushed to the disk and renamed over the target (a link
// of that name is replaced, never followed). The target is untouched on failure. Returns an
// empty text on success, else a text naming the file.
QString snapshot(QSqlDatabase db, const QString &target, const QString &databasePassword);

// Whether a file is a sound database of this program: it opens read-only in a connection of
// its own with the database password, passes the quick check and holds every table of the
// program. Empty text when it is, else why not.
QString check(const QString &path, const QString &databasePassword);

// What the swap does to the program's connection: close it (and every dataset on it), and
// open it again, answering a probe, or say why not.
struct Reconnect {
    std::function<void()> close;
    std::function<QString()> reopen;
};

// Stages of the swaps, for the tests that stop the process at each.
enum class Stage { Copied, Checked, Closed, Swapped, Reopened };
using StageHook = std::function<void(Stage)>;

// Puts the file chosen for a restore in place of the live database: refuses the live file
// itself and its side files, checks the source, holds the live file against every other
// process (refused while one has it open or locked, the connection left open), copies the
// source beside it, checks the copy, closes the connection, swaps the copy in and reopens;
// the old file stays until the reopened database answers and is put back otherwise.
// Leftovers of killed runs go first. Empty text on success.
QString restore(const QString &source, const QString &live, const QString &databasePassword,
                const Reconnect &connection, const StageHook &stage = {});

// Holds the live file as the restore does (refused the same way), compacts it into the work
// file (nur1.qvd beside it), checks that, closes the connection and renames the work file
// over the database, keeping the old file until the reopened one answers. A work file left
// over is removed first: the live file is the data.
QString compact(const QString &live, const QString &databasePassword, const Reconnect &connection,
                const StageHook &stage = {});
QString workFilePath(const QString &live);

// The calendar date a backup copy counts from: its creation time where the file system
// reports one (the UTC date), else the date in its name nurYYMMDD.qvb, else its last change.
using CreationTime = std::function<QDateTime(const QFileInfo &)>;
QDate backupDate(const QFileInfo &file, const CreationTime &creationTime);
// Deletes the regular files "*.qvb" of the folder dated more than keepDays before today,
// except keep (today's copy). Links and folders are never touched. Returns the names deleted.
QStringList pruneBackups(const QString &folder, const QDate &today, int keepDays, const QString &keep,
                         const CreationTime &creationTime);
// The file system's creation time, invalid where it reports none.
QDateTime birthTime(const QFileInfo &file);

// A folder made (with its missing parents) readable by its owner only.
bool makePrivateFolder(const QString &path);
}
