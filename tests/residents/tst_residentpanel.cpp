// The main window's resident panel: the search, the selection with its dashboard, tab buttons,
// pending charges and tabs, the remark and the printed pending list.
#include "charges/pendingcharges.h"
#include "core/mainform.h"
#include "core/nurvodmform.h"
#include "core/rights.h"
#include "core/windowregistry.h"
#include "platform/dataset.h"
#include "platform/dates.h"
#include "platform/report/dorvpreview.h"
#include "residents/residentpanel.h"
#include "tests/harness/program/programharness.h"
#include "tests/residents/residentfixture.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

using namespace residentfixture;

// Drives the resident panel through the running program: text, clicks and keys go into the main
// window's own widgets, and the outcome is read back from its labels and grids, from the shared
// datasets of nurvoDMForm and from the database. Each test gets a new harness with the same three
// residents, so a test may change data without regard to the next. A slot with a _data twin runs
// once for each row the twin adds, with init and cleanup around every row. listed() tells which
// residents the list shows at that moment.
class TestResidentPanel : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void search_data();
    void search();
    void panelSearchAndCancel();
    void selectFillsDashboardAndTabs();
    void selectOnAnEmptyListDoesNothing();
    void keyboardChooses();
    void buttonsByState_data();
    void buttonsByState();
    void pendingIsWhatTheCalculatorComputes_data();
    void pendingIsWhatTheCalculatorComputes();
    void remark();
    void printPending();

private:
    QStringList listed() const;
    ProgramHarness *h = nullptr;
};

// The program must be up and logged in before residents are added and before a test touches
// mainForm or nurvoDMForm. A failed QVERIFY leaves init at once, and QtTest then skips the test
// body.
void TestResidentPanel::init()
{
    h = new ProgramHarness;
    QVERIFY2(h->ok(), qPrintable(h->error()));
    QVERIFY(h->startAndLoginWithoutReminders());
    // The states decide the unfiltered order: 试住 comes before 入住 and 退住, so the full list reads
    // 010002, 010001, 010003 and not the order of the contract numbers.
    QVERIFY(addResident(h, "010001", {{"状态", "入住"}, {"姓名", "张三"}, {"护理员", "王护"}, {"楼宇", "1号楼"},
                                      {"房间", "101"}, {"床位", "2"}, {"手机", "13900000000"}}));
    // The quote, the star and the percent sign are characters that SQL or a filter could take as
    // syntax; the rows of search_data look for them as plain text.
    QVERIFY(addResident(h, "010002", {{"状态", "试住"}, {"姓名", "李'四"}, {"房间", "202"}, {"户籍", "杭州*西湖"}}));
    QVERIFY(addResident(h, "010003", {{"状态", "退住"}, {"姓名", "王%五"}, {"身份证号", "330101"}}));
}

// Runs after each data row as well. Previews go first, so that the count of open previews which
// printPending checks starts from none, and the pointer is reset because the harness is gone.
void TestResidentPanel::cleanup()
{
    for (TDorvPreview *p : TDorvPreview::openPreviews())
        delete p;
    delete h;
    h = nullptr;
}

// Reads the contract numbers row by row in the list's own order, so comparing with it checks the
// order too. A closed list and an open one without matches both give an empty result; tests that
// care which it is ask isOpen() as well.
QStringList TestResidentPanel::listed() const
{
    Dataset *list = nurvoDMForm->ADODS_listlrxx;
    QStringList out;
    if (!list->isOpen())
        return out;
    for (int r = 0; r < list->rowCount(); ++r)
        out << list->value(r, QStringLiteral("合同号")).toString();
    return out;
}

void TestResidentPanel::search_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("contracts");
    // Any of the eight columns; the list in its order: state code, then contract number.
    QTest::newRow("contract, room, identity") << "101" << QStringList{"010001", "010003"};
    QTest::newRow("carer") << "王护" << QStringList{"010001"};
    QTest::newRow("mobile") << "1390" << QStringList{"010001"};
    QTest::newRow("quote") << "'" << QStringList{"010002"};
    QTest::newRow("star is a star") << "*" << QStringList{"010002"};
    QTest::newRow("percent is a percent") << "%" << QStringList{"010003"};
    // No resident has an underscore. As an SQL wildcard it would stand for any one character and
    // list everybody.
    QTest::newRow("underscore matches nothing") << "_" << QStringList{};
    QTest::newRow("trimmed") << "  202 " << QStringList{"010002"};
}

// Setting the text is enough: the search runs on the change itself, with no button and no Enter.
void TestResidentPanel::search()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, contracts);
    mainForm->Edit1->setText(typed);
    // isHidden() tells whether the panel itself was hidden, whatever the state of the windows
    // around it, so it is the test for a panel opened or closed by the code.
    QVERIFY(!mainForm->Panel3->isHidden());
    QCOMPARE(listed(), contracts);
    // A search from the dashboard's box leaves the panel's own box empty, and the grid's widths
    // and hidden columns are in place as soon as the list is open.
    QCOMPARE(mainForm->Edit2->text(), QString());
    QVERIFY(mainForm->DBGrid1->isColumnHidden(4));
    QCOMPARE(mainForm->DBGrid1->columnWidth(0), 60);
    QVERIFY(mainForm->DBGrid1->isColumnHidden(20));

    // Blanks count as no text at all: the panel goes and the dataset is closed, instead of a
    // search that would match everyone.
    mainForm->Edit1->setText(QStringLiteral("  "));
    QVERIFY(mainForm->Panel3->isHidden());
    QVERIFY(!nurvoDMForm->ADODS_listlrxx->isOpen());
}

// Takes the other way in: the button opens the panel on the full list, and from then on either box
// can narrow it.
void TestResidentPanel::panelSearchAndCancel()
{
    mainForm->BitBtn1->click();
    QVERIFY(!mainForm->Panel3->isHidden());
    QCOMPARE(listed(), QStringList({"010002", "010001", "010003"}));
    mainForm->Edit1->setText(QStringLiteral("张"));
    QCOMPARE(listed(), QStringList({"010001"}));
    // The panel's box searches the whole list again; emptied, it shows everyone.
    mainForm->Edit2->setText(QStringLiteral("202"));
    QCOMPARE(listed(), QStringList({"010002"}));
    mainForm->Edit2->clear();
    QCOMPARE(listed().size(), 3);
    // Cancelling closes the list and also drops its filter, so no condition of this search stays
    // on the shared dataset.
    mainForm->BitBtn20->click();
    QVERIFY(mainForm->Panel3->isHidden());
    QVERIFY(!nurvoDMForm->ADODS_listlrxx->isOpen());
    QVERIFY(!nurvoDMForm->ADODS_listlrxx->isFiltered());
}

// Follows one choice through everything it fills, then makes a second choice to see that nothing
// of the first resident stays behind.
void TestResidentPanel::selectFillsDashboardAndTabs()
{
    QVERIFY(h->exec("update [老人信息] set [出生日期]='1930-02-03 00:00:00',[入住日期]='2010-05-01 00:00:00',"
                    "[过敏药物]='青霉素',[说明]='说明文字',[备注]='旧备注' where [合同号]='010001'"));
    // Each of the two residents gets one relative. One row in the tab later therefore means that
    // it was read by contract number; two would mean it holds everybody's.
    QVERIFY(h->exec("insert into [老人亲属] ([合同号],[姓名],[关系]) values ('010001','张小','子')"));
    QVERIFY(h->exec("insert into [老人亲属] ([合同号],[姓名],[关系]) values ('010002','李小','女')"));
    QVERIFY(h->exec("insert into [老人缴费明细] ([合同号],[日期],[类型],[状态],[金额]) values "
                    "('010001','2010-05-01 00:00:00','入住费','交款',1500)"));
    QVERIFY(h->exec("insert into [老人特殊服务] ([合同号],[服务日期],[老人],[状态],[金额]) values "
                    "('010001','2010-05-10 00:00:00','张三','新增',5)"));
    // A page other than the first, so that a jump back to the start on selecting would show.
    mainForm->PageControl1->setCurrentIndex(3);

    mainForm->Edit1->setText(QStringLiteral("张三"));
    // The signal is emitted directly, which leads to the same handler as a real double click
    // without needing a position on the screen.
    emit mainForm->DBGrid1->doubleClicked(mainForm->DBGrid1->model()->index(0, 2));

    const QStringList expected = {"010001", "张三", "1930-02-03", "入住", "13900000000", "2010-05-01"};
    // The labels from 25 to 30 follow the order of the expected list: i = 2 is label 27, the birth
    // date. Both dates were stored with a time and are shown without it.
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(mainForm->dashboardLabel(25 + i)->text(), expected[i]);
    QCOMPARE(mainForm->dashboardLabel(36)->text(), QStringLiteral("青霉素"));
    QCOMPARE(mainForm->dashboardLabel(45)->text(), QStringLiteral("王护"));
    // Put together from three columns: building "1号楼", room "101" and bed "2" give "1号楼 101-2床".
    QCOMPARE(mainForm->dashboardLabel(46)->text(), QStringLiteral("1号楼 101-2床"));
    QCOMPARE(mainForm->dashboardLabel(47)->text(), QStringLiteral("说明文字"));
    QCOMPARE(mainForm->Memo1->toPlainText(), QStringLiteral("旧备注"));
    // The tabs of this resident, laid out; the page shown stays.
    QCOMPARE(nurvoDMForm->ADOQ_mainlrqs->rowCount(), 1);
    QCOMPARE(nurvoDMForm->ADOQ_mainlrqs->text(QStringLiteral("姓名")), QStringLiteral("张小"));
    QCOMPARE(nurvoDMForm->ADOQ_mainlrjf->rowCount(), 1);
    QCOMPARE(nurvoDMForm->ADOQ_maintsfw->rowCount(), 1);
    // No rows were inserted for this tab, but its dataset must be open all the same.
    QVERIFY(nurvoDMForm->ADOQ_mainlryh->isOpen());
    QCOMPARE(mainForm->DBGrid9->columnWidth(2), 80);
    QVERIFY(mainForm->DBGrid8->isColumnHidden(0));
    QCOMPARE(mainForm->PageControl1->currentIndex(), 3);
    // The search is over.
    QCOMPARE(mainForm->Edit1->text(), QString());
    QVERIFY(mainForm->Panel3->isHidden());
    QVERIFY(!nurvoDMForm->ADODS_listlrxx->isOpen());

    // A resident without a building shows no room position; the tabs follow.
    mainForm->Edit1->setText(QStringLiteral("李"));
    // The button chooses the list's row without a double click. "李" leaves just 010002, so there
    // is no doubt which row that is.
    mainForm->BitBtn14->click();
    QCOMPARE(mainForm->dashboardLabel(25)->text(), QStringLiteral("010002"));
    QCOMPARE(mainForm->dashboardLabel(27)->text(), QString());
    // Room 202 is on record, but without a building the whole position stays empty; the room is
    // not shown alone.
    QCOMPARE(mainForm->dashboardLabel(46)->text(), QString());
    // The remark of 010001 must not stay in the box, where saving would write it to 010002.
    QCOMPARE(mainForm->Memo1->toPlainText(), QString());
    QCOMPARE(nurvoDMForm->ADOQ_mainlrqs->text(QStringLiteral("姓名")), QStringLiteral("李小"));
    // The one payment belongs to 010001, so the tab must be empty now.
    QCOMPARE(nurvoDMForm->ADOQ_mainlrjf->rowCount(), 0);
}

// The arrow keys typed in either search box move the list; Enter there or in the list chooses.
void TestResidentPanel::keyboardChooses()
{
    QTableView *list = mainForm->DBGrid1;
    // Asks the view for a current row first: the dataset can stand on a record while the list has
    // no row chosen, and that must read as empty.
    auto current = [list] {
        return list->currentIndex().isValid() ? nurvoDMForm->ADODS_listlrxx->text(QStringLiteral("合同号")) : QString();
    };
    mainForm->BitBtn1->click();
    QCOMPARE(listed(), QStringList({"010002", "010001", "010003"}));
    QTest::keyClick(mainForm->Edit2, Qt::Key_Down);
    // Just checked for not being empty. Whether the first Down lands on 010002 or moves on to
    // 010001, two more end on 010003, the last row, where a further Down would stay.
    const QString first = current();
    QVERIFY(!first.isEmpty());
    QTest::keyClick(mainForm->Edit2, Qt::Key_Down);
    QTest::keyClick(mainForm->Edit2, Qt::Key_Down);
    QCOMPARE(current(), QStringLiteral("010003"));
    QTest::keyClick(mainForm->Edit2, Qt::Key_Up);
    QCOMPARE(current(), QStringLiteral("010001"));
    // Enter in the box takes the row reached with the arrows, 010001, and not the first of the
    // list.
    QTest::keyClick(mainForm->Edit2, Qt::Key_Return);
    QCOMPARE(mainForm->dashboardLabel(25)->text(), QStringLiteral("010001"));
    QVERIFY(mainForm->Panel3->isHidden());

    // Typed in the dashboard's box, the keys reach the list as well, and the list takes Enter.
    mainForm->Edit1->setText(QStringLiteral("王"));
    // 010001 is found by its carer 王护 and 010003 by its own name.
    QCOMPARE(listed(), QStringList({"010001", "010003"}));
    QTest::keyClick(mainForm->Edit1, Qt::Key_Down);
    QTest::keyClick(mainForm->Edit1, Qt::Key_Down);
    QCOMPARE(current(), QStringLiteral("010003"));
    // The arrows must leave the typed text alone, since a change of it would start the search anew
    // and lose the row.
    QCOMPARE(mainForm->Edit1->text(), QStringLiteral("王"));
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(current(), QStringLiteral("010001"));
    QTest::keyClick(list, Qt::Key_Down);
    // The Enter of the number pad is a key code of its own, apart from Return, so it needs a check
    // of its own.
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(mainForm->dashboardLabel(25)->text(), QStringLiteral("010003"));
    QCOMPARE(mainForm->Edit1->text(), QString());

    // With the panel hidden, Enter in the box chooses nothing.
    QTest::keyClick(mainForm->Edit1, Qt::Key_Return);
    QCOMPARE(mainForm->dashboardLabel(25)->text(), QStringLiteral("010003"));
    QVERIFY(h->messages.isEmpty());
}

// With no row to take, the button leaves the dashboard empty and the panel open for another
// search, and shows no message.
void TestResidentPanel::selectOnAnEmptyListDoesNothing()
{
    mainForm->Edit1->setText(QStringLiteral("没有这个人"));
    QCOMPARE(listed(), QStringList());
    mainForm->BitBtn14->click();
    QCOMPARE(mainForm->dashboardLabel(25)->text(), QString());
    QVERIFY(!mainForm->Panel3->isHidden());
    QCOMPARE(h->messages.size(), 0);
}

// Each row names the buttons that must be enabled; the test expects all other state-bound ones to
// be disabled. The sixteen of care go together, as do the three of leaveChanges.
void TestResidentPanel::buttonsByState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("initialFeesPaid");
    QTest::addColumn<QStringList>("enabled");
    const QStringList care = {"SpeedButton34", "SpeedButton35", "SpeedButton36", "SpeedButton37",
                              "SpeedButton12", "SpeedButton13", "SpeedButton14", "SpeedButton15",
                              "SpeedButton16", "SpeedButton17", "SpeedButton20", "SpeedButton21",
                              "SpeedButton22", "SpeedButton23", "SpeedButton24", "SpeedButton25"};
    const QStringList leaveChanges = {"SpeedButton9", "SpeedButton10", "SpeedButton11"};
    // The two 试住 rows differ in SpeedButton1 alone: it is enabled while the initial fees are
    // unpaid and disabled once they are paid.
    QTest::newRow("试住, unpaid") << "试住" << false << QStringList{"SpeedButton1", "SpeedButton2", "SpeedButton5"} + care;
    QTest::newRow("试住, paid") << "试住" << true << QStringList{"SpeedButton2", "SpeedButton5"} + care;
    QTest::newRow("入住") << "入住" << true << QStringList{"SpeedButton3", "SpeedButton5", "SpeedButton8"} + leaveChanges + care;
    QTest::newRow("请假") << "请假" << true << QStringList{"SpeedButton3"} + leaveChanges + care;
    QTest::newRow("结算") << "结算" << true << QStringList{"SpeedButton6"};
    // In these states no state-bound button is enabled.
    for (const char *other : {"退住", "转院", "休假", "死亡", "作废", "其它"})
        QTest::newRow(other) << QString::fromUtf8(other) << false << QStringList{};
}

// Calls the enabling function directly with a state and the fee flag, so no resident has to be
// selected.
void TestResidentPanel::buttonsByState()
{
    QFETCH(QString, state);
    QFETCH(bool, initialFeesPaid);
    QFETCH(QStringList, enabled);
    // Every state-bound button built.
    QStringList stateBound;
    for (const TabButton &b : TabButtons()) {
        if (!b.recordButton)
            continue;
        stateBound << b.object;
        // The command does nothing because no button is clicked here; the test looks at nothing
        // but whether each is enabled.
        WindowRegistry::registerCommand(b.command(), [] {});
    }
    // Sixteen of care, three of leaveChanges and the single buttons 1, 2, 3, 5, 6 and 8 make 25. A
    // button added to the table with the record flag fails here until the expected lists take it
    // in.
    QCOMPARE(stateBound.size(), 25);
    EnableTabButtonsForState(state, initialFeesPaid);
    // Compared in both directions, so a button enabled by mistake fails as surely as one left
    // disabled; the message names the button.
    for (const QString &object : stateBound)
        QVERIFY2(mainForm->tabButton(object)->isEnabled() == enabled.contains(object), qPrintable(object));
    // The buttons that do not go by the state are left as they were.
    QVERIFY(mainForm->tabButton(QStringLiteral("SpeedButton4"))->isEnabled());
    QVERIFY(mainForm->tabButton(QStringLiteral("SpeedButton18"))->isEnabled());
}

void TestResidentPanel::pendingIsWhatTheCalculatorComputes_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("total");
    // 试住 from 21 November at 40.30 a day: ten days, 403, the admission payment's own line.
    QTest::newRow("试住: admission charges") << "试住" << "403.00";
    // Last paid on 1 November at 1500 a month: one month is due.
    QTest::newRow("入住: periodic settlement") << "入住" << "1500.00";
    QTest::newRow("退住: nothing owed") << "退住" << "0.00";
}

// Checks the pending list twice over: the total against a fixed figure, then each line against
// what the calculator returns for the same resident. The second check alone would pass if the
// calculator itself were wrong.
void TestResidentPanel::pendingIsWhatTheCalculatorComputes()
{
    QFETCH(QString, state);
    QFETCH(QString, total);
    // The day is set before the resident is selected, because the charges are computed for the
    // program's today. The ten days of the 试住 row run from the 21st to the 30th, both included,
    // and so beyond this day.
    h->setToday(QDate(2010, 11, 25));
    QVERIFY(addResident(h, "010009", {{"状态", state}, {"姓名", "赵六"}, {"入住日期", "2010-11-21 00:00:00"},
                                      {"最后缴费时间", "2010-11-01 00:00:00"}, {"月费用", 1500}, {"日费用", "40.30"},
                                      {"初始费", 1}}));
    mainForm->Edit1->setText(QStringLiteral("010009"));
    mainForm->BitBtn14->click();
    QCOMPARE(mainForm->Label50->text(), QStringLiteral("金额合计：") + total);

    // The same computation as the support tool prints for this resident and day.
    FeeLineCalculator calculator;
    const auto resident = calculator.ReadResident(QStringLiteral("010009"));
    QVERIFY(resident);
    const auto variant = PendingVariantForState(state);
    // A state without a variant has nothing to compute, and the expected list is then empty.
    const QList<FeeLine> lines = variant ? calculator.ComputeFeeLines(*variant, *resident).lines : QList<FeeLine>();
    Dataset *pending = nurvoDMForm->ADODS_tmpjfmx1;
    QCOMPARE(pending->rowCount(), lines.size());
    // The dataset and the table behind it must hold the same number of rows; the loop then relies
    // on the counts being equal.
    QCOMPARE(h->count("临时缴费明细1"), int(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        // The numbering starts at 1, while rows and lines count from 0.
        QCOMPARE(pending->value(i, QStringLiteral("序号")).toInt(), i + 1);
        QCOMPARE(pending->value(i, QStringLiteral("类型")).toString(), lines[i].type);
        QCOMPARE(*Money::fromVariant(pending->value(i, QStringLiteral("金额"))), lines[i].amount);
        QCOMPARE(pending->value(i, QStringLiteral("状态")).toString(), lines[i].state);
        QCOMPARE(pending->value(i, QStringLiteral("说明")).toString(), lines[i].description);
        QCOMPARE(pending->value(i, QStringLiteral("原编号")).toLongLong(), lines[i].originalNo);
        QCOMPARE(pending->value(i, QStringLiteral("费用名称")).toString(), lines[i].feeName);
    }
    QVERIFY(mainForm->DBGrid2->isColumnHidden(5));
    QCOMPARE(mainForm->DBGrid2->columnWidth(4), 380);
    // Selected again: the same list, numbered from 1.
    RefreshPendingCharges(QStringLiteral("010009"), variant);
    QCOMPARE(pending->rowCount(), lines.size());
    if (!lines.isEmpty())
        QCOMPARE(pending->value(0, QStringLiteral("序号")).toInt(), 1);
}

// Saves from the remark box in four situations, each of which leaves the database as the next
// expects it: no resident, a text, a blank text, and an operator without the right.
void TestResidentPanel::remark()
{
    QPushButton *save = mainForm->tabButton(QStringLiteral("SpeedButton18"));
    save->click();
    QCOMPARE(h->lastMessage(), QStringLiteral("请首先选择老人！"));
    QCOMPARE(h->messages.last().kind, Messages::Kind::Warning);

    // Shows the resident without going through the search, which this test has no need of.
    QVERIFY(ShowResident(QStringLiteral("010001")));
    mainForm->Memo1->setPlainText(QStringLiteral(" \n  爱干净\n\n "));
    save->click();
    QCOMPARE(h->lastMessage(), QStringLiteral("老人备注信息保存成功！"));
    // Blank lines and spaces around the text are cut off before saving.
    QCOMPARE(h->scalar("select [备注] from [老人信息] where [合同号]='010001'").toString(), QStringLiteral("爱干净"));
    mainForm->Memo1->setPlainText(QStringLiteral("   "));
    save->click();
    // A remark of blanks is saved as none. A NULL and an empty text both read as an empty string
    // here, so either passes.
    QCOMPARE(h->scalar("select [备注] from [老人信息] where [合同号]='010001'").toString(), QString());

    // The remark changes the record: the record's right.
    currentOperator() = QStringLiteral("无权者");
    mainForm->Memo1->setPlainText(QStringLiteral("改"));
    save->click();
    QCOMPARE(h->lastMessage(), QStringLiteral("对不起，您无权进行修改老人信息！"));
    // The column was emptied in the step before, so finding it still empty shows that the refused
    // text was not written.
    QCOMPARE(h->scalar("select [备注] from [老人信息] where [合同号]='010001'").toString(), QString());
}

// Prints what the panel shows and reads the texts back from the prepared pages, without a printer.
void TestResidentPanel::printPending()
{
    QPushButton *print = mainForm->tabButton(QStringLiteral("SpeedButton4"));
    print->click();
    QCOMPARE(h->lastMessage(), QStringLiteral("请首先选择老人！"));
    // The warning must come instead of a preview, not along with one.
    QVERIFY(TDorvPreview::openPreviews().isEmpty());

    // 结算 owes back: a negative total, printed as it stands.
    h->setToday(QDate(2010, 5, 20));
    // The last payment date, 1 June, lies after the departure on 20 May, so money goes back to the
    // resident and the total is negative.
    QVERIFY(addResident(h, "010009", {{"状态", "结算"}, {"姓名", "赵六"}, {"入住日期", "2010-01-01 00:00:00"},
                                      {"出院日期", "2010-05-20 00:00:00"}, {"最后缴费时间", "2010-06-01 00:00:00"},
                                      {"月费用", 1500}, {"日费用", 50}, {"初始费", 1}}));
    QVERIFY(ShowResident(QStringLiteral("010009")));
    const int rows = nurvoDMForm->ADODS_tmpjfmx1->rowCount();
    // Without this check an empty list could pass the summary below with a count of 0.
    QVERIFY(rows > 0);
    QVERIFY(mainForm->Label50->text().startsWith(QStringLiteral("金额合计：-")));
    print->click();
    QCOMPARE(TDorvPreview::openPreviews().size(), 1);
    const PreparedReport *pages = TDorvPreview::openPreviews().first()->QRPreview1->prepared();
    // Pages are counted from 1.
    const QStringList title = pages->page(1).texts(BandType::Title);
    QVERIFY(title.contains(QStringLiteral("老人待收费用表")));
    QVERIFY(title.contains(QStringLiteral("合同号：010009  老人：赵六")));
    // setToday was given a date alone; the expected time of day is 09:00.
    QVERIFY(title.contains(QStringLiteral("打印时间：2010-05-20 09:00")));
    // The whole band is compared: the number of rows, then the very text of the total on the
    // screen, minus sign included.
    QCOMPARE(pages->page(1).texts(BandType::Summary),
             QStringList({QStringLiteral("记录数：%1").arg(rows), mainForm->Label50->text()}));
}

// Supplies main() with an application object, which widgets need. The moc file is included after
// it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestResidentPanel)
#include "tst_residentpanel.moc"
