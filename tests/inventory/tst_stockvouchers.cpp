// Stock in and out through the voucher window: taking a product, the totals, the refusals that
// write nothing, the voucher and its stock change in one transaction, a stock out that never
// takes the stock below zero, and quantities kept as exact decimals.
#include "core/rights.h"
#include "inventory/hpdaform.h"
#include "inventory/spjthform.h"
#include "platform/dataset.h"
#include "tests/harness/harness.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

// Each slot runs against its own database and window, so no test sees another's vouchers. A test
// hands its steps to the harness before the window is opened, and the steps run inside the open
// call. What they find out is therefore kept in locals of the test and, in several tests, compared
// after the window has returned.
class TestStockVouchers : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void takingAProductFillsByMode_data();
    void takingAProductFillsByMode();
    void totalFollowsPriceAndQuantity();
    void saveWritesVoucherAndStock_data();
    void saveWritesVoucherAndStock();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void decimalsStayExact();
    void stockOutIsGuardedWhereTheStockIsHeld();
    void failedStockUpdateTakesTheVoucherBack();

private:
    // Opens the window in the mode, takes the product, then runs the steps.
    void withProduct(int mode, const QString &code, const std::function<void()> &steps);
    // One voucher saved through the window.
    void book(int mode, const QString &code, const QString &quantity);
    // The stock as the database holds it, read past the window, so a wrong label cannot hide a
    // wrong update.
    QVariant stock(const QString &code);
    Harness *h = nullptr;
    TspjthForm *w = nullptr;
};

void TestStockVouchers::init()
{
    // Created before the window and the insert below, which both work on what it sets up. cleanup
    // deletes the two in the reverse order.
    h = new Harness;
    QVERIFY2(h->ok(), qPrintable(h->error()));
    // Set before the window is constructed, so that every test runs as the same operator.
    currentOperator() = kSuperOperator;
    w = new TspjthForm;
    // A01 has 10 in stock and round prices for the arithmetic. B01 has the purchase price 1.235,
    // whose total has to be rounded. C01 starts at zero for the exact decimal sums.
    QVERIFY(h->exec("insert into [商品信息] ([商品编号],[商品名称],[规格型号],[单位],[库存数量],[预设进价],[预设出价]) values "
                    "('A01','毛巾','大','条',10,2.5,3), ('B01','香皂','','块',0,1.235,2), ('C01','牙刷','','支',0,4,5)"));
}

void TestStockVouchers::cleanup()
{
    delete w;
    delete h;
}

QVariant TestStockVouchers::stock(const QString &code)
{
    // The code is bound as :c and not pasted into the statement.
    return h->scalar("select [库存数量] from [商品信息] where [商品编号]=:c", {{"c", code}});
}

void TestStockVouchers::withProduct(int mode, const QString &code, const std::function<void()> &steps)
{
    // Registered before open, because open is what runs it. Capturing code and steps by reference
    // holds for that reason: both still exist while open is running. A QVERIFY that fails in here
    // leaves this lambda and not the test, so the remaining steps are skipped.
    h->onWindow("spjthForm", [&](QDialog *) {
        w->SpeedButton1->click();
        QVERIFY(w->Panel1->isVisible());
        QVERIFY(w->ADODS_xzsp->locate(QStringLiteral("商品编号"), code));
        // The signal is emitted directly with the grid's current index, after the dataset has
        // moved to the product. No mouse position is needed, and the hidden panel afterwards shows
        // that the product was taken.
        emit w->DBGrid1->doubleClicked(w->DBGrid1->currentIndex());
        QVERIFY(!w->Panel1->isVisible());
        steps();
    });
    w->open(mode);
}

void TestStockVouchers::book(int mode, const QString &code, const QString &quantity)
{
    withProduct(mode, code, [&] {
        // The quantity is set without Edit1Exit, so the save has to read the field itself and
        // cannot count on a total worked out earlier.
        w->Edit1->setText(quantity);
        w->BitBtn1->click();
    });
}

void TestStockVouchers::takingAProductFillsByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("total");
    // One piece at 1.235 gives the total 1.24: prices are shown with three decimals, totals with
    // two. Mode 2 takes the other preset price, 2, shown as 2.000.
    QTest::newRow("stock in: the purchase price") << 1 << "货品入库" << "1.235" << "1.24";
    QTest::newRow("stock out: the selling price") << 2 << "货品出库" << "2.000" << "2.00";
}

void TestStockVouchers::takingAProductFillsByMode()
{
    QFETCH(int, mode);
    QFETCH(QString, caption);
    QFETCH(QString, price);
    QFETCH(QString, total);
    // B01 starts at 0; a fractional stock shows that the label keeps the 2.5 as it is.
    QVERIFY(h->exec("update [商品信息] set [库存数量]=2.5 where [商品编号]='B01'"));
    QStringList before, labels;
    withProduct(mode, "B01", [&] {
        QCOMPARE(w->windowTitle(), caption);
        labels = {w->Edit3->text(), w->Label9->text(), w->Label10->text(), w->Label11->text(), w->Label12->text(),
                  w->Label13->text(), w->Edit1->text(), w->CurrencyEdit1->text(), w->CurrencyEdit2->text()};
        // A remark is left behind on purpose, so that the second opening has something to clear.
        w->Edit2->setText(QStringLiteral("留下的"));
        w->BitBtn2->click();
    });
    // In order: code, name, purchase price, selling price, unit, stock, quantity, price, total.
    // Both preset prices show in either mode and are not padded (2, not 2.000); the mode decides
    // just the last two.
    QCOMPARE(labels, QStringList({"B01", "香皂", "1.235", "2", "块", "2.5", "1", price, total}));
    // Opened again: everything emptied, the quantity 1.
    h->onWindow("spjthForm", [&](QDialog *) {
        before = {w->Edit3->text(), w->Label9->text(), w->Label13->text(), w->Edit1->text(), w->Edit2->text(),
                  w->CurrencyEdit1->text(), w->CurrencyEdit2->text()};
        QVERIFY(!w->Panel1->isVisible());
    });
    // The same window object is opened a second time, so anything kept from the first round would
    // show here.
    w->open(mode);
    QCOMPARE(before, QStringList({"", "", "", "1", "", "0.000", "0.00"}));
    QCOMPARE(h->count("商品进退单"), 0);
}

void TestStockVouchers::totalFollowsPriceAndQuantity()
{
    QStringList totals;
    withProduct(1, "A01", [&] {
        // A new price works out the total at once; a new quantity waits until Edit1Exit.
        w->CurrencyEdit1->setText(QStringLiteral("1.235"));
        totals << w->CurrencyEdit2->text(); // 1 × 1.235, the half away from zero
        w->Edit1->setText(QStringLiteral("3"));
        totals << w->CurrencyEdit2->text(); // not yet: the quantity is not left
        // 3 × 1.235 = 3.705, and the half goes up to 3.71.
        w->Edit1Exit();
        totals << w->CurrencyEdit2->text();
        // An empty quantity is put back to 1 on leaving, and the total follows to 1.24.
        w->Edit1->setText(QString());
        w->Edit1Exit();
        totals << w->Edit1->text() << w->CurrencyEdit2->text();
        // Two points make no number; the total stays at 1.24 and is neither emptied nor zeroed.
        w->Edit1->setText(QStringLiteral("1..2"));
        w->Edit1Exit();
        totals << w->CurrencyEdit2->text();
        w->BitBtn2->click();
    });
    QCOMPARE(totals, QStringList({"1.24", "1.24", "3.71", "1", "1.24", "1.24"}));
}

void TestStockVouchers::saveWritesVoucherAndStock_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<double>("stockAfter");
    QTest::addColumn<double>("total");
    // 10 + 2.5 = 12.5 in stock, and 2.5 × 2.5 = 6.25 at the purchase price. The rows for stock out
    // use the selling price 3, so 4 pieces make 12.
    QTest::newRow("in, fractional") << 1 << "A01" << "2.5" << 12.5 << 6.25;
    QTest::newRow("in, zero: a voucher, no change") << 1 << "A01" << "0" << 10.0 << 0.0;
    QTest::newRow("in, left empty: one") << 1 << "A01" << "" << 11.0 << 2.5;
    QTest::newRow("out, part") << 2 << "A01" << "4" << 6.0 << 12.0;
    // Taking exactly what is there is allowed: the limit includes the 10 itself.
    QTest::newRow("out, the whole stock") << 2 << "A01" << "10" << 0.0 << 30.0;
}

void TestStockVouchers::saveWritesVoucherAndStock()
{
    QFETCH(int, mode);
    QFETCH(QString, code);
    QFETCH(QString, quantity);
    QFETCH(double, stockAfter);
    QFETCH(double, total);
    bool closed = false;
    withProduct(mode, code, [&] {
        // The voucher keeps the name and unit as taken.
        QVERIFY(h->exec("update [商品信息] set [商品名称]='改名',[单位]='箱' where [商品编号]=:c", {{"c", code}}));
        w->Edit1->setText(quantity);
        // The spaces around the remark must be gone in the voucher, which is looked up below with
        // the bare text.
        w->Edit2->setText(QStringLiteral(" 备注 "));
        w->BitBtn1->click();
        // Read inside the steps, straight after the click, so it tells whether the save itself
        // closed the window.
        closed = !w->isVisible();
    });
    QVERIFY(closed);
    // The question is still the last message, so a successful save adds no notice of its own.
    QCOMPARE(h->lastMessage(), QStringLiteral("确定保存吗？"));
    QCOMPARE(h->messages.last().kind, Messages::Kind::Question);
    QCOMPARE(stock(code).toDouble(), stockAfter);
    const double q = quantity.isEmpty() ? 1.0 : quantity.toDouble();
    // All the expected values stand in one condition, so a count of 1 proves them for a single
    // row. The flag [进退单] is 1 for stock in and 0 for stock out. The count without a condition
    // below rules out a second voucher.
    QCOMPARE(h->count("商品进退单", "[开单日期]='2010-05-20 00:00:00' and [商品编号]=:c and [商品名称]='毛巾' and [单位]='条' "
                                    "and [单价]=:p and [数量]=:q and [总金额]=:t and [备注]='备注' and [进退单]=:in",
                      {{"c", code}, {"p", mode == 1 ? 2.5 : 3.0}, {"q", q}, {"t", total}, {"in", mode == 1 ? 1 : 0}}),
             1);
    QCOMPARE(h->count("商品进退单"), 1);
}

void TestStockVouchers::refusalsWriteNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("take");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    const QString badQuantity = QStringLiteral("数量只能是0或正数，最多三位小数！");
    QTest::newRow("no product") << 1 << false << "1" << "1" << false << "请选择进退货品！" << "";
    // One thousandth above the 10 in stock, the smallest step a quantity can take.
    QTest::newRow("out beyond the stock") << 2 << true << "10.001" << "3" << false << "库存数量不足，不能出库！" << "Edit1";
    QTest::newRow("pasted negative, in") << 1 << true << "-3" << "2.5" << false << badQuantity << "Edit1";
    QTest::newRow("pasted negative, out") << 2 << true << "-3" << "3" << false << badQuantity << "Edit1";
    QTest::newRow("letters") << 1 << true << "abc" << "2.5" << false << badQuantity << "Edit1";
    QTest::newRow("two points") << 1 << true << "1.2.3" << "2.5" << false << badQuantity << "Edit1";
    QTest::newRow("a point alone") << 1 << true << "." << "2.5" << false << badQuantity << "Edit1";
    // A fourth decimal is refused, not rounded away. An empty focus in the other rows means that
    // the focus is not checked.
    QTest::newRow("four decimals") << 1 << true << "0.0005" << "2.5" << false << badQuantity << "Edit1";
    QTest::newRow("pasted price") << 1 << true << "1" << "-2" << false << "单价只能是0或正数，最多三位小数！"
                                  << "CurrencyEdit1";
    QTest::newRow("cancelled") << 1 << true << "1" << "2.5" << true << "确定保存吗？" << "";
}

void TestStockVouchers::refusalsWriteNothing()
{
    QFETCH(int, mode);
    QFETCH(bool, take);
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(bool, cancel);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    bool stayed = false;
    const auto steps = [&] {
        w->Edit1->setText(quantity);
        w->CurrencyEdit1->setText(price);
        // The rows that expect a refusal would answer yes if they were asked, so a voucher kept
        // out there was kept out by the check and not by the answer.
        h->answers = {!cancel};
        w->BitBtn1->click();
        stayed = w->isVisible();
        QCOMPARE(h->lastMessage(), message);
        // One message in all: a refusal comes instead of the question, not after it.
        QCOMPARE(h->messages.size(), 1);
        if (!focus.isEmpty())
            QCOMPARE(w->focusWidget()->objectName(), focus);
        // The refused text stays in the field, so the user can correct it.
        QCOMPARE(w->Edit1->text(), quantity);
    };
    if (take) {
        withProduct(mode, "A01", steps);
    } else {
        // Without a product the window is opened directly, because withProduct would take one.
        h->onWindow("spjthForm", [&](QDialog *) { steps(); });
        w->open(mode);
    }
    QVERIFY(stayed);
    QCOMPARE(h->count("商品进退单"), 0);
    QCOMPARE(stock("A01").toDouble(), 10.0);
}

void TestStockVouchers::decimalsStayExact()
{
    // In binary doubles 0.7 + 0.1 comes to 0.7999999999999999, so a plain sum would fail the
    // comparison with 0.8 and refuse the stock out of 0.8 that follows.
    book(1, "C01", "0.7");
    book(1, "C01", "0.1");
    // Compared in SQL, exactly: no binary residue is stored.
    QCOMPARE(h->count("商品信息", "[商品编号]='C01' and [库存数量]=0.8"), 1);
    book(2, "C01", "0.8");
    // One question for each of the three vouchers and no refusal among them.
    QCOMPARE(h->messages.size(), 3);
    QCOMPARE(h->count("商品信息", "[商品编号]='C01' and [库存数量]=0"), 1);
    QString shownLabel, shownGrid;
    withProduct(2, "C01", [&] {
        shownLabel = w->Label13->text();
        w->BitBtn2->click();
    });
    QCOMPARE(shownLabel, QStringLiteral("0"));
    ThpdaForm list;
    h->onWindow("hpdaForm", [&](QDialog *) {
        QVERIFY(list.list()->locate(QStringLiteral("商品编号"), QStringLiteral("C01")));
        // Column 4 of the list is read as the grid displays it: a residue would show here as a
        // long decimal instead of 0.
        shownGrid = list.DBGrid1->model()->index(list.list()->currentRow(), 4).data().toString();
    });
    list.showList();
    QCOMPARE(shownGrid, QStringLiteral("0"));
    // Nothing more can go out of an empty stock, not even a residue.
    book(2, "C01", "0.001");
    QCOMPARE(h->lastMessage(), QStringLiteral("库存数量不足，不能出库！"));
    QCOMPARE(h->count("商品进退单"), 3);
}

void TestStockVouchers::stockOutIsGuardedWhereTheStockIsHeld()
{
    withProduct(2, "A01", [&] {
        QCOMPARE(w->Label13->text(), QStringLiteral("10"));
        // The stock went down since the product was taken: the stock shown no longer holds.
        QVERIFY(h->exec("update [商品信息] set [库存数量]=1 where [商品编号]='A01'"));
        // 3 fits the 10 still shown in the label but not the 1 now stored, so the refusal has to
        // come from the stored figure.
        w->Edit1->setText(QStringLiteral("3"));
        w->BitBtn1->click();
        QVERIFY(w->isVisible());
        QCOMPARE(h->lastMessage(), QStringLiteral("库存数量不足，不能出库！"));
        QCOMPARE(h->messages.last().kind, Messages::Kind::Warning);
        QCOMPARE(w->focusWidget(), w->Edit1);
        // The product went altogether.
        QVERIFY(h->exec("delete from [商品信息] where [商品编号]='A01'"));
        w->Edit1->setText(QStringLiteral("1"));
        w->BitBtn1->click();
        QVERIFY(w->isVisible());
        // A product that is gone gets its own message and is not reported as short stock.
        QCOMPARE(h->lastMessage(), QStringLiteral("该货品已不存在，请重新选择货品！"));
    });
    QCOMPARE(h->count("商品进退单"), 0);
}

void TestStockVouchers::failedStockUpdateTakesTheVoucherBack()
{
    // The trigger makes each update of the stock fail while the voucher table still takes its
    // insert. No voucher left at the end therefore means that both writes share one transaction.
    QVERIFY(h->exec("create trigger nostock before update of [库存数量] on [商品信息] begin select raise(abort, 'no'); end"));
    withProduct(1, "A01", [&] {
        w->Edit1->setText(QStringLiteral("2"));
        w->BitBtn1->click();
        QVERIFY(w->isVisible());
    });
    // A failed statement is reported as an error, whereas short stock is a warning.
    QCOMPARE(h->messages.last().kind, Messages::Kind::Error);
    QCOMPARE(h->count("商品进退单"), 0);
    QCOMPARE(stock("A01").toDouble(), 10.0);
}

QTEST_MAIN(TestStockVouchers)
#include "tst_stockvouchers.moc"
