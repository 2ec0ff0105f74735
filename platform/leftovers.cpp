#include "platform/leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QStringList kSideSuffixes = {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};
// What QTemporaryFile puts in place of XXXXXX.
const QString kUnique = QStringLiteral("-[A-Za-z0-9]{6}");
const QString kSides = QStringLiteral("(-journal|-wal|-shm)?");

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

bool unlinkFile(const QString &path)
{
    return ::unlink(encoded(path).constData()) == 0;
}

// A temporary whose maker still runs holds its mark; one that cannot be opened is no one's.
bool inUse(const QString &path)
{
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return busy;
}

// Removes the entries of folder whose whole name matches; a side file goes with its file,
// and for marked temporaries both stay while the file is in use. Folders are never touched,
// links are removed as links. The fixed names are never opened: one may be a second name of
// the live file, and closing a handle on it would drop this process's locks there.
QStringList sweep(const QString &folder, const QString &pattern, const QString &keep, bool marked = true)
{
    QStringList removed;
    const QDir dir(folder);
    if (!dir.exists())
        return removed;
    const QRegularExpression matching(QRegularExpression::anchoredPattern(pattern));
    const QString kept = keep.isEmpty() ? QString() : QFileInfo(keep).absoluteFilePath();
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &name : names) {
        if (!matching.match(name).hasMatch())
            continue;
        QString owner = dir.filePath(name);
        for (const QString &suffix : kSideSuffixes)
            if (owner.endsWith(suffix) && names.contains(name.chopped(suffix.size())))
                owner.chop(suffix.size());
        if (owner == kept || dir.filePath(name) == kept || (marked && inUse(owner)))
            continue;
        struct stat st;
        if (::lstat(encoded(dir.filePath(name)).constData(), &st) == 0 && !S_ISDIR(st.st_mode)
            && unlinkFile(dir.filePath(name)))
            removed << name;
    }
    return removed;
}
}

Leftovers::Temporary::Temporary(const QString &folder, const QString &stem)
{
    QTemporaryFile file(QDir(folder).filePath(stem + QStringLiteral("-XXXXXX")));
    file.setAutoRemove(false);
    if (!file.open())
        return;
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    m_path = file.fileName();
    file.close();
    m_fd = ::open(encoded(m_path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
        return;
    // Swept away by another process between the two steps.
    release();
    unlinkFile(m_path);
    m_path.clear();
}

Leftovers::Temporary::~Temporary()
{
    release();
}

void Leftovers::Temporary::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void Leftovers::Temporary::remove()
{
    release();
    if (m_path.isEmpty())
        return;
    unlinkFile(m_path);
    for (const QString &suffix : kSideSuffixes)
        unlinkFile(m_path + suffix);
}

QString Leftovers::workFile(const QString &live)
{
    const QFileInfo info(live);
    return QDir(info.absolutePath()).filePath(info.completeBaseName() + QStringLiteral("1.") + info.suffix());
}

QString Leftovers::previousFile(const QString &live)
{
    return QFileInfo(live).absoluteFilePath() + QStringLiteral(".prev");
}

QString Leftovers::restoreStem(const QString &live)
{
    return QFileInfo(live).fileName() + QStringLiteral(".restore");
}

QString Leftovers::newDatabaseStem()
{
    return QStringLiteral(".nurvo-new");
}

QStringList Leftovers::sweepBackups(const QString &folder)
{
    return sweep(folder, QStringLiteral("nur(\\d{6})?\\.qvb") + kUnique + kSides, QString());
}

QStringList Leftovers::sweepNewDatabases(const QString &folder)
{
    return sweep(folder, QRegularExpression::escape(newDatabaseStem()) + kUnique + kSides, QString());
}

QStringList Leftovers::sweepDataFolder(const QString &live, bool liveSound, const QString &keep)
{
    const QFileInfo info(live);
    const QString folder = info.absolutePath();
    const QStringList temporaries = {
        QRegularExpression::escape(restoreStem(live)) + kUnique + kSides,
        // The open's probe of the folder.
        QStringLiteral("\\.nurvo-probe") + kUnique,
    };
    QStringList removed = sweepNewDatabases(folder);
    removed << sweep(folder, QStringLiteral("(%1)").arg(temporaries.join(u'|')), keep);
    if (liveSound) {
        const QStringList fixed = {QRegularExpression::escape(QFileInfo(workFile(live)).fileName()) + kSides,
                                   QRegularExpression::escape(QFileInfo(previousFile(live)).fileName()) + kSides};
        removed << sweep(folder, QStringLiteral("(%1)").arg(fixed.join(u'|')), keep, false);
    }
    return removed;
}
