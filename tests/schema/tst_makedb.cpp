#include "platform/password.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString kConnection = QStringLiteral("tst_makedb");

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run makedb(const QStringList &arguments)
{
    QProcess process;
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
    void generatedPasswordIsPrintedOnce();
    void givenPasswordsAreUsedAndNotPrinted();
    void refusesExistingFile();
    void changesDatabasePassword();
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
}

QTEST_GUILESS_MAIN(MakedbTest)
#include "tst_makedb.moc"
