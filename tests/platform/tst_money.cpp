/*
 * Checks an amount type that counts in ten-thousandths of a yuan, so that 12.34 is 123400 units,
 * against tables of inputs and expected results. Qt Test calls a _data function first and then the
 * function of the same name once per row, which fetches its columns by name; storedDoubles has no
 * table. Amounts go in as text, doubles, variants or whole numbers and come back as units or as
 * text with two decimals. The later tables push values past 99999999999999.99 either way, where
 * the result must be nothing or invalid, not a wrapped number.
 */
#include "platform/money.h"
#include "tests/harness/harness.h"

#include <QTest>

class TestMoney : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Harness::failOnWarnings(); }
    void parse_data();
    void parse();
    void truncation_data();
    void truncation();
    void roundingHalfToEven_data();
    void roundingHalfToEven();
    void prorate_data();
    void prorate();
    void storedDoubles();
    void unreadableStoredValues_data();
    void unreadableStoredValues();
    void arithmeticNeverWraps_data();
    void arithmeticNeverWraps();
};

void TestMoney::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("units");
    QTest::newRow("whole") << "12" << true << qint64(120000);
    QTest::newRow("cents") << "12.34" << true << qint64(123400);
    QTest::newRow("negative") << "-0.5" << true << qint64(-5000);
    QTest::newRow("leading point") << ".25" << true << qint64(2500);
    // 0.00005 is half a unit and becomes 1, so reading text rounds a half up; half to even, as
    // roundedToCent does it, would give 0.
    QTest::newRow("fifth decimal rounds") << "0.00005" << true << qint64(1);
    QTest::newRow("blank") << "  " << false << qint64(0);
    QTest::newRow("letters") << "12a" << false << qint64(0);
    QTest::newRow("two points") << "1.2.3" << false << qint64(0);
    QTest::newRow("sign only") << "-" << false << qint64(0);
    // Unicode counts these as digits too, so a parser that asks only whether a character is a
    // digit would let them in.
    QTest::newRow("full-width digits") << "１２" << false << qint64(0);
    // The limit is 99999999999999.99 on both sides of zero, 999999999999999900 units. That is well
    // inside qint64, so the type's own range ends before the integer's does.
    QTest::newRow("largest held") << "-99999999999999.99" << true << qint64(-999999999999999900);
    QTest::newRow("beyond by a unit") << "99999999999999.9901" << false << qint64(0);
    // The fifth decimal carries through all the nines to 100000000000000, so the range has to hold
    // for the rounded value too.
    QTest::newRow("rounds beyond") << "99999999999999.99995" << false << qint64(0);
    QTest::newRow("fifteen whole digits") << "100000000000000" << false << qint64(0);
}

void TestMoney::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, units);
    const auto m = Money::parse(text);
    // QCOMPARE leaves the function when it fails, so the units below are read only from a result
    // that holds a value.
    QCOMPARE(m.has_value(), ok);
    if (ok)
        QCOMPARE(m->units(), units);
}

void TestMoney::truncation_data()
{
    QTest::addColumn<qint64>("units");
    QTest::addColumn<qint64>("yuan");
    QTest::newRow("positive") << qint64(9999999) << qint64(999);
    // -9999999 units are -999.9999 yuan. Cutting toward zero gives -999, where rounding down would
    // give -1000.
    QTest::newRow("negative toward zero") << qint64(-9999999) << qint64(-999);
    QTest::newRow("exact") << qint64(10000) << qint64(1);
    QTest::newRow("below one") << qint64(9999) << qint64(0);
}

void TestMoney::truncation()
{
    QFETCH(qint64, units);
    QFETCH(qint64, yuan);
    QCOMPARE(Money::fromUnits(units).truncatedToYuan(), Money::fromYuan(yuan));
}

void TestMoney::roundingHalfToEven_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("rounded");
    // 33.3250 is 3332.5 cents, midway between 3332 and 3333, and the even 3332 wins; in the next
    // row 3333.5 goes up to 3334 by the same rule.
    QTest::newRow("half down to even") << "33.3250" << "33.32";
    QTest::newRow("half up to even") << "33.3350" << "33.34";
    QTest::newRow("above half") << "33.3251" << "33.33";
    QTest::newRow("below half") << "33.3249" << "33.32";
    // Minus half a cent rounds to the even zero, and that zero is shown without a minus sign.
    QTest::newRow("negative half") << "-0.0050" << "0.00";
    QTest::newRow("negative half odd") << "-0.0150" << "-0.02";
    QTest::newRow("1000/30") << "33.3333" << "33.33";
}

void TestMoney::roundingHalfToEven()
{
    QFETCH(QString, value);
    QFETCH(QString, rounded);
    // The result of parse is used unchecked, so a row's value must be text that parses.
    QCOMPARE(Money::parse(value)->roundedToCent().toString(), rounded);
}

void TestMoney::prorate_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("den");
    QTest::addColumn<QString>("expected");
    // 33.30 x 30 on doubles truncates to 998; the exact product is 999.
    QTest::newRow("day fee x 30") << "33.30" << 30 << 1 << "999.00";
    // 1000 x 17 = 17000, and 17000 / 30 = 566.67, cut to 566 whole yuan. The refund below mirrors
    // it: -566.67 becomes -566, not -567.
    QTest::newRow("product before quotient") << "1000" << 17 << 30 << "566.00";
    QTest::newRow("refund truncates toward zero") << "-1000" << 17 << 30 << "-566.00";
    // A denominator of zero gives a zero amount instead of a division.
    QTest::newRow("zero denominator") << "5" << 1 << 0 << "0.00";
}

void TestMoney::prorate()
{
    QFETCH(QString, value);
    QFETCH(int, num);
    QFETCH(int, den);
    QFETCH(QString, expected);
    QCOMPARE(Money::parse(value)->prorateToYuan(num, den).toString(), expected);
}

void TestMoney::storedDoubles()
{
    // Values read back from a NUMERIC column come as doubles and must land on whole units.
    QCOMPARE(Money::fromDouble(33.3).units(), qint64(333000));
    // The sum of these doubles is slightly more than 0.3; rounding to the nearest unit drops the
    // excess.
    QCOMPARE(Money::fromVariant(QVariant(0.1 + 0.2))->toString(), QStringLiteral("0.30"));
    QCOMPARE(Money::fromVariant(QVariant(QStringLiteral("1e3"))).has_value(), false);
    QCOMPARE(Money::fromVariant(QVariant()).has_value(), false);
    QCOMPARE(Money::fromVariantOrZero(QVariant(QStringLiteral("x"))), Money());
    QCOMPARE(Money::fromYuan(-1234).toString(), QStringLiteral("-1234.00"));
}

// What the type cannot hold reads as nothing, the way garbage text does.
void TestMoney::unreadableStoredValues_data()
{
    // An empty text in the second column means that nothing could be read.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("read");
    QTest::newRow("infinite") << QVariant(qInf()) << "";
    QTest::newRow("minus infinite") << QVariant(-qInf()) << "";
    QTest::newRow("not a number") << QVariant(qQNaN()) << "";
    // Converting a double this large to a 64-bit integer is undefined in C++, so its range has to
    // be tested while it is still a double.
    QTest::newRow("huge double") << QVariant(1e300) << "";
    QTest::newRow("double just beyond") << QVariant(1e14) << "";
    QTest::newRow("double held") << QVariant(-99999999999999.0) << "-99999999999999.00";
    // 100000000000000 yuan are 10^18 units, which still fit qint64; only the type's own limit
    // refuses them. The largest and smallest integers below would already overflow when multiplied
    // by 10000.
    QTest::newRow("integer beyond") << QVariant(qint64(100000000000000)) << "";
    QTest::newRow("integer held") << QVariant(qint64(99999999999999)) << "99999999999999.00";
    QTest::newRow("largest integer") << QVariant(std::numeric_limits<qint64>::max()) << "";
    QTest::newRow("smallest integer") << QVariant(std::numeric_limits<qint64>::min()) << "";
    // Taken as a signed number this would be -1 and read as -1.00.
    QTest::newRow("unsigned beyond int64") << QVariant(std::numeric_limits<quint64>::max()) << "";
    QTest::newRow("text infinite") << QVariant(QStringLiteral("inf")) << "";
    QTest::newRow("text nan") << QVariant(QStringLiteral("NaN")) << "";
    QTest::newRow("text exponent") << QVariant(QStringLiteral("1e5")) << "";
    QTest::newRow("text beyond") << QVariant(QStringLiteral("123456789012345")) << "";
}

void TestMoney::unreadableStoredValues()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, read);
    const auto m = Money::fromVariant(stored);
    // A missing value becomes a null QString, which compares equal to the empty text of the row.
    QCOMPARE(m ? m->toString() : QString(), read);
    QCOMPARE(Money::fromVariantOrZero(stored).toString(), read.isEmpty() ? QStringLiteral("0.00") : read);
}

// A result the type cannot hold is invalid, shown as "######", and stays invalid.
void TestMoney::arithmeticNeverWraps_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("expected");
    const QString max = QStringLiteral("99999999999999.99");
    QTest::newRow("sum at the top") << max << "+" << "0" << max;
    QTest::newRow("sum beyond") << max << "+" << "0.0001" << "######";
    QTest::newRow("difference beyond") << "-" + max << "-" << "0.01" << "######";
    QTest::newRow("difference back in range") << max << "-" << max << "0.00";
    // The product is 10^18 units, inside qint64 but beyond the type's limit, so a test for integer
    // overflow alone would miss it.
    QTest::newRow("product beyond the range") << "50000000000000" << "*" << "2" << "######";
    QTest::newRow("product beyond int64") << max << "*" << "9223372036854775807" << "######";
    QTest::newRow("negative product") << "-3.5" << "*" << "4" << "-14.00";
    // This row and the next build the amount from b alone; a is only there because the test parses
    // it in each row.
    QTest::newRow("yuan beyond") << "0" << "yuan" << "100000000000000" << "######";
    QTest::newRow("cents beyond int64") << "0" << "cents" << "9223372036854775807" << "######";
    QTest::newRow("mulDiv beyond") << max << "mulDiv" << "3" << "######";
    // The test passes k * 2 and 2, here 2 and 2. The product on the way is beyond the limit, yet
    // the quotient is the amount itself and must come out valid.
    QTest::newRow("mulDiv back in range") << max << "mulDiv" << "1" << max;
    QTest::newRow("prorate beyond") << max << "prorate" << "1000" << "######";
    QTest::newRow("invalid stays invalid") << max << "sticky" << "0" << "######";
}

void TestMoney::arithmeticNeverWraps()
{
    QFETCH(QString, a);
    QFETCH(QString, op);
    QFETCH(QString, b);
    QFETCH(QString, expected);
    const Money x = *Money::parse(a);
    // Text that is no integer, such as "0.0001", gives 0 here; the rows with such a b use + or -
    // and parse b as an amount instead.
    const qint64 k = b.toLongLong();
    Money r;
    if (op == "+")
        r = x + *Money::parse(b);
    else if (op == "-")
        r = x - *Money::parse(b);
    else if (op == "*")
        r = x * k;
    else if (op == "yuan")
        r = Money::fromYuan(k);
    else if (op == "cents")
        r = Money::fromCents(k);
    else if (op == "mulDiv")
        r = x.mulDiv(k * 2, 2);
    else if (op == "prorate")
        r = x.prorateToYuan(k, 1);
    else if (op == "sticky") {
        // Twice the maximum is invalid. Subtracting x would lead back into range, and mulDiv(0, 1)
        // would turn a valid amount into zero, so a chain that forgot the first overflow would end
        // in a plausible figure.
        r = x * 2;
        r -= x;
        r = -(r - x + x).roundedToCent().truncatedToYuan().mulDiv(0, 1);
    }
    QCOMPARE(r.toString(), expected);
    QCOMPARE(r.isValid(), expected != QStringLiteral("######"));
    // An invalid amount must reach SQL as null and not as a number.
    if (!r.isValid())
        QVERIFY(r.toSql().isNull());
}

// No window is needed, so the test runs on a QCoreApplication without a display.
QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
