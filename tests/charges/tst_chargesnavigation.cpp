// The navigation bar's page "收费管理" and the toolbar's "费用结算": each item asks its right and
// opens its window as the menu does, with every condition set back and the rows read afresh,
// over the month so far.
#include "core/mainform.h"
#include "core/rights.h"
#include "platform/dataset.h"
#include "platform/fields.h"
#include "platform/forms/recordlistwindow.h"
#include "tests/harness/program/programharness.h"
#include "tests/residents/residentfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace {
// Item -1 is the toolbar's "费用结算".
void runItem(int item)
{
    // A negative item goes through the button's own click(), the path an operator's click takes.
    // The callers look at messages and windows as soon as this function returns, so a window that
    // the item opens must have been closed by then.
    if (item < 0) {
        mainForm->toolButton(QStringLiteral("ToolButton1"))->click();
        return;
    }
    // The list offers no click() for a single item, so its signal is emitted by hand. The item
    // must be a row of list 3, as item() gives null beyond the end.
    QListWidget *list = mainForm->navigationList(3);
    emit list->itemClicked(list->item(item));
}

// Collects the descendants of type W whose object name matches. match() finds the pattern anywhere
// in the name, so callers anchor it with ^ and $; the line edits that Qt builds inside spin and
// combo boxes then stay out, since their names do not fit.
template <class W>
QList<W *> named(QWidget *window, const char *pattern)
{
    const QRegularExpression name(QString::fromLatin1(pattern));
    QList<W *> out;
    for (W *w : window->findChildren<W *>())
        if (name.match(w->objectName()).hasMatch())
            out << w;
    return out;
}

// Every condition of the window set to something else and queried, as an operator leaves it.
void spoilConditions(QWidget *window)
{
    // A name like DateEdit1 may sit on a plain line edit or on a DateEdit, so this loop takes it
    // for the first kind and the next loop for the second.
    for (QLineEdit *e : named<QLineEdit>(window, "^(Edit|DateEdit)\\d+$"))
        e->setText(QStringLiteral("x"));
    for (DateEdit *e : named<DateEdit>(window, "^DateEdit\\d+$"))
        e->setDate(QDate(2009, 1, 1));
    for (QComboBox *c : named<QComboBox>(window, "^ComboBox\\d+$"))
        c->setCurrentIndex(c->count() - 1);
    // Clicked last, so that the changed conditions have reached the query and the rows as well as
    // the fields.
    for (QPushButton *b : window->findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("查询") || b->text() == QStringLiteral("条件查询"))
            b->click();
}

// The conditions as every opening leaves them: texts empty, lists on their first entry, the
// dates from the first of the month to today.
QStringList conditionsLeftSet(QWidget *window, const QDate &today)
{
    // The names of the differing fields are gathered instead of a bare yes or no, so a failed
    // comparison with an empty list shows which field kept its old value.
    QStringList wrong;
    for (QLineEdit *e : named<QLineEdit>(window, "^(Edit|DateEdit)\\d+$"))
        if (!e->text().isEmpty())
            wrong << e->objectName();
    const QList<DateEdit *> dates = named<DateEdit>(window, "^DateEdit\\d+$");
    // DateEdit1 is expected at the first of the month and the other dates at today: 1 May and 15
    // May when today is 15 May, the same day twice when today is 1 May.
    for (DateEdit *e : dates)
        if (e->date() != (e->objectName() == QStringLiteral("DateEdit1") ? QDate(today.year(), today.month(), 1) : today))
            wrong << e->objectName();
    for (QComboBox *c : named<QComboBox>(window, "^ComboBox\\d+$"))
        if (c->currentIndex() != 0)
            wrong << c->objectName();
    return wrong;
}

QStringList column(QWidget *window, const QString &field)
{
    // Reads the rows through the grid's own model and header texts, so the order and the filtering
    // the operator sees are checked too. The window must have a DBGrid1.
    auto *grid = window->findChild<QTableView *>(QStringLiteral("DBGrid1"));
    const QAbstractItemModel *m = grid->model();
    int at = -1;
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == field)
            at = c;
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, at).data().toString();
    return out;
}

void closeWindow(QDialog *d)
{
    // close() lets the window's own close handling run; reject() then ends a modal exec() that is
    // still running, so that the click which opened the window can return.
    d->close();
    d->reject();
}
}

class TestChargesNavigation : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void itemsAskTheirRight_data();
    void itemsAskTheirRight();
    void itemsOpenTheirWindowsAfresh_data();
    void itemsOpenTheirWindowsAfresh();
    void cashBookChangesOnlyAFreeFirstRow_data();
    void cashBookChangesOnlyAFreeFirstRow();

private:
    ProgramHarness *h = nullptr;
};

void TestChargesNavigation::init()
{
    h = new ProgramHarness;
    QVERIFY2(h->ok(), qPrintable(h->error()));
    QVERIFY(h->exec("update [系统参数] set [每日提醒]=0"));
    // This operator gets no row in [工作人员操作权限] and so is the one refused below; the name is also
    // the last entry expected in the operator lists.
    QVERIFY(h->exec("insert into [操作人员] ([操作人员],[操作密码]) values ('小王','')"));
    QVERIFY(h->startAndLogin());
    // Drops what start and login have said, so that a count of one message means the item's own.
    h->clearMessages();
}

void TestChargesNavigation::cleanup()
{
    delete h;
    h = nullptr;
}

void TestChargesNavigation::itemsAskTheirRight_data()
{
    // The caption serves three times: as the item's text, as the name of the right, and inside the
    // refusal. The toolbar row has the caption and window of item 0, so the same right must open
    // both.
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("window");
    QTest::newRow("0") << 0 << "费用结算及续费" << "fyjsForm";
    QTest::newRow("1") << 1 << "备用金缴费" << "byjjfForm";
    QTest::newRow("2") << 2 << "入住缴费" << "rzjfForm";
    QTest::newRow("3") << 3 << "退住结款" << "tzjkForm";
    QTest::newRow("4") << 4 << "现金记账" << "xjjzForm";
    QTest::newRow("5") << 5 << "老人银行清单" << "lryhqdForm";
    QTest::newRow("6") << 6 << "缴费明细查询" << "jfmxcxForm";
    QTest::newRow("toolbar 费用结算") << -1 << "费用结算及续费" << "fyjsForm";
}

// Refused: the item's own message and nothing opened; granted, its window.
void TestChargesNavigation::itemsAskTheirRight()
{
    QFETCH(int, item);
    QFETCH(QString, caption);
    QFETCH(QString, window);
    if (item >= 0)
        QCOMPARE(mainForm->navigationList(3)->item(item)->text(), caption);
    currentOperator() = QStringLiteral("小王");
    runItem(item);
    QCOMPARE(h->messages.size(), 1);
    QCOMPARE(h->lastMessage(), QStringLiteral("对不起，您无权进行") + caption + QStringLiteral("操作！"));
    QVERIFY(h->shownWindows.isEmpty());

    // Granted while the program runs and without a new login, so the second click has to find a
    // right that the first one did not.
    QVERIFY(h->exec("insert into [工作人员操作权限] ([操作人员],[系统功能名称],[操作权限]) values ('小王',:f,1)",
                    {{"f", caption}}));
    h->clearMessages();
    h->onWindow(window, [](QDialog *d) { closeWindow(d); });
    runItem(item);
    QVERIFY(h->messages.isEmpty());
    QCOMPARE(h->shownWindows, QStringList{window});
}

void TestChargesNavigation::itemsOpenTheirWindowsAfresh_data()
{
    // Contract numbers follow the order in which the test adds its residents: 010001 入住, 010002
    // 请假, 010003 试住, 010004 结算.
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("operators"); // the list of operators, where the window has one
    // On leave, trial, settled: none of them among the admitted.
    QTest::newRow("0 the admitted only") << 0 << "fyjsForm" << "合同号" << QStringList{"010001"} << "";
    QTest::newRow("toolbar 费用结算") << -1 << "fyjsForm" << "合同号" << QStringList{"010001"} << "";
    QTest::newRow("1 on trial") << 1 << "byjjfForm" << "合同号" << QStringList{"010003"} << "";
    QTest::newRow("2 on trial") << 2 << "rzjfForm" << "合同号" << QStringList{"010003"} << "";
    QTest::newRow("3 settled") << 3 << "tzjkForm" << "合同号" << QStringList{"010004"} << "";
    // The first of the month: that day's rows alone, its whole last second included.
    QTest::newRow("4 the cash book") << 4 << "xjjzForm" << "老人" << QStringList{"乙", "丙"} << "ComboBox2";
    QTest::newRow("5 the bank list") << 5 << "lryhqdForm" << "老人" << QStringList{"乙", "丙"} << "ComboBox2";
    QTest::newRow("6 the payment lines") << 6 << "jfmxcxForm" << "老人" << QStringList{"乙", "丙"} << "ComboBox3";
}

// Opened once over an empty register and left with every condition changed; opened again on
// the first of a month over the rows written since, with the conditions set back.
void TestChargesNavigation::itemsOpenTheirWindowsAfresh()
{
    QFETCH(int, item);
    QFETCH(QString, window);
    QFETCH(QString, field);
    QFETCH(QStringList, listed);
    QFETCH(QString, operators);
    h->onWindow(window, [](QDialog *d) {
        spoilConditions(d);
        closeWindow(d);
    });
    runItem(item);

    // The day changes between the two openings, so dates kept from the first one would be wrong in
    // the second.
    const QDate today(2010, 5, 1);
    h->setToday(today);
    for (const char *state : {"入住", "请假", "试住", "结算"})
        QVERIFY(residentfixture::addResident(h, QStringLiteral("01000%1").arg(h->count("老人信息") + 1),
                                             {{"姓名", QString::fromUtf8(state)}, {"状态", QString::fromUtf8(state)}}));
    // 甲 lies one second before 1 May and 丁 at the first instant after it, so both must stay out.
    // 丙, at 23:59:59.500, would be lost if the range ended at 23:59:59 sharp.
    const char *names[] = {"甲", "乙", "丙", "丁"};
    const char *moments[] = {"2010-04-30 23:59:59", "2010-05-01 00:00:00", "2010-05-01 23:59:59.500",
                             "2010-05-02 00:00:00"};
    for (int i = 0; i < 4; ++i) {
        const QVariantMap p{{"lr", QString::fromUtf8(names[i])}, {"t", QString::fromLatin1(moments[i])}, {"n", i}};
        QVERIFY(h->exec("insert into [老人现金记账] ([单号],[类型],[收款日期],[老人],[收款人],[项目],[实收金额]) "
                        "values (:n,'现金记账',:t,:lr,'超级用户','收入-捐款',1)",
                        p));
        QVERIFY(h->exec("insert into [老人银行明细] ([老人],[清单类型],[发生金额],[操作员],[操作时间]) "
                        "values (:lr,'存款',1,'超级用户',:t)",
                        p));
        QVERIFY(h->exec("insert into [老人缴费明细] ([缴费单号],[日期],[类型],[状态],[老人],[金额],[操作员]) "
                        "values (:n,:t,'入住费','交款',:lr,1,'超级用户')",
                        p));
    }
    h->clearMessages();
    // A failed check inside the handler returns from the handler alone, and a handler that is not
    // called checks nothing; this flag tells whether it ran.
    bool shown = false;
    h->onWindow(window, [&](QDialog *d) {
        shown = true;
        QCOMPARE(conditionsLeftSet(d, today), QStringList());
        QCOMPARE(column(d, field), listed);
        if (!operators.isEmpty()) {
            QStringList offered;
            auto *box = d->findChild<QComboBox *>(operators);
            for (int i = 0; i < box->count(); ++i)
                offered << box->itemText(i);
            QCOMPARE(offered, QStringList({"所有人员", "超级用户", "小王"}));
        }
        closeWindow(d);
    });
    runItem(item);
    QVERIFY(shown);
    QVERIFY(h->messages.isEmpty());
}

void TestChargesNavigation::cashBookChangesOnlyAFreeFirstRow_data()
{
    QTest::addColumn<QString>("firstKind"); // empty: no entry before the free one of 10 May
    QTest::addColumn<bool>("changeable");
    QTest::newRow("a settlement receipt first") << "入住缴费" << false;
    QTest::newRow("a bank movement first") << "老人银行" << false;
    QTest::newRow("a free entry first") << "现金记账" << true;
    QTest::newRow("the free entry alone") << "" << true;
    QTest::newRow("nothing this month") << "none" << false;
}

// "修改" and "删除" of the cash book follow the first row listed, whatever rows come later.
void TestChargesNavigation::cashBookChangesOnlyAFreeFirstRow()
{
    // An empty kind leaves just the free entry of 10 May, "none" writes no row, and another name
    // adds an entry of that kind dated 2 May.
    QFETCH(QString, firstKind);
    QFETCH(bool, changeable);
    // The later entry is written first, so the 2 May row can top the list only if the window
    // sorts. Both dates must lie in the month up to the harness's day, which this test leaves as
    // it is.
    if (firstKind != QStringLiteral("none"))
        QVERIFY(h->exec("insert into [老人现金记账] ([单号],[类型],[收款日期],[老人],[项目]) "
                        "values ('1005100001','现金记账','2010-05-10 00:00:00','张三','收入-捐款')"));
    if (!firstKind.isEmpty() && firstKind != QStringLiteral("none"))
        QVERIFY(h->exec("insert into [老人现金记账] ([单号],[类型],[收款日期],[老人],[项目]) "
                        "values ('1005020001',:k,'2010-05-02 00:00:00','张三',:k)",
                        {{"k", firstKind}}));
    bool shown = false;
    h->onWindow("xjjzForm", [&](QDialog *d) {
        shown = true;
        // The cast is not checked at run time: it holds as long as xjjzForm is a RecordListWindow.
        auto *w = static_cast<RecordListWindow *>(d);
        QCOMPARE(w->SpeedButton5->isEnabled(), changeable);
        QCOMPARE(w->SpeedButton6->isEnabled(), changeable);
        closeWindow(d);
    });
    runItem(4);
    QVERIFY(shown);
}

QTEST_MAIN(TestChargesNavigation)
#include "tst_chargesnavigation.moc"
