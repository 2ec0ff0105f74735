/*
 * Checks the backup made at program exit and the deletion of old copies beside it. Each test
 * starts a program whose ini names a backup folder in a temporary directory, and sets the clock to
 * 15 March 2024. Two tests close the main window as a user would; the other two call
 * AutoBackupOnExit directly and hand it the files' creation times, which decide together with
 * names and modification times what is deleted.
 */
#include "admin/autobackup.h"
#include "core/srfform.h"
#include "platform/database.h"
#include "tests/admin/adminfixture.h"

#include <QSqlQuery>
#include <QTemporaryDir>


namespace {

void touch(const QString &path, const QDateTime &modified = QDateTime())
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("copy");
    // Text still buffered would be written at closing and move the modification time to the
    // present, so it is flushed before the time is set. Without a valid time the file keeps that
    // of the test run.
    QVERIFY(f.flush());
    if (modified.isValid())
        QVERIFY(f.setFileTime(modified, QFileDevice::FileModificationTime));
}
}

class TestAutoBackup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void exitLeavesTodaysCopy();
    void pruningDeletesExactlyTheOldCopies();
    void failedCopyPrunesNothing();
    void failedExitCopyIsToldAtTheNextStart();

private:
    QString folder() const { return m_dir->filePath(QStringLiteral("bak/vm")); }
    std::unique_ptr<ProgramHarness> m_h;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestAutoBackup::init()
{
    m_h = startProgram();
    QVERIFY(m_h);
    m_dir = std::make_unique<QTemporaryDir>();
    QFile ini(InputMethodIniPath());
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[nurvo]\nAutoBackupFolder=%1\n").arg(folder()).toUtf8());
}

void TestAutoBackup::cleanup()
{
    // Left to the destructor, the members would go in reverse order, the directory first. The
    // program has to end while its backup folder still exists.
    m_h.reset();
    m_dir.reset();
}

void TestAutoBackup::exitLeavesTodaysCopy()
{
    QCOMPARE(AutoBackupFolder(), folder());
    m_h->setToday(QDate(2024, 3, 15));
    QVERIFY(m_h->exec(QStringLiteral("insert into [来访登记] ([来访人]) values('甲')")));
    m_h->answers << true;
    mainForm->close();
    QCOMPARE(m_h->lastMessage(), QStringLiteral("您确定退出本系统吗？"));
    const QString copy = QDir(folder()).filePath(QStringLiteral("nur240315.qvb"));
    QVERIFY(QFile::exists(copy));
    // The exit made the folder itself, as init() only names it. Folder and copy are open to their
    // owner alone.
    QCOMPARE(mode(folder()), 0700);
    QCOMPARE(mode(copy), 0600);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("look"));
        db.setDatabaseName(copy);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("select [来访人] from [来访登记]")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("甲"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("look"));
}

void TestAutoBackup::pruningDeletesExactlyTheOldCopies()
{
    QVERIFY(QDir().mkpath(folder()));
    QDir dir(folder());
    // Half past midnight shows that age is counted in calendar dates: born.qvb, created on 13
    // February at 23:59, is barely more than 30 times 24 hours old but 31 dates back, so it goes.
    m_h->setNow(QDateTime(QDate(2024, 3, 15), QTime(0, 30)));
    const QDateTime old(QDate(2024, 1, 1), QTime(12, 0), Qt::UTC);
    touch(dir.filePath(QStringLiteral("nur240214.qvb")), old); // 30 days, by its name
    touch(dir.filePath(QStringLiteral("nur240213.qvb")));      // 31 days, by its name
    touch(dir.filePath(QStringLiteral("old.qvb")), old);       // no date in the name: its last change
    touch(dir.filePath(QStringLiteral("recent.QVB")), QDateTime(QDate(2024, 3, 10), QTime(8, 0), Qt::UTC));
    touch(dir.filePath(QStringLiteral("born.qvb")));           // creation 31 days back, at 23:59
    touch(dir.filePath(QStringLiteral("nur240101.qvb")));      // created 2024-03-14 whatever the name says
    touch(dir.filePath(QStringLiteral("nur240315.qvb")), old); // today's: replaced, never deleted
    touch(dir.filePath(QStringLiteral("notes.txt")), old);
    QVERIFY(dir.mkdir(QStringLiteral("folder.qvb")));
    touch(m_dir->filePath(QStringLiteral("outside.qvb")), old);
    QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("outside.qvb")), dir.filePath(QStringLiteral("link.qvb"))));
    // A creation time wins over the name, and the name over the last change: nur240101.qvb stays
    // because it was created on 14 March, nur240214.qvb stays despite its old modification time,
    // and nur240213.qvb goes although just written.
    const QHash<QString, QDateTime> born = {
        {QStringLiteral("born.qvb"), QDateTime(QDate(2024, 2, 13), QTime(23, 59), Qt::UTC)},
        {QStringLiteral("nur240101.qvb"), QDateTime(QDate(2024, 3, 14), QTime(1, 0), Qt::UTC)},
    };
    // Birth times cannot be set on Linux: the test hands them in, and none for the rest, as
    // on a file system that keeps none.
    QCOMPARE(AutoBackupOnExit([&](const QFileInfo &f) { return born.value(f.fileName()); }), QString());
    QStringList left = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    left.sort();
    QStringList expected = {QStringLiteral("folder.qvb"), QStringLiteral("link.qvb"), QStringLiteral("notes.txt"),
                            QStringLiteral("nur240101.qvb"), QStringLiteral("nur240214.qvb"),
                            QStringLiteral("nur240315.qvb"), QStringLiteral("recent.QVB")};
    expected.sort();
    QCOMPARE(left, expected);
    // The listing would show link.qvb even if its target were deleted, so the target is checked
    // separately.
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("outside.qvb"))));
    // The placeholder held four bytes, so this size shows that a real copy took its place.
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("nur240315.qvb"))).size() > 1000);
}

void TestAutoBackup::failedCopyPrunesNothing()
{
    QVERIFY(QDir().mkpath(folder()));
    QDir dir(folder());
    m_h->setToday(QDate(2024, 3, 15));
    // More than a year old by its name, so it would be deleted if the copy succeeded.
    touch(dir.filePath(QStringLiteral("nur230101.qvb")));
    // Today's name taken by a folder: the copy cannot be made.
    QVERIFY(dir.mkdir(QStringLiteral("nur240315.qvb")));
    QVERIFY(!AutoBackupOnExit([](const QFileInfo &) { return QDateTime(); }).isEmpty());
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("nur230101.qvb"))));
}

// The exit says nothing of a copy that failed; the next start does, once.
void TestAutoBackup::failedExitCopyIsToldAtTheNextStart()
{
    QVERIFY(QDir().mkpath(folder()));
    m_h->setToday(QDate(2024, 3, 15));
    QVERIFY(QDir(folder()).mkdir(QStringLiteral("nur240315.qvb")));
    m_h->clearMessages();
    m_h->answers << true;
    mainForm->close();
    QCOMPARE(m_h->messages.size(), 1);
    QCOMPARE(m_h->lastMessage(), QStringLiteral("您确定退出本系统吗？"));
    // The folder in the way stays there through both rounds, so the second start is silent because
    // the notice has been given, not because the obstacle is gone.
    for (const bool told : {true, false}) {
        m_h->stop();
        m_h->clearMessages();
        QCOMPARE(m_h->start(), QString());
        QCOMPARE(m_h->messages.size(), told ? 1 : 0);
        if (told)
            QVERIFY2(m_h->lastMessage().contains(QStringLiteral("自动备份没有完成")), qPrintable(m_h->lastMessage()));
    }
}

QTEST_MAIN(TestAutoBackup)
#include "tst_autobackup.moc"
