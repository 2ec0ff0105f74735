// The bed picker: what a click into each kind of cell hands back or says, the tree filter,
// and a reopening that starts from the whole room list.
#include "core/nurvodmform.h"
#include "core/windowregistry.h"
#include "residents/xzfjform.h"
#include "tests/residents/residentsfixture.h"

#include <QTreeWidget>
#include <QtTest>

using namespace residentsfixture;

// Opens the picker through OpenBedPicker and checks both its return value and the BedChoice passed
// to the caller registered for that mode. init seeds two rooms whose beds cover the states under
// test and registers a caller that stores the choice in handed. A test registers its onWindow
// handler first, because the clicks have to happen while OpenBedPicker is running, and compares
// results after it returns. The handler stays registered, so a second opening within one test runs
// the same clicks again.
class TestBedPicker : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void clickIntoACell_data();
    void clickIntoACell();
    void cancelledQuestionKeepsThePickerOpen();
    void eachCallerGetsItsOwnChoice();
    void treeFilterEndsWithThePicker();

private:
    std::unique_ptr<Program> p;
    // Empty until the ResidentRecord caller is handed a choice, so has_value tells a choice from a
    // picker that closed without one.
    std::optional<BedChoice> handed;
};

void TestBedPicker::init()
{
    p = std::make_unique<Program>();
    QVERIFY(p->started);
    p->resident(QStringLiteral("010001"), QStringLiteral("李四"), QStringLiteral("入住"), QStringLiteral("101"), QStringLiteral("2"));
    // The number this enquiry gets becomes the occupant of bed 3 in room 101; the test table
    // expects it back as displaced enquiry 1.
    const int reserving = p->enquiry(QStringLiteral("赵六"), QStringLiteral("2010-04-05 00:00:00"), QStringLiteral("101"), QStringLiteral("3"));
    p->room(QStringLiteral("101"), {QStringLiteral("空闲"), QStringLiteral("使用"), QStringLiteral("预约"), QStringLiteral("")},
            {QString(), QStringLiteral("010001"), QString::number(reserving)});
    // Room 102 holds the odd cases: bed 1 reserved by enquiry 99, which is not created here, bed 2
    // by a text that is no number, bed 3 on leave, and bed 4 on trial with no occupant.
    p->room(QStringLiteral("102"), {QStringLiteral("预约"), QStringLiteral("预约"), QStringLiteral("请假"), QStringLiteral("试住")},
            {QStringLiteral("99"), QStringLiteral("A12"), QStringLiteral("010001"), QString()}, QStringLiteral("二层"));
    handed.reset();
    SetBedPickerCaller(BedPickerMode::ResidentRecord, [this](const BedChoice &c) { handed = c; });
}

void TestBedPicker::cleanup()
{
    // The callers capture this object or a test's locals, so both modes get an empty function
    // before another test can open a picker.
    SetBedPickerCaller(BedPickerMode::ResidentRecord, {});
    SetBedPickerCaller(BedPickerMode::EnquiryEditor, {});
    p.reset();
}

// Columns 5 to 8 are beds 1 to 4, so column 7 in room 101 is bed 3. The queued answer is yes and
// matters where the click asks a question.
void TestBedPicker::clickIntoACell_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<int>("column");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("bed");        // 0: nothing handed back, the picker stays open
    QTest::addColumn<int>("displaced");
    QTest::addColumn<QString>("message");
    const QString none;
    const QList<bool> ok{true};
    QTest::newRow("room cell") << "101" << 2 << ok << 0 << 0 << none;
    QTest::newRow("free bed") << "101" << 5 << ok << 1 << 0 << none;
    QTest::newRow("bed in use names its occupant") << "101" << 6 << ok << 0 << 0 << QStringLiteral("李四,女,19300203,汉族,工人");
    QTest::newRow("reserved bed taken over") << "101" << 7 << ok << 3 << 1
                                             << QStringLiteral("床位已被老人“赵六”于2010年4月5日预订，是否撤销？");
    QTest::newRow("no such bed") << "101" << 8 << ok << 0 << 0 << none;
    // A missing enquiry does not block the bed: the question shows an empty name and 2010-01-01,
    // and 99 is still handed back as displaced.
    QTest::newRow("reservation of a deleted enquiry") << "102" << 5 << ok << 1 << 99
                                                      << QStringLiteral("床位已被老人“”于2010-01-01预订，是否撤销？");
    // A12 cannot be read as an enquiry number, so the bed is refused outright instead of being
    // asked about.
    QTest::newRow("reservation that is no enquiry number") << "102" << 6 << ok << 0 << 0
                                                           << QStringLiteral("床位的预约记录“A12”无法识别，请选择其它床位！");
    QTest::newRow("bed on leave") << "102" << 7 << ok << 0 << 0 << QStringLiteral("李四,女,19300203,汉族,工人");
    QTest::newRow("trial bed without occupant") << "102" << 8 << ok << 0 << 0 << none;
}

void TestBedPicker::clickIntoACell()
{
    QFETCH(QString, room);
    QFETCH(int, column);
    QFETCH(QList<bool>, answers);
    QFETCH(int, bed);
    QFETCH(int, displaced);
    QFETCH(QString, message);
    p->harness->answers = answers;
    bool stillOpen = false;
    p->harness->onWindow(QStringLiteral("xzfjForm"), [&](QDialog *d) {
        auto *picker = static_cast<TxzfjForm *>(d);
        clickCell(picker->DBGrid1, rowOf(picker->DBGrid1, 2, room), column);
        // Read inside the handler, right after the click. Rejected is also the result of a QDialog
        // that nobody has finished, so it means "still open" only together with isVisible.
        stillOpen = picker->isVisible() && picker->result() == QDialog::Rejected;
    });
    const bool chosen = OpenBedPicker(BedPickerMode::ResidentRecord);
    QCOMPARE(chosen, bed != 0);
    QCOMPARE(stillOpen, bed == 0);
    QCOMPARE(handed.has_value(), bed != 0);
    if (handed) {
        QCOMPARE(handed->building, QStringLiteral("一号楼"));
        QCOMPARE(handed->room, room);
        QCOMPARE(handed->bed, bed);
        QCOMPARE(handed->displacedEnquiryNo, displaced);
    }
    QCOMPARE(p->harness->lastMessage(), message);
    QVERIFY(!nurvoDMForm->ADODS_fjxx->isOpen());
    // Taking over a reserved bed reports the displaced enquiry but leaves its [预约撤销] as it was.
    QCOMPARE(p->harness->count(QStringLiteral("咨询接待"), QStringLiteral("[预约撤销]<>0")), 0);
}

void TestBedPicker::cancelledQuestionKeepsThePickerOpen()
{
    p->harness->answers = {false};
    p->harness->onWindow(QStringLiteral("xzfjForm"), [&](QDialog *d) {
        auto *picker = static_cast<TxzfjForm *>(d);
        const int row = rowOf(picker->DBGrid1, 2, QStringLiteral("101"));
        clickCell(picker->DBGrid1, row, 7);
        QVERIFY(!handed);
        QVERIFY(picker->isVisible());
        // The free bed ends the picker with a choice. Its displaced number must be 0, which shows
        // that the reservation refused a moment ago left nothing behind.
        clickCell(picker->DBGrid1, row, 5);
    });
    QVERIFY(OpenBedPicker(BedPickerMode::ResidentRecord));
    QCOMPARE(handed->bed, 1);
    QCOMPARE(handed->displacedEnquiryNo, 0);
}

void TestBedPicker::eachCallerGetsItsOwnChoice()
{
    std::optional<BedChoice> enquiryChoice;
    SetBedPickerCaller(BedPickerMode::EnquiryEditor, [&](const BedChoice &c) { enquiryChoice = c; });
    p->harness->onWindow(QStringLiteral("xzfjForm"), [&](QDialog *d) {
        auto *picker = static_cast<TxzfjForm *>(d);
        clickCell(picker->DBGrid1, rowOf(picker->DBGrid1, 2, QStringLiteral("101")), 5);
    });
    QVERIFY(OpenBedPicker(BedPickerMode::EnquiryEditor));
    // The ResidentRecord caller from init is still registered here; it must stay silent because
    // the choice goes to the caller of the opened mode.
    QVERIFY(!handed);
    QCOMPARE(enquiryChoice->room, QStringLiteral("101"));
    QCOMPARE(enquiryChoice->bed, 1);
    // A mode nobody takes hands nothing back, yet the picker closes on the choice.
    QVERIFY(OpenBedPicker(7));
    QVERIFY(!handed);
}

void TestBedPicker::treeFilterEndsWithThePicker()
{
    QStringList shown;
    p->harness->onWindow(QStringLiteral("xzfjForm"), [&](QDialog *d) {
        auto *picker = static_cast<TxzfjForm *>(d);
        shown << QString::number(picker->DBGrid1->model()->rowCount());
        QTreeWidgetItem *building = picker->TreeView1->topLevelItem(0);
        QCOMPARE(building->text(0), QStringLiteral("一号楼"));
        picker->TreeView1->setCurrentItem(building->child(1));
        // Setting the current item is not a click, so the click handler is called directly to
        // apply the filter.
        picker->TreeView1Click();
        shown << QString::number(picker->DBGrid1->model()->rowCount());
        picker->reject();
    });
    QVERIFY(!OpenBedPicker(BedPickerMode::ResidentRecord));
    QVERIFY(!OpenBedPicker(BedPickerMode::ResidentRecord));
    // Two counts per opening: both rooms, then the one left by the filter. A filter that outlived
    // the first picker would give 2, 1, 1, 1.
    QCOMPARE(shown, (QStringList{"2", "1", "2", "1"}));
}

QTEST_MAIN(TestBedPicker)
#include "tst_bedpicker.moc"
