// The resident picker as the editors of the other subsystems meet it: the states of each
// caller mode, the conditions matched literally, and what each mode is handed back.
#include "core/nurvodmform.h"
#include "platform/dataset.h"
#include "residents/xzlrform.h"
#include "tests/harness/program/programharness.h"
#include "tests/residents/residentfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace residentfixture;

// Opens the picker the way its callers do, through OpenResidentPicker with a list of states and a
// mode. That call returns once the window has closed, so everything to be done inside goes into a
// function given to onWindow beforehand; its checks run while the window is open, and those after
// the call see what is left. Takers are registered per mode and receive the chosen resident. The
// list is the shared dataset ADODS_xzlr, which must be closed again after each use.
class TestResidentPicker : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void statesOfEveryCaller_data();
    void statesOfEveryCaller();
    void conditions_data();
    void conditions();
    void clearingKeepsTheListAndClosingForgetsIt();
    void handBack_data();
    void handBack();
    void emptyListAndNoTaker();

private:
    QStringList listed() const;
    ProgramHarness *h = nullptr;
};

// Sets up five residents in three states, so that each condition has someone to find and someone
// to leave out.
void TestResidentPicker::init()
{
    h = new ProgramHarness;
    QVERIFY2(h->ok(), qPrintable(h->error()));
    QVERIFY(h->startAndLoginWithoutReminders());
    QVERIFY(h->exec("insert into [护理级别信息] ([护理级别]) values ('二级')"));
    QVERIFY(h->exec("insert into [护理级别信息] ([护理级别]) values ('一级')"));
    QVERIFY(h->exec("insert into [员工信息] ([状态],[姓名]) values ('在职','王护')"));
    // A staff member who has left but still looks after 010105; the picker must offer the name all
    // the same.
    QVERIFY(h->exec("insert into [员工信息] ([状态],[姓名]) values ('离职','陈护')"));
    QVERIFY(addResident(h, "010001", {{"状态", "入住"}, {"姓名", "张三"}, {"性别", "男"}, {"护理级别", "一级"},
                                      {"护理员", "王护"}, {"楼宇", "1号楼"}, {"房间", "101"}, {"床位", "2"},
                                      {"入住日期", "2010-03-01 00:00:00"}, {"老人余额", "120.5"}, {"老人亲属", "张小 张大 "}}));
    // The relative is entered in the resident's own column alone, with no row in the relatives
    // table. The search by relative and the hand-back therefore give different answers for 010002.
    QVERIFY(addResident(h, "010002", {{"状态", "入住"}, {"姓名", "李'四"}, {"性别", "女"}, {"护理级别", "二级"},
                                      {"房间", "102"}, {"老人亲属", "李*小 "}}));
    QVERIFY(addResident(h, "010003", {{"状态", "试住"}, {"姓名", "王五"}, {"性别", "女"}, {"房间", "201"}}));
    QVERIFY(addResident(h, "010004", {{"状态", "结算"}, {"姓名", "赵*六"}, {"性别", "男"}}));
    QVERIFY(addResident(h, "010105", {{"状态", "入住"}, {"姓名", "张%七"}, {"性别", "女"}, {"护理员", "陈护"}}));
    // For 010001 the relatives stand in both places: joined by blanks in the resident's column,
    // and one to a row here.
    QVERIFY(h->exec("insert into [老人亲属] ([合同号],[姓名]) values ('010001','张小')"));
    QVERIFY(h->exec("insert into [老人亲属] ([合同号],[姓名]) values ('010001','张大')"));
}

// The takers are kept outside the harness and outlive it. Those of handBack refer to local
// variables of a finished test, so every mode is cleared before the next one.
void TestResidentPicker::cleanup()
{
    for (int mode = 1; mode <= 8; ++mode)
        SetResidentPickerCaller(mode, nullptr);
    delete h;
    h = nullptr;
}

// Gives the contract numbers in list order, and an empty result when the dataset is closed.
QStringList TestResidentPicker::listed() const
{
    Dataset *list = nurvoDMForm->ADODS_xzlr;
    QStringList out;
    for (int r = 0; list->isOpen() && r < list->rowCount(); ++r)
        out << list->value(r, QStringLiteral("合同号")).toString();
    return out;
}

// Five modes share the same three states. Leave is for 入住 alone, departure leaves out 请假, and the
// resident bank adds 结算.
void TestResidentPicker::statesOfEveryCaller_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("states");
    const QStringList three = {"入住", "试住", "请假"};
    QTest::newRow("1 special service") << 1 << three;
    QTest::newRow("2 leave") << 2 << QStringList{"入住"};
    QTest::newRow("3 visitor") << 3 << three;
    QTest::newRow("4 departure") << 4 << QStringList{"入住", "试住"};
    QTest::newRow("5 nursing") << 5 << three;
    QTest::newRow("6 accident") << 6 << three;
    QTest::newRow("7 resident bank") << 7 << QStringList{"入住", "试住", "请假", "结算"};
    QTest::newRow("8 cash book") << 8 << three;
}

// Checks the table of states by itself first, then the window opened with it.
void TestResidentPicker::statesOfEveryCaller()
{
    QFETCH(int, mode);
    QFETCH(QStringList, states);
    QCOMPARE(ResidentPickerStates(mode), states);
    // A failed check inside the function leaves just that function, and if the window never opened
    // no check would run at all. The flag catches the second case.
    bool shown = false;
    h->onWindow("xzlrForm", [&](QDialog *) {
        shown = true;
        QStringList offered;
        for (int i = 0; i < xzlrForm->ComboBox1->count(); ++i)
            offered << xzlrForm->ComboBox1->itemText(i);
        QCOMPARE(offered, states);
        QCOMPARE(xzlrForm->ComboBox1->currentIndex(), 0);
        // "所有" and the two levels make three entries; the staff box has "所有" and two names.
        QCOMPARE(xzlrForm->ComboBox3->count(), 3);
        QCOMPARE(xzlrForm->ComboBox3->itemText(0), QStringLiteral("所有"));
        // Every staff name, whatever the staff's state.
        QCOMPARE(xzlrForm->ComboBox4->count(), 3);
        QCOMPARE(xzlrForm->ComboBox4->itemText(2), QStringLiteral("陈护"));
        QCOMPARE(xzlrForm->callerMode, mode);
        // Whatever the caller offers, the list starts on "入住".
        QCOMPARE(listed(), QStringList({"010001", "010002", "010105"}));
        QCOMPARE(xzlrForm->DBGrid1->columnWidth(20), 120);
        QVERIFY(xzlrForm->DBGrid1->isColumnHidden(24));
    });
    // Nobody was chosen in the window, so the answer is false.
    QVERIFY(!OpenResidentPicker(states, mode));
    QVERIFY(shown);
    QVERIFY(!nurvoDMForm->ADODS_xzlr->isOpen());
}

// Each row gives all eight conditions, with "所有" or an empty text for those that do not count, and
// the contract numbers expected.
void TestResidentPicker::conditions_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("contract");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("carer");
    QTest::addColumn<QStringList>("contracts");
    QTest::newRow("state alone") << "试住" << "所有" << "" << "" << "" << "" << "所有" << "所有" << QStringList{"010003"};
    QTest::newRow("state 结算") << "结算" << "所有" << "" << "" << "" << "" << "所有" << "所有" << QStringList{"010004"};
    // 010003 is a woman too but is in state 试住: the conditions are joined by "and", the state
    // included.
    QTest::newRow("women") << "入住" << "女" << "" << "" << "" << "" << "所有" << "所有" << QStringList{"010002", "010105"};
    QTest::newRow("one character of a name") << "入住" << "所有" << "张" << "" << "" << "" << "所有" << "所有"
                                             << QStringList{"010001", "010105"};
    QTest::newRow("a quote is a quote") << "入住" << "所有" << "'" << "" << "" << "" << "所有" << "所有" << QStringList{"010002"};
    QTest::newRow("a percent is a percent") << "入住" << "所有" << "%" << "" << "" << "" << "所有" << "所有" << QStringList{"010105"};
    QTest::newRow("a star is a star") << "结算" << "所有" << "*" << "" << "" << "" << "所有" << "所有" << QStringList{"010004"};
    QTest::newRow("blanks are no condition") << "入住" << "所有" << "  " << "" << "" << "" << "所有" << "所有"
                                             << QStringList{"010001", "010002", "010105"};
    QTest::newRow("any relative") << "入住" << "所有" << "" << "张大" << "" << "" << "所有" << "所有" << QStringList{"010001"};
    // Found through the joined text in the resident's column, as 010002 has no row in the
    // relatives table.
    QTest::newRow("relative with a star") << "入住" << "所有" << "" << "*" << "" << "" << "所有" << "所有" << QStringList{"010002"};
    // A part of the room number is enough: "10" is in 101 and 102.
    QTest::newRow("room") << "入住" << "所有" << "" << "" << "10" << "" << "所有" << "所有" << QStringList{"010001", "010002"};
    // The blanks around the number are cut off. "0101" is part of 010105 but not of 010001.
    QTest::newRow("contract") << "入住" << "所有" << "" << "" << "" << " 0101 " << "所有" << "所有" << QStringList{"010105"};
    QTest::newRow("level") << "入住" << "所有" << "" << "" << "" << "" << "二级" << "所有" << QStringList{"010002"};
    QTest::newRow("carer, a former staff member") << "入住" << "所有" << "" << "" << "" << "" << "所有" << "陈护" << QStringList{"010105"};
    QTest::newRow("all joined") << "入住" << "男" << "张" << "张小" << "101" << "0100" << "一级" << "王护" << QStringList{"010001"};
}

// Fills in the whole form, then runs one query and compares the list.
void TestResidentPicker::conditions()
{
    QFETCH(QString, state);
    QFETCH(QString, sex);
    QFETCH(QString, name);
    QFETCH(QString, relative);
    QFETCH(QString, room);
    QFETCH(QString, contract);
    QFETCH(QString, level);
    QFETCH(QString, carer);
    QFETCH(QStringList, contracts);
    h->onWindow("xzlrForm", [&](QDialog *) {
        xzlrForm->ComboBox1->setCurrentText(state);
        xzlrForm->ComboBox2->setCurrentText(sex);
        xzlrForm->ComboBox3->setCurrentText(level);
        xzlrForm->ComboBox4->setCurrentText(carer);
        xzlrForm->Edit1->setText(name);
        xzlrForm->Edit2->setText(relative);
        xzlrForm->Edit3->setText(room);
        xzlrForm->Edit4->setText(contract);
        // Nothing changes until the query.
        QCOMPARE(listed(), QStringList({"010001", "010002", "010105"}));
        xzlrForm->BitBtn2->click();
        QCOMPARE(listed(), contracts);
    });
    // The resident bank's mode is used because it alone offers 结算, which two of the rows choose.
    OpenResidentPicker(ResidentPickerStates(ResidentPickerMode::ResidentBank), ResidentPickerMode::ResidentBank);
}

// Clearing resets the form and closing resets the list; the two are checked apart.
void TestResidentPicker::clearingKeepsTheListAndClosingForgetsIt()
{
    h->onWindow("xzlrForm", [&](QDialog *) {
        // Entry 1 of this mode's states is 试住, which with the name 王 leaves 010003.
        xzlrForm->ComboBox1->setCurrentIndex(1);
        xzlrForm->ComboBox2->setCurrentIndex(2);
        xzlrForm->Edit1->setText(QStringLiteral("王"));
        xzlrForm->BitBtn2->click();
        QCOMPARE(listed(), QStringList({"010003"}));
        xzlrForm->BitBtn1->click();
        QCOMPARE(xzlrForm->ComboBox1->currentText(), QStringLiteral("入住"));
        QCOMPARE(xzlrForm->ComboBox2->currentText(), QStringLiteral("所有"));
        QCOMPARE(xzlrForm->Edit1->text(), QString());
        // The boxes are back at their start, but the list still shows the last query; it changes
        // with the next one.
        QCOMPARE(listed(), QStringList({"010003"}));
        xzlrForm->reject();
    });
    OpenResidentPicker(ResidentPickerStates(1), 1);
    QVERIFY(!nurvoDMForm->ADODS_xzlr->isOpen());
    QVERIFY(!nurvoDMForm->ADODS_xzlr->isFiltered());
    h->onWindow("xzlrForm", [&](QDialog *) {
        // Opened again, the picker starts over with the residents in 入住. A filter or name left
        // from the first time would show here.
        QCOMPARE(listed(), QStringList({"010001", "010002", "010105"}));
        QCOMPARE(xzlrForm->Edit1->text(), QString());
    });
    OpenResidentPicker(ResidentPickerStates(1), 1);
}

// Relatives are handed over in modes 3 and 7; the other modes get an empty list even for 010001,
// who has two.
void TestResidentPicker::handBack_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("contract");
    QTest::addColumn<QStringList>("relatives");
    for (int mode = 1; mode <= 8; ++mode)
        QTest::addRow("mode %d", mode) << mode << "010001"
                                       << (mode == 3 || mode == 7 ? QStringList{"张小", "张大"} : QStringList{});
    // 010002 has a relative in the resident's column, yet none is expected here: what is handed
    // back comes from the relatives table.
    QTest::newRow("no relatives, visitor") << 3 << "010002" << QStringList{};
}

// Both takers are registered before the window opens, since the choice is delivered before
// OpenResidentPicker returns.
void TestResidentPicker::handBack()
{
    QFETCH(int, mode);
    QFETCH(QString, contract);
    QFETCH(QStringList, relatives);
    QList<PickedResident> taken;
    SetResidentPickerCaller(mode, [&](const PickedResident &p) { taken.append(p); });
    // Mode 1 is paired with 2 and every other mode with 1, so the second taker always belongs to a
    // different mode and must not be called.
    SetResidentPickerCaller(mode == 1 ? 2 : 1, [&](const PickedResident &) { QFAIL("another mode's taker"); });
    h->onWindow("xzlrForm", [&](QDialog *) {
        // Moving the dataset to the record makes it the grid's current row, which the double click
        // then chooses.
        QVERIFY(nurvoDMForm->ADODS_xzlr->locate(QStringLiteral("合同号"), contract));
        emit xzlrForm->DBGrid1->doubleClicked(xzlrForm->DBGrid1->currentIndex());
    });
    QVERIFY(OpenResidentPicker(ResidentPickerStates(mode), mode));
    // Exactly one delivery, and the check comes before first(), which needs an entry.
    QCOMPARE(taken.size(), 1);
    const PickedResident &p = taken.first();
    QCOMPARE(p.callerMode, mode);
    QCOMPARE(p.contractNo, contract);
    QCOMPARE(p.relatives, relatives);
    if (contract == QStringLiteral("010001")) {
        QCOMPARE(p.name, QStringLiteral("张三"));
        QCOMPARE(p.sex, QStringLiteral("男"));
        QCOMPARE(p.admissionDate, QStringLiteral("2010-03-01"));
        QCOMPARE(p.building, QStringLiteral("1号楼"));
        QCOMPARE(p.room, QStringLiteral("101"));
        QCOMPARE(p.bed, QStringLiteral("2"));
        QCOMPARE(p.carer, QStringLiteral("王护"));
        QCOMPARE(p.roomPosition, QStringLiteral("1号楼 101-2床"));
        // Stored as 120.5 and given back as an amount with two decimals.
        QCOMPARE(p.balance.toString(), QStringLiteral("120.50"));
    } else {
        // Values missing from the record arrive as empty strings.
        QCOMPARE(p.building, QString());
        QCOMPARE(p.admissionDate, QString());
    }
    QVERIFY(!nurvoDMForm->ADODS_xzlr->isOpen());
}

// Covers the two ends of choosing: nothing to choose, and nobody to receive it.
void TestResidentPicker::emptyListAndNoTaker()
{
    h->onWindow("xzlrForm", [&](QDialog *d) {
        xzlrForm->Edit1->setText(QStringLiteral("没有"));
        xzlrForm->BitBtn2->click();
        QCOMPARE(listed(), QStringList());
        // Without a row the handler leaves the window open and the choice unset. The modes start
        // at 1, so 0 means that nothing was chosen.
        xzlrForm->DBGrid1DblClick();
        QVERIFY(d->isVisible());
        QCOMPARE(xzlrForm->chosen.callerMode, 0);
    });
    QVERIFY(!OpenResidentPicker(ResidentPickerStates(2), 2));
    // A mode nobody takes still closes on a choice.
    h->onWindow("xzlrForm", [&](QDialog *d) {
        xzlrForm->DBGrid1DblClick();
        QVERIFY(!d->isVisible());
    });
    // True tells that a resident was chosen, whether or not a taker received it. Neither case
    // brings up a message.
    QVERIFY(OpenResidentPicker(ResidentPickerStates(8), 8));
    QCOMPARE(h->messages.size(), 0);
}

// Creates the application and runs the slots; the moc file follows because the class is declared
// in this source file.
QTEST_MAIN(TestResidentPicker)
#include "tst_residentpicker.moc"
