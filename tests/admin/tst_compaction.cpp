#include "admin/dbfiles.h"
#include "admin/sjysform.h"
#include "core/startup.h"
#include "platform/database.h"
#include "tests/admin/adminfixture.h"
#include "tests/schema/folderguards.h"

#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>

class TestCompaction : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void compactsAndKeepsEveryRow();
    void failureLeavesTheDatabaseWorking();
    void killedAnywhereLosesNothing_data();
    void killedAnywhereLosesNothing();

private:
    // Rows with long texts, half of them deleted: a file worth compacting.
    void fill(int rows);
    QString press();
    std::unique_ptr<ProgramHarness> m_h;
};

void TestCompaction::init()
{
    m_h = startProgram();
    QVERIFY(m_h);
}

void TestCompaction::cleanup()
{
    m_h.reset();
}

void TestCompaction::fill(int rows)
{
    QVERIFY(m_h->exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<:rows) "
                                     "insert into [来访登记] ([来访人],[备注]) select 'v'||i, hex(randomblob(400)) from n"),
                      {{QStringLiteral("rows"), rows}}));
    QVERIFY(m_h->exec(QStringLiteral("delete from [来访登记] where [编号] % 2 = 0")));
}

QString TestCompaction::press()
{
    QString state;
    m_h->onWindow(QStringLiteral("sjysForm"), [&](QDialog *d) {
        sjysForm->BitBtn1->click();
        state = d->isVisible() ? QStringLiteral("open") : QStringLiteral("closed");
    });
    mainForm->runCommand(QStringLiteral("数据压缩"));
    return state;
}

void TestCompaction::compactsAndKeepsEveryRow()
{
    fill(2000);
    const qint64 before = QFileInfo(m_h->databasePath()).size();
    // A work file a former compaction left: the live file is the data, the leftover goes.
    QFile stale(DbFiles::workFilePath(m_h->databasePath()));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("old");
    stale.close();
    mainForm->Edit1->setText(QStringLiteral("010001"));
    QCOMPARE(press(), QStringLiteral("closed"));
    QCOMPARE(m_h->lastMessage(), QStringLiteral("恭喜，您已经压缩数据成功！"));
    QVERIFY(Db::isOpen());
    QCOMPARE(m_h->count(QStringLiteral("[来访登记]")), 1000);
    QVERIFY(QFileInfo(m_h->databasePath()).size() < before);
    QCOMPARE(mainForm->Edit1->text(), QString());
    QCOMPARE(QDir(m_h->programFolder() + QStringLiteral("/data")).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("nur.qvd")});
    // The same password opens it.
    QCOMPARE(DbFiles::check(m_h->databasePath(), DatabasePassword()), QString());
}

void TestCompaction::failureLeavesTheDatabaseWorking()
{
    fill(200);
    QFile f(m_h->databasePath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    QString state;
    {
        // The work file cannot grow: a full disk.
        NoFileWrites full;
        QVERIFY(full.ok());
        state = press();
    }
    QCOMPARE(state, QStringLiteral("open"));
    QCOMPARE(m_h->messages.size(), 1);
    QVERIFY(m_h->lastMessage().startsWith(QStringLiteral("压缩失败,可能是其它程序也打开了此数据库，请退出其它程序后再试。")));
    QVERIFY(m_h->lastMessage().contains(QStringLiteral("nur1.qvd")));
    QVERIFY(Db::isOpen());
    QCOMPARE(m_h->count(QStringLiteral("[来访登记]")), 100);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    QVERIFY(!QFile::exists(DbFiles::workFilePath(m_h->databasePath())));
}

void TestCompaction::killedAnywhereLosesNothing_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("work file written") << "stage0";
    QTest::newRow("work file checked") << "stage1";
    QTest::newRow("connection closed") << "stage2";
    QTest::newRow("work file renamed") << "stage3";
    QTest::newRow("reopened") << "stage4";
    for (const char *us : {"2000", "10000", "30000", "60000", "120000"})
        QTest::newRow(qPrintable(QStringLiteral("after %1 us").arg(QLatin1String(us)))) << QString::fromLatin1(us);
}

void TestCompaction::killedAnywhereLosesNothing()
{
    QFETCH(QString, when);
    fill(4000);
    const int rows = m_h->count(QStringLiteral("[来访登记]"));
    Db::close();
    QProcess child;
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/compactchild"),
                {m_h->databasePath(), DatabasePassword(), when});
    QVERIFY(child.waitForFinished(60000));
    // A run that ended before the kill came is as good as one killed.
    QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() == 0);
    QCOMPARE(Db::open(m_h->databasePath(), DatabasePassword()), QString());
    QCOMPARE(m_h->count(QStringLiteral("[来访登记]")), rows);
    QCOMPARE(m_h->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // The next compaction clears whatever the killed one left.
    const QString why = DbFiles::compact(Db::connection(), m_h->databasePath(), DatabasePassword(),
                                         {[] { Db::close(); }, [this] { return Db::open(m_h->databasePath(), DatabasePassword()); }});
    QCOMPARE(why, QString());
    QCOMPARE(m_h->count(QStringLiteral("[来访登记]")), rows);
    QCOMPARE(QDir(m_h->programFolder() + QStringLiteral("/data")).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("nur.qvd")});
}

QTEST_MAIN(TestCompaction)
#include "tst_compaction.moc"
