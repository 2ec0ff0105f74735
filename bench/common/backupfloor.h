// The floor of a checked backup, shared by the benchmarks that time one: the least it does is
// a snapshot into a new file beside the target, its sync, its check, the rename over the
// target and the folder's sync.
#pragma once

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace Bench {
inline bool syncPath(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    const bool done = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return done;
}

// From a connection of its own: the program's has TEMP twins of its scratch tables, which a
// plain VACUUM INTO there would trip over.
inline bool checkedCopy(const QString &database, const QString &target)
{
    const QString fresh = target + QStringLiteral(".floor");
    QFile::remove(fresh);
    bool ok = false;
    {
        QSqlDatabase from = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-floor-copy"));
        from.setDatabaseName(database);
        if (from.open()) {
            QSqlQuery q(from);
            q.prepare(QStringLiteral("VACUUM INTO ?"));
            q.addBindValue(fresh);
            ok = q.exec();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-floor-copy"));
    if (!ok || !syncPath(fresh))
        return false;
    {
        QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-floor-check"));
        copy.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        copy.setDatabaseName(fresh);
        ok = copy.open();
        QSqlQuery check(copy);
        ok = ok && check.exec(QStringLiteral("PRAGMA quick_check")) && check.next()
             && check.value(0).toString() == QLatin1String("ok");
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-floor-check"));
    return ok && ::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(target).constData()) == 0
           && syncPath(QFileInfo(target).absolutePath());
}
}
