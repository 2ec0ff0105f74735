// The resident record window through the main window and the enquiry admission: what an
// admission, a change of bed, a change of one who left or is on leave, and a refused save
// leave in the resident, relative, fee, bed and enquiry tables.
#include "core/mainform.h"
#include "core/nurvodmform.h"
#include "platform/fields.h"
#include "residents/lrxxform.h"
#include "residents/lrxxsave.h"
#include "residents/qsxxform.h"
#include "residents/residentpanel.h"
#include "residents/xzfjform.h"
#include "tests/residents/residentsfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using namespace residentsfixture;

// Drives the resident record window as an operator would, by clicking the buttons of the main
// window, and then reads the database and the dashboard to see what the save left behind. A
// window's handler is registered with onWindow before the click that opens the window, and the
// checks on the tables come after that click has returned. The helpers for a relative and a bed
// work the same way one level down, for the windows opened from inside the record window. The test
// framework runs init and cleanup around every test and every data row, so each starts from the
// same small set of dictionaries and rooms, and expected values such as contract 010001 can be
// written out.
class TestResidentRecord : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void newResidentIntoAFreeBed();
    void newResidentIntoAReservedBed_data();
    void newResidentIntoAReservedBed();
    void changeOfBed();
    void failedStatementUndoesTheWholeSave();
    void stateDecidesTheBed_data();
    void stateDecidesTheBed();
    void badInputWritesNothing_data();
    void badInputWritesNothing();
    void enquiryAdmission_data();
    void enquiryAdmission();

private:
    // In the record window: the name, the level, one relative.
    void fillNew(TlrxxForm *w, const QString &name);
    void pickBed(const QString &room, int column);
    // Counts the rows of the resident table through p, so it may be called only between init and
    // cleanup.
    int residents() const { return p->harness->count(QStringLiteral("老人信息")); }
    // Owned here and replaced for each run; a pointer or reference taken from it, like the local h
    // in the tests, must not outlive the test function.
    std::unique_ptr<Program> p;
};

void TestResidentRecord::init()
{
    // A new program per run is what lets the tests expect the first contract number and enquiry
    // number 1; sharing one between tests would shift both.
    p = std::make_unique<Program>();
    QVERIFY(p->started);
    ProgramHarness &h = *p->harness;
    // No column list is given, so the values depend on the order and number of columns in the
    // level table; a column added there breaks this statement. The same holds for the initial fees
    // below.
    QVERIFY(h.exec(QStringLiteral("insert into [护理级别信息] values('一级',100,200,300,900,1500,'')")));
    // Two fees, 500 and 200. The new resident test expects both as rows of the fee table, the 500
    // as the deposit total, and their sum of 700 in the pending charges.
    QVERIFY(h.exec(QStringLiteral("insert into [初始费用信息] values('01','押金',1,500,''),('02','床上用品',0,200,'')")));
    QVERIFY(h.exec(QStringLiteral("insert into [与老人关系] ([内容]) values('儿子'),('女儿')")));
    // One carer at work and one who has left: a new record must offer only the first, while a
    // resident already cared for by the second must still show that name.
    QVERIFY(h.exec(QStringLiteral("insert into [员工信息] ([状态],[姓名]) values('在职','护工甲'),('离职','护工乙')")));
    // Room 101 needs its third bed for the enquiry that is admitted into 101-3.
    p->room(QStringLiteral("101"), {QStringLiteral("空闲"), QStringLiteral("空闲"), QStringLiteral("空闲")});
    p->room(QStringLiteral("102"), {QStringLiteral("空闲"), QStringLiteral("空闲")});
}

void TestResidentRecord::cleanup()
{
    p.reset();
}

// Fills in what a save demands apart from the bed. The relative is entered in a second window,
// whose handler is set before the click on BitBtn4 that opens it.
void TestResidentRecord::fillNew(TlrxxForm *w, const QString &name)
{
    w->edit(2)->setText(name);
    w->combo(9)->setCurrentIndex(w->combo(9)->findText(QStringLiteral("一级")));
    // Setting the index in code does not emit activated, which Qt sends only for a choice by the
    // user, so it is emitted by hand to run what the window does on such a choice.
    w->combo(9)->activated(w->combo(9)->currentIndex());
    p->harness->onWindow(QStringLiteral("qsxxForm"), [](QDialog *d) {
        auto *e = static_cast<TqsxxForm *>(d);
        e->Edit1->setText(QStringLiteral("王五"));
        e->Edit2->setText(QStringLiteral("13900000000"));
        e->BitBtn1->click();
    });
    w->BitBtn4->click();
}

// Only prepares the choice: the caller must click BitBtn2 afterwards to open the picker. The room
// is looked up in grid column 2, and the bed's column is 4 plus its number, so column 6 is bed 2
// and column 5 is bed 1.
void TestResidentRecord::pickBed(const QString &room, int column)
{
    // The room and column are captured by value because this function has returned by the time the
    // handler runs; references to its parameters would dangle.
    p->harness->onWindow(QStringLiteral("xzfjForm"), [room, column](QDialog *d) {
        auto *picker = static_cast<TxzfjForm *>(d);
        clickCell(picker->DBGrid1, rowOf(picker->DBGrid1, 2, room), column);
    });
}

void TestResidentRecord::newResidentIntoAFreeBed()
{
    // The check macros return from the function they stand in, so a failed check in here ends the
    // lambda, not the test around it. Capturing locals by reference works because the window is
    // opened and closed within the click further down.
    p->harness->onWindow(QStringLiteral("lrxxForm"), [&](QDialog *d) {
        auto *w = static_cast<TlrxxForm *>(d);
        // With no resident in the table yet, numbering begins at 010001.
        QCOMPARE(w->edit(1)->text(), QStringLiteral("010001"));
        QCOMPARE(w->edit(24)->text(), QStringLiteral("试住"));
        QCOMPARE(w->edit(19)->text(), QStringLiteral("超级用户"));
        QCOMPARE(w->combo(10)->count(), 1); // the active staff only
        QCOMPARE(nurvoDMForm->ADODS_tmpcsf->rowCount(), 2);
        // The spaces around the name are deliberate: the stored name is expected without them.
        fillNew(w, QStringLiteral(" 张三 "));
        QCOMPARE(w->CurrencyEdit1->text(), QStringLiteral("300.00"));
        // The monthly fee behind the stored daily fee: 1000 / 30 = 33.33 after rounding to two
        // places.
        w->CurrencyEdit2->setText(QStringLiteral("1000"));
        // Column 6 is bed 2, which is why the checks below look at slot 2 of room 101 and at the
        // label with 101-2.
        pickBed(QStringLiteral("101"), 6);
        w->BitBtn2->click();
        QCOMPARE(w->edit(21)->text(), QStringLiteral("101"));
        w->BitBtn1->click();
        QVERIFY(!w->isVisible());
    });
    mainForm->BitBtn2->click();
    ProgramHarness &h = *p->harness;
    QCOMPARE(h.lastMessage(), QString());
    // One joined string checks ten values at once. In SQLite a NULL in any part makes the whole
    // result NULL, so a column left unset fails the comparison too. The two comparisons give 1 for
    // true: last payment equal to admission date, and no discharge date.
    QCOMPARE(h.scalar(QStringLiteral("select [姓名]||'|'||[状态]||'|'||[顺序]||'|'||[日费用]||'|'||[押金合计]||'|'||[办理人]||'|'"
                                     "||[老人亲属]||'|'||([最后缴费时间]=[入住日期])||'|'||[初始费]||'|'||([出院日期] is null) "
                                     "from [老人信息] where [合同号]='010001'")).toString(),
             QStringLiteral("张三|试住|1|33.33|500|超级用户|王五 |1|0|1"));
    QCOMPARE(h.count(QStringLiteral("老人亲属"), QStringLiteral("[合同号]='010001'")), 1);
    QCOMPARE(h.count(QStringLiteral("老人初始费"), QStringLiteral("[合同号]='010001' and [有效]<>0")), 2);
    // Lists left without a choice, their dictionaries empty or not, store empty text like the text boxes.
    QCOMPARE(h.scalar(QStringLiteral("select quote([护理员])||quote([民族])||quote([信仰])||quote([医疗保险])||quote([卡号]) "
                                     "from [老人信息] where [合同号]='010001'")).toString(),
             QString(10, u'\''));
    // The bed takes the resident's state, here the trial stay, and the contract number goes into
    // the occupant column of the same slot.
    QCOMPARE(p->state(QStringLiteral("101"), 2), QStringLiteral("试住"));
    QCOMPARE(p->occupant(QStringLiteral("101"), 2), QStringLiteral("010001"));
    // The dashboard must show the new resident straight after the save, without a further call
    // from the test.
    QCOMPARE(mainForm->dashboardLabel(25)->text(), QStringLiteral("010001"));
    QCOMPARE(mainForm->dashboardLabel(28)->text(), QStringLiteral("试住"));
    QCOMPARE(mainForm->dashboardLabel(46)->text(), QStringLiteral("一号楼 101-2床"));
    QCOMPARE(mainForm->Memo1->toPlainText(), QString());
    // The pending charges are the admission charges the payment will take: both initial fees
    // and 12 days of May at the stored daily fee, 12 x 33.33 = 399.96, truncated.
    QCOMPARE(mainForm->Label50->text(), QStringLiteral("金额合计：1099.00"));
}

void TestResidentRecord::newResidentIntoAReservedBed_data()
{
    // The single column is both the operator's answer to the question and the outcome expected
    // from it.
    QTest::addColumn<bool>("takeOver");
    QTest::newRow("reservation taken over") << true;
    QTest::newRow("reservation kept") << false;
}

void TestResidentRecord::newResidentIntoAReservedBed()
{
    QFETCH(bool, takeOver);
    const int reserving = p->enquiry(QStringLiteral("赵六"), QStringLiteral("2010-04-05 00:00:00"), QStringLiteral("102"), QStringLiteral("2"));
    // The occupant column holds the enquiry's number while the bed is reserved and a contract
    // number once a resident has it; the state beside it tells which is meant.
    QVERIFY(p->harness->exec(QStringLiteral("update [房间信息] set [2床]='预约',[合同2]=:o where [房间]='102'"),
                             {{"o", QString::number(reserving)}}));
    // The answer must be in place before the bed is clicked, since the question about the
    // reservation comes up during that choice.
    p->harness->answers = {takeOver};
    p->harness->onWindow(QStringLiteral("lrxxForm"), [&](QDialog *d) {
        auto *w = static_cast<TlrxxForm *>(d);
        fillNew(w, QStringLiteral("张三"));
        pickBed(QStringLiteral("102"), 6);
        w->BitBtn2->click();
        // An accepted takeover is only remembered in the window at this point, as the number of
        // the enquiry whose reservation will be cancelled; 0 stands for none.
        QCOMPARE(w->displacedEnquiryNo, takeOver ? reserving : 0);
        // Reopening the picker and closing it without a choice keeps what was accepted.
        p->harness->onWindow(QStringLiteral("xzfjForm"), [](QDialog *picker) { picker->reject(); });
        w->BitBtn2->click();
        QCOMPARE(w->displacedEnquiryNo, takeOver ? reserving : 0);
        w->BitBtn1->click();
        // With the reservation kept no bed has been chosen, so the save is refused and the window
        // stays open.
        QCOMPARE(w->isVisible(), !takeOver);
    });
    mainForm->BitBtn2->click();
    // The first message is taken, not the last, because the refused case goes on to show a second
    // one about the missing bed. The date 2010-04-05 appears without leading zeros.
    QCOMPARE(p->harness->messages.first().text, QStringLiteral("床位已被老人“赵六”于2010年4月5日预订，是否撤销？"));
    QCOMPARE(residents(), takeOver ? 1 : 0);
    QCOMPARE(p->state(QStringLiteral("102"), 2), takeOver ? QStringLiteral("试住") : QStringLiteral("预约"));
    // A kept reservation must still carry the enquiry's number, so a refused save may not have
    // cleared or overwritten the slot.
    QCOMPARE(p->occupant(QStringLiteral("102"), 2), takeOver ? QStringLiteral("010001") : QString::number(reserving));
    QCOMPARE(p->harness->count(QStringLiteral("咨询接待"), QStringLiteral("[预约撤销]<>0")), takeOver ? 1 : 0);
    if (!takeOver)
        QCOMPARE(p->harness->lastMessage(), QStringLiteral("请选择房间床位！"));
}

void TestResidentRecord::changeOfBed()
{
    p->resident(QStringLiteral("010001"), QStringLiteral("李四"), QStringLiteral("入住"), QStringLiteral("101"), QStringLiteral("2"));
    // The resident's record and the room's slot both name the bed, and a change of bed has to
    // alter both, so the slot is set up here to agree with the record.
    QVERIFY(p->harness->exec(QStringLiteral("update [房间信息] set [2床]='使用',[合同2]='010001' where [房间]='101'")));
    QVERIFY(p->harness->exec(QStringLiteral("insert into [老人亲属] ([合同号],[姓名],[关系],[联系电话]) values('010001','李大','儿子','139')")));
    // There is no where clause, which is enough as long as this test has a single resident.
    QVERIFY(p->harness->exec(QStringLiteral("update [老人信息] set [护理员]='护工乙',[备注]='旧备注'")));
    QVERIFY(ShowResident(QStringLiteral("010001")));
    // A remark typed on the dashboard and not saved yet outlives the record's save.
    mainForm->Memo1->setPlainText(QStringLiteral("夜里要起夜"));
    p->harness->onWindow(QStringLiteral("lrxxForm"), [&](QDialog *d) {
        auto *w = static_cast<TlrxxForm *>(d);
        QCOMPARE(w->edit(2)->text(), QStringLiteral("李四"));
        // A carer who has left is still offered, and chosen, for the residents in their care.
        QCOMPARE(w->combo(10)->currentText(), QStringLiteral("护工乙"));
        QCOMPARE(w->combo(9)->currentText(), QStringLiteral("一级"));
        QCOMPARE(w->CurrencyEdit2->text(), QStringLiteral("1500.00"));
        QCOMPARE(nurvoDMForm->ADODS_tmplrqs->rowCount(), 1);
        // Column 5 is bed 1, so the move is from 101-2 to 102-1 and differs in both room and bed
        // number.
        pickBed(QStringLiteral("102"), 5);
        w->BitBtn2->click();
        w->BitBtn1->click();
    });
    mainForm->BitBtn3->click();
    QCOMPARE(p->harness->lastMessage(), QString());
    // The old slot must lose both its state and its occupant; a contract number left there would
    // give the resident two beds.
    QCOMPARE(p->state(QStringLiteral("101"), 2), QStringLiteral("空闲"));
    QCOMPARE(p->occupant(QStringLiteral("101"), 2), QString());
    // A resident in state 入住 fills the slot with 使用, unlike a trial stay, where both carry the
    // same word.
    QCOMPARE(p->state(QStringLiteral("102"), 1), QStringLiteral("使用"));
    QCOMPARE(p->occupant(QStringLiteral("102"), 1), QStringLiteral("010001"));
    QCOMPARE(p->harness->scalar(QStringLiteral("select [房间]||'-'||[床位]||'|'||[状态]||'|'||[老人亲属] from [老人信息]")).toString(),
             QStringLiteral("102-1|入住|李大 "));
    QCOMPARE(p->harness->count(QStringLiteral("老人亲属")), 1);
    QCOMPARE(mainForm->dashboardLabel(46)->text(), QStringLiteral("一号楼 102-1床"));
    QCOMPARE(mainForm->Memo1->toPlainText(), QStringLiteral("夜里要起夜"));
    // The typed remark stays on the screen only: the record's save neither stores it nor clears
    // the old one.
    QCOMPARE(p->harness->scalar(QStringLiteral("select [备注] from [老人信息]")).toString(), QStringLiteral("旧备注"));
}

// Makes a late statement of the save fail and checks that the earlier ones are undone with it. The
// trigger's abort takes back only its own statement, so the rest can return only through a
// rollback of the whole save.
void TestResidentRecord::failedStatementUndoesTheWholeSave()
{
    p->resident(QStringLiteral("010001"), QStringLiteral("李四"), QStringLiteral("入住"), QStringLiteral("101"), QStringLiteral("2"));
    ProgramHarness &h = *p->harness;
    QVERIFY(h.exec(QStringLiteral("update [房间信息] set [2床]='使用',[合同2]='010001' where [房间]='101'")));
    QVERIFY(h.exec(QStringLiteral("insert into [老人亲属] ([合同号],[姓名],[联系电话]) values('010001','李大','139')")));
    // Inserted before the trigger exists, which would refuse this row as well. With one fee row
    // beforehand, a count other than one at the end shows that the failed save left something
    // changed.
    QVERIFY(h.exec(QStringLiteral("insert into [老人初始费] ([合同号],[编码],[项目],[金额],[有效]) values('010001','01','押金',500,1)")));
    // The last statement but one of the save fails: the fee items are written after the
    // relatives were deleted and the old bed freed.
    QVERIFY(h.exec(QStringLiteral("create trigger [满] before insert on [老人初始费] begin select raise(abort,'磁盘已满'); end")));
    // The contract number in this label tells BitBtn3 which record to open, so the test can do
    // without loading the whole dashboard.
    mainForm->dashboardLabel(25)->setText(QStringLiteral("010001"));
    h.onWindow(QStringLiteral("lrxxForm"), [&](QDialog *d) {
        auto *w = static_cast<TlrxxForm *>(d);
        w->edit(2)->setText(QStringLiteral("李四四"));
        pickBed(QStringLiteral("102"), 5);
        w->BitBtn2->click();
        w->BitBtn1->click();
        // After the failure the window must stay open with the operator's input, so the test
        // closes it itself with BitBtn3.
        QVERIFY(w->isVisible());
        w->BitBtn3->click();
    });
    mainForm->BitBtn3->click();
    // Only part of the text is compared, since the database's own message is shown with other
    // words around it.
    QVERIFY(h.lastMessage().contains(QStringLiteral("磁盘已满")));
    QCOMPARE(h.scalar(QStringLiteral("select [姓名]||'|'||[房间]||'-'||[床位] from [老人信息]")).toString(), QStringLiteral("李四|101-2"));
    QCOMPARE(h.count(QStringLiteral("老人亲属")), 1);
    QCOMPARE(h.count(QStringLiteral("老人初始费")), 1);
    // The old bed is still taken and the new one still free, so neither half of the move was kept.
    QCOMPARE(p->occupant(QStringLiteral("101"), 2), QStringLiteral("010001"));
    QCOMPARE(p->state(QStringLiteral("102"), 1), QStringLiteral("空闲"));
}

void TestResidentRecord::stateDecidesTheBed_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("slotBefore");
    QTest::addColumn<QString>("occupantBefore");
    QTest::addColumn<bool>("canSave");
    QTest::addColumn<bool>("canChooseBed");
    QTest::addColumn<QString>("slotAfter");
    QTest::addColumn<QString>("occupantAfter");
    QTest::addColumn<QString>("stateAfter");
    // Someone on leave keeps the bed: the slot holds the same word as the resident's state, and a
    // save must not turn it into 使用.
    QTest::newRow("on leave keeps 请假") << "请假" << "请假" << "010001" << true << true << "请假" << "010001" << "请假";
    QTest::newRow("trial keeps 试住") << "试住" << "试住" << "010001" << true << true << "试住" << "010001" << "试住";
    // The bed on this old record now belongs to 010009. Saving a change to the record must leave
    // that occupant alone.
    QTest::newRow("left, the bed let again") << "结算" << "使用" << "010009" << true << false << "使用" << "010009" << "结算";
    QTest::newRow("left, the bed free") << "结算" << "空闲" << "" << true << false << "空闲" << "" << "结算";
    // Saving this record is itself the re-admission: no bed is chosen, yet the free 101-2 named in
    // the record is taken again and the resident starts as 试住.
    QTest::newRow("long break re-admitted") << "休假" << "空闲" << "" << true << true << "试住" << "010001" << "试住";
    // Here the save button is disabled, so the test leaves by BitBtn3 and the edit must not reach
    // the table.
    QTest::newRow("departed only looked at") << "退住" << "使用" << "010009" << false << false << "使用" << "010009" << "退住";
}

void TestResidentRecord::stateDecidesTheBed()
{
    // QFETCH finds a column by the variable's name and type, so both must match the addColumn
    // calls.
    QFETCH(QString, state);
    QFETCH(QString, slotBefore);
    QFETCH(QString, occupantBefore);
    QFETCH(bool, canSave);
    QFETCH(bool, canChooseBed);
    QFETCH(QString, slotAfter);
    QFETCH(QString, occupantAfter);
    QFETCH(QString, stateAfter);
    p->resident(QStringLiteral("010001"), QStringLiteral("李四"), state, QStringLiteral("101"), QStringLiteral("2"));
    QVERIFY(p->harness->exec(QStringLiteral("update [房间信息] set [2床]=:s,[合同2]=:o where [房间]='101'"),
                             {{"s", slotBefore}, {"o", occupantBefore}}));
    QVERIFY(p->harness->exec(QStringLiteral("insert into [老人亲属] ([合同号],[姓名],[联系电话]) values('010001','李大','139')")));
    mainForm->dashboardLabel(25)->setText(QStringLiteral("010001"));
    p->harness->onWindow(QStringLiteral("lrxxForm"), [&](QDialog *d) {
        auto *w = static_cast<TlrxxForm *>(d);
        QCOMPARE(w->BitBtn1->isEnabled(), canSave);
        QCOMPARE(w->BitBtn2->isEnabled(), canChooseBed);
        // A field that has nothing to do with beds or states, changed so that the table shows
        // whether the save took place.
        w->edit(15)->setText(QStringLiteral("开朗"));
        if (canSave)
            w->BitBtn1->click();
        else
            w->BitBtn3->click();
    });
    mainForm->BitBtn3->click();
    QCOMPARE(p->harness->lastMessage(), QString());
    QCOMPARE(p->state(QStringLiteral("101"), 2), slotAfter);
    QCOMPARE(p->occupant(QStringLiteral("101"), 2), occupantAfter);
    // Without coalesce an unset field would make the joined text NULL and hide the state as well.
    // The expected text is for example 请假|开朗 after a save and 退住| without one.
    QCOMPARE(p->harness->scalar(QStringLiteral("select [状态]||'|'||coalesce([性格心理],'') from [老人信息]")).toString(),
             stateAfter + u'|' + (canSave ? QStringLiteral("开朗") : QString()));
    if (canSave)
        QCOMPARE(mainForm->dashboardLabel(28)->text(), stateAfter);
}

void TestResidentRecord::badInputWritesNothing_data()
{
    // The fault is a key that the test compares in its if statements; a row with a misspelt key
    // would run with faultless input.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus"); // the field the message sends the operator to
    QTest::newRow("empty name") << "name" << "老人姓名不能为空！" << "Edit2";
    QTest::newRow("no level") << "level" << "护理级别不能为空！" << "ComboBox9";
    QTest::newRow("no admission date") << "date" << "入住日期不是有效的日期！" << "DateEdit1";
    QTest::newRow("monthly fee no number") << "money" << "月费用不是有效的金额！" << "CurrencyEdit2";
    QTest::newRow("negative monthly fee") << "negative" << "月费用不能是负数！" << "CurrencyEdit2";
    QTest::newRow("no bed") << "bed" << "请选择房间床位！" << "";
    QTest::newRow("no relative") << "relative" << "至少要有一位亲属！" << "";
    QTest::newRow("bed taken meanwhile") << "taken" << "该房间床位已被其它老人使用，请选择其它！" << "";
    QTest::newRow("room removed meanwhile") << "removed" << "该房间床位不存在，请选择其它！" << "";
    QTest::newRow("bed given up meanwhile") << "given up" << "该房间床位不存在，请选择其它！" << "";
    QTest::newRow("seven-digit contract number") << "contract" << "合同号“1000000”不是六位数字，无法生成新的合同号！" << "";
}

void TestResidentRecord::badInputWritesNothing()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    ProgramHarness &h = *p->harness;
    // Has to come before the count below, which then starts at 1 for this case and at 0 for the
    // others. The odd number lies in an existing record, so the new record fails when its number
    // is to be made.
    if (fault == QStringLiteral("contract"))
        p->resident(QStringLiteral("1000000"), QStringLiteral("李四"), QStringLiteral("退住"), QStringLiteral("109"), QStringLiteral("1"));
    const int before = residents();
    // These are filled in while the record window is open and checked after the click has
    // returned, when the window can no longer be asked.
    bool pickerShown = false;
    QString focused;
    int page = -1;
    h.onWindow(QStringLiteral("lrxxForm"), [&](QDialog *d) {
        auto *w = static_cast<TlrxxForm *>(d);
        if (fault != QStringLiteral("relative")) {
            fillNew(w, QStringLiteral("张三"));
        } else {
            w->edit(2)->setText(QStringLiteral("张三"));
            // The level is set directly because fillNew would also enter a relative, the very
            // thing this case leaves out.
            w->combo(9)->setCurrentIndex(0);
        }
        if (fault == QStringLiteral("name"))
            w->edit(2)->setText(QStringLiteral("  "));
        if (fault == QStringLiteral("level"))
            w->combo(9)->setCurrentIndex(-1);
        if (fault == QStringLiteral("date"))
            w->DateEdit1->setIsoText(QString());
        if (fault == QStringLiteral("money"))
            w->CurrencyEdit2->setText(QStringLiteral("12x"));
        if (fault == QStringLiteral("negative"))
            w->CurrencyEdit2->setText(QStringLiteral("-1500"));
        // The bed is chosen while it is still free; the faults below then change the room behind
        // the window's back. The save therefore has to look at the bed again and may not rely on
        // what the picker showed.
        if (fault != QStringLiteral("bed")) {
            pickBed(QStringLiteral("101"), 5);
            w->BitBtn2->click();
        }
        if (fault == QStringLiteral("taken"))
            h.exec(QStringLiteral("update [房间信息] set [1床]='使用',[合同1]='010009' where [房间]='101'"));
        if (fault == QStringLiteral("removed"))
            h.exec(QStringLiteral("delete from [房间信息] where [房间]='101'"));
        // An empty slot text means the room has no such bed, hence the same message as for a
        // deleted room.
        if (fault == QStringLiteral("given up"))
            h.exec(QStringLiteral("update [房间信息] set [1床]='' where [房间]='101'"));
        // Registered after the bed was chosen, so it records only a picker that the save opens by
        // itself, which is expected for the missing bed and for no other fault.
        h.onWindow(QStringLiteral("xzfjForm"), [&](QDialog *picker) {
            pickerShown = true;
            picker->reject();
        });
        w->BitBtn1->click();
        QVERIFY(w->isVisible());
        // Read before the window is closed. A window without a focused field gives a null pointer,
        // which becomes an empty name here.
        focused = w->focusWidget() ? w->focusWidget()->objectName() : QString();
        page = w->PageControl1->currentIndex();
        w->BitBtn3->click();
    });
    mainForm->BitBtn2->click();
    if (fault == QStringLiteral("contract"))
        h.unexpectedWindows.clear();
    QCOMPARE(h.lastMessage(), message);
    QCOMPARE(residents(), before);
    // None of the faulty cases sets up relatives or fee items, so any row found here would come
    // from a save that should have stopped earlier.
    QCOMPARE(h.count(QStringLiteral("老人亲属")), 0);
    QCOMPARE(h.count(QStringLiteral("老人初始费")), 0);
    QCOMPARE(h.count(QStringLiteral("房间信息"), QStringLiteral("[1床]='试住' or [2床]='试住'")), 0);
    QCOMPARE(pickerShown, fault == QStringLiteral("bed"));
    if (!focus.isEmpty())
        QCOMPARE(focused, focus);
    // The missing relative is shown by turning to page 1, not by moving the focus to a field.
    if (fault == QStringLiteral("relative"))
        QCOMPARE(page, 1);
    // The number is made before the record window opens, so in this case the handler above never
    // runs and the message comes from the main window's click.
    if (fault == QStringLiteral("contract"))
        QVERIFY(!h.shownWindows.contains(QStringLiteral("lrxxForm")));
}

void TestResidentRecord::enquiryAdmission_data()
{
    QTest::addColumn<QString>("choose");   // room-bed chosen in the picker; empty: the reserved one kept
    QTest::addColumn<bool>("answer");      // to the question on the enquiry's own reservation
    QTest::addColumn<bool>("saved");
    // Written as state:occupant. A lone colon means that both read as empty because the room's row
    // is gone.
    QTest::addColumn<QString>("ownSlot");  // 102-2 afterwards
    QTest::addColumn<QString>("enquiry");  // [状态]|[预约撤销]|[入住登记]
    QTest::addColumn<bool>("roomGone");    // room 102 removed after the enquiry reserved in it
    QTest::addColumn<QString>("message");  // the first one shown; empty: none looked at
    const QString question = QStringLiteral("床位已被老人“赵六”于2010年4月5日预订，是否撤销？");
    // Taking up one's own reservation raises the same question as taking someone else's. After a
    // yes the slot passes from enquiry number 1 to contract 010001, and the enquiry is marked
    // admitted, its reservation cancelled.
    QTest::newRow("into its own reserved bed") << "" << true << true << "试住:010001" << "入住|1|2010-05-20 00:00:00"
                                               << false << question;
    QTest::newRow("own bed, question cancelled") << "" << false << false << "预约:1" << "咨询|0|" << false << question;
    // Admission into 101-3 must also free the reserved 102-2, or that bed would stay blocked by an
    // enquiry already dealt with.
    QTest::newRow("into another bed") << "101-3" << true << true << "空闲:" << "入住|1|2010-05-20 00:00:00" << false
                                      << QString();
    QTest::newRow("its room removed since") << "" << true << false << ":" << "咨询|0|" << true
                                            << QStringLiteral("该房间床位不存在，请选择其它！");
}

void TestResidentRecord::enquiryAdmission()
{
    QFETCH(QString, choose);
    QFETCH(bool, answer);
    QFETCH(bool, saved);
    QFETCH(QString, ownSlot);
    QFETCH(QString, enquiry);
    QFETCH(bool, roomGone);
    QFETCH(QString, message);
    const int own = p->enquiry(QStringLiteral("赵六"), QStringLiteral("2010-04-05 00:00:00"), QStringLiteral("102"), QStringLiteral("2"));
    // The reservation below and the expected slot 预约:1 have this number written into them.
    QCOMPARE(own, 1);
    QVERIFY(p->harness->exec(QStringLiteral("update [房间信息] set [2床]='预约',[合同2]='1' where [房间]='102'")));
    // Deleted before the record window opens, so the enquiry still names 102-2 while no such room
    // exists.
    if (roomGone)
        QVERIFY(p->harness->exec(QStringLiteral("delete from [房间信息] where [房间]='102'")));
    Query row;
    row.setSql(QStringLiteral("select * from [咨询接待] where [编号]=:bh"));
    row.setParam(QStringLiteral("bh"), own);
    QVERIFY(row.open());
    // Set only by the callback, so it stays empty when the admission is not saved.
    QString savedContract;
    p->harness->answers = {answer};
    p->harness->onWindow(QStringLiteral("lrxxForm"), [&](QDialog *d) {
        auto *w = static_cast<TlrxxForm *>(d);
        // From here on the window must have taken over the enquiry's name, bed, sex and relative.
        // That is why fillNew is not used and only the level is still to be set.
        QCOMPARE(w->callerMode, int(TlrxxForm::FromEnquiry));
        QCOMPARE(w->edit(2)->text(), QStringLiteral("赵六"));
        QCOMPARE(w->edit(21)->text() + u'-' + w->edit(22)->text(), QStringLiteral("102-2"));
        QVERIFY(w->RadioButton2->isChecked());
        QCOMPARE(nurvoDMForm->ADODS_tmplrqs->text(QStringLiteral("姓名")), QStringLiteral("王五"));
        w->combo(9)->setCurrentIndex(0);
        if (!choose.isEmpty()) {
            // The choice 101-3 splits at the dash into room 101 and bed 3, and 4 + 3 gives grid
            // column 7.
            pickBed(choose.section(u'-', 0, 0), 4 + choose.section(u'-', 1).toInt());
            w->BitBtn2->click();
        }
        // With the reserved bed kept, no picker is opened, so the question about the reservation
        // is raised by this save.
        w->BitBtn1->click();
        QCOMPARE(w->isVisible(), !saved);
        // Closes the window in the cases where the save was refused and left it open.
        w->BitBtn3->click();
    });
    OpenResidentRecordForEnquiry(row, [&](const QString &contract) { savedContract = contract; });
    QCOMPARE(savedContract, saved ? QStringLiteral("010001") : QString());
    QCOMPARE(residents(), saved ? 1 : 0);
    QCOMPARE(p->state(QStringLiteral("102"), 2) + u':' + p->occupant(QStringLiteral("102"), 2), ownSlot);
    if (!choose.isEmpty())
        QCOMPARE(p->state(QStringLiteral("101"), 3) + u':' + p->occupant(QStringLiteral("101"), 3), QStringLiteral("试住:010001"));
    // Rows without an expected message are skipped, also because first() needs a list that is not
    // empty.
    if (!message.isEmpty())
        QCOMPARE(p->harness->messages.first().text, message);
    QCOMPARE(p->harness->scalar(QStringLiteral("select [状态]||'|'||[预约撤销]||'|'||coalesce([入住登记],'') from [咨询接待]")).toString(),
             enquiry);
    // The sex, the note and the relative were never typed in by the test, so they can only have
    // come from the enquiry.
    if (saved)
        QCOMPARE(p->harness->scalar(QStringLiteral("select [姓名]||'|'||[性别]||'|'||[说明]||'|'||[老人亲属] from [老人信息]")).toString(),
                 QStringLiteral("赵六|女|需要轮椅|王五 "));
}

QTEST_MAIN(TestResidentRecord)
#include "tst_residentrecord.moc"
