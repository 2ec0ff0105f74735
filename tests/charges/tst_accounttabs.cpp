// The main window's cash-book and bank tabs: their buttons' refusals, the resident's free
// entries added, changed, deleted and printed through the cash-book editor, and the bank
// window and statement of the resident on the dashboard.
#include "charges/lryhform.h"
#include "charges/xjjzsform.h"
#include "core/mainform.h"
#include "core/rights.h"
#include "core/nurvodmform.h"
#include "platform/dataset.h"
#include "platform/report/dorvpreview.h"
#include "residents/residentpanel.h"
#include "tests/harness/program/programharness.h"
#include "tests/residents/residentfixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace {
const QString kContract = QStringLiteral("010001");

// Texts of one band on the last page of the newest preview, where the summary stands; page numbers
// start at 1. The list is empty when no preview is open or its report is not prepared, so a
// comparison fails instead of the test crashing.
QStringList previewTexts(BandType band)
{
    const QList<TDorvPreview *> previews = TDorvPreview::openPreviews();
    if (previews.isEmpty() || !previews.last()->QRPreview1->prepared())
        return {};
    const PreparedReport *pages = previews.last()->QRPreview1->prepared();
    return pages->page(pages->pageCount()).texts(band);
}

// What a tab's grid shows, one text a row: the fields joined by "|".
QStringList gridRows(QTableView *grid, const Dataset *rows, const QStringList &fields)
{
    QStringList out;
    // The cells are read from the grid's model and not from the dataset, so amounts and dates come
    // as the user sees them: a stored -12.5 reads “-12.50”. The column is found by the field's
    // index in the dataset, which relies on the model having its columns in field order.
    const QAbstractItemModel *m = grid->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (const QString &f : fields)
            cells << m->index(r, rows->fieldIndex(f)).data().toString();
        out << cells.join(u'|');
    }
    return out;
}

// Names the first cell whatever row is current, and on an empty grid passes an invalid index. The
// tab has to act on the dataset's current row, as changeTheCurrentEntry proves by making the
// second row current before it.
void doubleClickCashBook() { emit mainForm->DBGrid11->doubleClicked(mainForm->DBGrid11->model()->index(0, 0)); }
}

// The tests share the residents and entries of init(). A typical one shows a resident with
// ShowResident, clears the messages, sets a handler for the window it expects, presses a button of
// the tab and then compares database, grid and messages. ShowResident has to come after direct
// changes to the tables, since the tab shows what was read then.
class TestAccountTabs : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void refusalsComeBeforeAnything_data();
    void refusalsComeBeforeAnything();
    void emptyTabDoesNothing_data();
    void emptyTabDoesNothing();
    void addForTheSelectedResident();
    void changeTheCurrentEntry_data();
    void changeTheCurrentEntry();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void printTheTabsRows_data();
    void printTheTabsRows();
    void bankWindowForTheSelectedResident_data();
    void bankWindowForTheSelectedResident();
    void bankStatementTotalsByKind_data();
    void bankStatementTotalsByKind();

private:
    // False when the button is missing or disabled, so a test can wrap it in QVERIFY.
    bool press(const QString &button);
    // The resident selected, the tab's print button pressed: whether its report came with the
    // title, the resident's heading and the print time.
    bool printsHeaded(const QString &contract, const QString &button, const QString &title, const QString &name);
    // Owned by the test: made in init(), deleted in cleanup().
    ProgramHarness *h = nullptr;
};

void TestAccountTabs::init()
{
    h = new ProgramHarness;
    QVERIFY2(h->ok(), qPrintable(h->error()));
    QVERIFY(h->startAndLogin());
    // The balance of 100 is what the bank window's deposit is added to.
    QVERIFY(residentfixture::addResident(h, kContract, {{"姓名", "张三"}, {"状态", "入住"}, {"楼宇", "一号楼"},
                                                        {"房间", "101"}, {"床位", "1"}, {"老人余额", "100"}}));
    // Has no building, room or bed, which the bank window must show as an empty room.
    QVERIFY(residentfixture::addResident(h, "010002", {{"姓名", "李四"}, {"状态", "入住"}, {"老人余额", "0"}}));
    // The beginning of the item decides the sign: 12.5 typed under “支出-药费” is stored as -12.5,
    // while 30 under “收入-捐款” stays 30.
    QVERIFY(h->exec("insert into [现金记账项目] ([编号],[内容]) values (1,'收入-捐款'),(2,'支出-药费')"));
    QVERIFY(h->exec("insert into [与老人关系] ([编号],[内容]) values (1,'儿子'),(2,'女儿')"));
    // The resident's two free entries, a receipt of his admission and another's free entry.
    QVERIFY(h->exec("insert into [老人现金记账] ([编号],[合同号],[单号],[类型],[收款日期],[老人],[收款人],[项目],[应收金额],"
                    "[优惠金额],[实收金额],[现金付款],[刷卡付款],[老人银行],[转账付款],[说明]) values "
                    "(11,'010001','1005100001','现金记账','2010-05-10 00:00:00','张三','超级用户','支出-药费',-20.5,0,-20.5,"
                    "-20.5,0,0,0,'感冒药'),"
                    "(12,'010001','1005150001','现金记账','2010-05-15 00:00:00','张三','超级用户','收入-捐款',100,0,100,100,0,"
                    "0,0,''),"
                    "(13,'010001','1005010001','入住缴费','2010-05-01 00:00:00','张三','超级用户','入住缴费',1500,0,1500,0,"
                    "1500,0,0,''),"
                    "(14,'010002','1005120001','现金记账','2010-05-12 00:00:00','李四','超级用户','收入-捐款',9,0,9,9,0,0,0,"
                    "'')"));
    // The numbers of the four entries are entered as used. They are built from the day and a
    // serial: 1005100001 is the first of 2010-05-10. Tests that must not use up a number expect
    // this table to stay at four.
    QVERIFY(h->exec("insert into [缴费单号] ([缴费单号]) values ('1005100001'),('1005150001'),('1005010001'),('1005120001')"));
    // Drops whatever start and login reported, so that the tests count only their own messages.
    h->clearMessages();
}

void TestAccountTabs::cleanup()
{
    // A preview left open would be taken by the next test for its own, as previewTexts reads the
    // newest one and the refusals expect none.
    for (TDorvPreview *p : TDorvPreview::openPreviews())
        delete p;
    delete h;
    h = nullptr;
}

bool TestAccountTabs::press(const QString &button)
{
    // Lets the data rows treat a double click on the grid like one more button; it always counts
    // as pressed.
    if (button == QStringLiteral("double-click")) {
        doubleClickCashBook();
        return true;
    }
    QPushButton *b = mainForm->tabButton(button);
    // A click on a disabled button does nothing in Qt, and the test would go on as if it had been
    // pressed. False makes that visible.
    if (!b || !b->isEnabled())
        return false;
    b->click();
    return true;
}

bool TestAccountTabs::printsHeaded(const QString &contract, const QString &button, const QString &title,
                                   const QString &name)
{
    if (!ShowResident(contract))
        return false;
    // Cleared after the resident is shown, so that a message found below can only come from
    // printing.
    h->clearMessages();
    if (!press(button) || !h->messages.isEmpty())
        return false;
    const QStringList texts = previewTexts(BandType::Title);
    // The heading needs the two spaces between contract and name, as in “合同号：010001  老人：张三”. The
    // print time is the program's fixed clock.
    return texts.contains(title) && texts.contains(QStringLiteral("合同号：") + contract + QStringLiteral("  老人：") + name)
           && texts.contains(QStringLiteral("打印时间：2010-05-20 09:00"));
}

void TestAccountTabs::refusalsComeBeforeAnything_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("refusal"); // of an operator without rights; empty where none is asked
    const QString noResident = QStringLiteral("请首先选择老人！");
    QTest::newRow("增加") << "SpeedButton22" << "对不起，您无权进行增加现金记账！";
    QTest::newRow("修改") << "SpeedButton23" << "对不起，您无权进行修改现金记账！";
    // The double click opens the same change as 修改 and so has to ask for the same right.
    QTest::newRow("double-click") << "double-click" << "对不起，您无权进行修改现金记账！";
    QTest::newRow("删除") << "SpeedButton24" << "对不起，您无权进行删除现金记账！";
    QTest::newRow("打印") << "SpeedButton25" << "";
    QTest::newRow("老人银行") << "SpeedButton7" << "对不起，您无权进行老人银行操作！";
    QTest::newRow("打印明细") << "SpeedButton19" << "";
}

// No resident selected: the super operator is asked for one; an operator without the right is
// refused first. Nothing opens and nothing is written either way.
void TestAccountTabs::refusalsComeBeforeAnything()
{
    QFETCH(QString, button);
    QFETCH(QString, refusal);
    // The buttons are enabled without a resident too; the refusal is a message, not a grey button.
    QVERIFY(press(button));
    QCOMPARE(h->messages.size(), 1);
    QCOMPARE(h->lastMessage(), QStringLiteral("请首先选择老人！"));
    QCOMPARE(h->messages.last().kind, Messages::Kind::Warning);

    h->clearMessages();
    // Changes the operator in place without a new login. No rights were entered for this one.
    currentOperator() = QStringLiteral("李会计");
    QVERIFY(press(button));
    QCOMPARE(h->messages.size(), 1);
    // With both resident and right missing, the right is named first. Printing asks for no right,
    // so there the missing resident is still the answer.
    QCOMPARE(h->lastMessage(), refusal.isEmpty() ? QStringLiteral("请首先选择老人！") : refusal);
    QVERIFY(h->shownWindows.isEmpty());
    QVERIFY(TDorvPreview::openPreviews().isEmpty());
    // Four entries and four numbers, as init() left them.
    QCOMPARE(h->count("老人现金记账"), 4);
    QCOMPARE(h->count("缴费单号"), 4);
}

void TestAccountTabs::emptyTabDoesNothing_data()
{
    // Only the actions that need a current row are listed. Adding needs none, and printing an
    // empty tab gives a report with zero totals, which printTheTabsRows covers.
    QTest::addColumn<QString>("button");
    QTest::newRow("修改") << "SpeedButton23";
    QTest::newRow("double-click") << "double-click";
    QTest::newRow("删除") << "SpeedButton24";
}

// The resident's only row is a receipt, which the tab does not list.
void TestAccountTabs::emptyTabDoesNothing()
{
    QFETCH(QString, button);
    // Takes the resident's two free entries and leaves his admission receipt and the other
    // resident's entry, hence the two rows at the end.
    QVERIFY(h->exec("delete from [老人现金记账] where [类型]='现金记账' and [合同号]='010001'"));
    QVERIFY(ShowResident(kContract));
    h->clearMessages();
    QCOMPARE(mainForm->DBGrid11->model()->rowCount(), 0);
    // The button stays enabled on an empty tab, so the silence checked below comes from the action
    // itself.
    QVERIFY(press(button));
    QVERIFY(h->messages.isEmpty());
    QVERIFY(h->shownWindows.isEmpty());
    QCOMPARE(h->count("老人现金记账"), 2);
}

void TestAccountTabs::addForTheSelectedResident()
{
    QVERIFY(ShowResident(kContract));
    h->clearMessages();
    // The checks in the handler run only if the window opens. Without this flag a button that
    // opened nothing would skip them all unnoticed.
    bool shown = false;
    h->onWindow("xjjzsForm", [&](QDialog *d) {
        shown = true;
        // The handler gets the plain dialog; the cast holds because it was set for the name
        // xjjzsForm.
        auto *w = static_cast<TxjjzsForm *>(d);
        QCOMPARE(w->Edit1->text(), QStringLiteral("张三"));
        // The resident comes from the dashboard, so the picker is locked. The date may be chosen
        // for a new entry, unlike in a change.
        QVERIFY(!w->SpeedButton1->isEnabled());
        QVERIFY(w->DateEdit1->isEnabled());
        QCOMPARE(w->DateEdit1->isoText(), QStringLiteral("2010-05-20"));
        QCOMPARE(w->ComboBox1->count(), 2);
        QCOMPARE(w->ComboBox1->currentIndex(), -1);
        QCOMPARE(w->CurrencyEdit1->money()->toString(), QStringLiteral("0.00"));
        QVERIFY(w->Edit2->text().isEmpty());
        QVERIFY(w->BitBtn1->isEnabled());
        // A day before today: the receipt number is of that day.
        w->DateEdit1->setIsoText(QStringLiteral("2010-05-18"));
        w->ComboBox1->setCurrentIndex(1);
        // Typed without a sign; the expense item chosen above turns it into -12.5 on saving.
        w->CurrencyEdit1->setText(QStringLiteral("12.5"));
        // The spaces around the text must be gone in the stored row.
        w->Edit2->setText(QStringLiteral(" 药费 "));
        w->BitBtn1->click();
    });
    QVERIFY(press(QStringLiteral("SpeedButton22")));
    QVERIFY(shown);
    QVERIFY(h->messages.isEmpty());
    // The highest number in init() is 14, so this condition finds just the new entry. The receipt
    // number 1005180001 follows the chosen 18 May, not today's 20 May.
    QCOMPARE(h->scalar("select [合同号]||'|'||[老人]||'|'||[单号]||'|'||[类型]||'|'||[收款日期]||'|'||[项目]||'|'||[实收金额]||'|'"
                       "||[现金付款]||'|'||[说明] from [老人现金记账] where [编号]>14")
                 .toString(),
             QStringLiteral("010001|张三|1005180001|现金记账|2010-05-18 00:00:00|支出-药费|-12.5|-12.5|药费"));
    // The tab reopened: the new entry among the resident's, newest first.
    QCOMPARE(gridRows(mainForm->DBGrid11, nurvoDMForm->ADOQ_mainxjjz, {"收款日期", "项目", "实收金额"}),
             QStringList({"2010-05-18|支出-药费|-12.50", "2010-05-15|收入-捐款|100.00", "2010-05-10|支出-药费|-20.50"}));
}

void TestAccountTabs::changeTheCurrentEntry_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("storedItem"); // the row's [项目] before the change
    QTest::newRow("修改") << "SpeedButton23" << "支出-药费";
    QTest::newRow("double-click") << "double-click" << "支出-药费";
    // The entry keeps the name of its item, so it can hold one that the list of items no longer
    // offers.
    QTest::newRow("item no longer in the dictionary") << "SpeedButton23" << "支出-旧项目";
}

// The entry of 10 May, the tab's second row, becomes an income of 30; its number, date and
// kind stay, and the other entries are untouched.
void TestAccountTabs::changeTheCurrentEntry()
{
    QFETCH(QString, button);
    QFETCH(QString, storedItem);
    // Done before ShowResident, so that the tab already reads the changed item.
    QVERIFY(h->exec("update [老人现金记账] set [项目]=:xm where [编号]=11", {{"xm", storedItem}}));
    QVERIFY(ShowResident(kContract));
    // Rows count from 0 and the newest comes first: row 0 is 15 May and row 1 is 10 May.
    QVERIFY(nurvoDMForm->ADOQ_mainxjjz->setCurrentRow(1));
    h->clearMessages();
    const bool listed = storedItem == QStringLiteral("支出-药费");
    bool shown = false;
    h->onWindow("xjjzsForm", [&](QDialog *d) {
        shown = true;
        auto *w = static_cast<TxjjzsForm *>(d);
        // An item not in the list leaves the choice empty instead of falling on some other item.
        QCOMPARE(w->ComboBox1->currentText(), listed ? storedItem : QString());
        QCOMPARE(w->Edit1->text(), QStringLiteral("张三"));
        QCOMPARE(w->Edit2->text(), QStringLiteral("感冒药"));
        // The stored amount is shown with its sign, so an expense opens as a negative number.
        QCOMPARE(w->CurrencyEdit1->money()->toString(), QStringLiteral("-20.50"));
        QCOMPARE(w->DateEdit1->isoText(), QStringLiteral("2010-05-10"));
        // The receipt number holds the day, and both stay with the entry when it is changed.
        QVERIFY(!w->DateEdit1->isEnabled());
        QVERIFY(!w->SpeedButton1->isEnabled());
        QVERIFY(w->BitBtn1->isEnabled());
        if (!listed) {
            // Refused until an item is chosen.
            w->BitBtn1->click();
            QCOMPARE(h->lastMessage(), QStringLiteral("请选择记账项目！"));
            QCOMPARE(h->scalar("select [项目] from [老人现金记账] where [编号]=11").toString(), storedItem);
            // The expected warning is removed, because after the window closes no message may be
            // left.
            h->clearMessages();
        }
        // Index 0 is 收入-捐款, so the entry turns from expense to income and the 30 is stored
        // positive.
        w->ComboBox1->setCurrentIndex(0);
        w->CurrencyEdit1->setText(QStringLiteral("30"));
        w->BitBtn1->click();
    });
    QVERIFY(press(button));
    QVERIFY(shown);
    QVERIFY(h->messages.isEmpty());
    // Amount due, amount received and cash all follow the new 30; number, kind, date and note are
    // as before.
    QCOMPARE(h->scalar("select [单号]||'|'||[类型]||'|'||[收款日期]||'|'||[项目]||'|'||[应收金额]||'|'||[实收金额]||'|'"
                       "||[现金付款]||'|'||[说明] from [老人现金记账] where [编号]=11")
                 .toString(),
             QStringLiteral("1005100001|现金记账|2010-05-10 00:00:00|收入-捐款|30|30|30|感冒药"));
    QCOMPARE(h->count("老人现金记账", "[编号]=12 and [实收金额]=100"), 1);
    // A change keeps its old receipt number and uses up no new one.
    QCOMPARE(h->count("缴费单号"), 4);
    QCOMPARE(gridRows(mainForm->DBGrid11, nurvoDMForm->ADOQ_mainxjjz, {"收款日期", "实收金额"}),
             QStringList({"2010-05-15|100.00", "2010-05-10|30.00"}));
}

void TestAccountTabs::deleteAsksFirst_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TestAccountTabs::deleteAsksFirst()
{
    QFETCH(bool, ok);
    QVERIFY(ShowResident(kContract));
    // Row 0 is the newest entry, [编号] 12 of 15 May.
    QVERIFY(nurvoDMForm->ADOQ_mainxjjz->setCurrentRow(0));
    h->clearMessages();
    // The answer has to be ready before the button is pressed, because the question is asked
    // during the click.
    h->answers = {ok};
    QVERIFY(press(QStringLiteral("SpeedButton24")));
    QCOMPARE(h->messages.size(), 1);
    QCOMPARE(h->lastMessage(), QStringLiteral("确定删除该记账记录吗？"));
    QCOMPARE(h->messages.last().kind, Messages::Kind::Question);
    // Cancel must leave the row in place; OK takes this one and no other.
    QCOMPARE(h->count("老人现金记账", "[编号]=12"), ok ? 0 : 1);
    QCOMPARE(h->count("老人现金记账"), ok ? 3 : 4);
    // The entry's receipt number stays used.
    QCOMPARE(h->count("缴费单号"), 4);
    // After OK the tab has dropped the row without the resident being shown again.
    QCOMPARE(gridRows(mainForm->DBGrid11, nurvoDMForm->ADOQ_mainxjjz, {"收款日期"}),
             ok ? QStringList({"2010-05-10"}) : QStringList({"2010-05-15", "2010-05-10"}));
}

void TestAccountTabs::printTheTabsRows_data()
{
    QTest::addColumn<QString>("contract");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("summary");
    // 100 - 20.50 received, all of it in cash; the receipt of 1 May is no free entry.
    QTest::newRow("two entries") << "010001" << "张三" << QStringList{"记录数：2", "79.50", "79.50", "0.00", "0.00", "0.00"};
    // This resident has no entries at all; the report still comes, with a count of 0.
    QTest::newRow("none") << "010003" << "王五" << QStringList{"记录数：0", "0.00", "0.00", "0.00", "0.00", "0.00"};
}

void TestAccountTabs::printTheTabsRows()
{
    QFETCH(QString, contract);
    QFETCH(QStringList, summary);
    QFETCH(QString, name);
    // Added here and not in init(), as only this test needs a resident without entries.
    QVERIFY(residentfixture::addResident(h, "010003", {{"姓名", "王五"}, {"状态", "入住"}}));
    QVERIFY(printsHeaded(contract, QStringLiteral("SpeedButton25"), QStringLiteral("现金记账报表"), name));
    QStringList got;
    // Texts that begin with “-” are left out of the comparison. A negative amount would go with
    // them, so the expected totals must be zero or more.
    for (const QString &t : previewTexts(BandType::Summary))
        if (!t.startsWith(u'-'))
            got << t;
    QCOMPARE(got, summary);
}

void TestAccountTabs::bankWindowForTheSelectedResident_data()
{
    QTest::addColumn<QString>("contract");
    QTest::addColumn<QStringList>("relatives");
    QTest::addColumn<QString>("room");
    QTest::newRow("with relatives") << "010001" << QStringList{"张小三", "李四"} << "一号楼 101-1床";
    // The second resident has neither relatives nor a bed: list and room field must be empty, not
    // hold something of the first.
    QTest::newRow("none, and no bed") << "010002" << QStringList{} << "";
}

// The window preset as the dashboard shows the resident; after a deposit the tab lists the
// movement first with the new balance, as the resident's record holds it.
void TestAccountTabs::bankWindowForTheSelectedResident()
{
    QFETCH(QString, contract);
    QFETCH(QStringList, relatives);
    QFETCH(QString, room);
    QVERIFY(h->exec("insert into [老人亲属] ([合同号],[姓名]) values ('010001','张小三'),('010002','外人'),('010001','李四')"));
    // Moves this relative to a contract that neither data row opens, so it must show up in neither
    // list.
    QVERIFY(h->exec("update [老人亲属] set [合同号]='010009' where [姓名]='外人'"));
    QVERIFY(ShowResident(contract));
    // Read before the window opens, since the deposit changes it.
    const QString before = h->scalar("select [老人余额] from [老人信息] where [合同号]=:hth", {{"hth", contract}}).toString();
    h->clearMessages();
    bool shown = false;
    h->onWindow("lryhForm", [&](QDialog *d) {
        shown = true;
        auto *w = static_cast<TlryhForm *>(d);
        QCOMPARE(w->callerMode, 2);
        QCOMPARE(w->Edit1->text(), mainForm->dashboardLabel(26)->text());
        QCOMPARE(w->Edit2->text(), contract);
        QCOMPARE(w->Edit3->text(), room);
        QCOMPARE(w->Edit4->text(), QStringLiteral("超级用户"));
        QStringList listed;
        for (int i = 0; i < w->ComboBox1->count(); ++i)
            listed << w->ComboBox1->itemText(i);
        QCOMPARE(listed, relatives);
        // value(0) gives an empty string for an empty list, so one line serves both rows: the
        // first relative is preselected, or nothing is.
        QCOMPARE(w->ComboBox1->currentText(), relatives.value(0));
        // The two relations come from the dictionary filled in init(). Unlike the relative, none
        // is preselected.
        QCOMPARE(w->ComboBox2->count(), 2);
        QVERIFY(w->ComboBox2->currentText().isEmpty());
        // Both sides go through Money, so that a stored “100” and a shown “100.00” compare as
        // equal.
        QCOMPARE(w->CurrencyEdit2->money()->toString(), Money::parse(before)->toString());
        // These two presets are left alone, and with them the amount is booked as a deposit, 存款.
        QVERIFY(w->RadioButton1->isChecked() && w->RadioButton3->isChecked());
        QVERIFY(!w->SpeedButton1->isEnabled());
        QVERIFY(w->BitBtn1->isEnabled());
        w->CurrencyEdit1->setText(QStringLiteral("25.5"));
        w->BitBtn1->click();
        // After a successful save the button is off, so a second click cannot book the same amount
        // twice.
        QVERIFY(!w->BitBtn1->isEnabled());
    });
    QVERIFY(press(QStringLiteral("SpeedButton7")));
    QVERIFY(shown);
    QVERIFY(h->messages.isEmpty());
    // For the first resident 100 + 25.5 = 125.50, for the second 0 + 25.5 = 25.50.
    const Money after = *Money::parse(before) + *Money::parse(QStringLiteral("25.5"));
    QCOMPARE(Money::fromVariantOrZero(h->scalar("select [老人余额] from [老人信息] where [合同号]=:hth", {{"hth", contract}}))
                 .toString(),
             after.toString());
    // init() enters no bank movements, so the deposit is the only row. Its remaining balance must
    // agree with the resident's record checked above.
    QCOMPARE(gridRows(mainForm->DBGrid10, nurvoDMForm->ADOQ_mainlryh, {"清单类型", "发生金额", "剩余金额"}),
             QStringList{QStringLiteral("存款|25.50|") + after.toString()});
}

void TestAccountTabs::bankStatementTotalsByKind_data()
{
    QTest::addColumn<QString>("contract");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("totals");
    // Every movement of the resident, whatever its month; another resident's are not his.
    QTest::newRow("movements of each kind") << "010001" << "张三" << "记录数：5"
                                            << "存款合计：150.50    取款合计：30.30    消费合计：20.20";
    QTest::newRow("no movement") << "010002" << "李四" << "记录数：0"
                                 << "存款合计：0.00    取款合计：0.00    消费合计：0.00";
}

void TestAccountTabs::bankStatementTotalsByKind()
{
    QFETCH(QString, contract);
    QFETCH(QString, name);
    QFETCH(QString, count);
    QFETCH(QString, totals);
    // For 010001 the deposits are 100 + 50.5 = 150.50. The row of kind 其它 counts among the five
    // records but goes into none of the three totals. The first row is from the year before, to
    // show that no period is applied, and the last belongs to another contract.
    const char *rows[] = {
        "('010001','张三','存款',100,0.1,'2009-12-31 10:00:00')",
        "('010001','张三','存款',50.5,150.5,'2010-05-01 10:00:00')",
        "('010001','张三','取款',30.3,120.2,'2010-05-02 10:00:00')",
        "('010001','张三','消费',20.2,100,'2010-05-03 10:00:00')",
        "('010001','张三','其它',7,100,'2010-05-04 10:00:00')",
        "('010009','赵六','存款',9,9,'2010-05-04 10:00:00')",
    };
    // Written before printsHeaded shows the resident, so the statement finds them. The literals
    // hold Chinese text and are therefore read as UTF-8.
    for (const char *r : rows)
        QVERIFY(h->exec(QStringLiteral("insert into [老人银行明细] ([合同号],[老人],[清单类型],[发生金额],[剩余金额],[操作时间]) "
                                       "values ")
                        + QString::fromUtf8(r)));
    // For the resident without movements the report must still open without a message.
    QVERIFY(printsHeaded(contract, QStringLiteral("SpeedButton19"), QStringLiteral("老人银行清单报表"), name));
    // Compares the whole band in order: the count first, then one text with all three totals.
    QCOMPARE(previewTexts(BandType::Summary), QStringList({count, totals}));
}

QTEST_MAIN(TestAccountTabs)
#include "tst_accounttabs.moc"
