/*
 * Starts the program three times as a child process on one database folder and checks who may use
 * it. The first copy is left running, the second must end with a single message and leave the
 * database file untouched, and the third must start normally after the first is killed. The steps
 * build on each other, so their order matters. Child output is gathered by waitFor, and hashOf
 * shows whether the file's bytes changed.
 */
#include "platform/databaselock.h"
#include "platform/database.h"
#include "tests/harness/harness.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QtTest>

namespace {
// An unreadable file gives an empty array, which no real digest equals, as SHA-256 always yields
// 32 bytes.
QByteArray hashOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// Waits until the process has printed the line or ended; everything it printed so far.
QString waitFor(QProcess &process, const QString &line)
{
    // Output may arrive in pieces, so the line is looked for in everything gathered so far. Each
    // pass waits at most 200 ms, and the loop gives up after 60 seconds.
    QString out;
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        out += QString::fromUtf8(process.readAllStandardOutput());
        if (out.contains(line) || process.state() == QProcess::NotRunning)
            break;
        process.waitForReadyRead(200);
    }
    // Picks up what arrived after the loop's last read.
    return out + QString::fromUtf8(process.readAllStandardOutput());
}
}

class TestOneCopy : public QObject {
    Q_OBJECT
private slots:
    void secondCopyEndsAndAKilledOneIsTakenOver();

private:
    // Separate channels keep the child's error output out of the text that waitFor searches.
    void start(QProcess &process, const QString &folder, const QString &mode = QString())
    {
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/startchild"),
                      mode.isEmpty() ? QStringList{folder} : QStringList{folder, mode});
    }
};

void TestOneCopy::secondCopyEndsAndAKilledOneIsTakenOver()
{
    Harness h;
    QVERIFY(h.ok());
    Db::close();
    const QString live = h.databasePath();
    const QString login = QStringLiteral("shown: LoginForm");

    QProcess first;
    start(first, h.programFolder());
    const QString up = waitFor(first, QStringLiteral("ready"));
    QVERIFY2(up.contains(login) && up.contains(QStringLiteral("ready")), qPrintable(up));
    // Taken only after "ready", so the first copy's own start-up isn't counted as a change made by
    // the second.
    const QByteArray before = hashOf(live);
    const QDateTime changed = QFileInfo(live).lastModified();

    QProcess second;
    start(second, h.programFolder());
    const QString out = waitFor(second, QStringLiteral("\n\n")); // until it ends
    // waitForFinished returns false for a process that has already ended, so the state is tested
    // first.
    QVERIFY(second.state() == QProcess::NotRunning || second.waitForFinished(60000));
    QCOMPARE(second.exitCode(), 1);
    QVERIFY2(!out.contains(login), qPrintable(out));
    const QStringList messages = out.split(u'\n').filter(QStringLiteral("message: "));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(QStringLiteral("另一个本系统程序")), qPrintable(out));
    QVERIFY2(messages.first().contains(QFileInfo(live).absolutePath()), qPrintable(out));
    QCOMPARE(hashOf(live), before);
    QCOMPARE(QFileInfo(live).lastModified(), changed);

    // Killed: its lock stays behind, and the next copy takes it over without a word.
    first.kill();
    QVERIFY(first.waitForFinished(60000));
    // Makes sure the third copy really meets a leftover lock.
    QVERIFY(QFile::exists(DatabaseLock::lockFilePath(live)));
    QProcess third;
    start(third, h.programFolder(), QStringLiteral("close"));
    const QString next = waitFor(third, login);
    QVERIFY(third.state() == QProcess::NotRunning || third.waitForFinished(60000));
    QVERIFY2(next.contains(login), qPrintable(next));
    QVERIFY2(!next.contains(QStringLiteral("message: ")), qPrintable(next));
    QCOMPARE(third.exitStatus(), QProcess::NormalExit);
    QCOMPARE(third.exitCode(), 0);
    // Its exit gives the folder back.
    QVERIFY(!QFile::exists(DatabaseLock::lockFilePath(live)));
}

QTEST_MAIN(TestOneCopy)
#include "tst_onecopy.moc"
