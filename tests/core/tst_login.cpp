/*
 * Starts the program against a test database, logs operators in and checks what a login changes:
 * the windows on show, the status texts, the stored password, lapsed reservations, the birthday
 * list and the reminders window. A test puts its rows in through the harness, then calls start()
 * and login(), or startAndLogin() for both, and reads the outcome from the recorded messages, the
 * program's windows and the tables. The order matters: the operator list is already filled when
 * start() returns, while the bed limit, the reservations and the reminders are only dealt with at
 * login. Tests of RebuildBirthdayList() call it directly, without a login.
 */
#include "core/hooks.h"
#include "core/loginform.h"
#include "core/mainform.h"
#include "core/mrtxform.h"
#include "core/nurvodmform.h"
#include "core/rights.h"
#include "core/splashform.h"
#include "core/startup.h"
#include "core/userinfoform.h"
#include "platform/database.h"
#include "platform/password.h"
#include "tests/harness/program/programharness.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QtTest>

// Today in every test: 2010-05-20.
class TestLogin : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init() before and cleanup() after each test function, and around each row of a
    // data-driven one, so no row sees tables that another has changed.
    void init();
    void cleanup();

    void operatorListAllowsNoTyping();
    void successStartsWork();
    void maxBedsHeldInRange_data();
    void maxBedsHeldInRange();
    void refusedPasswordWritesNothing_data();
    void refusedPasswordWritesNothing();
    void operatorGoneFromTable();
    void plainPasswordStoredHashed();
    void expiredReservations_data();
    void expiredReservations();
    void reservationWithoutPlanStays();
    void lapsedReservationLeavesAnEmptyOccupant();
    void failedBeginStopsTheLoginsWrites();
    void birthdayList();
    void reminders_data();
    void reminders();
    void passwordsEchoStars_data();
    void passwordsEchoStars();

private:
    // The password goes into the table exactly as given, so a caller chooses between plain text
    // and a result of EncodePassword().
    void addOperator(const QString &name, const QString &stored);
    void addReservation(int number, const QString &planned, const QString &bed);
    // Owned by the test: made in init(), deleted in cleanup() and null in between.
    ProgramHarness *m_h = nullptr;
};

void TestLogin::init()
{
    m_h = new ProgramHarness;
    // A failure here makes Qt Test skip the test function, so the report shows the harness's own
    // error and not a later failure caused by it.
    QVERIFY2(m_h->ok(), qPrintable(m_h->error()));
    // The reminders window only where a test asks for it.
    QVERIFY(m_h->exec(QStringLiteral("update [系统参数] set [每日提醒]=0")));
}

void TestLogin::cleanup()
{
    delete m_h;
    m_h = nullptr;
}

void TestLogin::addOperator(const QString &name, const QString &stored)
{
    // QVERIFY returns only from this helper. A failed insert marks the test as failed, but the
    // calling test still goes on.
    QVERIFY(m_h->exec(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values (:n,:p)"),
                      {{QStringLiteral("n"), name}, {QStringLiteral("p"), stored}}));
}

// The combo box must offer exactly the names in the table and take no typed text, so that an
// operator can be picked but not invented.
void TestLogin::operatorListAllowsNoTyping()
{
    // Added before start(), because the list is filled by the time start() returns.
    addOperator(QStringLiteral("张三"), QStringLiteral("abc"));
    // An empty string means the start went well; on failure the comparison prints the text that
    // came back.
    QCOMPARE(m_h->start(), QString());
    QComboBox *list = LoginForm->ComboBox1;
    QVERIFY(!list->isEditable());
    // Every operator, the super operator included, in the database's own order.
    QStringList names;
    // No "order by" here: the expected names come in the order the table gives them, and the list
    // has to keep that order.
    QSqlQuery q(Db::connection());
    QVERIFY(q.exec(QStringLiteral("select [操作人员] from [操作人员]")));
    while (q.next())
        names << q.value(0).toString();
    QStringList listed;
    for (int i = 0; i < list->count(); ++i)
        listed << list->itemText(i);
    QCOMPARE(listed, names);
    QVERIFY(listed.contains(kSuperOperator) && listed.contains(QStringLiteral("张三")));
    // The first name is preselected, and currentOperator() already follows the selection before
    // anyone has logged in.
    QCOMPARE(list->currentIndex(), 0);
    QCOMPARE(currentOperator(), names.first());
    QCOMPARE(LoginForm->Edit1->echoMode(), QLineEdit::Password);
    QVERIFY(LoginForm->BitBtn1->isDefault());
    // A name that is not in the list cannot be chosen.
    QVERIFY(!m_h->login(QStringLiteral("李四"), QStringLiteral("abc")));
    // The refused choice leaves the earlier selection in place.
    QCOMPARE(currentOperator(), names.first());
    QVERIFY(!LoginForm->loggedIn());
}

// A login without arguments is one by the super operator, as the status text below shows. The
// institution's name is set before the start and has to reach the title, the status bar and the
// user information window.
void TestLogin::successStartsWork()
{
    QVERIFY(m_h->exec(QStringLiteral("update [用户信息] set [用户名称]='阳光老年公寓'")));
    QVERIFY(m_h->startAndLogin());
    QCOMPARE(m_h->messages.size(), 0);
    QVERIFY(!LoginForm->isVisible());
    QVERIFY(mainForm->isVisible());
    // The global pointer turns null once the splash window is gone; after a refused login it is
    // still set.
    QVERIFY(!splashForm);
    QCOMPARE(mainForm->windowTitle(), QStringLiteral("Velmaro养老院管理系统5.0版     用户名称：阳光老年公寓"));
    QCOMPARE(mainForm->statusText(1), QStringLiteral(" 操作人员：超级用户"));
    QCOMPARE(mainForm->statusText(2), QStringLiteral(" 本软件使用单位：阳光老年公寓"));
    QCOMPARE(userinfoForm->institutionName, QStringLiteral("阳光老年公寓"));
    QCOMPARE(mainForm->maxBedsPerRoom(), 4);
    QVERIFY(m_h->unexpectedWindows.isEmpty());
}

void TestLogin::maxBedsHeldInRange_data()
{
    // A QVariant column lets one table of rows carry both numbers and text for the same setting.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("6") << QVariant(6) << 6;
    QTest::newRow("8") << QVariant(8) << 8;
    // The range is 1 to 8, so a number outside it moves to the nearer end: 0 becomes 1 and 12
    // becomes 8.
    QTest::newRow("0 is raised to 1") << QVariant(0) << 1;
    QTest::newRow("12 is held to 8") << QVariant(12) << 8;
    // Text without a number leaves the 4 from before the login. Read as 0 it would come out as 1,
    // which is what this row and the next guard against.
    QTest::newRow("not a number keeps 4") << QVariant(QStringLiteral("x")) << 4;
    QTest::newRow("empty keeps 4") << QVariant(QString()) << 4;
}

void TestLogin::maxBedsHeldInRange()
{
    QFETCH(QVariant, stored);
    QFETCH(int, expected);
    QVERIFY(m_h->exec(QStringLiteral("update [系统参数] set [最多床位]=:n"), {{QStringLiteral("n"), stored}}));
    QCOMPARE(m_h->start(), QString());
    // Starting alone does not apply the stored setting: the limit is still 4 here, even in the
    // rows that store 6 or 12.
    QCOMPARE(mainForm->maxBedsPerRoom(), 4);
    QVERIFY(m_h->login());
    QCOMPARE(mainForm->maxBedsPerRoom(), expected);
}

// The password must match exactly, so blanks at either end and a difference in case each lead to a
// refusal.
void TestLogin::refusedPasswordWritesNothing_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::newRow("trailing blank") << "Abc1" << "Abc1 ";
    QTest::newRow("leading blank") << "Abc1" << " Abc1";
    QTest::newRow("other case") << "Abc1" << "abc1";
    QTest::newRow("empty") << "Abc1" << "";
    // The same rule has to hold when the table keeps a hash and the typed text can't be compared
    // with it directly.
    QTest::newRow("hashed, trailing blank") << EncodePassword(QStringLiteral("Abc1")) << "Abc1 ";
}

void TestLogin::refusedPasswordWritesNothing()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    addOperator(QStringLiteral("张三"), stored);
    // An expired reservation that only a successful login would cancel.
    addReservation(1, QStringLiteral("2010-04-01 00:00:00"), QStringLiteral("1"));
    QCOMPARE(m_h->start(), QString());
    QVERIFY(!m_h->login(QStringLiteral("张三"), typed));
    QCOMPARE(m_h->messages.size(), 1);
    QCOMPARE(m_h->messages.first().kind, Messages::Kind::Error);
    QCOMPARE(m_h->messages.first().text, QStringLiteral("您输入的密码不对，不能登录！"));
    // The field is emptied after a refusal, so the next try starts from nothing.
    QCOMPARE(LoginForm->Edit1->text(), QString());
    QVERIFY(!mainForm->isVisible());
    QVERIFY(splashForm);
    // A successful login replaces a plain password by its hash, so the unchanged text shows that
    // the refused one did not get that far.
    QCOMPARE(m_h->scalar(QStringLiteral("select [操作密码] from [操作人员] where [操作人员]='张三'")).toString(), stored);
    // The plan of 04-01 lies 49 days back, past the limit of 30, so a login that went through
    // would have made this count 1.
    QCOMPARE(m_h->count(QStringLiteral("[咨询接待]"), QStringLiteral("[预约撤销]<>0")), 0);
    // The window stays for another try.
    QVERIFY(m_h->login(QStringLiteral("张三"), QStringLiteral("Abc1")));
}

void TestLogin::operatorGoneFromTable()
{
    addOperator(QStringLiteral("张三"), QStringLiteral("abc"));
    QCOMPARE(m_h->start(), QString());
    // Deleted between start and login: the window still offers the name, and only the login finds
    // that the row is gone.
    QVERIFY(m_h->exec(QStringLiteral("delete from [操作人员] where [操作人员]='张三'")));
    QVERIFY(!m_h->login(QStringLiteral("张三"), QStringLiteral("abc")));
    QCOMPARE(m_h->lastMessage(), QStringLiteral("查无此人！"));
    QCOMPARE(m_h->messages.first().kind, Messages::Kind::Error);
    // Index -1 means that no operator is selected any more, so the next try needs a fresh choice.
    QCOMPARE(LoginForm->ComboBox1->currentIndex(), -1);
}

// A plain password in the table is accepted once as it is, and that login puts the encoded form in
// its place.
void TestLogin::plainPasswordStoredHashed()
{
    addOperator(QStringLiteral("张三"), QStringLiteral("abc"));
    QCOMPARE(m_h->start(), QString());
    QVERIFY(m_h->login(QStringLiteral("张三"), QStringLiteral("abc")));
    QCOMPARE(currentOperator(), QStringLiteral("张三"));
    QCOMPARE(mainForm->statusText(1), QStringLiteral(" 操作人员：张三"));
    const QString stored = m_h->scalar(QStringLiteral("select [操作密码] from [操作人员] where [操作人员]='张三'")).toString();
    QVERIFY(IsEncodedPassword(stored));
    QVERIFY(PasswordMatches(stored, QStringLiteral("abc")));
    // Encoding must not trim: a trailing blank still makes a different password.
    QVERIFY(!PasswordMatches(stored, QStringLiteral("abc ")));
}

// Puts in a reservation that is not yet cancelled, for room 101 in 一号楼; only the number, the
// planned date and the bed vary. An empty date is bound as NULL, which is how a reservation
// without a plan looks in the table. The bed is text, so a number without a matching bed can be
// tried too.
void TestLogin::addReservation(int number, const QString &planned, const QString &bed)
{
    QVERIFY(m_h->exec(QStringLiteral(
                          "insert into [咨询接待] ([编号],[状态],[老人],[预约房间],[床号],[楼宇],[计划入住],[预约撤销]) "
                          "values (:bh,'咨询','王五','101',:ch,'一号楼',:jh,0)"),
                      {{QStringLiteral("bh"), number}, {QStringLiteral("ch"), bed},
                       {QStringLiteral("jh"), planned.isEmpty() ? QVariant() : QVariant(planned)}}));
}

// A reservation lapses 30 full days after its planned move-in, counted with the time of day. Its
// bed is freed only if the occupant slot still holds the reservation's own number, 7 in these
// rows.
void TestLogin::expiredReservations_data()
{
    QTest::addColumn<QString>("planned");
    QTest::addColumn<QString>("slotOccupant"); // what bed 2's occupant slot holds at login
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QString>("bedAfter");
    QTest::addColumn<QString>("occupantAfter");
    // 2010-05-20 is 29 days after 04-21 and 30 after 04-20.
    QTest::newRow("29 days stays") << "2010-04-21 00:00:00" << "7" << false << "预约" << "7";
    QTest::newRow("30 days cancelled") << "2010-04-20 00:00:00" << "7" << true << "空闲" << "";
    // The date is 30 days back, but at login it is not yet 18:30, so only 29 full days have passed
    // and the reservation stays.
    QTest::newRow("30 days to the hour not reached") << "2010-04-20 18:30:00" << "7" << false << "预约" << "7";
    QTest::newRow("60 days cancelled") << "2010-03-21 00:00:00" << "7" << true << "空闲" << "";
    // The slot holds 8, not 7: the bed now belongs to another reservation. Number 7 is cancelled
    // all the same, while the bed keeps its state and its occupant.
    QTest::newRow("bed since given to another") << "2010-04-01 00:00:00" << "8" << true << "预约" << "8";
}

void TestLogin::expiredReservations()
{
    QFETCH(QString, planned);
    QFETCH(QString, slotOccupant);
    QFETCH(bool, cancelled);
    QFETCH(QString, bedAfter);
    QFETCH(QString, occupantAfter);
    // Room 101 has three beds: the first in use under contract 2010001, the second reserved, the
    // third free. The column 合同n names who holds bed n, a contract number for a bed in use and a
    // reservation number for a reserved one.
    QVERIFY(m_h->exec(QStringLiteral("insert into [房间信息] ([楼宇编号],[楼层],[房间],[1床],[2床],[3床],[4床],[5床],[6床],[7床],[8床],"
                                     "[床位数],[合同1],[合同2],[合同3],[合同4],[合同5],[合同6],[合同7],[合同8]) "
                                     "values (1,'1','101','使用','预约','空闲','','','','','',3,'2010001',:ht,'','','','','','')"),
                      {{QStringLiteral("ht"), slotOccupant}}));
    // The number 7 has to agree with the occupant slot in the rows above, since it decides whether
    // bed 2 is freed.
    addReservation(7, planned, QStringLiteral("2"));
    QVERIFY(m_h->startAndLogin());
    QCOMPARE(m_h->scalar(QStringLiteral("select [预约撤销] from [咨询接待] where [编号]=7")).toInt() != 0, cancelled);
    QCOMPARE(m_h->scalar(QStringLiteral("select [2床] from [房间信息] where [房间]='101'")).toString(), bedAfter);
    QCOMPARE(m_h->scalar(QStringLiteral("select [合同2] from [房间信息] where [房间]='101'")).toString(), occupantAfter);
    // The other beds of the room are left alone.
    QCOMPARE(m_h->scalar(QStringLiteral("select [1床]||'/'||[合同1]||'/'||[3床] from [房间信息]")).toString(),
             QStringLiteral("使用/2010001/空闲"));
}

// Two edge cases in one login: a reservation without a planned date, which has no day to count
// from and so can't lapse, and a lapsed one whose bed number is out of range.
void TestLogin::reservationWithoutPlanStays()
{
    addReservation(3, QString(), QStringLiteral("1"));
    // Lapsed by far, at 139 days. The room table has columns for beds 1 to 8 only, so bed 9 must
    // not lead to a statement that names a column for it.
    addReservation(4, QStringLiteral("2010-01-01 00:00:00"), QStringLiteral("9"));
    QVERIFY(m_h->startAndLogin());
    QCOMPARE(m_h->scalar(QStringLiteral("select [预约撤销] from [咨询接待] where [编号]=3")).toInt(), 0);
    // A bed number outside 1..8 frees nothing, but the reservation is cancelled.
    QCOMPARE(m_h->scalar(QStringLiteral("select [预约撤销] from [咨询接待] where [编号]=4")).toInt(), 1);
}

// The freed slot holds empty text, as every free bed does; Null would escape [合同n]=''.
void TestLogin::lapsedReservationLeavesAnEmptyOccupant()
{
    QVERIFY(m_h->exec(QStringLiteral("insert into [房间信息] ([房间],[1床],[合同1],[床位数]) values ('101','预约','7',1)")));
    addReservation(7, QStringLiteral("2010-04-01 00:00:00"), QStringLiteral("1"));
    QVERIFY(m_h->startAndLogin());
    // The comparison is made in SQL on purpose. Reading the value with toString() would turn NULL
    // into empty text too and hide the difference.
    QCOMPARE(m_h->count(QStringLiteral("[房间信息]"), QStringLiteral("[1床]='空闲' and [合同1]=''")), 1);
}

void TestLogin::failedBeginStopsTheLoginsWrites()
{
    // Another transaction holds the connection when the login cancels reservations: one
    // message of the BEGIN that failed, no raw error of a statement run after it, nothing written.
    addReservation(7, QStringLiteral("2010-03-01 00:00:00"), QStringLiteral("1"));
    QCOMPARE(m_h->start(), QString());
    // This query uses the program's own connection, so its BEGIN leaves a transaction open there,
    // and the next BEGIN that the program sends fails.
    QSqlQuery raw(Db::connection());
    QVERIFY(raw.exec(QStringLiteral("BEGIN")));
    // The result is not looked at: what counts here is the single message and the untouched row.
    m_h->login();
    QCOMPARE(m_h->messages.size(), 1);
    QVERIFY2(m_h->lastMessage().contains(QStringLiteral("BEGIN")), qPrintable(m_h->lastMessage()));
    // The COMMIT succeeds only while the outer transaction is still open, so it also shows that
    // the failed login neither committed nor rolled it back.
    QVERIFY(raw.exec(QStringLiteral("COMMIT")));
    QCOMPARE(m_h->scalar(QStringLiteral("select [预约撤销] from [咨询接待] where [编号]=7")).toInt(), 0);

    // The birthday list the same way, from the birthday window's month.
    m_h->clearMessages();
    // An old row as a marker: a rebuild that went on after its failed BEGIN would have deleted it.
    QVERIFY(m_h->exec(QStringLiteral("insert into [生日提醒] ([类型],[姓名]) values ('老人','旧行')")));
    QVERIFY(raw.exec(QStringLiteral("BEGIN")));
    QVERIFY(!RebuildBirthdayList(5));
    QCOMPARE(m_h->messages.size(), 1);
    QVERIFY(raw.exec(QStringLiteral("COMMIT")));
    QCOMPARE(m_h->count(QStringLiteral("[生日提醒]")), 1);
}

void TestLogin::birthdayList()
{
    const QString residents = QStringLiteral("insert into [老人信息] ([合同号],[状态],[姓名],[性别],[出生日期],[初始费],[顺序]) "
                                             "values (:h,:s,:n,:x,:b,0,1)");
    // Literals arrive as UTF-8 bytes and are converted here. The birth date stays a QVariant so
    // that a resident without one can be put in as NULL.
    auto resident = [&](const char *contract, const char *state, const char *name, const char *sex, const QVariant &born) {
        QVERIFY(m_h->exec(residents, {{QStringLiteral("h"), QString::fromUtf8(contract)},
                                      {QStringLiteral("s"), QString::fromUtf8(state)},
                                      {QStringLiteral("n"), QString::fromUtf8(name)},
                                      {QStringLiteral("x"), QString::fromUtf8(sex)},
                                      {QStringLiteral("b"), born}}));
    };
    // Today 2010-05-20: born 1930-05-20 is 29220 days = 80 years of 365.25 days; 1930-05-31 is
    // 29209 days = 79.97, so 79; 1940-05-01 is 25586 days = 70.05; 1980-05-21 is 10956 = 29.996.
    resident("2010003", "入住", "赵一", "男", QStringLiteral("1930-05-31 00:00:00"));
    // Added after 2010003 although its number is lower, so the expected order can't come from the
    // order of insertion.
    resident("2010001", "试住", "钱二", "女", QStringLiteral("1930-05-20 00:00:00"));
    resident("2010002", "请假", "孙三", "男", QStringLiteral("1940-05-01 00:00:00"));
    // This one and the next two must stay out of May's list: one has the state 结算, one has no
    // birth date and one was born in June.
    resident("2010004", "结算", "李四", "女", QStringLiteral("1935-05-10 00:00:00"));
    resident("2010005", "入住", "周五", "男", QVariant());
    resident("2010006", "入住", "吴六", "女", QStringLiteral("1935-06-10 00:00:00"));
    const QString staff = QStringLiteral("insert into [员工信息] ([状态],[姓名],[性别],[出生日期]) values (:s,:n,:x,:b)");
    QVERIFY(m_h->exec(staff, {{QStringLiteral("s"), QStringLiteral("在职")}, {QStringLiteral("n"), QStringLiteral("郑七")},
                              {QStringLiteral("x"), QStringLiteral("女")}, {QStringLiteral("b"), QStringLiteral("1980-05-21 00:00:00")}}));
    // Left out because of the state 退休, although the birthday is in May; the next one is left out
    // for want of a birth date.
    QVERIFY(m_h->exec(staff, {{QStringLiteral("s"), QStringLiteral("退休")}, {QStringLiteral("n"), QStringLiteral("王八")},
                              {QStringLiteral("x"), QStringLiteral("男")}, {QStringLiteral("b"), QStringLiteral("1950-05-02 00:00:00")}}));
    QVERIFY(m_h->exec(staff, {{QStringLiteral("s"), QStringLiteral("试用")}, {QStringLiteral("n"), QStringLiteral("冯九")},
                              {QStringLiteral("x"), QStringLiteral("男")}, {QStringLiteral("b"), QVariant()}}));
    QCOMPARE(m_h->start(), QString());
    QVERIFY(RebuildBirthdayList(5));

    Dataset *list = nurvoDMForm->ADODS_srtx;
    QVERIFY(list->isOpen());
    // The list is left on its first row after the rebuild.
    QCOMPARE(list->currentRow(), 0);
    QStringList rows;
    for (int r = 0; r < list->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 6; ++c)
            cells << list->value(r, c).toString();
        rows << cells.join(u'|');
    }
    // Cells are contract number, type, name, sex, age and day. Residents come first, by contract
    // number, then staff; sorted by number alone the staff row with its empty number would lead.
    // The whole month is listed, days gone by included, and the age is today's: 赵一 shows 79
    // although the birthday on the 31st makes it 80.
    const QStringList expected = {
        QStringLiteral("2010001|老人|钱二|女|80|05-20"),
        QStringLiteral("2010002|老人|孙三|男|70|05-01"),
        QStringLiteral("2010003|老人|赵一|男|79|05-31"),
        QStringLiteral("|员工|郑七|女|29|05-21"),
    };
    QCOMPARE(rows, expected);
    // The staff row's contract number is empty text, not NULL.
    QCOMPARE(m_h->count(QStringLiteral("[生日提醒]"), QStringLiteral("[类型]='员工' and [合同号]=''")), 1);
    // A rebuild replaces the rows.
    QVERIFY(RebuildBirthdayList(6));
    // June has one birthday, so a total of 1 also shows that May's four rows are gone.
    QCOMPARE(m_h->count(QStringLiteral("[生日提醒]")), 1);
    QCOMPARE(m_h->scalar(QStringLiteral("select [姓名] from [生日提醒]")).toString(), QStringLiteral("吴六"));
}

void TestLogin::reminders_data()
{
    // The last column is the object name of the page in front when the window opens. Birthdays put
    // TabSheet1 there, and arrears without birthdays TabSheet2.
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("birthday");
    QTest::addColumn<bool>("arrears");
    QTest::addColumn<QString>("page"); // empty: no window
    QTest::newRow("off") << false << true << true << QString();
    QTest::newRow("nothing to remind") << true << false << false << QString();
    QTest::newRow("birthdays") << true << true << false << QStringLiteral("TabSheet1");
    QTest::newRow("arrears only") << true << false << true << QStringLiteral("TabSheet2");
}

// The reminders depend on the setting and on there being something to show. With the setting off,
// neither list is rebuilt and no window opens, even though there are birthdays and arrears.
void TestLogin::reminders()
{
    QFETCH(bool, on);
    QFETCH(bool, birthday);
    QFETCH(bool, arrears);
    QFETCH(QString, page);
    QVERIFY(m_h->exec(QStringLiteral("update [系统参数] set [每日提醒]=:on"), {{QStringLiteral("on"), on ? 1 : 0}}));
    if (birthday)
        QVERIFY(m_h->exec(QStringLiteral("insert into [员工信息] ([状态],[姓名],[性别],[出生日期]) "
                                         "values ('在职','郑七','女','1980-05-21 00:00:00')")));
    // Stale rows that an earlier run left in the file, which a rebuild replaces.
    QVERIFY(m_h->exec(QStringLiteral("insert into main.[生日提醒] ([合同号],[类型],[姓名]) values ('','员工','旧行')")));
    int rebuilt = 0;
    // In place of the charges' own rebuild.
    Hooks::remove(Hooks::kLoginReminders);
    Hooks::add(Hooks::kLoginReminders, [&] {
        ++rebuilt;
        // Like a real rebuild, this clears the table and then fills it, so the row's arrears flag
        // alone decides whether anything is owed.
        m_h->exec(QStringLiteral("delete from [老人欠费清单]"));
        if (arrears)
            m_h->exec(QStringLiteral("insert into [老人欠费清单] ([合同号],[老人]) values ('2010001','钱二')"));
        // Closed and opened again so that the dataset holds the rows just written.
        nurvoDMForm->ADODS_lrqfqd->close();
        nurvoDMForm->ADODS_lrqfqd->open();
    });
    QString shownPage;
    bool busyWhileShown = false;
    // The handler runs while the window is up. It only takes notes for the checks below, because a
    // failed QCOMPARE inside a lambda would leave the lambda and not the test.
    m_h->onWindow(QStringLiteral("mrtxForm"), [&](QDialog *) {
        shownPage = mrtxForm->PageControl1->currentWidget()->objectName();
        busyWhileShown = QGuiApplication::overrideCursor() != nullptr;
    });
    QVERIFY(m_h->startAndLogin());
    QCOMPARE(rebuilt, on ? 1 : 0);
    QCOMPARE(shownPage, page);
    QCOMPARE(m_h->shownWindows.contains(QStringLiteral("mrtxForm")), !page.isEmpty());
    // The stale row shows whether the birthday list was rebuilt: gone with the reminders on, still
    // there with them off.
    QCOMPARE(m_h->count(QStringLiteral("[生日提醒]"), QStringLiteral("[姓名]='旧行'")), on ? 0 : 1);
    // The busy cursor is still set while the window is on show, and has to be taken back by the
    // end of the login.
    QCOMPARE(busyWhileShown, !page.isEmpty());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestLogin::passwordsEchoStars_data()
{
    // Windows and fields are given by object name, so a further password field needs only another
    // row here.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::newRow("login") << "LoginForm" << "Edit1";
    QTest::newRow("shift re-login") << "reloginForm" << "Edit1";
    QTest::newRow("old password") << "changemmForm" << "Edit1";
    QTest::newRow("new password") << "changemmForm" << "Edit2";
    QTest::newRow("new password again") << "changemmForm" << "Edit3";
}

void TestLogin::passwordsEchoStars()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QCOMPARE(m_h->start(), QString());
    QWidget *w = ProgramWindow(window);
    // Both lookups are checked before use, so a renamed window or field fails the test instead of
    // crashing it.
    QVERIFY(w);
    auto *edit = w->findChild<QLineEdit *>(control);
    QVERIFY(edit);
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    edit->setText(QStringLiteral("密码a1"));
    // Four characters give four stars, the Chinese ones counting one each. The text on show is
    // compared because the password mode alone leaves the choice of the mask character to the
    // style, which often draws a dot.
    QCOMPARE(edit->displayText(), QStringLiteral("****"));
    edit->clear();
}

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
