// The relatives and initial-fee tabs of the resident record window: the relative editor's
// checks, the scratch rows it writes, the fee items' toggle and amount check, and a cancel
// that leaves the stored resident alone.
#include "core/mainform.h"
#include "core/nurvodmform.h"
#include "platform/money.h"
#include "residents/lrxxform.h"
#include "residents/qsxxform.h"
#include "tests/residents/residentsfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace residentsfixture;

// Drives the record window of resident 010001 from the main window's button and compares what its
// tabs show with what ends up in the tables. The window works on scratch datasets, ADODS_tmplrqs
// for relatives and ADODS_tmpcsf for fee items; BitBtn1 carries them over to the stored tables and
// BitBtn3 leaves without doing so. Tests therefore act through inRecordWindow, note values in
// locals while the window is open, and check the stored tables once it has closed. init must have
// put the contract number on the dashboard before the window is opened.
class TestRecordTabs : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void relativeEditorChecks_data();
    void relativeEditorChecks();
    void changedRelativeOutsideTheDictionary();
    void emptyRelativesListOpensNothing();
    void enterMovesOnAndSavesNothing();
    void feeItems_data();
    void feeItems();

private:
    // Opens "修改老人" for 010001 and runs the action inside the record window.
    void inRecordWindow(std::function<void(TlrxxForm *)> action);
    std::unique_ptr<Program> p;
};

void TestRecordTabs::init()
{
    p = std::make_unique<Program>();
    QVERIFY(p->started);
    ProgramHarness &h = *p->harness;
    // The relation dictionary holds 儿子 and 女儿 only, while the relative stored below is a 侄子. That
    // gap is what changedRelativeOutsideTheDictionary relies on.
    QVERIFY(h.exec(QStringLiteral("insert into [与老人关系] ([内容]) values('儿子'),('女儿')")));
    QVERIFY(h.exec(QStringLiteral("insert into [护理级别信息] values('一级',100,200,300,900,1500,'')")));
    p->resident(QStringLiteral("010001"), QStringLiteral("李四"), QStringLiteral("入住"), QStringLiteral("101"), QStringLiteral("2"));
    QVERIFY(h.exec(QStringLiteral("insert into [老人亲属] ([合同号],[姓名],[关系],[联系电话]) values('010001','李大','侄子','139')")));
    // Item 01 is refundable and valid with 500, item 02 is neither and has 200, so a wrong row or
    // column shows up in feeItems.
    QVERIFY(h.exec(QStringLiteral("insert into [老人初始费] ([合同号],[编码],[项目],[出院退款],[金额],[有效]) "
                                  "values('010001','01','押金',1,500,1),('010001','02','床上用品',0,200,0)")));
    // The button that opens the record window works for the resident on the dashboard, and label
    // 25 carries that contract number.
    mainForm->dashboardLabel(25)->setText(QStringLiteral("010001"));
}

void TestRecordTabs::cleanup()
{
    p.reset();
}

// The handler is registered before the click because the click does not return until the window is
// done. An action should therefore end with BitBtn1 or BitBtn3, and its captured locals are ready
// to compare when this method returns.
void TestRecordTabs::inRecordWindow(std::function<void(TlrxxForm *)> action)
{
    p->harness->onWindow(QStringLiteral("lrxxForm"), [action](QDialog *d) { action(static_cast<TlrxxForm *>(d)); });
    mainForm->BitBtn3->click();
}

// The first two rows leave one required field blank and name the edit that must get the focus;
// blanks alone count as empty. The last row has blanks around the name to show that they are
// trimmed.
void TestRecordTabs::relativeEditorChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("name of blanks") << "  " << "139" << "亲属姓名不能为空！" << "Edit1";
    QTest::newRow("no phone") << "王五" << " " << "联系电话不能为空！" << "Edit2";
    QTest::newRow("name and phone are enough") << " 王五 " << "138" << "" << "";
}

void TestRecordTabs::relativeEditorChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, phone);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    // Starts at -1, a count no dataset gives, so an action that never ran cannot pass for an empty
    // list.
    int rows = -1;
    QString focused;
    bool editorOpen = false;
    inRecordWindow([&](TlrxxForm *w) {
        p->harness->onWindow(QStringLiteral("qsxxForm"), [&](QDialog *d) {
            auto *e = static_cast<TqsxxForm *>(d);
            // A new relative starts on the first dictionary entry, which is how 儿子 reaches the
            // saved row without being chosen here.
            QCOMPARE(e->ComboBox1->currentText(), QStringLiteral("儿子"));
            QVERIFY(e->Edit1->text().isEmpty());
            e->Edit1->setText(name);
            e->Edit2->setText(phone);
            e->BitBtn1->click();
            // Visible after the click means that the check refused the input and kept the editor
            // open.
            editorOpen = e->isVisible();
            focused = e->focusWidget() ? e->focusWidget()->objectName() : QString();
        });
        w->BitBtn4->click();
        rows = nurvoDMForm->ADODS_tmplrqs->rowCount();
        w->BitBtn3->click();
    });
    QCOMPARE(p->harness->lastMessage(), message);
    QCOMPARE(editorOpen, !message.isEmpty());
    if (!focus.isEmpty())
        QCOMPARE(focused, focus);
    // One relative comes from init; a successful edit adds the second and a refused one adds
    // nothing.
    QCOMPARE(rows, message.isEmpty() ? 2 : 1);
    // The highest rowid is the row just added. It is read after the cancel, so the scratch table
    // still holds it although the stored relatives are untouched.
    if (message.isEmpty())
        QCOMPARE(p->harness->scalar(QStringLiteral("select [姓名]||'|'||[关系]||'|'||[联系电话] from [临时老人亲属] order by rowid desc")).toString(),
                 QStringLiteral("王五|儿子|138"));
    // "取消返回" leaves the stored relatives as they were.
    QCOMPARE(p->harness->count(QStringLiteral("老人亲属")), 1);
}

void TestRecordTabs::changedRelativeOutsideTheDictionary()
{
    QStringList summary;
    inRecordWindow([&](TlrxxForm *w) {
        p->harness->onWindow(QStringLiteral("qsxxForm"), [&](QDialog *d) {
            auto *e = static_cast<TqsxxForm *>(d);
            // 侄子 is not in the dictionary, so no entry is selected when the editor opens.
            QCOMPARE(e->ComboBox1->currentIndex(), -1);
            QCOMPARE(e->Edit1->text(), QStringLiteral("李大"));
            e->Edit6->setText(QStringLiteral("周末来"));
            e->BitBtn1->click();
        });
        // The double-click signal is raised directly, with the first row as its index, to open the
        // editor on 李大.
        w->DBGrid1->doubleClicked(w->DBGrid1->model()->index(0, 0));
        p->harness->answers = {true};
        w->BitBtn1->click();
    });
    QCOMPARE(p->harness->lastMessage(), QString());
    // The relation is saved as empty text in place of 侄子. In SQL, joining with Null gives Null, so
    // the two bars side by side also prove that the field is not Null.
    QCOMPARE(p->harness->scalar(QStringLiteral("select [姓名]||'|'||[关系]||'|'||[备注] from [老人亲属]")).toString(),
             QStringLiteral("李大||周末来"));
}

void TestRecordTabs::emptyRelativesListOpensNothing()
{
    inRecordWindow([&](TlrxxForm *w) {
        p->harness->answers = {true};
        w->BitBtn6->click(); // the one relative deleted, after the question
        QCOMPARE(p->harness->lastMessage(), QStringLiteral("确定删除该人员吗？"));
        QCOMPARE(nurvoDMForm->ADODS_tmplrqs->rowCount(), 0);
        // The delete question has to go, or the check for an empty message list after the window
        // closes would find it.
        p->harness->clearMessages();
        // With no relative left, neither button may ask, warn or open qsxxForm.
        w->BitBtn5->click();
        w->BitBtn6->click();
        w->BitBtn3->click();
    });
    QVERIFY(p->harness->messages.isEmpty());
    QVERIFY(!p->harness->shownWindows.contains(QStringLiteral("qsxxForm")));
    // The deletion touched the scratch rows; the cancel keeps the stored relative.
    QCOMPARE(p->harness->count(QStringLiteral("老人亲属")), 1);
}

void TestRecordTabs::enterMovesOnAndSavesNothing()
{
    QString opened, after, outOfGrid;
    inRecordWindow([&](TlrxxForm *w) {
        // The cursor starts in the name, ready for typing.
        opened = w->focusWidget() ? w->focusWidget()->objectName() : QString();
        // The name is changed first so that an unwanted save on Enter would show up as 李四四 in the
        // table.
        w->edit(2)->setText(QStringLiteral("李四四"));
        QTest::keyClick(w->edit(2), Qt::Key_Return);
        after = w->focusWidget() ? w->focusWidget()->objectName() : QString();
        QVERIFY(w->isVisible());
        // Out of a grid as well: the relatives' list passes the focus on.
        w->PageControl1->setCurrentIndex(1);
        w->DBGrid1->setFocus();
        QTest::keyClick(w->DBGrid1, Qt::Key_Return);
        outOfGrid = w->focusWidget() ? w->focusWidget()->objectName() : QString();
        QVERIFY(p->harness->unexpectedWindows.isEmpty());
        w->BitBtn3->click();
    });
    QCOMPARE(opened, QStringLiteral("Edit2"));
    QCOMPARE(after, QStringLiteral("RadioButton1"));
    // Where the focus lands after the grid is left open; it has to be on some named widget other
    // than the grid itself.
    QVERIFY(!outOfGrid.isEmpty());
    QVERIFY(outOfGrid != QStringLiteral("DBGrid1"));
    QCOMPARE(p->harness->scalar(QStringLiteral("select [姓名] from [老人信息]")).toString(), QStringLiteral("李四"));
}

void TestRecordTabs::feeItems_data()
{
    QTest::addColumn<bool>("paid");
    QTest::newRow("initial fees unpaid") << false;
    QTest::newRow("initial fees paid") << true;
}

void TestRecordTabs::feeItems()
{
    QFETCH(bool, paid);
    // The paid flag is set before the window opens. It decides whether the fee items can be edited
    // at all.
    QVERIFY(p->harness->exec(QStringLiteral("update [老人信息] set [初始费]=:p"), {{"p", paid ? 1 : 0}}));
    QStringList seen;
    inRecordWindow([&](TlrxxForm *w) {
        QTableView *grid = w->DBGrid2;
        Dataset *fees = nurvoDMForm->ADODS_tmpcsf;
        // Reads the dataset anew on each call, so it shows the effect of the click just made.
        auto valid = [fees] { return fees->value(1, QStringLiteral("有效")).toBool(); };
        const bool before = valid();
        clickCell(grid, 1, 4);
        seen << QString::number(valid() != before);
        // The second click brings [有效] back to its first value, so item 02 is stored with 0 in
        // both cases.
        clickCell(grid, 1, 4);
        seen << QString::number(valid() != before);
        clickCell(grid, 0, 2); // [出院退款] never changes
        seen << QString::number(fees->value(0, QStringLiteral("出院退款")).toBool());
        // For unpaid fees the model returns true for abc, yet the amount stays at 500.00 and a
        // message is shown. For paid fees it returns false and says nothing.
        const bool typed = grid->model()->setData(grid->model()->index(0, 3), QStringLiteral("abc"));
        seen << QString::number(typed) << Money::fromVariantOrZero(fees->value(0, QStringLiteral("金额"))).toString();
        grid->model()->setData(grid->model()->index(0, 3), QStringLiteral("480.5"));
        seen << Money::fromVariantOrZero(fees->value(0, QStringLiteral("金额"))).toString();
        p->harness->answers = {true};
        w->BitBtn1->click();
    });
    // The order of seen is: changed by the first click, changed after the second, refund flag,
    // result of typing abc, amount after abc, amount after 480.5. Paid fees ignore the clicks and
    // both inputs.
    if (paid)
        QCOMPARE(seen, (QStringList{"0", "0", "1", "0", "500.00", "500.00"}));
    else
        QCOMPARE(seen, (QStringList{"1", "0", "1", "1", "500.00", "480.50"}));
    QCOMPARE(p->harness->lastMessage(), paid ? QString() : QStringLiteral("当前输入内容不是金额，请重新输入！"));
    // Every item is stored, also one whose [有效] is cleared.
    QCOMPARE(p->harness->scalar(QStringLiteral("select group_concat([编码]||':'||[金额]||':'||[有效],' ') from "
                                               "(select * from [老人初始费] order by [编码])")).toString(),
             paid ? QStringLiteral("01:500:1 02:200:0") : QStringLiteral("01:480.5:1 02:200:0"));
}

QTEST_MAIN(TestRecordTabs)
#include "tst_recordtabs.moc"
