/*
 * Takes, reports and gives up a lock file beside a database file, by way of QLockFile. When take()
 * cannot get the lock, it works out what stands in the way and words the refusal accordingly.
 * Success alone moves the lock into m_lock, which held() and release() go by; the destructor
 * releases it.
 */
#include "platform/databaselock.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <cerrno>
#include <csignal>

namespace {
QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Signal 0 is not delivered but tests whether the process exists; EPERM means that it does, under
// another user. A pid of 0 or below would address process groups, so it counts as not running.
bool running(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}
}

DatabaseLock::DatabaseLock(const QString &databaseFile) : m_databaseFile(QFileInfo(databaseFile).absoluteFilePath()) {}

DatabaseLock::~DatabaseLock()
{
    release();
}

QString DatabaseLock::lockFilePath(const QString &databaseFile)
{
    return QDir(QFileInfo(databaseFile).absolutePath()).filePath(QStringLiteral("nurvo.lock"));
}

bool DatabaseLock::held() const
{
    return m_lock && m_lock->isLocked();
}

void DatabaseLock::release()
{
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
}

QString DatabaseLock::take()
{
    if (held())
        return QString();
    const QString folder = QFileInfo(m_databaseFile).absolutePath();
    if (!QFileInfo(folder).isDir())
        return QString();
    const QString path = lockFilePath(m_databaseFile);
    auto lock = std::make_unique<QLockFile>(path);
    // Only a dead holder makes a lock stale: a copy running for days keeps it.
    lock->setStaleLockTime(0);
    // A lock being written by a copy starting this very moment reads as foreign for an instant.
    if (lock->tryLock(200)) {
        m_lock = std::move(lock);
        return QString();
    }
    const QString prefix = QStringLiteral("无法打开数据库文件 %1：").arg(native(m_databaseFile));
    if (lock->error() != QLockFile::LockFailedError)
        return prefix
               + QStringLiteral("程序不能在数据文件夹 %1 中建立锁文件 %2（文件夹只读、没有写入权限或者磁盘已满），"
                                "请让该文件夹可以写入后再试")
                     .arg(native(folder), native(path));
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock->getLockInfo(&pid, &host, &application))
        return prefix + QStringLiteral("数据文件夹 %1 中的锁文件 %2 不是本系统写的，无法判断是否有别的程序在使用该文件夹。"
                              "请确认没有本系统的程序在运行后删除这个文件，再启动")
            .arg(native(folder), native(path));
    // A pid means something only on the machine that wrote it, so the host is settled before
    // running() is asked. An empty host name counts as this machine.
    const bool here = host.isEmpty() || host == QSysInfo::machineHostName();
    if (!here)
        return prefix + QStringLiteral("计算机 %1 上的另一个本系统程序正在使用数据文件夹 %2，同一个数据文件夹只能由一个程序使用。"
                              "请先退出那个程序")
            .arg(host, native(folder));
    if (running(pid))
        return prefix + QStringLiteral("另一个本系统程序（进程 %1）正在使用数据文件夹 %2，同一个数据文件夹只能由一个程序使用。"
                              "请使用已经打开的程序，或者先退出它")
            .arg(pid)
            .arg(native(folder));
    // The holder was on this machine and is gone, yet tryLock could not take its file over.
    return prefix + QStringLiteral("已经结束的程序（进程 %1）留下的锁文件 %2 不能删除，请检查数据文件夹 %3 的权限")
        .arg(pid)
        .arg(native(path), native(folder));
}
