#include "admin/autobackup.h"

#include "core/srfform.h"
#include "core/startup.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/files.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>
#include <unistd.h>

namespace {
constexpr int kKeepDays = 30;
}

QString AutoBackupFolder()
{
    QString folder = ReadIniValue(QStringLiteral("AutoBackupFolder")).trimmed();
    if (folder == QLatin1String("~") || folder.startsWith(QLatin1String("~/")))
        folder = QDir::home().filePath(folder.mid(2));
    if (!folder.isEmpty())
        return QDir::cleanPath(folder);
    // Under Qt's test mode a user's own files are never touched: the copies stay beside the program.
    if (QStandardPaths::isTestModeEnabled())
        return Files::inProgramFolder(QStringLiteral("vmbak"));
    return QDir::home().filePath(QStringLiteral("vmbak"));
}

QString AutoBackupName(const QDate &day)
{
    return QStringLiteral("nur") + day.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".qvb");
}

namespace {
QString makeExitCopy(const DbFiles::CreationTime &creationTime)
{
    const QString folder = AutoBackupFolder();
    if (!DbFiles::makePrivateFolder(folder))
        return QStringLiteral("备份文件夹 %1 不能建立").arg(folder);
    // Only a folder of the user's own: the pruning deletes files in it.
    if (QFileInfo(folder).ownerId() != ::getuid())
        return QStringLiteral("备份文件夹 %1 不属于本用户").arg(folder);
    if (!Db::isOpen())
        return QStringLiteral("数据库未打开");
    const QDate today = Clock::today();
    const QString name = AutoBackupName(today);
    const QString why = DbFiles::snapshot(Db::connection(), QDir(folder).filePath(name), DatabasePassword());
    if (!why.isEmpty())
        return why;
    // Pruned only after today's copy stands checked: failing copies never eat the old ones.
    DbFiles::pruneBackups(folder, today, kKeepDays, name, creationTime);
    return QString();
}
}

QString AutoBackupOnExit(const DbFiles::CreationTime &creationTime)
{
    const QString why = makeExitCopy(creationTime);
    if (!why.isEmpty()) {
        // The exit goes on; the next start tells it.
        std::fprintf(stderr, "nurvo: %s\n", qUtf8Printable(why));
        LeaveNoteForNextStart(QStringLiteral("上次退出时的自动备份没有完成：%1").arg(why));
    }
    return why;
}
