// Every command of the program live: the windows made once in their order, and every menu
// entry, toolbar button, navigation item and tab button of the main window doing its work for
// the super operator and refusing an operator without rights, each in its own words. Walked
// from the command tables themselves, so that a command added later is walked too.
#include "core/mainform.h"
#include "core/startup.h"
#include "platform/modal.h"
#include "residents/residentpanel.h"
#include "tests/harness/program/programharness.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <map>
#include <type_traits>

namespace {
const QString kNobody = QStringLiteral("无权限");
const QString kNobodyPassword = QStringLiteral("nobody-pw");
const QString kNoResident = QStringLiteral("请首先选择老人！");

// What one press did: the windows it opened (nested ones too, and those shown without
// waiting), the message boxes it showed, and whether the search panel came or went.
struct Outcome {
    bool pressed = false;
    QStringList windows;
    QStringList messages;
    QString panel;
    bool didSomething() const { return !windows.isEmpty() || !messages.isEmpty() || !panel.isEmpty(); }
    bool operator==(const Outcome &o) const
    {
        return pressed == o.pressed && windows == o.windows && messages == o.messages && panel == o.panel;
    }
    QString describe() const
    {
        if (!pressed)
            return QStringLiteral("disabled");
        return QStringLiteral("windows [%1] messages [%2]%3")
            .arg(windows.join(QStringLiteral(", ")), messages.join(QStringLiteral(" | ")),
                 panel.isEmpty() ? QString() : QStringLiteral(" search panel ") + panel);
    }
};

QString refusal(const QString &wording)
{
    return QStringLiteral("对不起，您无权进行") + wording + QStringLiteral("！");
}

// One way of reaching a command, and the press itself; false when its control is disabled.
struct Trigger {
    QString id; // command and control, for the failure message
    std::function<bool()> press;
    std::function<void()> prepare = [] {}; // what a person does first to reach the control
};

// Presses a control as a person can: false when it is missing or disabled.
template <class Control>
bool pressEnabled(Control *control)
{
    if (!control || !control->isEnabled())
        return false;
    if constexpr (std::is_same_v<Control, QAction>)
        control->trigger();
    else
        control->click();
    return true;
}

QList<Trigger> triggersOf(const MainCommand &c)
{
    QList<Trigger> triggers;
    if (!c.menuObject.isEmpty())
        triggers.append({c.name + QStringLiteral(" (menu ") + c.menuObject + u')', [object = c.menuObject] {
                             return pressEnabled(mainForm->menuAction(object));
                         }});
    if (!c.toolButton.isEmpty())
        triggers.append({c.name + QStringLiteral(" (toolbar ") + c.toolButton + u')', [object = c.toolButton] {
                             return pressEnabled(mainForm->toolButton(object));
                         }});
    const int group = MenuGroups().indexOf(c.menuGroup) + 1;
    if (group > 0)
        triggers.append({c.name + QStringLiteral(" (navigation group %1)").arg(group), [group, name = c.name] {
                             QListWidget *list = mainForm->navigationList(group);
                             for (int i = 0; list && i < list->count(); ++i) {
                                 QListWidgetItem *item = list->item(i);
                                 if (item->data(Qt::UserRole).toString() != name)
                                     continue;
                                 if (!(item->flags() & Qt::ItemIsEnabled))
                                     return false;
                                 emit list->itemClicked(item);
                                 return true;
                             }
                             return false;
                         }});
    return triggers;
}

QList<Trigger> tabTriggers()
{
    QList<Trigger> triggers;
    for (const TabButton &b : TabButtons())
        triggers.append({b.tab + u' ' + b.caption + QStringLiteral(" (") + b.object + u')',
                         [object = b.object] { return pressEnabled(mainForm->tabButton(object)); },
                         [object = b.object] {
                             // The search panel's buttons are reached through "浏览老人".
                             QPushButton *button = mainForm->tabButton(object);
                             if (button && button->parentWidget() == mainForm->Panel3 && !mainForm->Panel3->isVisible())
                                 mainForm->BitBtn1->click();
                         }});
    return triggers;
}

QList<Trigger> allTriggers()
{
    QList<Trigger> triggers;
    for (const MainCommand &c : MainCommands())
        triggers += triggersOf(c);
    return triggers + tabTriggers();
}

// What the menu, toolbar and navigation open, by command: a window, or the one box of a
// command that opens none. A command not listed must do something all the same.
const std::map<QString, QString> &opens()
{
    static const std::map<QString, QString> windows = {
        {QStringLiteral("咨询接待"), QStringLiteral("zxjdForm")},
        {QStringLiteral("来访登记"), QStringLiteral("lfdjForm")},
        {QStringLiteral("床位查询"), QStringLiteral("cwzlForm")},
        {QStringLiteral("老人查询"), QStringLiteral("lrzlForm")},
        {QStringLiteral("入住管理"), QStringLiteral("lrzlForm")},
        {QStringLiteral("请假管理"), QStringLiteral("lrqjForm")},
        {QStringLiteral("特殊服务"), QStringLiteral("tsfwForm")},
        {QStringLiteral("办理退住"), QStringLiteral("bltzForm")},
        {QStringLiteral("护理记录"), QStringLiteral("hljlForm")},
        {QStringLiteral("事故记录"), QStringLiteral("sgjlForm")},
        {QStringLiteral("生日提醒"), QStringLiteral("srtxForm")},
        {QStringLiteral("媒介渠道对比"), QStringLiteral("mjqddbForm")},
        {QStringLiteral("费用结算及续费"), QStringLiteral("fyjsForm")},
        {QStringLiteral("备用金缴费"), QStringLiteral("byjjfForm")},
        {QStringLiteral("入住缴费"), QStringLiteral("rzjfForm")},
        {QStringLiteral("退住结款"), QStringLiteral("tzjkForm")},
        {QStringLiteral("现金记账"), QStringLiteral("xjjzForm")},
        {QStringLiteral("老人银行"), QStringLiteral("lryhForm")},
        {QStringLiteral("老人银行清单"), QStringLiteral("lryhqdForm")},
        {QStringLiteral("缴费明细查询"), QStringLiteral("jfmxcxForm")},
        {QStringLiteral("老人欠费清单"), QStringLiteral("lrqfqdForm")},
        {QStringLiteral("员工管理"), QStringLiteral("ygglForm")},
        {QStringLiteral("员工请假"), QStringLiteral("ygqjForm")},
        {QStringLiteral("员工奖惩"), QStringLiteral("ygjcForm")},
        {QStringLiteral("货品档案"), QStringLiteral("hpdaForm")},
        {QStringLiteral("入库管理"), QStringLiteral("spjthForm")},
        {QStringLiteral("出库管理"), QStringLiteral("spjthForm")},
        {QStringLiteral("出入库统计"), QStringLiteral("spjthcxForm")},
        {QStringLiteral("操作权限"), QStringLiteral("czszForm")},
        {QStringLiteral("数据备份"), QStringLiteral("backupForm")},
        {QStringLiteral("数据恢复"), QStringLiteral("restoreForm")},
        {QStringLiteral("数据压缩"), QStringLiteral("sjysForm")},
        {QStringLiteral("数据清理"), QStringLiteral("sjqlForm")},
        {QStringLiteral("关于本系统"), QStringLiteral("bqxxForm")},
        {QStringLiteral("系统介绍"), QStringLiteral("xtjsForm")},
        {QStringLiteral("系统设置"), QStringLiteral("xtszForm")},
        {QStringLiteral("输入法"), QStringLiteral("srfForm")},
        {QStringLiteral("更改密码"), QStringLiteral("changemmForm")},
        {QStringLiteral("用户信息"), QStringLiteral("userinfoForm")},
        {QStringLiteral("换班登录"), QStringLiteral("reloginForm")},
        // The test's program folder ships no manual (the message names the file below).
        {QStringLiteral("软件帮助"), QStringLiteral("操作手册不存在！")},
        {QStringLiteral("退出系统"), QStringLiteral("您确定退出本系统吗？")},
    };
    return windows;
}

// Residents in the states that between them enable every state-bound tab button, each with
// one record in every tab that has buttons.
const QStringList kResidents = {QStringLiteral("010001"), QStringLiteral("010002"), QStringLiteral("010003")};
}

class TestCommands : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void createsEveryWindowInOrder();
    void everyCommandOpensItsWindow();
    void everyTabButtonActsForAResident();
    void operatorWithoutRightsIsRefused();

private:
    QString startAs(const QString &operatorName, const QString &password);
    Outcome press(const Trigger &trigger);
    std::map<QString, Outcome> walk(const QList<Trigger> &triggers);
    void addResidents();

    ProgramHarness *m_h = nullptr;
    Outcome m_current;
};

void TestCommands::init()
{
    m_h = new ProgramHarness;
    QVERIFY2(m_h->ok(), qPrintable(m_h->error()));
    QVERIFY(m_h->exec(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values (:n,:p)"),
                      {{QStringLiteral("n"), kNobody}, {QStringLiteral("p"), kNobodyPassword}}));
    // Whatever a command opens is closed unanswered and every question is cancelled, so that
    // no command walked goes on into a delete or the exit.
    Modal::setHandler([this](QDialog *dialog) {
        m_current.windows << dialog->objectName();
        return true;
    });
    Messages::setScript([this](const Messages::Shown &shown) {
        m_current.messages << shown.text;
        return false;
    });
}

void TestCommands::cleanup()
{
    delete m_h;
    m_h = nullptr;
}

QString TestCommands::startAs(const QString &operatorName, const QString &password)
{
    m_h->stop();
    if (const QString e = m_h->start(); !e.isEmpty())
        return e;
    if (!m_h->login(operatorName, password))
        return QStringLiteral("login of ") + operatorName + QStringLiteral(" refused");
    m_current = Outcome();
    return QString();
}

Outcome TestCommands::press(const Trigger &trigger)
{
    trigger.prepare();
    m_current = Outcome();
    const bool panelBefore = mainForm->Panel3->isVisible();
    m_current.pressed = trigger.press();
    const bool panelAfter = mainForm->Panel3->isVisible();
    if (panelBefore != panelAfter)
        m_current.panel = panelAfter ? QStringLiteral("shown") : QStringLiteral("hidden");
    // Windows that stand without waiting (the previews of the printouts) close again.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != mainForm && w->objectName() != QStringLiteral("LoginForm")) {
            m_current.windows << w->objectName();
            w->close();
        }
    return m_current;
}

std::map<QString, Outcome> TestCommands::walk(const QList<Trigger> &triggers)
{
    std::map<QString, Outcome> outcomes;
    for (const Trigger &t : triggers)
        outcomes[t.id] = press(t);
    return outcomes;
}

void TestCommands::addResidents()
{
    const QStringList states = {QStringLiteral("试住"), QStringLiteral("入住"), QStringLiteral("结算")};
    // The resident, and one record in each tab with buttons; 现金记账 marks a free cash-book entry.
    const QStringList rows = {
        QStringLiteral("insert into [老人信息] ([合同号],[状态],[姓名],[性别],[入住日期],[出生日期],[月费用],[日费用],"
                       "[最后缴费时间],[顺序]) values (:h,:s,:n,'男','2010-01-01 00:00:00','1930-03-02 00:00:00',"
                       "1500,50,'2010-03-31 23:59:59',2)"),
        QStringLiteral("insert into [老人特殊服务] ([合同号],[服务日期],[老人],[状态],[服务项目],[金额]) "
                       "values (:h,'2010-05-01 00:00:00',:n,'未缴','理发',20)"),
        QStringLiteral("insert into [老人请假] ([合同号],[老人],[状态],[报假日期],[销假日期],[天数]) "
                       "values (:h,:n,'销假','2010-04-01 00:00:00','2010-04-05 00:00:00','4')"),
        QStringLiteral("insert into [老人护理] ([合同号],[日期],[老人],[健康情况]) values (:h,'2010-05-01 00:00:00',:n,'良好')"),
        QStringLiteral("insert into [老人事故] ([合同号],[老人],[责任人],[时间],[事故类型]) "
                       "values (:h,:n,'张护理','2010-05-02 10:00:00','摔倒')"),
        QStringLiteral("insert into [老人现金记账] ([合同号],[单号],[类型],[收款日期],[老人],[项目],[应收金额],[实收金额],"
                       "[现金付款]) values (:h,'1005010001','现金记账','2010-05-01 00:00:00',:n,'收入-杂费',10,10,10)"),
    };
    for (int i = 0; i < kResidents.size(); ++i) {
        const QVariantMap p = {{QStringLiteral("h"), kResidents[i]}, {QStringLiteral("s"), states[i]},
                               {QStringLiteral("n"), QStringLiteral("老人%1").arg(i + 1)}};
        for (const QString &sql : rows) {
            QVariantMap used = p;
            if (!sql.contains(QStringLiteral(":s")))
                used.remove(QStringLiteral("s"));
            QVERIFY(m_h->exec(sql, used));
        }
    }
}

void TestCommands::createsEveryWindowInOrder()
{
    QCOMPARE(m_h->start(), QString());
    // Each once and in the table's order; a report layout may be a class made per print.
    QStringList expected;
    for (const QString &name : CreationOrder())
        if (!name.endsWith(QStringLiteral("reportForm")) || CreatedWindows().contains(name))
            expected << name;
    QCOMPARE(CreatedWindows(), expected);
    for (const QString &name : expected.mid(1))
        QVERIFY2(ProgramWindow(name) && !ProgramWindow(name)->isVisible(), qPrintable(name));
}

void TestCommands::everyCommandOpensItsWindow()
{
    // Right after the login no resident is chosen: every tab button is enabled and answers
    // "请首先选择老人！" or acts on no one, as it must; they are walked for residents below.
    QCOMPARE(startAs(QStringLiteral("超级用户"), QString::fromLatin1(Harness::kSuperPassword)), QString());
    QStringList wrong;
    for (const MainCommand &c : MainCommands())
        for (const Trigger &t : triggersOf(c)) {
            const Outcome o = press(t);
            const auto expected = opens().find(c.name);
            const bool right = o.pressed && o.didSomething()
                && (expected == opens().end()
                    || o.windows.value(0) == expected->second
                    || o.messages.value(0).section(u'\n', 0, 0) == expected->second)
                && !o.messages.join(u' ').contains(QStringLiteral("无权"));
            if (!right)
                wrong << t.id + QStringLiteral(": ") + o.describe();
        }
    for (const Trigger &t : tabTriggers()) {
        const Outcome o = press(t);
        if (!o.pressed)
            wrong << t.id + QStringLiteral(": ") + o.describe();
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

void TestCommands::everyTabButtonActsForAResident()
{
    addResidents();
    QCOMPARE(startAs(QStringLiteral("超级用户"), QString::fromLatin1(Harness::kSuperPassword)), QString());
    // A button is live when, for one of the residents, it is enabled and does its work: a
    // window, a box of its own, the search panel; never the refusal of no resident.
    std::map<QString, QStringList> seen;
    QSet<QString> live;
    for (const QString &contract : kResidents) {
        QVERIFY(ShowResident(contract));
        for (const Trigger &t : tabTriggers()) {
            // A button may have moved the dashboard on (选中 takes the search list's first row).
            QVERIFY(ShowResident(contract));
            const Outcome o = press(t);
            seen[t.id] << contract + QStringLiteral(": ") + o.describe();
            if (o.pressed && o.didSomething() && !o.messages.contains(kNoResident)
                && !o.messages.join(u' ').contains(QStringLiteral("无权")))
                live.insert(t.id);
        }
    }
    QStringList dead;
    for (const auto &[id, outcomes] : seen)
        if (!live.contains(id))
            dead << id + QStringLiteral(": ") + outcomes.join(QStringLiteral("; "));
    QVERIFY2(dead.isEmpty(), qPrintable(dead.join(u'\n')));
}

void TestCommands::operatorWithoutRightsIsRefused()
{
    // A command without a rights check does for him what it does for the super operator.
    QCOMPARE(startAs(QStringLiteral("超级用户"), QString::fromLatin1(Harness::kSuperPassword)), QString());
    const std::map<QString, Outcome> super = walk(allTriggers());
    QCOMPARE(startAs(kNobody, kNobodyPassword), QString());
    const std::map<QString, Outcome> nobody = walk(allTriggers());

    // Commands that look at the operator themselves, with their own words.
    const std::map<QString, QString> ownCheck = {
        {QStringLiteral("用户信息"), QStringLiteral("对不起，只有超级用户可以进行此操作！")},
    };
    QStringList wrong;
    auto check = [&](const QString &id, const QString &name, const QString &wording) {
        const Outcome &o = nobody.at(id);
        Outcome expected;
        expected.pressed = true;
        if (!wording.isEmpty())
            expected.messages = {refusal(wording)};
        else if (const auto own = ownCheck.find(name); own != ownCheck.end())
            expected.messages = {own->second};
        else
            expected = super.at(id);
        if (!(o == expected))
            wrong << id + QStringLiteral(": ") + o.describe() + QStringLiteral(", expected ") + expected.describe();
    };
    for (const MainCommand &c : MainCommands())
        for (const Trigger &t : triggersOf(c))
            check(t.id, c.name,
                  c.right == MainCommand::Right::Window
                      ? (c.wording.isEmpty() ? c.rightsFunction + QStringLiteral("操作") : c.wording)
                      : QString());
    const QList<Trigger> tabs = tabTriggers();
    for (int i = 0; i < tabs.size(); ++i) {
        const TabButton &b = TabButtons()[i];
        check(tabs[i].id, b.caption, b.rightsFunction.isEmpty() ? QString() : b.wording);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
