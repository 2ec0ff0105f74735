// Compacts a database and is killed (SIGKILL) at the stage named on its command line, or
// after a number of microseconds: what a power cut or a crash leaves behind.
#include "admin/dbfiles.h"
#include "platform/database.h"

#include <QCoreApplication>

#include <csignal>
#include <thread>
#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString password = QString::fromLocal8Bit(argv[2]);
    const QString when = QString::fromLocal8Bit(argv[3]);
    if (!Db::open(path, password).isEmpty())
        return 3;
    bool isDelay = false;
    const long delay = when.toLong(&isDelay);
    if (isDelay)
        std::thread([delay] {
            ::usleep(useconds_t(delay));
            ::raise(SIGKILL);
        }).detach();
    const int stage = isDelay ? -1 : when.mid(5).toInt(); // "stage<n>"
    DbFiles::Reconnect connection;
    connection.close = [] { Db::close(); };
    connection.reopen = [&] { return Db::open(path, password); };
    const QString why = DbFiles::compact(Db::connection(), path, password, connection, [stage](DbFiles::Stage s) {
        if (int(s) == stage)
            ::raise(SIGKILL);
    });
    return why.isEmpty() ? 0 : 1;
}
