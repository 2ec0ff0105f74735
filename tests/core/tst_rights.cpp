/*
 * Checks that a command runs for an operator only when the rights table allows it, and that a
 * refusal uses the wording that belongs to the control it was started from. Tests that start
 * commands first register fakes under the real command names, then start the program, log in and
 * press the control through runFrom. The fakes append their name to m_ran, so a run shows as
 * growth of that list and a refusal as a message recorded by the harness. Rights are changed by
 * writing rows with grant, also while the program is running.
 */
#include "core/loginform.h"
#include "core/mainform.h"
#include "core/rights.h"
#include "core/windowregistry.h"
#include "tests/harness/program/programharness.h"

#include "platform/database.h"

#include <QAction>
#include <QSqlQuery>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

class TestRights : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void functionNamesAreTheMasterList();
    void superOperatorNeedsNoRow();
    void refusalWording_data();
    void refusalWording();
    void menuAndNavigationAskAlike();
    void rightsReadAtEveryCheck();
    void userInformationForSuperOnly();

private:
    void grant(const QString &function, bool on);
    void fakeCommand(const QString &name);
    bool runFrom(const QString &where);
    ProgramHarness *m_h = nullptr;
    QStringList m_ran;
};

void TestRights::init()
{
    m_h = new ProgramHarness;
    QVERIFY2(m_h->ok(), qPrintable(m_h->error()));
    QVERIFY(m_h->exec(QStringLiteral("update [系统参数] set [每日提醒]=0")));
    // The operator starts without a rights row of any kind, so until grant is called the rights
    // check finds nothing for this name.
    QVERIFY(m_h->exec(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values ('张三','abc')")));
    // QtTest runs the tests and their data rows on one TestRights object, so runs recorded by the
    // previous test would otherwise still be listed.
    m_ran.clear();
}

void TestRights::cleanup()
{
    delete m_h;
    m_h = nullptr;
}

// Deletes the operator's row for the function before inserting the new one, so repeated calls
// replace the setting instead of piling up contradicting rows. With on=false an explicit row
// holding 0 remains, which is a different case from having no row.
void TestRights::grant(const QString &function, bool on)
{
    QVERIFY(m_h->exec(QStringLiteral("delete from [工作人员操作权限] where [操作人员]='张三' and [系统功能名称]=:f"),
                      {{QStringLiteral("f"), function}}));
    QVERIFY(m_h->exec(QStringLiteral("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                                     "values ('张三','',:f,:on)"),
                      {{QStringLiteral("f"), function}, {QStringLiteral("on"), on ? 1 : 0}}));
}

// Stands in for the subsystem that will own the command.
void TestRights::fakeCommand(const QString &name)
{
    // The lambda keeps its own copy of the name, because callers pass temporaries that are gone by
    // the time the command runs.
    WindowRegistry::registerCommand(name, [this, name] { m_ran << name; });
}

void TestRights::functionNamesAreTheMasterList()
{
    QStringList master;
    QSqlQuery q(Db::connection());
    QVERIFY(q.exec(QStringLiteral("select [系统功能名称] from [操作权限集合表]")));
    while (q.next())
        master << q.value(0).toString();
    QStringList ours = RightsFunctionNames();
    // The fixed number catches a function lost from the code's list and the table at the same
    // time, which comparing the two with each other would miss. Sorting both makes the order
    // irrelevant, while a duplicate on one side still fails.
    QCOMPARE(ours.size(), 53);
    master.sort();
    ours.sort();
    QCOMPARE(ours, master);
}

void TestRights::superOperatorNeedsNoRow()
{
    // Proves first that the super operator has no stored rights, so the successes below cannot
    // come from rows in the table.
    QCOMPARE(m_h->count(QStringLiteral("[工作人员操作权限]"), QStringLiteral("[操作人员]='超级用户'")), 0);
    fakeCommand(QStringLiteral("数据清理"));
    fakeCommand(QStringLiteral("tab:护理记录/增加"));
    QVERIFY(m_h->startAndLogin());
    QVERIFY(runFrom(QStringLiteral("menu:N49")));
    QVERIFY(runFrom(QStringLiteral("tab:SpeedButton12")));
    for (const QString &function : RightsFunctionNames())
        QVERIFY(RequireRight(function, function));
    QCOMPARE(m_h->messages.size(), 0);
}

// Presses the control named by the text after the first colon ("menu:N49" gives N49) and reports
// whether a fake command ran. False also comes back for a control that is absent or disabled, so
// tests that must prove a refusal count the messages as well.
bool TestRights::runFrom(const QString &where)
{
    const QString object = where.section(u':', 1);
    if (where.startsWith(QStringLiteral("menu:"))) {
        QAction *a = mainForm->menuAction(object);
        if (!a || !a->isEnabled())
            return false;
        // Compares sizes rather than testing for an empty list, since m_ran may already hold
        // earlier runs of the same test.
        const int before = m_ran.size();
        a->trigger();
        return m_ran.size() > before;
    }
    if (where.startsWith(QStringLiteral("tool:"))) {
        QToolButton *b = mainForm->toolButton(object);
        if (!b || !b->isEnabled())
            return false;
        const int before = m_ran.size();
        b->click();
        return m_ran.size() > before;
    }
    if (where.startsWith(QStringLiteral("nav:"))) {
        // nav:<group>.<item>
        const int group = object.section(u'.', 0, 0).toInt();
        // "nav:5.1" gives group 5 and item 1; items count from 0, so "nav:4.0" is the first entry
        // of group 4.
        const int item = object.section(u'.', 1, 1).toInt();
        QListWidget *list = mainForm->navigationList(group);
        // The signal below is emitted by hand and would reach its receivers even for a disabled
        // entry, so the enabled flag has to be tested here. item() returns null for a row out of
        // range.
        if (!list || !list->item(item) || !(list->item(item)->flags() & Qt::ItemIsEnabled))
            return false;
        const int before = m_ran.size();
        emit list->itemClicked(list->item(item));
        return m_ran.size() > before;
    }
    // Whatever lacks the three prefixes above is looked up as a tab button.
    QPushButton *b = mainForm->tabButton(object);
    if (!b || !b->isEnabled())
        return false;
    const int before = m_ran.size();
    b->click();
    return m_ran.size() > before;
}

void TestRights::refusalWording_data()
{
    // The command is the name the fake is registered under, and the function is the right that is
    // asked for. They can differ: "tab:护理记录/增加" needs the right 增加护理记录.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("message");
    QTest::newRow("menu opens a window") << "数据清理" << "menu:N49" << "数据清理" << "对不起，您无权进行数据清理操作！";
    QTest::newRow("menu 入住缴费") << "入住缴费" << "menu:N24" << "入住缴费" << "对不起，您无权进行入住缴费操作！";
    QTest::newRow("toolbar 费用结算") << "费用结算及续费" << "tool:ToolButton1" << "费用结算及续费"
                                     << "对不起，您无权进行费用结算及续费操作！";
    QTest::newRow("toolbar 老人银行") << "老人银行" << "tool:ToolButton5" << "老人银行" << "对不起，您无权进行老人银行操作！";
    QTest::newRow("toolbar 系统设置") << "系统设置" << "tool:ToolButton11" << "系统设置" << "对不起，您无权进行系统设置操作！";
    QTest::newRow("operators' rights") << "操作权限" << "menu:N45" << "操作权限" << "对不起，您无权进行操作权限设置！";
    QTest::newRow("nursing tab record") << "tab:护理记录/增加" << "tab:SpeedButton12" << "增加护理记录"
                                        << "对不起，您无权进行增加护理记录！";
    QTest::newRow("accident tab delete") << "tab:事故记录/删除" << "tab:SpeedButton20" << "删除事故记录"
                                         << "对不起，您无权进行删除事故记录！";
    // Needs the same right as the toolbar's 费用结算 but is refused in other words, so the message
    // cannot be derived from the function name alone.
    QTest::newRow("pending charges 费用结算") << "tab:待收费用/费用结算" << "tab:SpeedButton3" << "费用结算及续费"
                                             << "对不起，您无权进行费用结算！";
    QTest::newRow("pending charges 入住缴费") << "tab:待收费用/入住缴费" << "tab:SpeedButton2" << "入住缴费"
                                             << "对不起，您无权进行入住缴费！";
    QTest::newRow("bank tab button") << "tab:老人银行/老人银行" << "tab:SpeedButton7" << "老人银行"
                                     << "对不起，您无权进行老人银行操作！";
    QTest::newRow("dashboard 添加老人") << "dashboard:添加老人" << "tab:BitBtn2" << "增加老人信息"
                                       << "对不起，您无权进行增加老人信息！";
}

void TestRights::refusalWording()
{
    QFETCH(QString, command);
    QFETCH(QString, where);
    QFETCH(QString, function);
    QFETCH(QString, message);
    fakeCommand(command);
    grant(function, false);
    QCOMPARE(m_h->start(), QString());
    QVERIFY(m_h->login(QStringLiteral("张三"), QStringLiteral("abc")));
    QVERIFY(!runFrom(where));
    QCOMPARE(m_h->messages.size(), 1);
    QCOMPARE(m_h->messages.first().text, message);
    QCOMPARE(m_h->messages.first().kind, Messages::Kind::Error);
    QCOMPARE(m_h->messages.first().caption, QStringLiteral("提示信息"));
    QVERIFY(m_ran.isEmpty());
    // Granted, the same command runs.
    grant(function, true);
    // No new login comes between the grant and this run, so the change must take effect in the
    // running session; the message count staying at 1 shows it ran without a further refusal.
    QVERIFY(runFrom(where));
    QCOMPARE(m_ran, QStringList{command});
    QCOMPARE(m_h->messages.size(), 1);
}

void TestRights::menuAndNavigationAskAlike()
{
    fakeCommand(QStringLiteral("入库管理"));
    // No row at all for the function is a refusal too.
    QCOMPARE(m_h->start(), QString());
    QVERIFY(m_h->login(QStringLiteral("张三"), QStringLiteral("abc")));
    QVERIFY(!runFrom(QStringLiteral("menu:N35")));
    QVERIFY(!runFrom(QStringLiteral("nav:5.1")));
    // Two messages prove that both controls were really pressed and refused, not merely absent or
    // disabled.
    QCOMPARE(m_h->messages.size(), 2);
    QCOMPARE(m_h->messages.at(0).text, QStringLiteral("对不起，您无权进行入库管理操作！"));
    QCOMPARE(m_h->messages.at(1).text, QStringLiteral("对不起，您无权进行入库管理操作！"));
    QVERIFY(m_ran.isEmpty());
}

void TestRights::rightsReadAtEveryCheck()
{
    fakeCommand(QStringLiteral("员工管理"));
    QCOMPARE(m_h->start(), QString());
    QVERIFY(m_h->login(QStringLiteral("张三"), QStringLiteral("abc")));
    QVERIFY(!runFrom(QStringLiteral("menu:N30")));
    grant(QStringLiteral("员工管理"), true);
    QVERIFY(runFrom(QStringLiteral("nav:4.0")));
    grant(QStringLiteral("员工管理"), false);
    // The right is taken away again within the same login, so an answer remembered from the
    // successful run would let this one through and make m_ran hold two entries.
    QVERIFY(!runFrom(QStringLiteral("menu:N30")));
    QCOMPARE(m_ran.size(), 1);
}

void TestRights::userInformationForSuperOnly()
{
    QCOMPARE(m_h->start(), QString());
    QVERIFY(m_h->login(QStringLiteral("张三"), QStringLiteral("abc")));
    // The button stays enabled for an ordinary operator; the refusal comes only on the click, and
    // no window may open with it.
    QVERIFY(mainForm->toolButton(QStringLiteral("ToolButton7"))->isEnabled());
    mainForm->toolButton(QStringLiteral("ToolButton7"))->click();
    QCOMPARE(m_h->lastMessage(), QStringLiteral("对不起，只有超级用户可以进行此操作！"));
    QVERIFY(m_h->unexpectedWindows.isEmpty());
}

QTEST_MAIN(TestRights)
#include "tst_rights.moc"
