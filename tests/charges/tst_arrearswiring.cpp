// The arrears list in the running program: built at login for the reminders, and opened from
// the menu behind the rights check.
#include "charges/lrqfqdform.h"
#include "core/mainform.h"
#include "core/mrtxform.h"
#include "core/nurvodmform.h"
#include "platform/dates.h"
#include "tests/harness/program/programharness.h"

#include <QTest>

// Runs the whole program on a database with one resident who owes two months, and looks at the
// arrears list from two entry points: the login with daily reminders switched on, and the menu
// command. init() does not start the program yet, because the settings and operators a test needs
// have to be in the database before it logs in.
class TestArrearsWiring : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void loginBuildsTheListForTheReminders();
    void menuAsksTheRightFirst();

private:
    ProgramHarness *m_h = nullptr;
};

void TestArrearsWiring::init()
{
    m_h = new ProgramHarness;
    QVERIFY2(m_h->ok(), qPrintable(m_h->error()));
    m_h->setToday(QDate(2010, 7, 15));
    // Billed since May: two months unpaid.
    QVERIFY(m_h->exec(QStringLiteral("insert into [老人信息] ([合同号],[状态],[顺序],[姓名],[最后缴费时间],[月费用]) "
                                     "values ('010001','入住',2,'张三',:l,1500)"),
                      {{QStringLiteral("l"), Dates::toDb(QDate(2010, 5, 1))}}));
}

void TestArrearsWiring::cleanup()
{
    delete m_h;
    m_h = nullptr;
}

void TestArrearsWiring::loginBuildsTheListForTheReminders()
{
    QVERIFY(m_h->exec(QStringLiteral("update [系统参数] set [每日提醒]=1")));
    int arrearsRows = -1;
    // The row count is taken while the reminder window is up, so the list has to be built by then;
    // -1 would mean that the window was not shown.
    m_h->onWindow(QStringLiteral("mrtxForm"), [&](QDialog *) { arrearsRows = nurvoDMForm->ADODS_lrqfqd->rowCount(); });
    QVERIFY(m_h->startAndLogin());
    QCOMPARE(arrearsRows, 1);
    QCOMPARE(m_h->scalar(QStringLiteral("select [说明] from [老人欠费清单]")).toString(),
             QStringLiteral("从2010年05月份至今2个月入住费"));
}

void TestArrearsWiring::menuAsksTheRightFirst()
{
    QVERIFY(m_h->exec(QStringLiteral("update [系统参数] set [每日提醒]=0")));
    QVERIFY(m_h->exec(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values ('李会计','pw')")));
    QVERIFY(m_h->start().isEmpty());
    QVERIFY(m_h->login(QStringLiteral("李会计"), QStringLiteral("pw")));
    // The list of an earlier build stays as it was when the right is refused.
    QVERIFY(m_h->exec(QStringLiteral("insert into [老人欠费清单] ([序号],[说明]) values (1,'上次的')")));
    m_h->clearMessages();
    mainForm->runCommand(QStringLiteral("老人欠费清单"));
    QCOMPARE(m_h->lastMessage(), QStringLiteral("对不起，您无权进行老人欠费清单操作！"));
    QCOMPARE(m_h->messages.last().kind, Messages::Kind::Error);
    // The inserted row went in after the login, so a build at login cannot have removed it. Its
    // text differs from a computed line and tells an untouched list from a rebuilt one.
    QCOMPARE(m_h->scalar(QStringLiteral("select group_concat([说明]) from [老人欠费清单]")).toString(),
             QStringLiteral("上次的"));
    QVERIFY(!m_h->shownWindows.contains(QStringLiteral("lrqfqdForm")));

    // The right is entered while the operator stays logged in, and the next command has to see it.
    // The rebuild then replaces the inserted row with that of 010001, so the count is 1 and not 2.
    QVERIFY(m_h->exec(QStringLiteral("insert into [工作人员操作权限] ([操作人员],[系统功能名称],[操作权限]) "
                                     "values ('李会计','老人欠费清单',1)")));
    int shownRows = -1;
    m_h->onWindow(QStringLiteral("lrqfqdForm"),
                  [&](QDialog *d) { shownRows = static_cast<TlrqfqdForm *>(d)->list()->rowCount(); });
    m_h->clearMessages();
    mainForm->runCommand(QStringLiteral("老人欠费清单"));
    QCOMPARE(m_h->messages.size(), 0);
    QCOMPARE(shownRows, 1);
}

QTEST_MAIN(TestArrearsWiring)
#include "tst_arrearswiring.moc"
