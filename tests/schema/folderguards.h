// Test fixtures that make writing really fail, for root as well: a folder that takes no new
// files, a file-size limit that stops every write, and a second connection holding a file locked.
#pragma once

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

inline bool folderTakesNewFiles(const QString &folder)
{
    QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    probe.close();
    probe.remove();
    return true;
}

// The permission bits stop others; root is stopped only by the immutable flag.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString &path) : m_path(path)
    {
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ExeOwner);
        if (folderTakesNewFiles(m_path))
            m_immutable = setImmutable(true);
        m_ok = !folderTakesNewFiles(m_path);
    }
    ~ReadOnlyFolder()
    {
        if (m_immutable)
            setImmutable(false);
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;
    bool ok() const { return m_ok; }

private:
    bool setImmutable(bool on)
    {
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    QString m_path;
    bool m_immutable = false;
    bool m_ok = false;
};

// No file may grow past one byte while it stands: a new file can be made, not written.
class NoFileWrites {
public:
    NoFileWrites()
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_before);
        rlimit limit = m_before;
        limit.rlim_cur = 1;
        m_ok = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~NoFileWrites()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    NoFileWrites(const NoFileWrites &) = delete;
    NoFileWrites &operator=(const NoFileWrites &) = delete;
    bool ok() const { return m_ok; }

private:
    rlimit m_before{};
    void (*m_signal)(int) = nullptr;
    bool m_ok = false;
};

// Another program's exclusive lock on the file, or its reading in WAL mode (which the file
// cannot leave meanwhile), as long as it stands.
class FileLocker {
public:
    enum How { Exclusive, WalOpen };
    explicit FileLocker(const QString &path, How how = Exclusive)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db.setDatabaseName(path);
        QSqlQuery q(db);
        m_ok = db.open()
               && (how == Exclusive ? q.exec(QStringLiteral("BEGIN EXCLUSIVE"))
                                    : q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) && q.next()
                                          && q.value(0).toString() == QLatin1String("wal")
                                          && q.exec(QStringLiteral("BEGIN"))
                                          && q.exec(QStringLiteral("select count(*) from sqlite_master")) && q.next());
    }
    ~FileLocker()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(kName, false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(kName);
    }
    FileLocker(const FileLocker &) = delete;
    FileLocker &operator=(const FileLocker &) = delete;
    bool ok() const { return m_ok; }

private:
    static inline const QString kName = QStringLiteral("locker");
    bool m_ok = false;
};
