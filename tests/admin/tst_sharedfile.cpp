/*
 * Lets a second process hold the live database, tries a compaction or a restore through the
 * windows, and expects a refusal that leaves the file's bytes alone. The order matters: the child
 * reports that it has the file, the hash is taken, the operation runs, and only then is the child
 * told to go on. Its commit has to show up through the program's own connection, which proves that
 * the live file was not swapped for another under the child.
 */
#include "admin/dbfiles.h"
#include "admin/restoreform.h"
#include "admin/sjysform.h"
#include "core/startup.h"
#include "platform/database.h"
#include "tests/admin/adminfixture.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QPushButton>

// Compaction and restore while another process has the live file: refused, the file untouched,
// and what the other process commits afterwards is in the live file.
class TestSharedFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void refusedWhileAnotherProcessHasTheFile_data();
    void refusedWhileAnotherProcessHasTheFile();

private:
    QString run(const QString &operation);
    QByteArray liveHash() const;
    std::unique_ptr<ProgramHarness> m_h;
    // The copy a restore is asked to bring in, taken from the live database at the start of a
    // test. It lies in the program folder, outside the data folder whose files are compared.
    QString m_source;
};

void TestSharedFile::init()
{
    m_h = startProgram();
    QVERIFY(m_h);
    m_source = m_h->programFolder() + QStringLiteral("/chosen.qvb");
    QCOMPARE(DbFiles::snapshot(Db::connection(), m_source, DatabasePassword()), QString());
}

void TestSharedFile::cleanup()
{
    m_h.reset();
}

QByteArray TestSharedFile::liveHash() const
{
    QFile f(m_h->databasePath());
    // An empty array stands for a file that could not be opened.
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// Through the windows; whether the window stayed open.
QString TestSharedFile::run(const QString &operation)
{
    QString state;
    // Any operation other than "compaction" runs as a restore, which also needs the chosen copy
    // entered before the button is clicked.
    if (operation == QStringLiteral("compaction")) {
        m_h->onWindow(QStringLiteral("sjysForm"), [&](QDialog *d) {
            sjysForm->BitBtn1->click();
            state = d->isVisible() ? QStringLiteral("open") : QStringLiteral("closed");
        });
        mainForm->runCommand(QStringLiteral("数据压缩"));
    } else {
        m_h->onWindow(QStringLiteral("restoreForm"), [&](QDialog *d) {
            restoreForm->Edit1->setText(m_source);
            restoreForm->BitBtn1->click();
            state = d->isVisible() ? QStringLiteral("open") : QStringLiteral("closed");
        });
        mainForm->runCommand(QStringLiteral("数据恢复"));
    }
    return state;
}

void TestSharedFile::refusedWhileAnotherProcessHasTheFile_data()
{
    QTest::addColumn<QString>("operation");
    // Passed to the child as its mode: "hold" keeps a write transaction open, "open" just a
    // connection. The child's row later carries the same word as its visitor name.
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("message");
    const QString compaction = QStringLiteral("压缩失败,可能是其它程序也打开了此数据库，请退出其它程序后再试。");
    QTest::newRow("compaction, a write transaction open") << "compaction" << "hold" << compaction;
    QTest::newRow("compaction, a connection open") << "compaction" << "open" << compaction;
    QTest::newRow("restore, a write transaction open") << "restore" << "hold" << "数据恢复失败：";
    QTest::newRow("restore, a connection open") << "restore" << "open" << "数据恢复失败：";
}

void TestSharedFile::refusedWhileAnotherProcessHasTheFile()
{
    QFETCH(QString, operation);
    QFETCH(QString, other);
    QFETCH(QString, message);
    const int rows = m_h->count(QStringLiteral("[来访登记]"));
    QProcess child;
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/dbchild"),
                {other, m_h->databasePath(), DatabasePassword()});
    // Without waiting for the child's line the operation could run before the child has the file
    // and would then not be refused.
    QVERIFY(child.waitForReadyRead(60000));
    QCOMPARE(child.readLine().trimmed(), other == QStringLiteral("hold") ? QByteArray("held") : QByteArray("open"));
    const QByteArray before = liveHash();

    QCOMPARE(run(operation), QStringLiteral("open"));
    QCOMPARE(m_h->messages.size(), 1);
    QVERIFY2(m_h->lastMessage().startsWith(message), qPrintable(m_h->lastMessage()));
    QVERIFY2(m_h->lastMessage().contains(QStringLiteral("其他程序")), qPrintable(m_h->lastMessage()));
    QCOMPARE(liveHash(), before);
    QVERIFY(Db::isOpen());
    // Nothing but the file and the journal of the other process's open transaction.
    QStringList files = dataFolderFiles(*m_h);
    // An open write transaction may have its journal beside the file. It belongs to the child, so
    // it does not count as something the refused operation left.
    files.removeAll(QStringLiteral("nur.qvd-journal"));
    QCOMPARE(files, QStringList{QStringLiteral("nur.qvd")});

    // The other process goes on and commits into the live file.
    child.write("\n");
    // The line lets the child continue, and closing the channel tells it that no more input comes.
    child.closeWriteChannel();
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.readAllStandardOutput().trimmed(), QByteArray("committed"));
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(m_h->count(QStringLiteral("[来访登记]")), rows + 1);
    // Had the operation put a new file in place of the live one, the child would have committed
    // into the old file and this row would be missing here.
    QCOMPARE(m_h->count(QStringLiteral("[来访登记]"), QStringLiteral("[来访人]=:n"), {{QStringLiteral("n"), other}}), 1);
}

QTEST_MAIN(TestSharedFile)
#include "tst_sharedfile.moc"
