/*
 * Plants files like those of killed runs in the data, backup and exit backup folders, starts the
 * program and compares what is left. Temporary files go in the three cases tried, whether the
 * database opens, is refused or is damaged. The old file of a swap and the work file go only when
 * the database is sound, since otherwise they may hold the data. A temporary file still in use and
 * names that merely resemble leftovers have to stay.
 */
#include "core/startup.h"
#include "platform/database.h"
#include "platform/leftovers.h"
#include "tests/admin/adminfixture.h"

// What killed runs leave, and what the start-up removes of it.
class TestLeftovers : public QObject {
    Q_OBJECT
private slots:
    void startUpSweeps_data();
    void startUpSweeps();
};

namespace {
QStringList filesIn(const QString &folder)
{
    // Hidden entries are asked for because some planted names begin with a dot. The program's lock
    // file is taken out so that the expected lists need not mention it.
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    files.removeAll(QStringLiteral("nurvo.lock"));
    return files;
}

// A failed QVERIFY here leaves only this helper; the test function goes on, though the failure is
// recorded.
void plant(const QString &folder, const QStringList &names)
{
    QDir().mkpath(folder);
    for (const QString &name : names) {
        QFile f(QDir(folder).filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("left by a killed run");
    }
}
}

void TestLeftovers::startUpSweeps_data()
{
    QTest::addColumn<QString>("live");
    QTest::newRow("the database opens") << "sound";
    // Then the old file of a swap and the work file may be all there is of the data.
    QTest::newRow("the database does not open") << "refused";
    QTest::newRow("the database opens damaged") << "damaged";
}

void TestLeftovers::startUpSweeps()
{
    QFETCH(QString, live);
    ProgramHarness h;
    QVERIFY(h.ok());
    if (live == QStringLiteral("damaged")) {
        // The pages of a table overwritten, as a failing disk leaves them.
        QVERIFY(fillVisitors(h, 100));
        const qint64 page = h.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        // SQLite counts pages from 1, so page n begins at (n - 1) * page size: root page 5 with
        // pages of 4096 bytes begins at 16384. Page 1 holds the schema and is not touched, so the
        // database can still open and the damage is left for the check to find.
        const qint64 root = h.scalar(QStringLiteral("select rootpage from sqlite_master where name='来访登记'")).toLongLong();
        Db::close();
        QFile f(h.databasePath());
        QVERIFY(f.open(QIODevice::ReadWrite) && f.seek((root - 1) * page));
        QCOMPARE(f.write(QByteArray(int(page), '\xa5')), page);
    }
    Db::close();
    const QString data = h.programFolder() + QStringLiteral("/data");
    const QString backup = h.programFolder() + QStringLiteral("/backup");
    const QString exits = h.programFolder() + QStringLiteral("/vmbak");
    // These survive a sweep. The ending "old" has three characters, where the temporary names
    // planted next have six.
    const QStringList mine = {QStringLiteral("notes.txt"), QStringLiteral("nur.qvd.restore-old")};
    plant(data, mine);
    plant(data, {QStringLiteral("nur.qvd.restore-a1B2c3"), QStringLiteral("nur.qvd.restore-a1B2c3-journal"),
                 QStringLiteral("nur.qvd.restore-d4e5f6-wal"), QStringLiteral("nur.qvd.restore-d4e5f6-shm"),
                 QStringLiteral(".nurvo-new-x1y2z3"), QStringLiteral(".nurvo-new-x1y2z3-journal"),
                 QStringLiteral(".nurvo-probe-q1w2e3")});
    const QStringList swapped = {QStringLiteral("nur.qvd.prev"), QStringLiteral("nur1.qvd"),
                                 QStringLiteral("nur1.qvd-journal")};
    plant(data, swapped);
    plant(backup, {QStringLiteral("nur.qvb"), QStringLiteral("nur.qvb.txt"), QStringLiteral("nur.qvb-abc123"),
                   QStringLiteral("nur.qvb-abc123-journal")});
    plant(exits, {QStringLiteral("nur100101.qvb"), QStringLiteral("other-abc123"), QStringLiteral("nur100101.qvb-zz9999"),
                  QStringLiteral("nur100101.qvb-zz9999-journal")});
    // A backup still being written by a run that is alive.
    Leftovers::Temporary running(backup, QStringLiteral("nur.qvb"));
    QVERIFY(running.ok());
    if (live == QStringLiteral("refused"))
        qputenv("NURVO_DB_PASSWORD", "not-the-password");

    const QString error = h.start();
    // The variable belongs to the whole process, so leaving it set would make the next data row
    // start with the wrong password too.
    qunsetenv("NURVO_DB_PASSWORD");
    QCOMPARE(error.isEmpty(), live != QStringLiteral("refused"));
    QStringList left = QStringList{QStringLiteral("nur.qvd")} + mine;
    if (live != QStringLiteral("sound"))
        left << swapped;
    // filesIn returns names in order, so the expected list is sorted before the two are compared.
    left.sort();
    // The open's check ends, and the event loop then runs what waits for its finding.
    Db::damage();
    QCoreApplication::processEvents();
    QCOMPARE(filesIn(data), left);
    QStringList backups = {QStringLiteral("nur.qvb"), QStringLiteral("nur.qvb.txt"),
                           QFileInfo(running.path()).fileName()};
    backups.sort();
    QCOMPARE(filesIn(backup), backups);
    QCOMPARE(filesIn(exits), (QStringList{QStringLiteral("nur100101.qvb"), QStringLiteral("other-abc123")}));
    running.remove();
}

QTEST_MAIN(TestLeftovers)
#include "tst_leftovers.moc"
