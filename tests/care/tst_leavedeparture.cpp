// Leave and departure through their windows: the resident's and the bed's states on each move,
// the guarded return that never undoes a newer state, the refusals, the dashboard kept current,
// and the birthday list of a month.
#include "care/bltzform.h"
#include "care/bltzsform.h"
#include "care/lrqjform.h"
#include "care/lrqjsform.h"
#include "care/srtxform.h"
#include "platform/dates.h"
#include "platform/fields.h"
#include "tests/care/carefixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using namespace carefixture;

// Runs the leave, departure and birthday windows from the menu commands and the dashboard tab,
// then checks what the database and dashboard hold. QtTest calls init() and cleanup() around every
// test function and data row, so no run sees another's records. The windows open inside the click
// or command that asks for them, so a test first registers a handler per window by name, then
// starts the outermost one. Handlers nest: the list's handler opens the editor, whose handler may
// open the resident picker. Results are read after the outermost call returns.
class TestLeaveDeparture : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void leaveAndReturnFromTheList();
    void startLimits_data();
    void startLimits();
    void tabLeaveDeletedWhileOpen();
    void returnNeverUndoesANewerState();
    void secondOpenLeaveRefused();
    void settledLeaveIsReadOnly();
    void departureOfEachKind_data();
    void departureOfEachKind();
    void departureRefusals_data();
    void departureRefusals();
    void departureFromTheListAndItsChange();
    void birthdaysOfAMonth();

private:
    // The column name is spliced into the SQL because a bound parameter can stand for a value but
    // not for an identifier; the contract number is bound. The name arrives as UTF-8 bytes, hence
    // fromUtf8. A null column reads as an empty string.
    QString resident(const QString &contract, const char *column) const
    {
        return h->scalar(QStringLiteral("select [%1] from [老人信息] where [合同号]=:h").arg(QString::fromUtf8(column)),
                         {{"h", contract}}).toString();
    }
    void newLeaveFromTab(const QString &start = QStringLiteral("2010-05-20"));
    std::unique_ptr<Program> p;
    Harness *h = nullptr;
};

// Residents and beds are set up to agree: two beds "使用" for the two "入住" residents, one "试住" for
// the trial one. The tests compare both sides after a move, so a changed fixture here shifts the
// expected values below.
void TestLeaveDeparture::init()
{
    p = std::make_unique<Program>();
    h = p->harness.get();
    QVERIFY(p->started);
    p->room(QStringLiteral("101"), {QStringLiteral("使用"), QStringLiteral("使用"), QStringLiteral("试住")},
            {QStringLiteral("010001"), QStringLiteral("010002"), QStringLiteral("010003")});
    p->resident(QStringLiteral("010001"), QStringLiteral("王五"), QStringLiteral("入住"), QStringLiteral("101"), QStringLiteral("1"));
    p->resident(QStringLiteral("010002"), QStringLiteral("李四"), QStringLiteral("入住"), QStringLiteral("101"), QStringLiteral("2"));
    p->resident(QStringLiteral("010003"), QStringLiteral("赵六"), QStringLiteral("试住"), QStringLiteral("101"), QStringLiteral("3"));
    // 顺序 goes with 状态: 1 for "试住" here, and the tests below expect 2 for "入住", 3 for "请假" and 4
    // for "结算". A test that sets a state by SQL has to think of both columns.
    QVERIFY(h->exec(QStringLiteral("update [老人信息] set [顺序]=1 where [合同号]='010003'")));
}

// The previews outlive the window that opened them, so they are deleted here, while the program
// still exists. Left open, they would also be what previewTexts() finds in the next test, as it
// reads the last open one.
void TestLeaveDeparture::cleanup()
{
    closePreviews();
    p.reset();
}

// The handler is registered before the click because the editor opens and closes within it. The
// start date is captured by value, so the handler does not depend on the caller's string. A
// resident must already be selected on the dashboard.
void TestLeaveDeparture::newLeaveFromTab(const QString &start)
{
    h->onWindow("lrqjsForm", [start](QDialog *) {
        lrqjsForm->DateEdit1->setIsoText(start);
        lrqjsForm->BitBtn1->click();
    });
    mainForm->tabButton(QStringLiteral("SpeedButton8"))->click();
}

// One leave from start to return, both through the list window. The first half takes three nested
// windows (list, editor, picker), the second only list and editor.
void TestLeaveDeparture::leaveAndReturnFromTheList()
{
    QStringList offered;
    pickWhenAsked(h, QStringLiteral("010001"), &offered);
    // On a failure QVERIFY and QCOMPARE return from the function they stand in, which here is the
    // lambda. The buttons after a failed check are then not clicked, but the test body itself goes
    // on.
    h->onWindow("lrqjsForm", [&](QDialog *) {
        QVERIFY(!lrqjsForm->DateEdit2->isEnabled());
        QCOMPARE(lrqjsForm->Edit2->text(), QStringLiteral("请假"));
        lrqjsForm->SpeedButton1->click();
        // The blanks around the text are there to be cut: the stored 说明 is expected as "回家".
        lrqjsForm->Edit3->setText(QStringLiteral(" 回家 "));
        lrqjsForm->BitBtn1->click();
    });
    h->onWindow("lrqjForm", [&](QDialog *) { lrqjForm->SpeedButton4->click(); });
    QVERIFY(mainForm->runCommand(QStringLiteral("请假管理")));
    // A resident on trial is not offered for leave, although 010003 is one; the departure picker
    // further down does offer "试住".
    QCOMPARE(offered, QStringList({"入住"}));
    // An open leave has no return date, and its day count is kept twice, as text (天数, empty) and
    // as a number (天数1, zero). Both have to change together when the leave is closed.
    QCOMPARE(h->count("老人请假", "[合同号]='010001' and [老人]='王五' and [状态]='请假' and [楼宇]='一号楼' and [房间]='101' and "
                      "[报假日期]='2010-05-20 00:00:00' and [销假日期] is null and [天数]='' and [天数1]=0 and [说明]='回家' "
                      "and [办理人]='超级用户' and [操作日期]='2010-05-20 00:00:00' and [退款日期] is null and [退款单号]=''"),
             1);
    QCOMPARE(resident("010001", "状态"), QStringLiteral("请假"));
    QCOMPARE(resident("010001", "顺序"), QStringLiteral("3"));
    QCOMPARE(p->state("101", 1), QStringLiteral("请假"));

    // The return: the picker stays off, the days counted with both ends.
    h->setToday(QDate(2010, 5, 24));
    h->onWindow("lrqjsForm", [&](QDialog *) {
        QVERIFY(!lrqjsForm->SpeedButton1->isEnabled());
        QVERIFY(lrqjsForm->DateEdit2->isEnabled());
        // One day before the start of 2010-05-20. The refusal leaves the editor open with the
        // focus on the wrong field, so the same handler can correct the date and save again.
        lrqjsForm->DateEdit2->setIsoText(QStringLiteral("2010-05-19"));
        lrqjsForm->BitBtn1->click();
        QCOMPARE(h->lastMessage(), QStringLiteral("销假日期不能小于请假日期！"));
        QCOMPARE(lrqjsForm->focusWidget(), lrqjsForm->DateEdit2);
        lrqjsForm->DateEdit2->setIsoText(QStringLiteral("2010-05-24"));
        lrqjsForm->BitBtn1->click();
    });
    h->onWindow("lrqjForm", [&](QDialog *) { lrqjForm->SpeedButton5->click(); });
    QVERIFY(mainForm->runCommand(QStringLiteral("请假管理")));
    // From the 20th to the 24th is 24 - 20 + 1 = 5 days, written to both the text and the number
    // column.
    QCOMPARE(h->count("老人请假", "[状态]='已销假' and [销假日期]='2010-05-24 00:00:00' and [天数]='5' and [天数1]=5"), 1);
    QCOMPARE(resident("010001", "状态"), QStringLiteral("入住"));
    QCOMPARE(resident("010001", "顺序"), QStringLiteral("2"));
    QCOMPARE(p->state("101", 1), QStringLiteral("使用"));
    // The contract number stays on the bed through the leave; the return has to give back the
    // bed's state without losing its occupant.
    QCOMPARE(p->occupant("101", 1), QStringLiteral("010001"));
}

// QtTest pairs this with startLimits() by the _data suffix. Each limit is tried on its last
// allowed day and one day past it. From 2010-05-20, 30 days ahead is 2010-06-19 and still
// accepted, 2010-06-20 is not; 60 days back is 2010-03-21 and accepted, 2010-03-20 is not. An
// empty message stands for a leave that is saved.
void TestLeaveDeparture::startLimits_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("message");
    QTest::newRow("30 days ahead") << 30 << "";
    QTest::newRow("31 days ahead") << 31 << "只能在30天之内预请假！";
    QTest::newRow("60 days back") << -60 << "";
    QTest::newRow("61 days back") << -61 << "只能在60天之内补假！";
}

void TestLeaveDeparture::startLimits()
{
    QFETCH(int, days);
    QFETCH(QString, message);
    QVERIFY(select(QStringLiteral("010002")));
    newLeaveFromTab(Dates::isoDate(QDate(2010, 5, 20).addDays(days)));
    // For the accepted rows this also proves that saving shows no message at all, since the
    // expected text is then empty.
    QCOMPARE(h->lastMessage(), message);
    QCOMPARE(h->count("老人请假"), message.isEmpty() ? 1 : 0);
    QCOMPARE(resident("010002", "状态"), message.isEmpty() ? QStringLiteral("请假") : QStringLiteral("入住"));
}

// Added on the tab (no building or room kept), deleted while open: the resident and the bed
// come back, and the dashboard with them.
void TestLeaveDeparture::tabLeaveDeletedWhileOpen()
{
    QVERIFY(select(QStringLiteral("010002")));
    newLeaveFromTab();
    // The leave row has no building or room to find the bed by, yet bed 2 must become "请假" now and
    // "使用" again after the deletion. The way back to the bed therefore cannot rest on these two
    // columns.
    QCOMPARE(h->count("老人请假", "[合同号]='010002' and [楼宇]='' and [房间]=''"), 1);
    QCOMPARE(mainForm->dashboardLabel(28)->text(), QStringLiteral("请假"));
    // While the leave is open the tab offers neither another leave (SpeedButton8) nor a departure
    // (SpeedButton5). Both come back with the state "入住".
    QVERIFY(!mainForm->tabButton(QStringLiteral("SpeedButton8"))->isEnabled());
    QVERIFY(!mainForm->tabButton(QStringLiteral("SpeedButton5"))->isEnabled());
    QCOMPARE(nurvoDMForm->ADOQ_mainlrqj->rowCount(), 1);
    QCOMPARE(p->state("101", 2), QStringLiteral("请假"));

    // The answer has to be waiting before the click, because the question is asked inside it.
    h->answers = {true};
    mainForm->tabButton(QStringLiteral("SpeedButton10"))->click();
    QCOMPARE(h->lastMessage(), QStringLiteral("确定删除该请假记录吗？"));
    QCOMPARE(h->count("老人请假"), 0);
    QCOMPARE(resident("010002", "状态"), QStringLiteral("入住"));
    QCOMPARE(p->state("101", 2), QStringLiteral("使用"));
    QCOMPARE(mainForm->dashboardLabel(28)->text(), QStringLiteral("入住"));
    QVERIFY(mainForm->tabButton(QStringLiteral("SpeedButton8"))->isEnabled());
    QVERIFY(mainForm->tabButton(QStringLiteral("SpeedButton5"))->isEnabled());
}

// A closed leave reopened, then the resident registered for departure: deleting or closing
// that leave afterwards leaves the resident in "结算" and the freed bed free.
void TestLeaveDeparture::returnNeverUndoesANewerState()
{
    // Two open leaves are written by SQL, so that one can be closed and the other deleted in a
    // single visit to the list. The next two statements put the resident and bed 1 where a
    // departure leaves them: "结算" with 顺序 4, and a free bed without a contract.
    QVERIFY(h->exec(QStringLiteral("insert into [老人请假] ([合同号],[老人],[状态],[报假日期],[销假日期],[天数],[天数1],[退款单号]) "
                                   "values ('010001','王五','请假','2010-05-02 00:00:00',null,'',0,''),"
                                   "('010001','王五','请假','2010-05-05 00:00:00',null,'',0,'')")));
    QVERIFY(h->exec(QStringLiteral("update [老人信息] set [状态]='结算',[顺序]=4 where [合同号]='010001'")));
    QVERIFY(h->exec(QStringLiteral("update [房间信息] set [1床]='空闲',[合同1]='' where [房间]='101'")));
    h->onWindow("lrqjsForm", [&](QDialog *) {
        lrqjsForm->DateEdit2->setIsoText(QStringLiteral("2010-05-06"));
        lrqjsForm->BitBtn1->click();
    });
    h->onWindow("lrqjForm", [&](QDialog *) {
        // The list's buttons act on its current row, so each leave is located by its start date
        // before its button is clicked. The 05-05 leave is closed, the 05-02 one deleted.
        QVERIFY(lrqjForm->list()->locate(QStringLiteral("报假日期"), QStringLiteral("2010-05-05 00:00:00")));
        lrqjForm->SpeedButton5->click();
        QVERIFY(lrqjForm->list()->locate(QStringLiteral("报假日期"), QStringLiteral("2010-05-02 00:00:00")));
        h->answers = {true};
        lrqjForm->SpeedButton6->click();
    });
    QVERIFY(mainForm->runCommand(QStringLiteral("请假管理")));
    QCOMPARE(h->count("老人请假"), 1);
    // The 5th and the 6th make 2 days: the leave itself is closed as usual, and only the resident
    // and the bed are spared. An unguarded return would put a departed resident back to "入住" and
    // mark a freed bed as used.
    QCOMPARE(h->count("老人请假", "[状态]='已销假' and [天数]='2'"), 1);
    QCOMPARE(resident("010001", "状态"), QStringLiteral("结算"));
    QCOMPARE(p->state("101", 1), QStringLiteral("空闲"));
}

void TestLeaveDeparture::secondOpenLeaveRefused()
{
    QVERIFY(select(QStringLiteral("010002")));
    // Sent on leave by another way: the dashboard still says "入住".
    QVERIFY(h->exec(QStringLiteral("update [老人信息] set [状态]='请假',[顺序]=3 where [合同号]='010002'")));
    // The button is still enabled because the dashboard shows the old state. The stored state
    // decides, and the refusal comes with no editor handler registered, before any window opens.
    mainForm->tabButton(QStringLiteral("SpeedButton8"))->click();
    QCOMPARE(h->lastMessage(), QStringLiteral("该老人当前状态为“请假”，不能进行此操作！"));
    // The refusal also brings the dashboard up to date, which then disables the button.
    QCOMPARE(mainForm->dashboardLabel(28)->text(), QStringLiteral("请假"));
    QVERIFY(!mainForm->tabButton(QStringLiteral("SpeedButton8"))->isEnabled());
    // The list's editor asks the stored state too, after the picker.
    pickWhenAsked(h, QStringLiteral("010001"));
    h->onWindow("lrqjsForm", [&](QDialog *) {
        lrqjsForm->SpeedButton1->click();
        // The state is changed between the pick and the save. The picker saw "入住", so only a check
        // made at the moment of saving can refuse this leave.
        QVERIFY(h->exec(QStringLiteral("update [老人信息] set [状态]='请假' where [合同号]='010001'")));
        lrqjsForm->BitBtn1->click();
        QCOMPARE(h->lastMessage(), QStringLiteral("该老人当前状态为“请假”，不能请假！"));
    });
    h->onWindow("lrqjForm", [&](QDialog *) { lrqjForm->SpeedButton4->click(); });
    QVERIFY(mainForm->runCommand(QStringLiteral("请假管理")));
    QCOMPARE(h->count("老人请假"), 0);
}

void TestLeaveDeparture::settledLeaveIsReadOnly()
{
    // In SQL the doubled quote stores the name as 王'五. The quote and the percent sign are
    // characters with a meaning in SQL, placed in the names to show that a search takes them as
    // plain text.
    QVERIFY(h->exec(QStringLiteral("insert into [老人请假] ([合同号],[老人],[状态],[报假日期],[销假日期],[天数],[天数1]) values "
                                   "('010001','王''五','已结算','2010-05-02 00:00:00','2010-05-09 00:00:00','8',8),"
                                   "('010002','100%李','已销假','2010-05-03 00:00:00','2010-05-04 00:00:00','2',2)")));
    h->onWindow("lrqjsForm", [&](QDialog *) {
        // A settled leave still opens, but its save button is off, so the handler leaves through
        // the other button.
        QVERIFY(!lrqjsForm->BitBtn1->isEnabled());
        lrqjsForm->BitBtn2->click();
    });
    h->onWindow("lrqjForm", [&](QDialog *) {
        lrqjForm->textCondition("Edit1")->setText(QStringLiteral("'"));
        lrqjForm->BitBtn2->click();
        QCOMPARE(lrqjForm->list()->rowCount(), 1);
        lrqjForm->SpeedButton5->click();
        lrqjForm->SpeedButton6->click();
        QCOMPARE(h->lastMessage(), QStringLiteral("已结算的请假记录不允许删除！"));
        lrqjForm->listCondition("ComboBox1")->setCurrentIndex(2); // 已销假 alone, at once
        // Edit1 still holds the quote, and 100%李 has none. Were the text condition applied
        // together with the state, this would be 0 rows.
        QCOMPARE(lrqjForm->list()->rowCount(), 1);
        QCOMPARE(lrqjForm->list()->text(QStringLiteral("老人")), QStringLiteral("100%李"));
        lrqjForm->SpeedButton1->click();
    });
    QVERIFY(mainForm->runCommand(QStringLiteral("请假管理")));
    QCOMPARE(h->count("老人请假"), 2);
    // Two leaves are stored, but the report counts the one row the list was showing when it was
    // printed.
    QCOMPARE(previewTexts(BandType::Summary, true), QStringList({"记录数：1"}));
}

// The number is the index in the editor's list of kinds. The row names just label the runs; the
// test compares the database with the text the list gives for that index.
void TestLeaveDeparture::departureOfEachKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("退住") << 0;
    QTest::newRow("转院") << 1;
    QTest::newRow("休假") << 2;
    QTest::newRow("死亡") << 3;
}

// A departure from the tab touches four places: the new 办理退住 row, the resident, the bed and the
// dashboard. All are checked for every kind, since the outcome must not depend on which one was
// chosen.
void TestLeaveDeparture::departureOfEachKind()
{
    QFETCH(int, kind);
    QVERIFY(select(QStringLiteral("010002")));
    QString chosen;
    h->onWindow("bltzsForm", [&](QDialog *) {
        QVERIFY(!bltzsForm->SpeedButton1->isEnabled());
        QCOMPARE(bltzsForm->Edit1->text(), QStringLiteral("李四"));
        QCOMPARE(bltzsForm->ComboBox1->currentIndex(), 0);
        bltzsForm->ComboBox1->setCurrentIndex(kind);
        chosen = bltzsForm->ComboBox1->currentText();
        // The day before today, so that a date taken from the clock instead of the field would
        // show up in the row and in 出院日期.
        bltzsForm->DateEdit1->setIsoText(QStringLiteral("2010-05-19"));
        bltzsForm->Edit2->setText(QStringLiteral("家属接回"));
        bltzsForm->BitBtn1->click();
    });
    mainForm->tabButton(QStringLiteral("SpeedButton5"))->click();
    QCOMPARE(h->lastMessage(), QStringLiteral("退住后将不能返回原状态，老人确定退住吗？"));
    // Sex, admission date, building, room and bed are not entered in the editor; they must be
    // copied from the resident into the row. The bed has to be read before it is freed, or its
    // number would be lost.
    QCOMPARE(h->count("办理退住", "[合同号]='010002' and [姓名]='李四' and [性别]='女' and [退住日期]='2010-05-19 00:00:00' and "
                      "[退住类型]=:k and [入住日期]='2010-03-01 00:00:00' and [楼宇]='一号楼' and [房间]='101' and [床位]='2' "
                      "and [说明]='家属接回'",
                      {{"k", chosen}}),
             1);
    QCOMPARE(resident("010002", "状态"), QStringLiteral("结算"));
    QCOMPARE(resident("010002", "顺序"), QStringLiteral("4"));
    QCOMPARE(resident("010002", "出院日期"), QStringLiteral("2010-05-19 00:00:00"));
    QCOMPARE(p->state("101", 2), QStringLiteral("空闲"));
    // A freed bed keeps no contract number, unlike a bed whose resident is on leave.
    QCOMPARE(p->occupant("101", 2), QString());
    QCOMPARE(mainForm->dashboardLabel(28)->text(), QStringLiteral("结算"));
    for (const char *off : {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton5", "SpeedButton8", "SpeedButton12",
                            "SpeedButton16", "SpeedButton34"})
        QVERIFY2(!mainForm->tabButton(QString::fromLatin1(off))->isEnabled(), off);
    // Whether the settlement button is on depends on that tab command being registered. Comparing
    // with the registry keeps the test valid in a build with or without it.
    QCOMPARE(mainForm->tabButton(QStringLiteral("SpeedButton6"))->isEnabled(),
             WindowRegistry::hasCommand(QStringLiteral("tab:待收费用/退住结款")));
    QVERIFY(mainForm->Label50->text().startsWith(QStringLiteral("金额合计：")));
}

// Each refusal row spoils one input and leaves the rest acceptable, so the message can come from
// that check alone. A reason of one blank counts as empty, index -1 clears the choice of kind, and
// an empty string clears the date. In the last row all inputs are good and the message is the
// question itself, answered with no.
void TestLeaveDeparture::departureRefusals_data()
{
    QTest::addColumn<bool>("withResident");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("day");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("message");
    QTest::newRow("no resident") << false << "x" << 0 << "2010-05-20" << true << "请选择退住老人！";
    QTest::newRow("no reason") << true << " " << 0 << "2010-05-20" << true << "请填写退住原因！";
    QTest::newRow("no kind") << true << "x" << -1 << "2010-05-20" << true << "请选择退住类型！";
    QTest::newRow("no date") << true << "x" << 0 << "" << true << "请输入正确的退住日期！";
    QTest::newRow("question cancelled") << true << "x" << 0 << "2010-05-20" << false
                                        << "退住后将不能返回原状态，老人确定退住吗？";
}

void TestLeaveDeparture::departureRefusals()
{
    QFETCH(bool, withResident);
    QFETCH(QString, reason);
    QFETCH(int, kind);
    QFETCH(QString, day);
    QFETCH(bool, confirm);
    QFETCH(QString, message);
    if (withResident)
        pickWhenAsked(h, QStringLiteral("010001"));
    h->onWindow("bltzsForm", [&](QDialog *) {
        if (withResident)
            bltzsForm->SpeedButton1->click();
        bltzsForm->Edit2->setText(reason);
        bltzsForm->ComboBox1->setCurrentIndex(kind);
        bltzsForm->DateEdit1->setIsoText(day);
        h->answers = {confirm};
        bltzsForm->BitBtn1->click();
        QCOMPARE(h->lastMessage(), message);
        // After a refusal, or a no to the question, the editor stays open with what was entered.
        QVERIFY(bltzsForm->isVisible());
    });
    h->onWindow("bltzForm", [&](QDialog *) { bltzForm->SpeedButton4->click(); });
    QVERIFY(mainForm->runCommand(QStringLiteral("办理退住")));
    QCOMPARE(h->count("办理退住"), 0);
    QCOMPARE(resident("010001", "状态"), QStringLiteral("入住"));
    QCOMPARE(p->state("101", 1), QStringLiteral("使用"));
}

// A departure entered from the list and then changed from the same list. The first save moves the
// resident and the bed; the second may correct the record but must not move the bed again.
void TestLeaveDeparture::departureFromTheListAndItsChange()
{
    QStringList offered;
    pickWhenAsked(h, QStringLiteral("010003"), &offered);
    h->onWindow("bltzsForm", [&](QDialog *) {
        bltzsForm->SpeedButton1->click();
        bltzsForm->Edit2->setText(QStringLiteral("试住不满意"));
        bltzsForm->BitBtn1->click();
    });
    h->onWindow("bltzForm", [&](QDialog *) {
        // This list has no delete button, so its pointer is null and must not be used; a departure
        // can be changed but not taken back here.
        QVERIFY(!bltzForm->SpeedButton6);
        bltzForm->SpeedButton4->click();
        QCOMPARE(bltzForm->list()->rowCount(), 1);
    });
    QVERIFY(mainForm->runCommand(QStringLiteral("办理退住")));
    QCOMPARE(offered, QStringList({"入住", "试住"}));
    QCOMPARE(p->state("101", 3), QStringLiteral("空闲"));
    QCOMPARE(resident("010003", "状态"), QStringLiteral("结算"));

    // A change: no question, the bed and the stored resident left as they are.
    QVERIFY(h->exec(QStringLiteral("update [办理退住] set [退住类型]='出走' where [合同号]='010003'")));
    // The freed bed now belongs to another contract. If the change freed the bed a second time,
    // the new occupant would lose it, and the check for "使用" below would fail.
    QVERIFY(h->exec(QStringLiteral("update [房间信息] set [3床]='使用',[合同3]='010009' where [房间]='101'")));
    h->clearMessages();
    h->onWindow("bltzsForm", [&](QDialog *) {
        QVERIFY(!bltzsForm->SpeedButton1->isEnabled());
        // "出走", written by SQL above, is not among the kinds the editor knows, so nothing is
        // selected and a valid kind has to be chosen before saving.
        QCOMPARE(bltzsForm->ComboBox1->currentIndex(), -1);
        bltzsForm->BitBtn1->click();
        QCOMPARE(h->lastMessage(), QStringLiteral("请选择退住类型！"));
        bltzsForm->ComboBox1->setCurrentIndex(1);
        bltzsForm->DateEdit1->setIsoText(QStringLiteral("2010-05-18"));
        bltzsForm->BitBtn1->click();
    });
    h->onWindow("bltzForm", [&](QDialog *) {
        bltzForm->SpeedButton5->click();
        bltzForm->SpeedButton1->click();
    });
    QVERIFY(mainForm->runCommand(QStringLiteral("办理退住")));
    // The messages were cleared before the change, and the one left is the refusal for the missing
    // kind. A departure question on the second save would make it two.
    QCOMPARE(h->messages.size(), 1);
    QCOMPARE(h->count("办理退住", "[退住类型]='转院' and [退住日期]='2010-05-18 00:00:00' and [姓名]='赵六'"), 1);
    // The corrected date reaches the resident as well, so 退住日期 and 出院日期 stay equal.
    QCOMPARE(resident("010003", "出院日期"), QStringLiteral("2010-05-18 00:00:00"));
    QCOMPARE(p->state("101", 3), QStringLiteral("使用"));
    QCOMPARE(previewTexts(BandType::Title), QStringList({"老人办理退住报表"}));
    QCOMPARE(previewTexts(BandType::Summary, true), QStringList({"记录数：1"}));
}

// Five people besides 赵六 are arranged so that May lists two: 李四 and the employee born on 05-20.
// Left out are a resident and an employee without a birth date, and 孙八, born in May but already in
// "结算".
void TestLeaveDeparture::birthdaysOfAMonth()
{
    QVERIFY(h->exec(QStringLiteral("update [老人信息] set [出生日期]='1935-05-09 00:00:00' where [合同号]='010002'")));
    QVERIFY(h->exec(QStringLiteral("update [老人信息] set [出生日期]=null where [合同号]='010001'")));
    p->resident(QStringLiteral("010004"), QStringLiteral("孙八"), QStringLiteral("结算"), QStringLiteral("101"), QString());
    QVERIFY(h->exec(QStringLiteral("update [老人信息] set [出生日期]='1940-05-01 00:00:00' where [合同号]='010004'")));
    QVERIFY(h->exec(QStringLiteral("insert into [员工信息] ([姓名],[性别],[出生日期],[状态]) values "
                                   "('周护','女','1980-05-20 00:00:00','在职'),('吴护','男',null,'在职')")));
    h->onWindow("srtxForm", [&](QDialog *) {
        QCOMPARE(srtxForm->ComboBox1->currentText(), QStringLiteral("5"));
        Dataset *list = nurvoDMForm->ADODS_srtx;
        QCOMPARE(list->rowCount(), 2);
        QCOMPARE(list->value(0, QStringLiteral("姓名")).toString(), QStringLiteral("李四"));
        QCOMPARE(list->value(0, QStringLiteral("生日")).toString(), QStringLiteral("05-09"));
        // Born 1935-05-09, with today 2010-05-20: the birthday has passed, so 2010 - 1935 = 75.
        QCOMPARE(list->value(0, QStringLiteral("年龄")).toInt(), 75);
        QCOMPARE(list->value(1, QStringLiteral("类型")).toString(), QStringLiteral("员工"));
        // Born 1980-05-20, and today is that very day: the expected age is 29, not 30, so a year
        // counts from the day after the birthday.
        QCOMPARE(list->value(1, QStringLiteral("年龄")).toInt(), 29);
        // Index 1 is February, as the months start at index 0. The dataset belongs to nurvoDMForm
        // and is refilled for the new month, so the pointer taken above stays usable.
        srtxForm->ComboBox1->setCurrentIndex(1);
        srtxForm->BitBtn1->click();
        QCOMPARE(list->rowCount(), 1); // 赵六, born 1930-02-03
        srtxForm->BitBtn2->click();
        srtxForm->BitBtn4->click();
    });
    QVERIFY(mainForm->runCommand(QStringLiteral("生日提醒")));
    QCOMPARE(previewTexts(BandType::Title), QStringList({"2月份生日提醒"}));
    QCOMPARE(previewTexts(BandType::Summary, true), QStringList({"记录数：1"}));
    QVERIFY(!nurvoDMForm->ADODS_srtx->isOpen());
}

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TestLeaveDeparture)
#include "tst_leavedeparture.moc"
