/*
 * Wraps Qt's file calls for the maintenance windows and settles what happens when a target exists
 * already or a file is missing. Paths below the program's folder are built by inProgramFolder from
 * programFolder, which reads the one shared value, g_programFolder. Failure is reported through
 * the return value, without a message to the operator.
 */
#include "platform/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {
QString g_programFolder;
}

QString Files::programFolder()
{
    // While g_programFolder is empty, the folder of the running executable is used.
    return g_programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : g_programFolder;
}

void Files::setProgramFolder(const QString &folder)
{
    g_programFolder = folder;
}

QString Files::inProgramFolder(const QString &relative)
{
    return QDir(programFolder()).filePath(relative);
}

bool Files::copy(const QString &from, const QString &to, bool overwrite)
{
    // QFile::copy does not replace an existing target, so the old file has to go first. Without
    // overwrite it stays and the result is false.
    if (QFileInfo::exists(to)) {
        if (!overwrite || !QFile::remove(to))
            return false;
    }
    return QFile::copy(from, to);
}

bool Files::rename(const QString &from, const QString &to, bool overwrite)
{
    if (QFileInfo::exists(to)) {
        if (!overwrite || !QFile::remove(to))
            return false;
    }
    return QFile::rename(from, to);
}

bool Files::remove(const QString &path)
{
    // A path that does not exist counts as removed; false means that an existing file could not be
    // deleted.
    return !QFileInfo::exists(path) || QFile::remove(path);
}

bool Files::makeFolder(const QString &path)
{
    return QDir().mkpath(path);
}

bool Files::exists(const QString &path)
{
    return QFileInfo::exists(path);
}

QDateTime Files::creationTime(const QString &path)
{
    const QFileInfo info(path);
    const QDateTime born = info.birthTime();
    return born.isValid() ? born : info.lastModified();
}

bool Files::ownerOnly(QFileDevice &file)
{
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QList<qint64> Files::openedElsewhere(const QString &path)
{
    QList<qint64> holders;
    struct stat file;
    // Device and inode identify the file, so a holder is found even if it opened the file through
    // a hard link of another name.
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return holders;
    const qint64 self = ::getpid();
    const QDir processes(QStringLiteral("/proc"));
    for (const QString &entry : processes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid || pid == self)
            continue;
        const QDir fds(processes.filePath(entry + QStringLiteral("/fd")));
        for (const QString &fd : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
            struct stat opened;
            // stat follows the descriptor's link to the open file itself. One match settles the
            // process, so no id is listed twice.
            if (::stat(QFile::encodeName(fds.filePath(fd)).constData(), &opened) == 0 && opened.st_dev == file.st_dev
                && opened.st_ino == file.st_ino) {
                holders << pid;
                break;
            }
        }
    }
    return holders;
}
