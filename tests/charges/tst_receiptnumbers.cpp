// Amounts in capitals and receipt numbers: the two plain rules a receipt rests on.
#include "charges/chinesecapitals.h"
#include "charges/receiptnumber.h"
#include "platform/database.h"
#include "tests/harness/harness.h"

#include <QTest>

// QTest runs init and cleanup around each test function and again around each data row, so a test
// starts with no receipt numbers stored and no messages collected. The first half checks returned
// text and the messages left in the harness; the second half checks the returned ReceiptNumber and
// then counts rows, because a number counts as used only once its row is stored.
class TestReceiptNumbers : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void moneyCapitals_data();
    void moneyCapitals();
    void numberCapitals_data();
    void numberCapitals();
    void refusals_data();
    void refusals();
    void amountBeyondTheMoneyTypeIsRefused();

    void sequenceOfADay_data();
    void sequenceOfADay();
    void daysKeepTheirOwnSequence();
    void lastNumberOfADayIsRefused();
    void failedSaveLeavesNoNumberUsed();
    void numbersAreUnique();

private:
    // Owned by the fixture: made in init, deleted in cleanup.
    Harness *h = nullptr;
};

void TestReceiptNumbers::init()
{
    h = new Harness;
    // A failure here stops QTest from running the test function, so the tests use h without
    // checking it again.
    QVERIFY2(h->ok(), qPrintable(h->error()));
}

void TestReceiptNumbers::cleanup()
{
    delete h;
    h = nullptr;
}

// Worked by hand from the rules: groups of four, 零 across 万 and 亿, 拾 alone, 角 and 分.
void TestReceiptNumbers::moneyCapitals_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("capitals");
    // 拾 stands alone only where it leads its group of four: 110000 has the group 11 and reads 拾壹万,
    // while 2010 has 贰仟 before it and reads 壹拾. The thousandths rows fix the rounding: 0.125 gives
    // 12 分 and 0.135 gives 14 分, a half going to the even digit. In 12345678901234.56 the fourteen
    // whole digits leave room for one decimal, so .56 becomes 陆角.
    const char *rows[][2] = {
        {"0", "零元整"},
        {"0.05", "伍分"},
        {"0.5", "伍角"},
        {"0.01", "壹分"},
        {"10.05", "拾元零伍分"},
        {"11", "拾壹元整"},
        {"36.8", "叁拾陆元捌角"},
        {"-36.8", "负叁拾陆元捌角"},
        {"-0.05", "负伍分"},
        {"-2050", "负贰仟零伍拾元整"},
        {"1001", "壹仟零壹元整"},
        {"1005.5", "壹仟零伍元伍角"},
        {"1200.05", "壹仟贰佰元零伍分"},
        {"1400", "壹仟肆佰元整"},
        {"2010", "贰仟零壹拾元整"},
        {"10011", "壹万零拾壹元整"},
        {"10100", "壹万零壹佰元整"},
        {"11000", "壹万壹仟元整"},
        {"20304.06", "贰万零叁佰零肆元零陆分"},
        {"100000", "拾万元整"},
        {"110000", "拾壹万元整"},
        {"1000000", "壹佰万元整"},
        {"1000050", "壹佰万零伍拾元整"},
        {"1234567.89", "壹佰贰拾叁万肆仟伍佰陆拾柒元捌角玖分"},
        {"120000000", "壹亿贰仟万元整"},
        {"100000001", "壹亿零壹元整"},
        {"100001000", "壹亿零壹仟元整"},
        {"100010001", "壹亿零壹万零壹元整"},
        {"1000000000000", "壹万亿元整"},
        {"5.999", "陆元整"},
        {"7.001", "柒元整"},
        {"0.125", "壹角贰分"},
        {"0.135", "壹角肆分"},
        // Beyond the money type: up to fifteen whole digits, read to fifteen significant digits.
        {"100000000000000", "壹佰万亿元整"},
        {"999999999999999", "玖佰玖拾玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元整"},
        {"12345678901234.56", "拾贰万叁仟肆佰伍拾陆亿柒仟捌佰玖拾万壹仟贰佰叁拾肆元陆角"},
        {"1234567890123.456", "壹万贰仟叁佰肆拾伍亿陆仟柒佰捌拾玖万零壹佰贰拾叁元肆角陆分"},
    };
    // The amount itself names the row, so a failure report shows which value was misread.
    for (const auto &r : rows)
        QTest::newRow(r[0]) << QString::fromUtf8(r[0]) << QString::fromUtf8(r[1]);
}

void TestReceiptNumbers::moneyCapitals()
{
    QFETCH(QString, value);
    QFETCH(QString, capitals);
    // Kind 0 reads the value as money. The text form covers the whole table; the Money overload is
    // compared only where parse yields a value.
    QCOMPARE(AmountToChineseCapitals(0, value), capitals);
    // An amount the money type holds reads the same.
    if (const std::optional<Money> money = Money::parse(value))
        QCOMPARE(AmountToChineseCapitals(0, *money), capitals);
    // A correct reading must not leave a message behind as well.
    QVERIFY(h->messages.isEmpty());
}

void TestReceiptNumbers::numberCapitals_data()
{
    // Kind 1 reads a plain number: no 元 or 整, and decimals are spelled out after 点 instead of
    // being cut to 分. The last row has sixteen significant digits, so its final 9 lifts the
    // fourteenth decimal from 0 to 1, giving thirteen 零 and then 壹.
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("capitals");
    QTest::newRow("decimals digit by digit") << "3.14" << "叁点壹肆";
    QTest::newRow("ten alone") << "10" << "拾";
    QTest::newRow("zero hundreds") << "105" << "壹佰零伍";
    QTest::newRow("below one") << "0.05" << "零点零伍";
    QTest::newRow("decimals kept") << "-2.0105" << "负贰点零壹零伍";
    QTest::newRow("fifth decimal") << "0.00001" << "零点零零零零壹";
    QTest::newRow("five decimals") << "1.23456" << "壹点贰叁肆伍陆";
    QTest::newRow("fifteen significant digits") << "3.14159265358979323" << "叁点壹肆壹伍玖贰陆伍叁伍捌玖柒玖";
    QTest::newRow("rounded at the fifteenth") << "1.000000000000009" << "壹点零零零零零零零零零零零零零壹";
}

void TestReceiptNumbers::numberCapitals()
{
    QFETCH(QString, value);
    QFETCH(QString, capitals);
    QCOMPARE(AmountToChineseCapitals(1, value), capitals);
}

void TestReceiptNumbers::refusals_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown kind") << 2 << "5" << "参数错误：选择转换类型参数值错误！";
    QTest::newRow("sixteen whole digits") << 0 << "1000000000000000"
                                          << "金额1000000000000000超出转换范围，整数部分最多15位！";
    // The limit applies after rounding: this value has fifteen whole digits, but at fifteen
    // significant digits it becomes 1000000000000000, which has sixteen. The message still quotes
    // the text as entered.
    QTest::newRow("rounded to sixteen") << 1 << "999999999999999.9"
                                        << "金额999999999999999.9超出转换范围，整数部分最多15位！";
    QTest::newRow("no number") << 0 << "12a" << "“12a”不是数字，不能转换为大写！";
    QTest::newRow("a point alone") << 1 << "." << "“.”不是数字，不能转换为大写！";
}

void TestReceiptNumbers::refusals()
{
    QFETCH(int, kind);
    QFETCH(QString, value);
    QFETCH(QString, message);
    // A refusal is an empty result plus exactly one message, so a caller can tell it from a
    // reading, which is never empty in the tables above.
    QCOMPARE(AmountToChineseCapitals(kind, value), QString());
    QCOMPARE(h->lastMessage(), message);
    QCOMPARE(h->messages.size(), 1);
}

void TestReceiptNumbers::amountBeyondTheMoneyTypeIsRefused()
{
    // The same amount passed as text, 100000000000000, is read normally; here the sum leaves the
    // range of Money, so the Money overload refuses it with a message that names no amount.
    QCOMPARE(AmountToChineseCapitals(0, Money::fromYuan(99'999'999'999'999) + Money::fromYuan(1)), QString());
    QCOMPARE(h->lastMessage(), QStringLiteral("金额超出范围，不能转换为大写！"));
}

// The day's largest stored number decides the next, however the day's rows hold their time.
void TestReceiptNumbers::sequenceOfADay_data()
{
    // A number is the day as yyMMdd followed by four digits, so 1005200099 is number 99 of 20 May
    // 2010 and its successor carries to 0100. Rows differ in how they write the day because,
    // compared as text, "2010-05-20" sorts before "2010-05-20 00:00:00" and the T form sorts after
    // it.
    QTest::addColumn<QString>("storedDay");
    QTest::addColumn<QString>("storedNumber");
    QTest::addColumn<QString>("next");
    QTest::newRow("first of the day") << QString() << QString() << "1005200001";
    QTest::newRow("after 0099") << "2010-05-20 00:00:00" << "1005200099" << "1005200100";
    QTest::newRow("after 0100") << "2010-05-20 00:00:00" << "1005200100" << "1005200101";
    QTest::newRow("a row with a time of day") << "2010-05-20 17:45:10" << "1005200007" << "1005200008";
    QTest::newRow("a row in the T form") << "2010-05-20T08:00:00.000" << "1005200012" << "1005200013";
    QTest::newRow("a row of the day alone") << "2010-05-20" << "1005200003" << "1005200004";
    QTest::newRow("the day before does not count") << "2010-05-19 23:59:59" << "1005190050" << "1005200001";
    // A stored row without a number must not break the count; the day starts at 0001.
    QTest::newRow("an empty number") << "2010-05-20 00:00:00" << "" << "1005200001";
}

void TestReceiptNumbers::sequenceOfADay()
{
    QFETCH(QString, storedDay);
    QFETCH(QString, storedNumber);
    QFETCH(QString, next);
    // An empty storedDay means the table stays empty for this row.
    if (!storedDay.isEmpty())
        QVERIFY(h->exec("insert into [缴费单号] ([日期],[缴费单号]) values (:d,:n)", {{"d", storedDay}, {"n", storedNumber}}));
    const ReceiptNumber r = NextReceiptNumber(QDate(2010, 5, 20));
    QCOMPARE(r.refusal, QString());
    QCOMPARE(r.number, next);
    // NextReceiptNumber stores the number it hands out, at midnight of its day, whatever form the
    // earlier rows used.
    QCOMPARE(h->count("[缴费单号]", "[缴费单号]=:n and [日期]='2010-05-20 00:00:00'", {{"n", next}}), 1);
}

void TestReceiptNumbers::daysKeepTheirOwnSequence()
{
    // The days are interleaved on purpose: asking for the 19th in between must neither restart nor
    // advance the 20th.
    QCOMPARE(NextReceiptNumber(QDate(2010, 5, 20)).number, QStringLiteral("1005200001"));
    QCOMPARE(NextReceiptNumber(QDate(2010, 5, 19)).number, QStringLiteral("1005190001"));
    QCOMPARE(NextReceiptNumber(QDate(2010, 5, 20)).number, QStringLiteral("1005200002"));
    QCOMPARE(NextReceiptNumber(QDate(2011, 1, 2)).number, QStringLiteral("1101020001"));
}

void TestReceiptNumbers::lastNumberOfADayIsRefused()
{
    // Seeding 9998 leaves a single number for the day, so the second call meets the end of the
    // four digits.
    QVERIFY(h->exec("insert into [缴费单号] ([日期],[缴费单号]) values ('2010-05-20 00:00:00','1005209998')"));
    QCOMPARE(NextReceiptNumber(QDate(2010, 5, 20)).number, QStringLiteral("1005209999"));
    const ReceiptNumber refused = NextReceiptNumber(QDate(2010, 5, 20));
    QVERIFY(!refused.ok());
    QVERIFY(refused.refusal.contains(QStringLiteral("已用完")));
    // The seeded row and 9999 are the only ones: the refused call stored nothing.
    QCOMPARE(h->count("[缴费单号]"), 2);
    QCOMPARE(NextReceiptNumber(QDate(2010, 5, 21)).number, QStringLiteral("1005210001"));
}

void TestReceiptNumbers::failedSaveLeavesNoNumberUsed()
{
    {
        // The number's row is written inside this transaction, so leaving the scope takes it back
        // with the rest of the save.
        Transaction t;
        QCOMPARE(NextReceiptNumber(QDate(2010, 5, 20)).number, QStringLiteral("1005200001"));
        // the save fails here: the scope ends without commit
    }
    QCOMPARE(h->count("[缴费单号]"), 0);
    // With the row gone the same number is issued again, which keeps the sequence free of gaps
    // after a failed save.
    QCOMPARE(NextReceiptNumber(QDate(2010, 5, 20)).number, QStringLiteral("1005200001"));
}

void TestReceiptNumbers::numbersAreUnique()
{
    // A number already recorded under another day cannot be issued again.
    QVERIFY(h->exec("insert into [缴费单号] ([日期],[缴费单号]) values ('2010-05-21 00:00:00','1005200001')"));
    // The 20th has no rows, so its sequence arrives at 0001, which the row under the 21st already
    // holds. The clash must come back as a refusal with a text, and the count stays at the one
    // seeded row.
    const ReceiptNumber r = NextReceiptNumber(QDate(2010, 5, 20));
    QVERIFY(!r.ok());
    QVERIFY(!r.refusal.isEmpty());
    QCOMPARE(h->count("[缴费单号]"), 1);
}

QTEST_MAIN(TestReceiptNumbers)
#include "tst_receiptnumbers.moc"
