/*
 * Runs the 数据压缩 command through its window, once with room to write and once with file writes
 * blocked, and checks the live file, its rows and the data folder afterwards. press reports
 * whether the window closed, which goes with success, or stayed open, which goes with failure. In
 * both cases the program has to end with its database connection open again.
 */
#include "admin/dbfiles.h"
#include "admin/sjysform.h"
#include "core/startup.h"
#include "platform/database.h"
#include "tests/admin/adminfixture.h"
#include "tests/schema/folderguards.h"

#include <QPushButton>
#include <QSqlQuery>

class TestCompaction : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void compactsAndKeepsEveryRow();
    void failureLeavesTheDatabaseWorking();

private:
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
    // Of the 2000 visitors asked for, 1000 are expected in the table afterwards, and the failure
    // test likewise finds 100 of 200 in an unchanged file. The space of the others is what
    // compaction can give back.
    QVERIFY(fillVisitors(*m_h, 2000));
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
    QCOMPARE(dataFolderFiles(*m_h),
             QStringList{QStringLiteral("nur.qvd")});
    // The same password opens it.
    QCOMPARE(DbFiles::check(m_h->databasePath(), DatabasePassword()), QString());
}

void TestCompaction::failureLeavesTheDatabaseWorking()
{
    QVERIFY(fillVisitors(*m_h, 200));
    // Closed again before the button is pressed, so the test holds no handle of its own on the
    // live file while compaction runs.
    QFile f(m_h->databasePath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    // Declared outside the block because the write limit has to end with it, before the checks use
    // the database again.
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
    // Byte for byte the same file, which is stricter than the same rows: a failed compaction may
    // not even rewrite it.
    QCOMPARE(f.readAll(), before);
    QVERIFY(!QFile::exists(DbFiles::workFilePath(m_h->databasePath())));
}

QTEST_MAIN(TestCompaction)
#include "tst_compaction.moc"
