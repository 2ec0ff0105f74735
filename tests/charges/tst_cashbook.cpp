// The cash book as the operator meets it: the list over dates with literal conditions read by
// the database, free entries added, changed and deleted through the editor (rows of payments
// and of the bank stay read-only) and the report's sums.
#include "charges/xjjzform.h"
#include "charges/xjjzsform.h"
#include "core/mainform.h"
#include "core/windowregistry.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/report/dorvpreview.h"
#include "tests/harness/program/programharness.h"

#include "platform/fields.h"

#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace {
// A named placeholder used twice takes one value, so :a fills both the amount due and the amount
// received, which fits the discount fixed at 0. Cash, card and bank are bound apart; the transfer
// column is 0.
const QString kInsert = QStringLiteral(
    "insert into [老人现金记账] ([合同号],[单号],[类型],[收款日期],[老人],[收款人],[项目],[应收金额],[优惠金额],[实收金额],"
    "[现金付款],[刷卡付款],[老人银行],[转账付款],[说明]) values (:h,:dh,:t,:d,:n,:op,:xm,:a,0,:a,:cash,:card,:bank,0,'')");

QStringList summaryTexts()
{
    const QList<TDorvPreview *> previews = TDorvPreview::openPreviews();
    if (previews.isEmpty() || !previews.last()->QRPreview1->prepared())
        return {};
    const PreparedReport *pages = previews.last()->QRPreview1->prepared();
    return pages->page(pages->pageCount()).texts(BandType::Summary);
}
}

// entry() writes rows straight into the table, inList() opens the list and runs a test's action in
// it, and what was stored is checked after the list closes. A test that goes on to the editor
// registers the xjjzsForm handler before calling inList(), because SpeedButton4 and SpeedButton5
// open the editor from within the list. The kind 现金记账 marks a free entry; the other kinds used
// here must stay as they are.
class TestCashBook : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void conditionsMatchLiterally_data();
    void conditionsMatchLiterally();
    void onlyFreeEntriesCanBeChanged();
    void addStoresTheSignOfTheItem_data();
    void addStoresTheSignOfTheItem();
    void refusalsDrawNoNumber_data();
    void refusalsDrawNoNumber();
    void failedInsertLeavesNoNumber();
    void changeKeepsNumberDateAndKind();
    void deleteAsksAndRemovesOnlyFreeEntries();
    void reportSumsTheRowsShown();
    void sumsAreExactOverManyRows();

private:
    void entry(const char *number, const char *kind, const char *day, const char *name, const char *op, const char *amount,
               const char *column = "cash");
    // Runs the menu entry and the action in the shown list.
    void inList(std::function<void(TxjjzForm *)> action);
    QStringList shownNumbers(TxjjzForm *w);
    ProgramHarness *h = nullptr;
};

// The order of the items matters: tests choose them by position, 0 for the income and 1 for the
// expense. 小王 joins the operator who logged in, which gives the payee box its third entry.
void TestCashBook::init()
{
    h = new ProgramHarness;
    QVERIFY2(h->ok(), qPrintable(h->error()));
    QVERIFY(h->startAndLogin());
    QVERIFY(h->exec("insert into [现金记账项目] ([内容]) values ('收入-捐款'),('支出-水电')"));
    QVERIFY(h->exec("insert into [操作人员] ([操作人员],[操作密码]) values ('小王','')"));
    h->clearMessages();
}

void TestCashBook::cleanup()
{
    for (TDorvPreview *p : TDorvPreview::openPreviews())
        delete p;
    delete h;
    h = nullptr;
}

// Puts the amount into the payment column named and 0 into the other two: "200" with "card" gives
// cash 0, card 200, bank 0. A name that is none of the three would leave them at 0. The kind is
// also stored as the item, and the day gets midnight appended.
void TestCashBook::entry(const char *number, const char *kind, const char *day, const char *name, const char *op,
                         const char *amount, const char *column)
{
    const QString a = QString::fromUtf8(amount);
    const QString c = QString::fromUtf8(column);
    QVERIFY(h->exec(kInsert, {{"h", "010001"}, {"dh", number}, {"t", QString::fromUtf8(kind)},
                              {"d", QString::fromUtf8(day) + " 00:00:00"}, {"n", QString::fromUtf8(name)},
                              {"op", QString::fromUtf8(op)}, {"xm", QString::fromUtf8(kind)},
                              {"a", a}, {"cash", c == "cash" ? a : "0"}, {"card", c == "card" ? a : "0"},
                              {"bank", c == "bank" ? a : "0"}}));
}

// shown makes sure the action ran, since its checks would otherwise be skipped silently. The
// handler refers to locals of this function, so it has to run before the menu command returns.
void TestCashBook::inList(std::function<void(TxjjzForm *)> action)
{
    bool shown = false;
    h->onWindow("xjjzForm", [&](QDialog *d) {
        shown = true;
        action(static_cast<TxjjzForm *>(d));
    });
    QVERIFY(mainForm->runCommand(QStringLiteral("现金记账")));
    QVERIFY(shown);
}

QStringList TestCashBook::shownNumbers(TxjjzForm *w)
{
    QStringList out;
    for (int r = 0; r < w->list()->rowCount(); ++r)
        out << w->list()->value(r, QStringLiteral("单号")).toString();
    return out;
}

void TestCashBook::conditionsMatchLiterally_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("payee");
    QTest::addColumn<QStringList>("shown");
    // The numbers are those of the six entries in the test; 5 and 6 fit several conditions but lie
    // one day outside the range.
    QTest::newRow("all of the range") << "" << 0 << 0 << QStringList{"1", "2", "3", "4"};
    QTest::newRow("a quote") << "O'" << 0 << 0 << QStringList{"2"};
    QTest::newRow("a star is a star") << "*" << 0 << 0 << QStringList{"3"};
    // No name holds a percent sign, so nothing is shown; as a wildcard it would bring the four
    // rows.
    QTest::newRow("percent is no wildcard") << "%" << 0 << 0 << QStringList{};
    QTest::newRow("kind") << "" << 4 << 0 << QStringList{"3"};
    QTest::newRow("payee") << "" << 0 << 2 << QStringList{"4"};
    QTest::newRow("all three") << "张" << 5 << 1 << QStringList{"1"};
}

void TestCashBook::conditionsMatchLiterally()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(int, payee);
    QFETCH(QStringList, shown);
    entry("1", "现金记账", "2010-05-01", "张三", "超级用户", "10");
    entry("2", "入住缴费", "2010-05-10", "O'Neil", "超级用户", "20");
    entry("3", "老人银行", "2010-05-20", "李*四", "超级用户", "30");
    entry("4", "月结缴费", "2010-05-20", "王五", "小王", "40");
    entry("5", "现金记账", "2010-04-30", "张三", "超级用户", "50"); // before the range
    entry("6", "现金记账", "2010-05-21", "张三", "超级用户", "60"); // after it
    inList([&](TxjjzForm *w) {
        QVERIFY(w->windowState() & Qt::WindowMaximized);
        QCOMPARE(w->DateEdit1->isoText(), QStringLiteral("2010-05-01"));
        QCOMPARE(w->ComboBox2->count(), 3);
        QCOMPARE(w->ComboBox2->itemText(2), QStringLiteral("小王"));
        w->Edit1->setText(name);
        w->ComboBox1->setCurrentIndex(kind);
        w->ComboBox2->setCurrentIndex(payee);
        w->BitBtn2->click();
        QCOMPARE(shownNumbers(w), shown);
        QVERIFY(w->DBGrid1->isColumnHidden(2));
    });
}

void TestCashBook::onlyFreeEntriesCanBeChanged()
{
    // First with an empty table: without a current row there is nothing to change or delete.
    inList([&](TxjjzForm *w) {
        // The toolbar is named in its own order, 增加 first.
        const QStringList captions = {"增加", "修改", "删除", "打印", "导出", "退出"};
        // Object names follow the toolbar position, members do not: the object named SpeedButton2
        // is the member SpeedButton5, the change button. findChild() goes by the object name.
        for (int i = 0; i < captions.size(); ++i) {
            auto *button = w->findChild<QToolButton *>(QStringLiteral("SpeedButton%1").arg(i + 1));
            QVERIFY(button);
            QCOMPARE(button->text(), captions[i]);
        }
        QCOMPARE(w->findChild<QToolButton *>(QStringLiteral("SpeedButton2")), w->SpeedButton5);
        QVERIFY(!w->SpeedButton5->isEnabled());
        QVERIFY(!w->SpeedButton6->isEnabled());
    });
    entry("1", "入住缴费", "2010-05-01", "张三", "超级用户", "10");
    entry("2", "现金记账", "2010-05-02", "张三", "超级用户", "10");
    inList([&](TxjjzForm *w) {
        QVERIFY(!w->SpeedButton5->isEnabled());
        // A double-click on the payment row opens nothing.
        emit w->DBGrid1->doubleClicked(w->DBGrid1->model()->index(0, 3));
        w->DBGrid1->selectRow(1);
        QCOMPARE(w->list()->currentRow(), 1);
        QVERIFY(w->SpeedButton5->isEnabled());
        QVERIFY(w->SpeedButton6->isEnabled());
        w->DBGrid1->selectRow(0);
        QVERIFY(!w->SpeedButton6->isEnabled());
    });
    // An editor opened by the double-click would have no handler and be listed here.
    QVERIFY(h->unexpectedWindows.isEmpty());
}

void TestCashBook::addStoresTheSignOfTheItem_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // The sign comes from the item and not from what was typed: an expense is stored negative, an
    // income positive. Zero stays 0, without a minus sign.
    QTest::newRow("expense typed positive") << 1 << "12.5" << "-12.5";
    QTest::newRow("expense typed negative") << 1 << "-12.5" << "-12.5";
    QTest::newRow("income typed negative") << 0 << "-7" << "7";
    QTest::newRow("zero") << 1 << "0" << "0";
}

void TestCashBook::addStoresTheSignOfTheItem()
{
    QFETCH(int, item);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // Yesterday's numbers so far: the entry dated yesterday continues them.
    QVERIFY(h->exec("insert into [缴费单号] ([日期],[缴费单号]) values ('2010-05-19 00:00:00','1005190003')"));
    h->onWindow("xjjzsForm", [&](QDialog *d) {
        auto *e = static_cast<TxjjzsForm *>(d);
        QVERIFY(e->SpeedButton1->isEnabled());
        QCOMPARE(e->ComboBox1->currentIndex(), -1);
        e->ComboBox1->setCurrentIndex(item);
        e->CurrencyEdit1->setText(typed);
        // Dated the 19th, so the number continues that day's 1005190003 to 1005190004: the day as
        // 100519 and a running number of four digits.
        e->DateEdit1->setDate(QDate(2010, 5, 19));
        e->Edit2->setText("  备注 ");
        e->BitBtn1->click();
    });
    inList([&](TxjjzForm *w) {
        w->SpeedButton4->click();
        // The list read again shows the new entry (dated yesterday, inside this month).
        QCOMPARE(shownNumbers(w), QStringList({"1005190004"}));
    });
    QVERIFY(h->messages.isEmpty());
    // In SQL a concatenation with a null part is null as a whole. The unset settlement date
    // therefore goes through ifnull(), and the leading || shows that contract number and name are
    // stored as empty texts, not as nulls.
    QCOMPARE(h->scalar("select [合同号]||'|'||[老人]||'|'||[类型]||'|'||[收款人]||'|'||[应收金额]||'|'||[实收金额]||'|'||"
                       "[现金付款]||'|'||[刷卡付款]||'|'||ifnull([结算日期],'null')||'|'||[说明] from [老人现金记账]").toString(),
             QStringLiteral("||现金记账|超级用户|%1|%1|%1|0|null|备注").arg(stored));
}

void TestCashBook::refusalsDrawNoNumber_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("blankDate");
    QTest::addColumn<QString>("message");
    QTest::newRow("no item") << -1 << "5" << false << "请选择记账项目！";
    QTest::newRow("blank date") << 0 << "5" << true << "请输入正确的记账日期！";
    QTest::newRow("not a number") << 0 << "x" << false << "金额不是有效的金额！";
}

void TestCashBook::refusalsDrawNoNumber()
{
    QFETCH(int, item);
    QFETCH(QString, amount);
    QFETCH(bool, blankDate);
    QFETCH(QString, message);
    h->onWindow("xjjzsForm", [&](QDialog *d) {
        auto *e = static_cast<TxjjzsForm *>(d);
        e->ComboBox1->setCurrentIndex(item);
        e->CurrencyEdit1->setText(amount);
        if (blankDate)
            e->DateEdit1->setIsoText(QString());
        // A refused save leaves the editor open, so the entry can be corrected.
        e->BitBtn1->click();
        QVERIFY(e->isVisible());
    });
    inList([&](TxjjzForm *w) { w->SpeedButton4->click(); });
    QCOMPARE(h->lastMessage(), message);
    QCOMPARE(h->count("老人现金记账"), 0);
    // A number is recorded in this table when it is drawn, so an empty table shows that a refused
    // entry used none up.
    QCOMPARE(h->count("缴费单号"), 0);
}

void TestCashBook::failedInsertLeavesNoNumber()
{
    // The trigger lets the input pass the checks and fails the insert itself. raise(abort) undoes
    // the one statement and leaves a surrounding transaction open, so a number drawn before it
    // goes away only if the save rolls back as a whole.
    QVERIFY(h->exec("create trigger [stop] before insert on [老人现金记账] begin select raise(abort,'disk full'); end"));
    h->onWindow("xjjzsForm", [&](QDialog *d) {
        auto *e = static_cast<TxjjzsForm *>(d);
        e->ComboBox1->setCurrentIndex(0);
        e->CurrencyEdit1->setText("5");
        e->BitBtn1->click();
    });
    inList([&](TxjjzForm *w) { w->SpeedButton4->click(); });
    QVERIFY(!h->messages.isEmpty());
    QCOMPARE(h->count("缴费单号"), 0);
}

void TestCashBook::changeKeepsNumberDateAndKind()
{
    entry("1005020001", "现金记账", "2010-05-02", "张三", "小王", "-30");
    // entry() stored the kind as the item; the editor needs one that its combo box offers.
    QVERIFY(h->exec("update [老人现金记账] set [项目]='支出-水电'"));
    h->onWindow("xjjzsForm", [&](QDialog *d) {
        auto *e = static_cast<TxjjzsForm *>(d);
        QVERIFY(!e->isNew);
        // The date is fixed here, as the number 1005020001 begins with it.
        QVERIFY(!e->DateEdit1->isEnabled());
        QCOMPARE(e->ComboBox1->currentText(), QStringLiteral("支出-水电"));
        QCOMPARE(e->CurrencyEdit1->money(), Money::parse("-30"));
        QCOMPARE(e->Edit1->text(), QStringLiteral("张三"));
        e->CurrencyEdit1->setText("-45");
        e->BitBtn1->click();
    });
    inList([&](TxjjzForm *w) {
        QVERIFY(w->SpeedButton5->isEnabled());
        w->SpeedButton5->click();
    });
    // A change made by 超级用户 leaves the payee 小王 and the number in place and draws no new one; the
    // three amounts move together to -45.
    QCOMPARE(h->scalar("select [单号]||'|'||[收款日期]||'|'||[收款人]||'|'||[实收金额]||'|'||[现金付款]||'|'||[应收金额] "
                       "from [老人现金记账]").toString(),
             QStringLiteral("1005020001|2010-05-02 00:00:00|小王|-45|-45|-45"));
    QCOMPARE(h->count("缴费单号"), 0);
}

void TestCashBook::deleteAsksAndRemovesOnlyFreeEntries()
{
    entry("1", "老人银行", "2010-05-01", "张三", "超级用户", "10");
    entry("2", "现金记账", "2010-05-02", "张三", "超级用户", "10");
    inList([&](TxjjzForm *w) {
        // Called directly, since click() does nothing on a disabled button: the handler has to
        // refuse the bank row by itself.
        w->SpeedButton6Click();
        QCOMPARE(h->lastMessage(), QStringLiteral("非现金记账类记录不能删除！"));
        w->DBGrid1->selectRow(1);
        // One queued answer, a no for the first click; the second click then deletes.
        h->answers = {false};
        w->SpeedButton6->click();
        QCOMPARE(h->lastMessage(), QStringLiteral("确定删除该记账记录吗？"));
        QCOMPARE(w->list()->rowCount(), 2);
        w->SpeedButton6->click();
        QCOMPARE(shownNumbers(w), QStringList({"1"}));
        QVERIFY(!w->SpeedButton6->isEnabled());
    });
    QCOMPARE(h->count("老人现金记账"), 1);
}

void TestCashBook::reportSumsTheRowsShown()
{
    entry("1", "现金记账", "2010-05-01", "张三", "超级用户", "10.10");
    entry("2", "入住缴费", "2010-05-02", "张三", "超级用户", "200", "card");
    entry("3", "老人银行", "2010-05-03", "李四", "超级用户", "-33.33", "bank");
    entry("4", "月结缴费", "2010-05-04", "王五", "超级用户", "999");
    // The totals are taken over the rows shown, so they change with the name condition: 210.10 for
    // 张, then 10.10 + 200 - 33.33 + 999 = 1175.77 for the four.
    inList([&](TxjjzForm *w) {
        w->Edit1->setText("张");
        w->BitBtn2->click();
        w->SpeedButton1->click();
        // 张三's two rows: 10.10 in cash, 200 by card.
        QStringList s = summaryTexts();
        QVERIFY2(s.contains(QStringLiteral("记录数：2")), qPrintable(s.join(u',')));
        QVERIFY(s.contains(QStringLiteral("210.10")));
        // contains() compares whole texts, so 210.10 does not satisfy this check for the cash sum.
        QVERIFY(s.contains(QStringLiteral("10.10")));
        QVERIFY(s.contains(QStringLiteral("200.00")));
        w->Edit1->clear();
        w->BitBtn2->click();
        w->SpeedButton1->click();
        s = summaryTexts();
        QVERIFY(s.contains(QStringLiteral("记录数：4")));
        QVERIFY(s.contains(QStringLiteral("1175.77")));  // received
        QVERIFY(s.contains(QStringLiteral("1009.10")));  // cash
        QVERIFY(s.contains(QStringLiteral("-33.33")));   // resident bank
    });
}

void TestCashBook::sumsAreExactOverManyRows()
{
    QSqlDatabase db = Db::connection();
    QSqlQuery q(db);
    QVERIFY(db.transaction());
    // Prepared once; the loop rebinds the eleven placeholders, here with the leading colon that
    // h->exec() is given without.
    QVERIFY(q.prepare(kInsert));
    const char *amounts[] = {"0.01", "0.10", "0.33"};
    for (int i = 0; i < 10000; ++i) {
        const QString a = QString::fromLatin1(amounts[i % 3]);
        for (const auto &[k, v] : std::initializer_list<std::pair<const char *, QString>>{
                 {":h", "010001"}, {":dh", QString::number(i)}, {":t", "老人银行"}, {":d", "2010-05-03 00:00:00"},
                 {":n", "张三"}, {":op", "超级用户"}, {":xm", "老人银行"}, {":a", a}, {":cash", a}, {":card", "0"},
                 {":bank", "0"}})
            q.bindValue(QString::fromLatin1(k), v);
        QVERIFY(q.exec());
    }
    QVERIFY(db.commit());
    inList([&](TxjjzForm *w) {
        QCOMPARE(w->list()->rowCount(), 10000);
        w->SpeedButton1->click();
        // 3333 times 0.44 and one 0.01 more.
        const QStringList s = summaryTexts();
        QVERIFY(s.contains(QStringLiteral("记录数：10000")));
        // Received and cash get the same amount per row, so the sum stands twice. Adding 10000
        // binary fractions could drift from the exact cents, which is what the test guards
        // against.
        QCOMPARE(s.count(QStringLiteral("1466.53")), 2);
    });
}

QTEST_MAIN(TestCashBook)
#include "tst_cashbook.moc"
