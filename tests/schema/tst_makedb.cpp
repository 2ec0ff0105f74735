#include "platform/databaselock.h"
#include "platform/password.h"
#include "tests/harness/harness.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {
const QString kConnection = QStringLiteral("tst_makedb");

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run makedb(const QStringList &arguments, const std::function<void()> &inChild = {})
{
    QProcess process;
    if (inChild)
        process.setChildProcessModifier(inChild);
    process.start(QStringLiteral(MAKEDB_PATH), arguments);
    Run run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The stored value of one row, read through a connection of the test's own.
QString storedValue(const QString &path, const QString &sql)
{
    QString value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(sql, db);
            if (q.next())
                value = q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(kConnection);
    return value;
}

QString superHash(const QString &path)
{
    return storedValue(path, QStringLiteral("select [操作密码] from [操作人员] where [操作人员]='超级用户'"));
}

QString dbHash(const QString &path)
{
    return storedValue(path, QStringLiteral("select value from nurvo_meta where key='db_password'"));
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}
}

class MakedbTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Harness::failOnWarnings(); }
    void generatedPasswordIsPrintedOnce();
    void givenPasswordsAreUsedAndNotPrinted();
    void refusesExistingFile();
    void changesDatabasePassword();
    void resetsSuperPassword();
    void resetRefused_data();
    void resetRefused();
    void failedBuildLeavesNothing();
    void killedRunLeavesNothingToTheNext();
    void refusedWhileTheFolderIsInUse_data();
    void refusedWhileTheFolderIsInUse();
    void usageErrors_data();
    void usageErrors();
    void help();
};

void MakedbTest::generatedPasswordIsPrintedOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nur.qvd"));
    const Run run = makedb({path});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.count(QStringLiteral("超级用户 password: ")), 1);
    const QString password = run.out.section(QStringLiteral("超级用户 password: "), 1).section(QLatin1Char('\n'), 0, 0);
    QVERIFY(!password.isEmpty());
    QVERIFY(!run.err.contains(password));

    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("nur.qvd")});
    QVERIFY(PasswordMatches(superHash(path), password));
    QVERIFY(PasswordMatches(dbHash(path), QStringLiteral("xr41pk93moda")));
}

void MakedbTest::givenPasswordsAreUsedAndNotPrinted()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nur.qvd"));
    const Run run = makedb({QStringLiteral("--super-password"), QStringLiteral("Su-Pw9"),
                            QStringLiteral("--db-password"), QStringLiteral("Db-Pw7"), path});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(!run.out.contains(QStringLiteral("Su-Pw9")));
    QVERIFY(!run.out.contains(QStringLiteral("password:")));
    QVERIFY(PasswordMatches(superHash(path), QStringLiteral("Su-Pw9")));
    QVERIFY(PasswordMatches(dbHash(path), QStringLiteral("Db-Pw7")));
    QVERIFY(!PasswordMatches(dbHash(path), QStringLiteral("xr41pk93moda")));
}

void MakedbTest::refusesExistingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nur.qvd"));
    QCOMPARE(makedb({QStringLiteral("--super-password"), QStringLiteral("first"), path}).exitCode, 0);
    const QString before = superHash(path);

    const Run again = makedb({QStringLiteral("--super-password"), QStringLiteral("second"), path});
    QCOMPARE(again.exitCode, 1);
    QVERIFY(again.err.contains(QStringLiteral("already exists")));
    QVERIFY(!again.out.contains(QStringLiteral("password")));
    QCOMPARE(superHash(path), before);
    QVERIFY(PasswordMatches(superHash(path), QStringLiteral("first")));
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("nur.qvd")});
}

void MakedbTest::changesDatabasePassword()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nur.qvd"));
    QCOMPARE(makedb({QStringLiteral("--super-password"), QStringLiteral("s"), path}).exitCode, 0);
    const QString before = dbHash(path);

    const Run wrong = makedb({QStringLiteral("--change-db-password"), QStringLiteral("--old-db-password"),
                              QStringLiteral("XR41PK93MODA"), QStringLiteral("--db-password"), QStringLiteral("n3w"), path});
    QCOMPARE(wrong.exitCode, 1);
    QCOMPARE(dbHash(path), before);

    const Run right = makedb({QStringLiteral("--change-db-password"), QStringLiteral("--old-db-password"),
                              QStringLiteral("xr41pk93moda"), QStringLiteral("--db-password"), QStringLiteral("n3w"), path});
    QCOMPARE(right.exitCode, 0);
    QVERIFY(PasswordMatches(dbHash(path), QStringLiteral("n3w")));
    QVERIFY(!PasswordMatches(dbHash(path), QStringLiteral("xr41pk93moda")));
    QVERIFY(PasswordMatches(superHash(path), QStringLiteral("s")));

    const QString missing = dir.filePath(QStringLiteral("other.qvd"));
    const Run absent = makedb({QStringLiteral("--change-db-password"), QStringLiteral("--old-db-password"),
                               QStringLiteral("n3w"), QStringLiteral("--db-password"), QStringLiteral("x"), missing});
    QCOMPARE(absent.exitCode, 1);
    QVERIFY(!QFile::exists(missing));
}

void MakedbTest::resetsSuperPassword()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nur.qvd"));
    QCOMPARE(makedb({QStringLiteral("--super-password"), QStringLiteral("lost"), QStringLiteral("--db-password"),
                     QStringLiteral("Db-Pw7"), path})
                 .exitCode,
             0);
    const QString before = dbHash(path);

    const Run generated = makedb({QStringLiteral("--reset-super-password"), QStringLiteral("--db-password"),
                                  QStringLiteral("Db-Pw7"), path});
    QCOMPARE(generated.exitCode, 0);
    QCOMPARE(generated.out.count(QStringLiteral("超级用户 password: ")), 1);
    const QString password =
        generated.out.section(QStringLiteral("超级用户 password: "), 1).section(QLatin1Char('\n'), 0, 0);
    QVERIFY(!password.isEmpty());
    QVERIFY(PasswordMatches(superHash(path), password));
    QVERIFY(!PasswordMatches(superHash(path), QStringLiteral("lost")));

    const Run given = makedb({QStringLiteral("--reset-super-password"), QStringLiteral("--super-password"),
                              QStringLiteral("Fresh-1"), QStringLiteral("--db-password"), QStringLiteral("Db-Pw7"), path});
    QCOMPARE(given.exitCode, 0);
    QVERIFY(!given.out.contains(QStringLiteral("Fresh-1")));
    QVERIFY(PasswordMatches(superHash(path), QStringLiteral("Fresh-1")));
    QCOMPARE(dbHash(path), before);
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("nur.qvd")});
}

void MakedbTest::resetRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("wrong database password") << "wrong" << "数据库密码错误";
    QTest::newRow("missing file") << "missing" << "文件不存在";
    QTest::newRow("not a database") << "text" << "不是有效的数据库文件";
    QTest::newRow("no super operator") << "no super" << "has no super operator";
}

void MakedbTest::resetRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nur.qvd"));
    if (kind == QLatin1String("text")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Words in place of a database, long enough to fill a header of one.\n");
    } else if (kind != QLatin1String("missing")) {
        QCOMPARE(makedb({QStringLiteral("--super-password"), QStringLiteral("kept"), path}).exitCode, 0);
    }
    if (kind == QLatin1String("no super"))
        storedValue(path, QStringLiteral("delete from [操作人员]"));
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    const Run run = makedb({QStringLiteral("--reset-super-password"), QStringLiteral("--super-password"),
                            QStringLiteral("new"), QStringLiteral("--db-password"),
                            kind == QLatin1String("wrong") ? QStringLiteral("XR41PK93MODA") : QStringLiteral("xr41pk93moda"),
                            path});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(expected), qPrintable(run.err));
    QVERIFY(!run.out.contains(QStringLiteral("password")));
    QFile f(path);
    if (f.open(QIODevice::ReadOnly))
        QCOMPARE(f.readAll(), before);
    QCOMPARE(QFile::exists(path), kind != QLatin1String("missing"));
}

void MakedbTest::failedBuildLeavesNothing()
{
    // No file may grow in the run: SQLite fails in the middle of the build.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nur.qvd"));
    const Run run = makedb({QStringLiteral("--super-password"), QStringLiteral("s"), path}, [] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    QCOMPARE(run.exitCode, 1);
    QVERIFY(!run.out.contains(QStringLiteral("password")));
    QCOMPARE(entries(dir.path()), QStringList());
}

void MakedbTest::killedRunLeavesNothingToTheNext()
{
    // Killed while its file is half built; the next run in the folder clears what it left.
    for (int attempt = 0; attempt < 20; ++attempt) {
        QTemporaryDir dir;
        QProcess killed;
        killed.start(QStringLiteral(MAKEDB_PATH), {QStringLiteral("--super-password"), QStringLiteral("s"),
                                                   dir.filePath(QStringLiteral("first.qvd"))});
        QVERIFY(killed.waitForStarted());
        while (killed.state() == QProcess::Running && entries(dir.path()).isEmpty()) {
        }
        killed.kill();
        killed.waitForFinished();
        QStringList left = entries(dir.path());
        // The lock of the killed run: the next run takes it over.
        left.removeAll(QStringLiteral("nurvo.lock"));
        if (left.isEmpty() || left.contains(QStringLiteral("first.qvd")))
            continue; // killed too early or too late: try again
        QVERIFY(left.first().startsWith(QStringLiteral(".nurvo-new-")));

        const Run next = makedb({QStringLiteral("--super-password"), QStringLiteral("s"),
                                 dir.filePath(QStringLiteral("second.qvd"))});
        QCOMPARE(next.exitCode, 0);
        QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("second.qvd")});
        return;
    }
    QSKIP("makedb never stood still long enough to be killed halfway");
}

void MakedbTest::refusedWhileTheFolderIsInUse_data()
{
    QTest::addColumn<QStringList>("arguments"); // the file is FILE, a new one NEW
    QTest::newRow("new file") << QStringList{QStringLiteral("NEW")};
    QTest::newRow("change the database password")
        << QStringList{QStringLiteral("--change-db-password"), QStringLiteral("--old-db-password"),
                       QStringLiteral("xr41pk93moda"), QStringLiteral("--db-password"), QStringLiteral("new"),
                       QStringLiteral("FILE")};
    QTest::newRow("reset the super password")
        << QStringList{QStringLiteral("--reset-super-password"), QStringLiteral("--super-password"),
                       QStringLiteral("p"), QStringLiteral("FILE")};
}

// The program runs on the folder (it holds the lock): makedb writes nothing there.
void MakedbTest::refusedWhileTheFolderIsInUse()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nur.qvd"));
    QCOMPARE(makedb({QStringLiteral("--super-password"), QStringLiteral("s"), path}).exitCode, 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    DatabaseLock program(path);
    QCOMPARE(program.take(), QString());
    arguments.replaceInStrings(QStringLiteral("FILE"), path);
    arguments.replaceInStrings(QStringLiteral("NEW"), dir.filePath(QStringLiteral("other.qvd")));
    const Run run = makedb(arguments);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("另一个本系统程序")) && run.err.contains(dir.path()), qPrintable(run.err));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(entries(dir.path()), (QStringList{QStringLiteral("nur.qvd"), QStringLiteral("nurvo.lock")}));
}

void MakedbTest::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("no file") << QStringList{} << 2;
    QTest::newRow("two files") << QStringList{"a.qvd", "b.qvd"} << 2;
    QTest::newRow("unknown option") << QStringList{"--frobnicate", "a.qvd"} << 2;
    QTest::newRow("change without old") << QStringList{"--change-db-password", "--db-password", "x", "a.qvd"} << 1;
    QTest::newRow("old without change") << QStringList{"--old-db-password", "x", "a.qvd"} << 1;
    QTest::newRow("empty super password") << QStringList{"--super-password", "", "a.qvd"} << 1;
    QTest::newRow("reset with change") << QStringList{"--reset-super-password", "--change-db-password", "a.qvd"} << 1;
}

void MakedbTest::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QTemporaryDir dir;
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(MAKEDB_PATH), arguments);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), exitCode);
    QVERIFY(!process.readAllStandardError().isEmpty());
    QCOMPARE(entries(dir.path()), QStringList());
}

void MakedbTest::help()
{
    const Run help = makedb({QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.contains(QStringLiteral("--change-db-password")));
    QVERIFY(help.out.contains(QStringLiteral("--super-password")));
    QVERIFY(help.out.contains(QStringLiteral("--reset-super-password")));
}

QTEST_GUILESS_MAIN(MakedbTest)
#include "tst_makedb.moc"
