#include "admin/dbfiles.h"

#include "platform/database.h"
#include "schema/schema.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>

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

// A new empty file only its owner may read, with a name no one else has taken.
QString newPrivateFile(const QString &folder, const QString &stem)
{
    QTemporaryFile file(QDir(folder).filePath(stem + QStringLiteral("-XXXXXX")));
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QString path = file.fileName();
    file.close();
    return path;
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
    return live + QStringLiteral(".prev");
}

// The old file under a second name until the new one answers: a hard link, so the live name
// never stands empty.
QString keepOld(const QString &live)
{
    const QString prev = prevPath(live);
    if (!removeFile(prev))
        return QStringLiteral("无法删除旧的备用文件 %1：%2").arg(native(prev), systemError());
    if (::link(encoded(live).constData(), encoded(prev).constData()) == 0)
        return QString();
    const QString copied = copyBytes(live, prev);
    if (!copied.isEmpty()) {
        removeFile(prev);
        return QStringLiteral("无法保留原数据库文件 %1：%2").arg(native(prev), copied);
    }
    return QString();
}

// The new file, already checked and on the disk, goes in place of the live one.
QString swapIn(const QString &fresh, const QString &live, const DbFiles::Reconnect &connection,
               const DbFiles::StageHook &stage)
{
    const QString folder = QFileInfo(live).absolutePath();
    connection.close();
    if (stage)
        stage(DbFiles::Stage::Closed);
    if (const QString kept = keepOld(live); !kept.isEmpty()) {
        removeFile(fresh);
        const QString reopened = connection.reopen();
        return reopened.isEmpty() ? kept : kept + u'\n' + reopened;
    }
    // Side files of the old file would be replayed onto the new one.
    for (const QString &suffix : sideSuffixes())
        removeFile(live + suffix);
    if (!replaceFile(fresh, live)) {
        const QString why = QStringLiteral("无法用 %1 替换数据库文件 %2：%3").arg(native(fresh), native(live), systemError());
        removeFile(fresh);
        removeFile(prevPath(live));
        const QString reopened = connection.reopen();
        return reopened.isEmpty() ? why : why + u'\n' + reopened;
    }
    syncFolder(folder);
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
    const QString temporary = newPrivateFile(folder, targetInfo.fileName());
    if (temporary.isEmpty())
        return QStringLiteral("不能在备份路径 %1 中写入文件").arg(native(folder));
    QString why = vacuumInto(db, temporary);
    if (!why.isEmpty())
        why = QStringLiteral("无法写入备份文件 %1：%2").arg(native(target), why);
    else if (!syncFile(temporary))
        why = QStringLiteral("无法写入备份文件 %1：%2").arg(native(target), systemError());
    else if (const QString bad = check(temporary, databasePassword); !bad.isEmpty())
        why = QStringLiteral("备份文件 %1 检查失败：%2").arg(native(target), bad);
    else if (!replaceFile(temporary, target))
        why = QStringLiteral("无法写入备份文件 %1：%2").arg(native(target), systemError());
    if (!why.isEmpty()) {
        removeFile(temporary);
        return why;
    }
    syncFolder(folder);
    return QString();
}

QString DbFiles::check(const QString &path, const QString &databasePassword)
{
    static int serial = 0;
    const QString name = QStringLiteral("nurvo-check-%1").arg(++serial);
    QString why = Db::openConnection(name, path, databasePassword, Db::Access::ReadOnly);
    if (!why.isEmpty())
        return why;
    {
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
    const QString stem = QFileInfo(liveName).fileName() + QStringLiteral(".restore");
    // A restore killed half-way left its copy behind; only a restore makes such files.
    const QStringList left = QDir(folder).entryList({stem + QStringLiteral("-??????")}, QDir::Files | QDir::Hidden);
    for (const QString &name : left) {
        const QString path = QDir(folder).filePath(name);
        if (!sameFile(path, source))
            removeFile(path);
    }
    const QString copy = newPrivateFile(folder, stem);
    if (copy.isEmpty())
        return QStringLiteral("不能在数据文件夹 %1 中写入文件").arg(native(folder));
    if (const QString why = copyBytes(source, copy); !why.isEmpty()) {
        removeFile(copy);
        return QStringLiteral("无法把 %1 复制到数据文件夹 %2：%3").arg(native(source), native(folder), why);
    }
    if (stage)
        stage(Stage::Copied);
    if (const QString bad = check(copy, databasePassword); !bad.isEmpty()) {
        removeFile(copy);
        return QStringLiteral("复制到数据文件夹的文件检查失败：%1").arg(bad);
    }
    if (stage)
        stage(Stage::Checked);
    return swapIn(copy, liveName, connection, stage);
}

QString DbFiles::workFilePath(const QString &live)
{
    const QFileInfo info(live);
    return QDir(info.absolutePath()).filePath(info.completeBaseName() + QStringLiteral("1.") + info.suffix());
}

QString DbFiles::compact(QSqlDatabase db, const QString &live, const QString &databasePassword,
                         const Reconnect &connection, const StageHook &stage)
{
    const QString liveName = QFileInfo(live).absoluteFilePath();
    const QString work = workFilePath(liveName);
    // The live file is open and answering, so a work file left over holds nothing of worth.
    if (!removeFile(work))
        return QStringLiteral("无法删除上次留下的工作文件 %1：%2").arg(native(work), systemError());
    const int fd = ::open(encoded(work).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return QStringLiteral("无法建立工作文件 %1：%2").arg(native(work), systemError());
    ::close(fd);
    QString why = vacuumInto(db, work);
    // The connection is closed below: no handle of it may outlive that.
    db = QSqlDatabase();
    if (!why.isEmpty())
        why = QStringLiteral("无法写入工作文件 %1：%2").arg(native(work), why);
    else if (!syncFile(work))
        why = QStringLiteral("无法写入工作文件 %1：%2").arg(native(work), systemError());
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
    return swapIn(work, liveName, connection, stage);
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
