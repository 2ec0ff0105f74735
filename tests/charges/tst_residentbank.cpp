// The resident bank as the operator meets it: opened from the main window's bank tab or the
// toolbar, the refusals, a deposit and a withdrawal booked with the cash book and the balance
// in one transaction, the voucher, and the movements view.
#include "charges/lryhform.h"
#include "core/mainform.h"
#include "core/windowregistry.h"
#include "platform/report/dorvpreview.h"
#include "residents/residentpanel.h"
#include "tests/harness/program/programharness.h"
#include "tests/residents/residentfixture.h"

#include <QTableView>
#include <QtTest>

namespace {
const QString kContract = QStringLiteral("010001");

// Reads the title band of page one from the newest open preview. Without a preview or a prepared
// report the list is empty, and lines.value(i) then gives an empty string, so the comparison fails
// instead of reading out of range.
QStringList voucherLines()
{
    const QList<TDorvPreview *> previews = TDorvPreview::openPreviews();
    if (previews.isEmpty() || !previews.last()->QRPreview1->prepared())
        return {};
    return previews.last()->QRPreview1->prepared()->page(1).texts(BandType::Title);
}
}

// Each test drives the real dialog through a window handler: fromTab or runCommand opens it, the
// handler fills in fields and clicks, and the checks afterwards read the database. A booking
// touches the movements, the cash book, the resident's balance and the receipt numbers, so the
// refusal and failure tests look at these together.
class TestResidentBank : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void toolbarWithoutResidentIsRefused();
    void labelsAndShownBalanceFollowTheKind();
    void withdrawalOfTheWholeBalance();
    void depositOnAnotherDayPrintsItsVoucher();
    void failedWriteLeavesTheBalance_data();
    void failedWriteLeavesTheBalance();
    void balanceChangedSinceOpeningIsRefused();
    void movementsViewListsTheNewestFirst();

private:
    // Opens the window from the bank tab for the resident and runs the action in it.
    void fromTab(std::function<void(TlryhForm *)> action);
    int rows(const QString &table) { return h->count(table); }
    // Read from the database, not from the window, so it shows what was really stored.
    QString balance() { return h->scalar("select [老人余额] from [老人信息] where [合同号]='010001'").toString(); }
    ProgramHarness *h = nullptr;
};

void TestResidentBank::init()
{
    h = new ProgramHarness;
    QVERIFY2(h->ok(), qPrintable(h->error()));
    // The program must be running and logged in before a resident can be shown; the login also
    // supplies the operator name 超级用户 seen in the window and on the voucher.
    QVERIFY(h->startAndLogin());
    QVERIFY(residentfixture::addResident(h, kContract, {{"姓名", "张三"}, {"状态", "入住"}, {"楼宇", "一号楼"},
                                                        {"房间", "101"}, {"床位", "1"}, {"老人余额", "100"}}));
    // The first relative, 张小三, is the one the window offers as the person paying in or drawing
    // out.
    QVERIFY(h->exec("insert into [老人亲属] ([合同号],[姓名]) values ('010001','张小三'),('010001','李四')"));
    // Name, address and telephone printed at the head and foot of the voucher.
    QVERIFY(h->exec("update [用户信息] set [用户名称]='幸福养老院',[联系地址]='长安街1号',[联系电话]='12345'"));
    // The bank tab acts on the resident shown here. Messages are cleared afterwards so the tests
    // see only their own.
    QVERIFY(ShowResident(kContract));
    h->clearMessages();
}

void TestResidentBank::cleanup()
{
    // Vouchers stay open after the bank window closes. They go before the harness, and the next
    // test then finds no old preview as its last one.
    for (TDorvPreview *p : TDorvPreview::openPreviews())
        delete p;
    delete h;
    h = nullptr;
}

// The handler is registered first because the window runs while runTabButton is still executing;
// this is also why actions may capture locals by reference. A failing check inside an action
// returns from that action only, so the lines after fromTab still run although the test is already
// marked as failed.
void TestResidentBank::fromTab(std::function<void(TlryhForm *)> action)
{
    bool shown = false;
    h->onWindow("lryhForm", [&](QDialog *d) {
        shown = true;
        action(static_cast<TlryhForm *>(d));
    });
    QVERIFY(mainForm->runTabButton(QStringLiteral("SpeedButton7")));
    // Without this check a window that never opened would skip the action and its checks
    // unnoticed.
    QVERIFY(shown);
}

void TestResidentBank::refusalsWriteNothing_data()
{
    QTest::addColumn<bool>("withdraw");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("blankDate");
    QTest::addColumn<QString>("message");
    QTest::newRow("zero deposit") << false << "0" << false << "存取金额不能是0！";
    QTest::newRow("zero withdrawal") << true << "0.00" << false << "存取金额不能是0！";
    QTest::newRow("negative") << false << "-5" << false << "存取金额不是有效的金额！";
    QTest::newRow("not a number") << false << "abc" << false << "存取金额不是有效的金额！";
    // The smallest excess over the stored 100; drawing exactly 100 is allowed and has its own
    // test.
    QTest::newRow("one cent above the balance") << true << "100.01" << false << "老人银行余额为：100，余额不足不能支取！";
    // The date is checked before a receipt number of its day is drawn.
    QTest::newRow("blank date") << false << "10" << true << "请输入正确的存取日期！";
}

void TestResidentBank::refusalsWriteNothing()
{
    QFETCH(bool, withdraw);
    QFETCH(QString, amount);
    QFETCH(bool, blankDate);
    QFETCH(QString, message);
    fromTab([&](TlryhForm *w) {
        (withdraw ? w->RadioButton2 : w->RadioButton1)->setChecked(true);
        w->CurrencyEdit1->setText(amount);
        if (blankDate)
            w->DateEdit1->setIsoText(QString());
        w->BitBtn1->click();
        // A refused entry leaves the button usable, so the operator can correct it and book again.
        QVERIFY(w->BitBtn1->isEnabled());
    });
    QCOMPARE(h->lastMessage(), message);
    QCOMPARE(balance(), QStringLiteral("100"));
    QCOMPARE(rows("老人银行明细"), 0);
    QCOMPARE(rows("老人现金记账"), 0);
    // A refusal must not use up a receipt number either.
    QCOMPARE(rows("缴费单号"), 0);
    QVERIFY(TDorvPreview::openPreviews().isEmpty());
}

void TestResidentBank::toolbarWithoutResidentIsRefused()
{
    h->onWindow("lryhForm", [&](QDialog *d) {
        auto *w = static_cast<TlryhForm *>(d);
        // Opened from the toolbar, the window starts without a resident even though one is shown
        // in the main window, and its selection button is enabled.
        QCOMPARE(w->callerMode, 1);
        QVERIFY(w->SpeedButton1->isEnabled());
        QCOMPARE(w->Edit4->text(), QStringLiteral("超级用户"));
        w->CurrencyEdit1->setText("10");
        w->BitBtn1->click();
        QCOMPARE(h->lastMessage(), QStringLiteral("请首先选择老人！"));
        // The movements button needs a resident too and adds the second message.
        w->BitBtn2->click();
        QCOMPARE(h->messages.size(), 2);
    });
    QVERIFY(mainForm->runCommand(QStringLiteral("老人银行")));
    QCOMPARE(rows("老人银行明细"), 0);
}

void TestResidentBank::labelsAndShownBalanceFollowTheKind()
{
    fromTab([&](TlryhForm *w) {
        // From the bank tab the resident is already fixed, so selection is disabled.
        QCOMPARE(w->callerMode, 2);
        QVERIFY(!w->SpeedButton1->isEnabled());
        QCOMPARE(w->Edit3->text(), QStringLiteral("一号楼 101-1床"));
        QCOMPARE(w->ComboBox1->currentText(), QStringLiteral("张小三"));
        w->CurrencyEdit1->setText("30.5");
        QCOMPARE(w->Label4->text(), QStringLiteral("存款人："));
        // The window shows the balance as it would be after booking: 100 + 30.50 here. Switching
        // to withdrawal recalculates it to 100 - 30.50 = 69.50 without the amount being typed
        // again.
        QCOMPARE(w->CurrencyEdit2->money(), Money::parse("130.50"));
        w->RadioButton2->setChecked(true);
        QCOMPARE(w->Label4->text(), QStringLiteral("取款人："));
        QCOMPARE(w->Label7->text(), QStringLiteral("取款金额："));
        QCOMPARE(w->CurrencyEdit2->money(), Money::parse("69.50"));
    });
}

void TestResidentBank::withdrawalOfTheWholeBalance()
{
    fromTab([&](TlryhForm *w) {
        w->RadioButton2->setChecked(true);
        w->RadioButton4->setChecked(true);
        w->ComboBox2->setEditText(QStringLiteral("儿子"));
        w->CurrencyEdit1->setText("100");
        w->BitBtn1->click();
        // After a booking the button is disabled, which keeps one entry from being booked twice.
        QVERIFY(!w->BitBtn1->isEnabled());
    });
    QVERIFY(h->messages.isEmpty());
    QCOMPARE(balance(), QStringLiteral("0"));
    // Joining the columns checks the row in one comparison. In SQLite a single null makes the
    // joined text null, hence the ifnull around the settlement date in the next query.
    QCOMPARE(h->scalar("select [清单类型]||'|'||[发生金额]||'|'||[剩余金额]||'|'||[结算方式]||'|'||[存取款人]||'|'||[与老人关系]"
                       " from [老人银行明细]").toString(),
             QStringLiteral("取款|100|0|刷卡|张小三|儿子"));
    // The cash book carries a withdrawal as a negative amount, repeated in the column of its
    // payment method: -100 under 刷卡付款 and 0 in the others. The movements table keeps the amount
    // positive and tells the direction by its kind.
    QCOMPARE(h->scalar("select [单号]||'|'||[类型]||'|'||[项目]||'|'||[应收金额]||'|'||[实收金额]||'|'||[现金付款]||'|'||"
                       "[刷卡付款]||'|'||[转账付款]||'|'||[老人银行]||'|'||ifnull([结算日期],'null') from [老人现金记账]").toString(),
             QStringLiteral("1005200001|老人银行|老人银行|-100|-100|0|-100|0|0|null"));
    const QStringList lines = voucherLines();
    QCOMPARE(lines.value(1), QStringLiteral("取款单据"));
    QCOMPARE(lines.value(5), QStringLiteral("取 款 人:张小三(儿子)"));
    QCOMPARE(lines.value(6), QStringLiteral("取款金额:￥100.00(刷卡)"));
    QCOMPARE(lines.value(7), QStringLiteral("现在余额:￥0.00"));
}

void TestResidentBank::depositOnAnotherDayPrintsItsVoucher()
{
    // With 0001 of the 18th taken, the deposit must get 1005180002, which shows that the number
    // follows the chosen date and not the current day.
    QVERIFY(h->exec("insert into [缴费单号] ([日期],[缴费单号]) values ('2010-05-18 00:00:00','1005180001')"));
    fromTab([&](TlryhForm *w) {
        w->RadioButton5->setChecked(true);
        w->DateEdit1->setDate(QDate(2010, 5, 18));
        w->CurrencyEdit1->setText("0.33");
        w->BitBtn1->click();
    });
    QCOMPARE(balance(), QStringLiteral("100.33"));
    QCOMPARE(h->scalar("select [单号]||'|'||[收款日期]||'|'||[实收金额]||'|'||[转账付款]||'|'||[现金付款] from [老人现金记账]").toString(),
             QStringLiteral("1005180002|2010-05-18 00:00:00|0.33|0.33|0"));
    // The voucher's time line prints the moment of booking, 10-05-20 09:00, while the cash book
    // row above holds the chosen 18th.
    QCOMPARE(voucherLines(), QStringList({"幸福养老院", "存款单据", "老人姓名:张三", "合 同 号:010001", "房间位置:一号楼 101-1床",
                                          "存 款 人:张小三", "存款金额:￥0.33(转账)", "现在余额:￥100.33",
                                          "存款时间:10-05-20 09:00", "收 款 人:超级用户", "地址:长安街1号", "电话:12345"}));
    const PreparedReport *slip = TDorvPreview::openPreviews().last()->QRPreview1->prepared();
    QCOMPARE(slip->paper(), QSizeF(58.0, 84.8));
    QCOMPARE(slip->caption(), QStringLiteral("老人银行单据"));
}

void TestResidentBank::failedWriteLeavesTheBalance_data()
{
    // One trigger stops the movement insert, the other the balance update, so the booking is
    // broken off at two different writes.
    QTest::addColumn<QString>("trigger");
    QTest::newRow("movement") << "before insert on [老人银行明细]";
    QTest::newRow("balance") << "before update of [老人余额] on [老人信息]";
}

void TestResidentBank::failedWriteLeavesTheBalance()
{
    QFETCH(QString, trigger);
    // raise(abort) makes the triggering statement fail with this text, standing in for a storage
    // error. The rollback of the writes made before it is left to the booking's own transaction.
    QVERIFY(h->exec("create trigger [stop] " + trigger + " begin select raise(abort,'disk full'); end"));
    fromTab([&](TlryhForm *w) {
        w->CurrencyEdit1->setText("50");
        w->BitBtn1->click();
        QVERIFY(w->BitBtn1->isEnabled());
    });
    QVERIFY(!h->messages.isEmpty());
    QCOMPARE(balance(), QStringLiteral("100"));
    QCOMPARE(rows("老人银行明细"), 0);
    QCOMPARE(rows("老人现金记账"), 0);
    // The number drawn for this booking is rolled back too.
    QCOMPARE(rows("缴费单号"), 0);
}

void TestResidentBank::balanceChangedSinceOpeningIsRefused()
{
    fromTab([&](TlryhForm *w) {
        // Changed behind the open window, which still holds 100. Drawing 50 would fit the old
        // balance but not the stored 20, so the booking has to compare with the database before it
        // writes.
        QVERIFY(h->exec("update [老人信息] set [老人余额]=20 where [合同号]='010001'"));
        w->RadioButton2->setChecked(true);
        w->CurrencyEdit1->setText("50");
        w->BitBtn1->click();
    });
    QCOMPARE(h->lastMessage(), QStringLiteral("老人银行余额已变为：20，请重新选择老人！"));
    QCOMPARE(balance(), QStringLiteral("20"));
    QCOMPARE(rows("老人银行明细"), 0);
    QCOMPARE(rows("缴费单号"), 0);
}

void TestResidentBank::movementsViewListsTheNewestFirst()
{
    // Only the movement is inserted, so the balance stays at 100. Its date lies before the harness
    // day of 20 May, which makes the withdrawal below the newer row.
    QVERIFY(h->exec("insert into [老人银行明细] ([合同号],[老人],[清单类型],[发生金额],[剩余金额],[操作时间]) "
                    "values ('010001','张三','存款',100,100,'2010-05-01 08:00:00')"));
    QStringList shown;
    // Registered before the bank window opens, because the movements window comes up from inside
    // the action. Rows are collected here, as the grid is gone once the window closes.
    h->onWindow("lryhmxForm", [&](QDialog *d) {
        auto *m = static_cast<TlryhmxForm *>(d);
        QVERIFY(m->DBGrid1->isColumnHidden(0));
        QVERIFY(m->DBGrid1->isColumnHidden(1));
        for (int r = 0; r < m->DBGrid1->model()->rowCount(); ++r)
            shown << m->DBGrid1->model()->index(r, 3).data().toString();
    });
    fromTab([&](TlryhForm *w) {
        w->RadioButton2->setChecked(true);
        w->CurrencyEdit1->setText("40");
        w->BitBtn1->click();
        // Clicking a disabled button does nothing, so this second click must not book: the balance
        // ends at 60, not 20, and the table holds two movements.
        w->BitBtn1->click();
        w->BitBtn2->click();
    });
    QCOMPARE(shown, QStringList({"取款", "存款"}));
    QCOMPARE(balance(), QStringLiteral("60"));
    QCOMPARE(rows("老人银行明细"), 2);
}

QTEST_MAIN(TestResidentBank)
#include "tst_residentbank.moc"
