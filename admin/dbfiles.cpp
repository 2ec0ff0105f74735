#include "admin/dbfiles.h"

#include "platform/database.h"
#include "platform/files.h"
#include "platform/leftovers.h"
#include "schema/schema.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool syncPath(const QString &path, int flags)
{
    const int fd = ::open(encoded(path).constData(), flags);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool syncFile(const QString &path)
{
    return syncPath(path, O_RDONLY);
}

// The rename itself reaches the disk only with its folder.
bool syncFolder(const QString &folder)
{
    return syncPath(folder, O_RDONLY | O_DIRECTORY);
}

// rename(2): the target name is replaced in one step, a link of that name included.
bool replaceFile(const QString &from, const QString &to)
{
    return ::rename(encoded(from).constData(), encoded(to).constData()) == 0;
}

bool removeFile(const QString &path)
{
    return ::unlink(encoded(path).constData()) == 0 || errno == ENOENT;
}

QString vacuumInto(QSqlDatabase &db, const QString &path)
{
    return Db::vacuumInto(db, path);
}

QString copyBytes(const QString &from, const QString &to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return out.errorString();
    QByteArray buffer;
    while (!in.atEnd()) {
        buffer = in.read(1 << 20);
        if (buffer.isEmpty() && in.error() != QFileDevice::NoError)
            return in.errorString();
        if (out.write(buffer) != buffer.size())
            return out.errorString();
    }
    if (!out.flush())
        return out.errorString();
    if (::fsync(out.handle()) != 0)
        return systemError();
    return QString();
}

bool sameFile(const QString &a, const QString &b)
{
    struct stat sa, sb;
    return ::stat(encoded(a).constData(), &sa) == 0 && ::stat(encoded(b).constData(), &sb) == 0
        && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

const QStringList &sideSuffixes()
{
    static const QStringList s = {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};
    return s;
}

QString prevPath(const QString &live)
{
    return Leftovers::previousFile(live);
}

// The live file held against every other connection from before the copy until the swap:
// SQLite's exclusive lock, taken and kept by a connection of its own, and no other process
// holding the file open (it would go on writing into the old file after the rename). Taken
// while the program's connection is still open and idle: a refusal leaves it working, and
// SQLite keeps the lock when that connection closes later.
class LiveGuard {
public:
    ~LiveGuard() { release(); }
    QString take(const QString &live)
    {
        m_live = live;
        m_open = true;
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
        // mode=rw: never an empty file made in place of a lost one.
        QString uriPath = QFileInfo(live).absoluteFilePath();
        uriPath.replace(u'%', QStringLiteral("%25")).replace(u'?', QStringLiteral("%3f")).replace(u'#', QStringLiteral("%23"));
        db.setDatabaseName(QStringLiteral("file:") + uriPath + QStringLiteral("?mode=rw"));
        if (!db.open())
            return QStringLiteral("无法打开数据库文件 %1：%2").arg(native(live), db.lastError().text());
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")) || !q.exec(QStringLiteral("BEGIN EXCLUSIVE"))
            || !q.exec(QStringLiteral("COMMIT")))
            return QStringLiteral("数据库文件 %1 正被其他程序锁定（%2），请退出其他程序后再试")
                .arg(native(live), q.lastError().text());
        return othersHolding();
    }
    QSqlDatabase db() const { return QSqlDatabase::database(kName, false); }
    QString othersHolding() const
    {
        const QList<qint64> holders = Files::openedElsewhere(m_live);
        if (holders.isEmpty())
            return QString();
        QStringList ids;
        for (qint64 pid : holders)
            ids << QString::number(pid);
        return QStringLiteral("数据库文件 %1 正被其他程序打开（进程 %2），请退出其他程序后再试")
            .arg(native(m_live), ids.join(QStringLiteral("、")));
    }
    void release()
    {
        if (m_open)
            Db::closeConnection(kName);
        m_open = false;
    }

private:
    inline static const QString kName = QStringLiteral("nurvo-live-guard");
    QString m_live;
    bool m_open = false;
};

// The old file under a second name until the new one answers: a hard link, so the live name
// never stands empty; where links are not made, a copy through the guard (a copy through a
// handle of our own would drop the guard's lock when closed).
QString keepOld(const QString &live, LiveGuard &guard)
{
    const QString prev = prevPath(live);
    if (!removeFile(prev))
        return QStringLiteral("无法删除旧的备用文件 %1：%2").arg(native(prev), systemError());
    if (::link(encoded(live).constData(), encoded(prev).constData()) == 0)
        return QString();
    QSqlDatabase db = guard.db();
    const QString copied = vacuumInto(db, prev);
    if (!copied.isEmpty()) {
        removeFile(prev);
        return QStringLiteral("无法保留原数据库文件 %1：%2").arg(native(prev), copied);
    }
    return QString();
}

// The connection back after a refusal, the reason kept first.
QString refused(const QString &why, const DbFiles::Reconnect &connection)
{
    const QString reopened = connection.reopen();
    return reopened.isEmpty() ? why : why + u'\n' + reopened;
}

// The new file, already checked and on the disk, goes in place of the live one while the
// guard holds it.
QString swapIn(const QString &fresh, Leftovers::Temporary *mark, const QString &live, LiveGuard &guard,
               const DbFiles::Reconnect &connection, const DbFiles::StageHook &stage)
{
    // Our handle on the new file goes before anything opens it by name to lock it.
    if (mark)
        mark->release();
    const QString folder = QFileInfo(live).absolutePath();
    connection.close();
    if (stage)
        stage(DbFiles::Stage::Closed);
    if (const QString kept = keepOld(live, guard); !kept.isEmpty()) {
        removeFile(fresh);
        guard.release();
        return refused(kept, connection);
    }
    // Opened meanwhile by a process that would write into the old file after the rename.
    if (const QString others = guard.othersHolding(); !others.isEmpty()) {
        removeFile(fresh);
        removeFile(prevPath(live));
        guard.release();
        return refused(others, connection);
    }
    // Side files of the old file would be replayed onto the new one.
    for (const QString &suffix : sideSuffixes())
        removeFile(live + suffix);
    if (!replaceFile(fresh, live)) {
        const QString why = QStringLiteral("无法用 %1 替换数据库文件 %2：%3").arg(native(fresh), native(live), systemError());
        removeFile(fresh);
        removeFile(prevPath(live));
        guard.release();
        return refused(why, connection);
    }
    syncFolder(folder);
    guard.release();
    if (stage)
        stage(DbFiles::Stage::Swapped);
    const QString opened = connection.reopen();
    if (opened.isEmpty()) {
        removeFile(prevPath(live));
        syncFolder(folder);
        if (stage)
            stage(DbFiles::Stage::Reopened);
        return QString();
    }
    // The new file does not answer: the old one comes back.
    connection.close();
    for (const QString &suffix : sideSuffixes())
        removeFile(live + suffix);
    QString why = QStringLiteral("新的数据库文件不能打开：%1").arg(opened);
    if (!replaceFile(prevPath(live), live))
        return why + QStringLiteral("\n原数据库文件保存在 %1").arg(native(prevPath(live)));
    syncFolder(folder);
    const QString back = connection.reopen();
    return back.isEmpty() ? why + QStringLiteral("\n原数据库文件已经放回。") : why + u'\n' + back;
}
}

QString DbFiles::snapshot(QSqlDatabase db, const QString &target, const QString &databasePassword)
{
    const QFileInfo targetInfo(target);
    const QString folder = targetInfo.absolutePath();
    if (!QFileInfo::exists(folder))
        return QStringLiteral("备份路径 %1 不存在").arg(native(folder));
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("备份路径 %1 不是文件夹").arg(native(folder));
    if (targetInfo.isDir())
        return QStringLiteral("备份文件 %1 是一个文件夹").arg(native(target));
    Leftovers::sweepBackups(folder);
    Leftovers::Temporary temporary(folder, targetInfo.fileName());
    if (!temporary.ok())
        return QStringLiteral("不能在备份路径 %1 中写入文件").arg(native(folder));
    QString why = vacuumInto(db, temporary.path());
    if (!why.isEmpty())
        why = QStringLiteral("无法写入备份文件 %1：%2").arg(native(target), why);
    else if (!syncFile(temporary.path()))
        why = QStringLiteral("无法写入备份文件 %1：%2").arg(native(target), systemError());
    else if (const QString bad = check(temporary.path(), databasePassword); !bad.isEmpty())
        why = QStringLiteral("备份文件 %1 检查失败：%2").arg(native(target), bad);
    else if (!replaceFile(temporary.path(), target))
        why = QStringLiteral("无法写入备份文件 %1：%2").arg(native(target), systemError());
    if (!why.isEmpty()) {
        temporary.remove();
        return why;
    }
    syncFolder(folder);
    return QString();
}

QString DbFiles::check(const QString &path, const QString &databasePassword)
{
    static int serial = 0;
    const QString name = QStringLiteral("nurvo-check-%1").arg(++serial);
    // A read-only look at a file in WAL mode makes side files it cannot remove again.
    QStringList made;
    for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (!QFileInfo::exists(path + suffix))
            made << path + suffix;
    QString why = Db::openConnection(name, path, databasePassword, Db::Access::ReadOnly);
    if (why.isEmpty()) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        QSqlQuery q(db);
        if (const QString damage = Db::damageOf(db); !damage.isEmpty())
            why = QStringLiteral("数据库文件 %1 已损坏：%2").arg(native(path), damage);
        if (why.isEmpty()) {
            QSet<QString> tables;
            if (q.exec(QStringLiteral("select name from sqlite_master where type='table'")))
                while (q.next())
                    tables.insert(q.value(0).toString());
            QStringList missing;
            for (const QString &table : Schema::tableNames())
                if (!tables.contains(table))
                    missing << u'[' + table + u']';
            if (!missing.isEmpty())
                why = QStringLiteral("数据库文件 %1 缺少本系统的数据表 %2")
                          .arg(native(path), missing.mid(0, 5).join(QStringLiteral("、")));
        }
    }
    Db::closeConnection(name);
    if (QFileInfo(path + QStringLiteral("-wal")).size() == 0)
        for (const QString &side : made)
            removeFile(side);
    return why;
}

QString DbFiles::restore(const QString &source, const QString &live, const QString &databasePassword,
                         const Reconnect &connection, const StageHook &stage)
{
    const QFileInfo info(source);
    if (!info.exists())
        return QStringLiteral("恢复文件 %1 不存在").arg(native(source));
    if (!info.isFile())
        return QStringLiteral("恢复文件 %1 不是文件").arg(native(source));
    const QString liveName = QFileInfo(live).absoluteFilePath();
    const QString chosen = info.canonicalFilePath();
    QStringList ownNames = {liveName, prevPath(liveName), workFilePath(liveName)};
    for (const QString &suffix : sideSuffixes())
        ownNames << liveName + suffix;
    for (const QString &own : ownNames)
        if (chosen == QFileInfo(own).canonicalFilePath() || sameFile(source, own))
            return QStringLiteral("%1 是正在使用的数据库文件，不能用它恢复").arg(native(source));
    if (const QString bad = check(source, databasePassword); !bad.isEmpty())
        return QStringLiteral("恢复文件 %1 不能使用：%2").arg(native(source), bad);

    const QString folder = QFileInfo(liveName).absolutePath();
    Leftovers::sweepDataFolder(liveName, Db::damage().isEmpty(), chosen);
    LiveGuard guard;
    if (const QString held = guard.take(liveName); !held.isEmpty())
        return held;
    Leftovers::Temporary copy(folder, Leftovers::restoreStem(liveName));
    QString why;
    if (!copy.ok())
        why = QStringLiteral("不能在数据文件夹 %1 中写入文件").arg(native(folder));
    else {
        // What a backup in WAL mode still holds in its log comes along.
        QStringList from = {source};
        if (QFileInfo(source + QStringLiteral("-wal")).size() > 0)
            from << source + QStringLiteral("-wal");
        for (const QString &file : from) {
            const QString to = copy.path() + file.mid(source.size());
            if (const QString failed = copyBytes(file, to); !failed.isEmpty()) {
                why = QStringLiteral("无法把 %1 复制到数据文件夹 %2：%3").arg(native(file), native(folder), failed);
                break;
            }
        }
    }
    if (why.isEmpty() && stage)
        stage(Stage::Copied);
    // Opened once for writing, the copy takes the journal the program uses and leaves no
    // side files (a backup in WAL mode would leave them beside the live file).
    if (why.isEmpty()) {
        const QString name = QStringLiteral("nurvo-restore-copy");
        const QString opened = Db::openConnection(name, copy.path(), databasePassword, Db::Access::ReadWrite);
        Db::closeConnection(name);
        if (!opened.isEmpty())
            why = QStringLiteral("复制到数据文件夹的文件不能打开：%1").arg(opened);
        else if (const QString bad = check(copy.path(), databasePassword); !bad.isEmpty())
            why = QStringLiteral("复制到数据文件夹的文件检查失败：%1").arg(bad);
        else if (!syncFile(copy.path()))
            why = QStringLiteral("无法写入数据文件夹 %1：%2").arg(native(folder), systemError());
    }
    if (!why.isEmpty()) {
        copy.remove();
        return why;
    }
    if (stage)
        stage(Stage::Checked);
    return swapIn(copy.path(), &copy, liveName, guard, connection, stage);
}

QString DbFiles::workFilePath(const QString &live)
{
    return Leftovers::workFile(live);
}

QString DbFiles::compact(const QString &live, const QString &databasePassword, const Reconnect &connection,
                         const StageHook &stage)
{
    const QString liveName = QFileInfo(live).absoluteFilePath();
    const QString work = workFilePath(liveName);
    // The live file is open and answering, so a work file left over holds nothing of worth.
    Leftovers::sweepDataFolder(liveName, Db::damage().isEmpty());
    if (!removeFile(work))
        return QStringLiteral("无法删除上次留下的工作文件 %1：%2").arg(native(work), systemError());
    LiveGuard guard;
    if (const QString held = guard.take(liveName); !held.isEmpty())
        return held;
    // The work file keeps its fixed name: the program's lock and the guard keep other runs off it.
    QString why;
    const int fd = ::open(encoded(work).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        why = QStringLiteral("无法建立工作文件 %1：%2").arg(native(work), systemError());
    else
        ::close(fd);
    if (why.isEmpty()) {
        QSqlDatabase db = guard.db();
        why = vacuumInto(db, work);
        // The guard's copy holds the file's scratch tables; the program's connection has its own.
        if (why.isEmpty() && Db::isOpen() && QFileInfo(Db::path()) == QFileInfo(liveName))
            why = Db::copyScratchRows(Db::connection(), work);
        if (!why.isEmpty())
            why = QStringLiteral("无法写入工作文件 %1：%2").arg(native(work), why);
        else if (!syncFile(work))
            why = QStringLiteral("无法写入工作文件 %1：%2").arg(native(work), systemError());
    }
    if (why.isEmpty() && stage)
        stage(Stage::Copied);
    if (why.isEmpty()) {
        if (const QString bad = check(work, databasePassword); !bad.isEmpty())
            why = QStringLiteral("工作文件 %1 检查失败：%2").arg(native(work), bad);
    }
    if (!why.isEmpty()) {
        removeFile(work);
        return why;
    }
    if (stage)
        stage(Stage::Checked);
    return swapIn(work, nullptr, liveName, guard, connection, stage);
}

QDateTime DbFiles::birthTime(const QFileInfo &file)
{
    return file.birthTime();
}

QDate DbFiles::backupDate(const QFileInfo &file, const CreationTime &creationTime)
{
    const QDateTime born = creationTime ? creationTime(file) : QDateTime();
    if (born.isValid())
        return born.toUTC().date();
    static const QRegularExpression dated(QStringLiteral("^nur(\\d\\d)(\\d\\d)(\\d\\d)\\.qvb$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = dated.match(file.fileName());
    if (m.hasMatch()) {
        const QDate named(2000 + m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (named.isValid())
            return named;
    }
    return file.lastModified().toUTC().date();
}

QStringList DbFiles::pruneBackups(const QString &folder, const QDate &today, int keepDays, const QString &keep,
                                  const CreationTime &creationTime)
{
    QStringList deleted;
    const QDate oldest = today.addDays(-keepDays);
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList({QStringLiteral("*.qvb")},
                                                    QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink() || !entry.isFile() || entry.fileName() == keep)
            continue;
        const QDate date = backupDate(entry, creationTime);
        if (date.isValid() && date < oldest && removeFile(entry.absoluteFilePath()))
            deleted << entry.fileName();
    }
    return deleted;
}

bool DbFiles::makePrivateFolder(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.isDir();
    const QString parent = info.absolutePath();
    if (!QDir().mkpath(parent))
        return false;
    return ::mkdir(encoded(info.absoluteFilePath()).constData(), 0700) == 0 && ::chmod(encoded(path).constData(), 0700) == 0;
}
