// Payments as the operator takes them: from the charges menu's windows and the pending tab's
// buttons through the settlement window to the rows, the resident, the main window and the receipt.
#include "charges/paymentwindows.h"
#include "charges/yjform.h"
#include "core/mainform.h"
#include "core/nurvodmform.h"
#include "core/windowregistry.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/datasetmodel.h"
#include "platform/dates.h"
#include "platform/report/dorvpreview.h"
#include "residents/residentpanel.h"
#include "tests/harness/program/programharness.h"
#include "tests/residents/residentfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

namespace {
// The contract number of the resident under test. residentRow, trialResident and several inserts
// spell the same number out inside their SQL, so a change here has to be made there too.
const QString kContract = QStringLiteral("010001");

// Each charge line becomes one string of grid columns 1 to 4: type, state, amount and description,
// for example "入住费|交款|600.00|2010年5月份剩余12天入住费". Column 0 is left out. Comparing the whole list
// checks the order and number of the lines as well as their contents.
QStringList chargeLines(TyjForm *w)
{
    QStringList out;
    const QAbstractItemModel *m = w->DBGrid1->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 1; c < 5; ++c)
            cells << m->index(r, c).data().toString();
        out << cells.join(u'|');
    }
    return out;
}

// Column 2 is the state, the second field of a chargeLines string. The value is written through
// the grid's model, so the form's totals must follow from the model's change; the tests read them
// right after this call.
void setState(TyjForm *w, int row, const QString &state)
{
    QAbstractItemModel *m = w->DBGrid1->model();
    QVERIFY(m->setData(m->index(row, 2), state));
}

// Reads the last page of the newest preview, since the summary band with the totals is looked for
// there. With no preview, or one not yet prepared, the list is empty, so a contains() check fails
// cleanly instead of following a null pointer.
QStringList receiptTexts(BandType band)
{
    const QList<TDorvPreview *> previews = TDorvPreview::openPreviews();
    if (previews.isEmpty() || !previews.last()->QRPreview1->prepared())
        return {};
    const PreparedReport *pages = previews.last()->QRPreview1->prepared();
    return pages->page(pages->pageCount()).texts(band);
}
}

// Qt Test runs the private slots in the order declared and feeds a test once for each row of the
// slot with the same name plus "_data". init and cleanup run around each such row, so no row sees
// the payments of another.
class TestSettlementWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void admissionFromTheMainWindow();
    void monthlySettlementWithAppendedMonths_data();
    void monthlySettlementWithAppendedMonths();
    void departureOfEachKind_data();
    void departureOfEachKind();
    void bankBalanceTooSmallThenEnough();
    void giveUpWritesNothing();
    void initialFeesPaidAlready();
    void periodicListConditions_data();
    void periodicListConditions();
    void buttonsStandAtTheLeftEdgesOfTheMode_data();
    void buttonsStandAtTheLeftEdgesOfTheMode();
    void unreadableServiceIsNeitherShownNorSettled();
    void whatCannotBeChargedRefusesTheSettlement_data();
    void whatCannotBeChargedRefusesTheSettlement();

private:
    void trialResident();
    QString residentRow(const char *columns);
    // Owned by the fixture: created in init, deleted and set to null in cleanup.
    ProgramHarness *h = nullptr;
};

// Starts the program afresh and logs in. The messages gathered so far are dropped at the end,
// because the tests count messages and read the last one as the answer to their own action.
void TestSettlementWindow::init()
{
    h = new ProgramHarness;
    QVERIFY2(h->ok(), qPrintable(h->error()));
    QVERIFY(h->startAndLogin());
    h->clearMessages();
}

void TestSettlementWindow::cleanup()
{
    // A receipt preview outlives the settlement window that opened it. Left over, it would break
    // the checks that no preview is open and could be taken for the next receipt. The previews go
    // before the harness they were opened under.
    for (TDorvPreview *p : TDorvPreview::openPreviews())
        delete p;
    delete h;
    h = nullptr;
}

// Takes any SQL expression that yields one value, so several columns can be joined with || and
// compared in one go, as in "入住/2/1". The text is read as UTF-8 because the column names are
// Chinese.
QString TestSettlementWindow::residentRow(const char *columns)
{
    return h->scalar(QStringLiteral("select %1 from [老人信息] where [合同号]='010001'").arg(QString::fromUtf8(columns))).toString();
}

// Admitted today into bed 1 of room 101, held as "试住"; two valid initial fees.
void TestSettlementWindow::trialResident()
{
    QVERIFY(residentfixture::addResident(h, kContract, {{"姓名", "张三"}, {"状态", "试住"}, {"楼宇", "一号楼"}, {"房间", "101"},
                                                        {"床位", "1"}, {"月费用", 1500}, {"日费用", 50}, {"床位费", 300},
                                                        {"老人余额", 0}, {"入住日期", "2010-05-20 00:00:00"}, {"初始费", 0}}));
    // The bed's own record: its state in [1床] and its holder in [合同1]. Admission has to turn this
    // "试住" into "使用", separately from the state in the resident's row.
    QVERIFY(h->exec("insert into [房间信息] ([房间],[1床],[合同1]) values ('101','试住','010001')"));
    // The third fee has [有效] 0 and must never show up among the charge lines; its odd amount of 9
    // would be noticed in any total.
    QVERIFY(h->exec("insert into [老人初始费] ([合同号],[编码],[项目],[金额],[有效]) values "
                    "('010001','01','押金',1000,1),('010001','02','床位押金',500,1),('010001','03','旧押金',9,0)"));
}

// The road of one admission: "入住缴费" on the main window, the lines paid, deferred and
// waived, cash, the receipt; then the resident, his bed, the rows and the main window.
void TestSettlementWindow::admissionFromTheMainWindow()
{
    trialResident();
    QVERIFY(ShowResident(kContract));
    // The handler is registered before the button is pressed, because it works on the window while
    // that is open. It ends by pressing a button of the window, and the checks below runTabButton
    // look at what was left behind.
    h->onWindow("yjForm", [&](QDialog *d) {
        auto *w = static_cast<TyjForm *>(d);
        QCOMPARE(w->windowTitle(), QStringLiteral("入住交款"));
        QCOMPARE(w->settlementMode, 6);
        // The stay is charged by the day with both ends counted: 20 to 31 May is 12 days, at 50 a
        // day 600. With the two valid fees that makes 1000 + 500 + 600 = 2100. The 床位费 of 300 is
        // not a line of its own.
        QCOMPARE(chargeLines(w), QStringList({"初始费用|交款|1000.00|押金", "初始费用|交款|500.00|床位押金",
                                              "入住费|交款|600.00|2010年5月份剩余12天入住费"}));
        QCOMPARE(w->CurrencyEdit1->text(), QStringLiteral("2100.00"));
        QCOMPARE(w->CurrencyEdit3->text(), QStringLiteral("2100.00"));
        QVERIFY(w->RadioButton1->isChecked());
        QVERIFY(!w->BitBtn2->isHidden());
        QVERIFY(!w->PageControl1->isTabVisible(1));
        QCOMPARE(w->paidThroughDate, QStringLiteral("2010-05-31"));
        QCOMPARE(w->nextPeriodStart, QStringLiteral("2010-05-20"));
        // A discount typed, then a line deferred: 应收 falls and the discount goes.
        w->CurrencyEdit2->setText(QStringLiteral("100"));
        // The change handler is called by hand after setText, in place of the operator's typing.
        // Here 2100 less the discount of 100 leaves 2000 to pay.
        w->CurrencyEdit2Change();
        QCOMPARE(w->CurrencyEdit3->text(), QStringLiteral("2000.00"));
        // Only lines in state "交款" count towards the sum: taking out the deferred 500 and the
        // waived 600 leaves 1000 of the 2100.
        setState(w, 1, QStringLiteral("挂账"));
        setState(w, 2, QStringLiteral("免除"));
        QCOMPARE(w->CurrencyEdit1->text(), QStringLiteral("1000.00"));
        QCOMPARE(w->CurrencyEdit2->text(), QStringLiteral("0.00"));
        // The resident hands over 1200 for 1000 due, so the change is 200. What gets booked below
        // is the 1000 kept, not the 1200 handed over.
        w->CurrencyEdit3->setText(QStringLiteral("1200"));
        w->CurrencyEdit3Change();
        QCOMPARE(w->CurrencyEdit4->text(), QStringLiteral("200.00"));
        w->BitBtn1->click();
    });
    QVERIFY(mainForm->runTabButton(QStringLiteral("SpeedButton2")));
    // Exactly one message, the question before saving. A second one would mean that a warning or
    // an error came up on the way.
    QCOMPARE(h->messages.size(), 1);
    QCOMPARE(h->messages.first().text, QStringLiteral("老人确定缴费吗？"));

    QCOMPARE(residentRow("[状态]||'/'||[顺序]||'/'||[初始费]"), QStringLiteral("入住/2/1"));
    // The date stored is the first day not yet paid for: the day after the paid-through date of 31
    // May. The next settlement starts its charges from it.
    QCOMPARE(residentRow("[最后缴费时间]"), QStringLiteral("2010-06-01 00:00:00"));
    QCOMPARE(h->scalar("select [1床] from [房间信息]").toString(), QStringLiteral("使用"));
    QSqlQuery q(Db::connection());
    QVERIFY(q.exec("select [缴费单号],[状态],[金额],[说明] from [老人缴费明细] order by [编号]"));
    QStringList lines;
    while (q.next())
        lines << QStringList{q.value(0).toString(), q.value(1).toString(), Money::fromVariantOrZero(q.value(2)).toString(),
                             q.value(3).toString()}.join(u'|');
    // Deferred and waived lines are stored as well, under the same bill number as the paid one.
    // The state alone tells a later reader which of them brought money in.
    QCOMPARE(lines, QStringList({"1005200001|交款|1000.00|押金", "1005200001|挂账|500.00|床位押金",
                                 "1005200001|免除|600.00|2010年5月份剩余12天入住费"}));
    QCOMPARE(h->count("[老人现金记账]", "[单号]='1005200001' and [类型]='入住缴费' and [实收金额]=1000 and [现金付款]=1000 "
                                        "and [结算日期]='2010-05-31 00:00:00'"), 1);
    QCOMPARE(h->count("[缴费单号]"), 1);
    // Payment in cash must leave the bank account's history untouched.
    QCOMPARE(h->count("[老人银行明细]"), 0);

    // The receipt: every line with its state, the sum of them all, what was received.
    QVERIFY(receiptTexts(BandType::Title).contains(QStringLiteral("老人姓名：张三")));
    QVERIFY(receiptTexts(BandType::Title).contains(QStringLiteral("房间号：101")));
    // The receipt carries two different sums: 1000.00 received, also written out in words, and
    // 2100.00 for all lines whatever their state.
    const QStringList summary = receiptTexts(BandType::Summary);
    QVERIFY2(summary.contains(QStringLiteral("实收：￥1000.00（壹仟元整）")), qPrintable(summary.join(u' ')));
    QVERIFY(summary.contains(QStringLiteral("2100.00")));
    QVERIFY(summary.contains(QStringLiteral("收款人：超级用户")));
    QVERIFY(summary.contains(QStringLiteral("收款日期：2010年5月20日")));
    QVERIFY(receiptTexts(BandType::Detail).contains(QStringLiteral("挂账")));

    // The main window: the state, the buttons of a resident in "入住", his periodic lines.
    QCOMPARE(mainForm->dashboardLabel(28)->text(), QStringLiteral("入住"));
    QVERIFY(!mainForm->tabButton(QStringLiteral("SpeedButton2"))->isEnabled());
    QVERIFY(mainForm->tabButton(QStringLiteral("SpeedButton3"))->isEnabled());
    QCOMPARE(mainForm->Label50->text(), QStringLiteral("金额合计：500.00")); // the deferred deposit
    QCOMPARE(mainForm->grid(8)->model()->rowCount(), 3);

    // The same button pressed again (a stale window): refused, nothing charged twice.
    h->clearMessages();
    // The tab button is disabled by now, so the action is run by its registered name. That reaches
    // the check of the resident's state inside the action, which must hold without the button's
    // help.
    QVERIFY(WindowRegistry::run(QStringLiteral("tab:待收费用/入住缴费")));
    QCOMPARE(h->lastMessage(), QStringLiteral("老人“张三”现在的状态是“入住”，不能进行此项缴费，请重新选择老人！"));
    QCOMPARE(h->count("[缴费单号]"), 1);
}

void TestSettlementWindow::monthlySettlementWithAppendedMonths_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("3 from the menu") << 3;
    QTest::newRow("7 from the pending tab") << 7;
}

// Both ways in must store the same result; they differ in what has to be refreshed afterwards, the
// list window for mode 3 and the main window for mode 7.
void TestSettlementWindow::monthlySettlementWithAppendedMonths()
{
    QFETCH(int, mode);
    QVERIFY(residentfixture::addResident(h, kContract, {{"姓名", "张三"}, {"状态", "入住"}, {"月费用", 1500}, {"日费用", 50},
                                                        {"最后缴费时间", "2010-05-01 00:00:00"}, {"初始费", 1}}));
    QVERIFY(h->exec("insert into [老人特殊服务] ([合同号],[状态],[服务项目],[金额],[说明],[服务日期]) "
                    "values ('010001','新增','理发',30,'5月','2010-05-10 00:00:00')"));
    h->onWindow("yjForm", [&](QDialog *d) {
        auto *w = static_cast<TyjForm *>(d);
        QCOMPARE(w->windowTitle(), QStringLiteral("费用结算"));
        QCOMPARE(w->settlementMode, mode);
        QVERIFY(w->PageControl1->isTabVisible(1));
        QCOMPARE(w->DBGrid2->model()->rowCount(), 1);
        // The window opens with May already charged, so the next period starts on 1 June. Each
        // press of BitBtn2 adds one month and moves that start on: June, then July, which leaves 1
        // August.
        QCOMPARE(w->nextPeriodStart, QStringLiteral("2010-06-01"));
        QCOMPARE(w->paidThroughDate, QStringLiteral("2010-05-31"));
        w->BitBtn2->click();
        w->BitBtn2->click();
        QCOMPARE(chargeLines(w), QStringList({"特殊服务费|交款|30.00|理发 5月", "入住费|交款|1500.00|2010年5月份入住费",
                                              "入住费|交款|1500.00|2010年6月份入住费", "入住费|交款|1500.00|2010年7月份入住费"}));
        // One service at 30 and three months at 1500: 30 + 4500 = 4530.
        QCOMPARE(w->CurrencyEdit1->text(), QStringLiteral("4530.00"));
        QCOMPARE(w->nextPeriodStart, QStringLiteral("2010-08-01"));
        w->BitBtn1->click();
    });
    if (mode == 3) {
        // Another resident listed before him: after the payment the list still shows both,
        // his row as stored now and current, its columns as laid out.
        QVERIFY(residentfixture::addResident(h, "010000", {{"姓名", "李四"}, {"状态", "入住"}}));
        h->onWindow("fyjsForm", [&](QDialog *d) {
            auto *w = static_cast<TPaymentListForm *>(d);
            QCOMPARE(w->DBGrid1->model()->rowCount(), 2);
            QVERIFY(w->list()->locate(QStringLiteral("合同号"), kContract));
            QVERIFY(w->DBGrid1->isColumnHidden(30));
            w->BitBtn1->click();
            QCOMPARE(w->DBGrid1->model()->rowCount(), 2);
            QCOMPARE(w->list()->currentRow(), 1);
            QCOMPARE(w->DBGrid1->currentIndex().row(), 1);
            QCOMPARE(w->list()->text(QStringLiteral("合同号")), kContract);
            // Read from the list and not from the database: it shows that the row was loaded again
            // after the payment, since the old row held 1 May.
            QCOMPARE(w->list()->text(QStringLiteral("最后缴费时间")), QStringLiteral("2010-08-01 00:00:00"));
            QVERIFY(w->DBGrid1->isColumnHidden(30));
            w->BitBtn2->click();
        });
        QVERIFY(mainForm->runCommand(QStringLiteral("费用结算及续费")));
    } else {
        QVERIFY(ShowResident(kContract));
        QVERIFY(mainForm->runTabButton(QStringLiteral("SpeedButton3")));
        // Nothing is owed any more: the service is settled and the months are paid ahead.
        QCOMPARE(mainForm->Label50->text(), QStringLiteral("金额合计：0.00"));
    }
    QCOMPARE(residentRow("[最后缴费时间]"), QStringLiteral("2010-08-01 00:00:00"));
    QCOMPARE(h->count("[老人缴费明细]", "[缴费单号]='1005200001'"), 4);
    // The settlement date booked is 19 May although the months paid for run to the end of July; an
    // admission, by contrast, books its paid-through date.
    QCOMPARE(h->count("[老人现金记账]", "[类型]='月结缴费' and [结算日期]='2010-05-19 00:00:00' and [实收金额]=4530"), 1);
    // The service row takes the new state and the bill number, which ties it to this payment and
    // keeps it out of the next one.
    QCOMPARE(h->count("[老人特殊服务]", "[状态]='已结算' and [缴款单号]='1005200001'"), 1);
    QVERIFY(receiptTexts(BandType::Summary).contains(QStringLiteral("实收：￥4530.00（肆仟伍佰叁拾元整）")));
}

// The expected state is "[状态]/[顺序]" as residentRow joins them, so the order number is checked
// together with the state. A departure type the program does not know is settled as "退住", with
// order 5.
void TestSettlementWindow::departureOfEachKind_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("state");
    QTest::newRow("4 退住") << 4 << "退住" << "退住/5";
    QTest::newRow("4 转院") << 4 << "转院" << "转院/6";
    QTest::newRow("8 死亡") << 8 << "死亡" << "死亡/8";
    QTest::newRow("8 休假") << 8 << "休假" << "休假/7";
    QTest::newRow("8 an unknown type") << 8 << "出走" << "退住/5";
}

void TestSettlementWindow::departureOfEachKind()
{
    QFETCH(int, mode);
    QFETCH(QString, type);
    QFETCH(QString, state);
    QVERIFY(residentfixture::addResident(h, kContract, {{"姓名", "张三"}, {"状态", "结算"}, {"月费用", 1500}, {"日费用", 50},
                                                        {"楼宇", "一号楼"}, {"房间", "101"}, {"床位", "1"},
                                                        {"最后缴费时间", "2010-05-01 00:00:00"},
                                                        {"出院日期", "2010-05-20 00:00:00"}, {"初始费", 1}}));
    // The kind of departure comes from this row and not from the resident's record, which only
    // says "结算". Settling uses the row up: the count at the end must be 0.
    QVERIFY(h->exec("insert into [办理退住] ([合同号],[退住类型]) values ('010001',:t)", {{"t", type}}));
    h->onWindow("yjForm", [&](QDialog *d) {
        auto *w = static_cast<TyjForm *>(d);
        QCOMPARE(w->windowTitle(), QStringLiteral("退住结款"));
        QVERIFY(w->BitBtn2->isHidden());
        // A resident who leaves cannot defer a charge, so "挂账" is missing from the choices.
        QCOMPARE(static_cast<DatasetModel *>(w->DBGrid1->model())->pickList(2),
                 QStringList({"交款", "免除"}));
        // 1 to 20 May is 20 days with both ends counted, at 50 a day 1000. The monthly fee of 1500
        // is not used for the broken month.
        QCOMPARE(chargeLines(w), QStringList({"入住费|交款|1000.00|2010年5月1日到20日入住费"}));
        QCOMPARE(w->nextPeriodStart, QStringLiteral("2010-05-01"));
        w->BitBtn1->click();
    });
    if (mode == 4) {
        h->onWindow("tzjkForm", [&](QDialog *d) {
            auto *w = static_cast<TPaymentListForm *>(d);
            w->BitBtn1->click();
            QCOMPARE(w->DBGrid1->model()->rowCount(), 0); // the settled resident leaves the list
            w->BitBtn2->click();
        });
        QVERIFY(mainForm->runCommand(QStringLiteral("退住结款")));
    } else {
        QVERIFY(ShowResident(kContract));
        QVERIFY(mainForm->runTabButton(QStringLiteral("SpeedButton6")));
        QCOMPARE(mainForm->dashboardLabel(28)->text(), state.section(u'/', 0, 0));
        // Compares two truths: label 46 is empty for "休假" and filled for the other kinds.
        QCOMPARE(mainForm->dashboardLabel(46)->text().isEmpty(), type == QStringLiteral("休假"));
        QVERIFY(!mainForm->tabButton(QStringLiteral("SpeedButton6"))->isEnabled());
        QCOMPARE(mainForm->Label50->text(), QStringLiteral("金额合计：0.00"));
    }
    QCOMPARE(residentRow("[状态]||'/'||[顺序]"), state);
    QCOMPARE(h->count("[办理退住]"), 0);
    QCOMPARE(h->count("[老人现金记账]", "[类型]='出院结算' and [项目]='出院结款' and [实收金额]=1000"), 1);
}

// A refused payment must leave the window open and the tables untouched, so that the operator can
// correct it and save again. The handler therefore goes through all the attempts in the same
// window.
void TestSettlementWindow::bankBalanceTooSmallThenEnough()
{
    QVERIFY(residentfixture::addResident(h, kContract, {{"姓名", "张三"}, {"状态", "入住"}, {"月费用", 1500},
                                                        {"最后缴费时间", "2010-05-01 00:00:00"}, {"老人余额", 500}}));
    QVERIFY(ShowResident(kContract));
    h->onWindow("yjForm", [&](QDialog *d) {
        auto *w = static_cast<TyjForm *>(d);
        QCOMPARE(w->CurrencyEdit5->text(), QStringLiteral("500.00"));
        w->RadioButton3->setChecked(true);
        w->BitBtn1->click();
        QCOMPARE(h->lastMessage(), QStringLiteral("老人银行余额不足，请选择其它方式付款！"));
        QCOMPARE(h->count("[缴费单号]"), 0);
        QVERIFY(TDorvPreview::openPreviews().isEmpty());
        // No number, a negative one, and one just 0.01 above the 1500 due. Each must be refused
        // with a message about the discount, before the bank balance matters.
        for (const char *bad : {"abc", "-1", "1500.01"}) {
            w->CurrencyEdit2->setText(QString::fromLatin1(bad));
            w->BitBtn1->click();
            QVERIFY2(h->lastMessage().startsWith(QStringLiteral("优惠金额")), bad);
        }
        QCOMPARE(h->count("[缴费单号]"), 0);
        // 1500 less 1000 leaves 500, exactly the balance: paying down to zero is allowed.
        w->CurrencyEdit2->setText(QStringLiteral("1000"));
        w->CurrencyEdit2Change();
        w->BitBtn1->click();
    });
    QVERIFY(mainForm->runTabButton(QStringLiteral("SpeedButton3")));
    QCOMPARE(Money::fromVariantOrZero(h->scalar("select [老人余额] from [老人信息]")).toString(), QStringLiteral("0.00"));
    // A bank payment is booked twice: as a withdrawal with the balance left, and in the cash book
    // with the bank share at 500 and the cash share at 0.
    QCOMPARE(h->count("[老人银行明细]", "[清单类型]='消费' and [发生金额]=500 and [剩余金额]=0"), 1);
    QCOMPARE(h->count("[老人现金记账]", "[老人银行]=500 and [现金付款]=0 and [优惠金额]=1000"), 1);
    QVERIFY(receiptTexts(BandType::Summary).contains(QStringLiteral("实收：￥500.00（伍佰元整）")));
}

void TestSettlementWindow::giveUpWritesNothing()
{
    trialResident();
    // Two windows nest here: the list's BitBtn1 opens the settlement window. Both handlers must be
    // in place before runCommand, the inner one included.
    h->onWindow("yjForm", [&](QDialog *d) {
        auto *w = static_cast<TyjForm *>(d);
        QCOMPARE(w->windowTitle(), QStringLiteral("入住初始费用"));
        QVERIFY(w->BitBtn2->isHidden());
        // A line is changed before giving up, so the test also covers an edit that must be thrown
        // away.
        setState(w, 0, QStringLiteral("免除"));
        w->BitBtn3->click();
    });
    h->onWindow("byjjfForm", [&](QDialog *d) {
        auto *w = static_cast<TPaymentListForm *>(d);
        w->BitBtn1->click();
        w->BitBtn2->click();
    });
    QVERIFY(mainForm->runCommand(QStringLiteral("备用金缴费")));
    // Counts cannot be negative, so a sum of 0 proves that all three tables are empty.
    QCOMPARE(h->count("[缴费单号]") + h->count("[老人缴费明细]") + h->count("[老人现金记账]"), 0);
    QCOMPARE(residentRow("[状态]||'/'||[初始费]"), QStringLiteral("试住/0"));
    QVERIFY(TDorvPreview::openPreviews().isEmpty());
}

// "缴费" of the initial-fee window on a resident who paid them: the warning, nothing opens;
// the admission window takes him without initial fee lines.
void TestSettlementWindow::initialFeesPaidAlready()
{
    trialResident();
    QVERIFY(h->exec("update [老人信息] set [初始费]=1"));
    h->onWindow("byjjfForm", [&](QDialog *d) {
        static_cast<TPaymentListForm *>(d)->BitBtn1->click();
        static_cast<TPaymentListForm *>(d)->BitBtn2->click();
    });
    QVERIFY(mainForm->runCommand(QStringLiteral("备用金缴费")));
    QCOMPARE(h->lastMessage(), QStringLiteral("老人“张三”已缴入住初始费用！"));
    // The lines are carried out of the handler and compared after the command, when both windows
    // have been closed.
    QStringList lines;
    h->onWindow("yjForm", [&](QDialog *d) {
        lines = chargeLines(static_cast<TyjForm *>(d));
        static_cast<TyjForm *>(d)->BitBtn3->click();
    });
    h->onWindow("rzjfForm", [&](QDialog *d) {
        static_cast<TPaymentListForm *>(d)->BitBtn1->click();
        static_cast<TPaymentListForm *>(d)->BitBtn2->click();
    });
    QVERIFY(mainForm->runCommand(QStringLiteral("入住缴费")));
    QCOMPARE(lines, QStringList({"入住费|交款|600.00|2010年5月份剩余12天入住费"}));
}

// The periodic list's conditions, matched literally; one state at a time.
void TestSettlementWindow::periodicListConditions_data()
{
    QTest::addColumn<QString>("field"); // the condition set
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("first opening: 入住 only") << "" << "" << QStringList({"010001", "010003"});
    QTest::newRow("state 请假") << "ComboBox1" << "请假" << QStringList({"010002"});
    QTest::newRow("a quote in the name") << "Edit1" << "O'" << QStringList({"010003"});
    QTest::newRow("a star in the name matches itself") << "Edit1" << "*" << QStringList();
    QTest::newRow("admitted from") << "DateEdit1" << "2010-03-01" << QStringList({"010003"});
    QTest::newRow("admitted up to") << "DateEdit2" << "2010-02-01" << QStringList({"010001"});
    QTest::newRow("room") << "Edit4" << "20" << QStringList({"010003"});
}

void TestSettlementWindow::periodicListConditions()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QStringList, listed);
    QVERIFY(residentfixture::addResident(h, "010001", {{"姓名", "张三"}, {"状态", "入住"}, {"房间", "101"},
                                                       {"入住日期", "2010-02-01 00:00:00"}}));
    QVERIFY(residentfixture::addResident(h, "010002", {{"姓名", "李四"}, {"状态", "请假"}, {"房间", "102"},
                                                       {"入住日期", "2010-03-01 00:00:00"}}));
    QVERIFY(residentfixture::addResident(h, "010003", {{"姓名", "O'Neil"}, {"状态", "入住"}, {"房间", "201"},
                                                       {"入住日期", "2010-04-01 12:00:00"}}));
    QStringList shown;
    h->onWindow("fyjsForm", [&](QDialog *d) {
        auto *w = static_cast<TfyjsForm *>(d);
        if (field == QStringLiteral("ComboBox1"))
            w->ComboBox1->setCurrentText(value);
        else if (!field.isEmpty())
            w->findChild<QLineEdit *>(field)->setText(value);
        if (!field.isEmpty())
            w->QueryButton->click();
        for (int r = 0; r < w->list()->rowCount(); ++r)
            shown << w->list()->value(r, QStringLiteral("合同号")).toString();
        // A day that is no date: refused, the list as it was.
        w->DateEdit3->setText(QStringLiteral("2010-13-01"));
        w->QueryButton->click();
        QCOMPARE(h->lastMessage(), QStringLiteral("请输入正确的日期（yyyy-mm-dd）！"));
        QCOMPARE(w->list()->rowCount(), shown.size());
        w->BitBtn2->click();
    });
    QVERIFY(mainForm->runCommand(QStringLiteral("费用结算及续费")));
    QCOMPARE(shown, listed);
}

// Modes 1 to 4 are opened from the menu lists and 5 to 8 from the pending tab. The save and back
// buttons stand at 50 and 290 where a third button fits between them, and closer together at 90
// and 250 where there is none.
void TestSettlementWindow::buttonsStandAtTheLeftEdgesOfTheMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("save");
    QTest::addColumn<int>("back");
    QTest::newRow("1") << 1 << 90 << 250;
    QTest::newRow("2") << 2 << 50 << 290;
    QTest::newRow("3") << 3 << 50 << 290;
    QTest::newRow("4") << 4 << 90 << 250;
    QTest::newRow("5") << 5 << 90 << 250;
    QTest::newRow("6") << 6 << 50 << 290;
    QTest::newRow("7") << 7 << 50 << 290;
    QTest::newRow("8") << 8 << 90 << 250;
}

// "缴费保存" and "放弃返回" where the mode puts them, "追加月费用" between them where it is
// offered, all inside the window; the window opened as its caller opens it.
void TestSettlementWindow::buttonsStandAtTheLeftEdgesOfTheMode()
{
    QFETCH(int, mode);
    QFETCH(int, save);
    QFETCH(int, back);
    // One resident for each state the modes need: 010001 on trial for 1, 2, 5 and 6, 010002
    // admitted for 3 and 7, 010003 leaving for 4 and 8.
    trialResident();
    QVERIFY(residentfixture::addResident(h, "010002", {{"姓名", "李四"}, {"状态", "入住"}, {"月费用", 1500},
                                                       {"最后缴费时间", "2010-05-01 00:00:00"}, {"初始费", 1}}));
    QVERIFY(residentfixture::addResident(h, "010003", {{"姓名", "王五"}, {"状态", "结算"}, {"月费用", 1500},
                                                       {"最后缴费时间", "2010-05-01 00:00:00"},
                                                       {"出院日期", "2010-05-20 00:00:00"}, {"初始费", 1}}));
    QVERIFY(h->exec("insert into [办理退住] ([合同号],[退住类型]) values ('010003','退住')"));
    // Without this flag the test would pass if the window never opened, since all the other checks
    // sit inside its handler.
    bool shown = false;
    h->onWindow("yjForm", [&](QDialog *d) {
        shown = true;
        auto *w = static_cast<TyjForm *>(d);
        QCOMPARE(w->settlementMode, mode);
        QCOMPARE(w->BitBtn1->x(), save);
        QCOMPARE(w->BitBtn3->x(), back);
        const bool appends = !w->BitBtn2->isHidden();
        QCOMPARE(appends, save == 50);
        if (appends) {
            QVERIFY(w->BitBtn1->geometry().right() < w->BitBtn2->x());
            QVERIFY(w->BitBtn2->geometry().right() < w->BitBtn3->x());
        } else {
            QVERIFY(w->BitBtn1->geometry().right() < w->BitBtn3->x());
        }
        for (QPushButton *b : {w->BitBtn1, w->BitBtn3})
            QVERIFY(w->rect().contains(b->geometry()));
        w->BitBtn3->click();
    });
    static const char *const lists[] = {"byjjfForm", "rzjfForm", "fyjsForm", "tzjkForm"};
    static const char *const commands[] = {"备用金缴费", "入住缴费", "费用结算及续费", "退住结款"};
    static const char *const tabButtons[] = {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton6"};
    static const char *const contracts[] = {"010001", "010001", "010002", "010003"};
    // Modes four apart are the same kind of settlement and share an index into the four tables.
    // Mode 7 gives (7 - 1) % 4 = 2: SpeedButton3 with contract 010002; mode 3 gives the same index
    // and takes fyjsForm.
    const int kind = (mode - 1) % 4;
    if (mode <= 4) {
        h->onWindow(QString::fromLatin1(lists[kind]), [&](QDialog *d) {
            static_cast<TPaymentListForm *>(d)->BitBtn1->click();
            static_cast<TPaymentListForm *>(d)->BitBtn2->click();
        });
        QVERIFY(mainForm->runCommand(QString::fromUtf8(commands[kind])));
    } else {
        QVERIFY(ShowResident(QString::fromLatin1(contracts[kind])));
        QVERIFY(mainForm->runTabButton(QString::fromLatin1(tabButtons[kind])));
    }
    QVERIFY(shown);
}

// One open service whose amount cannot be read: the pending charges show no service line, not
// the sum of the readable one, and the settlement refuses before its window opens.
void TestSettlementWindow::unreadableServiceIsNeitherShownNorSettled()
{
    QVERIFY(residentfixture::addResident(h, kContract, {{"姓名", "张三"}, {"状态", "入住"}, {"月费用", 1500},
                                                        {"最后缴费时间", "2010-05-01 00:00:00"}, {"初始费", 1}}));
    // The second amount is the text "三十", which is stored as it stands in the amount column. The
    // first service is readable, so a partial sum of 30 would be possible and must not appear.
    QVERIFY(h->exec("insert into [老人特殊服务] ([合同号],[状态],[服务项目],[金额],[说明],[服务日期]) values "
                    "('010001','新增','理发',30,'','2010-05-10 00:00:00'),('010001','新增','洗衣','三十','','2010-05-11 00:00:00')"));
    QVERIFY(ShowResident(kContract));
    QStringList kinds;
    const Dataset *pending = nurvoDMForm->ADODS_tmpjfmx1;
    for (int r = 0; r < pending->rowCount(); ++r)
        kinds << pending->value(r, QStringLiteral("类型")).toString();
    QCOMPARE(kinds, QStringList{"入住费"});
    // 1500 is the May fee alone; 1530 would mean that the readable service had been counted by
    // itself.
    QCOMPARE(mainForm->Label50->text(), QStringLiteral("金额合计：1500.00"));
    h->clearMessages();
    QVERIFY(mainForm->runTabButton(QStringLiteral("SpeedButton3")));
    QCOMPARE(h->lastMessage(), QStringLiteral("老人“张三”有金额无法读取的特殊服务，请先修改该服务的金额！"));
    QVERIFY(!h->shownWindows.contains(QStringLiteral("yjForm")));
    QCOMPARE(h->count("[缴费单号]") + h->count("[老人缴费明细]") + h->count("[老人现金记账]"), 0);
}

// A deferred amount that cannot be read would drop out of the debt, a negative monthly fee
// would be charged as a refund: the settlement refuses, naming the resident, before its window.
void TestSettlementWindow::whatCannotBeChargedRefusesTheSettlement_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    // One readable deferred line of 100 beside an unreadable one: the settlement must refuse as a
    // whole and not carry on with the 100. The same fault is tried in all three kinds of
    // settlement.
    const QString deferred = QStringLiteral("insert into [老人缴费明细] ([合同号],[类型],[状态],[金额],[说明],[费用名称]) values "
                                            "('010001','入住费','挂账',100,'4月','4月'),('010001','入住费','挂账','一百','3月','3月')");
    const QString unreadable = QStringLiteral("老人“张三”有金额无法读取的挂账费用，请先修改该挂账费用的金额！");
    QTest::newRow("unreadable deferred amount, monthly settlement") << "入住" << "SpeedButton3" << deferred << unreadable;
    QTest::newRow("unreadable deferred amount, admission") << "试住" << "SpeedButton2" << deferred << unreadable;
    QTest::newRow("unreadable deferred amount, departure") << "结算" << "SpeedButton6" << deferred << unreadable;
    QTest::newRow("negative monthly fee") << "入住" << "SpeedButton3"
                                          << "update [老人信息] set [月费用]=-1500"
                                          << "老人“张三”的月费用是负数，不能结算，请先改正老人的月费用！";
}

void TestSettlementWindow::whatCannotBeChargedRefusesTheSettlement()
{
    QFETCH(QString, state);
    QFETCH(QString, button);
    QFETCH(QString, fault);
    QFETCH(QString, message);
    // The record holds the dates for every state in the data, admission, last payment and leaving,
    // so that the fault set below is what stops the settlement.
    QVERIFY(residentfixture::addResident(h, kContract, {{"姓名", "张三"}, {"状态", state}, {"月费用", 1500}, {"日费用", 50},
                                                        {"入住日期", "2010-03-01 00:00:00"}, {"出院日期", "2010-05-15 00:00:00"},
                                                        {"最后缴费时间", "2010-05-01 00:00:00"}, {"初始费", 1}}));
    QVERIFY(h->exec(fault));
    // Counted after the fault is set, because the fault itself may add lines: two for the deferred
    // amounts, none for the negative fee. The refusal must leave that number as it is.
    const int lines = h->count("[老人缴费明细]");
    QVERIFY(ShowResident(kContract));
    h->clearMessages();
    QVERIFY(mainForm->runTabButton(button));
    QCOMPARE(h->lastMessage(), message);
    QVERIFY(!h->shownWindows.contains(QStringLiteral("yjForm")));
    QCOMPARE(h->count("[缴费单号]") + h->count("[老人现金记账]"), 0);
    QCOMPARE(h->count("[老人缴费明细]"), lines);
}

// QTEST_MAIN supplies main() and the application object. The moc file is included below it because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSettlementWindow)
#include "tst_settlementwindow.moc"
