// Fee lines of every variant, worked out by hand: kind, 类型, 金额, 说明, 费用名称, 原编号.
#include "charges/feelinearrears.h"
#include "charges/feelinecalculator.h"
#include "charges/settlementviews.h"
#include "core/nurvodmform.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/dates.h"
#include "tests/harness/harness.h"

#include <QSqlQuery>
#include <QTest>

using Lines = QStringList;

namespace {
// Dates go into the tables in the program's stored form, so a test that needs an unreadable date
// has to write it past this helper.
QString d(const char *iso) { return Dates::toDb(QDate::fromString(QLatin1String(iso), Qt::ISODate)); }

// Gives one text per fee line, so that an expected result can be written by hand and a mismatch
// read at once. The state is left out here, and compute() looks at it instead. The last part is 0
// except on a deferred line, which carries the number of the payment row it came from.
QString render(const FeeLine &l)
{
    return QStringList{FeeLines::kindName(l.kind), l.type, l.amount.toString(), l.description, l.feeName,
                       QString::number(l.originalNo)}
        .join(u'|');
}

// The order is kept, so comparing two of these lists checks the sequence of the calculation's
// steps as well as the lines themselves.
Lines render(const QList<FeeLine> &lines)
{
    Lines out;
    for (const FeeLine &l : lines)
        out << render(l);
    return out;
}
}

// The helpers write rows, compute() reads them back through the calculator, and the tests compare
// the rendered lines. Where a test does not call setToday(), the day is the harness's own, 20 May
// 2010, as the expected text "截止2010年5月20日特殊服务费" shows; the days and months expected there depend
// on it.
class TestFeeLines : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void entryMonth_data();
    void entryMonth();
    void admissionCharges();
    void initialFeesOnly();
    void periodicMonths_data();
    void periodicMonths();
    void periodicSettlement();
    void leaveRefundThreshold_data();
    void leaveRefundThreshold();
    void leaveStageRefundCountsOverlapOnly();
    void departureResidence_data();
    void departureResidence();
    void departureSettlement_data();
    void departureSettlement();
    void missingDatesGiveNoResidenceLines();
    void unreadableValuesAreLeftOut();
    void arrearsMonths_data();
    void arrearsMonths();
    void arrearsListOfSeveralResidents();
    void chargeListsAreReplacedAndNumbered();
    void settlementTabsLeftOpen_data();
    void settlementTabsLeftOpen();
    void appendedMonth_data();
    void appendedMonth();

private:
    void resident(const QString &hth, const QVariantMap &values);
    void stage(const QString &code, const QString &name, const char *from, const char *to, const QVariant &fee);
    qint64 payment(const QString &hth, const QString &type, const QString &state, const QVariant &amount,
                   const QString &text, const QString &feeName);
    void service(const QString &hth, const char *day, const QString &item, const QVariant &amount,
                 const QString &note, const QString &state = QStringLiteral("新增"));
    void leave(const QString &hth, const QVariant &from, const QVariant &to, const QString &days,
               const QString &state = QStringLiteral("已销假"));
    void initialFee(const QString &hth, const QString &code, const QString &item, bool refundable,
                    const QVariant &amount, bool valid);
    FeeLineResult compute(FeeCalcVariant variant, const QString &hth);

    Harness *h = nullptr;
};

void TestFeeLines::init()
{
    h = new Harness;
    QVERIFY2(h->ok(), qPrintable(h->error()));
}

void TestFeeLines::cleanup()
{
    delete h;
    h = nullptr;
}

void TestFeeLines::resident(const QString &hth, const QVariantMap &values)
{
    // The plain case: admitted on 1 March 2010 and paid up to 1 May, with the initial fees marked
    // as paid (初始费 1). Leave refunds follow from the fees below, (1500 − 300) × 10 ÷ 30 = 400 for
    // ten days, so changing a default here moves the amounts expected in several tests.
    QVariantMap v{{QStringLiteral("合同号"), hth},
                  {QStringLiteral("状态"), QStringLiteral("入住")},
                  {QStringLiteral("姓名"), QStringLiteral("张三")},
                  {QStringLiteral("性别"), QStringLiteral("男")},
                  {QStringLiteral("楼宇"), QStringLiteral("一号楼")},
                  {QStringLiteral("房间"), QStringLiteral("101")},
                  {QStringLiteral("床位"), QStringLiteral("1")},
                  {QStringLiteral("入住日期"), d("2010-03-01")},
                  {QStringLiteral("最后缴费时间"), d("2010-05-01")},
                  {QStringLiteral("月费用"), 1500},
                  {QStringLiteral("日费用"), 50},
                  {QStringLiteral("床位费"), 300},
                  {QStringLiteral("初始费"), 1}};
    // A given value replaces the default or adds a column such as [出院日期]. A null QVariant counts
    // as given, which is how a test stores a missing date.
    for (auto it = values.begin(); it != values.end(); ++it)
        v[it.key()] = it.value();
    QStringList cols, marks;
    QVariantMap params;
    int i = 0;
    // The placeholders are numbered rather than named after the columns, and one counter keeps
    // column, mark and parameter together.
    for (auto it = v.begin(); it != v.end(); ++it, ++i) {
        cols << u'[' + it.key() + u']';
        marks << QStringLiteral(":p%1").arg(i);
        params[QStringLiteral("p%1").arg(i)] = it.value();
    }
    QVERIFY(h->exec(QStringLiteral("insert into [老人信息] (%1) values (%2)").arg(cols.join(u','), marks.join(u',')),
                    params));
}

void TestFeeLines::stage(const QString &code, const QString &name, const char *from, const char *to, const QVariant &fee)
{
    QVERIFY(h->exec(QStringLiteral("insert into [阶段费用信息] ([编码],[名称],[起始日期],[截止日期],[费用]) values (:c,:n,:f,:t,:fee)"),
                    {{"c", code}, {"n", name}, {"f", d(from)}, {"t", d(to)}, {"fee", fee}}));
}

qint64 TestFeeLines::payment(const QString &hth, const QString &type, const QString &state, const QVariant &amount,
                             const QString &text, const QString &feeName)
{
    h->exec(QStringLiteral("insert into [老人缴费明细] ([合同号],[缴费单号],[日期],[类型],[状态],[老人],[金额],[操作员],[说明],[费用名称]) "
                           "values (:h,'1004010001',:d,:t,:s,'张三',:a,'超级用户',:x,:f)"),
            {{"h", hth}, {"d", d("2010-04-01")}, {"t", type}, {"s", state}, {"a", amount}, {"x", text}, {"f", feeName}});
    // The row just written has the highest 编号, and a deferred line made from it must show that
    // number as its 原编号.
    return h->scalar(QStringLiteral("select max([编号]) from [老人缴费明细]")).toLongLong();
}

void TestFeeLines::service(const QString &hth, const char *day, const QString &item, const QVariant &amount,
                           const QString &note, const QString &state)
{
    // 新增, the default state, marks an open service; one in 已结算 must not be charged again.
    QVERIFY(h->exec(QStringLiteral("insert into [老人特殊服务] ([合同号],[服务日期],[老人],[状态],[服务项目],[金额],[说明]) "
                                   "values (:h,:d,'张三',:s,:i,:a,:n)"),
                    {{"h", hth}, {"d", d(day)}, {"s", state}, {"i", item}, {"a", amount}, {"n", note}}));
}

void TestFeeLines::leave(const QString &hth, const QVariant &from, const QVariant &to, const QString &days,
                         const QString &state)
{
    // Dates and day count are stored as given, so a leave can have an empty start or a count
    // written in words. 已销假, the default, is the state that earns refunds in these tests: a leave
    // still running (请假) and one already settled (已结算) yield nothing.
    QVERIFY(h->exec(QStringLiteral("insert into [老人请假] ([合同号],[老人],[状态],[报假日期],[销假日期],[天数]) "
                                   "values (:h,'张三',:s,:f,:t,:n)"),
                    {{"h", hth}, {"s", state}, {"f", from}, {"t", to}, {"n", days}}));
}

void TestFeeLines::initialFee(const QString &hth, const QString &code, const QString &item, bool refundable,
                              const QVariant &amount, bool valid)
{
    // A fee whose 有效 is 0 must stay out of the charges and of the refunds; 出院退款 decides whether a
    // valid one comes back at departure.
    QVERIFY(h->exec(QStringLiteral("insert into [老人初始费] ([合同号],[编码],[项目],[出院退款],[金额],[有效]) values (:h,:c,:i,:r,:a,:v)"),
                    {{"h", hth}, {"c", code}, {"i", item}, {"r", int(refundable)}, {"a", amount}, {"v", int(valid)}}));
}

FeeLineResult TestFeeLines::compute(FeeCalcVariant variant, const QString &hth)
{
    // Goes the same way for each variant: the row is read into a record, then the record and the
    // variant give the lines. An unknown contract number ends in a warning and an empty result, so
    // the empty optional is not used.
    FeeLineCalculator calc;
    const auto r = calc.ReadResident(hth);
    if (!r) {
        qWarning("no resident %s", qPrintable(hth));
        return {};
    }
    FeeLineResult result = calc.ComputeFeeLines(variant, *r);
    // render() does not show the state, so a line in another state would pass the comparisons
    // unnoticed; here it leaves a warning in the log.
    for (const FeeLine &l : result.lines)
        if (l.state != QStringLiteral("交款"))
            qWarning("line not 交款: %s", qPrintable(render(l)));
    return result;
}

// The rest of the admission month by days at the stored day fee, truncated to the yuan.
void TestFeeLines::entryMonth_data()
{
    // The admission day counts: 20 to 31 May is 31 − 20 + 1 = 12 days. The February rows show that
    // the real length of the month is used: 28 × 33.33 = 933.24 becomes 933, and 29 × 33.33 =
    // 966.57 becomes 966.
    QTest::addColumn<QString>("admission");
    QTest::addColumn<QString>("dailyFee");
    QTest::addColumn<QString>("line");
    QTest::newRow("1st of a 31-day month: days, not the monthly fee")
        << "2010-05-01" << "33.33" << "EntryMonthLine|入住费|1033.00|2010年5月份剩余31天入住费|入住费|0";
    QTest::newRow("last day of the month") << "2010-05-31" << "33.33" << "EntryMonthLine|入住费|33.00|2010年5月份剩余1天入住费|入住费|0";
    QTest::newRow("mid-month, 399.96 truncated") << "2010-05-20" << "33.33" << "EntryMonthLine|入住费|399.00|2010年5月份剩余12天入住费|入住费|0";
    QTest::newRow("February, common year") << "2010-02-01" << "33.33" << "EntryMonthLine|入住费|933.00|2010年2月份剩余28天入住费|入住费|0";
    QTest::newRow("February, leap year") << "2012-02-01" << "33.33" << "EntryMonthLine|入住费|966.00|2012年2月份剩余29天入住费|入住费|0";
    // 999.75 ÷ 30 = 33.325 stored half to even as 33.32: 31 × 33.32 = 1032.92. Recomputing from the
    // monthly fee (1033.07) or rounding half up (33.33 → 1033.23) would give 1033.
    QTest::newRow("stored day fee rounded half to even") << "2010-12-01" << "33.32" << "EntryMonthLine|入住费|1032.00|2010年12月份剩余31天入住费|入住费|0";
}

void TestFeeLines::entryMonth()
{
    QFETCH(QString, admission);
    QFETCH(QString, dailyFee);
    QFETCH(QString, line);
    h->setToday(QDate(2013, 1, 15)); // no stage falls due
    resident(QStringLiteral("010001"), {{"状态", "试住"}, {"入住日期", Dates::toDb(QDate::fromString(admission, Qt::ISODate))},
                                        {"月费用", "999.75"}, {"日费用", dailyFee}});
    const FeeLineResult r = compute(FeeCalcVariant::AdmissionCharges, QStringLiteral("010001"));
    // One line alone is expected: 初始费 is 1 by default, so no initial fee stands in front. The
    // total must then equal the amount cut out of the expected text, and admission gives no
    // cursor.
    QCOMPARE(render(r.lines), Lines{line});
    QCOMPARE(r.total.toString(), line.section(u'|', 2, 2));
    QCOMPARE(r.periodCursor, QString());
}

// Initial fees while unpaid, deferred lines, the entry month, then every stage by its rule with no
// charged test.
void TestFeeLines::admissionCharges()
{
    const QString hth = QStringLiteral("010001");
    // Admission falls on the harness's own day, and the initial fees are still open (初始费 0). Of
    // the three added below, 空调费 stays out because it is not valid.
    resident(hth, {{"状态", "试住"}, {"入住日期", d("2010-05-20")}, {"最后缴费时间", d("2010-05-20")}, {"日费用", "33.33"}, {"初始费", 0}});
    initialFee(hth, "001", "押金", true, 2000, true);
    initialFee(hth, "002", "床上用品", false, "350.5", true);
    initialFee(hth, "003", "空调费", false, 100, false);
    const qint64 deferred = payment(hth, "特殊服务费", "挂账", 120, "理发 两次", "特殊服务费");
    payment(hth, "阶段性费用", "交款", 365, "取暖费(2010.01.01 - 2010.12.31)", "取暖费");
    // 226 is the number of days from 20 May to 31 December with both ends counted: 12 in May and
    // 214 after it.
    stage("01", "取暖费", "2010-01-01", "2010-12-31", 365);   // prorated from admission: 365 × 226 ÷ 365
    stage("02", "端午费", "2010-05-01", "2010-05-10", 50);    // ended before admission, began this month: full
    stage("03", "中秋费", "2010-05-25", "2010-06-05", 80);    // begins later this month: full
    stage("04", "春节费", "2010-01-20", "2010-02-10", 60);    // ended before admission, earlier month: none
    stage("06", "护理包", "2010-05-01", "2010-05-31", 100);   // 100 × 12 ÷ 31 = 38.7

    const Lines paidPart{
        QStringLiteral("DeferredLine|特殊服务费|120.00|理发 两次|特殊服务费|%1").arg(deferred),
        "EntryMonthLine|入住费|399.00|2010年5月份剩余12天入住费|入住费|0",
        "StageFeeLine|阶段性费用|226.00|取暖费(2010.05.20 - 2010.12.31)|取暖费|0",
        "StageFeeLine|阶段性费用|50.00|端午费(2010.05.01 - 2010.05.10)|端午费|0",
        "StageFeeLine|阶段性费用|80.00|中秋费(2010.05.25 - 2010.06.05)|中秋费|0",
        "StageFeeLine|阶段性费用|38.00|护理包(2010.05.20 - 2010.05.31)|护理包|0",
    };
    FeeLineResult r = compute(FeeCalcVariant::AdmissionCharges, hth);
    QCOMPARE(render(r.lines), Lines({"InitialFeeLine|初始费用|2000.00|押金|押金|0", "InitialFeeLine|初始费用|350.50|床上用品|床上用品|0"}) + paidPart);
    QCOMPARE(r.total.toString(), QStringLiteral("3263.50"));
    QCOMPARE(r.periodCursor, QString());

    // Marking the initial fees as paid must take away their two lines and nothing else: 3263.50 −
    // 2350.50 = 913.00.
    h->exec("update [老人信息] set [初始费]=1");
    r = compute(FeeCalcVariant::AdmissionCharges, hth);
    QCOMPARE(render(r.lines), paidPart);
    QCOMPARE(r.total.toString(), QStringLiteral("913.00"));
}

void TestFeeLines::initialFeesOnly()
{
    const QString hth = QStringLiteral("010001");
    // 初始费 is 1, that is paid, and the fees are listed all the same: this variant does not go by
    // the mark, and it passes over the deferred payment too. The fees are written as 002 before
    // 001, so the expected order shows a sort by 编码.
    resident(hth, {{"状态", "试住"}, {"初始费", 1}});
    initialFee(hth, "002", "床上用品", false, "350.5", true);
    initialFee(hth, "001", "押金", true, 2000, true);
    initialFee(hth, "003", "空调费", false, 100, false);
    payment(hth, "入住费", "挂账", 100, "x", "x");
    const FeeLineResult r = compute(FeeCalcVariant::InitialFeesOnly, hth);
    QCOMPARE(render(r.lines), Lines({"InitialFeeLine|初始费用|2000.00|押金|押金|0", "InitialFeeLine|初始费用|350.50|床上用品|床上用品|0"}));
    QCOMPARE(r.total.toString(), QStringLiteral("2350.50"));
}

// N = whole 30.4375-day months from [最后缴费时间] to today; N + 1 months from its month on.
void TestFeeLines::periodicMonths_data()
{
    // 30 ÷ 30.4375 is 0.99, so N is 0 and one month is due; 31 days give 1.02 and two months. As
    // the divisor is an average, a month that has not begun can be charged: 1 July to 31 August is
    // 61 days, or 2.004, so N is 2 and September is included.
    QTest::addColumn<QString>("lastPaid");
    QTest::addColumn<QString>("today");
    QTest::addColumn<QStringList>("months");
    QTest::addColumn<QString>("cursor");
    // Paid ahead means no line and a cursor that stays put. In the other rows it moves to the
    // first of the month after the last one charged, also when the last payment date lies in
    // mid-month.
    QTest::newRow("paid ahead") << "2010-05-01" << "2010-04-30" << QStringList{} << "2010-05-01";
    QTest::newRow("on the day") << "2010-05-01" << "2010-05-01" << QStringList{"2010年5月份入住费"} << "2010-06-01";
    QTest::newRow("30 days") << "2010-05-01" << "2010-05-31" << QStringList{"2010年5月份入住费"} << "2010-06-01";
    QTest::newRow("31 days") << "2010-05-01" << "2010-06-01" << QStringList{"2010年5月份入住费", "2010年6月份入住费"} << "2010-07-01";
    QTest::newRow("February common year, 30 days") << "2010-02-01" << "2010-03-03" << QStringList{"2010年2月份入住费"} << "2010-03-01";
    QTest::newRow("February leap year, 31 days") << "2012-02-01" << "2012-03-03" << QStringList{"2012年2月份入住费", "2012年3月份入住费"} << "2012-04-01";
    QTest::newRow("December to January") << "2010-11-01" << "2011-01-15"
                                         << QStringList{"2010年11月份入住费", "2010年12月份入住费", "2011年1月份入住费"} << "2011-02-01";
    QTest::newRow("two 31-day months reach September") << "2010-07-01" << "2010-08-31"
                                                      << QStringList{"2010年7月份入住费", "2010年8月份入住费", "2010年9月份入住费"} << "2010-10-01";
    QTest::newRow("mid-month last payment") << "2010-12-15" << "2011-01-20" << QStringList{"2010年12月份入住费", "2011年1月份入住费"} << "2011-02-01";
}

void TestFeeLines::periodicMonths()
{
    QFETCH(QString, lastPaid);
    QFETCH(QString, today);
    QFETCH(QStringList, months);
    QFETCH(QString, cursor);
    h->setToday(QDate::fromString(today, Qt::ISODate));
    resident(QStringLiteral("010001"), {{"最后缴费时间", Dates::toDb(QDate::fromString(lastPaid, Qt::ISODate))}, {"月费用", "1500.5"}});
    const FeeLineResult r = compute(FeeCalcVariant::PeriodicSettlement, QStringLiteral("010001"));
    Lines expected;
    // %1 stands twice because description and fee name are the same text; a single arg() fills
    // both places.
    for (const QString &m : months)
        expected << QStringLiteral("MonthlyFeeLine|入住费|1500.50|%1|%1|0").arg(m);
    QCOMPARE(render(r.lines), expected);
    QCOMPARE(r.total, Money::fromCents(150050) * months.size());
    QCOMPARE(r.periodCursor, cursor);
}

// Every step in its order: deferred, uncharged stages, services, leave refunds, leave stage refunds,
// months; and the arrears scan of the same resident on the same day.
void TestFeeLines::periodicSettlement()
{
    const QString hth = QStringLiteral("010001");
    resident(hth, {});
    // A stage counts as charged whether its payment is 交款, 挂账 or 免除. 中秋费 therefore appears once,
    // as the deferred line, and 端午费 does not appear as a charge at all. The payment of 010002 must
    // not keep 护理包 from being charged here.
    payment(hth, "阶段性费用", "交款", 365, "取暖费(2010.01.01 - 2010.12.31)", "取暖费");
    const qint64 first = payment(hth, "阶段性费用", "挂账", 80, "中秋费(2010.05.25 - 2010.06.05)", "中秋费");
    payment(hth, "阶段性费用", "免除", 50, "端午费(2010.05.01 - 2010.05.10)", "端午费");
    const qint64 second = payment(hth, "入住费", "挂账", 1500, "2010年4月份入住费", "2010年4月份入住费");
    payment("010002", "阶段性费用", "挂账", 91, "护理包", "护理包"); // another resident's
    stage("01", "取暖费", "2010-01-01", "2010-12-31", 365);
    stage("02", "端午费", "2010-05-01", "2010-05-10", 50);
    stage("03", "中秋费", "2010-05-25", "2010-06-05", 80);
    stage("04", "护理包", "2010-04-01", "2010-06-30", 91);    // admitted before it began: full
    stage("05", "春节费", "2010-01-20", "2010-02-10", 60);    // ended before admission: none
    stage("06", "夏季费", "2010-05-28", "2010-08-31", 100);   // begins later this month: full
    stage("07", "旧年费", "2009-01-01", "2009-12-31", 200);
    service(hth, "2010-05-12", "洗衣", "45.5", "");
    service(hth, "2010-05-10", "理发", 30, "5月10日");
    service(hth, "2010-04-10", "理发", 30, "已收", "已结算");
    // The April leave is written second but its refunds are expected first, so leaves go by their
    // dates. A stage refund is the stage's fee per day times the shared days: 端午费 50 ÷ 10 × 3 =
    // 15, 取暖费 365 ÷ 365 × 10 = 10. The leave from 15 May is still running and must bring no
    // refund, though its days overlap 中秋费 and 夏季费.
    leave(hth, d("2010-05-02"), d("2010-05-04"), "3");     // below the 5 days: stage refunds only
    leave(hth, d("2010-04-05"), d("2010-04-14"), "10");
    leave(hth, d("2010-05-15"), d("2010-05-30"), "16", "请假");
    leave(hth, d("2010-03-05"), d("2010-03-14"), "10", "已结算");

    // These lines are shared by the settlement and the arrears scan. For a leave, a waived stage
    // (端午费) is refunded like a paid one, and so is a stage that is charged in this very run (护理包).
    const Lines common{
        QStringLiteral("DeferredLine|阶段性费用|80.00|中秋费(2010.05.25 - 2010.06.05)|中秋费|%1").arg(first),
        QStringLiteral("DeferredLine|入住费|1500.00|2010年4月份入住费|2010年4月份入住费|%1").arg(second),
        "StageFeeLine|阶段性费用|91.00|护理包(2010.04.01 - 2010.06.30)|护理包|0",
        "StageFeeLine|阶段性费用|100.00|夏季费(2010.05.28 - 2010.08.31)|夏季费|0",
        "SpecialServiceLine|特殊服务费|75.50|截止2010年5月20日特殊服务费|特殊服务费|0",
        "LeaveRefundLine|请假退款|-400.00|请假退入住费(2010.04.05 - 2010.04.14)|请假退入住费|0",
        "LeaveStageRefundLine|请假退款|-10.00|请假退取暖费(2010.04.05 - 2010.04.14)|请假退款|0",
        "LeaveStageRefundLine|请假退款|-10.00|请假退护理包(2010.04.05 - 2010.04.14)|请假退款|0",
        "LeaveStageRefundLine|请假退款|-3.00|请假退取暖费(2010.05.02 - 2010.05.04)|请假退款|0",
        "LeaveStageRefundLine|请假退款|-15.00|请假退端午费(2010.05.02 - 2010.05.04)|请假退款|0",
        "LeaveStageRefundLine|请假退款|-3.00|请假退护理包(2010.05.02 - 2010.05.04)|请假退款|0",
    };
    FeeLineResult r = compute(FeeCalcVariant::PeriodicSettlement, hth);
    QCOMPARE(render(r.lines), common + Lines{"MonthlyFeeLine|入住费|1500.00|2010年5月份入住费|2010年5月份入住费|0"});
    QCOMPARE(r.total.toString(), QStringLiteral("2905.50"));
    QCOMPARE(r.periodCursor, QStringLiteral("2010-06-01"));

    // The scan counts the full months gone by instead of charging the one that has begun. 1 to 20
    // May is 19 days, so N is 0, the last line is 0.00 and the total stays 1500 below the
    // settlement's.
    r = compute(FeeCalcVariant::ArrearsScan, hth);
    QCOMPARE(render(r.lines), common + Lines{"ArrearsMonthsLine|入住费|0.00|从2010年05月份至今0个月入住费|入住费|0"});
    QCOMPARE(r.total.toString(), QStringLiteral("1405.50"));

    // One service: its own item and note.
    h->exec("delete from [老人特殊服务] where [服务项目]='洗衣'");
    r = compute(FeeCalcVariant::PeriodicSettlement, hth);
    QCOMPARE(render(r.lines).at(4), QStringLiteral("SpecialServiceLine|特殊服务费|30.00|理发 5月10日|特殊服务费|0"));
}

// [天数] is text: "10" is above 7 as a number (as text it sorts below).
void TestFeeLines::leaveRefundThreshold_data()
{
    QTest::addColumn<QString>("days");
    QTest::addColumn<QVariant>("bedFee");
    QTest::addColumn<Lines>("lines");
    // The dates are the same ten days in each row, so the amounts show that 天数 decides both the
    // threshold and the sum. The base is 1600 − 300 = 1300: ten days give 433.33, cut to 433, and
    // seven give 303.33, cut to 303, where rounding the negative amount down would give -304.
    const QString text = QStringLiteral("LeaveRefundLine|请假退款|%1|请假退入住费(2010.04.01 - 2010.04.10)|请假退入住费|0");
    QTest::newRow("above: 1300 × 10 ÷ 30") << "10" << QVariant(300) << Lines{text.arg("-433.00")};
    QTest::newRow("at: 1300 × 7 ÷ 30 truncated toward zero") << "7" << QVariant(300) << Lines{text.arg("-303.00")};
    QTest::newRow("below") << "6" << QVariant(300) << Lines{};
    QTest::newRow("unreadable day count") << "十" << QVariant(300) << Lines{};
    QTest::newRow("bed fee above the monthly fee: nothing to give back") << "10" << QVariant(1700) << Lines{};
}

void TestFeeLines::leaveRefundThreshold()
{
    QFETCH(QString, days);
    QFETCH(QVariant, bedFee);
    QFETCH(Lines, lines);
    h->exec("update [系统参数] set [退费天数]=7");
    // Paid up to 1 June, which is after the harness's day, so no monthly line joins the refunds.
    resident(QStringLiteral("010001"), {{"月费用", 1600}, {"床位费", bedFee}, {"最后缴费时间", d("2010-06-01")}});
    leave(QStringLiteral("010001"), d("2010-04-01"), d("2010-04-10"), days);
    const FeeLineResult r = compute(FeeCalcVariant::PeriodicSettlement, QStringLiteral("010001"));
    QCOMPARE(render(r.lines), lines);
}

// A leave touching a stage on one day refunds one day of it, not the whole leave.
void TestFeeLines::leaveStageRefundCountsOverlapOnly()
{
    // A threshold above the ten days of the leave keeps the residence refund out, so that stage
    // refunds alone remain.
    h->exec("update [系统参数] set [退费天数]=30");
    resident(QStringLiteral("010001"), {{"最后缴费时间", d("2010-06-01")}});
    leave(QStringLiteral("010001"), d("2010-05-01"), d("2010-05-10"), "10");
    // 前段 lasts 11 days at 33 ÷ 11 = 3 a day and shares 1 May with the leave; 后段 has 110 ÷ 11 = 10
    // a day and shares 10 May; 次段 shares no day and gives no line. The first and last day of a
    // leave thus both count.
    stage("01", "前段", "2010-04-21", "2010-05-01", 33);   // ends on the leave's first day
    stage("02", "后段", "2010-05-10", "2010-05-20", 110);  // begins on its last day
    stage("03", "次段", "2010-05-11", "2010-05-31", 21);   // begins the day after
    // The payments mark the stages as charged, so that no stage fee line comes in. Their amount of
    // 1 plays no part: the refund is worked out from the fee of the stage itself.
    payment("010001", "阶段性费用", "交款", 1, "", "前段");
    payment("010001", "阶段性费用", "交款", 1, "", "后段");
    payment("010001", "阶段性费用", "交款", 1, "", "次段");
    const FeeLineResult r = compute(FeeCalcVariant::PeriodicSettlement, QStringLiteral("010001"));
    QCOMPARE(render(r.lines), Lines({"LeaveStageRefundLine|请假退款|-3.00|请假退前段(2010.05.01 - 2010.05.01)|请假退款|0",
                                     "LeaveStageRefundLine|请假退款|-10.00|请假退后段(2010.05.10 - 2010.05.10)|请假退款|0"}));
}

// The residence lines up to the departure day, at a day fee of 50 and a monthly fee of 1500.
void TestFeeLines::departureResidence_data()
{
    // What comes out depends on where the paid-up date lies. Beyond the departure it gives a
    // refund, in the same month that month's days, and in an earlier month whole months followed
    // by final days, with the rest of a broken first month in front.
    QTest::addColumn<QString>("lastPaid");
    QTest::addColumn<QString>("departure");
    QTest::addColumn<QString>("dailyFee");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QString>("cursor");
    // These builders repeat one text, as description and as fee name, and leave the table to state
    // just what differs from row to row.
    auto refund = [](const char *text, const char *amount) {
        return QStringLiteral("DepartureRefundLine|入住费|%2|%1|%1|0").arg(QString::fromUtf8(text), QLatin1String(amount));
    };
    auto month = [](const char *text) { return QStringLiteral("MonthlyFeeLine|入住费|1500.00|%1|%1|0").arg(QString::fromUtf8(text)); };
    auto final = [](const char *text, const char *amount) {
        return QStringLiteral("FinalDaysLine|入住费|%2|%1|%1|0").arg(QString::fromUtf8(text), QLatin1String(amount));
    };
    QTest::newRow("departure the day before: nothing") << "2010-07-01" << "2010-06-30" << "50" << Lines{} << "2010-07-01";
    // The paid-up date is itself not yet paid: 1 July against a departure on 20 June leaves 21 to
    // 30 June, 10 × 50 = 500. In the rows with a refund the cursor goes to the first of the month
    // after the paid-up date.
    QTest::newRow("10 days paid beyond") << "2010-07-01" << "2010-06-20" << "50" << Lines{refund("退回10天入住费", "-500.00")} << "2010-08-01";
    QTest::newRow("10 days at 33.33, truncated") << "2010-07-01" << "2010-06-20" << "33.33" << Lines{refund("退回10天入住费", "-333.00")} << "2010-08-01";
    QTest::newRow("one month") << "2010-07-01" << "2010-05-31" << "50" << Lines{refund("退回1个月入住费", "-1500.00")} << "2010-08-01";
    // 21 to 31 May is 11 days and June a whole month: 11 × 50 + 1500 = 2050.
    QTest::newRow("a month and 11 days") << "2010-07-01" << "2010-05-20" << "50" << Lines{refund("退回1个月零11天入住费", "-2050.00")} << "2010-08-01";
    QTest::newRow("two months and 30 days") << "2010-08-30" << "2010-05-31" << "50" << Lines{refund("退回2个月零30天入住费", "-4500.00")} << "2010-09-01";
    QTest::newRow("same month")
        << "2010-05-01" << "2010-05-20" << "50" << Lines{"SameMonthDaysLine|入住费|1000.00|2010年5月1日到20日入住费|入住费|0"} << "2010-05-01";
    QTest::newRow("whole months, then days")
        << "2010-03-01" << "2010-05-20" << "50"
        << Lines{month("2010年3月份入住费"), month("2010年4月份入住费"), final("2010年5月21日前入住费", "1000.00")} << "2010-06-01";
    // The last stretch goes by days even where it fills its month: 30 × 50 = 1500, as a final line
    // and not as a monthly one.
    QTest::newRow("departure on the 30th of April")
        << "2010-03-01" << "2010-04-30" << "50" << Lines{month("2010年3月份入住费"), final("2010年5月1日前入住费", "1500.00")} << "2010-05-01";
    // The final days cover 28 days of February and 20 of March, 48 × 50 = 2400, and the cursor
    // stops at 1 March.
    QTest::newRow("February counted in the final days")
        << "2010-01-01" << "2010-03-20" << "50" << Lines{month("2010年1月份入住费"), final("2010年3月21日前入住费", "2400.00")} << "2010-03-01";
    // 15 to 31 March is 17 days with both ends counted, 17 × 50 = 850; whole months are then
    // counted from 1 April.
    QTest::newRow("rest of the month first")
        << "2010-03-15" << "2010-05-20" << "50"
        << Lines{"PartialMonthLine|入住费|850.00|2010年3月份剩余17天入住费|入住费|0", month("2010年4月份入住费"),
                 final("2010年5月21日前入住费", "1000.00")}
        << "2010-06-01";
    QTest::newRow("rest of the month, no whole month")
        << "2010-03-15" << "2010-04-10" << "50"
        << Lines{"PartialMonthLine|入住费|850.00|2010年3月份剩余17天入住费|入住费|0", final("2010年4月11日前入住费", "500.00")} << "2010-05-01";
    QTest::newRow("38 final days") << "2010-02-01" << "2010-03-10" << "50" << Lines{final("2010年3月11日前入住费", "1900.00")} << "2010-03-01";
    QTest::newRow("last day of January, over the new year")
        << "2010-12-01" << "2011-01-31" << "50" << Lines{month("2010年12月份入住费"), final("2011年2月1日前入住费", "1550.00")} << "2011-02-01";
}

void TestFeeLines::departureResidence()
{
    QFETCH(QString, lastPaid);
    QFETCH(QString, departure);
    QFETCH(QString, dailyFee);
    QFETCH(Lines, lines);
    QFETCH(QString, cursor);
    // With the admission well in the past and 初始费 at 0, no initial fee is refunded, and the lines
    // depend on the paid-up date, the departure and the day fee alone.
    resident(QStringLiteral("010001"), {{"状态", "结算"}, {"入住日期", d("2009-01-01")},
                                        {"最后缴费时间", Dates::toDb(QDate::fromString(lastPaid, Qt::ISODate))},
                                        {"出院日期", Dates::toDb(QDate::fromString(departure, Qt::ISODate))},
                                        {"日费用", dailyFee}, {"初始费", 0}});
    const FeeLineResult r = compute(FeeCalcVariant::DepartureSettlement, QStringLiteral("010001"));
    QCOMPARE(render(r.lines), lines);
    QCOMPARE(r.periodCursor, cursor);
}

void TestFeeLines::departureSettlement_data()
{
    QTest::addColumn<bool>("initialFeesPaid");
    QTest::addColumn<QString>("total");
    QTest::newRow("initial fees paid: refundable ones back") << true << "-1598.00";
    QTest::newRow("initial fees not paid: nothing to give back") << false << "402.00";
}

void TestFeeLines::departureSettlement()
{
    QFETCH(bool, initialFeesPaid);
    QFETCH(QString, total);
    const QString hth = QStringLiteral("010001");
    // The departure falls in the month the resident is paid up to, so the residence part is a
    // single line of 20 × 50 = 1000 and the cursor stays at 1 May.
    resident(hth, {{"状态", "结算"}, {"出院日期", d("2010-05-20")}, {"初始费", int(initialFeesPaid)}});
    // 押金 alone is both refundable and valid, so it alone can come back; the two totals differ by
    // its 2000.
    initialFee(hth, "001", "押金", true, 2000, true);
    initialFee(hth, "002", "床上用品", false, "350.5", true);
    initialFee(hth, "003", "保证金", true, 500, false);
    const qint64 deferred = payment(hth, "特殊服务费", "挂账", 60, "理发 三次", "特殊服务费");
    payment(hth, "阶段性费用", "交款", 365, "", "取暖费");
    payment(hth, "阶段性费用", "免除", 92, "", "夏季费");
    payment(hth, "阶段性费用", "交款", 50, "", "端午费");
    // The departure day is counted in both directions: 取暖费 gives back 226 days beginning with 20
    // May, and 护理包 charges 50 days ending with it, 91 × 50 ÷ 91 = 50.
    stage("01", "取暖费", "2010-01-01", "2010-12-31", 365); // charged: days 05-20..12-31 back
    stage("02", "夏季费", "2010-06-01", "2010-08-31", 92);  // charged (waived), not begun: all back
    stage("03", "护理包", "2010-04-01", "2010-06-30", 91);  // not charged: 04-01..05-20 = 50 days
    stage("04", "端午费", "2010-05-01", "2010-05-10", 50);  // charged, ended before departure: none
    stage("05", "未来费", "2010-06-10", "2010-06-20", 40);  // not charged, not begun: none
    stage("06", "旧费", "2010-01-01", "2010-02-28", 59);    // not charged, ended before admission: none
    service(hth, "2010-05-10", "理发", 30, "5月");
    leave(hth, d("2010-04-05"), d("2010-04-14"), "10");

    Lines expected;
    if (initialFeesPaid)
        expected << "InitialFeeRefundLine|初始费用|-2000.00|退押金|退押金|0";
    expected << QStringLiteral("DeferredLine|特殊服务费|60.00|理发 三次|特殊服务费|%1").arg(deferred)
             << "StageFeeRefundLine|阶段性费用|-226.00|退回取暖费(2010.05.20 - 2010.12.31)|取暖费|0"
             << "StageFeeRefundLine|阶段性费用|-92.00|退回夏季费(2010.06.01 - 2010.08.31)|夏季费|0"
             << "StageFeeLine|阶段性费用|50.00|护理包(2010.04.01 - 2010.05.20)|护理包|0"
             << "SpecialServiceLine|特殊服务费|30.00|理发 5月|特殊服务费|0"
             << "LeaveRefundLine|请假退款|-400.00|请假退入住费(2010.04.05 - 2010.04.14)|请假退入住费|0"
             << "LeaveStageRefundLine|请假退款|-10.00|请假退取暖费(2010.04.05 - 2010.04.14)|请假退款|0"
             << "LeaveStageRefundLine|请假退款|-10.00|请假退护理包(2010.04.05 - 2010.04.14)|请假退款|0"
             << "SameMonthDaysLine|入住费|1000.00|2010年5月1日到20日入住费|入住费|0";
    const FeeLineResult r = compute(FeeCalcVariant::DepartureSettlement, hth);
    QCOMPARE(render(r.lines), expected);
    QCOMPARE(r.total.toString(), total);
    QCOMPARE(r.periodCursor, QStringLiteral("2010-05-01"));
}

// Without [最后缴费时间] (or [出院日期]) no residence line at all, rather than months since 1899.
void TestFeeLines::missingDatesGiveNoResidenceLines()
{
    // NULL, unreadable text and an empty string must be treated alike. 010003 has the paid-up date
    // but no departure, 010004 the reverse.
    resident(QStringLiteral("010001"), {{"最后缴费时间", QVariant()}});
    resident(QStringLiteral("010002"), {{"最后缴费时间", "garbage"}});
    resident(QStringLiteral("010003"), {{"状态", "结算"}, {"出院日期", QVariant()}});
    resident(QStringLiteral("010004"), {{"状态", "结算"}, {"出院日期", d("2010-05-20")}, {"最后缴费时间", ""}});
    // Gives the one line that must survive, which shows that a missing date drops the residence
    // part and not the whole result.
    service(QStringLiteral("010001"), "2010-05-10", "理发", 30, "5月");
    for (const char *hth : {"010001", "010002"}) {
        FeeLineResult r = compute(FeeCalcVariant::PeriodicSettlement, QString::fromLatin1(hth));
        QCOMPARE(r.periodCursor, QString());
        for (const FeeLine &l : r.lines)
            QVERIFY2(l.kind != FeeLineKind::MonthlyFee, qPrintable(render(l)));
        r = compute(FeeCalcVariant::ArrearsScan, QString::fromLatin1(hth));
        for (const FeeLine &l : r.lines)
            QVERIFY2(l.kind != FeeLineKind::ArrearsMonths, qPrintable(render(l)));
    }
    QCOMPARE(render(compute(FeeCalcVariant::ArrearsScan, "010001").lines),
             Lines{"SpecialServiceLine|特殊服务费|30.00|理发 5月|特殊服务费|0"});
    const FeeLineResult noDeparture = compute(FeeCalcVariant::DepartureSettlement, "010003");
    QCOMPARE(render(noDeparture.lines), Lines{});
    // The cursor depends on the paid-up date alone: it keeps 1 May where the departure is missing
    // and is empty where the paid-up date is.
    QCOMPARE(noDeparture.periodCursor, QStringLiteral("2010-05-01"));
    const FeeLineResult noLastPaid = compute(FeeCalcVariant::DepartureSettlement, "010004");
    QCOMPARE(render(noLastPaid.lines), Lines{});
    QCOMPARE(noLastPaid.periodCursor, QString());
}

// A stored amount or date that cannot be read drops its own line; the other lines still come.
// An open service that cannot be read drops the whole service line, the readable ones with it.
void TestFeeLines::unreadableValuesAreLeftOut()
{
    const QString hth = QStringLiteral("010001");
    resident(hth, {{"月费用", "abc"}, {"最后缴费时间", d("2010-05-01")}});
    payment(hth, "入住费", "挂账", "", "空金额", "x");
    const qint64 good = payment(hth, "入住费", "挂账", "12.5", "好的一行", "y");
    payment(hth, "入住费", "挂账", "1,000", "坏金额", "z");
    stage("01", "坏日期", "2010-05-01", "2010-05-10", 50);
    // stage() takes its dates through d(), so a date that does not exist has to be put in
    // afterwards.
    h->exec("update [阶段费用信息] set [起始日期]='2010-13-45' where [编码]='01'");
    stage("02", "坏费用", "2010-05-01", "2010-05-10", "很多");
    stage("03", "好阶段", "2010-05-01", "2010-05-10", 50);
    service(hth, "2010-05-10", "理发", "", "坏");
    service(hth, "2010-05-11", "洗衣", 20, "好");
    // The first leave has no start and yields nothing. The second has no readable count, which
    // costs it the residence refund, but its stage refund goes by the dates: 5 and 6 May are 2
    // days, 2 × 50 ÷ 10 = 10.
    leave(hth, "", d("2010-05-10"), "10");
    leave(hth, d("2010-05-05"), d("2010-05-06"), "两天");

    const FeeLineResult r = compute(FeeCalcVariant::PeriodicSettlement, hth);
    QCOMPARE(render(r.lines), Lines({QStringLiteral("DeferredLine|入住费|12.50|好的一行|y|%1").arg(good),
                                     "StageFeeLine|阶段性费用|50.00|好阶段(2010.05.01 - 2010.05.10)|好阶段|0",
                                     "LeaveStageRefundLine|请假退款|-10.00|请假退好阶段(2010.05.05 - 2010.05.06)|请假退款|0"}));
    // Unreadable values do not make the calculation fail: ok stays true, and a separate flag tells
    // that a service was left out. The total covers the lines that remain, 12.50 + 50 − 10 =
    // 52.50.
    QVERIFY(r.ok);
    QVERIFY(r.unreadableService);
    QCOMPARE(r.total.toString(), QStringLiteral("52.50"));
    // Unreadable monthly fee: no month is charged, so the cursor does not move either.
    QCOMPARE(r.periodCursor, QStringLiteral("2010-05-01"));
    // Computing leaves the three lists untouched and shows no message; filling a list is the
    // separate step of WriteFeeLines() or RebuildArrearsList().
    QCOMPARE(h->count("[临时缴费明细]") + h->count("[临时缴费明细1]") + h->count("[老人欠费清单]"), 0);
    QVERIFY(h->messages.isEmpty());
}

void TestFeeLines::arrearsMonths_data()
{
    QTest::addColumn<QString>("today");
    QTest::addColumn<Lines>("lines");
    // The scan multiplies the fee by N where the periodic settlement charges N + 1 months. 59 days
    // ÷ 30.4375 is 1.94, so N is 1; 61 days give 2.004, so N is 2, and 2 × 1234.56 = 2469.12 keeps
    // its cents. Paid ahead gives no row, while less than a full month gives a row of 0.00.
    const QString text = QStringLiteral("ArrearsMonthsLine|入住费|%1|从2010年05月份至今%2个月入住费|入住费|0");
    QTest::newRow("paid ahead: no row") << "2010-04-30" << Lines{};
    QTest::newRow("on the day: a row of 0") << "2010-05-01" << Lines{text.arg("0.00", "0")};
    QTest::newRow("30 days") << "2010-05-31" << Lines{text.arg("0.00", "0")};
    QTest::newRow("31 days") << "2010-06-01" << Lines{text.arg("1234.56", "1")};
    QTest::newRow("59 days") << "2010-06-29" << Lines{text.arg("1234.56", "1")};
    QTest::newRow("61 days") << "2010-07-01" << Lines{text.arg("2469.12", "2")};
    QTest::newRow("75 days, not truncated") << "2010-07-15" << Lines{text.arg("2469.12", "2")};
}

void TestFeeLines::arrearsMonths()
{
    QFETCH(QString, today);
    QFETCH(Lines, lines);
    h->setToday(QDate::fromString(today, Qt::ISODate));
    resident(QStringLiteral("010001"), {{"月费用", "1234.56"}});
    QCOMPARE(render(compute(FeeCalcVariant::ArrearsScan, QStringLiteral("010001")).lines), lines);
}

// Residents in "入住" or "请假" in contract order, rows numbered on across them.
void TestFeeLines::arrearsListOfSeveralResidents()
{
    h->setToday(QDate(2010, 7, 15));
    // Written before 010001, so the expected order comes from the contract number and not from the
    // order of writing.
    resident("010002", {{"状态", "请假"}, {"姓名", "李四"}, {"性别", "女"}, {"楼宇", "二号楼"}, {"房间", "203"}, {"床位", "2"},
                        {"最后缴费时间", d("2010-07-01")}, {"月费用", 1200}});
    resident("010001", {{"月费用", 1500}});
    resident("010003", {{"状态", "试住"}, {"姓名", "王五"}});
    // In a listed state but paid ahead of 15 July and with nothing open, so this resident takes up
    // no row number. 010003 and 010005 are out by their state, the first even with a deferred
    // payment.
    resident("010004", {{"姓名", "赵六"}, {"最后缴费时间", d("2010-08-01")}});
    resident("010005", {{"状态", "结算"}, {"姓名", "钱七"}, {"出院日期", d("2010-07-01")}});
    payment("010001", "入住费", "挂账", 200, "2010年4月份入住费", "2010年4月份入住费");
    payment("010003", "入住费", "挂账", 999, "试住的", "x");
    service("010002", "2010-07-02", "理发", 30, "");
    service("010002", "2010-07-03", "洗衣", "45.5", "");
    h->exec("insert into [老人欠费清单] ([序号],[说明]) values (7, '上次的')");

    // 1 May to 15 July is 75 days, two months at 1500. 1 to 15 July is 14 days, so 010002 gets a
    // month count of 0.
    const Lines expected{
        "1|010001|张三|男|一号楼|101|1|200.00|2010年4月份入住费",
        "2|010001|张三|男|一号楼|101|1|3000.00|从2010年05月份至今2个月入住费",
        "3|010002|李四|女|二号楼|203|2|75.50|截止2010年7月15日特殊服务费",
        "4|010002|李四|女|二号楼|203|2|0.00|从2010年07月份至今0个月入住费",
    };
    // The second pass must give the same rows, numbered from 1 again, and not add to those of the
    // first.
    for (int pass = 0; pass < 2; ++pass) {
        QVERIFY(RebuildArrearsList());
        QSqlQuery q(Db::connection());
        QVERIFY(q.exec("select * from [老人欠费清单] order by rowid"));
        Lines rows;
        while (q.next()) {
            QStringList cells;
            // Column 7 is the amount; read through Money it has two decimals, however the database
            // hands it over.
            for (int i = 0; i < 9; ++i)
                cells << (i == 7 ? Money::fromVariantOrZero(q.value(i)).toString() : q.value(i).toString());
            rows << cells.join(u'|');
        }
        QCOMPARE(rows, expected);
    }
    QVERIFY(h->messages.isEmpty());
}

void TestFeeLines::chargeListsAreReplacedAndNumbered()
{
    resident("010001", {{"状态", "试住"}, {"入住日期", d("2010-05-20")}, {"日费用", "33.33"}, {"初始费", 0}});
    initialFee("010001", "001", "押金", true, 2000, true);
    h->exec("insert into [临时缴费明细] ([序号],[说明]) values (1, '上一位老人的')");
    FeeLineCalculator calc;
    const ResidentRecord r = *calc.ReadResident("010001");
    const FeeLineResult result = calc.ComputeFeeLines(FeeCalcVariant::AdmissionCharges, r);
    // One list starts with the previous resident's row and the other empty, and each is written
    // twice. The same two rows must result, so a write clears its list first and numbers from 1.
    for (FeeLineSink sink : {FeeLineSink::ChargeList, FeeLineSink::PendingChargesPreview}) {
        for (int pass = 0; pass < 2; ++pass)
            QVERIFY(calc.WriteFeeLines(result.lines, sink, r));
        QSqlQuery q(Db::connection());
        QVERIFY(q.exec("select * from " + FeeLineCalculator::sinkTable(sink) + " order by rowid"));
        Lines rows;
        while (q.next())
            rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                Money::fromVariantOrZero(q.value(3)).toString(), q.value(4).toString(),
                                q.value(5).toString(), q.value(6).toString()}
                        .join(u'|');
        QCOMPARE(rows, Lines({"1|初始费用|交款|2000.00|押金|0|押金", "2|入住费|交款|399.00|2010年5月份剩余12天入住费|0|入住费"}));
    }
    QCOMPARE(h->count("[老人欠费清单]"), 0);

    // The data module's dataset over the sink shows the new lines.
    TnurvoDMForm dm;
    // WriteShownFeeLines() takes no data module as an argument, so the local one is made known
    // through the global pointer for as long as the call needs it.
    nurvoDMForm = &dm;
    dm.ADODS_tmpjfmx1->open();
    h->exec("delete from [临时缴费明细1]");
    const bool written = WriteShownFeeLines(calc, result.lines, FeeLineSink::PendingChargesPreview, r);
    const int shown = dm.ADODS_tmpjfmx1->isOpen() ? dm.ADODS_tmpjfmx1->rowCount() : -1;
    // Cleared before the checks: a failed QVERIFY returns at once, and the global pointer would
    // then outlive the local dm. For the same reason the results are first kept in locals.
    nurvoDMForm = nullptr;
    QVERIFY(written);
    QCOMPARE(shown, 2);
}

// The settlement window's tabs show the services and leaves the settlement charges or refunds.
void TestFeeLines::settlementTabsLeftOpen_data()
{
    // The enum travels through the table as an int and is cast back in the test, so it needs no
    // registration as a metatype.
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("state");
    QTest::newRow("periodic") << int(FeeCalcVariant::PeriodicSettlement) << "入住";
    QTest::newRow("departure") << int(FeeCalcVariant::DepartureSettlement) << "结算";
}

void TestFeeLines::settlementTabsLeftOpen()
{
    QFETCH(int, variant);
    QFETCH(QString, state);
    resident("010001", {{"状态", state}, {"出院日期", d("2010-05-20")}});
    resident("010002", {});
    service("010001", "2010-05-10", "理发", 30, "5月");
    service("010001", "2010-05-12", "洗衣", 20, "");
    // This settled service, the service of 010002 and the leave still running are the rows that
    // must not show in the tabs.
    service("010001", "2010-04-10", "理发", 30, "", "已结算");
    service("010002", "2010-05-11", "理发", 30, "");
    leave("010001", d("2010-04-05"), d("2010-04-14"), "10");
    leave("010001", d("2010-05-15"), d("2010-05-18"), "4", "请假");
    TnurvoDMForm dm;
    nurvoDMForm = &dm;
    const FeeLineResult r = compute(FeeCalcVariant(variant), "010001");
    const bool tabsOpen = OpenSettlementTabs(QStringLiteral("010001"));
    QStringList services, leaves;
    // A dataset that is closed leaves its list empty, so the comparison below fails instead of
    // rows being read from it.
    if (dm.ADOQ_lrjffw->isOpen())
        for (int i = 0; i < dm.ADOQ_lrjffw->rowCount(); ++i)
            services << dm.ADOQ_lrjffw->value(i, "服务项目").toString();
    if (dm.ADOQ_lrjfqj->isOpen())
        for (int i = 0; i < dm.ADOQ_lrjfqj->rowCount(); ++i)
            leaves << dm.ADOQ_lrjfqj->value(i, "天数").toString();
    nurvoDMForm = nullptr;
    QVERIFY(r.ok);
    QVERIFY(tabsOpen);
    QCOMPARE(services, QStringList({"理发", "洗衣"}));
    QCOMPARE(leaves, QStringList{"10"});
}

// "追加月费用": in the admission modes the month after nextPeriodStart, else its own month.
void TestFeeLines::appendedMonth_data()
{
    // The start date means different things in the two modes. In admission mode it lies in the
    // month last charged: 20 November gives December and returns 1 December, which in turn gives
    // January. In settlement it is the next month to charge: 1 December gives December and returns
    // 1 January. Passing the returned date back in therefore continues the series in either mode.
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("admissionMode");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("next");
    QTest::newRow("admitted 2010-11-20, first append") << "2010-11-20" << true << "2010年12月份入住费" << "2010-12-01";
    QTest::newRow("admission mode, second append") << "2010-12-01" << true << "2011年1月份入住费" << "2011-01-01";
    QTest::newRow("monthly settlement from December") << "2010-12-01" << false << "2010年12月份入住费" << "2011-01-01";
}

void TestFeeLines::appendedMonth()
{
    QFETCH(QString, start);
    QFETCH(bool, admissionMode);
    QFETCH(QString, month);
    QFETCH(QString, next);
    const auto a = FeeLines::appendMonth(QDate::fromString(start, Qt::ISODate), Money::fromYuan(1500), admissionMode);
    QCOMPARE(render(a.line), QStringLiteral("MonthlyFeeLine|入住费|1500.00|%1|%1|0").arg(month));
    QCOMPARE(a.nextPeriodStart, next);
}

// A QCoreApplication is enough here, since these tests open no window; a test that creates widgets
// would need QTEST_MAIN.
QTEST_GUILESS_MAIN(TestFeeLines)
#include "tst_feelines.moc"
