// The operator's tools: password change, shift re-login, user information, input method, help.
#include "core/changemmform.h"
#include "core/help.h"
#include "core/mainform.h"
#include "core/nurvodmform.h"
#include "core/reloginform.h"
#include "core/rights.h"
#include "core/srfform.h"
#include "core/userinfoform.h"
#include "platform/password.h"
#include "tests/harness/harness.h"
#include "tests/harness/program/programharness.h"

#include <QComboBox>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QtTest>

using Kind = Messages::Kind;
// Lets the message kind travel through a QVariant, which QTest::addColumn and QFETCH need for a
// column of this type.
Q_DECLARE_METATYPE(Messages::Kind)

// Stands in for the desktop's browser, so opening the help page opens nothing.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // The addresses in the order they were asked for, so a test sees both how often a page was
    // opened and which one.
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this slot by its name, given as a string in helpPage, so a new name
    // or parameter type would break the connection without a compile error.
    void open(const QUrl &url) { opened << url; }
};

// One engine of an fcitx5 input-method group: its name and its keyboard layout.
struct GroupEntry {
    QString engine;
    QString layout;
};
// Needed so that a list of entries can be registered with Qt's D-Bus type system and returned from
// the fake's slot.
Q_DECLARE_METATYPE(GroupEntry)
QDBusArgument &operator<<(QDBusArgument &arg, const GroupEntry &entry)
{
    // The begin and end calls make the two strings one D-Bus structure; without them they would be
    // sent as two separate values and the reply would have another signature.
    arg.beginStructure();
    arg << entry.engine << entry.layout;
    arg.endStructure();
    return arg;
}
// The mirror of the operator above, reading the fields in the same order. qDBusRegisterMetaType
// requires both directions, even though the fake itself only sends entries.
const QDBusArgument &operator>>(const QDBusArgument &arg, GroupEntry &entry)
{
    arg.beginStructure();
    arg >> entry.engine >> entry.layout;
    arg.endStructure();
    return arg;
}

// A running fcitx5 as far as the input method window asks it.
class FakeFcitxController : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.fcitx.Fcitx.Controller1")
public slots:
    // The group name given here is the one InputMethodGroupInfo answers for, so the two have to
    // stay equal.
    QString CurrentInputMethodGroup() { return QStringLiteral("默认"); }
    // QtDBus sends the return value first and then the non-const reference parameter as a second
    // output, so the reply holds the layout followed by the list of entries. An unknown group
    // leaves the list empty.
    QString InputMethodGroupInfo(const QString &group, QList<GroupEntry> &entries)
    {
        if (group == QStringLiteral("默认"))
            entries = {{QStringLiteral("keyboard-us"), QString()}, {QStringLiteral("pinyin"), QStringLiteral("us")},
                       {QStringLiteral("wbx"), QStringLiteral("us")}};
        return QStringLiteral("us");
    }
};

class TestTools : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void passwordChangeRoundTrip();
    void passwordChangeRefusals_data();
    void passwordChangeRefusals();

    void reloginChangesTheOperator();
    void reloginRefusals_data();
    void reloginRefusals();

    void userInfoOnlyForTheSuperOperator();
    void userInfoSaves();
    void userInfoNeedsAName();
    void toolsUpdateTheMainWindow();

    void inputMethodWritesTheIni_data();
    void inputMethodWritesTheIni();
    void inputMethodReadsTheIni_data();
    void inputMethodReadsTheIni();
    void inputMethodsOfTheRunningFcitx5();

    void helpPage();

private:
    // Returns the column exactly as stored, which may be plain text or the encoded form; tests use
    // it to see which of the two a command left behind.
    QString storedPassword(const QString &name)
    {
        return m_h->scalar(QStringLiteral("select [操作密码] from [操作人员] where [操作人员]=:n"), {{QStringLiteral("n"), name}})
            .toString();
    }
    void addOperator(const QString &name, const QString &password)
    {
        // Stores the password as plain text, the state in which the password and re-login tests
        // begin. The values go in by position: name, then password.
        QVERIFY(m_h->exec(QStringLiteral("insert into [操作人员] values (:n,:p)"),
                          {{QStringLiteral("n"), name}, {QStringLiteral("p"), password}}));
    }
    void writeIni(const QByteArray &content)
    {
        QFile file(InputMethodIniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QByteArray readIni()
    {
        QFile file(InputMethodIniPath());
        // A file that cannot be opened reads as empty bytes, so a comparison with expected content
        // fails instead of stopping here.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The private bus daemon. It is started once and serves the whole run, unlike the members
    // below, which init makes anew for each test.
    QProcess m_bus;
    Harness *m_h = nullptr;
    TchangemmForm *m_change = nullptr;
    TreloginForm *m_relogin = nullptr;
    TuserinfoForm *m_userinfo = nullptr;
};

void TestTools::initTestCase()
{
    // A session bus of the test's own, so no desktop's input methods leak in.
    m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                 QStringLiteral("--print-address")});
    // The daemon prints its address as a line on standard output, and trimmed() removes the line
    // end. The variable has to be set before the first use of QDBusConnection::sessionBus(),
    // because Qt keeps that connection for the rest of the process. Each wait is limited to 5
    // seconds.
    if (m_bus.waitForStarted(5000) && m_bus.waitForReadyRead(5000))
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.readLine().trimmed());
    else
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

void TestTools::cleanupTestCase()
{
    if (m_bus.state() != QProcess::NotRunning) {
        // --nofork keeps the daemon a child of this process, so killing it here really ends it,
        // and waiting avoids destroying a QProcess that is still running.
        m_bus.kill();
        m_bus.waitForFinished(5000);
    }
}

// Builds the harness first, then the data module and the three windows, and adds two operators
// with plain passwords. The windows stand alone here, without a main window or the program's
// start-up.
void TestTools::init()
{
    m_h = new Harness;
    QVERIFY2(m_h->ok(), qPrintable(m_h->error()));
    nurvoDMForm = new TnurvoDMForm;
    m_change = new TchangemmForm;
    m_relogin = new TreloginForm;
    m_userinfo = new TuserinfoForm;
    addOperator(QStringLiteral("张护士"), QStringLiteral("abc1"));
    addOperator(QStringLiteral("李会计"), QStringLiteral("Pw9"));
    currentOperator() = QStringLiteral("张护士");
}

void TestTools::cleanup()
{
    // These static hooks outlive a test, while the lambdas stored in them refer to its local
    // variables. Left in place, they would be called with dangling references by a later test.
    TreloginForm::operatorChanged = nullptr;
    TuserinfoForm::institutionChanged = nullptr;
    // Takes things down in the reverse order of init, the harness last. After
    // toolsUpdateTheMainWindow these pointers are already null, and deleting null does nothing.
    delete m_userinfo;
    delete m_relogin;
    delete m_change;
    delete nurvoDMForm;
    nurvoDMForm = nullptr;
    currentOperator().clear();
    delete m_h;
}

// Follows a password from the change to its use: changed in one window, stored encoded, and then
// accepted by the re-login window.
void TestTools::passwordChangeRoundTrip()
{
    // Fields left from an earlier showing are emptied by the command.
    m_change->Edit1->setText(QStringLiteral("stale"));
    // The handler is registered before the command because runCommand returns only when the dialog
    // has closed; the handler does the operator's work while the dialog is open.
    m_h->onWindow(QStringLiteral("changemmForm"), [&](QDialog *) {
        QCOMPARE(m_change->Edit1->text(), QString());
        QCOMPARE(m_change->Edit1->echoMode(), QLineEdit::Password);
        Harness::typeText(m_change->Edit1, QStringLiteral("abc1"));
        // The new password is typed with blanks around it and the confirmation without. Both count
        // as equal, so outer blanks are dropped before the comparison and before storing.
        Harness::typeText(m_change->Edit2, QStringLiteral("  新密码7 "));
        Harness::typeText(m_change->Edit3, QStringLiteral("新密码7"));
        m_change->BitBtn1->click();
    });
    QCOMPARE(m_change->runCommand(), int(QDialog::Accepted));
    QCOMPARE(m_change->targetOperator, QStringLiteral("张护士"));
    QVERIFY(m_h->messages.isEmpty());

    const QString stored = storedPassword(QStringLiteral("张护士"));
    QVERIFY(IsEncodedPassword(stored));
    QVERIFY(PasswordMatches(stored, QStringLiteral("新密码7")));
    QVERIFY(!PasswordMatches(stored, QStringLiteral("  新密码7 ")));
    // The other operator's row must keep its plain password, which shows that the update is
    // limited to one name.
    QCOMPARE(storedPassword(QStringLiteral("李会计")), QStringLiteral("Pw9"));

    // The new password, typed without the blanks, gets the operator back in.
    currentOperator() = kSuperOperator;
    // The current operator was set to another name first, so finding the old name there afterwards
    // can only be the work of this re-login.
    m_h->onWindow(QStringLiteral("reloginForm"), [&](QDialog *) {
        m_relogin->ComboBox1->setCurrentText(QStringLiteral("张护士"));
        Harness::typeText(m_relogin->Edit1, QStringLiteral("新密码7"));
        m_relogin->BitBtn1->click();
    });
    QCOMPARE(m_relogin->runCommand(), int(QDialog::Accepted));
    QCOMPARE(currentOperator(), QStringLiteral("张护士"));
    QVERIFY(m_h->messages.isEmpty());
}

void TestTools::passwordChangeRefusals_data()
{
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("message");
    // Which fields the refusal empties: old, new, confirmation.
    QTest::addColumn<QString>("emptied");
    QTest::addColumn<QString>("focus");
    QTest::newRow("old with a trailing blank")
        << "abc1 " << "neu" << "neu" << Kind::Error << "原密码不正确，不能更改密码！" << "100" << "Edit1";
    QTest::newRow("old in another case")
        << "ABC1" << "neu" << "neu" << Kind::Error << "原密码不正确，不能更改密码！" << "100" << "Edit1";
    // Blanks only are treated as an empty password, and this refusal leaves the typed fields as
    // they are ("000").
    QTest::newRow("new only blanks")
        << "abc1" << "   " << "   " << Kind::Error << "操作密码不能为空！" << "000" << "Edit2";
    // "011" means that the old password stays while the new one and its confirmation are emptied,
    // so the operator goes on at Edit2 without typing the old password again.
    QTest::newRow("confirmation differs")
        << "abc1" << "neu1" << "neu2" << Kind::Warning << "两次密码不同，请重新输入！" << "011" << "Edit2";
}

void TestTools::passwordChangeRefusals()
{
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(QString, confirmation);
    QFETCH(Kind, kind);
    QFETCH(QString, message);
    QFETCH(QString, emptied);
    QFETCH(QString, focus);
    // Recorded inside the handler while the dialog is still on screen and compared after
    // runCommand, when the dialog has gone and its state can no longer be read.
    bool stillOpen = false;
    QString emptiedFields;
    QString focused;
    m_h->onWindow(QStringLiteral("changemmForm"), [&](QDialog *dialog) {
        m_change->Edit1->setText(oldPassword);
        m_change->Edit2->setText(newPassword);
        m_change->Edit3->setText(confirmation);
        dialog->activateWindow();
        // click() runs the whole check before it returns, so the next lines see the dialog as the
        // refusal left it.
        m_change->BitBtn1->click();
        stillOpen = dialog->isVisible();
        for (QLineEdit *edit : {m_change->Edit1, m_change->Edit2, m_change->Edit3})
            emptiedFields += edit->text().isEmpty() ? u'1' : u'0';
        // A dialog may have no focus widget; the name then stays empty and the comparison below
        // fails instead of a null pointer being followed.
        if (QWidget *f = dialog->focusWidget())
            focused = f->objectName();
    });
    QCOMPARE(m_change->runCommand(), int(QDialog::Rejected));
    QVERIFY(stillOpen);
    QCOMPARE(m_h->messages.size(), 1);
    QCOMPARE(m_h->messages.first().kind, kind);
    QCOMPARE(m_h->messages.first().text, message);
    QCOMPARE(m_h->messages.first().caption, QStringLiteral("提示信息"));
    QCOMPARE(emptiedFields, emptied);
    QCOMPARE(focused, focus);
    // The plain password is still there unchanged: a refused change must not store the new one,
    // nor the old one in encoded form.
    QCOMPARE(storedPassword(QStringLiteral("张护士")), QStringLiteral("abc1"));
}

void TestTools::reloginChangesTheOperator()
{
    QString told;
    // Catches the notice the window gives after a successful change; it has to carry the new
    // operator's name.
    TreloginForm::operatorChanged = [&](const QString &name) { told = name; };
    QStringList listed;
    m_h->onWindow(QStringLiteral("reloginForm"), [&](QDialog *) {
        for (int i = 0; i < m_relogin->ComboBox1->count(); ++i)
            listed << m_relogin->ComboBox1->itemText(i);
        QCOMPARE(m_relogin->ComboBox1->currentIndex(), 0);
        QVERIFY(!m_relogin->ComboBox1->isEditable());
        m_relogin->ComboBox1->setCurrentText(QStringLiteral("李会计"));
        Harness::typeText(m_relogin->Edit1, QStringLiteral("Pw9"));
        m_relogin->BitBtn1->click();
    });
    QCOMPARE(m_relogin->runCommand(), int(QDialog::Accepted));
    // Every operator, the super operator included.
    listed.sort();
    // Both lists are sorted before comparing, so this checks who is listed and not in which order.
    QStringList expected{kSuperOperator, QStringLiteral("张护士"), QStringLiteral("李会计")};
    expected.sort();
    QCOMPARE(listed, expected);
    QCOMPARE(currentOperator(), QStringLiteral("李会计"));
    QCOMPARE(told, QStringLiteral("李会计"));
    QCOMPARE(m_relogin->Edit1->text(), QString());
    // The plain delivered password is stored hashed once typed right.
    QVERIFY(IsEncodedPassword(storedPassword(QStringLiteral("李会计"))));
    QVERIFY(PasswordMatches(storedPassword(QStringLiteral("李会计")), QStringLiteral("Pw9")));

    // The rights and the stamps use the new operator at once.
    QVERIFY(!RequireRight(QStringLiteral("数据清理"), QStringLiteral("数据清理操作")));
    // The first argument of RequireRight names the right and the second is put into the sentence:
    // 数据清理操作 gives "您无权进行数据清理操作！".
    QCOMPARE(m_h->lastMessage(), QStringLiteral("对不起，您无权进行数据清理操作！"));
    // Inserted by position: operator, category, function, right. The check after it succeeds
    // without another re-login, so the right is read from the table when asked.
    QVERIFY(m_h->exec(QStringLiteral("insert into [工作人员操作权限] values (:n,'系统维护','数据清理',1)"),
                      {{QStringLiteral("n"), QStringLiteral("李会计")}}));
    QVERIFY(RequireRight(QStringLiteral("数据清理"), QStringLiteral("数据清理操作")));

    // The next password change is for the new operator.
    m_h->onWindow(QStringLiteral("changemmForm"), [&](QDialog *dialog) { dialog->reject(); });
    // The window is cancelled at once; targetOperator is set even so, because it is filled when
    // the command opens the window and not when a change is saved.
    m_change->runCommand();
    QCOMPARE(m_change->targetOperator, QStringLiteral("李会计"));
}

void TestTools::reloginRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("removeFirst");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("trailing blank") << "李会计" << "Pw9 " << false << Kind::Warning << "您输入的密码不正确，不能换班登录！";
    QTest::newRow("another case") << "李会计" << "pw9" << false << Kind::Warning << "您输入的密码不正确，不能换班登录！";
    QTest::newRow("empty password") << "李会计" << "" << false << Kind::Warning << "您输入的密码不正确，不能换班登录！";
    // The password is right, but the row disappears between the opening of the window and the
    // click. It gets its own message as an error, where a wrong password is only a warning.
    QTest::newRow("removed meanwhile") << "李会计" << "Pw9" << true << Kind::Error << "查无此人！";
}

void TestTools::reloginRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(bool, removeFirst);
    QFETCH(Kind, kind);
    QFETCH(QString, message);
    bool told = false;
    TreloginForm::operatorChanged = [&](const QString &) { told = true; };
    bool stillOpen = false;
    // -2 is a value currentIndex() never returns, so if the handler did not run this could not
    // pass for the -1 expected below.
    int index = -2;
    QString passwordLeft;
    m_h->onWindow(QStringLiteral("reloginForm"), [&](QDialog *dialog) {
        m_relogin->ComboBox1->setCurrentText(name);
        m_relogin->Edit1->setText(password);
        if (removeFirst)
            QVERIFY(m_h->exec(QStringLiteral("delete from [操作人员] where [操作人员]=:n"), {{QStringLiteral("n"), name}}));
        m_relogin->BitBtn1->click();
        // Looked at right after the click, as a refusal has to leave the window open for another
        // try.
        stillOpen = dialog->isVisible();
        index = m_relogin->ComboBox1->currentIndex();
        passwordLeft = m_relogin->Edit1->text();
    });
    QCOMPARE(m_relogin->runCommand(), int(QDialog::Rejected));
    QVERIFY(stillOpen);
    QCOMPARE(m_h->messages.size(), 1);
    QCOMPARE(m_h->messages.first().kind, kind);
    QCOMPARE(m_h->messages.first().text, message);
    QCOMPARE(currentOperator(), QStringLiteral("张护士"));
    QVERIFY(!told);
    // A removed operator leaves the list without a selection. In the other rows the password box
    // is emptied and the stored password stays plain: only a successful login encodes it.
    if (removeFirst) {
        QCOMPARE(index, -1);
    } else {
        QCOMPARE(passwordLeft, QString());
        QCOMPARE(storedPassword(name), QStringLiteral("Pw9"));
    }
}

void TestTools::userInfoOnlyForTheSuperOperator()
{
    QCOMPARE(m_userinfo->runCommand(), int(QDialog::Rejected));
    QCOMPARE(m_h->messages.size(), 1);
    QCOMPARE(m_h->messages.first().kind, Kind::Error);
    QCOMPARE(m_h->messages.first().text, QStringLiteral("对不起，只有超级用户可以进行此操作！"));
    // No handler is registered for the window, and none may have been shown: the refusal comes
    // before the dialog opens.
    QVERIFY(m_h->shownWindows.isEmpty());
}

void TestTools::userInfoSaves()
{
    currentOperator() = kSuperOperator;
    // Puts a known phone number into the row, so that reading it back in the window proves the
    // fields are loaded from the database.
    QVERIFY(m_h->exec(QStringLiteral("update [用户信息] set [联系电话]='0571-1234'")));
    QString told;
    TuserinfoForm::institutionChanged = [&](const QString &name) { told = name; };
    QString readName, readPhone;
    m_h->onWindow(QStringLiteral("userinfoForm"), [&](QDialog *) {
        readName = m_userinfo->Edit1->text();
        readPhone = m_userinfo->Edit2->text();
        m_userinfo->Edit1->setText(QStringLiteral(" 松鹤园 "));
        // Emptied first because typing adds to what a field holds, and the loaded number would
        // otherwise be mixed with the new one.
        m_userinfo->Edit2->clear();
        Harness::typeText(m_userinfo->Edit2, QStringLiteral(" 88 "));
        m_userinfo->Edit3->setText(QStringLiteral("a@b.cn"));
        // A field of blanks only is saved as an empty text, which the query below expects for
        // 公司网址.
        m_userinfo->Edit4->setText(QStringLiteral("  "));
        m_userinfo->Edit5->setText(QStringLiteral("西湖路1号"));
        m_userinfo->BitBtn1->click();
    });
    QCOMPARE(m_userinfo->runCommand(), int(QDialog::Accepted));
    QCOMPARE(readName, QStringLiteral("示例养老院"));
    QCOMPARE(readPhone, QStringLiteral("0571-1234"));
    // Still a single row: saving changes the existing record and does not add a second one.
    QCOMPARE(m_h->count(QStringLiteral("[用户信息]")), 1);
    QCOMPARE(m_h->count(QStringLiteral("[用户信息]"),
                        QStringLiteral("[用户名称]='松鹤园' and [联系电话]='88' and [电子邮箱]='a@b.cn' and [公司网址]='' "
                                       "and [联系地址]='西湖路1号'")),
             1);
    // The trimmed name has to arrive in three places: the table, the window's own institutionName
    // and the hook that others listen to.
    QCOMPARE(m_userinfo->institutionName, QStringLiteral("松鹤园"));
    QCOMPARE(told, QStringLiteral("松鹤园"));
}

void TestTools::userInfoNeedsAName()
{
    currentOperator() = kSuperOperator;
    // Set by hand so that the check at the end can tell an untouched name from one replaced by the
    // refused input.
    m_userinfo->institutionName = QStringLiteral("示例养老院");
    bool told = false;
    TuserinfoForm::institutionChanged = [&](const QString &) { told = true; };
    bool stillOpen = false;
    m_h->onWindow(QStringLiteral("userinfoForm"), [&](QDialog *dialog) {
        m_userinfo->Edit1->setText(QStringLiteral("   "));
        // A valid change beside the invalid name. The count below expects the phone to be still
        // empty, so a refusal saves none of the fields.
        m_userinfo->Edit2->setText(QStringLiteral("99"));
        m_userinfo->BitBtn1->click();
        stillOpen = dialog->isVisible();
    });
    QCOMPARE(m_userinfo->runCommand(), int(QDialog::Rejected));
    QVERIFY(stillOpen);
    QCOMPARE(m_h->lastMessage(), QStringLiteral("用户名称不能为空！"));
    QCOMPARE(m_h->messages.first().kind, Kind::Error);
    QCOMPARE(m_h->count(QStringLiteral("[用户信息]"), QStringLiteral("[用户名称]='示例养老院' and [联系电话]=''")), 1);
    QCOMPARE(m_userinfo->institutionName, QStringLiteral("示例养老院"));
    QVERIFY(!told);
}

// Runs the same tools inside the full program to see their effect on the main window: a re-login
// changes the operator in the status bar, and a new institution name changes the title and its
// status field.
void TestTools::toolsUpdateTheMainWindow()
{
    // The whole program here, in place of the windows alone.
    delete m_userinfo;
    // The stand-alone objects have to go before the full program builds its own under the same
    // global names. The pointers are set to null so that cleanup does not delete them a second
    // time.
    delete m_relogin;
    delete m_change;
    m_userinfo = nullptr;
    m_relogin = nullptr;
    m_change = nullptr;
    delete nurvoDMForm;
    nurvoDMForm = nullptr;
    delete m_h;
    m_h = nullptr;

    ProgramHarness program(false);
    QVERIFY(program.exec(QStringLiteral("insert into [操作人员] values ('李会计','Pw9')")));
    QVERIFY(program.startAndLogin());
    const QString caption = QStringLiteral("Velmaro养老院管理系统5.0版     用户名称：示例养老院");
    QCOMPARE(mainForm->windowTitle(), caption);

    const auto reloginAs = [&](const QString &name, const QString &password) {
        // The inner lambda copies the name and password instead of referring to them, so the
        // handler does not depend on how long the caller's arguments live.
        program.onWindow(QStringLiteral("reloginForm"), [=](QDialog *) {
            reloginForm->ComboBox1->setCurrentText(name);
            reloginForm->Edit1->setText(password);
            reloginForm->BitBtn1->click();
        });
        // Goes through the main window's command by its name, as a menu would, so the wiring
        // between the tool and the main window is tested too.
        mainForm->runCommand(QStringLiteral("换班登录"));
    };
    reloginAs(QStringLiteral("李会计"), QStringLiteral("Pw9"));
    QCOMPARE(currentOperator(), QStringLiteral("李会计"));
    QCOMPARE(mainForm->statusText(1), QStringLiteral(" 操作人员：李会计"));
    // The title carries the institution and not the operator, so a change of shift must leave it
    // alone.
    QCOMPARE(mainForm->windowTitle(), caption);

    // Empties the record so that the message read next can only come from the refused command.
    program.clearMessages();
    mainForm->runCommand(QStringLiteral("用户信息"));
    QCOMPARE(program.lastMessage(), QStringLiteral("对不起，只有超级用户可以进行此操作！"));

    reloginAs(kSuperOperator, QString::fromLatin1(Harness::kSuperPassword));
    QCOMPARE(mainForm->statusText(1), QStringLiteral(" 操作人员：超级用户"));
    program.onWindow(QStringLiteral("userinfoForm"), [](QDialog *) {
        userinfoForm->Edit1->setText(QStringLiteral(" 松鹤园 "));
        userinfoForm->BitBtn1->click();
    });
    mainForm->runCommand(QStringLiteral("用户信息"));
    // The name was entered with blanks around it and appears trimmed in the title, the status bar
    // and the window's own field.
    QCOMPARE(mainForm->windowTitle(), QStringLiteral("Velmaro养老院管理系统5.0版     用户名称：松鹤园"));
    QCOMPARE(mainForm->statusText(2), QStringLiteral(" 本软件使用单位：松鹤园"));
    QCOMPARE(userinfoForm->institutionName, QStringLiteral("松鹤园"));
    QVERIFY(program.unexpectedWindows.isEmpty());
}

void TestTools::inputMethodWritesTheIni_data()
{
    QTest::addColumn<QByteArray>("before");
    // An index into the two engines the test puts into the list: 0 is the name with blanks, 1 is
    // rime, and -1 means nothing is chosen.
    QTest::addColumn<int>("choice");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("no file") << QByteArray() << 1 << QByteArray("[nurvo]\nInput=rime\n");
    // Choosing nothing still writes the key, with an empty value, so a saved "none" can be told
    // from a file that was never written.
    QTest::newRow("nothing chosen") << QByteArray() << -1 << QByteArray("[nurvo]\nInput=\n");
    // Only the key in [nurvo] changes. The Input key of the other section and the Theme line after
    // it keep their content and their place.
    QTest::newRow("key replaced, the rest kept")
        << QByteArray("[other]\nInput=x\n[nurvo]\nInput=pinyin\nTheme=blue\n") << 1
        << QByteArray("[other]\nInput=x\n[nurvo]\nInput=rime\nTheme=blue\n");
    // The new key goes after the last key of its section and before the blank line, so it does not
    // slip into [other].
    QTest::newRow("key added to its section")
        << QByteArray("[nurvo]\nTheme=blue\n\n[other]\nA=1\n") << 0
        << QByteArray("[nurvo]\nTheme=blue\nInput=五笔 输入\n\n[other]\nA=1\n");
    QTest::newRow("section added") << QByteArray("[other]\nA=1\n") << 1
                                   << QByteArray("[other]\nA=1\n[nurvo]\nInput=rime\n");
}

void TestTools::inputMethodWritesTheIni()
{
    QFETCH(QByteArray, before);
    QFETCH(int, choice);
    QFETCH(QByteArray, after);
    if (!before.isEmpty())
        writeIni(before);
    TsrfForm form;
    QCOMPARE(form.objectName(), QStringLiteral("srfForm"));
    // The engines the desktop reports; the test machine runs no input-method framework.
    form.ComboBox1->clear();
    // The first name has blanks at both ends and one inside: the outer ones are dropped on saving
    // and the inner one stays, giving "Input=五笔 输入".
    form.ComboBox1->addItems({QStringLiteral(" 五笔 输入 "), QStringLiteral("rime")});
    form.ComboBox1->setCurrentIndex(choice);
    m_h->onWindow(QStringLiteral("srfForm"), [&](QDialog *) { form.BitBtn1->click(); });
    QCOMPARE(form.runCommand(), int(QDialog::Accepted));
    // Converted to QString so that a failed comparison prints readable Chinese instead of escaped
    // bytes.
    QCOMPARE(QString::fromUtf8(readIni()), QString::fromUtf8(after));
    QVERIFY(m_h->messages.isEmpty());

    // "取消" writes nothing.
    form.ComboBox1->setCurrentIndex(0);
    m_h->onWindow(QStringLiteral("srfForm"), [&](QDialog *) { form.BitBtn2->click(); });
    QCOMPARE(form.runCommand(), int(QDialog::Rejected));
    QCOMPARE(QString::fromUtf8(readIni()), QString::fromUtf8(after));
}

void TestTools::inputMethodReadsTheIni_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("name");
    QTest::newRow("no file") << QByteArray() << "";
    QTest::newRow("no section") << QByteArray("[other]\nInput=x\n") << "";
    // The search must stop at the next heading: [nurvo] has no Input key, and the one below
    // belongs to [other].
    QTest::newRow("no key") << QByteArray("[nurvo]\nTheme=x\n[other]\nInput=y\n") << "";
    QTest::newRow("the key") << QByteArray("[other]\nInput=x\n[nurvo]\nInput=pinyin\n") << "pinyin";
    // The byte-order mark stands directly before "[nurvo]" and would hide the heading if it were
    // kept, and the carriage return must not become part of the name.
    QTest::newRow("UTF-8 with a BOM, CRLF") << QByteArray("\xEF\xBB\xBF[nurvo]\r\nInput=五笔\r\n") << "五笔";
}

void TestTools::inputMethodReadsTheIni()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, name);
    if (!content.isEmpty())
        writeIni(content);
    QCOMPARE(ReadInputMethodName(), name);
}

void TestTools::inputMethodsOfTheRunningFcitx5()
{
    if (!QDBusConnection::sessionBus().isConnected())
        QSKIP("no dbus-daemon to run a session bus on");
    // No framework on the bus: no engines.
    QCOMPARE(InstalledInputMethods(), QStringList());

    // The entry and the list of entries both have to be known to QtDBus before the fake's first
    // reply is sent.
    qDBusRegisterMetaType<GroupEntry>();
    qDBusRegisterMetaType<QList<GroupEntry>>();
    // The fake answers from a thread of its own, as a separate program would.
    QThread thread;
    FakeFcitxController controller;
    // A slot runs in the thread its object lives in. A blocking D-Bus call made by the test would
    // leave a controller in the test's own thread unable to answer it.
    controller.moveToThread(&thread);
    thread.start();
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    {
        // The fake gets a connection of its own, separate from sessionBus(), so its calls pass
        // through the bus like those of another process. The block ends this handle before the
        // connection is closed by name.
        QDBusConnection fcitx = QDBusConnection::connectToBus(address, QStringLiteral("fake-fcitx5"));
        QVERIFY(fcitx.registerObject(QStringLiteral("/controller"), &controller, QDBusConnection::ExportAllSlots));
        QVERIFY(fcitx.registerService(QStringLiteral("org.fcitx.Fcitx5")));

        // Just the engine names are expected, in the order of the group; the keyboard layouts are
        // left out.
        const QStringList engines{QStringLiteral("keyboard-us"), QStringLiteral("pinyin"), QStringLiteral("wbx")};
        QCOMPARE(InstalledInputMethods(), engines);
        TsrfForm form;
        QStringList listed;
        for (int i = 0; i < form.ComboBox1->count(); ++i)
            listed << form.ComboBox1->itemText(i);
        QCOMPARE(listed, engines);
        // No INI file exists in this test, so the window lists the engines without preselecting
        // one.
        QCOMPARE(form.ComboBox1->currentIndex(), -1);
        // Gives up the service name, so nothing on this bus passes for a running fcitx5 after the
        // test.
        fcitx.unregisterService(QStringLiteral("org.fcitx.Fcitx5"));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-fcitx5"));
    // The thread's event loop has to be ended and waited for before the function returns, because
    // destroying a QThread that is still running aborts the program.
    thread.quit();
    thread.wait();
}

void TestTools::helpPage()
{
    // Every failure names the file, where the operator can open it by hand.
    const QString page = QDir::toNativeSeparators(m_h->programFolder() + QStringLiteral("/readme.htm"));
    UrlCatcher catcher;
    // From here on addresses of the file scheme go to the catcher, so the test sees what would be
    // opened without starting a browser.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    QVERIFY(!OpenHelpPage());
    QCOMPARE(m_h->messages.size(), 1);
    QCOMPARE(m_h->messages.first().kind, Kind::Error);
    QCOMPARE(m_h->messages.first().text, QStringLiteral("操作手册不存在！\n") + page);
    // A missing page is reported without being handed to the desktop at all.
    QVERIFY(catcher.opened.isEmpty());

    QFile file(HelpPagePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html></html>");
    // Closed so that the page is completely on disk before the desktop service is asked to open
    // it.
    file.close();
    QVERIFY(OpenHelpPage());
    QCOMPARE(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(m_h->programFolder() + QStringLiteral("/readme.htm"))});
    // The count is still the one message of the first attempt, so the successful opening said
    // nothing.
    QCOMPARE(m_h->messages.size(), 1);

    // A desktop with nothing to open the page (the headless platform has no browser).
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // Cleared so that the checks below count only the message of this last attempt, where the page
    // exists but nothing can open it.
    m_h->clearMessages();
    QVERIFY(!OpenHelpPage());
    QCOMPARE(m_h->messages.size(), 1);
    QCOMPARE(m_h->messages.first().kind, Kind::Error);
    QCOMPARE(m_h->messages.first().text, QStringLiteral("没有能打开操作手册的浏览器，请用浏览器打开文件：\n") + page);
}

QTEST_MAIN(TestTools)
#include "tst_tools.moc"
