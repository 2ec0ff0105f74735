// A second process on a database file. Killed (SIGKILL) in the middle of a compaction, a restore
// or a backup, at the stage named on its command line or after a number of microseconds: what a
// power cut or a crash leaves behind. Or holding the file: "hold" keeps a write transaction
// open, "open" an idle connection, until a line comes on its input; then it writes a row named
// after its mode and ends.
//   dbchild compact|restore|backup FILE PASSWORD WHEN [SOURCE|TARGET]
//   dbchild hold|open FILE PASSWORD
#include "admin/dbfiles.h"
#include "platform/database.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {
void say(const char *text)
{
    std::printf("%s\n", text);
    std::fflush(stdout);
}

int holdTheFile(const QString &mode)
{
    QSqlQuery q(Db::connection());
    const bool writing = mode == QLatin1String("hold");
    if (writing && !q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return 4;
    if (writing ? !q.exec(QStringLiteral("insert into [来访登记] ([来访人]) values('hold')"))
                : !q.exec(QStringLiteral("select count(*) from [来访登记]")))
        return 5;
    q.finish();
    say(writing ? "held" : "open");
    std::string line;
    std::getline(std::cin, line);
    const bool done = writing ? q.exec(QStringLiteral("COMMIT"))
                              : q.exec(QStringLiteral("insert into [来访登记] ([来访人]) values('open')"));
    say(done ? "committed" : "failed");
    return done ? 0 : 1;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4)
        return 2;
    const QString operation = QString::fromLocal8Bit(argv[1]);
    const QString path = QString::fromLocal8Bit(argv[2]);
    const QString password = QString::fromLocal8Bit(argv[3]);
    if (!Db::open(path, password).isEmpty())
        return 3;
    if (operation == QLatin1String("hold") || operation == QLatin1String("open"))
        return holdTheFile(operation);
    if (argc < 5)
        return 2;
    const QString when = QString::fromLocal8Bit(argv[4]);
    const QString other = argc > 5 ? QString::fromLocal8Bit(argv[5]) : QString();
    bool isDelay = false;
    const long delay = when.toLong(&isDelay);
    if (isDelay)
        std::thread([delay] {
            ::usleep(useconds_t(delay));
            ::raise(SIGKILL);
        }).detach();
    const int stage = isDelay ? -1 : when.mid(5).toInt(); // "stage<n>"
    const DbFiles::StageHook killAt = [stage](DbFiles::Stage s) {
        if (int(s) == stage)
            ::raise(SIGKILL);
    };
    DbFiles::Reconnect connection;
    connection.close = [] { Db::close(); };
    connection.reopen = [&] { return Db::open(path, password); };
    QString why;
    if (operation == QLatin1String("compact"))
        why = DbFiles::compact(path, password, connection, killAt);
    else if (operation == QLatin1String("restore"))
        why = DbFiles::restore(other, path, password, connection, killAt);
    else if (operation == QLatin1String("backup"))
        why = DbFiles::snapshot(Db::connection(), other, password);
    else
        return 2;
    return why.isEmpty() ? 0 : 1;
}
