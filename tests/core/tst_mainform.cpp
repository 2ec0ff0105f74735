/*
 * Checks the main window as the operator meets it: menus, toolbar, navigation bar, tabs, grids,
 * the dashboard and the way out. The harness is started with the core alone, so a test that needs
 * a subsystem's command registers one itself, and does so before the start, when the window is
 * built and its controls are enabled or greyed. Layout tests turn what they find into lists of
 * short strings and compare these with the expected list in one step, which covers names, captions
 * and order together. Tests of behaviour log in first, act through the real controls and then look
 * at the window and the tables.
 */
#include "core/hooks.h"
#include "core/loginform.h"
#include "core/mainform.h"
#include "core/nurvodmform.h"
#include "core/windowregistry.h"
#include "tests/harness/program/programharness.h"

#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QtTest>

// The tests of pure layout stop after start(), before any login, so they see the window with no
// resident selected and its grids empty.
class TestMainForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void menuOrder();
    void toolbarOrder();
    void navigationMirrorsMenu();
    void unregisteredCommandsDisabled();
    void tabsAfterStart();
    void gridLayout_data();
    void gridLayout();
    void resetDashboardEmptiesAndEnables();
    void exit_data();
    void exit();

private:
    // Made anew in init() for each test or data row and deleted in cleanup().
    ProgramHarness *m_h = nullptr;
};

void TestMainForm::init()
{
    // Only the core: every subsystem command is absent unless a test registers it.
    m_h = new ProgramHarness(false);
    QVERIFY2(m_h->ok(), qPrintable(m_h->error()));
    // With the daily reminders off, a login goes straight to the main window and no other window
    // gets in the way of the checks.
    QVERIFY(m_h->exec(QStringLiteral("update [系统参数] set [每日提醒]=0")));
}

void TestMainForm::cleanup()
{
    delete m_h;
    m_h = nullptr;
}

// Turns a menu into one string per entry, object name and caption, with "-" for a separator. A
// single comparison then catches a wrong name, caption, position or line.
static QStringList entries(QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + u' ' + a->text());
    return out;
}

void TestMainForm::menuOrder()
{
    QCOMPARE(m_h->start(), QString());
    QStringList top;
    for (QAction *a : mainForm->menuBar()->actions())
        top << a->text();
    // 输入法 is a menu of its own at the end; it has no counterpart in the navigation bar, which
    // shows the first six.
    QCOMPARE(top, (QStringList{"接待管理", "老人管理", "收费管理", "护理员管理", "库存管理", "系统维护", "输入法"}));
    QCOMPARE(entries(mainForm->menuGroup(QStringLiteral("接待管理"))),
             (QStringList{"N10 咨询接待", "N11 来访登记", "-", "N13 床位查询", "N14 老人查询"}));
    QCOMPARE(entries(mainForm->menuGroup(QStringLiteral("老人管理"))),
             (QStringList{"N16 入住管理", "N17 请假管理", "N18 特殊服务", "N19 办理退住", "N20 护理记录", "N21 事故记录",
                          "N6 生日提醒", "N15 媒介渠道对比"}));
    QCOMPARE(entries(mainForm->menuGroup(QStringLiteral("收费管理"))),
             (QStringList{"N22 费用结算及续费", "N23 备用金缴费", "N24 入住缴费", "N25 退住结款", "N26 现金记账",
                          "N27 老人银行清单", "N28 缴费明细查询", "N29 老人欠费清单"}));
    QCOMPARE(entries(mainForm->menuGroup(QStringLiteral("护理员管理"))),
             (QStringList{"N30 员工管理", "N31 员工请假", "N32 员工奖惩", "N33 生日提醒"}));
    QCOMPARE(entries(mainForm->menuGroup(QStringLiteral("库存管理"))),
             (QStringList{"N34 货品档案", "N35 入库管理", "N36 出库管理", "N37 出入库统计"}));
    // Only the first five entries are compared, so what follows them in this menu is not held
    // fixed here.
    QCOMPARE(entries(mainForm->menuGroup(QStringLiteral("系统维护"))).mid(0, 5),
             (QStringList{"N45 操作权限", "N46 数据备份", "N47 数据恢复", "N48 数据压缩", "N49 数据清理"}));
}

void TestMainForm::toolbarOrder()
{
    QCOMPARE(m_h->start(), QString());
    QStringList bar;
    for (QAction *a : mainForm->ToolBar1->actions()) {
        // Separators are dealt with first, because the widget behind one is not a QToolButton and
        // the check after the cast below would fail.
        if (a->isSeparator()) {
            bar << QStringLiteral("-");
            continue;
        }
        auto *button = qobject_cast<QToolButton *>(mainForm->ToolBar1->widgetForAction(a));
        QVERIFY(button);
        bar << button->objectName() + u' ' + button->text();
        QVERIFY(!button->icon().isNull());
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    }
    QCOMPARE(bar, (QStringList{"ToolButton4 生日提醒", "ToolButton5 老人银行", "ToolButton1 费用结算",
                               "ToolButton3 软件帮助", "ToolButton11 系统设置", "-", "ToolButton6 更改密码",
                               "ToolButton7 用户信息", "ToolButton9 换班登录", "ToolButton10 退出系统"}));
}

void TestMainForm::navigationMirrorsMenu()
{
    QCOMPARE(m_h->start(), QString());
    // The groups in menu order. The position in this list gives both the page of the bar and the
    // menu it is compared with.
    const QStringList groups = {"接待管理", "老人管理", "收费管理", "护理员管理", "库存管理", "系统维护"};
    QCOMPARE(mainForm->fcOutlookBar1->count(), 6);
    for (int g = 0; g < 6; ++g) {
        QCOMPARE(mainForm->fcOutlookBar1->itemText(g), groups[g]);
        QStringList items, menu;
        // Navigation lists are numbered from 1 and the bar's pages from 0, hence the added one.
        QListWidget *list = mainForm->navigationList(g + 1);
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        // The navigation lists have no lines for separators, so these are skipped: 接待管理 has five
        // menu entries but four items.
        for (QAction *a : mainForm->menuGroup(groups[g])->actions())
            if (!a->isSeparator())
                menu << a->text();
        QCOMPARE(items, menu);
    }
    // The caption 生日提醒 occurs in two groups; this is the one for staff, fourth in the fourth
    // group.
    QCOMPARE(mainForm->navigationList(4)->item(3)->text(), QStringLiteral("生日提醒"));
}

void TestMainForm::unregisteredCommandsDisabled()
{
    int ran = 0;
    // Registered before the start, so that the controls for these two names come up enabled. Both
    // count into the same variable.
    WindowRegistry::registerCommand(QStringLiteral("咨询接待"), [&ran] { ++ran; });
    // A button on a tab page has a command name made of "tab:", the page and the caption.
    WindowRegistry::registerCommand(QStringLiteral("tab:请假管理/增加"), [&ran] { ++ran; });
    QVERIFY(m_h->startAndLogin());
    QVERIFY(mainForm->menuAction(QStringLiteral("N10"))->isEnabled());
    QVERIFY(!mainForm->menuAction(QStringLiteral("N11"))->isEnabled());
    QVERIFY(!mainForm->toolButton(QStringLiteral("ToolButton11"))->isEnabled());
    // A navigation item is greyed through its flags, since a list item is not a widget with an
    // enabled state of its own.
    QVERIFY(mainForm->navigationList(1)->item(0)->flags() & Qt::ItemIsEnabled);
    QVERIFY(!(mainForm->navigationList(1)->item(1)->flags() & Qt::ItemIsEnabled));
    // SpeedButton8 belongs to the one tab command registered above; its neighbours 7 and 9 have
    // none and stay grey.
    QVERIFY(mainForm->tabButton(QStringLiteral("SpeedButton8"))->isEnabled());
    QVERIFY(!mainForm->tabButton(QStringLiteral("SpeedButton9"))->isEnabled());
    QVERIFY(!mainForm->tabButton(QStringLiteral("SpeedButton7"))->isEnabled());
    // The core's own tools are there without any subsystem.
    for (const char *tool : {"ToolButton3", "ToolButton6", "ToolButton7", "ToolButton9", "ToolButton10"})
        QVERIFY2(mainForm->toolButton(QString::fromLatin1(tool))->isEnabled(), tool);
    QVERIFY(mainForm->menuAction(QStringLiteral("N9"))->isEnabled());
    // A disabled command does nothing, even when asked for directly.
    QVERIFY(!mainForm->runCommand(QStringLiteral("来访登记")));
    mainForm->menuAction(QStringLiteral("N10"))->trigger();
    // One run, from the menu entry alone: the refused command added nothing, and neither did the
    // tab command that shares the counter.
    QCOMPARE(ran, 1);
    // Asking for a command that isn't there is turned down without a message box.
    QCOMPARE(m_h->messages.size(), 0);
}

void TestMainForm::tabsAfterStart()
{
    QCOMPARE(m_h->start(), QString());
    QStringList tabs;
    for (int i = 0; i < mainForm->PageControl1->count(); ++i)
        tabs << mainForm->PageControl1->tabText(i);
    QCOMPARE(tabs, (QStringList{"待收费用", "特殊服务", "请假管理", "护理记录", "事故记录", "现金记账", "入住初始费",
                                "缴费情况", "亲属信息", "老人银行", "备注信息"}));
    QCOMPARE(mainForm->PageControl1->currentIndex(), 0);
    // Before a login the window has its tabs and empty fields, but this panel stays hidden and the
    // status bar shows the caption without a name.
    QVERIFY(!mainForm->Panel3->isVisible());
    QCOMPARE(mainForm->statusText(2), QStringLiteral("本软件使用单位："));
    QCOMPARE(mainForm->Label50->text(), QString());
    QCOMPARE(mainForm->maxBedsPerRoom(), 4);

    // The dashboard's values, up to four a row.
    QStringList rows;
    // Panel2 may hold several grids; the right one is found by asking each for the label numbered
    // 25.
    for (QGridLayout *grid : mainForm->Panel2->findChildren<QGridLayout *>()) {
        if (grid->indexOf(mainForm->dashboardLabel(25)) < 0)
            continue;
        for (int number = 25; number <= 47; ++number) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(grid->indexOf(mainForm->dashboardLabel(number)), &row, &column, &rowSpan, &columnSpan);
            // The list grows as higher grid rows turn up, so the number of rows need not be known
            // beforehand.
            while (rows.size() <= row)
                rows << QString();
            // A value that ends at column 8, the right edge, is followed by a bar, any other by a
            // blank. So "37 38|" says that two values fill the row, and "47|" that the last one
            // has a row to itself and still reaches the edge.
            rows[row] += QString::number(number) + (column + columnSpan < 8 ? u' ' : u'|');
        }
    }
    QCOMPARE(rows, (QStringList{"25 26 27 28|", "29 30 31 32|", "33 34 35 36|", "37 38|", "39 40|", "41 42 43|",
                                "44 45 46|", "47|"}));
    // The pending charges' buttons stand in the order of their numbers.
    QStringList pending;
    QWidget *page = mainForm->PageControl1->widget(0);
    // Walking the layouts gives the buttons as they stand on the page, whereas a plain search for
    // buttons would give the order of their creation. Items without a widget, such as spacers,
    // drop out at the cast.
    for (QBoxLayout *column : page->findChildren<QBoxLayout *>())
        for (int i = 0; i < column->count(); ++i)
            if (auto *button = qobject_cast<QPushButton *>(column->itemAt(i)->widget()))
                pending << button->objectName() + u' ' + button->text();
    QCOMPARE(pending, (QStringList{"SpeedButton1 备用金缴费", "SpeedButton2 入住缴费", "SpeedButton3 费用结算",
                                   "SpeedButton4 打印明细", "SpeedButton5 办理退住", "SpeedButton6 退住结款"}));
}

void TestMainForm::gridLayout_data()
{
    QTest::addColumn<int>("grid");
    // Per column: width, or "h" hidden; a width marked d, t or r is the least, the column as
    // wide as a date, a date with its time or a receipt number needs.
    QTest::addColumn<QString>("layout");
    // Read as seven columns: five on show with exactly these widths, and the last two hidden.
    QTest::newRow("DBGrid2") << 2 << "60 150 100 100 380 h h";
    QTest::newRow("DBGrid3") << 3 << "h h 70d 70 50 120 60 140 70 70d 70d 70r";
    QTest::newRow("DBGrid4") << 4 << "h h 70 60 h h 70d 70d 60 h 180 70 70d 70d 70r";
    QTest::newRow("DBGrid5") << 5 << "h h 90 90 230 386";
    QTest::newRow("DBGrid6") << 6 << "h h 90 90 125t 90 400";
    QTest::newRow("DBGrid11") << 11 << "h h h h 90 h 90 90 134 h h 90 h h h h 300";
    QTest::newRow("DBGrid7") << 7 << "h 90 130 90 90 70 324";
    QTest::newRow("DBGrid8") << 8 << "h h 70r 70d 90 60 60 60 65 317 h";
    QTest::newRow("DBGrid9") << 9 << "h h 80 80 90 120 120 150 153";
    QTest::newRow("DBGrid10") << 10 << "h h 70 75 75 75 75 75 75 75 70 125t";
}

// Compares the visible columns and widths of one grid with its row above. Widths that depend on
// the font are held only to a minimum and to showing a sample text in full.
void TestMainForm::gridLayout()
{
    QFETCH(int, grid);
    QFETCH(QString, layout);
    QCOMPARE(m_h->start(), QString());
    QTableView *view = mainForm->grid(grid);
    QVERIFY(view->model());
    // No rows yet, but the columns must already exist, because hiding and widths are set on them.
    QCOMPARE(view->model()->rowCount(), 0);
    const QStringList expected = layout.split(u' ');
    QCOMPARE(view->model()->columnCount(), expected.size());
    // One sample text for each marker letter, as long as the real values: a date, a date with its
    // time and a receipt number.
    const QHash<QChar, QString> samples = {
        {u'd', QStringLiteral("2010-05-20")}, {u't', QStringLiteral("2010-05-20 10:00:00")}, {u'r', QStringLiteral("1005200001")}};
    QStringList seen;
    for (int c = 0; c < expected.size(); ++c) {
        QString width = view->isColumnHidden(c) ? QStringLiteral("h") : QString::number(view->columnWidth(c));
        // The last character is the marker if there is one. For a plain width it is a digit and
        // for a hidden column "h", and neither has a sample.
        const QChar kind = expected[c].back();
        // A marked column that is wide enough is written down as expected, so the lines agree: for
        // "70d" a width of 82 that shows the date becomes "70d", while 64 stays "64" and fails.
        // The marker is cut off before the number is read.
        if (samples.contains(kind) && width != QStringLiteral("h") && width.toInt() >= expected[c].chopped(1).toInt()
            && Harness::columnShowsWhole(view, c, samples[kind]))
            width = expected[c];
        seen << width;
        QCOMPARE(view->model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    }
    // The whole line is compared at once, so a failure shows the widths of all columns side by
    // side.
    QCOMPARE(seen.join(u' '), layout);
}

void TestMainForm::resetDashboardEmptiesAndEnables()
{
    // The pending charges' buttons that a reset enables. SpeedButton4 is left out, as it prints
    // the details and does not act on a record.
    const QStringList record = {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton5", "SpeedButton6"};
    // Each tab button needs a registered command, because one without a command would be disabled
    // for that reason alone and the check after the reset would mean nothing.
    for (const TabButton &b : TabButtons())
        WindowRegistry::registerCommand(b.command(), [] {});
    QVERIFY(m_h->startAndLogin());
    // A selected resident as a selection leaves it.
    QVERIFY(m_h->exec(QStringLiteral("insert into [老人护理] ([合同号],[日期],[老人]) values ('2010001','2010-05-01 00:00:00','钱二')")));
    QVERIFY(m_h->exec(QStringLiteral("insert into [临时缴费明细1] ([序号],[类型],[状态],[金额]) values (1,'月费','交款',100)")));
    // The fields are filled by hand, so that the reset has something to clear in each place it is
    // responsible for.
    mainForm->dashboardLabel(25)->setText(QStringLiteral("2010001"));
    mainForm->dashboardLabel(47)->setText(QStringLiteral("说明"));
    mainForm->Label50->setText(QStringLiteral("金额合计：100.00"));
    mainForm->Memo1->setPlainText(QStringLiteral("备注"));
    Dataset *nursing = nurvoDMForm->ADOQ_mainlrhl;
    // Closed before the new contract number is set, so that the query runs with it when it is
    // opened again.
    nursing->close();
    nursing->setParam(QStringLiteral("hth"), QStringLiteral("2010001"));
    QVERIFY(nursing->open());
    // Makes sure there is a row to lose; without it the empty grid after the reset would prove
    // nothing.
    QCOMPARE(mainForm->DBGrid5->model()->rowCount(), 1);
    // Disabled by hand first, so that a button found enabled later owes it to the reset.
    for (const TabButton &b : TabButtons())
        mainForm->tabButton(b.object)->setEnabled(false);

    // From here on only this one click has changed the window, the tables and the queries.
    mainForm->BitBtn4->click();
    for (int n = 25; n <= 47; ++n)
        QCOMPARE(mainForm->dashboardLabel(n)->text(), QString());
    QCOMPARE(mainForm->Label50->text(), QString());
    QCOMPARE(mainForm->Memo1->toPlainText(), QString());
    QCOMPARE(mainForm->DBGrid5->model()->rowCount(), 0);
    QCOMPARE(mainForm->DBGrid2->model()->rowCount(), 0);
    // The temporary charges are deleted from their table as well, not just taken off the grid.
    QCOMPARE(m_h->count(QStringLiteral("[临时缴费明细1]")), 0);
    // No row matches this contract number, so the query stays usable and comes back empty until a
    // resident is selected.
    QCOMPARE(nursing->param(QStringLiteral("hth")).toString(), QStringLiteral("XXXYYYZZZ"));
    // The 25 record buttons are enabled; the print-details, bank and save buttons untouched.
    int enabled = 0;
    for (const TabButton &b : TabButtons()) {
        QPushButton *button = mainForm->tabButton(b.object);
        if (b.recordButton) {
            QVERIFY2(button->isEnabled(), qPrintable(b.object));
            ++enabled;
        } else {
            QVERIFY2(!button->isEnabled(), qPrintable(b.object));
        }
    }
    // The number is fixed as well, because the loop alone would still pass if a button lost its
    // record mark and stayed disabled.
    QCOMPARE(enabled, 25);
    for (const QString &object : record)
        QVERIFY(mainForm->tabButton(object)->isEnabled());
}

void TestMainForm::exit_data()
{
    // Each way out is tried with both answers, since the title bar and the toolbar button have to
    // end in the same question.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("confirm");
    QTest::newRow("title bar, cancelled") << "close" << false;
    QTest::newRow("title bar, confirmed") << "close" << true;
    QTest::newRow("退出系统, cancelled") << "button" << false;
    QTest::newRow("退出系统, confirmed") << "button" << true;
}

void TestMainForm::exit()
{
    QFETCH(QString, how);
    QFETCH(bool, confirm);
    int backups = 0;
    // Counts the work hooked to the program's end, which must run once on a confirmed exit and not
    // at all on a cancelled one.
    Hooks::add(Hooks::kExit, [&backups] { ++backups; });
    QVERIFY(m_h->startAndLogin());
    QVERIFY(mainForm->isVisible());
    // The answer is queued beforehand, because the question is asked and answered inside the call
    // that closes the window.
    m_h->answers << confirm;
    if (how == QStringLiteral("close"))
        mainForm->close();
    else
        mainForm->toolButton(QStringLiteral("ToolButton10"))->click();
    // Exactly one question, whichever way was taken: the button must not ask and then have the
    // closing window ask again.
    QCOMPARE(m_h->messages.size(), 1);
    QCOMPARE(m_h->messages.first().text, QStringLiteral("您确定退出本系统吗？"));
    QCOMPARE(m_h->messages.first().kind, Messages::Kind::Question);
    QCOMPARE(mainForm->isVisible(), !confirm);
    // A cancelled exit leaves the database connected, so work can go on; a confirmed one closes
    // the connection.
    QCOMPARE(nurvoDMForm->connected(), !confirm);
    QCOMPARE(backups, confirm ? 1 : 0);
}

QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
