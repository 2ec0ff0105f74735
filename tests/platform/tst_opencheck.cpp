// The program's open: what runs while the database password is checked only reads, and the
// check of every page that the open starts beside the program does not hold up the program's
// own writes, yet still reads to the end.
#include "platform/database.h"
#include "platform/messages.h"
#include "tests/harness/harness.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString kPassword = QStringLiteral("pw");

// A file of the program's password made by these statements; why tells what failed.
QString makeFile(const QString &path, const QStringList &statements, QString &why)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
        db.setDatabaseName(path);
        if (!db.open())
            why = db.lastError().text();
        QSqlQuery q(db);
        for (const QString &sql : QStringList{QStringLiteral("create table nurvo_meta(key text primary key, value text)"),
                                              QStringLiteral("insert into nurvo_meta values('db_password','pw')")}
                                      + statements)
            if (why.isEmpty() && !q.exec(sql))
                why = q.lastError().text();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("maker"));
    return path;
}

// A file whose check reads for a while (about 100 MB), with a small table to write to.
QString makeLargeFile(const QString &dir, QString &why)
{
    return makeFile(dir + QStringLiteral("/large.qvd"),
                    {QStringLiteral("PRAGMA journal_mode=OFF"), QStringLiteral("PRAGMA synchronous=OFF"),
                     QStringLiteral("create table [记录]([编号] integer primary key, [内容] text)"),
                     QStringLiteral("create table [照片]([编号] integer primary key, [图] blob)"),
                     QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<25000) "
                                    "insert into [照片] select i, zeroblob(4000) from n")},
                    why);
}

// Whether some connection holds a read lock on the file: one that wants it alone is refused.
bool somebodyReads(const QString &path)
{
    bool reading = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            reading = !q.exec(QStringLiteral("BEGIN EXCLUSIVE"));
            q.exec(QStringLiteral("ROLLBACK"));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    return reading;
}
}

class OpenCheckTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Harness::failOnWarnings(); }
    void cleanup()
    {
        Db::close();
        Messages::setScript({});
    }
    void readsOnlyWhilePasswordIsChecked_data();
    void readsOnlyWhilePasswordIsChecked();
    void saveDoesNotWaitForTheCheck_data();
    void saveDoesNotWaitForTheCheck();
};

void OpenCheckTest::readsOnlyWhilePasswordIsChecked_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("right password") << kPassword << QString();
    QTest::newRow("wrong password") << QStringLiteral("not it") << QStringLiteral("数据库密码错误");
}

void OpenCheckTest::readsOnlyWhilePasswordIsChecked()
{
    QFETCH(QString, password);
    QFETCH(QString, refusal);
    QTemporaryDir dir;
    QString why;
    const QString path = makeFile(dir.filePath(QStringLiteral("small.qvd")),
                                  {QStringLiteral("create table [操作人员]([操作人员] text)"),
                                   QStringLiteral("insert into [操作人员] values('超级用户')")},
                                  why);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    QString name;
    bool wrote = true;
    const QString error = Db::open(path, password, [&] {
        QSqlQuery q(Db::connection());
        if (q.exec(QStringLiteral("select [操作人员] from [操作人员]")) && q.next())
            name = q.value(0).toString();
        q.finish();
        wrote = q.exec(QStringLiteral("insert into [操作人员] values('闯入者')"));
    });
    QCOMPARE(name, QStringLiteral("超级用户"));
    QVERIFY(!wrote);
    QVERIFY2(refusal.isEmpty() ? error.isEmpty() : error.contains(refusal), qPrintable(error));
    QCOMPARE(Db::isOpen(), refusal.isEmpty());
    if (Db::isOpen()) {
        // Writes as usual once the password has matched.
        Transaction t;
        QVERIFY(QSqlQuery(Db::connection()).exec(QStringLiteral("insert into [操作人员] values('护理员')")));
        QVERIFY(t.commit());
    } else {
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }
}

void OpenCheckTest::saveDoesNotWaitForTheCheck_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::newRow("sound file") << false;
    QTest::newRow("a page in the middle overwritten") << true;
}

void OpenCheckTest::saveDoesNotWaitForTheCheck()
{
    QFETCH(bool, damaged);
    QList<Messages::Shown> shown;
    Messages::setScript([&shown](const Messages::Shown &box) {
        shown << box;
        return true;
    });
    QTemporaryDir dir;
    QString why;
    const QString path = makeLargeFile(dir.path(), why);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    if (damaged) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const qint64 page = 4096, middle = f.size() / page / 2;
        QVERIFY(f.seek(middle * page));
        QCOMPARE(f.write(QByteArray(int(page), '\xa5')), page);
    }

    QCOMPARE(Db::open(path, kPassword), QString());
    bool told = false;
    QString found;
    Db::afterCheck([&](const QString &damage) {
        told = true;
        found = damage;
    });
    // Looked at once per turn: the check's read is passing, and the test macros would ask
    // again after it ended.
    const auto checkReads = [&] {
        bool reading = false;
        QElapsedTimer waited;
        waited.start();
        while (!told && !(reading = somebodyReads(path)) && waited.elapsed() < 30000)
            QTest::qWait(5);
        return reading;
    };

    // A save while the check reads, and another once it reads again from the start: each
    // commit ends without waiting for it.
    for (int i = 1; i <= 2; ++i) {
        const bool reading = checkReads();
        // A loaded machine may let the first read end before a save meets it.
        if (!reading && told && i == 1)
            QSKIP("the check read the whole file before a save could meet it");
        QVERIFY2(reading, "the check did not read the file");
        Transaction t;
        QSqlQuery q(Db::connection());
        QVERIFY(q.exec(QStringLiteral("insert into [记录] values(%1, 'x')").arg(i)));
        QVERIFY(t.commit());
        QCoreApplication::processEvents();
        QVERIFY(!told);
    }
    QVERIFY(shown.isEmpty());

    // The check begins again and reads to the end.
    QTRY_VERIFY_WITH_TIMEOUT(told, 30000);
    QCOMPARE(found.isEmpty(), !damaged);
    QCOMPARE(Db::damage().isEmpty(), !damaged);
    QCOMPARE(shown.size(), damaged ? 1 : 0);
    if (damaged)
        QVERIFY2(shown.first().text.contains(QStringLiteral("已损坏")), qPrintable(shown.first().text));
    QSqlQuery q(Db::connection());
    QVERIFY(q.exec(QStringLiteral("select count(*) from [记录]")) && q.next());
    QCOMPARE(q.value(0).toInt(), 2);
}

QTEST_MAIN(OpenCheckTest)
#include "tst_opencheck.moc"
