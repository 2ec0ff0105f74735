#include "admin/dbfiles.h"
#include "admin/filechoiceform.h"
#include "core/startup.h"
#include "platform/database.h"
#include "tests/admin/adminfixture.h"

#include <QProcess>

// A backup, a restore or a compaction killed anywhere, then the program started again: the
// live file whole, and nothing of the killed run left in the data folder or the backup folders.
class TestKilled : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void killedRunLeavesNothingToTheNextStart_data();
    void killedRunLeavesNothingToTheNextStart();

private:
    std::unique_ptr<ProgramHarness> m_h;
};

void TestKilled::init()
{
    m_h = startProgram();
    QVERIFY(m_h);
}

void TestKilled::cleanup()
{
    m_h.reset();
}

void TestKilled::killedRunLeavesNothingToTheNextStart_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("target"); // a backup's file, below the program folder
    const QStringList stages = {QStringLiteral("stage0"), QStringLiteral("stage1"), QStringLiteral("stage2"),
                                QStringLiteral("stage3"), QStringLiteral("stage4")};
    const QStringList stageNames = {QStringLiteral("copy written"), QStringLiteral("copy checked"),
                                    QStringLiteral("connection closed"), QStringLiteral("copy renamed"),
                                    QStringLiteral("reopened")};
    const QStringList delays = {QStringLiteral("2000"), QStringLiteral("10000"), QStringLiteral("30000"),
                                QStringLiteral("60000"), QStringLiteral("120000")};
    for (const QString &operation : {QStringLiteral("compact"), QStringLiteral("restore")}) {
        for (int i = 0; i < stages.size(); ++i)
            QTest::addRow("%s, %s", qPrintable(operation), qPrintable(stageNames[i])) << operation << stages[i] << QString();
        for (const QString &us : delays)
            QTest::addRow("%s, after %s us", qPrintable(operation), qPrintable(us)) << operation << us << QString();
    }
    for (const QString &us : delays.mid(0, 4)) {
        QTest::addRow("backup, after %s us", qPrintable(us)) << "backup" << us << "backup/nur.qvb";
        QTest::addRow("exit backup, after %s us", qPrintable(us)) << "backup" << us << "vmbak/nur100520.qvb";
    }
}

void TestKilled::killedRunLeavesNothingToTheNextStart()
{
    QFETCH(QString, operation);
    QFETCH(QString, when);
    QFETCH(QString, target);
    QVERIFY(fillVisitors(*m_h, 4000));
    // The restore brings in a copy with more rows than the live file keeps.
    const QString source = m_h->programFolder() + QStringLiteral("/chosen.qvb");
    QCOMPARE(DbFiles::snapshot(Db::connection(), source, DatabasePassword()), QString());
    const int restored = m_h->count(QStringLiteral("[来访登记]"));
    QVERIFY(m_h->exec(QStringLiteral("delete from [来访登记] where [编号] % 3 = 0")));
    const int rows = m_h->count(QStringLiteral("[来访登记]"));
    QDir(m_h->programFolder()).mkpath(QStringLiteral("backup"));
    QDir(m_h->programFolder()).mkpath(QStringLiteral("vmbak"));
    m_h->stop();

    QProcess child;
    QStringList arguments = {operation, m_h->databasePath(), DatabasePassword(), when};
    if (operation == QStringLiteral("restore"))
        arguments << source;
    if (!target.isEmpty())
        arguments << QDir(m_h->programFolder()).filePath(target);
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/dbchild"), arguments);
    QVERIFY(child.waitForFinished(60000));
    // A run that ended before the kill came is as good as one killed.
    QVERIFY2(child.exitStatus() == QProcess::CrashExit || child.exitCode() == 0,
             qPrintable(QString::number(child.exitCode())));

    QCOMPARE(m_h->start(), QString());
    // The open's check ends, and the event loop then runs what waits for its finding.
    Db::damage();
    QCoreApplication::processEvents();
    QCOMPARE(dataFolderFiles(*m_h), QStringList{QStringLiteral("nur.qvd")});
    QCOMPARE(m_h->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    const int now = m_h->count(QStringLiteral("[来访登记]"));
    if (operation == QStringLiteral("restore"))
        QVERIFY2(now == rows || now == restored, qPrintable(QString::number(now)));
    else
        QCOMPARE(now, rows);
    // In the backup folders a copy is whole or not there.
    for (const QString &folder : {QStringLiteral("backup"), QStringLiteral("vmbak")}) {
        const QDir dir(QDir(m_h->programFolder()).filePath(folder));
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
            QCOMPARE(folder + u'/' + name, target);
            QCOMPARE(DbFiles::check(dir.filePath(name), DatabasePassword()), QString());
        }
    }
}

QTEST_MAIN(TestKilled)
#include "tst_killed.moc"
