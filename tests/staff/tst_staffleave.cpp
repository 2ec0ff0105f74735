// Staff leave in the running program: the list over this month so far, the literal name
// condition over a re-read range, the editor's checks in order, the active names it offers,
// the operator and day kept by a change, the delete and the report's heading and count.
#include "staff/ygqjform.h"
#include "staff/ygqjsform.h"
#include "tests/staff/stafffixture.h"

#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using namespace stafffixture;

// Drives the leave list and its editor through the main window's menu command and checks the
// outcome in the windows, the message log and the database. Qt Test runs init before and cleanup
// after each test function and data row, so a test starts from a freshly seeded program. Code
// passed to inList runs while the list is open, and a handler for the editor has to be registered
// before the button that opens it is clicked. A failed check inside a handler returns from that
// handler alone, so the checks after inList still run.
class TestStaffLeave : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void menuAsksTheRightAndOpensOnThisMonth();
    void queryRereadsTheRangeAndMatchesLiterally_data();
    void queryRereadsTheRangeAndMatchesLiterally();
    void refusedSaveWritesNothing_data();
    void refusedSaveWritesNothing();
    void addWritesTheOperatorAndKeepsTheCondition();
    void changeNeedsAnActiveNameAndKeepsTheOperator();
    void deleteAsksFirst();
    void printHeadsWithTheRangeAndCounts();

private:
    // This member hides the fixture's function of the same name, so the call inside must be
    // qualified; unqualified it would find the one-argument member and not compile.
    void inList(const std::function<void()> &action)
    {
        stafffixture::inList(*h, QStringLiteral("ygqjForm"), QStringLiteral("员工请假"), action);
    }
    // Owned by the test: init allocates it, and finish, which takes the pointer by reference,
    // deletes it and sets it back to null.
    ProgramHarness *h = nullptr;
};

void TestStaffLeave::init()
{
    h = new ProgramHarness;
    QVERIFY2(h->ok(), qPrintable(h->error()));
    QVERIFY(seed(*h));
    // The list opens on 2010-05-01 to 2010-05-20: 病假, 事假 and 探亲 fall inside, 年假 lies one day
    // before and 明天的 one day after. The dates are not in insertion order, so the expected lists
    // also show the sorting by leave date.
    const QList<QStringList> leaves = {
        {"王'五", "2010-05-03 00:00:00", "2010-05-05 00:00:00", "病假"},
        {"100%李", "2010-05-20 00:00:00", "", "事假"},
        {"张_三", "2010-05-10 00:00:00", "", "探亲"},
        {"Ab*c", "2010-04-30 00:00:00", "2010-05-02 00:00:00", "年假"},
        {"王'五", "2010-05-21 00:00:00", "", "明天的"},
    };
    // The operator and day stored here differ from the login's 超级用户 and 2010-05-20, so a change
    // that overwrote them would show. An empty return date is bound as null, marking a leave still
    // open.
    for (const QStringList &r : leaves)
        QVERIFY(h->exec("insert into [员工请假] ([员工姓名],[请假日期],[销假日期],[请假事由],[说明],[操作员],[操作日期]) "
                        "values (:a,:b,:c,:d,'','老王','2010-04-01 00:00:00')",
                        {{"a", r[0]}, {"b", r[1]}, {"c", r[2].isEmpty() ? QVariant() : QVariant(r[2])}, {"d", r[3]}}));
    QVERIFY(h->startAndLogin());
    QVERIFY(ygqjForm && ygqjsForm);
    // Drops whatever start and login reported, so the message checks in the tests cover the test's
    // own steps.
    h->clearMessages();
}

void TestStaffLeave::cleanup()
{
    finish(h);
}

void TestStaffLeave::menuAsksTheRightAndOpensOnThisMonth()
{
    // The helper ends by granting the right to the same operator and clearing the messages, so the
    // opening below succeeds and the last check covers that opening alone.
    refusedByTheMenu(*h, QStringLiteral("员工请假"), QStringLiteral("ygqjForm"));
    inList([&] {
        QCOMPARE(ygqjForm->DateEdit1->isoText(), QStringLiteral("2010-05-01"));
        QCOMPARE(ygqjForm->DateEdit2->isoText(), QStringLiteral("2010-05-20"));
        QCOMPARE(shown(ygqjForm, "请假事由"), QStringList({"病假", "探亲", "事假"}));
        QVERIFY(ygqjForm->DBGrid1->isColumnHidden(0));
        QCOMPARE(ygqjForm->DBGrid1->columnWidth(5), 230);
        // A leave still open shows no return date.
        QCOMPARE(ygqjForm->DBGrid1->model()->index(2, 3).data().toString(), QString());
    });
    QVERIFY(h->messages.isEmpty());
}

void TestStaffLeave::queryRereadsTheRangeAndMatchesLiterally_data()
{
    QTest::addColumn<QString>("conditions");
    QTest::addColumn<QStringList>("reasons");
    QTest::newRow("range widened to April") << "DateEdit1=2010-04-30" << QStringList{"年假", "病假", "探亲", "事假"};
    QTest::newRow("range to tomorrow") << "DateEdit2=2010-05-21" << QStringList{"病假", "探亲", "事假", "明天的"};
    QTest::newRow("quote") << "Edit1='" << QStringList{"病假"};
    QTest::newRow("percent") << "Edit1=%" << QStringList{"事假"};
    QTest::newRow("underscore, trimmed") << "Edit1= _ " << QStringList{"探亲"};
    // The asterisk occurs in Ab*c alone, whose leave of 04-30 precedes the start of 05-01, so
    // nothing is left; taken as a wildcard it would return the three rows of the range.
    QTest::newRow("asterisk, outside the range") << "Edit1=*" << QStringList{};
    // 王'五 has leaves on 05-03 and 05-21; the second comes in because the end moves from 05-20 to
    // 05-31 in the same query.
    QTest::newRow("name over a wider range") << "Edit1=五;DateEdit2=2010-05-31" << QStringList{"病假", "明天的"};
}

void TestStaffLeave::queryRereadsTheRangeAndMatchesLiterally()
{
    QFETCH(QString, conditions);
    QFETCH(QStringList, reasons);
    inList([&] {
        setControls(ygqjForm, conditions);
        ygqjForm->BitBtn2->click();
        QCOMPARE(shown(ygqjForm, "请假事由"), reasons);
    });
    QVERIFY(h->messages.isEmpty());
}

void TestStaffLeave::refusedSaveWritesNothing_data()
{
    QTest::addColumn<int>("name");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no one chosen") << -1 << "病假" << "2010-05-20" << "请选择请假员工！" << "ComboBox1";
    // Name, reason and date are wrong together, yet the message expected is the one for the name,
    // which pins the order of the checks.
    QTest::newRow("the name before the reason") << -1 << " " << "" << "请选择请假员工！" << "ComboBox1";
    QTest::newRow("blank reason") << 0 << "  " << "2010-05-20" << "请输入请假事由！" << "Edit1";
    QTest::newRow("no leave date") << 1 << "病假" << "" << "请输入正确的请假日期！" << "DateEdit1";
}

void TestStaffLeave::refusedSaveWritesNothing()
{
    QFETCH(int, name);
    QFETCH(QString, reason);
    QFETCH(QString, from);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    // Set inside the editor's handler and read after it, so the test also fails if the editor
    // never opened.
    bool stayed = false;
    h->onWindow(QStringLiteral("ygqjsForm"), [&](QDialog *) {
        ygqjsForm->ComboBox1->setCurrentIndex(name);
        ygqjsForm->Edit1->setText(reason);
        ygqjsForm->DateEdit1->setIsoText(from);
        ygqjsForm->BitBtn1->click();
        QCOMPARE(h->lastMessage(), message);
        QCOMPARE(h->messages.last().kind, Messages::Kind::Warning);
        QCOMPARE(ygqjsForm->focusWidget()->objectName(), focus);
        stayed = ygqjsForm->isVisible();
    });
    inList([&] { ygqjForm->SpeedButton4->click(); });
    QVERIFY(stayed);
    QCOMPARE(h->messages.size(), 1);
    QCOMPARE(h->count("员工请假"), 5);
}

void TestStaffLeave::addWritesTheOperatorAndKeepsTheCondition()
{
    h->onWindow(QStringLiteral("ygqjsForm"), [&](QDialog *) {
        TygqjsForm *e = ygqjsForm;
        QVERIFY(e->isNew);
        // Only the staff "在职" and "试用", none chosen.
        QCOMPARE(e->ComboBox1->count(), 2);
        QCOMPARE(e->ComboBox1->itemText(1), QStringLiteral("100%李"));
        QCOMPARE(e->ComboBox1->currentIndex(), -1);
        QCOMPARE(e->DateEdit1->isoText(), QStringLiteral("2010-05-20"));
        QVERIFY(e->DateEdit2->isBlank());
        e->ComboBox1->setCurrentIndex(1);
        e->Edit1->setText(QStringLiteral(" 婚假 "));
        e->DateEdit1->setIsoText(QStringLiteral("2010-05-08"));
        e->Memo1->setPlainText(QStringLiteral(" 三天\n"));
        e->BitBtn1->click();
    });
    inList([&] {
        setControls(ygqjForm, "Edit1=李");
        ygqjForm->BitBtn2->click();
        ygqjForm->SpeedButton4->click();
        // The condition 李 is still in force after the save, and the new leave of 05-08 sorts
        // before the one of 05-20.
        QCOMPARE(shown(ygqjForm, "请假事由"), QStringList({"婚假", "事假"}));
    });
    QVERIFY(h->messages.isEmpty());
    // One row must meet the whole condition: reason and note stored without their outer spaces and
    // line break, the blank return date as null, and the operation day at midnight.
    QCOMPARE(h->count("员工请假", "[员工姓名]='100%李' and [请假事由]='婚假' and [说明]='三天' and [请假日期]='2010-05-08 00:00:00' "
                                  "and [销假日期] is null and [操作员]='超级用户' and [操作日期]='2010-05-20 00:00:00'"),
             1);
}

// 张_三 has retired since the leave: the name must be chosen again among the active staff.
void TestStaffLeave::changeNeedsAnActiveNameAndKeepsTheOperator()
{
    int opened = 0;
    h->onWindow(QStringLiteral("ygqjsForm"), [&](QDialog *) {
        TygqjsForm *e = ygqjsForm;
        ++opened;
        QVERIFY(!e->isNew);
        QCOMPARE(e->ComboBox1->currentIndex(), -1);
        QCOMPARE(e->Edit1->text(), QStringLiteral("探亲"));
        QCOMPARE(e->DateEdit1->isoText(), QStringLiteral("2010-05-10"));
        QVERIFY(e->DateEdit2->isBlank());
        // The stored name 张_三 is not among the entries, so nothing is selected and this first save
        // is refused. That refusal is the single message counted at the end; the second save
        // passes.
        e->BitBtn1->click();
        QCOMPARE(h->lastMessage(), QStringLiteral("请选择请假员工！"));
        e->ComboBox1->setCurrentIndex(0);
        e->DateEdit2->setIsoText(QStringLiteral("2010-05-12"));
        e->BitBtn1->click();
    });
    inList([&] {
        // Makes the 探亲 row current before the change button is clicked, since the button works on
        // the current row.
        QVERIFY(ygqjForm->list()->locate(QStringLiteral("请假事由"), QStringLiteral("探亲")));
        ygqjForm->SpeedButton5->click();
    });
    QCOMPARE(opened, 1);
    QCOMPARE(h->messages.size(), 1);
    // The quote in the name is doubled because this condition is SQL text, unlike the bound values
    // in init.
    QCOMPARE(h->count("员工请假", "[员工姓名]='王''五' and [请假事由]='探亲' and [销假日期]='2010-05-12 00:00:00' "
                                  "and [操作员]='老王' and [操作日期]='2010-04-01 00:00:00'"),
             1);
    QCOMPARE(h->count("员工请假", "[员工姓名]='张_三'"), 0);
}

void TestStaffLeave::deleteAsksFirst()
{
    inList([&] {
        // The answer must be in place before the click, because the question is asked while the
        // click is being handled. No row is selected here, so the first one, 病假, is the one
        // deleted.
        h->answers = {false};
        ygqjForm->SpeedButton6->click();
        QCOMPARE(h->lastMessage(), QStringLiteral("确定删除该请假记录吗？"));
        QCOMPARE(shown(ygqjForm, "请假事由").size(), 3);
        h->answers = {true};
        ygqjForm->SpeedButton6->click();
        QCOMPARE(shown(ygqjForm, "请假事由"), QStringList({"探亲", "事假"}));
    });
    QCOMPARE(h->count("员工请假"), 4);
    QCOMPARE(h->count("员工请假", "[请假事由]='病假'"), 0);
}

void TestStaffLeave::printHeadsWithTheRangeAndCounts()
{
    QStringList title, heads, summary;
    inList([&] {
        setControls(ygqjForm, "Edit1=五;DateEdit2=2010-05-31");
        ygqjForm->BitBtn2->click();
        ygqjForm->SpeedButton1->click();
        // cleanup deletes the open previews after each test, so the first one here belongs to this
        // click. Pages count from 1, which makes pageCount() the last page, where the summary
        // stands.
        const PreparedReport *pages = TDorvPreview::openPreviews().first()->QRPreview1->prepared();
        title = pages->page(1).texts(BandType::Title);
        heads = pages->page(1).texts(BandType::ColumnHeader);
        summary = pages->page(pages->pageCount()).texts(BandType::Summary);
    });
    QCOMPARE(title, QStringList({"员工请假报表", "统计日期：2010-05-01 至 2010-05-31", "打印时间：2010-05-20 09:00"}));
    QCOMPARE(heads, QStringList({"员工姓名", "请假日期", "销假日期", "请假事由", "说    明", "操作员"}));
    // Within 05-01 to 05-31 the name 五 matches the leaves of 05-03 and 05-21, hence two records.
    QCOMPARE(summary, QStringList({"记录数：2"}));
}

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included below or
// the test slots would not link.
QTEST_MAIN(TestStaffLeave)
#include "tst_staffleave.moc"
