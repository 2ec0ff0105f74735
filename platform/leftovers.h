// Every temporary file the program and makedb make, named so that one sweep knows it: a kill
// in the middle of a backup, a restore or a compaction leaves at most what the next start (or
// the next such operation) removes.
#pragma once

#include <QString>
#include <QStringList>

namespace Leftovers {
// A new empty file "<stem>-XXXXXX" in folder, readable by its owner only and marked as in use
// while the object lives (a sweep in another process leaves it alone). The file itself stays
// unless removed.
class Temporary {
public:
    Temporary(const QString &folder, const QString &stem);
    ~Temporary();
    Temporary(const Temporary &) = delete;
    Temporary &operator=(const Temporary &) = delete;
    bool ok() const { return m_fd >= 0; }
    QString path() const { return m_path; }
    // Drops the mark. Before the file is opened by name elsewhere in this process for locking
    // (the program's connection), since closing our handle would drop that connection's locks.
    void release();
    // Removes the file and its side files.
    void remove();

private:
    int m_fd = -1;
    QString m_path;
};

// Beside the live file "nur.qvd": the compaction's work file "nur1.qvd", the old file a swap
// keeps until the new one answers, and the stem of the restore's copies.
QString workFile(const QString &live);
QString previousFile(const QString &live);
QString restoreStem(const QString &live);
// The stem of makedb's new files.
QString newDatabaseStem();

// What a killed backup left in folder: "nur.qvb-XXXXXX" and "nurYYMMDD.qvb-XXXXXX" with their
// side files, none still in use. Returns the names removed.
QStringList sweepBackups(const QString &folder);
// makedb's new files that no run is still writing.
QStringList sweepNewDatabases(const QString &folder);
// What a killed restore, compaction, makedb or open left beside the live file; the work file
// and the old file too once the live file has opened sound (before, they may be all there
// is). keep is never removed; the live file's own journal never is (it is its recovery).
QStringList sweepDataFolder(const QString &live, bool liveSound, const QString &keep = QString());
}
