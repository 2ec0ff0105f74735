// Booking a payment: what each mode writes, the checks that write nothing, and a save killed
// halfway leaving the whole payment or none of it.
#include "charges/paymentsave.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "tests/harness/harness.h"
#include "tests/schema/folderguards.h"

#include <QApplication>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>
#include <csignal>
#include <memory>

namespace {
const QString kContract = QStringLiteral("010001");

// The rows one payment leaves: receipt numbers, payment lines, cash-book rows, bank movements.
struct Footprint {
    int receipts, lines, cashBook, bank;
    bool operator==(const Footprint &) const = default;
};

char *toString(const Footprint &f)
{
    return qstrdup(QByteArray::number(f.receipts) + "/" + QByteArray::number(f.lines) + "/" +
                   QByteArray::number(f.cashBook) + "/" + QByteArray::number(f.bank));
}

// A resident in a state, in room 101 bed 2, 1500 a month, 2000 in the bank.
void addResident(Harness *h, const QString &state, const QVariantMap &more = {})
{
    QVariantMap v = {{"合同号", kContract}, {"姓名", "张三"}, {"状态", state}, {"楼宇", "一号楼"}, {"房间", "101"},
                     {"床位", "2"}, {"月费用", 1500}, {"日费用", 50}, {"床位费", 300}, {"老人余额", 2000},
                     {"入住日期", "2010-05-20 00:00:00"}, {"最后缴费时间", "2010-05-01 00:00:00"}, {"初始费", 0}};
    for (auto it = more.begin(); it != more.end(); ++it)
        v[it.key()] = it.value();
    QStringList columns, marks;
    QVariantMap params;
    int i = 0;
    for (auto it = v.begin(); it != v.end(); ++it, ++i) {
        columns << u'[' + it.key() + u']';
        marks << QStringLiteral(":p%1").arg(i);
        params[QStringLiteral("p%1").arg(i)] = it.value();
    }
    QVERIFY(h->exec(QStringLiteral("insert into [老人信息] (%1) values (%2)").arg(columns.join(u','), marks.join(u',')), params));
    QVERIFY(h->exec("insert into [房间信息] ([房间],[1床],[2床],[3床]) values ('101','使用','试住','空闲')"));
}

ChargeLine line(const QString &type, const QString &state, const char *amount, const QString &text, qint64 original = 0)
{
    ChargeLine l;
    l.type = type;
    l.state = state;
    l.amount = *Money::parse(QString::fromLatin1(amount));
    l.description = text;
    l.feeName = text;
    l.originalNo = original;
    return l;
}

PaymentRequest request(int mode, const QList<ChargeLine> &lines)
{
    PaymentRequest r;
    r.mode = mode;
    r.contractNo = kContract;
    r.name = QStringLiteral("张三");
    for (const ChargeLine &l : lines)
        if (l.state == QStringLiteral("交款"))
            r.due += l.amount;
    r.lines = lines;
    r.shownBalance = Money::fromYuan(2000);
    r.operatorName = QStringLiteral("超级用户");
    r.paidThroughDate = QStringLiteral("2010-05-31");
    r.nextPeriodStart = QStringLiteral("2010-06-01");
    r.computedFromLastPaid = QStringLiteral("2010-05-01");
    return r;
}

// A periodic settlement from the bank touching every table a save writes: a deferred line
// charged again, a service and a leave settled; 3030 due, 2060 off, 970 paid.
PaymentRequest settlementRequest(qint64 deferred)
{
    PaymentRequest r = request(3, {line("入住费", "交款", "1500", "2010年4月份入住费", deferred),
                                   line("特殊服务费", "交款", "30", "理发 "),
                                   line("入住费", "交款", "1500", "2010年5月份入住费")});
    r.kind = PaymentKind::ResidentBank;
    r.discount = Money::fromYuan(2060);
    return r;
}

PaymentRequest fullSettlement(Harness *h)
{
    addResident(h, QStringLiteral("入住"));
    h->exec("insert into [老人缴费明细] ([合同号],[缴费单号],[日期],[类型],[状态],[老人],[金额],[说明],[费用名称]) "
            "values ('010001','1004010001','2010-04-01 00:00:00','入住费','挂账','张三',1500,'2010年4月份入住费','2010年4月份入住费')");
    h->exec("insert into [老人特殊服务] ([合同号],[状态],[服务项目],[金额],[说明]) values ('010001','新增','理发',30,'')");
    h->exec("insert into [老人请假] ([合同号],[状态],[报假日期],[销假日期],[天数]) "
            "values ('010001','已销假','2010-05-01 00:00:00','2010-05-10 00:00:00','10')");
    return settlementRequest(h->scalar("select max([编号]) from [老人缴费明细]").toLongLong());
}
}

class TestPaymentSave : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void effectsByMode_data();
    void effectsByMode();
    void linesReplaceTheirDeferredRows();
    void amountUnderItsPaymentKind_data();
    void amountUnderItsPaymentKind();
    void departureTypes_data();
    void departureTypes();
    void servicesAndLeavesSettledWhateverTheirLine();
    void admissionBedSlot_data();
    void admissionBedSlot();
    void refusedWritesNothing_data();
    void refusedWritesNothing();
    void failedStatementWritesNothing();
    void failedCommitIsToldOnce();
    void killedSaveLeavesAllOrNothing_data();
    void killedSaveLeavesAllOrNothing();

private:
    Footprint footprint() const
    {
        return {h->count("[缴费单号]"), h->count("[老人缴费明细]"), h->count("[老人现金记账]"), h->count("[老人银行明细]")};
    }
    Harness *h = nullptr;
};

void TestPaymentSave::init()
{
    h = new Harness;
    QVERIFY2(h->ok(), qPrintable(h->error()));
}

void TestPaymentSave::cleanup()
{
    delete h;
    h = nullptr;
}

// Today is 2010-05-20; nextPeriodStart 2010-06-01 unless a row says otherwise.
void TestPaymentSave::effectsByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("nextPeriodStart");
    QTest::addColumn<QString>("finalState");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("lastPaid");
    QTest::addColumn<int>("initialFees");
    QTest::addColumn<QString>("cashBook");     // 类型/项目
    QTest::addColumn<QString>("settledThrough");
    const QString admit = QStringLiteral("入住缴费/入住缴费");
    QTest::newRow("1 initial fees") << 1 << "试住" << "2010-05-20" << "试住" << 1 << "2010-05-20" << 1 << admit << "2010-05-31";
    QTest::newRow("5 initial fees") << 5 << "试住" << "2010-05-20" << "试住" << 1 << "2010-05-20" << 1 << admit << "2010-05-31";
    QTest::newRow("2 admission") << 2 << "试住" << "2010-05-20" << "入住" << 2 << "2010-06-01" << 1 << admit << "2010-05-31";
    QTest::newRow("6 admission, two months appended") << 6 << "试住" << "2011-01-01" << "入住" << 2 << "2011-02-01" << 1 << admit
                                                       << "2010-05-31";
    QTest::newRow("3 periodic") << 3 << "入住" << "2011-01-01" << "入住" << 1 << "2011-01-01" << 0 << "月结缴费/月结缴费"
                                << "2010-05-19";
    QTest::newRow("7 periodic on leave") << 7 << "请假" << "2010-06-01" << "请假" << 1 << "2010-06-01" << 0
                                         << "月结缴费/月结缴费" << "2010-05-19";
    QTest::newRow("4 departure") << 4 << "结算" << "2010-06-01" << "退住" << 5 << "2010-06-01" << 0 << "出院结算/出院结款"
                                 << "2010-05-31";
    QTest::newRow("8 departure") << 8 << "结算" << "2010-06-01" << "退住" << 5 << "2010-06-01" << 0 << "出院结算/出院结款"
                                 << "2010-05-31";
}

void TestPaymentSave::effectsByMode()
{
    QFETCH(int, mode);
    QFETCH(QString, state);
    QFETCH(QString, nextPeriodStart);
    QFETCH(QString, finalState);
    QFETCH(int, order);
    QFETCH(QString, lastPaid);
    QFETCH(int, initialFees);
    QFETCH(QString, cashBook);
    QFETCH(QString, settledThrough);
    addResident(h, state, {{"顺序", 1}, {"出院日期", "2010-05-20 00:00:00"}});
    PaymentRequest r = request(mode, {line("初始费用", "交款", "1500", "押金"), line("入住费", "挂账", "200", "x")});
    r.nextPeriodStart = nextPeriodStart;
    r.discount = Money::fromYuan(100);
    const PaymentResult result = SavePayment(r);
    QVERIFY2(result.saved(), qPrintable(result.message));
    QCOMPARE(result.receiptNo, QStringLiteral("1005200001"));
    QCOMPARE(result.finalState, finalState);

    QSqlQuery q(Db::connection());
    QVERIFY(q.exec("select [状态],[顺序],[最后缴费时间],[初始费],[老人余额] from [老人信息]") && q.next());
    QCOMPARE(q.value(0).toString(), finalState);
    QCOMPARE(q.value(1).toInt(), order);
    QCOMPARE(Dates::isoDate(*Dates::parseDate(q.value(2))), lastPaid);
    QCOMPARE(q.value(3).toInt(), initialFees);
    QCOMPARE(Money::fromVariantOrZero(q.value(4)).toString(), QStringLiteral("2000.00")); // paid in cash
    QVERIFY(q.exec("select [类型],[项目],[结算日期],[应收金额],[优惠金额],[实收金额],[现金付款],[单号],[收款日期] "
                   "from [老人现金记账]") && q.next());
    QCOMPARE(q.value(0).toString() + u'/' + q.value(1).toString(), cashBook);
    QCOMPARE(Dates::isoDate(*Dates::parseDate(q.value(2))), settledThrough);
    QCOMPARE(Money::fromVariantOrZero(q.value(3)).toString(), QStringLiteral("1500.00"));
    QCOMPARE(Money::fromVariantOrZero(q.value(4)).toString(), QStringLiteral("100.00"));
    QCOMPARE(Money::fromVariantOrZero(q.value(5)).toString(), QStringLiteral("1400.00"));
    QCOMPARE(Money::fromVariantOrZero(q.value(6)).toString(), QStringLiteral("1400.00"));
    QCOMPARE(q.value(7).toString(), QStringLiteral("1005200001"));
    QCOMPARE(q.value(8).toString(), QStringLiteral("2010-05-20 00:00:00"));
    QCOMPARE(h->count("[老人现金记账]", "[说明]='' and [收款人]='超级用户' and [老人]='张三' and [合同号]='010001'"), 1);
    QCOMPARE(footprint(), (Footprint{1, 2, 1, 0}));
    // Both lines carry the receipt, whatever their state, in the list's order.
    QCOMPARE(h->count("[老人缴费明细]", "[缴费单号]='1005200001' and [操作员]='超级用户' and [老人]='张三'"), 2);
    QVERIFY(q.exec("select [状态] from [老人缴费明细] order by [编号]") && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("交款"));
}

void TestPaymentSave::linesReplaceTheirDeferredRows()
{
    addResident(h, QStringLiteral("入住"));
    const char *insert = "insert into [老人缴费明细] ([合同号],[类型],[状态],[金额],[说明],[费用名称]) "
                         "values ('010001','入住费','挂账',:a,:t,:t)";
    h->exec(insert, {{"a", 100}, {"t", "甲"}});
    const qint64 first = h->scalar("select max([编号]) from [老人缴费明细]").toLongLong();
    h->exec(insert, {{"a", 200}, {"t", "乙"}});
    const qint64 second = h->scalar("select max([编号]) from [老人缴费明细]").toLongLong();
    h->exec(insert, {{"a", 300}, {"t", "丙"}}); // not in the list: stays deferred
    const PaymentResult r = SavePayment(request(3, {line("入住费", "交款", "100", "甲", first),
                                                    line("入住费", "挂账", "200", "乙", second)}));
    QVERIFY2(r.saved(), qPrintable(r.message));
    QSqlQuery q(Db::connection());
    QVERIFY(q.exec("select [编号],[说明],[状态],[缴费单号] from [老人缴费明细] order by [编号]"));
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1|%2|%3").arg(q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
    QCOMPARE(rows, QStringList({"丙|挂账|", "甲|交款|1005200001", "乙|挂账|1005200001"}));
    QCOMPARE(h->count("[老人缴费明细]", "[编号] in (:a,:b)", {{"a", first}, {"b", second}}), 0);
}

void TestPaymentSave::amountUnderItsPaymentKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("due");
    QTest::addColumn<int>("discount");
    QTest::addColumn<QString>("balanceAfter"); // empty: no bank movement
    QTest::newRow("cash") << int(PaymentKind::Cash) << "现金付款" << 1500 << 100 << "";
    QTest::newRow("card") << int(PaymentKind::Card) << "刷卡付款" << 1500 << 100 << "";
    QTest::newRow("transfer") << int(PaymentKind::Transfer) << "转账付款" << 1500 << 100 << "";
    QTest::newRow("bank 1400 of 2000") << int(PaymentKind::ResidentBank) << "老人银行" << 1500 << 100 << "600.00";
    QTest::newRow("bank, all of it") << int(PaymentKind::ResidentBank) << "老人银行" << 2000 << 0 << "0.00";
    QTest::newRow("bank, nothing due") << int(PaymentKind::ResidentBank) << "老人银行" << 0 << 0 << "2000.00";
}

void TestPaymentSave::amountUnderItsPaymentKind()
{
    QFETCH(int, kind);
    QFETCH(QString, column);
    QFETCH(int, due);
    QFETCH(int, discount);
    QFETCH(QString, balanceAfter);
    addResident(h, QStringLiteral("入住"));
    PaymentRequest r = request(3, {line("入住费", "交款", "2000", "2010年5月份入住费")});
    r.due = Money::fromYuan(due);
    r.discount = Money::fromYuan(discount);
    r.kind = PaymentKind(kind);
    const PaymentResult result = SavePayment(r);
    QVERIFY2(result.saved(), qPrintable(result.message));
    const Money paid = r.paid();
    for (const char *c : {"现金付款", "刷卡付款", "老人银行", "转账付款"}) {
        const Money stored = Money::fromVariantOrZero(h->scalar(QStringLiteral("select [%1] from [老人现金记账]").arg(QString::fromUtf8(c))));
        QCOMPARE(stored.toString(), (QString::fromUtf8(c) == column ? paid : Money()).toString());
    }
    QCOMPARE(h->count("[老人银行明细]"), balanceAfter.isEmpty() ? 0 : 1);
    if (!balanceAfter.isEmpty()) {
        QSqlQuery q(Db::connection());
        QVERIFY(q.exec("select [清单类型],[发生金额],[剩余金额],[结算方式],[存取款人],[存取日期],[操作时间] from [老人银行明细]") && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("消费"));
        QCOMPARE(Money::fromVariantOrZero(q.value(1)).toString(), paid.toString());
        QCOMPARE(Money::fromVariantOrZero(q.value(2)).toString(), balanceAfter);
        QCOMPARE(q.value(3).toString(), QStringLiteral("老人银行"));
        QVERIFY(!q.value(4).isNull() && q.value(4).toString().isEmpty());
        QVERIFY(q.value(5).isNull());
        QCOMPARE(q.value(6).toString(), QStringLiteral("2010-05-20 09:00:00"));
        QCOMPARE(Money::fromVariantOrZero(h->scalar("select [老人余额] from [老人信息]")).toString(), balanceAfter);
    }
}

void TestPaymentSave::departureTypes_data()
{
    QTest::addColumn<QVariant>("type"); // invalid: no registration
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("room");
    QTest::newRow("退住") << QVariant("退住") << "退住" << 5 << "101";
    QTest::newRow("转院") << QVariant("转院") << "转院" << 6 << "101";
    QTest::newRow("死亡") << QVariant("死亡") << "死亡" << 8 << "101";
    QTest::newRow("休假 gives up the bed") << QVariant("休假") << "休假" << 7 << "";
    QTest::newRow("an unknown type settles as 退住") << QVariant("回家") << "退住" << 5 << "101";
    QTest::newRow("no registration") << QVariant() << "退住" << 5 << "101";
}

void TestPaymentSave::departureTypes()
{
    QFETCH(QVariant, type);
    QFETCH(QString, state);
    QFETCH(int, order);
    QFETCH(QString, room);
    addResident(h, QStringLiteral("结算"), {{"出院日期", "2010-05-20 00:00:00"}});
    if (type.isValid())
        h->exec("insert into [办理退住] ([合同号],[退住类型]) values ('010001',:t)", {{"t", type}});
    const PaymentResult r = SavePayment(request(8, {line("入住费", "交款", "-550", "退回11天入住费")}));
    QVERIFY2(r.saved(), qPrintable(r.message));
    QCOMPARE(r.finalState, state);
    QCOMPARE(h->scalar("select [状态] from [老人信息]").toString(), state);
    QCOMPARE(h->scalar("select [顺序] from [老人信息]").toInt(), order);
    QCOMPARE(h->scalar("select [房间] from [老人信息]").toString(), room);
    QCOMPARE(h->count("[老人信息]", "[楼宇]='' and [房间]='' and [床位]=''"), room.isEmpty() ? 1 : 0);
    QCOMPARE(h->count("[办理退住]"), 0);
    QCOMPARE(h->scalar("select [2床] from [房间信息]").toString(), QStringLiteral("试住")); // the bed is not touched
    QCOMPARE(Money::fromVariantOrZero(h->scalar("select [实收金额] from [老人现金记账]")).toString(), QStringLiteral("-550.00"));
}

void TestPaymentSave::servicesAndLeavesSettledWhateverTheirLine()
{
    addResident(h, QStringLiteral("入住"));
    h->exec("insert into [老人特殊服务] ([合同号],[状态],[金额]) values ('010001','新增',30),('010001','新增',20),"
            "('010001','已结算',5),('010002','新增',7)");
    h->exec("insert into [老人请假] ([合同号],[状态]) values ('010001','已销假'),('010001','已请假'),('010002','已销假')");
    const PaymentResult r = SavePayment(request(3, {line("特殊服务费", "免除", "50", "截止2010年5月20日特殊服务费")}));
    QVERIFY2(r.saved(), qPrintable(r.message));
    QCOMPARE(h->count("[老人特殊服务]", "[合同号]='010001' and [状态]='已结算' and [缴款单号]='1005200001' "
                                          "and [缴款日期]='2010-05-20 00:00:00'"), 2);
    QCOMPARE(h->count("[老人特殊服务]", "[状态]='新增'"), 1);
    QCOMPARE(h->count("[老人请假]", "[状态]='已结算' and [退款单号]='1005200001' and [退款日期]='2010-05-20 00:00:00'"), 1);
    QCOMPARE(h->count("[老人请假]", "[合同号]='010002' and [状态]='已销假'"), 1);
}

void TestPaymentSave::admissionBedSlot_data()
{
    QTest::addColumn<QString>("bed");
    QTest::addColumn<QString>("bedSlots");
    QTest::newRow("bed 2") << "2" << "使用|使用|空闲";
    QTest::newRow("bed 3") << "3" << "使用|试住|使用";
    QTest::newRow("no such bed") << "9" << "使用|试住|空闲";
    QTest::newRow("a bed that is no number") << "2床]=1,[1" << "使用|试住|空闲";
}

void TestPaymentSave::admissionBedSlot()
{
    QFETCH(QString, bed);
    QFETCH(QString, bedSlots);
    addResident(h, QStringLiteral("试住"), {{"床位", bed}});
    PaymentRequest r = request(2, {});
    r.nextPeriodStart = QStringLiteral("2010-05-20");
    QVERIFY(SavePayment(r).saved());
    QSqlQuery q(Db::connection());
    QVERIFY(q.exec("select [1床],[2床],[3床] from [房间信息]") && q.next());
    QCOMPARE(q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + q.value(2).toString(), bedSlots);
}

// Each refusal: its message, and not a row written, not even the receipt number.
void TestPaymentSave::refusedWritesNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("setup");     // SQL run before the save
    QTest::addColumn<int>("tweak");         // 1 discount -1, 2 discount above due, 3 bank short by 0.01, 4 other last paid
    QTest::addColumn<QString>("message");
    QTest::newRow("negative discount") << 3 << "入住" << "" << 1 << "优惠金额必须在0和应收金额之间！";
    QTest::newRow("discount above 应收") << 3 << "入住" << "" << 2 << "优惠金额必须在0和应收金额之间！";
    QTest::newRow("bank short by a cent") << 3 << "入住" << "" << 3 << "老人银行余额不足，请选择其它方式付款！";
    QTest::newRow("bank drawn meanwhile") << 3 << "入住" << "update [老人信息] set [老人余额]=100" << 5
                                          << "老人银行余额不足，请选择其它方式付款！";
    QTest::newRow("settled meanwhile") << 3 << "入住" << "" << 4 << "老人“张三”的费用已经结算过，请重新计算费用！";
    QTest::newRow("no first unpaid date") << 7 << "入住" << "update [老人信息] set [最后缴费时间]=NULL" << 0
                                          << "老人“张三”没有最后缴费时间，不能结算！";
    QTest::newRow("departure without its date") << 8 << "结算" << "update [老人信息] set [出院日期]=NULL" << 0
                                                 << "老人“张三”没有出院日期，不能结算！";
    QTest::newRow("voided meanwhile") << 7 << "作废" << "" << 0
                                      << "老人“张三”现在的状态是“作废”，不能进行此项缴费，请重新选择老人！";
    QTest::newRow("departed meanwhile") << 8 << "退住" << "" << 0
                                        << "老人“张三”现在的状态是“退住”，不能进行此项缴费，请重新选择老人！";
    QTest::newRow("admitted meanwhile") << 6 << "入住" << "" << 0
                                        << "老人“张三”现在的状态是“入住”，不能进行此项缴费，请重新选择老人！";
    QTest::newRow("initial fees paid meanwhile") << 5 << "试住" << "update [老人信息] set [初始费]=1" << 0
                                                 << "老人“张三”已缴入住初始费用！";
    QTest::newRow("deferred row booked meanwhile") << 3 << "入住" << "delete from [老人缴费明细]" << 0
                                                   << "老人“张三”的挂账费用已经结算过，请重新计算费用！";
    QTest::newRow("service amount unreadable") << 4 << "结算"
                                               << "insert into [老人特殊服务] ([合同号],[状态],[金额]) values ('010001','新增','三十')"
                                               << 0 << "老人“张三”有金额无法读取的特殊服务，请先修改该服务的金额！";
    QTest::newRow("no such resident") << 3 << "入住" << "delete from [老人信息]" << 0 << "老人“张三”的记录已不存在，不能缴费！";
}

void TestPaymentSave::refusedWritesNothing()
{
    QFETCH(int, mode);
    QFETCH(QString, state);
    QFETCH(QString, setup);
    QFETCH(int, tweak);
    QFETCH(QString, message);
    addResident(h, state, {{"出院日期", "2010-05-20 00:00:00"}});
    h->exec("insert into [老人缴费明细] ([合同号],[类型],[状态],[金额]) values ('010001','入住费','挂账',100)");
    const qint64 deferred = h->scalar("select max([编号]) from [老人缴费明细]").toLongLong();
    if (!setup.isEmpty())
        QVERIFY(h->exec(setup));
    PaymentRequest r = request(mode, {line("入住费", "交款", "100", "4月", deferred), line("入住费", "交款", "1900", "5月")});
    r.kind = PaymentKind::ResidentBank;
    if (tweak == 1)
        r.discount = Money::fromYuan(-1);
    if (tweak == 2)
        r.discount = Money::fromCents(200001);
    if (tweak == 3)
        r.shownBalance = Money::fromCents(199999);
    if (tweak == 4)
        r.computedFromLastPaid = QStringLiteral("2010-04-01");
    const Footprint before = footprint();
    const QString residentBefore = h->scalar("select group_concat([状态]||[最后缴费时间]||[初始费]||[老人余额]) from [老人信息]").toString();
    const PaymentResult result = SavePayment(r);
    QCOMPARE(int(result.status), int(PaymentResult::Status::Refused));
    QCOMPARE(result.message, message);
    QCOMPARE(footprint(), before);
    QCOMPARE(h->scalar("select group_concat([状态]||[最后缴费时间]||[初始费]||[老人余额]) from [老人信息]").toString(), residentBefore);
}

void TestPaymentSave::failedStatementWritesNothing()
{
    PaymentRequest r = fullSettlement(h);
    QVERIFY(h->exec("create trigger [boom] before update on [老人信息] begin select raise(abort,'boom'); end"));
    const Footprint before = footprint();
    const PaymentResult result = SavePayment(r);
    QCOMPARE(int(result.status), int(PaymentResult::Status::Failed));
    QVERIFY(result.message.contains(QStringLiteral("boom")));
    QCOMPARE(footprint(), before);
    QCOMPARE(h->count("[老人特殊服务]", "[状态]='新增'"), 1);
    QCOMPARE(h->count("[老人请假]", "[状态]='已销假'"), 1);
    QCOMPARE(h->count("[老人缴费明细]", "[状态]='挂账'"), 1);
    // With the fault gone the same payment books once, under the first number of the day.
    QVERIFY(h->exec("drop trigger [boom]"));
    const PaymentResult again = SavePayment(r);
    QVERIFY2(again.saved(), qPrintable(again.message));
    QCOMPARE(again.receiptNo, QStringLiteral("1005200001"));
}

// The disk takes nothing more when the payment commits: one message, with the disk's reason
// and not the failed rollback's, and the payment can be booked once the disk takes it again.
void TestPaymentSave::failedCommitIsToldOnce()
{
    PaymentRequest r = fullSettlement(h);
    const Footprint before = footprint();
    std::unique_ptr<NoFileWrites> full;
    const PaymentResult result = SavePayment(r, [&full](const char *point) {
        if (qstrcmp(point, "commit") == 0)
            full = std::make_unique<NoFileWrites>();
    });
    QVERIFY(full && full->ok());
    full.reset();
    QCOMPARE(int(result.status), int(PaymentResult::Status::Failed));
    QCOMPARE(h->messages.size(), 1);
    const QString shown = h->messages.first().text + result.message;
    QVERIFY2(shown.contains(QStringLiteral("disk")) && !shown.contains(QStringLiteral("rollback")), qPrintable(shown));
    QCOMPARE(footprint(), before);
    QCOMPARE(h->count("[老人缴费明细]", "[状态]='挂账'"), 1);
    h->clearMessages();
    const PaymentResult again = SavePayment(r);
    QVERIFY2(again.saved(), qPrintable(again.message));
    QCOMPARE(again.receiptNo, QStringLiteral("1005200001"));
    QVERIFY(h->messages.isEmpty());
}

// A child process books the full settlement and kills itself at the point; the file must then
// pass its check and hold all of the payment or none, and saving it again charges it once.
void TestPaymentSave::killedSaveLeavesAllOrNothing_data()
{
    QTest::addColumn<QString>("point");
    QTest::addColumn<bool>("booked");
    QTest::newRow("after the receipt number") << "receipt" << false;
    QTest::newRow("after the lines") << "lines" << false;
    QTest::newRow("after the cash book") << "cashbook" << false;
    QTest::newRow("after the effects") << "effects" << false;
    QTest::newRow("before the commit") << "commit" << false;
    QTest::newRow("after the commit") << "committed" << true;
}

void TestPaymentSave::killedSaveLeavesAllOrNothing()
{
    QFETCH(QString, point);
    QFETCH(bool, booked);
    PaymentRequest r = fullSettlement(h);
    const Footprint before = footprint();
    const Footprint whole{before.receipts + 1, before.lines + 2, before.cashBook + 1, before.bank + 1};

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--save-and-die"), h->databasePath(), point});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    QCOMPARE(h->scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    QCOMPARE(footprint(), booked ? whole : before);
    QCOMPARE(h->count("[老人特殊服务]", "[状态]='新增'"), booked ? 0 : 1);
    QCOMPARE(Money::fromVariantOrZero(h->scalar("select [老人余额] from [老人信息]")).toString(),
             booked ? QStringLiteral("1030.00") : QStringLiteral("2000.00"));

    const PaymentResult again = SavePayment(r);
    QCOMPARE(again.saved(), !booked);
    QCOMPARE(footprint(), whole);
    QCOMPARE(Money::fromVariantOrZero(h->scalar("select sum([实收金额]) from [老人现金记账]")).toString(),
             QStringLiteral("970.00"));
}

// The child: the same settlement on the given file, killed at the point.
static int saveAndDie(const QString &path, const QByteArray &point)
{
    if (!Db::open(path, Db::kDefaultPassword).isEmpty())
        return 2;
    Clock::setNow(QDateTime(QDate(2010, 5, 20), QTime(9, 0)));
    QSqlQuery q(Db::connection());
    if (!q.exec("select max([编号]) from [老人缴费明细]") || !q.next())
        return 3;
    PaymentRequest r = settlementRequest(q.value(0).toLongLong());
    q.finish();
    SavePayment(r, [&point](const char *reached) {
        if (point == reached)
            std::raise(SIGKILL);
    });
    return 4; // the point was never reached
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--save-and-die") == 0)
        return saveAndDie(QString::fromLocal8Bit(argv[2]), argv[3]);
    TestPaymentSave test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_paymentsave.moc"
