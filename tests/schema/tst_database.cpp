// Opening the database file (what is refused and how it is named) and scoped transactions.
#include "platform/database.h"
#include "platform/messages.h"
#include "schema/schema.h"
#include "tests/harness/harness.h"
#include "tests/schema/folderguards.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

namespace {
const QString kPassword = QStringLiteral("Db-Pw 5");

QString g_template;

// A delivered file, or one of the files the program must refuse, in its own folder.
struct Fixture {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<ReadOnlyFolder> readOnly;
    std::unique_ptr<FileLocker> locker;
    std::unique_ptr<NoFileWrites> noWrites;
    QString error;

    explicit Fixture(const QString &kind)
    {
        path = dir.filePath(QStringLiteral("nur.qvd"));
        if (kind == QLatin1String("missing"))
            return;
        if (kind == QLatin1String("text") || kind == QLatin1String("empty")) {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            if (kind == QLatin1String("text"))
                f.write("Just some words, and not a database file at all; long enough for a header.\n");
            return;
        }
        QFile::copy(g_template, path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        if (kind == QLatin1String("foreign"))
            run(QStringLiteral("drop table nurvo_meta"));
        else if (kind == QLatin1String("no row"))
            run(QStringLiteral("delete from nurvo_meta"));
        else if (kind == QLatin1String("locked"))
            locker = std::make_unique<FileLocker>(path);
        else if (kind == QLatin1String("held in WAL mode"))
            locker = std::make_unique<FileLocker>(path, FileLocker::WalOpen);
        else if (kind == QLatin1String("read-only folder"))
            readOnly = std::make_unique<ReadOnlyFolder>(dir.path());
        else if (kind == QLatin1String("writes fail"))
            noWrites = std::make_unique<NoFileWrites>();
        if ((locker && !locker->ok()) || (noWrites && !noWrites->ok()))
            error = QStringLiteral("fixture failed");
        if (readOnly && !readOnly->ok())
            error = QStringLiteral("skip: no way to make a folder read-only here");
    }
    ~Fixture()
    {
        noWrites.reset(); // before anything else writes
    }

    void run(const QString &sql)
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            if (!db.open() || !QSqlQuery(db).exec(sql))
                error = QStringLiteral("fixture failed: ") + sql;
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    }
};

int rows(const QString &connection = Db::kConnection)
{
    QSqlQuery q(QSqlDatabase::database(connection, false));
    return q.exec(QStringLiteral("select count(*) from [楼宇信息] where [楼宇名称] like 'T%'")) && q.next()
               ? q.value(0).toInt()
               : -1;
}

bool insert(const QString &name, const QString &connection = Db::kConnection)
{
    QSqlQuery q(QSqlDatabase::database(connection, false));
    q.prepare(QStringLiteral("insert into [楼宇信息] ([楼宇名称]) values(:n)"));
    q.bindValue(QStringLiteral(":n"), name);
    return q.exec();
}

// After a failed save the program's connection saves again.
bool savesAgain(const QString &name)
{
    Transaction t;
    return insert(name) && t.commit();
}
}

class DatabaseTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void refusesAtOpen_data();
    void refusesAtOpen();
    void supportToolGivesTheSameTexts_data();
    void supportToolGivesTheSameTexts();
    void safeWriteSettingsHold();
    void scratchTablesStayOutOfTheFile();

    void transactionsNestPerConnection();
    void closedConnectionEndsItsTransactions_data();
    void closedConnectionEndsItsTransactions();
    void failedBeginWritesNothing();
    void savesAtOnceWaitForEachOther();
    void writeThatWaitsInVainIsToldBusy_data();
    void writeThatWaitsInVainIsToldBusy();
    void failedCommitIsToldOnceWithItsReason();

private:
    QTemporaryDir m_templateDir;
    std::unique_ptr<Fixture> m_fixture;
    QStringList m_shown;
};

void DatabaseTest::initTestCase()
{
    Harness::failOnWarnings();
    g_template = m_templateDir.filePath(QStringLiteral("template.qvd"));
    Schema::Options options;
    options.superPassword = QStringLiteral("s");
    options.dbPassword = kPassword;
    QCOMPARE(Schema::createDatabase(g_template, options).error, QString());
}

void DatabaseTest::init()
{
    m_shown.clear();
    Messages::setScript([this](const Messages::Shown &shown) {
        m_shown << shown.text;
        return true;
    });
}

void DatabaseTest::cleanup()
{
    Db::close();
    Db::closeConnection(QStringLiteral("other"));
    m_fixture.reset();
    Messages::setScript(nullptr);
}

namespace {
void refusalRows()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("expected");
    QTest::newRow("missing") << "missing" << kPassword << "文件不存在";
    QTest::newRow("not a database") << "text" << kPassword << "不是有效的数据库文件";
    QTest::newRow("empty file") << "empty" << kPassword << "不是有效的数据库文件";
    QTest::newRow("another program's database") << "foreign" << kPassword << "这是其他程序的数据库";
    QTest::newRow("no stored database password") << "no row" << kPassword << "这是其他程序的数据库";
    QTest::newRow("wrong password") << "delivered" << "db-pw 5" << "数据库密码错误";
    QTest::newRow("locked by another program") << "locked" << kPassword << "文件正被其他程序锁定";
}
}

void DatabaseTest::refusesAtOpen_data()
{
    refusalRows();
    // The journal is made beside the file: a folder that takes none is refused before any save.
    QTest::newRow("read-only folder") << "read-only folder" << kPassword << "程序不能在数据文件夹";
    QTest::newRow("writes fail") << "writes fail" << kPassword << "程序不能在数据文件夹";
    // The safe-write settings do not take: refused, not run without them.
    QTest::newRow("held in WAL mode") << "held in WAL mode" << kPassword << "文件正被其他程序锁定";
}

void DatabaseTest::refusesAtOpen()
{
    QFETCH(QString, kind);
    QFETCH(QString, password);
    QFETCH(QString, expected);
    m_fixture = std::make_unique<Fixture>(kind);
    if (m_fixture->error.startsWith(QLatin1String("skip")))
        QSKIP(qPrintable(m_fixture->error));
    QCOMPARE(m_fixture->error, QString());
    const QString path = m_fixture->path;
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    const QString error = Db::open(path, password);
    m_fixture->noWrites.reset();
    QVERIFY2(error.contains(expected), qPrintable(error));
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    if (expected.contains(QLatin1String("文件夹")))
        QVERIFY2(error.contains(QDir::toNativeSeparators(QFileInfo(path).canonicalPath())), qPrintable(error));
    QVERIFY(!Db::isOpen());
    QVERIFY(!QSqlDatabase::contains(Db::kConnection));
    QCOMPARE(QFile::exists(path), kind != QLatin1String("missing"));
    QFile f(path);
    if (f.open(QIODevice::ReadOnly))
        QCOMPARE(f.readAll(), before);
    QStringList left = QDir(m_fixture->dir.path()).entryList(QDir::Files | QDir::Hidden);
    if (kind == QLatin1String("held in WAL mode")) // the other program's
        left.removeIf([](const QString &name) {
            return name.endsWith(QLatin1String("-wal")) || name.endsWith(QLatin1String("-shm"));
        });
    QCOMPARE(left, QFile::exists(path) ? QStringList{QStringLiteral("nur.qvd")} : QStringList());
}

void DatabaseTest::supportToolGivesTheSameTexts_data()
{
    refusalRows();
}

void DatabaseTest::supportToolGivesTheSameTexts()
{
#ifndef FEELINES_PATH
    QSKIP("the support tool is not built");
#else
    QFETCH(QString, kind);
    QFETCH(QString, password);
    QFETCH(QString, expected);
    m_fixture = std::make_unique<Fixture>(kind);
    QCOMPARE(m_fixture->error, QString());
    const QString programText = [&] {
        if (kind == QLatin1String("locked"))
            return QString(); // five seconds once are enough
        const QString text = Db::open(m_fixture->path, password);
        Db::close();
        return text;
    }();

    QProcess tool;
    tool.start(QStringLiteral(FEELINES_PATH), {m_fixture->path, QStringLiteral("--contract"), QStringLiteral("000001"),
                                               QStringLiteral("--db-password"), password});
    QVERIFY(tool.waitForFinished(60000));
    const QString err = QString::fromUtf8(tool.readAllStandardError());
    QCOMPARE(tool.exitCode(), 2);
    QVERIFY2(err.contains(expected), qPrintable(err));
    QVERIFY2(err.contains(QDir::toNativeSeparators(m_fixture->path)), qPrintable(err));
    if (!programText.isEmpty())
        QCOMPARE(err.trimmed(), QStringLiteral("feelines: ") + programText);
#endif
}

void DatabaseTest::safeWriteSettingsHold()
{
    m_fixture = std::make_unique<Fixture>(QStringLiteral("delivered"));
    // A file left in WAL mode is put back: the journal beside the file is what the program expects.
    m_fixture->run(QStringLiteral("PRAGMA journal_mode=WAL"));
    QCOMPARE(Db::open(m_fixture->path, kPassword), QString());
    QSqlQuery q(Db::connection());
    QVERIFY(q.exec(QStringLiteral("PRAGMA synchronous")) && q.next());
    QCOMPARE(q.value(0).toInt(), 2);
    QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("delete"));
    // The write tried at open is undone and leaves no journal.
    QCOMPARE(QDir(m_fixture->dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("nur.qvd")});
}

namespace {
qint64 dataVersion(const QString &connection)
{
    QSqlQuery q(QSqlDatabase::database(connection, false));
    return q.exec(QStringLiteral("PRAGMA data_version")) && q.next() ? q.value(0).toLongLong() : -1;
}

qint64 count(const QString &table, const QString &connection = Db::kConnection)
{
    QSqlQuery q(QSqlDatabase::database(connection, false));
    return q.exec(QStringLiteral("select count(*) from [%1]").arg(table)) && q.next() ? q.value(0).toLongLong() : -1;
}
}

void DatabaseTest::scratchTablesStayOutOfTheFile()
{
    m_fixture = std::make_unique<Fixture>(QStringLiteral("delivered"));
    // A row left in the file by an older session is what the program's table starts with.
    m_fixture->run(QStringLiteral("insert into [生日提醒] ([姓名]) values('left')"));
    QCOMPARE(Db::open(m_fixture->path, kPassword), QString());
    const QString other = QStringLiteral("other");
    QCOMPARE(Db::openConnection(other, m_fixture->path, kPassword, Db::Access::ReadOnly), QString());
    const qint64 version = dataVersion(other);
    {
        Transaction t;
        QSqlQuery q(Db::connection());
        for (const QString &table : Db::kScratchTables) {
            QVERIFY2(Schema::tableNames().contains(table), qPrintable(table));
            QVERIFY2(q.exec(QStringLiteral("insert into [%1] default values").arg(table)), qPrintable(table));
        }
        QVERIFY(t.commit());
    }
    // Seen by the program, never committed into the file.
    for (const QString &table : Db::kScratchTables) {
        const qint64 left = table == QStringLiteral("生日提醒") ? 1 : 0;
        QCOMPARE(count(table), left + 1);
        QCOMPARE(count(table, other), left);
    }
    QCOMPARE(dataVersion(other), version);
    // A copy of the file holds what the program sees; a second copy is made the same way, and
    // the program's tables are as they were.
    for (const QString &name : {QStringLiteral("one.qvb"), QStringLiteral("two.qvb")}) {
        const QString copy = m_fixture->dir.filePath(name);
        QCOMPARE(Db::vacuumInto(Db::connection(), copy), QString());
        QCOMPARE(Db::openConnection(QStringLiteral("copy"), copy, kPassword, Db::Access::ReadOnly), QString());
        QCOMPARE(count(QStringLiteral("临时缴费明细1"), QStringLiteral("copy")), 1);
        QCOMPARE(count(QStringLiteral("生日提醒"), QStringLiteral("copy")), 2);
        Db::closeConnection(QStringLiteral("copy"));
    }
    QCOMPARE(count(QStringLiteral("临时缴费明细1")), 1);
    // The twin has the file's index too.
    QSqlQuery q(Db::connection());
    QVERIFY(q.exec(QStringLiteral("select count(*) from temp.sqlite_master where type='index' and tbl_name='老人欠费清单'")) && q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    // A real write reaches the file.
    {
        Transaction t;
        QVERIFY(insert(QStringLiteral("T1")));
        QVERIFY(t.commit());
    }
    QVERIFY(dataVersion(other) != version);
    QCOMPARE(rows(other), 1);
    // The next session starts from the file's rows again.
    Db::close();
    QCOMPARE(Db::open(m_fixture->path, kPassword), QString());
    QCOMPARE(count(QStringLiteral("生日提醒")), 1);
    QCOMPARE(count(QStringLiteral("临时缴费明细1")), 0);
    QVERIFY(m_shown.isEmpty());
}

void DatabaseTest::transactionsNestPerConnection()
{
    m_fixture = std::make_unique<Fixture>(QStringLiteral("delivered"));
    QCOMPARE(Db::open(m_fixture->path, kPassword), QString());
    Fixture second(QStringLiteral("delivered"));
    const QString other = QStringLiteral("other");
    QCOMPARE(Db::openConnection(other, second.path, kPassword, Db::Access::ReadWrite), QString());
    {
        Transaction outer;
        QVERIFY(insert(QStringLiteral("T1")));
        {
            // The other connection's scope is outermost there: it commits on its own.
            Transaction own(QSqlDatabase::database(other, false));
            QVERIFY(own.active());
            QVERIFY(insert(QStringLiteral("T2"), other));
            QVERIFY(own.commit());
        }
        {
            Transaction inner(Db::connection());
            QVERIFY(insert(QStringLiteral("T3")));
            QVERIFY(inner.commit());
        }
        QCOMPARE(rows(), 2);
        // outer ends without commit
    }
    QCOMPARE(rows(), 0);
    QCOMPARE(rows(other), 1);
    {
        Transaction outer(QSqlDatabase::database(other, false));
        QVERIFY(insert(QStringLiteral("T4"), other));
        {
            Transaction inner(QSqlDatabase::database(other, false)); // ends without commit
        }
        QVERIFY(!outer.commit());
    }
    QCOMPARE(rows(other), 1);
    QVERIFY(m_shown.isEmpty());
}

void DatabaseTest::closedConnectionEndsItsTransactions_data()
{
    QTest::addColumn<bool>("throughDb");
    QTest::newRow("closed and opened again as the restore does") << true;
    QTest::newRow("removed and added again past Db") << false;
}

void DatabaseTest::closedConnectionEndsItsTransactions()
{
    QFETCH(bool, throughDb);
    m_fixture = std::make_unique<Fixture>(QStringLiteral("delivered"));
    const QString name = throughDb ? Db::kConnection : QStringLiteral("other");
    auto reopen = [&] {
        if (throughDb)
            return Db::openConnection(name, m_fixture->path, kPassword, Db::Access::ReadWrite);
        {
            QSqlDatabase old = QSqlDatabase::database(name, false);
            old.close();
        }
        QSqlDatabase::removeDatabase(name);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(m_fixture->path);
        return db.open() ? QString() : QStringLiteral("cannot open");
    };
    QCOMPARE(Db::openConnection(name, m_fixture->path, kPassword, Db::Access::ReadWrite), QString());
    auto stale = std::make_unique<Transaction>(QSqlDatabase::database(name, false));
    QVERIFY(stale->active());
    QVERIFY(insert(QStringLiteral("T-lost"), name));
    QCOMPARE(reopen(), QString());
    {
        Transaction fresh(QSqlDatabase::database(name, false));
        QVERIFY(fresh.active());
        QVERIFY(insert(QStringLiteral("T-kept"), name));
        // The old scope touches nothing of the new connection's.
        QVERIFY(!stale->commit());
        stale.reset();
        QVERIFY(insert(QStringLiteral("T-kept too"), name));
        QVERIFY(fresh.commit());
    }
    QCOMPARE(rows(name), 2);
    {
        // Depth back at nothing: this scope is outermost and its end rolls back.
        Transaction t(QSqlDatabase::database(name, false));
        QVERIFY(insert(QStringLiteral("T-undone"), name));
    }
    QCOMPARE(rows(name), 2);
    QVERIFY(m_shown.isEmpty());
}

void DatabaseTest::failedBeginWritesNothing()
{
    m_fixture = std::make_unique<Fixture>(QStringLiteral("delivered"));
    QCOMPARE(Db::open(m_fixture->path, kPassword), QString());
    QSqlQuery raw(Db::connection());
    QVERIFY(raw.exec(QStringLiteral("BEGIN"))); // someone else's transaction: BEGIN fails
    {
        Transaction t;
        QVERIFY(!t.active());
        QCOMPARE(m_shown.size(), 1);
        // A caller that writes anyway writes nothing, also through a scope nested in it.
        QVERIFY(!insert(QStringLiteral("T-refused")));
        {
            Transaction inner;
            QVERIFY(!inner.active());
            QVERIFY(!insert(QStringLiteral("T-refused")));
            QVERIFY(!inner.commit());
        }
        QVERIFY(!insert(QStringLiteral("T-refused")));
        QVERIFY(!t.commit());
    }
    QCOMPARE(m_shown.size(), 1);
    QVERIFY(raw.exec(QStringLiteral("COMMIT")));
    QCOMPARE(rows(), 0);
    // Once the refused scope has ended the connection writes again.
    {
        Transaction t;
        QVERIFY(t.active());
        QVERIFY(insert(QStringLiteral("T-written")));
        QVERIFY(t.commit());
    }
    QCOMPARE(rows(), 1);
}

// Separate copies of the program save at once: each reads, then writes, as a save does.
void DatabaseTest::savesAtOnceWaitForEachOther()
{
    m_fixture = std::make_unique<Fixture>(QStringLiteral("delivered"));
    // Few enough that their waits add up to well under the timeout on a busy machine too.
    constexpr int kCopies = 6;
    std::vector<std::unique_ptr<QProcess>> copies;
    const auto stopLeftovers = qScopeGuard([&copies] {
        for (auto &copy : copies) {
            copy->kill();
            copy->waitForFinished();
        }
    });
    for (int i = 0; i < kCopies; ++i) {
        auto copy = std::make_unique<QProcess>();
        copy->start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--save-at-go"), m_fixture->path, QStringLiteral("T%1").arg(i)});
        copies.push_back(std::move(copy));
    }
    // All have opened the file before any begins.
    for (auto &copy : copies) {
        QVERIFY(copy->waitForReadyRead(60000));
        QCOMPARE(copy->readLine().trimmed(), QByteArray("ready"));
    }
    for (auto &copy : copies) {
        copy->write("go\n");
        QVERIFY(copy->waitForBytesWritten(60000));
    }
    for (auto &copy : copies)
        copy->waitForFinished(60000);
    for (auto &copy : copies) {
        const QByteArray err = copy->readAllStandardError();
        QVERIFY2(copy->exitStatus() == QProcess::NormalExit && copy->exitCode() == 0 && err.isEmpty(), err.constData());
    }
    QCOMPARE(Db::open(m_fixture->path, kPassword), QString());
    QCOMPARE(rows(), kCopies);
}

// Another connection writes (or reads, so that the commit cannot end) past the busy timeout:
// one message saying the database is busy, nothing written, and the connection writes again.
void DatabaseTest::writeThatWaitsInVainIsToldBusy_data()
{
    QTest::addColumn<QString>("held");
    QTest::addColumn<bool>("begins");
    QTest::newRow("another writer holds the file") << "BEGIN IMMEDIATE" << false;
    QTest::newRow("another reader stops the commit") << "BEGIN" << true;
}

void DatabaseTest::writeThatWaitsInVainIsToldBusy()
{
    QFETCH(QString, held);
    QFETCH(bool, begins);
    m_fixture = std::make_unique<Fixture>(QStringLiteral("delivered"));
    QCOMPARE(Db::open(m_fixture->path, kPassword), QString());
    QCOMPARE(Db::openConnection(QStringLiteral("other"), m_fixture->path, kPassword, Db::Access::ReadWrite), QString());
    QSqlQuery wait(Db::connection());
    QVERIFY(wait.exec(QStringLiteral("PRAGMA busy_timeout=200")));
    QSqlQuery other(QSqlDatabase::database(QStringLiteral("other"), false));
    QVERIFY(other.exec(held));
    QVERIFY(other.exec(QStringLiteral("select count(*) from [楼宇信息]")) && other.next());
    {
        Transaction t;
        QCOMPARE(t.active(), begins);
        insert(QStringLiteral("T-waited"));
        QVERIFY(!t.commit());
    }
    QCOMPARE(m_shown.size(), 1);
    QVERIFY2(m_shown.first().contains(QStringLiteral("数据库正忙")), qPrintable(m_shown.first()));
    other.finish();
    QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
    QCOMPARE(rows(), 0);
    QVERIFY(savesAgain(QStringLiteral("T-later")));
    QCOMPARE(rows(), 1);
    QCOMPARE(m_shown.size(), 1);
}

// The disk takes nothing more when the save commits.
void DatabaseTest::failedCommitIsToldOnceWithItsReason()
{
    m_fixture = std::make_unique<Fixture>(QStringLiteral("delivered"));
    QCOMPARE(Db::open(m_fixture->path, kPassword), QString());
    {
        Transaction t;
        for (int i = 0; i < 200; ++i)
            QVERIFY(insert(QStringLiteral("T%1 ").arg(i) + QString(400, u'x')));
        NoFileWrites full;
        QVERIFY(full.ok());
        QVERIFY(!t.commit());
    }
    QCOMPARE(m_shown.size(), 1);
    QVERIFY2(m_shown.first().contains(QStringLiteral("COMMIT")) && !m_shown.first().contains(QStringLiteral("rollback")),
             qPrintable(m_shown.first()));
    QVERIFY2(m_shown.first().contains(QStringLiteral("disk")), qPrintable(m_shown.first()));
    QCOMPARE(rows(), 0);
    QVERIFY(savesAgain(QStringLiteral("T-after")));
    QCOMPARE(rows(), 1);
    QCOMPARE(m_shown.size(), 1);
}

// One of the copies: opens the file, says so, waits for the word and saves one row.
static int saveAtGo(const QString &path, const QString &name)
{
    QTextStream err(stderr);
    Messages::setScript([&err](const Messages::Shown &shown) {
        err << shown.text << '\n';
        return true;
    });
    if (const QString error = Db::open(path, kPassword); !error.isEmpty()) {
        err << error << '\n';
        return 2;
    }
    QTextStream out(stdout);
    out << "ready\n";
    out.flush();
    QTextStream(stdin).readLine();
    Transaction t;
    if (rows() < 0)
        return 3;
    QThread::msleep(50);
    return insert(name) && t.commit() ? 0 : 1;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--save-at-go") == 0)
        return saveAtGo(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    DatabaseTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_database.moc"
