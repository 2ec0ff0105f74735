// The resident list "老人资料": its two entries, the fourteen conditions matched literally, void
// and delete touching exactly the tables they name, the printed list and the export.
#include "core/mainform.h"
#include "core/nurvodmform.h"
#include "core/rights.h"
#include "core/windowregistry.h"
#include "platform/dataset.h"
#include "platform/fields.h"
#include "platform/report/dorvpreview.h"
#include "residents/lrzlform.h"
#include "residents/residentpanel.h"
#include "tests/harness/program/programharness.h"
#include "tests/residents/residentfixture.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace residentfixture;

namespace {
// Every per-resident table the delete empties, and those it leaves alone.
const QStringList kDeleted = {"办理退住", "来访登记", "老人初始费", "老人护理", "老人缴费明细", "老人亲属",
                              "老人请假", "老人事故", "老人特殊服务", "老人现金记账", "老人银行明细"};
const QStringList kKept = {"缴费单号", "咨询接待", "临时缴费明细1", "临时老人亲属"};
}

// Runs the list window through its two menu entries against a database that init fills with four
// residents and two rooms. inList opens the window and runs an action in it, listed reads the
// contract numbers in display order, and slot reads one field of a room. Void and delete act on
// the current row, so tests call locate before clicking. Rights, answers to questions and extra
// rows are set up before the window opens, and the tables are checked mostly after it has closed.
class TestResidentList : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void entries();
    void conditions_data();
    void conditions();
    void clearAndReopenShowEveryone();
    void voidRefusals_data();
    void voidRefusals();
    void voidTrialResident();
    void deleteTouchesTheNamedTables();
    void freedBedHoldsAnEmptyOccupant_data();
    void freedBedHoldsAnEmptyOccupant();
    void aFailureWritesNothing();
    void printAndExport();

private:
    // Opens the list through the main window's entry and runs the action in it.
    void inList(const QString &entry, const std::function<void(TlrzlForm *)> &action);
    QStringList listed() const;
    QString slot(const QString &room, const QString &field) const;
    // Created in init and deleted in cleanup for each test; the helpers depend on it.
    ProgramHarness *h = nullptr;
};

void TestResidentList::init()
{
    h = new ProgramHarness;
    QVERIFY2(h->ok(), qPrintable(h->error()));
    QVERIFY(h->startAndLoginWithoutReminders());
    // The three lookup rows feed ComboBox3, ComboBox4 and ComboBox5, and 张三 below uses each of
    // them.
    QVERIFY(h->exec("insert into [护理级别信息] ([护理级别]) values ('一级')"));
    QVERIFY(h->exec("insert into [本人成分] ([编号],[内容]) values (1,'工人')"));
    QVERIFY(h->exec("insert into [员工信息] ([状态],[姓名]) values ('在职','王护')"));
    QVERIFY(addResident(h, "010001", {{"状态", "入住"}, {"姓名", "张三"}, {"性别", "男"}, {"护理级别", "一级"},
                                      {"成分", "工人"}, {"护理员", "王护"}, {"房间", "101"}, {"床位", "1"},
                                      {"户籍", "杭州"}, {"入住日期", "2010-03-01 00:00:00"}, {"老人亲属", "张小 "}}));
    // The quote in the name and the percent sign in the relative are there for conditions(), where
    // they must match as plain characters.
    QVERIFY(addResident(h, "010002", {{"状态", "试住"}, {"姓名", "李'四"}, {"性别", "女"}, {"房间", "101"}, {"床位", "2"},
                                      {"入住日期", "2010-05-20 00:00:00"}, {"老人亲属", "李%小 "}}));
    // Holds the star and the underscore for the same purpose. It is also the one resident with a
    // leaving date, and its room and bed are those now held by 010104.
    QVERIFY(addResident(h, "010003", {{"状态", "退住"}, {"姓名", "王*五"}, {"性别", "男"}, {"房间", "102"}, {"床位", "1"},
                                      {"户籍", "杭州_西湖"}, {"入住日期", "2009-01-10 00:00:00"},
                                      {"出院日期", "2010-04-30 00:00:00"}}));
    // [初始费] set to 1 is what makes voiding this trial resident impossible in voidRefusals.
    QVERIFY(addResident(h, "010104", {{"状态", "试住"}, {"姓名", "赵六"}, {"性别", "女"}, {"房间", "102"}, {"床位", "1"},
                                      {"入住日期", "2010-05-20 00:00:00"}, {"初始费", 1}}));
    // Room 101: 张三 in bed 1, 李四 on trial in bed 2; room 102 bed 1 passed from 王五 to 赵六.
    QVERIFY(h->exec("insert into [房间信息] ([房间],[1床],[2床],[合同1],[合同2]) values ('101','使用','试住','010001','010002')"));
    QVERIFY(h->exec("insert into [房间信息] ([房间],[1床],[2床],[合同1],[合同2]) values ('102','试住','空闲','010104','')"));
}

// Printing leaves preview windows open past the test, so they are deleted first, while the harness
// still exists.
void TestResidentList::cleanup()
{
    for (TDorvPreview *p : TDorvPreview::openPreviews())
        delete p;
    delete h;
    h = nullptr;
}

void TestResidentList::inList(const QString &entry, const std::function<void(TlrzlForm *)> &action)
{
    // Tells a command that ran without opening the list from one that opened it; without this flag
    // the checks inside the action could be skipped unnoticed.
    bool shown = false;
    h->onWindow("lrzlForm", [&](QDialog *d) {
        shown = true;
        action(static_cast<TlrzlForm *>(d));
    });
    // Returns once the list has closed. The entry must be allowed for the current operator, so
    // refused entries are tested with runCommand directly.
    QVERIFY(mainForm->runCommand(entry));
    QVERIFY(shown);
}

// Goes through the window's own dataset, so the result follows its current filter and order. A
// closed dataset gives an empty list.
QStringList TestResidentList::listed() const
{
    Dataset *rows = lrzlForm->list();
    QStringList out;
    for (int r = 0; rows->isOpen() && r < rows->rowCount(); ++r)
        out << rows->value(r, QStringLiteral("合同号")).toString();
    return out;
}

// The field name is placed into the statement because a column cannot be bound, while the room is
// bound as a value. Null and empty text both come back as an empty string, so a test that has to
// tell them apart must ask in SQL.
QString TestResidentList::slot(const QString &room, const QString &field) const
{
    return h->scalar(QStringLiteral("select [%1] from [房间信息] where [房间]=:r").arg(field), {{"r", room}}).toString();
}

void TestResidentList::entries()
{
    int opened = 0;
    // Counts the record windows and rejects each one, so that the double-click or button that
    // opened it can return.
    h->onWindow("lrxxForm", [&](QDialog *d) {
        ++opened;
        d->reject();
    });
    // "老人查询": look up only; a double-click opens nothing.
    inList(QStringLiteral("老人查询"), [&](TlrzlForm *w) {
        QVERIFY(w->windowState() & Qt::WindowMaximized);
        for (QToolButton *b : {w->SpeedButton4, w->SpeedButton5, w->SpeedButton6, w->SpeedButton7})
            QVERIFY(!b->isEnabled());
        for (QToolButton *b : {w->SpeedButton1, w->SpeedButton2, w->SpeedButton3})
            QVERIFY(b->isEnabled());
        QCOMPARE(w->findChild<QToolButton *>("SpeedButton6")->text(), QStringLiteral("作废"));
        QCOMPARE(w->findChild<QToolButton *>("SpeedButton7")->text(), QStringLiteral("删除"));
        // Every resident, by state code then contract number; 24 columns shown.
        QCOMPARE(listed(), QStringList({"010002", "010104", "010001", "010003"}));
        // Column numbers start at 0, so 23 is the last column shown and 24 the first hidden one.
        QCOMPARE(w->DBGrid1->columnWidth(21), 150);
        QVERIFY(!w->DBGrid1->isColumnHidden(23));
        QVERIFY(w->DBGrid1->isColumnHidden(24));
        emit w->DBGrid1->doubleClicked(w->DBGrid1->model()->index(0, 2));
        QCOMPARE(opened, 0);
        // One level is seeded, yet the box has two entries: index 0 is a leading entry, and the
        // lookup values start at index 1.
        QCOMPARE(w->ComboBox3->count(), 2);
        QCOMPARE(w->ComboBox4->itemText(1), QStringLiteral("工人"));
        QCOMPARE(w->ComboBox5->itemText(1), QStringLiteral("王护"));
    });
    // Closing the window also closes its dataset.
    QVERIFY(!lrzlForm->list()->isOpen());
    // "入住管理": the record window for the row double-clicked, and for a new resident.
    inList(QStringLiteral("入住管理"), [&](TlrzlForm *w) {
        for (QToolButton *b : {w->SpeedButton4, w->SpeedButton5, w->SpeedButton6, w->SpeedButton7})
            QVERIFY(b->isEnabled());
        emit w->DBGrid1->doubleClicked(w->DBGrid1->model()->index(0, 2));
        QCOMPARE(opened, 1);
        w->SpeedButton4->click();
        QCOMPARE(opened, 2);
    });
    QCOMPARE(h->messages.size(), 0);

    // This operator has no rights row, so the command returns false with a message and the list
    // does not open.
    currentOperator() = QStringLiteral("无权者");
    QVERIFY(!mainForm->runCommand(QStringLiteral("入住管理")));
    QCOMPARE(h->lastMessage(), QStringLiteral("对不起，您无权进行入住管理操作！"));
    // With the entry granted, 修改 asks its own right once.
    QVERIFY(h->exec("insert into [工作人员操作权限] ([操作人员],[系统功能名称],[操作权限]) values ('无权者','入住管理',1)"));
    h->clearMessages();
    inList(QStringLiteral("入住管理"), [&](TlrzlForm *w) { w->SpeedButton5->click(); });
    // Exactly one message: the entry itself passes silently, and the button refuses once.
    QCOMPARE(h->messages.size(), 1);
    QCOMPARE(h->lastMessage(), QStringLiteral("对不起，您无权进行修改老人信息！"));
    // The refused 修改 opened no record window; the count is still that of the two openings above.
    QCOMPARE(opened, 2);
}

// Each row sets one condition and names the contracts expected in display order: the trial
// residents 010002 and 010104, then 010001, then 010003.
void TestResidentList::conditions_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("contracts");
    QTest::newRow("state") << "ComboBox1" << "试住" << QStringList{"010002", "010104"};
    QTest::newRow("sex") << "ComboBox2" << "女" << QStringList{"010002", "010104"};
    QTest::newRow("level") << "ComboBox3" << "一级" << QStringList{"010001"};
    QTest::newRow("background") << "ComboBox4" << "工人" << QStringList{"010001"};
    QTest::newRow("carer") << "ComboBox5" << "王护" << QStringList{"010001"};
    QTest::newRow("name") << "Edit1" << "张" << QStringList{"010001"};
    QTest::newRow("name, a quote") << "Edit1" << "'" << QStringList{"010002"};
    // As a wildcard a star would match every name; taken literally it finds 王*五 alone.
    QTest::newRow("name, a star") << "Edit1" << "*" << QStringList{"010003"};
    // Blanks are trimmed to nothing, and an empty field sets no condition, so all four residents
    // stay.
    QTest::newRow("name, blanks only") << "Edit1" << "   " << QStringList{"010002", "010104", "010001", "010003"};
    // An unescaped percent sign would match any relative; here it must find just 李%小.
    QTest::newRow("relative, a percent") << "Edit2" << "%" << QStringList{"010002"};
    QTest::newRow("relative") << "Edit2" << "张小" << QStringList{"010001"};
    QTest::newRow("contract") << "Edit3" << "0101" << QStringList{"010104"};
    // The blanks around the number are dropped before matching.
    QTest::newRow("room") << "Edit4" << " 102 " << QStringList{"010104", "010003"};
    QTest::newRow("registration, an underscore") << "Edit5" << "_" << QStringList{"010003"};
    // The bound includes its own day: 010001 was admitted on 2010-03-01 and is listed.
    QTest::newRow("admitted from") << "DateEdit1" << "2010-03-01" << QStringList{"010002", "010104", "010001"};
    // The same date goes into both bounds, so the range is a single day and still finds the two
    // admitted on it.
    QTest::newRow("admitted on the day") << "DateEdit1+2" << "2010-05-20" << QStringList{"010002", "010104"};
    QTest::newRow("admitted up to") << "DateEdit2" << "2010-03-01" << QStringList{"010001", "010003"};
    QTest::newRow("left from: never those who did not leave") << "DateEdit3" << "2000-01-01" << QStringList{"010003"};
    // 010003 left on 2010-04-30, one day too late, and residents without a leaving date do not
    // count as having left earlier. Nothing remains.
    QTest::newRow("left up to") << "DateEdit4" << "2010-04-29" << QStringList{};
}

void TestResidentList::conditions()
{
    QFETCH(QString, object);
    QFETCH(QString, value);
    QFETCH(QStringList, contracts);
    inList(QStringLiteral("老人查询"), [&](TlrzlForm *w) {
        QVERIFY(w->windowState() & Qt::WindowMaximized);
        // No widget has this name; it stands for filling both admission dates. For the other rows
        // findChild returns null when the type does not fit, so the chain picks date box, combo
        // box or line edit by itself.
        if (object == QStringLiteral("DateEdit1+2")) {
            w->DateEdit1->setIsoText(value);
            w->DateEdit2->setIsoText(value);
        } else if (auto *date = w->findChild<DateEdit *>(object)) {
            date->setIsoText(value);
        } else if (auto *box = w->findChild<QComboBox *>(object)) {
            box->setCurrentText(value);
        } else {
            w->findChild<QLineEdit *>(object)->setText(value);
        }
        w->BitBtn2->click();
        QCOMPARE(listed(), contracts);
        // The conditions join: 试住 women named 李.
        w->ComboBox1->setCurrentText(QStringLiteral("试住"));
        w->BitBtn2->click();
        // A further condition can only narrow the list, so whatever is left must be among the
        // contracts expected for this row. For the "level" row, 试住 rules out 010001 and the loop
        // has nothing to check.
        for (const QString &c : listed())
            QVERIFY(contracts.contains(c));
    });
}

void TestResidentList::clearAndReopenShowEveryone()
{
    const QStringList everyone = {"010002", "010104", "010001", "010003"};
    inList(QStringLiteral("老人查询"), [&](TlrzlForm *w) {
        QVERIFY(w->windowState() & Qt::WindowMaximized);
        w->ComboBox1->setCurrentText(QStringLiteral("入住"));
        w->Edit1->setText(QStringLiteral("张"));
        w->DateEdit3->setIsoText(QStringLiteral("2010-01-01"));
        w->BitBtn2->click();
        // 张三 meets the state and the name but never left, so the leaving date rules him out too.
        QCOMPARE(listed(), QStringList());
        // Cleared, the filter stays until the next query.
        w->BitBtn1->click();
        QCOMPARE(w->ComboBox1->currentIndex(), 0);
        QCOMPARE(w->Edit1->text(), QString());
        QVERIFY(w->DateEdit3->isBlank());
        QCOMPARE(listed(), QStringList());
        w->BitBtn2->click();
        QCOMPARE(listed(), everyone);
        w->Edit1->setText(QStringLiteral("张"));
        w->BitBtn2->click();
        // The window closes with this filter on, which gives the check after it something to
        // detect.
        QCOMPARE(listed(), QStringList({"010001"}));
    });
    // The filter must be gone after closing, and the second opening must show blank fields and all
    // four residents.
    QVERIFY(!lrzlForm->list()->isFiltered());
    inList(QStringLiteral("老人查询"), [&](TlrzlForm *w) {
        QVERIFY(w->windowState() & Qt::WindowMaximized);
        QCOMPARE(w->Edit1->text(), QString());
        QCOMPARE(listed(), everyone);
    });
}

// The first two rows are refused before any question. In the third the question is asked and
// answered no.
void TestResidentList::voidRefusals_data()
{
    QTest::addColumn<QString>("contract");
    QTest::addColumn<QString>("message");
    QTest::newRow("not on trial") << "010001" << "只有为试住状态的老人信息才能作废！";
    QTest::newRow("initial fees paid") << "010104" << "老人已交过保证金，请办理退住！";
    QTest::newRow("cancelled") << "010002" << "确定将该老人信息作废吗？";
}

void TestResidentList::voidRefusals()
{
    QFETCH(QString, contract);
    QFETCH(QString, message);
    // Used by the "cancelled" row alone; the other two end in a warning and ask nothing.
    h->answers = {false};
    inList(QStringLiteral("入住管理"), [&](TlrzlForm *w) {
        QVERIFY(w->list()->locate(QStringLiteral("合同号"), contract));
        w->SpeedButton6->click();
    });
    // One message in each case: a refused void must not go on to ask for confirmation.
    QCOMPARE(h->messages.size(), 1);
    QCOMPARE(h->lastMessage(), message);
    // The confirming question is recognised by its first character; the two refusals must be
    // warnings.
    QCOMPARE(h->messages.last().kind, message.startsWith(u'确') ? Messages::Kind::Question : Messages::Kind::Warning);
    // None of the three cases may leave a trace, neither in a resident's state nor in the bed of
    // 010002.
    QCOMPARE(h->count("老人信息", "[状态]='作废'"), 0);
    QCOMPARE(slot("101", "2床"), QStringLiteral("试住"));
}

void TestResidentList::voidTrialResident()
{
    QVERIFY(h->exec("insert into [老人亲属] ([合同号],[姓名]) values ('010002','李小')"));
    // A fee item alone does not block the void. 010002 has no [初始费] set on the resident, unlike
    // 010104, so the void below goes through.
    QVERIFY(h->exec("insert into [老人初始费] ([合同号],[编码],[项目],[金额]) values ('010002','01','押金',2000)"));
    // 李四 is on the dashboard, about to be voided; 王五 left bed 1 of room 102 long ago.
    QVERIFY(ShowResident(QStringLiteral("010002")));
    // 010005 claims bed 1 of room 102, but the room row names 010104 as its occupant. Freeing a
    // bed by the resident's fields alone would evict the wrong person.
    QVERIFY(addResident(h, "010005", {{"状态", "试住"}, {"姓名", "孙七"}, {"房间", "102"}, {"床位", "1"}}));
    inList(QStringLiteral("入住管理"), [&](TlrzlForm *w) {
        QVERIFY(w->list()->locate(QStringLiteral("合同号"), QStringLiteral("010002")));
        w->SpeedButton6->click();
        // The row stays where it was, voided.
        QCOMPARE(w->list()->text(QStringLiteral("状态")), QStringLiteral("作废"));
        // Voiding the resident on display empties the dashboard's contract number.
        QCOMPARE(mainForm->dashboardLabel(25)->text(), QString());
        // Another resident on the dashboard stays there.
        QVERIFY(ShowResident(QStringLiteral("010001")));
        QVERIFY(w->list()->locate(QStringLiteral("合同号"), QStringLiteral("010005")));
        w->SpeedButton6->click();
        QCOMPARE(mainForm->dashboardLabel(25)->text(), QStringLiteral("010001"));
    });
    // The state and the sort code change together: [顺序] becomes 9.
    QCOMPARE(h->scalar("select [状态]||[顺序] from [老人信息] where [合同号]='010002'").toString(), QStringLiteral("作废9"));
    QCOMPARE(slot("101", "2床"), QStringLiteral("空闲"));
    QCOMPARE(slot("101", "合同2"), QString());
    // The neighbouring bed in the same room row must not be touched.
    QCOMPARE(slot("101", "1床"), QStringLiteral("使用"));
    // Relatives and fees stay; the dashboard no longer shows the voided resident.
    QCOMPARE(h->count("老人亲属", "[合同号]='010002'"), 1);
    QCOMPARE(h->count("老人初始费", "[合同号]='010002'"), 1);
    // 孙七's bed belongs to 赵六: voiding 孙七 leaves it.
    QCOMPARE(h->scalar("select [状态] from [老人信息] where [合同号]='010005'").toString(), QStringLiteral("作废"));
    QCOMPARE(slot("102", "1床"), QStringLiteral("试住"));
    QCOMPARE(slot("102", "合同1"), QStringLiteral("010104"));

    // The right is asked first, worded as a record command.
    currentOperator() = QStringLiteral("无权者");
    QVERIFY(h->exec("insert into [工作人员操作权限] ([操作人员],[系统功能名称],[操作权限]) values ('无权者','入住管理',1)"));
    h->clearMessages();
    inList(QStringLiteral("入住管理"), [&](TlrzlForm *w) { w->SpeedButton6->click(); });
    QCOMPARE(h->lastMessage(), QStringLiteral("对不起，您无权进行作废老人信息！"));
}

// Fills each table of kDeleted for two residents, deletes both from the list and expects those
// tables to be empty. Single rows in tables outside kDeleted must survive, and the scratch payment
// lines of the resident on display must go.
void TestResidentList::deleteTouchesTheNamedTables()
{
    auto fill = [&](const QString &contract) {
        for (const QString &table : kDeleted)
            QVERIFY(h->exec(QStringLiteral("insert into [%1] ([合同号]) values (:h)").arg(table), {{"h", contract}}));
    };
    fill(QStringLiteral("010001"));
    fill(QStringLiteral("010003"));
    QVERIFY(h->exec("insert into [缴费单号] ([缴费单号]) values ('1005200001')"));
    QVERIFY(h->exec("insert into [咨询接待] ([老人]) values ('张三')"));
    QVERIFY(h->exec("insert into [临时老人亲属] ([姓名]) values ('张小')"));
    // A last payment date and a monthly fee are set before the resident is shown, so that showing
    // 010001 leaves lines in 临时缴费明细1.
    QVERIFY(h->exec("update [老人信息] set [最后缴费时间]='2010-04-01 00:00:00',[月费用]=1500 where [合同号]='010001'"));
    QVERIFY(ShowResident(QStringLiteral("010001")));
    // Makes the check for 0 at the end meaningful: there were lines to clear.
    QVERIFY(h->count("临时缴费明细1") > 0);

    // One answer for each click on SpeedButton7, used in order: the first delete is cancelled, the
    // next two go ahead.
    h->answers = {false, true, true};
    inList(QStringLiteral("入住管理"), [&](TlrzlForm *w) {
        QVERIFY(w->list()->locate(QStringLiteral("合同号"), QStringLiteral("010001")));
        w->SpeedButton7->click(); // cancelled
        QCOMPARE(h->lastMessage(), QStringLiteral("删除该老人其相关信息将一起删除！真的要删除吗？"));
        // The cancelled delete leaves all four residents.
        QCOMPARE(h->count("老人信息"), 4);
        w->SpeedButton7->click();
        // The next row becomes current.
        QCOMPARE(w->list()->text(QStringLiteral("合同号")), QStringLiteral("010003"));
        // No locate is needed: after 010001 is gone the current row is 010003, the one that
        // followed it in the list.
        w->SpeedButton7->click();
        QCOMPARE(listed(), QStringList({"010002", "010104"}));
    });
    for (const QString &table : kDeleted)
        QVERIFY2(h->count(table) == 0, qPrintable(table));
    QCOMPARE(h->count("老人信息"), 2);
    QCOMPARE(h->count("缴费单号"), 1);
    QCOMPARE(h->count("咨询接待"), 1);
    QCOMPARE(h->count("临时老人亲属"), 1);
    // 张三's bed is free; 王五's old bed stays with 赵六.
    QCOMPARE(slot("101", "1床"), QStringLiteral("空闲"));
    QCOMPARE(slot("101", "合同1"), QString());
    QCOMPARE(slot("101", "2床"), QStringLiteral("试住"));
    QCOMPARE(slot("102", "合同1"), QStringLiteral("010104"));
    QCOMPARE(mainForm->dashboardLabel(25)->text(), QString());
    QCOMPARE(h->count("临时缴费明细1"), 0);
}

// A statement that fails halfway leaves every table as it was: void and delete are one transaction.
void TestResidentList::freedBedHoldsAnEmptyOccupant_data()
{
    // Void and delete share one expectation, so the row carries nothing but the name of the button
    // to click.
    QTest::addColumn<QString>("button");
    QTest::newRow("voided") << "SpeedButton6";
    QTest::newRow("deleted") << "SpeedButton7";
}

// 李四's bed is free again with empty text for its occupant, never Null, as a free bed has.
void TestResidentList::freedBedHoldsAnEmptyOccupant()
{
    QFETCH(QString, button);
    h->answers = {true};
    inList(QStringLiteral("入住管理"), [&](TlrzlForm *w) {
        // 010002 is on trial with no initial fee paid, so both buttons are allowed to act on it.
        QVERIFY(w->list()->locate(QStringLiteral("合同号"), QStringLiteral("010002")));
        w->findChild<QToolButton *>(button)->click();
    });
    // Asked in SQL because slot would show Null as empty text too. Comparing Null with '' is not
    // true in SQL, so a Null occupant would give a count of 0.
    QCOMPARE(h->count("房间信息", "[房间]='101' and [2床]='空闲' and [合同2]=''"), 1);
}

// Lets triggers refuse one statement of the delete and one of the void, then checks that nothing
// written before the refusal has stayed.
void TestResidentList::aFailureWritesNothing()
{
    // Row triggers fire for rows actually affected, so 老人银行明细 needs a row of 010001 before its
    // trigger can refuse the delete. The rows in the other tables show whether earlier deletes
    // were undone.
    for (const QString &table : kDeleted)
        QVERIFY(h->exec(QStringLiteral("insert into [%1] ([合同号]) values ('010001')").arg(table)));
    // In SQLite, raise(abort) undoes the failing statement but keeps the transaction open with its
    // earlier changes. Those disappear only if the calling code rolls back.
    QVERIFY(h->exec("create trigger [refuse_bank] before delete on [老人银行明细] begin select raise(abort, 'refused'); end"));
    // Freeing the bed of 010002 means updating its room row, so this trigger makes the void fail.
    QVERIFY(h->exec("create trigger [refuse_room] before update on [房间信息] begin select raise(abort, 'refused'); end"));
    // Both questions are answered yes, so it is the database that stops the two operations.
    h->answers = {true, true};
    inList(QStringLiteral("入住管理"), [&](TlrzlForm *w) {
        QVERIFY(w->list()->locate(QStringLiteral("合同号"), QStringLiteral("010001")));
        w->SpeedButton7->click();
        QVERIFY(w->list()->locate(QStringLiteral("合同号"), QStringLiteral("010002")));
        w->SpeedButton6->click();
        // The grid shows what the database holds.
        QVERIFY(w->list()->locate(QStringLiteral("合同号"), QStringLiteral("010002")));
        QCOMPARE(w->list()->text(QStringLiteral("状态")), QStringLiteral("试住"));
    });
    // Two messages for each operation, the question and then the error; index 1 is therefore the
    // error of the failed delete.
    QCOMPARE(h->messages.size(), 4);
    QCOMPARE(h->messages[1].kind, Messages::Kind::Error);
    for (const QString &table : kDeleted)
        QVERIFY2(h->count(table) == 1, qPrintable(table));
    QCOMPARE(h->count("老人信息"), 4);
    QCOMPARE(h->scalar("select [状态] from [老人信息] where [合同号]='010002'").toString(), QStringLiteral("试住"));
    // The bed still belongs to the trial resident, in step with the state that was kept.
    QCOMPARE(slot("101", "2床"), QStringLiteral("试住"));
}

void TestResidentList::printAndExport()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("residents.csv"));
    // Registered before the list opens, since the export button brings up the save dialog from
    // inside the action.
    h->onWindow("SaveDialog1", [&](QDialog *d) {
        static_cast<QFileDialog *>(d)->selectFile(path);
        d->accept();
    });
    QStringList summary, detail, empty;
    inList(QStringLiteral("老人查询"), [&](TlrzlForm *w) {
        QVERIFY(w->windowState() & Qt::WindowMaximized);
        // Both room numbers contain 10, so this condition keeps everyone and the sex narrows the
        // list to 010002 and 010104.
        w->Edit4->setText(QStringLiteral("10"));
        w->ComboBox2->setCurrentText(QStringLiteral("女"));
        w->BitBtn2->click();
        w->SpeedButton1->click();
        // The newest preview is the last in the list, which matters for the second print, when the
        // first preview is still open.
        const PreparedReport *pages = TDorvPreview::openPreviews().last()->QRPreview1->prepared();
        summary = pages->page(1).texts(BandType::Summary);
        detail = pages->page(1).texts(BandType::Detail);
        QVERIFY(pages->page(1).texts(BandType::Title).contains(QStringLiteral("老人基本信息")));
        // Exported while the same filter is on, so the file must hold the two women and not all
        // four residents.
        w->SpeedButton2->click();
        // No name contains this text. Printing an empty list must still produce a page, with a
        // count of 0.
        w->Edit1->setText(QStringLiteral("没有"));
        w->BitBtn2->click();
        w->SpeedButton1->click();
        empty = TDorvPreview::openPreviews().last()->QRPreview1->prepared()->page(1).texts(BandType::Summary);
    });
    QCOMPARE(summary, QStringList({"记录数：2"}));
    // The first three detail texts are the first cells of the first row, in the order of the list.
    QCOMPARE(detail.mid(0, 3), QStringList({"010002", "试住", "李'四"}));
    QCOMPARE(empty, QStringList({"记录数：0"}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The first three bytes are dropped before decoding, so that the first line begins with the
    // heading 合同号. Lines end in CR LF, and the empty part after the last one is skipped.
    const QStringList lines = QString::fromUtf8(file.readAll().mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One heading line and two residents.
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].startsWith(QStringLiteral("合同号,状态,姓名,性别")));
    QVERIFY(lines[1].startsWith(QStringLiteral("010002,试住,李'四,女")));
}

QTEST_MAIN(TestResidentList)
#include "tst_residentlist.moc"
