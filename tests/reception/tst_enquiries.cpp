// Enquiries through their windows: the editor's defaults and refusals, numbers never given
// out twice, the reservation of a bed with its displacement question, the deletions that free
// a bed only while it shows the reservation, the literal conditions, and the admission.
#include "core/nurvodmform.h"
#include "platform/report/dorvpreview.h"
#include "residents/lrxxform.h"
#include "tests/reception/receptionfixture.h"

#include <QPushButton>
#include <QToolButton>

using namespace receptionfixture;

// Drives the enquiry windows as an operator would and then compares the stored rows and the bed
// slots. An action for the editor, picker or resident record is registered first and runs when a
// click inside inList opens that window, so the registration has to come before the inList call. A
// check that fails inside such an action leaves only the action; the test function goes on, which
// is why results are often carried out in local variables and compared after the windows have
// closed.
class TestEnquiries : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void newEnquiryStoresDefaultsAndNumbersAreNeverReused();
    void listColumnsAtTheirWidths();
    void refusedSaveWritesNothing_data();
    void refusedSaveWritesNothing();
    void reservationWritesTheBedAndCancelWritesNothing();
    void displacementAndDeletion_data();
    void displacementAndDeletion();
    void deletionLeavesASlotThatShowsAnotherAlone();
    void modifyingAReservedEnquiryTouchesNoBed();
    void conditionsMatchLiterally_data();
    void conditionsMatchLiterally();
    void conversionAdmitsOnceAndIsThenRefused();
    void conversionOfARoomOrBedThatNoLongerExists_data();
    void conversionOfARoomOrBedThatNoLongerExists();
    void printCountsTheRowsShown();

private:
    Reception *p = nullptr;
    ProgramHarness *h = nullptr;
};

// Runs before each test and each data row, so each starts with a new program, the fixture's rooms
// 101 and 102, and no enquiries.
void TestEnquiries::init()
{
    p = new Reception;
    QVERIFY(p->started);
    QVERIFY(zxjdForm && zxjdsForm);
    h = p->harness.get();
    // Tests count the messages or expect none, so what came up during the start must not be among
    // them.
    h->clearMessages();
}

void TestEnquiries::cleanup()
{
    // A preview stays open after the list has closed, so it is deleted here, before the program it
    // belongs to.
    for (TDorvPreview *preview : TDorvPreview::openPreviews())
        delete preview;
    // A window that opened without a registered action fails the test here, even if the test
    // itself noticed nothing.
    QCOMPARE(h->unexpectedWindows, QStringList());
    // h points into the fixture's harness and is dead after this line, until init sets it again.
    delete p;
    p = nullptr;
}

// Saves an enquiry, deletes it and saves another. The table is empty at the second save, so a
// number taken from the highest one present would be 1 again; 2 is expected.
void TestEnquiries::newEnquiryStoresDefaultsAndNumbersAreNeverReused()
{
    int opened = 0;
    p->inEditor([&](TzxjdsForm *e) {
        ++opened;
        QVERIFY(e->isNew);
        QCOMPARE(e->Edit5->text(), QStringLiteral("1"));
        QCOMPARE(e->Edit10->text(), QStringLiteral("咨询"));
        QVERIFY(e->RadioButton1->isChecked());
        QCOMPARE(e->DateEdit1->isoText(), QStringLiteral("2010-05-20"));
        QVERIFY(e->DateEdit2->isBlank());
        // The first channel the fixture put into the dictionary is preselected.
        QCOMPARE(e->ComboBox6->currentText(), QStringLiteral("报纸"));
        QVERIFY(e->reserveButton->isEnabled() && e->BitBtn1->isEnabled());
        // The blanks around the name must be trimmed and the %d stored as it stands, neither
        // filled in nor dropped.
        Reception::fillRequired(e, QStringLiteral(" 赵六%d "));
        // The count is emptied here, and the stored row still has to show 1.
        e->Edit5->clear();
        e->BitBtn1->click();
    });
    p->inList([&](TzxjdForm *w) {
        w->SpeedButton4->click();
        QCOMPARE(w->list()->rowCount(), 1);
        // The highest number deleted is not given out again.
        h->answers = {true};
        w->SpeedButton6->click();
        QCOMPARE(w->list()->rowCount(), 0);
        w->SpeedButton4->click();
    });
    // The one registered action served both openings of the editor.
    QCOMPARE(opened, 2);
    // The only message is the question before the deletion; neither save says anything.
    QVERIFY(h->messages.size() == 1 && h->messages[0].text == QStringLiteral("确定删除该咨询信息吗？"));
    // group_concat joins the numbers of all rows, so "2" proves both the number and that a single
    // row is left.
    QCOMPARE(h->scalar("select group_concat([编号]) from [咨询接待]").toString(), QStringLiteral("2"));
    // The row must match every condition at once. Fields left blank are stored in two ways: the
    // planned day and the admission as null, the room, bed and building as empty text.
    QCOMPARE(h->count("咨询接待", "[状态]='咨询' and [老人]='赵六%d' and [次数]=1 and [计划入住] is null and [预约房间]='' "
                                  "and [床号]='' and [楼宇]='' and [预约撤销]=0 and [入住登记] is null and [接待人]='超级用户' "
                                  "and [咨询日期]='2010-05-20 00:00:00' and [媒介渠道]='报纸' and [性别]='男'"),
             1);
}

void TestEnquiries::listColumnsAtTheirWidths()
{
    p->enquiry(QStringLiteral("钱七"), QStringLiteral("2010-04-05 00:00:00"));
    QList<int> shown;
    p->inList([&](TzxjdForm *w) {
        QTableView *grid = w->DBGrid1;
        // A hidden column counts as 0, so a place in the list is also the column's number.
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            shown << (grid->isColumnHidden(c) ? 0 : grid->columnWidth(c));
        // The dates at least as wide as the layout says, and wide enough to show them whole.
        for (int c : {2, 12}) {
            // The width of a date depends on the font, so columns 2 and 12 may be wider than 65.
            // They are checked on their own and then set to 65 for the comparison of the whole
            // list.
            QVERIFY(shown[c] >= 65 && Harness::columnShowsWhole(grid, c, QStringLiteral("2010-05-20")));
            shown[c] = 65;
        }
    });
    // [编号] and the columns after [联系方式] hidden; the 40-pixel columns as narrow as that.
    QCOMPARE(shown, QList<int>({0, 40, 65, 60, 40, 60, 40, 40, 65, 65, 65, 65, 65, 60, 40, 65, 60, 100, 0, 0, 0, 0, 0, 0}));
}

void TestEnquiries::refusedSaveWritesNothing_data()
{
    // fault names the one thing the test spoils, message the refusal expected, and focus the
    // object name of the control that must have the focus afterwards.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no enquirer") << "enquirer" << "咨询人姓名不能为空！" << "Edit1";
    QTest::newRow("no contact") << "contact" << "联系方式不能为空！" << "Edit2";
    QTest::newRow("no elder") << "elder" << "老人姓名不能为空！" << "Edit3";
    QTest::newRow("bed without planned day") << "planned" << "如果预订了床位就必须输入计划入住时间！" << "DateEdit2";
    QTest::newRow("no enquiry date") << "date" << "请输入正确的咨询日期！" << "DateEdit1";
    // In this row and the next the bed was free when it was picked and changes before the save, so
    // the save has to look at the stored room again.
    QTest::newRow("bed removed since") << "removed" << "该房间床位不存在，请选择其它！" << "BitBtn2";
    QTest::newRow("bed taken since") << "taken" << "该房间床位已被其它老人使用，请选择其它！" << "BitBtn2";
}

// Fills in an enquiry that could be saved, bed and planned day included, and then spoils one
// thing. The message therefore belongs to that fault and to no other.
void TestEnquiries::refusedSaveWritesNothing()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QString focused;
    bool stayedOpen = false;
    p->pickBed(QStringLiteral("101"), 2);
    p->inEditor([&](TzxjdsForm *e) {
        Reception::fillRequired(e);
        e->reserveButton->click();
        e->DateEdit2->setIsoText(QStringLiteral("2010-06-01"));
        if (fault == "enquirer")
            e->Edit1->setText(QStringLiteral("  "));
        else if (fault == "contact")
            e->Edit2->clear();
        else if (fault == "elder")
            e->Edit3->clear();
        else if (fault == "planned")
            e->DateEdit2->setIsoText(QString());
        else if (fault == "date")
            e->DateEdit1->setIsoText(QString());
        else if (fault == "removed")
            h->exec("update [房间信息] set [2床]=null where [房间]='101'");
        else if (fault == "taken")
            h->exec("update [房间信息] set [2床]='使用',[合同2]='010001' where [房间]='101'");
        e->BitBtn1->click();
        // Read before the cancel button below closes the editor, as is the focus.
        stayedOpen = e->isVisible();
        focused = e->focusWidget() ? e->focusWidget()->objectName() : QString();
        // The editor stays open after a refusal and has to be closed, so that the click in the
        // list which opened it can return.
        e->BitBtn3->click();
    });
    p->inList([](TzxjdForm *w) { w->SpeedButton4->click(); });
    QCOMPARE(h->lastMessage(), message);
    QVERIFY(stayedOpen);
    QCOMPARE(focused, focus);
    QCOMPARE(h->count("咨询接待"), 0);
    // The removed bed is null and the taken one 使用, so a reserved bed here could only come from
    // the refused save.
    QCOMPARE(h->count("房间信息", "[2床]='预约'"), 0);
}

void TestEnquiries::reservationWritesTheBedAndCancelWritesNothing()
{
    // Choosing a bed and giving up writes nothing.
    p->pickBed(QStringLiteral("101"), 3);
    p->inEditor([&](TzxjdsForm *e) {
        Reception::fillRequired(e);
        e->reserveButton->click();
        // The choice so far stands only in the editor's fields; the room table is written when the
        // enquiry is saved.
        QCOMPARE(e->Edit6->text() + u'-' + e->Edit7->text(), QStringLiteral("101-3"));
        e->BitBtn3->click();
    });
    p->inList([](TzxjdForm *w) { w->SpeedButton4->click(); });
    QCOMPARE(h->count("咨询接待"), 0);
    QCOMPARE(p->slotOf("101", 3), QStringLiteral("空闲:"));

    // With 56 as the highest number the new enquiry gets 57, which can't be mistaken for a count
    // of rows or for the bed's number.
    h->exec("insert into [咨询接待] ([编号],[状态],[老人]) values (56,'咨询','旧')");
    p->pickBed(QStringLiteral("101"), 3);
    p->inEditor([&](TzxjdsForm *e) {
        Reception::fillRequired(e);
        e->reserveButton->click();
        e->DateEdit2->setIsoText(QStringLiteral("2010-06-01"));
        e->BitBtn1->click();
    });
    p->inList([](TzxjdForm *w) { w->SpeedButton4->click(); });
    QVERIFY(h->messages.isEmpty());
    // A reserved bed carries the enquiry's number as its occupant, and slotOf joins the state and
    // the occupant with a colon.
    QCOMPARE(p->slotOf("101", 3), QStringLiteral("预约:57"));
    QCOMPARE(h->count("咨询接待", "[编号]=57 and [预约房间]='101' and [床号]='3' and [楼宇]='一号楼' "
                                  "and [计划入住]='2010-06-01 00:00:00' and [预约撤销]=0"),
             1);
}

void TestEnquiries::displacementAndDeletion_data()
{
    QTest::addColumn<bool>("displacedFirst");
    QTest::newRow("the displaced enquiry deleted first") << true;
    QTest::newRow("the displacing enquiry deleted first") << false;
}

// Enquiry 1 holds bed 101-1 and enquiry 2 takes it over. Both are then deleted, in either order,
// and the bed may become free only when enquiry 2 goes, since its number is the one in the slot.
void TestEnquiries::displacementAndDeletion()
{
    QFETCH(bool, displacedFirst);
    const int held = p->enquiry(QStringLiteral("钱七"), QStringLiteral("2010-04-05 00:00:00"), QStringLiteral("101"), QStringLiteral("1"));
    // The fixture's enquiry writes only the enquiry's own row, so the bed is marked here. The
    // occupant '1' is the number of that first enquiry.
    h->exec("update [房间信息] set [1床]='预约',[合同1]='1' where [房间]='101'");
    // Cancel keeps the picker open and hands nothing back; OK hands the bed back.
    h->answers = {false, true};
    // Counts the clicks that were carried out; a check that fails in the picker leaves the action
    // early and the count below 2.
    int clicks = 0;
    h->onWindow(QStringLiteral("xzfjForm"), [&](QDialog *d) {
        auto *picker = static_cast<TxzfjForm *>(d);
        const int row = rowOf(picker->DBGrid1, 2, QStringLiteral("101"));
        // Column 5 is bed 1, as bed columns start after column 4. This click is answered with no,
        // the second with yes.
        clickCell(picker->DBGrid1, row, 5);
        ++clicks;
        QVERIFY(picker->isVisible());
        clickCell(picker->DBGrid1, row, 5);
        ++clicks;
    });
    p->inEditor([&](TzxjdsForm *e) {
        Reception::fillRequired(e);
        e->reserveButton->click();
        // The editor keeps the number of the enquiry it displaces, and the save needs it to cancel
        // that reservation.
        QCOMPARE(e->displacedEnquiryNo, held);
        QCOMPARE(e->Edit6->text() + u'-' + e->Edit7->text(), QStringLiteral("101-1"));
        e->DateEdit2->setIsoText(QStringLiteral("2010-06-01"));
        e->BitBtn1->click();
    });
    p->inList([](TzxjdForm *w) { w->SpeedButton4->click(); });
    QCOMPARE(clicks, 2);
    QCOMPARE(h->messages.size(), 2);
    QCOMPARE(h->messages[0].text, QStringLiteral("床位已被老人“钱七”于2010年4月5日预订，是否撤销？"));
    // The displaced enquiry stays in the table and is only marked as cancelled.
    QCOMPARE(h->count("咨询接待", "[编号]=1 and [预约撤销]<>0"), 1);
    QCOMPARE(p->slotOf("101", 1), QStringLiteral("预约:2"));

    h->clearMessages();
    p->inList([&](TzxjdForm *w) {
        // The deletion works on the list's current row, so the enquiry is looked up by its number
        // before each one.
        Reception::select(w, displacedFirst ? 1 : 2);
        w->SpeedButton6->click();
        // With enquiry 1 deleted first the bed still shows 2 and stays reserved; with enquiry 2
        // deleted first it is free at once, and the second deletion finds nothing to free.
        QCOMPARE(p->slotOf("101", 1), displacedFirst ? QStringLiteral("预约:2") : QStringLiteral("空闲:"));
        Reception::select(w, displacedFirst ? 2 : 1);
        w->SpeedButton6->click();
    });
    QCOMPARE(h->count("咨询接待"), 0);
    QCOMPARE(p->slotOf("101", 1), QStringLiteral("空闲:"));
}

void TestEnquiries::deletionLeavesASlotThatShowsAnotherAlone()
{
    p->enquiry(QStringLiteral("钱七"), QStringLiteral("2010-04-05 00:00:00"), QStringLiteral("101"), QStringLiteral("2"));
    // The bed was rewritten elsewhere and taken since; the reservation is still marked live.
    h->exec("update [房间信息] set [2床]='试住',[合同2]='010001' where [房间]='101'");
    p->inList([](TzxjdForm *w) { w->SpeedButton6->click(); });
    QCOMPARE(h->count("咨询接待"), 0);
    // The slot names contract 010001 and not the deleted enquiry, so both its state and its
    // occupant must survive.
    QCOMPARE(p->slotOf("101", 2), QStringLiteral("试住:010001"));
}

void TestEnquiries::modifyingAReservedEnquiryTouchesNoBed()
{
    p->enquiry(QStringLiteral("钱七"), QStringLiteral("2010-04-05 00:00:00"), QStringLiteral("101"), QStringLiteral("2"));
    // The editor refuses a reservation without a planned day and an enquiry without enquirer or
    // contact, so these are filled in for the save to go through.
    h->exec("update [咨询接待] set [计划入住]='2010-06-01 00:00:00',[咨询人]='王五',[联系方式]='1'");
    // The slot was freed meanwhile: a change of the enquiry does not take it again.
    p->inEditor([&](TzxjdsForm *e) {
        QVERIFY(!e->isNew);
        // An enquiry that already has a bed can't choose another one here.
        QVERIFY(!e->reserveButton->isEnabled());
        QCOMPARE(e->Edit6->text(), QStringLiteral("101"));
        e->Edit9->setText(QStringLiteral("改过"));
        e->BitBtn1->click();
    });
    p->inList([](TzxjdForm *w) { w->SpeedButton5->click(); });
    QVERIFY(h->messages.isEmpty());
    // The row was made without a receiving operator, and a change leaves that empty, while a new
    // enquiry stores the operator who is logged in.
    QCOMPARE(h->count("咨询接待", "[备注]='改过' and [预约房间]='101' and [状态]='咨询' and [接待人] is null"), 1);
    QCOMPARE(p->slotOf("101", 2), QStringLiteral("空闲:"));
}

void TestEnquiries::conditionsMatchLiterally_data()
{
    // Settings are written as control=value, separated by semicolons; the control is found by its
    // object name.
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("nothing set") << "" << QStringList{"甲'1", "乙%", "丙_", "丁"};
    // The quote must neither end the text inside the SQL nor be dropped.
    QTest::newRow("a quote in the elder") << "Edit2='" << QStringList{"甲'1"};
    // As a LIKE wildcard the percent sign would match all four rows; only the name that contains
    // it may be shown.
    QTest::newRow("a wildcard is itself") << "Edit2=%" << QStringList{"乙%"};
    QTest::newRow("state") << "ComboBox1=入住" << QStringList{"丁"};
    QTest::newRow("channel and enquirer") << "ComboBox3=电视;Edit1=李" << QStringList{"丙_"};
    // Both ends count: the rows of 2 May and 3 May are shown.
    QTest::newRow("enquiry dates") << "DateEdit1=2010-05-02;DateEdit2=2010-05-03" << QStringList{"乙%", "丙_"};
    // 20 May itself is included, 19 May is not, and the row without a planned day is left out.
    QTest::newRow("planned from") << "DateEdit3=2010-05-20" << QStringList{"甲'1", "丁"};
    // 甲'1 is cancelled and still shown. 乙% is planned for 19 May, a day too early, 丙_ has no bed,
    // and 丁 is already admitted.
    QTest::newRow("valid reservations, cancelled included") << "CheckBox1=1" << QStringList{"甲'1"};
}

void TestEnquiries::conditionsMatchLiterally()
{
    QFETCH(QString, settings);
    QFETCH(QStringList, shown);
    // The values follow the column list of the insert below; the last one is the cancelled mark.
    const char *rows[] = {
        "('咨询','2010-05-01 00:00:00','王五','甲''1','报纸','2010-05-20 00:00:00','101','1',1)",
        "('咨询','2010-05-02 00:00:00','王五','乙%','报纸','2010-05-19 00:00:00','101','2',0)",
        "('咨询','2010-05-03 00:00:00','李四','丙_','电视',null,'','',0)",
        "('入住','2010-05-04 00:00:00','李四','丁','报纸','2010-06-01 00:00:00','102','1',0)"};
    for (const char *r : rows)
        h->exec(QStringLiteral("insert into [咨询接待] ([状态],[咨询日期],[咨询人],[老人],[媒介渠道],[计划入住],[预约房间],"
                               "[床号],[预约撤销]) values ") + QString::fromUtf8(r));
    QStringList result;
    bool convertEnabled = true;
    p->inList([&](TzxjdForm *w) {
        // An empty setting gives no parts, so no control is touched and the query shows all rows.
        for (const QString &s : settings.split(u';', Qt::SkipEmptyParts)) {
            const QString name = s.section(u'=', 0, 0), value = s.section(u'=', 1);
            QWidget *c = w->findChild<QWidget *>(name);
            QVERIFY2(c, qPrintable(name));
            if (auto *date = qobject_cast<DateEdit *>(c))
                date->setIsoText(value);
            else if (auto *combo = qobject_cast<QComboBox *>(c))
                combo->setCurrentIndex(combo->findText(value));
            else if (auto *box = qobject_cast<QCheckBox *>(c))
                box->setChecked(true);
            else if (auto *edit = qobject_cast<QLineEdit *>(c))
                edit->setText(value);
        }
        w->BitBtn4->click();
        for (int r = 0; r < w->list()->rowCount(); ++r)
            result << w->list()->value(r, QStringLiteral("老人")).toString();
        // Read right after the query, so it tells the button's state for the row the query left
        // current.
        convertEnabled = w->BitBtn1->isEnabled();
        // Clearing keeps what is shown; the next query shows all again.
        w->BitBtn3->click();
        QCOMPARE(w->list()->rowCount(), result.size());
        w->BitBtn4->click();
        // Four rows show that clearing did empty the conditions, although the list had not changed
        // until this query.
        QCOMPARE(w->list()->rowCount(), 4);
    });
    QCOMPARE(result, shown);
    // 丁 is the one admitted row, so the button must be off only when it comes first in the result.
    QCOMPARE(convertEnabled, shown.value(0) != QStringLiteral("丁"));
}

// Admits a resident from a reserved enquiry, tries the same again, and then opens the enquiry once
// more to see that it is locked.
void TestEnquiries::conversionAdmitsOnceAndIsThenRefused()
{
    const int own = p->enquiry(QStringLiteral("赵六"), QStringLiteral("2010-04-05 00:00:00"), QStringLiteral("101"), QStringLiteral("2"));
    h->exec("update [房间信息] set [2床]='预约',[合同2]='1' where [房间]='101'");
    h->answers = {true};
    int shown = 0;
    h->onWindow(QStringLiteral("lrxxForm"), [&](QDialog *d) {
        ++shown;
        auto *w = static_cast<TlrxxForm *>(d);
        QCOMPARE(w->callerMode, int(TlrxxForm::FromEnquiry));
        // The reserved room and bed are handed to the resident record, which is saved without
        // choosing them again.
        QCOMPARE(w->edit(21)->text() + u'-' + w->edit(22)->text(), QStringLiteral("101-2"));
        w->combo(9)->setCurrentIndex(0);
        w->BitBtn1->click();
    });
    bool enabledAfter = true;
    p->inList([&](TzxjdForm *w) {
        QVERIFY(w->BitBtn1->isEnabled());
        w->BitBtn1->click();
        // The list must still stand on the same enquiry, or the button's state read next would
        // belong to another row.
        QCOMPARE(w->list()->value(QStringLiteral("编号")).toInt(), own);
        enabledAfter = w->BitBtn1->isEnabled();
        // However the button came to be pressed, the stored state refuses a second admission.
        w->BitBtn1->setEnabled(true);
        w->BitBtn1->click();
    });
    // The second press ended in the message and did not open the resident record again.
    QCOMPARE(shown, 1);
    QVERIFY(!enabledAfter);
    QCOMPARE(h->lastMessage(), QStringLiteral("该老人已经入住！"));
    QCOMPARE(h->count("老人信息"), 1);
    // The slot passes from the enquiry to the resident: trial stay instead of reserved, and the
    // contract number instead of the enquiry's.
    QCOMPARE(p->slotOf("101", 2), QStringLiteral("试住:010001"));
    // In SQLite a null in any part makes the whole joined text null, so this also proves that the
    // admission day was filled in.
    QCOMPARE(h->scalar("select [状态]||'|'||[预约撤销]||'|'||[入住登记] from [咨询接待]").toString(),
             QStringLiteral("入住|1|2010-05-20 00:00:00"));
    // Opened again, the admitted enquiry can only be viewed.
    p->inEditor([&](TzxjdsForm *e) {
        QVERIFY(!e->BitBtn1->isEnabled());
        QVERIFY(!e->reserveButton->isEnabled());
        e->BitBtn3->click();
    });
    p->inList([](TzxjdForm *w) { w->SpeedButton5->click(); });
}

void TestEnquiries::conversionOfARoomOrBedThatNoLongerExists_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("bed");
    // The fixture makes only rooms 101 and 102, and 101 has four beds, so neither 999-1 nor 101-5
    // exists.
    QTest::newRow("room removed") << "999" << "1";
    QTest::newRow("bed beyond the room's beds") << "101" << "5";
    QTest::newRow("bed that is no bed number") << "101" << "x";
}

void TestEnquiries::conversionOfARoomOrBedThatNoLongerExists()
{
    QFETCH(QString, room);
    QFETCH(QString, bed);
    p->enquiry(QStringLiteral("赵六"), QStringLiteral("2010-04-05 00:00:00"), room, bed);
    // If the record window never opened, this text would remain and the comparison with an empty
    // one would fail.
    QString shownBed = QStringLiteral("unset");
    h->onWindow(QStringLiteral("lrxxForm"), [&](QDialog *d) {
        auto *w = static_cast<TlrxxForm *>(d);
        // Fields 21 and 22 are the room and the bed, as the conversion test reads them. Joined
        // with field 20 they must give nothing, while the name below is still carried over.
        shownBed = w->edit(20)->text() + w->edit(21)->text() + w->edit(22)->text();
        QCOMPARE(w->edit(2)->text(), QStringLiteral("赵六"));
        // Without a bed the record is not saved.
        w->combo(9)->setCurrentIndex(0);
        w->BitBtn1->click();
        QVERIFY(w->isVisible());
        w->BitBtn3->click();
    });
    // The bed picker may open during this; the empty action makes it an expected window and
    // chooses no bed.
    h->onWindow(QStringLiteral("xzfjForm"), [](QDialog *) {});
    p->inList([](TzxjdForm *w) { w->BitBtn1->click(); });
    // The first message is the one about the missing bed; the refused save may add others after
    // it.
    QCOMPARE(h->messages.first().text, QStringLiteral("该房间床位不存在，请选择其它！"));
    QCOMPARE(shownBed, QString());
    QCOMPARE(h->count("老人信息"), 0);
    // The refused conversion leaves the enquiry open and its reservation as stored, even though
    // the bed doesn't exist.
    QCOMPARE(h->count("咨询接待", "[状态]='咨询' and [预约房间]=:r", {{"r", room}}), 1);
}

// Narrows two enquiries to one before printing: the report must follow the rows shown in the list,
// not the whole table.
void TestEnquiries::printCountsTheRowsShown()
{
    for (const char *name : {"甲", "乙"})
        p->enquiry(QString::fromUtf8(name), QStringLiteral("2010-04-05 00:00:00"));
    p->inList([](TzxjdForm *w) {
        w->Edit2->setText(QStringLiteral("乙"));
        w->BitBtn4->click();
        w->SpeedButton1->click();
    });
    QCOMPARE(TDorvPreview::openPreviews().size(), 1);
    // The texts of the first page are joined into one, so the title, the count and the absence of
    // the other name can be looked for without knowing their places.
    const QString text = TDorvPreview::openPreviews().constFirst()->QRPreview1->prepared()->page(1).texts().join(u'|');
    QVERIFY2(text.contains(QStringLiteral("咨询接待报表")) && text.contains(QStringLiteral("记录数：1")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("甲")));
}

// These tests open real windows and therefore need the full application that QTEST_MAIN sets up.
QTEST_MAIN(TestEnquiries)
#include "tst_enquiries.moc"
