// Maintenance figures over a 100 MB database: the backup with its check, and the compaction,
// each beside the least a checked copy does (a snapshot, its sync, its check and the rename)
// in the same run.
#include "admin/dbfiles.h"
#include "bench/common/backupfloor.h"
#include "platform/database.h"
#include "schema/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
// Looked at only between batches, so the file may end somewhat above these 104,857,600 bytes.
const qint64 kTargetBytes = 100LL * 1024 * 1024;
const int kRounds = 3;

// Returns an empty string on success, else the reason. It leaves the connection open, and main's
// first snapshot depends on that.
QString fill(const QString &path, const QString &password)
{
    Schema::Options options;
    options.superPassword = QStringLiteral("bench-super");
    options.dbPassword = password;
    if (const Schema::Result made = Schema::createDatabase(path, options); !made.error.isEmpty())
        return made.error;
    if (const QString e = Db::open(path, password); !e.isEmpty())
        return e;
    // Visitors with a kilobyte of remarks each, in batches, until the file reaches the size;
    // a tenth deleted again, so that the compaction has something to give back.
    while (QFileInfo(path).size() < kTargetBytes) {
        // One transaction per batch of 5,000 rows: 500 random bytes in hex make 1,000 characters
        // of remarks, so a batch adds roughly 5 MB and about twenty reach the target.
        Transaction t;
        QSqlQuery q(Db::connection());
        if (!q.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<5000) "
                                   "insert into [来访登记] ([合同号],[受访老人],[来访人],[备注]) "
                                   "select printf('%06d', abs(random()) % 100000), '老人', '来访人'||i, "
                                   "hex(randomblob(500)) from n")))
            return q.lastError().text();
        if (!t.commit())
            return QStringLiteral("commit failed");
    }
    QSqlQuery q(Db::connection());
    if (!q.exec(QStringLiteral("delete from [来访登记] where [编号] % 10 = 0")))
        return q.lastError().text();
    return QString();
}

// Takes a copy to sort, so the caller's order stays. With three rounds it returns v[1], a time
// really measured; the vector must not be empty.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Milliseconds of one run; a failed run ends the benchmark.
double timed(const std::function<QString()> &work)
{
    QElapsedTimer clock;
    clock.start();
    const QString why = work();
    // Read before the result is looked at, so reporting is not timed; 2,500,000 ns give 2.5 ms.
    const double ms = clock.nsecsElapsed() / 1e6;
    if (!why.isEmpty()) {
        std::fprintf(stderr, "failed: %s\n", qUtf8Printable(why));
        std::exit(1);
    }
    return ms;
}

void print(const char *what, double ms, double floor)
{
    std::printf("%-22s %9.1f ms   floor (checked copy) %9.1f ms   ratio %.2f\n", what, ms, floor, ms / floor);
}
}

int main(int argc, char **argv)
{
    // Qt needs the application object before it loads an SQL driver, so this stands ahead of the
    // first open.
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString password = Db::kDefaultPassword;
    const QString live = dir.filePath(QStringLiteral("nur.qvd"));
    if (const QString why = fill(live, password); !why.isEmpty()) {
        std::fprintf(stderr, "cannot make the database: %s\n", qUtf8Printable(why));
        return 1;
    }
    std::printf("database: %.1f MB, %d rounds each, medians\n", QFileInfo(live).size() / 1048576.0, kRounds);
    const QString floorFile = dir.filePath(QStringLiteral("floor.qvb"));
    const QString backupFile = dir.filePath(QStringLiteral("nur.qvb"));
    std::vector<double> floors, backups, compactions;
    // The compaction gets the means to close and reopen the live database. The second lambda holds
    // live and password by reference, so both must outlive it.
    const DbFiles::Reconnect connection{[] { Db::close(); }, [&] { return Db::open(live, password); }};
    // The compaction comes last in a round: in the first, the floor and the backup still copy the
    // file as fill left it, with a tenth of its rows deleted.
    for (int round = 0; round < kRounds; ++round) {
        floors.push_back(timed([&] {
            return Bench::checkedCopy(live, floorFile) ? QString() : QStringLiteral("the floor's copy failed");
        }));
        backups.push_back(timed([&] { return DbFiles::snapshot(Db::connection(), backupFile, password); }));
        compactions.push_back(timed([&] { return DbFiles::compact(live, password, connection); }));
    }
    const double floor = median(floors);
    print("backup with its check", median(backups), floor);
    print("compaction", median(compactions), floor);
    // Printed for the reader to compare with the ratio above; the exit code does not depend on it.
    std::printf("aim: backup with its check within 1.50 of the floor\n");
    // Closed before dir goes out of scope and removes the folder with the database in it.
    Db::close();
    return 0;
}
