// The next contract number drawn from the stored ones, and the daily fee of a monthly fee.
#include "residents/contractnumber.h"
#include "tests/harness/harness.h"

#include <QtTest>

// Runs NextContractNumber against a resident table filled with chosen numbers, and
// DailyFeeFromMonthly on plain amounts. Both tests are driven by their _data tables. The first
// builds a new Harness for each row, so numbers stored for one case cannot affect the next, while
// the fee test needs no database.
class TestContractNumber : public QObject {
    Q_OBJECT
private slots:
    void nextNumberFromTheStoredOnes_data();
    void nextNumberFromTheStoredOnes();
    void dailyFee_data();
    void dailyFee();
};

void TestContractNumber::nextNumberFromTheStoredOnes_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("next");   // empty: refused with a message
    QTest::addColumn<QString>("message");
    const QString none;
    QTest::newRow("empty table") << QStringList() << QStringLiteral("010001") << none;
    QTest::newRow("largest by number") << QStringList{QStringLiteral("010003"), QStringLiteral("010457")}
                                       << QStringLiteral("010458") << none;
    QTest::newRow("leading zeros kept") << QStringList{QStringLiteral("000041")} << QStringLiteral("000042") << none;
    // A stored empty number counts for nothing, so the sequence starts at 010001 just as with an
    // empty table.
    QTest::newRow("an empty number only") << QStringList{QString()} << QStringLiteral("010001") << none;
    // One more would be 1000000, which no longer fits six digits, so the call refuses.
    QTest::newRow("last six-digit number") << QStringList{QStringLiteral("999999")} << none
                                           << QStringLiteral("合同号已用到999999，无法生成新的合同号！");
    // One malformed number is enough to refuse, even though 010005 beside it is usable; the
    // message names the offender.
    QTest::newRow("seven digits") << QStringList{QStringLiteral("010005"), QStringLiteral("1000000")} << none
                                  << QStringLiteral("合同号“1000000”不是六位数字，无法生成新的合同号！");
    QTest::newRow("not a number") << QStringList{QStringLiteral("010005"), QStringLiteral("A10001")} << none
                                  << QStringLiteral("合同号“A10001”不是六位数字，无法生成新的合同号！");
}

void TestContractNumber::nextNumberFromTheStoredOnes()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, next);
    QFETCH(QString, message);
    Harness h;
    QVERIFY2(h.ok(), qPrintable(h.error()));
    for (const QString &number : stored)
        QVERIFY(h.exec(QStringLiteral("insert into [老人信息] ([合同号],[姓名]) values (:hth,'张三')"),
                       {{QStringLiteral("hth"), number}}));
    const std::optional<QString> drawn = NextContractNumber();
    // A refusal returns no value, which value_or turns into the empty text of the table.
    QCOMPARE(drawn.value_or(QString()), next);
    QCOMPARE(h.lastMessage(), message);
    // last() needs a recorded message; the comparison above has already established that there is
    // one.
    if (!message.isEmpty())
        QCOMPARE(h.messages.last().kind, Messages::Kind::Error);
}

void TestContractNumber::dailyFee_data()
{
    QTest::addColumn<QString>("monthly");
    QTest::addColumn<QString>("daily");
    QTest::newRow("1000.00") << "1000.00" << "33.33";
    QTest::newRow("1850.00") << "1850.00" << "61.67";
    QTest::newRow("1500.00") << "1500.00" << "50.00";
    QTest::newRow("zero") << "0" << "0.00";
    // 0.15 / 30 = 0.005 and 0.45 / 30 = 0.015: exact halves go to the even cent.
    QTest::newRow("half down to even") << "0.15" << "0.00";
    // The two halves belong together: rounding halves up would turn 0.005 into 0.01, and rounding
    // them down would turn 0.015 into 0.01.
    QTest::newRow("half up to even") << "0.45" << "0.02";
    // 0.1503 / 30 = 0.00501, so the fraction beyond the cent must survive until the division; cut
    // to 0.15 first, it would give 0.00.
    QTest::newRow("just above a half") << "0.1503" << "0.01";
}

void TestContractNumber::dailyFee()
{
    QFETCH(QString, monthly);
    QFETCH(QString, daily);
    // The parse result is dereferenced unchecked, so a monthly text added to the table must be a
    // valid amount.
    QCOMPARE(DailyFeeFromMonthly(*Money::parse(monthly)).toString(), daily);
}

QTEST_MAIN(TestContractNumber)
#include "tst_contractnumber.moc"
