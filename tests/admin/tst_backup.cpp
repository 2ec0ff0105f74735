/*
 * Drives the backup and restore windows of a running program and checks the files they leave
 * behind. A test arranges files in a temporary directory, registers with onWindow() what to do in
 * a window, and then runs the menu command that opens it. Afterwards it looks at the messages, the
 * rows, the file permissions and the contents of the folders. Failures have to leave the live
 * database unchanged and usable, with no stray files. Where a window cannot bring about the
 * failure, DbFiles::restore is called directly with a reconnect that refuses.
 */
#include "admin/backupform.h"
#include "admin/dbfiles.h"
#include "admin/restoreform.h"
#include "core/startup.h"
#include "platform/database.h"
#include "tests/admin/adminfixture.h"
#include "tests/schema/folderguards.h"

#include <QCryptographicHash>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTreeView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>


class TestBackup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void backupHoldsTheLastCommit();
    void backupReplacesALinkNotItsTarget();
    void backupRefuses_data();
    void backupRefuses();
    void folderChooserFillsThePath();
    void folderChooserOpensAtTheChoice_data();
    void folderChooserOpensAtTheChoice();
    void restoreRefuses_data();
    void restoreRefuses();
    void restoreReplacesTheDatabase();
    void restorePutsTheOldFileBack();
    void restoreFromAWalBackup_data();
    void restoreFromAWalBackup();
    void chooseFile();

private:
    // Both helpers return "open" when the window refused the request and "closed" when it carried
    // it out.
    QString backupTo(const QString &folder);
    QString restoreFrom(const QString &file);
    QByteArray liveHash() const;
    int visitors(const QString &path);
    void addVisitor(const QString &name);
    std::unique_ptr<ProgramHarness> m_h;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestBackup::init()
{
    m_h = startProgram();
    QVERIFY(m_h);
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestBackup::cleanup()
{
    // The program ends before the directory that its backups and restores used is removed.
    m_h.reset();
    m_dir.reset();
}

void TestBackup::addVisitor(const QString &name)
{
    QVERIFY(m_h->exec(QStringLiteral("insert into [来访登记] ([来访人]) values(:n)"), {{QStringLiteral("n"), name}}));
}

// The rows of [来访登记] in a file, through a connection of its own; -1 when it does not open.
int TestBackup::visitors(const QString &path)
{
    // Stays -1 if opening, the query or the fetch fails, so a broken file cannot pass for one with
    // no rows.
    int n = -1;
    {
        // The inner block destroys the query and the handle before removeDatabase(), which needs
        // the connection to be out of use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("look"));
        db.setDatabaseName(path);
        QSqlQuery q(db);
        if (db.open() && q.exec(QStringLiteral("select count(*) from [来访登记]")) && q.next())
            n = q.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("look"));
    return n;
}

// Comparing hashes of the whole file is stricter than counting rows: it also catches a live file
// that was rewritten with the same contents in a different layout.
QByteArray TestBackup::liveHash() const
{
    QFile f(m_h->databasePath());
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Presses "备份" with the folder typed in; the window's state afterwards: "open" or "closed".
QString TestBackup::backupTo(const QString &folder)
{
    QString state;
    m_h->onWindow(QStringLiteral("backupForm"), [&](QDialog *d) {
        // The window proposes the program's own backup folder at every opening, even after a
        // backup made elsewhere. A failed check here leaves only the lambda; state then stays null
        // and matches neither "open" nor "closed" in the caller.
        QCOMPARE(backupForm->Edit1->text(), QDir::toNativeSeparators(m_h->programFolder() + QStringLiteral("/backup")));
        backupForm->Edit1->setText(folder);
        backupForm->BitBtn1->click();
        // Has to be read here, straight after the click, while the handler still has the window at
        // hand.
        state = d->isVisible() ? QStringLiteral("open") : QStringLiteral("closed");
    });
    mainForm->runCommand(QStringLiteral("数据备份"));
    return state;
}

QString TestBackup::restoreFrom(const QString &file)
{
    QString state;
    // Registered before the command runs, because runCommand() opens the window and the handler
    // acts while it is showing.
    m_h->onWindow(QStringLiteral("restoreForm"), [&](QDialog *d) {
        restoreForm->Edit1->setText(file);
        restoreForm->BitBtn1->click();
        state = d->isVisible() ? QStringLiteral("open") : QStringLiteral("closed");
    });
    mainForm->runCommand(QStringLiteral("数据恢复"));
    return state;
}

void TestBackup::backupHoldsTheLastCommit()
{
    addVisitor(QStringLiteral("甲"));
    QCOMPARE(backupTo(m_dir->path()), QStringLiteral("closed"));
    QCOMPARE(m_h->lastMessage(), QStringLiteral("恭喜，您已经备份数据成功！"));
    const QString target = m_dir->filePath(QStringLiteral("nur.qvb"));
    QCOMPARE(visitors(target), 1);
    QCOMPARE(mode(target), 0600);
    // The second backup replaces the first, with the change committed just before it.
    addVisitor(QStringLiteral("乙"));
    QCOMPARE(backupTo(m_dir->path()), QStringLiteral("closed"));
    QCOMPARE(visitors(target), 2);
    // Hidden files are listed too, so a temporary file or journal left beside the backup would
    // fail the test.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("nur.qvb")});
}

void TestBackup::backupReplacesALinkNotItsTarget()
{
    const QString elsewhere = m_dir->filePath(QStringLiteral("elsewhere"));
    QFile f(elsewhere);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("keep me");
    f.close();
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("b"))));
    // The target name is already taken by a link. Writing through it would destroy the text in
    // "elsewhere"; the backup has to put a file of its own in the link's place.
    QVERIFY(QFile::link(elsewhere, m_dir->filePath(QStringLiteral("b/nur.qvb"))));
    QCOMPARE(backupTo(m_dir->filePath(QStringLiteral("b"))), QStringLiteral("closed"));
    QVERIFY(!QFileInfo(m_dir->filePath(QStringLiteral("b/nur.qvb"))).isSymLink());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("keep me"));
}

void TestBackup::backupRefuses_data()
{
    // "fault" picks the obstacle that backupRefuses() sets up, and "named" is a text the message
    // must contain: the whole sentence for a blank path, otherwise the part of the path that tells
    // the user what is wrong.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("named");
    QTest::newRow("blank") << "blank" << "备份路径不能为空！";
    QTest::newRow("missing folder") << "missing" << "missing";
    QTest::newRow("a file, not a folder") << "file" << "plain";
    QTest::newRow("folder takes no files") << "readonly" << "ro";
    QTest::newRow("disk full") << "full" << "nur.qvb";
}

void TestBackup::backupRefuses()
{
    QFETCH(QString, fault);
    QFETCH(QString, named);
    // Used as it stands by the "readonly" and "full" rows; the other rows point folder somewhere
    // else below.
    QString folder = m_dir->filePath(fault == QStringLiteral("readonly") ? QStringLiteral("ro") : QStringLiteral("full"));
    QVERIFY(QDir().mkpath(folder));
    // Declared outside the branches so that the obstacle lasts until the backup has been tried.
    std::unique_ptr<ReadOnlyFolder> readOnly;
    std::unique_ptr<NoFileWrites> full;
    if (fault == QStringLiteral("blank")) {
        // Spaces only, so a path has to be trimmed before it is judged empty.
        folder = QStringLiteral("   ");
    } else if (fault == QStringLiteral("missing")) {
        folder = m_dir->filePath(QStringLiteral("missing"));
    } else if (fault == QStringLiteral("file")) {
        folder = m_dir->filePath(QStringLiteral("plain"));
        QFile f(folder);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (fault == QStringLiteral("readonly")) {
        readOnly = std::make_unique<ReadOnlyFolder>(folder);
        QVERIFY(readOnly->ok());
    } else {
        full = std::make_unique<NoFileWrites>();
        QVERIFY(full->ok());
    }
    const QString state = backupTo(folder);
    // Both guards are lifted before the first check, so none of the checks runs under them.
    full.reset();
    readOnly.reset();
    QCOMPARE(state, QStringLiteral("open"));
    QCOMPARE(m_h->messages.size(), 1);
    QVERIFY2(m_h->lastMessage().contains(named), qPrintable(m_h->lastMessage()));
    QCOMPARE(m_h->messages.first().kind == Messages::Kind::Warning || m_h->messages.first().kind == Messages::Kind::Error, true);
    // Where the folder exists, the failed attempt must not leave a partial file in it. The blank
    // and missing rows have no folder to look into, and "plain" is a file.
    if (QFileInfo(folder).isDir())
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    // No visitor was added, so 0 is the right count; -1 would mean that the live file no longer
    // opens.
    QCOMPARE(visitors(m_h->databasePath()), 0);
}

void TestBackup::folderChooserFillsThePath()
{
    m_h->onWindow(QStringLiteral("selctdirectoryForm"), [&](QDialog *) {
        QVERIFY(selctdirectoryForm->selectFolder(m_dir->path()));
        selctdirectoryForm->BitBtn1->click();
    });
    m_h->onWindow(QStringLiteral("backupForm"), [&](QDialog *) {
        backupForm->BitBtn2->click();
        QCOMPARE(backupForm->Edit1->text(), QDir::toNativeSeparators(m_dir->path()));
        // Registered from inside the backup window, so it answers the second opening of the
        // chooser. BitBtn2 cancels there, and the path taken over the first time has to survive.
        m_h->onWindow(QStringLiteral("selctdirectoryForm"), [](QDialog *) { selctdirectoryForm->BitBtn2->click(); });
        backupForm->BitBtn2->click();
        QCOMPARE(backupForm->Edit1->text(), QDir::toNativeSeparators(m_dir->path()));
    });
    mainForm->runCommand(QStringLiteral("数据备份"));
}

void TestBackup::folderChooserOpensAtTheChoice_data()
{
    // A choice below the home folder shows the tree from the home, one elsewhere from the file
    // system root. A missing or empty choice falls back to the home with nothing selected.
    QTest::addColumn<QString>("choice"); // below the home folder unless absolute
    QTest::addColumn<bool>("fromHome");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("a folder in the home") << "备份/今年" << true << true;
    QTest::newRow("a folder elsewhere") << "/" << false << true;
    QTest::newRow("a folder that is gone") << "没有" << true << false;
    QTest::newRow("nothing") << "" << true << false;
}

void TestBackup::folderChooserOpensAtTheChoice()
{
    QFETCH(QString, choice);
    QFETCH(bool, fromHome);
    QFETCH(bool, chosen);
    const QString home = m_dir->filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(home + QStringLiteral("/备份/今年")));
    const QByteArray oldHome = qgetenv("HOME");
    // The rest of the test runs to the end, where the old value is put back: every check from here
    // on sits in a lambda, and a failed one returns only from that lambda.
    qputenv("HOME", QFile::encodeName(home));
    // An empty or absolute choice is used unchanged; "没有" becomes a path in the home folder that
    // does not exist.
    const QString folder = choice.isEmpty() || QDir::isAbsolutePath(choice) ? choice : home + QLatin1Char('/') + choice;
    m_h->onWindow(QStringLiteral("selctdirectoryForm"), [&](QDialog *) {
        QTreeView *tree = selctdirectoryForm->ShellTreeView1;
        const auto *folders = static_cast<const QFileSystemModel *>(tree->model());
        QCOMPARE(folders->filePath(tree->rootIndex()), fromHome ? home : QDir::rootPath());
        QCOMPARE(selctdirectoryForm->selectedFolder(), chosen ? QDir::cleanPath(folder) : QString());
        // Each folder between the choice and the root of the tree must be expanded, or the
        // selected row would be hidden. For "备份/今年" that is "备份". With no current row the loop
        // ends at once.
        for (QModelIndex above = tree->currentIndex().parent(); above.isValid() && above != tree->rootIndex();
             above = above.parent())
            QVERIFY2(tree->isExpanded(above), qPrintable(folders->filePath(above)));
        // Cancelling must leave the typed path alone, even one that is empty or names a folder
        // that is gone.
        selctdirectoryForm->BitBtn2->click();
    });
    m_h->onWindow(QStringLiteral("backupForm"), [&](QDialog *) {
        backupForm->Edit1->setText(QDir::toNativeSeparators(folder));
        backupForm->BitBtn2->click();
        QCOMPARE(backupForm->Edit1->text(), QDir::toNativeSeparators(folder));
    });
    mainForm->runCommand(QStringLiteral("数据备份"));
    qputenv("HOME", oldHome);
}

void TestBackup::restoreRefuses_data()
{
    // "live" stands for the path of the database in use; the other names are files in the
    // temporary directory. "gone.qvb" is never made there.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("blank") << "  " << "恢复文件名称不能为空！";
    QTest::newRow("missing") << "gone.qvb" << "gone.qvb";
    QTest::newRow("a text file") << "text.qvb" << "text.qvb";
    QTest::newRow("a truncated database") << "half.qvb" << "half.qvb";
    QTest::newRow("another program's database") << "other.qvb" << "other.qvb";
    QTest::newRow("the live file") << "live" << "nur.qvd";
    QTest::newRow("a link to the live file") << "link.qvb" << "link.qvb";
}

void TestBackup::restoreRefuses()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    addVisitor(QStringLiteral("甲"));
    // All the candidate files are made for every row, though each row tries only one of them.
    const QString full = m_dir->filePath(QStringLiteral("full.qvb"));
    QCOMPARE(DbFiles::snapshot(Db::connection(), full, DatabasePassword()), QString());
    QFile text(m_dir->filePath(QStringLiteral("text.qvb")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("这不是数据库\n");
    text.close();
    QFile whole(full);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QFile half(m_dir->filePath(QStringLiteral("half.qvb")));
    QVERIFY(half.open(QIODevice::WriteOnly));
    // Half a backup begins like a real one but lacks its later pages, so a look at the start of
    // the file is not enough to refuse it.
    half.write(bytes.left(bytes.size() / 2));
    half.close();
    {
        // A sound SQLite file that opens without trouble but holds none of the program's tables.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(m_dir->filePath(QStringLiteral("other.qvb")));
        QVERIFY(other.open());
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("create table notes (x text)")));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    QVERIFY(QFile::link(m_h->databasePath(), m_dir->filePath(QStringLiteral("link.qvb"))));

    // Taken after the last change to the live file, so any difference later comes from the refused
    // restore.
    const QByteArray before = liveHash();
    // Blank input is passed on unchanged, since joining it to the directory would make it a path
    // that is not blank.
    const QString path = file == QStringLiteral("live") ? m_h->databasePath()
                        : file.trimmed().isEmpty()     ? file
                                                       : m_dir->filePath(file);
    QCOMPARE(restoreFrom(path), QStringLiteral("open"));
    QVERIFY2(m_h->lastMessage().contains(message), qPrintable(m_h->lastMessage()));
    QVERIFY(!m_h->lastMessage().contains(QStringLiteral("成功")));
    QCOMPARE(liveHash(), before);
    // A refusal must leave the program connected, with the visitor added above still in place.
    QVERIFY(Db::isOpen());
    QCOMPARE(m_h->count(QStringLiteral("[来访登记]")), 1);
    QCOMPARE(dataFolderFiles(*m_h),
             QStringList{QStringLiteral("nur.qvd")});
}

void TestBackup::restoreReplacesTheDatabase()
{
    addVisitor(QStringLiteral("甲"));
    const QString copy = m_dir->filePath(QStringLiteral("nur.qvb"));
    QCOMPARE(DbFiles::snapshot(Db::connection(), copy, DatabasePassword()), QString());
    // Added after the snapshot, so the live database has two visitors and the copy one; a count of
    // 1 at the end proves that the copy took over.
    addVisitor(QStringLiteral("乙"));
    // Text typed in the main window before the restore must be cleared by it, as the check further
    // down shows.
    mainForm->Edit1->setText(QStringLiteral("010001"));
    // What a restore killed half-way leaves behind goes with the next one.
    QFile left(m_h->programFolder() + QStringLiteral("/data/nur.qvd.restore-k1ll3d"));
    QVERIFY(left.open(QIODevice::WriteOnly));
    left.write("half a copy");
    left.close();
    QCOMPARE(restoreFrom(copy), QStringLiteral("closed"));
    QCOMPARE(m_h->lastMessage(), QStringLiteral("恭喜，您已经恢复数据成功！"));
    QVERIFY(Db::isOpen());
    QCOMPARE(m_h->count(QStringLiteral("[来访登记]")), 1);
    QCOMPARE(mainForm->Edit1->text(), QString());
    QCOMPARE(dataFolderFiles(*m_h),
             QStringList{QStringLiteral("nur.qvd")});
    QCOMPARE(mode(m_h->databasePath()), 0600);
}

void TestBackup::restorePutsTheOldFileBack()
{
    addVisitor(QStringLiteral("甲"));
    const QString copy = m_dir->filePath(QStringLiteral("nur.qvb"));
    QCOMPARE(DbFiles::snapshot(Db::connection(), copy, DatabasePassword()), QString());
    addVisitor(QStringLiteral("乙"));
    const QByteArray before = liveHash();
    // Counts the openings: the first is for the restored file and is refused, the second for the
    // old file once it is back in place.
    int opens = 0;
    DbFiles::Reconnect connection;
    connection.close = [] { Db::close(); };
    // The restored file is refused at its first opening, as a file the driver cannot use.
    connection.reopen = [&]() -> QString {
        if (++opens == 1)
            return QStringLiteral("refused");
        return Db::open(DatabaseFilePath(), DatabasePassword());
    };
    // Called without the window, so that the test can supply a reopen that fails once.
    const QString why = DbFiles::restore(copy, m_h->databasePath(), DatabasePassword(), connection);
    QVERIFY(why.contains(QStringLiteral("refused")));
    QCOMPARE(opens, 2);
    // The old file has to come back byte for byte, with both visitors, not as the older copy with
    // one.
    QCOMPARE(liveHash(), before);
    QVERIFY(Db::isOpen());
    QCOMPARE(m_h->count(QStringLiteral("[来访登记]")), 2);
    QCOMPARE(dataFolderFiles(*m_h),
             QStringList{QStringLiteral("nur.qvd")});
}

// A copy made by a tool in WAL mode, its log copied along while it still held a row or copied
// after the tool ended: the row comes along, and the data folder keeps no side files (nor the
// chosen folder, where the copy had none).
void TestBackup::restoreFromAWalBackup_data()
{
    QTest::addColumn<bool>("withLog");
    QTest::newRow("the log copied along") << true;
    QTest::newRow("no log") << false;
}

void TestBackup::restoreFromAWalBackup()
{
    QFETCH(bool, withLog);
    addVisitor(QStringLiteral("甲"));
    // The tool works on "made" while "copy" is what gets restored, so closing the tool cannot
    // touch the files copied before.
    const QString made = m_dir->filePath(QStringLiteral("made.qvb"));
    const QString copy = m_dir->filePath(QStringLiteral("wal.qvb"));
    QCOMPARE(DbFiles::snapshot(Db::connection(), made, DatabasePassword()), QString());
    {
        QSqlDatabase tool = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tool"));
        tool.setDatabaseName(made);
        QVERIFY(tool.open());
        QSqlQuery q(tool);
        QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("wal"));
        // Without automatic checkpoints the new row stays in the -wal file. The main file copied
        // alone at this point would lack it.
        QVERIFY(q.exec(QStringLiteral("PRAGMA wal_autocheckpoint=0")));
        QVERIFY(q.exec(QStringLiteral("insert into [来访登记] ([来访人]) values('乙')")));
        q.finish();
        if (withLog) {
            QVERIFY(QFile::copy(made, copy));
            QVERIFY(QFile::copy(made + QStringLiteral("-wal"), copy + QStringLiteral("-wal")));
        }
        // Closing the last connection moves the log into the main file and removes the log. That
        // is why the copy without a log is made only afterwards and still holds the row.
        tool.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tool"));
    if (!withLog)
        QVERIFY(QFile::copy(made, copy));
    QCOMPARE(restoreFrom(copy), QStringLiteral("closed"));
    QCOMPARE(m_h->lastMessage(), QStringLiteral("恭喜，您已经恢复数据成功！"));
    // One row from the program and one from the tool; a count of 1 would mean that the log was
    // ignored.
    QCOMPARE(m_h->count(QStringLiteral("[来访登记]")), 2);
    QCOMPARE(dataFolderFiles(*m_h), QStringList{QStringLiteral("nur.qvd")});
    // WAL mode is recorded in the database file, so it would come along with the copy unless the
    // restore changed it back.
    QCOMPARE(m_h->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    // The pattern would also match wal.qvb-wal and wal.qvb-shm, which reading the copy could have
    // left in the user's folder.
    if (!withLog)
        QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("wal.qvb*")}, QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("wal.qvb")});
}

void TestBackup::chooseFile()
{
    const QString chosen = m_dir->filePath(QStringLiteral("nur.qvb"));
    // An empty file will do: it only has to exist to be picked, and the test never presses the
    // restore button.
    QFile(chosen).open(QIODevice::WriteOnly);
    // The handler runs at both openings of the dialog. It compares the starting folder with this
    // value, then creates the backup folder and expects the dialog to start there the next time.
    QString startsIn = m_h->programFolder(); // while there is no backup folder
    bool accept = false;
    m_h->onWindow(QStringLiteral("OpenDialog1"), [&](QDialog *d) {
        auto *dialog = static_cast<QFileDialog *>(d);
        QCOMPARE(QDir(dialog->directory()).absolutePath(), QDir(startsIn).absolutePath());
        startsIn = m_h->programFolder() + QStringLiteral("/backup");
        QVERIFY(QDir().mkpath(startsIn));
        if (!accept)
            return d->reject();
        dialog->setDirectory(m_dir->path());
        dialog->selectFile(chosen);
        d->accept();
    });
    m_h->onWindow(QStringLiteral("restoreForm"), [&](QDialog *) {
        restoreForm->Edit1->setText(QStringLiteral("typed"));
        restoreForm->BitBtn2->click();
        // The first dialog was rejected, so the typed text has to stay; the second one is accepted
        // and replaces it.
        QCOMPARE(restoreForm->Edit1->text(), QStringLiteral("typed"));
        accept = true;
        restoreForm->BitBtn2->click();
        QCOMPARE(restoreForm->Edit1->text(), QDir::toNativeSeparators(chosen));
    });
    mainForm->runCommand(QStringLiteral("数据恢复"));
}

QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
