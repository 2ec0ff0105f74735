/*
 * Exercises the program's start-up: which windows are made and in what order, what the user is
 * told when the database or the INI file cannot be used, and which settings are taken from the INI
 * file. Each test gets its own ProgramHarness, prepares files or registrations where it needs
 * them, and then starts the program. start() returns an empty string on success, otherwise the
 * same text that is shown as an error message. One test calls StartUpLogin, ShowLoginWindow and
 * StartUpRemainingWindows itself, in that order, to look at the state between the steps.
 */
#include "charges/receiptnumber.h"
#include "core/loginform.h"
#include "core/mainform.h"
#include "core/nurvodmform.h"
#include "core/splashform.h"
#include "core/srfform.h"
#include "core/startup.h"
#include "core/userinfoform.h"
#include "core/windowregistry.h"
#include "platform/database.h"
#include "tests/harness/program/programharness.h"
#include "tests/schema/folderguards.h"

#include <QDir>
#include <QFile>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QtTest>

#include <memory>

class TestStartUp : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void createsWindowsOnceInOrder();
    void splashStandsUntilLogin();
    void loginWindowStandsBeforeTheOthers();
    void decodesOnlyJpeg();
    void refusesDatabase_data();
    void refusesDatabase();
    void databasePasswordFromIni_data();
    void databasePasswordFromIni();
    void unusableIniIsToldAsSuch_data();
    void unusableIniIsToldAsSuch();
    void damagedFileIsToldAndTakesNoMoney();
    void inputMethodFromIni_data();
    void inputMethodFromIni();
    void closingLoginEndsProgram();
    void qtTextsInChinese();

private:
    void writeIni(const QByteArray &content);
    ProgramHarness *m_h = nullptr;
};

void TestStartUp::init()
{
    // The variable changes the password the start-up uses, as the "env" row of refusesDatabase
    // relies on, so a value inherited from the shell must be gone before a test begins.
    qunsetenv("NURVO_DB_PASSWORD");
    m_h = new ProgramHarness;
    QVERIFY2(m_h->ok(), qPrintable(m_h->error()));
}

void TestStartUp::cleanup()
{
    delete m_h;
    m_h = nullptr;
    // qputenv acts on the whole process, so the value set by the "env" row would otherwise reach
    // the tests that follow.
    qunsetenv("NURVO_DB_PASSWORD");
}

// Replaces the whole INI file with these bytes. The file object closes on return, so the content
// is on disk before the start-up reads it.
void TestStartUp::writeIni(const QByteArray &content)
{
    QFile ini(InputMethodIniPath());
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(content);
}

void TestStartUp::createsWindowsOnceInOrder()
{
    // A window of a later subsystem joins in its place of the order; one nobody registered
    // is not made at all.
    int made = 0;
    // The factory refers to the local counter, which is sound because start() calls it within this
    // function. The counter then shows that the window was made exactly once.
    WindowRegistry::registerWindow(QStringLiteral("ysgcForm"), [&made] {
        ++made;
        return new QDialog;
    });
    QCOMPARE(m_h->start(), QString());
    const QStringList created = CreatedWindows();
    QCOMPARE(made, 1);

    // The expected order of the windows this test knows by name, with the one registered above
    // between DorvPreview and bqxxForm.
    const QStringList core = {QStringLiteral("nurvoDMForm"), QStringLiteral("LoginForm"), QStringLiteral("mainForm"),
                              QStringLiteral("DorvPreview"), QStringLiteral("ysgcForm"), QStringLiteral("bqxxForm"),
                              QStringLiteral("xtjsForm"), QStringLiteral("userinfoForm"), QStringLiteral("changemmForm"),
                              QStringLiteral("reloginForm"), QStringLiteral("mrtxForm"), QStringLiteral("srfForm")};
    // Collects the known names in the order they were created, not in the order of the list above,
    // so that the comparison checks the sequence as well as the presence.
    QStringList ours;
    for (const QString &name : created)
        if (core.contains(name))
            ours << name;
    QCOMPARE(ours, core);
    // Whatever else exists keeps the fixed order and is hidden until the login shows it.
    int last = -1;
    for (const QString &name : created) {
        const int at = CreationOrder().indexOf(name);
        // The index must rise with each name. One missing from CreationOrder() gives -1 and fails
        // even as the first entry, because last starts at -1; a name created twice gives an equal
        // index and fails too.
        QVERIFY2(at > last, qPrintable(name));
        last = at;
        if (name != QStringLiteral("nurvoDMForm"))
            QVERIFY2(!ProgramWindow(name)->isVisible(), qPrintable(name));
    }
    QCOMPARE(created.count(QStringLiteral("mainForm")), 1);
    QCOMPARE(qApp->applicationName(), QStringLiteral("Velmaro养老院管理系统"));
    QCOMPARE(qApp->applicationDisplayName(), QStringLiteral("Velmaro养老院管理系统"));
    QCOMPARE(LoginForm->windowTitle(), QStringLiteral("欢迎使用Velmaro养老院管理系统"));
    QCOMPARE(mainForm->windowTitle(), QStringLiteral("Velmaro养老院管理系统"));
    // With Qt's default the application would quit when its last visible window closes, even
    // though other windows exist and are merely hidden.
    QVERIFY(!QGuiApplication::quitOnLastWindowClosed());
    QCOMPARE(m_h->messages.size(), 0);
}

void TestStartUp::splashStandsUntilLogin()
{
    QCOMPARE(m_h->start(), QString());
    QVERIFY(splashForm);
    QVERIFY(splashForm->isVisible());
    QCOMPARE(splashForm->size(), QSize(500, 228));
    QVERIFY(splashForm->windowFlags() & Qt::FramelessWindowHint);
    // The login window is centred over the splash: the splash must not stay above it.
    QVERIFY(!(splashForm->windowFlags() & Qt::WindowStaysOnTopHint));
    QCOMPARE(splashForm->picture().size(), QSize(500, 228));
    QVERIFY(m_h->login());
    // The global pointer itself must be null after the login, so code that tests splashForm can
    // tell that the splash is gone.
    QVERIFY(!splashForm);
}

void TestStartUp::loginWindowStandsBeforeTheOthers()
{
    // The program's own steps: the login window painted over the splash first, then the rest.
    QCOMPARE(StartUpLogin(), QString());
    ShowLoginWindow();
    QVERIFY(LoginForm && LoginForm->isVisible());
    QVERIFY(splashForm && splashForm->isVisible());
    // After the first step just the data module and the login window may exist; the main window is
    // still to come, which is why the login below has to be harmless.
    QCOMPARE(CreatedWindows(), (QStringList{QStringLiteral("nurvoDMForm"), QStringLiteral("LoginForm")}));
    QVERIFY(!mainForm);
    QVERIFY(!StartUpComplete());

    // A login pressed now would find no main window: it does nothing and writes nothing.
    const int operatorRows = m_h->count(QStringLiteral("[操作人员]"));
    // The stored password is compared besides the row count, since an update of the existing row
    // would leave the count unchanged.
    const QVariant stored = m_h->scalar(QStringLiteral("select [操作密码] from [操作人员] where [操作人员]='超级用户'"));
    // The same login succeeds further down, so what stops it here is the unfinished start-up and
    // not the name or password.
    QVERIFY(!m_h->login());
    QVERIFY(LoginForm->isVisible());
    QVERIFY(splashForm);
    QCOMPARE(m_h->messages.size(), 0);
    QCOMPARE(m_h->count(QStringLiteral("[操作人员]")), operatorRows);
    QCOMPARE(m_h->scalar(QStringLiteral("select [操作密码] from [操作人员] where [操作人员]='超级用户'")), stored);

    StartUpRemainingWindows();
    QVERIFY(StartUpComplete());
    const QStringList created = CreatedWindows();
    QCOMPARE(created.mid(0, 3),
             (QStringList{QStringLiteral("nurvoDMForm"), QStringLiteral("LoginForm"), QStringLiteral("mainForm")}));
    // The second step goes through the remaining windows and must not make the login window again.
    QCOMPARE(created.count(QStringLiteral("LoginForm")), 1);
    QVERIFY(!mainForm->isVisible());
    QVERIFY(m_h->login());
    QVERIFY(mainForm->isVisible());
    QVERIFY(!splashForm);
}

void TestStartUp::decodesOnlyJpeg()
{
    const QByteArray jpeg = SplashPictureData();
    // FF D8 is the marker a JPEG stream begins with. The size limit on the next line is 60 * 1024
    // = 61440 bytes.
    QVERIFY(jpeg.startsWith("\xff\xd8"));
    QVERIFY(jpeg.size() <= 60 * 1024);
    QCOMPARE(DecodeJpeg(jpeg).size(), QSize(500, 228));
    // Garbage gives no picture instead of ending the program.
    QVERIFY(DecodeJpeg(QByteArray("not a picture")).isNull());
    QVERIFY(DecodeJpeg(QByteArray()).isNull());
}

void TestStartUp::refusesDatabase_data()
{
    // "how" selects the preparation in refusesDatabase. "expected" is only a fragment, because the
    // full message also carries the file name and, for the read-only case, the folder.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("expected");
    QTest::newRow("missing file") << "missing" << "文件不存在";
    QTest::newRow("wrong password in the environment") << "env" << "数据库密码错误";
    QTest::newRow("wrong password in the INI file") << "ini" << "数据库密码错误";
    QTest::newRow("not a database") << "text" << "不是有效的数据库文件";
    QTest::newRow("another program's database") << "foreign" << "这是其他程序的数据库";
    QTest::newRow("locked by another program") << "locked" << "文件正被其他程序锁定";
    // The first write would fail: the start-up names the folder instead of a raw SQL error.
    QTest::newRow("read-only data folder") << "read-only" << "程序不能在数据文件夹";
    // Not the lock of a copy of the program: no one can tell whether the folder is in use.
    QTest::newRow("lock file of another program") << "foreign lock" << "不是本系统写的";
    QTest::newRow("folder in place of the lock file") << "lock folder" << "不是本系统写的";
}

// Prepares one obstacle, starts the program and checks three things: a single error message naming
// the file and the cause, no window and no open connection left behind, and a database file that
// is byte for byte what it was before.
void TestStartUp::refusesDatabase()
{
    QFETCH(QString, how);
    QFETCH(QString, expected);
    const QString path = m_h->databasePath();
    // Ends the test's own connection first, so that the file can be removed, rewritten or locked
    // and start() has to open it afresh.
    Db::close();
    // Declared outside the branches so that the lock or the read-only state lasts through start()
    // and the checks after it; inside a branch it would end before the program is started.
    std::unique_ptr<FileLocker> locker;
    std::unique_ptr<ReadOnlyFolder> readOnly;
    if (how == QStringLiteral("missing"))
        QVERIFY(QFile::remove(path));
    else if (how == QStringLiteral("env"))
        qputenv("NURVO_DB_PASSWORD", "not-the-password");
    else if (how == QStringLiteral("ini"))
        writeIni("[nurvo]\nDbPassword=not-the-password\n");
    else if (how == QStringLiteral("text")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("A text file where the database should be, long enough for a header.\n");
    } else if (how == QStringLiteral("foreign")) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
            db.setDatabaseName(path);
            // Leaves a valid database that lacks the nurvo_meta table, which is what makes it
            // count as another program's.
            QVERIFY(db.open() && QSqlQuery(db).exec(QStringLiteral("drop table nurvo_meta")));
        }
        // Qt wants no QSqlDatabase or QSqlQuery of a connection alive when it is removed, hence
        // the inner block that ends both first.
        QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
    } else if (how == QStringLiteral("foreign lock")) {
        QFile lock(QFileInfo(path).absolutePath() + QStringLiteral("/nurvo.lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write("held by a tool of its own\n");
    } else if (how == QStringLiteral("lock folder")) {
        QVERIFY(QDir().mkdir(QFileInfo(path).absolutePath() + QStringLiteral("/nurvo.lock")));
    } else if (how == QStringLiteral("locked")) {
        locker = std::make_unique<FileLocker>(path);
        QVERIFY(locker->ok());
    } else {
        readOnly = std::make_unique<ReadOnlyFolder>(QFileInfo(path).absolutePath());
        if (!readOnly->ok())
            QSKIP("no way to make a folder read-only here");
    }
    // Taken after the preparation and before the start, so the test's own changes are part of the
    // reference and a later difference can only come from the start-up. A missing file gives empty
    // bytes, which are not compared.
    const QByteArray before = QFile::exists(path) ? [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }() : QByteArray();

    const QString error = m_h->start();
    QVERIFY(!error.isEmpty());
    QVERIFY2(error.contains(QStringLiteral("nur.qvd")), qPrintable(error));
    // The refusal is told once, and the text returned by start() is the text shown.
    QCOMPARE(m_h->messages.size(), 1);
    QCOMPARE(m_h->messages.first().kind, Messages::Kind::Error);
    QCOMPARE(m_h->messages.first().text, error);
    QVERIFY2(error.contains(expected), qPrintable(error));
    if (how == QStringLiteral("read-only"))
        QVERIFY2(error.contains(QDir::toNativeSeparators(QFileInfo(path).canonicalPath())), qPrintable(error));
    // A refused start leaves the global window pointers null, so nothing can reach a half-built
    // program through them.
    QVERIFY(!LoginForm);
    QVERIFY(!mainForm);
    QVERIFY(!nurvoDMForm);
    QVERIFY(!splashForm);
    QVERIFY(!Db::isOpen());
    // Nothing written: no file made in place of a missing one, an existing one unchanged.
    QCOMPARE(QFile::exists(path), how != QStringLiteral("missing"));
    if (QFile::exists(path)) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }
}

void TestStartUp::databasePasswordFromIni_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("expected");
    // Empty bytes stand for no INI file at all, in which case the built-in password applies.
    QTest::newRow("no file") << QByteArray() << QStringLiteral("xr41pk93moda");
    QTest::newRow("plain") << QByteArray("[nurvo]\nDbPassword=k3y\n") << QStringLiteral("k3y");
    // QSettings' INI format would split this value at the comma into a list, and it treats
    // backslashes and a leading @ in the next row specially. The password has to come back exactly
    // as written.
    QTest::newRow("comma") << QByteArray("[nurvo]\nDbPassword=ab,cd\n") << QStringLiteral("ab,cd");
    QTest::newRow("backslash and at") << QByteArray("[nurvo]\nDbPassword=@a\\b\n") << QStringLiteral("@a\\b");
}

void TestStartUp::databasePasswordFromIni()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, expected);
    qunsetenv("NURVO_DB_PASSWORD");
    if (!ini.isEmpty())
        writeIni(ini);
    // Asks the function directly without starting the program, since these passwords need not open
    // the harness's database.
    QCOMPARE(DatabasePassword(), expected);
}

// The INI file may hold the database password: what stops it being read is told, naming
// it, and the database is not opened with a password that was never read.
void TestStartUp::unusableIniIsToldAsSuch_data()
{
    // "how" chooses the way the INI file is spoiled, and "expected" is the fragment of the message
    // that names the cause.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a folder in its place") << "folder" << "文件夹";
    QTest::newRow("a link that leads nowhere readable") << "loop" << "无法读取";
    QTest::newRow("no right to read it") << "unreadable" << "无法读取";
    QTest::newRow("UTF-16 with a byte-order mark") << "utf16" << "UTF-16";
    QTest::newRow("UTF-16 without one") << "utf16 bare" << "UTF-16";
    QTest::newRow("garbled") << "garbled" << "不是 UTF-8";
}

// Spoils the INI file in one way, then checks that the start-up blames that file by its full path,
// opens nothing and leaves the database bytes unchanged.
void TestStartUp::unusableIniIsToldAsSuch()
{
    QFETCH(QString, how);
    QFETCH(QString, expected);
    const QString ini = InputMethodIniPath();
    const QByteArray text = "[nurvo]\nDbPassword=xr41pk93moda\n";
    if (how == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(ini));
    } else if (how == QLatin1String("loop")) {
        // A link that points to itself can never be resolved, so opening it fails although a
        // directory entry of that name exists.
        QVERIFY(QFile::link(ini, ini));
    } else if (how == QLatin1String("unreadable")) {
        writeIni(text);
        QVERIFY(QFile::setPermissions(ini, QFileDevice::WriteOwner));
        // A user such as root reads files whatever their permission bits say, so the test tries it
        // and skips when the obstacle does not hold.
        if (QFile f(ini); f.open(QIODevice::ReadOnly))
            QSKIP("this user reads files without the right to");
    } else if (how.startsWith(QLatin1String("utf16"))) {
        // The encoder writes no byte-order mark by default, so the bare case uses its result as it
        // is and the other puts FF FE in front. Without the mark the file begins 5B 00, the "[" in
        // little-endian form.
        QByteArray utf16 = QStringEncoder(QStringEncoder::Utf16LE)(QString::fromUtf8(text));
        writeIni(how == QLatin1String("utf16") ? "\xff\xfe" + utf16 : utf16);
    } else {
        // 0xB1 is a UTF-8 continuation byte and cannot follow the backslash without a lead byte,
        // so the content is not valid UTF-8. The spoiled line is not the password line, yet the
        // whole file must be refused.
        writeIni("[nurvo]\nAutoBackupFolder=D:\\\xb1\xb8\xb7\xdd\n");
    }
    const QByteArray before = [&] {
        QFile f(m_h->databasePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    Db::close();
    const QString error = m_h->start();
    QCOMPARE(m_h->messages.size(), 1);
    QCOMPARE(m_h->messages.first().text, error);
    QVERIFY2(error.contains(QDir::toNativeSeparators(ini)) && error.contains(expected), qPrintable(error));
    // The message must not speak of a password: the cause is an unreadable file, and a hint at a
    // wrong password would send the operator looking in the wrong place.
    QVERIFY2(!error.contains(QStringLiteral("密码")), qPrintable(error));
    QVERIFY(!LoginForm);
    QVERIFY(!Db::isOpen());
    QFile f(m_h->databasePath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Pages of a table overwritten, as a failing disk leaves them: the start-up says so, naming
// the file and the restore, and the program goes on so that the restore can be run; no money
// is booked.
void TestStartUp::damagedFileIsToldAndTakesNoMoney()
{
    const QString path = m_h->databasePath();
    // Makes the table large. With 4096-byte pages, 100 rows of 300 characters are about 30,000
    // bytes and need at least eight pages.
    for (int i = 0; i < 100; ++i)
        QVERIFY(m_h->exec(QStringLiteral("insert into [来访登记] ([来访人]) values (:v)"),
                          {{QStringLiteral("v"), QString(300, u'x')}}));
    // The page size and root page have to be asked for while the database is still open, as they
    // locate the bytes to overwrite afterwards.
    const qint64 page = m_h->scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    const qint64 root = m_h->scalar(QStringLiteral("select rootpage from sqlite_master where name='来访登记'")).toLongLong();
    // Closed before the file is changed directly, so that no connection keeps an intact page in
    // its cache.
    Db::close();
    {
        QFile f(path);
        // SQLite counts pages from 1, so page n starts at (n - 1) * page size; with 4096-byte
        // pages, root page 5 would start at byte 16384.
        QVERIFY(f.open(QIODevice::ReadWrite) && f.seek((root - 1) * page));
        QCOMPARE(f.write(QByteArray(int(page), '\xa5')), page);
    }
    // Damage does not refuse the start, unlike the cases in refusesDatabase: the result is empty
    // and the login window exists.
    QCOMPARE(m_h->start(), QString());
    // Told once the check beside the start-up ends.
    QVERIFY(!Db::damage().isEmpty());
    // Keeps the event loop running until the message arrives or the wait times out; a plain
    // comparison could look before it has been delivered.
    QTRY_COMPARE(m_h->messages.size(), 1);
    const QString told = m_h->messages.first().text;
    QVERIFY2(told.contains(QDir::toNativeSeparators(path)) && told.contains(QStringLiteral("已损坏"))
                 && told.contains(QStringLiteral("“数据恢复”")),
             qPrintable(told));
    QVERIFY(LoginForm);
    const ReceiptNumber receipt = NextReceiptNumber(QDate(2010, 5, 20));
    // The refusal has to come before a number is stored: the text points to the restore, and 缴费单号
    // stays without rows.
    QVERIFY(!receipt.ok());
    QVERIFY2(receipt.refusal.contains(QStringLiteral("“数据恢复”")), qPrintable(receipt.refusal));
    QCOMPARE(m_h->count(QStringLiteral("[缴费单号]")), 0);
}

void TestStartUp::inputMethodFromIni_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no file") << QByteArray() << QString();
    // An Input key counts only inside the [nurvo] section; the same key under another heading
    // leaves the name empty.
    QTest::newRow("other section") << QByteArray("[other]\nInput=pinyin\n") << QString();
    QTest::newRow("no key") << QByteArray("[nurvo]\nDbPassword=xr41pk93moda\n") << QString();
    QTest::newRow("engine") << QByteArray("[nurvo]\nInput=pinyin\n") << QStringLiteral("pinyin");
    // The name contains non-ASCII characters and blanks around the hyphen, so it has to be read as
    // UTF-8 and kept whole.
    QTest::newRow("Chinese name") << QByteArray("[nurvo]\nInput=中文 - 拼音\n") << QStringLiteral("中文 - 拼音");
}

void TestStartUp::inputMethodFromIni()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, expected);
    if (!ini.isEmpty())
        writeIni(ini);
    QCOMPARE(m_h->start(), QString());
    QCOMPARE(inputMethodName(), expected);
    // Listed controls carry the name; an unlisted one (the login's password box) does not.
    QCOMPARE(mainForm->Edit1->property("inputMethod").toString(), expected);
    QCOMPARE(mainForm->Edit2->property("inputMethod").toString(), expected);
    QCOMPARE(mainForm->Memo1->property("inputMethod").toString(), expected);
    // Samples two fields of another window, which shows that the name is handed out beyond the
    // main window.
    for (QLineEdit *edit : {userinfoForm->Edit1, userinfoForm->Edit5})
        QCOMPARE(edit->property("inputMethod").toString(), expected);
    // isValid() is false only if the property was never set. Comparing texts would not do here,
    // because a property set to an empty name reads the same as a missing one.
    QVERIFY(!LoginForm->Edit1->property("inputMethod").isValid());
    QVERIFY(!userinfoForm->findChild<QWidget *>(QStringLiteral("Edit6")));
}

void TestStartUp::closingLoginEndsProgram()
{
    QCOMPARE(m_h->start(), QString());
    LoginForm->show();
    LoginForm->close();
    // Closing the login window without logging in takes the database connection down with it, and
    // the main window must not appear.
    QVERIFY(!nurvoDMForm->connected());
    QVERIFY(!mainForm->isVisible());
    QVERIFY(!LoginForm->loggedIn());
}

void TestStartUp::qtTextsInChinese()
{
    const QString file = QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(QStringLiteral("qtbase_zh_CN.qm"));
    if (!QFile::exists(file))
        QSKIP("Qt's Chinese translation is not installed");
    QCOMPARE(m_h->start(), QString());
    // Standard buttons take their texts when they are made, so both boxes are built after start()
    // has installed the translation.
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Close);
    // Checks just that the English word is gone, which leaves the exact Chinese wording to Qt's
    // translation.
    QVERIFY(!buttons.button(QDialogButtonBox::Save)->text().contains(QLatin1String("Save")));
}

QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"
