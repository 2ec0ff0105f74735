// One program at a time on a data folder: a lock file there, held while the program runs or
// makedb writes a file in it. A lock left by a killed process is taken over.
#pragma once

#include <QString>
#include <memory>

class QLockFile;

class DatabaseLock {
public:
    explicit DatabaseLock(const QString &databaseFile);
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock &) = delete;
    DatabaseLock &operator=(const DatabaseLock &) = delete;

    // Empty text when held (or when the folder does not exist: then there is no file to guard
    // and the open says what is missing), else why not, naming the folder or the lock file.
    // Nothing is written when it refuses.
    QString take();
    void release();
    bool held() const;
    QString databaseFile() const { return m_databaseFile; }

    // "nurvo.lock" beside the database file.
    static QString lockFilePath(const QString &databaseFile);

private:
    QString m_databaseFile;
    std::unique_ptr<QLockFile> m_lock;
};
