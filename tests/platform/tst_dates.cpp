/*
 * Checks the Dates helpers: whole days, months and years between two moments, the text forms of a
 * date, the reading of stored text and values, and the ends of months. QTest runs the slots in the
 * order declared and calls a slot that has a _data partner once for each row of its table. Moments
 * are written as text in the tables, and an empty expected text means that the reader must give
 * nothing. The slots share no state.
 */
#include "platform/dates.h"
#include "tests/harness/harness.h"

#include <QTest>

class TestDates : public QObject {
    Q_OBJECT
private slots:
    // QTest calls this once before the first test slot, so its effect covers the whole run.
    void initTestCase() { Harness::failOnWarnings(); }
    void spans_data();
    void spans();
    void textForms();
    void parse_data();
    void parse();
    void endOfMonth();
    void saneYearsOnly_data();
    void saneYearsOnly();
};

void TestDates::spans_data()
{
    // The expected figures fit an average month of 30.4375 days and a year of 365.25, cut to whole
    // numbers, and not a count of calendar months. So 59 days is 1.94 months and gives 1, and 365
    // days is 11.99 months and gives 11.
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<qint64>("days");
    QTest::addColumn<qint64>("months");
    QTest::addColumn<qint64>("years");
    QTest::newRow("1 Jan to 1 Mar is 59 days, 1 month") << "2010-01-01 00:00:00" << "2010-03-01 00:00:00" << qint64(59) << qint64(1) << qint64(0);
    QTest::newRow("31 days is a month") << "2010-01-01 00:00:00" << "2010-02-01 00:00:00" << qint64(31) << qint64(1) << qint64(0);
    QTest::newRow("30 days is no month") << "2010-04-01 00:00:00" << "2010-05-01 00:00:00" << qint64(30) << qint64(0) << qint64(0);
    QTest::newRow("order does not matter") << "2010-05-01 00:00:00" << "2010-04-01 00:00:00" << qint64(30) << qint64(0) << qint64(0);
    // One day and 23:59:59 have passed, so the answer is 1, although the calendar dates are two
    // apart.
    QTest::newRow("part of a day truncates") << "2010-05-01 12:00:00" << "2010-05-03 11:59:59" << qint64(1) << qint64(0) << qint64(0);
    QTest::newRow("365 days is not yet a year") << "2010-01-01 00:00:00" << "2011-01-01 00:00:00" << qint64(365) << qint64(11) << qint64(0);
    QTest::newRow("leap span is a year") << "2011-06-01 00:00:00" << "2012-06-01 00:00:00" << qint64(366) << qint64(12) << qint64(1);
    // On the same average 61 days is 2.004 months, just enough for the second one.
    QTest::newRow("two 31-day months") << "2010-07-01 00:00:00" << "2010-08-31 00:00:00" << qint64(61) << qint64(2) << qint64(0);
}

void TestDates::spans()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(qint64, days);
    QFETCH(qint64, months);
    QFETCH(qint64, years);
    // A row's texts must be ones that parse can read, since its result is dereferenced straight
    // away.
    const QDateTime x = *Dates::parse(a), y = *Dates::parse(b);
    QCOMPARE(Dates::wholeDaysBetween(x, y), days);
    QCOMPARE(Dates::wholeMonthsBetween(x, y), months);
    QCOMPARE(Dates::wholeYearsBetween(x, y), years);
}

void TestDates::textForms()
{
    const QDate d(2010, 5, 2);
    QCOMPARE(Dates::dotted(d), QStringLiteral("2010.05.02"));
    QCOMPARE(Dates::chinese(d), QStringLiteral("2010年5月2日"));
    QCOMPARE(Dates::isoDate(d), QStringLiteral("2010-05-02"));
    QCOMPARE(Dates::firstOfMonthText(d), QStringLiteral("2010-05-01"));
    QCOMPARE(Dates::endOfDayText(d), QStringLiteral("2010-05-02 23:59:59"));
    // A bare date is written as midnight, while a date-time keeps its own time.
    QCOMPARE(Dates::toDb(d), QStringLiteral("2010-05-02 00:00:00"));
    QCOMPARE(Dates::toDb(QDateTime(d, QTime(9, 5, 7))), QStringLiteral("2010-05-02 09:05:07"));
    QVERIFY(Dates::toDbOrNull(QDate()).isNull());
}

void TestDates::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("stored form") << "2010-11-01 10:00:00" << "2010-11-01 10:00:00";
    QTest::newRow("date only") << "2010-11-01" << "2010-11-01 00:00:00";
    QTest::newRow("with T") << "2010-11-01T10:00:00.000" << "2010-11-01 10:00:00";
    QTest::newRow("no leading zeros") << "2010-1-5" << "2010-01-05 00:00:00";
    QTest::newRow("garbage") << "31/02/2010" << "";
    // Right in form but not in the calendar: it must be refused, not carried over into March.
    QTest::newRow("impossible day") << "2010-02-30" << "";
    QTest::newRow("empty") << "" << "";
}

void TestDates::parse()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const auto m = Dates::parse(text);
    // A null QString equals an empty one in Qt, so a refused text matches the rows that expect "".
    QCOMPARE(m ? Dates::toDb(*m) : QString(), expected);
}

void TestDates::endOfMonth()
{
    // 2012 is a leap year, so February ends on the 29th, at the last millisecond of that day.
    QCOMPARE(Dates::endOfMonth(QDate(2012, 2, 10)), QDateTime(QDate(2012, 2, 29), QTime(23, 59, 59, 999)));
    QCOMPARE(Dates::lastDayOfMonth(QDate(2011, 2, 1)), QDate(2011, 2, 28));
    QCOMPARE(Dates::lastDayOfMonth(QDate(2010, 12, 31)), QDate(2010, 12, 31));
}

// Both readers, through the stored form's fast path and the general one.
void TestDates::saneYearsOnly_data()
{
    // The years 1900 to 2199 are accepted, both ends included. The column is a QVariant so that
    // rows can hold text, a QDate or a QDateTime, and the limits must hold for each.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first day") << QVariant(QStringLiteral("1900-01-01")) << "1900-01-01 00:00:00";
    QTest::newRow("last moment") << QVariant(QStringLiteral("2199-12-31 23:59:59")) << "2199-12-31 23:59:59";
    QTest::newRow("day before") << QVariant(QStringLiteral("1899-12-31")) << "";
    QTest::newRow("moment before") << QVariant(QStringLiteral("1899-12-31 23:59:59")) << "";
    QTest::newRow("day after") << QVariant(QStringLiteral("2200-01-01 00:00:00")) << "";
    QTest::newRow("year zero") << QVariant(QStringLiteral("0000-01-01")) << "";
    QTest::newRow("year 9999") << QVariant(QStringLiteral("9999-12-31 00:00:00")) << "";
    QTest::newRow("general form before") << QVariant(QStringLiteral("1899-12-31T10:00:00.000")) << "";
    QTest::newRow("general form after") << QVariant(QStringLiteral("2200-1-5")) << "";
    QTest::newRow("general form inside") << QVariant(QStringLiteral("2199-1-5")) << "2199-01-05 00:00:00";
    QTest::newRow("padded text after") << QVariant(QStringLiteral(" 2200-01-01 ")) << "";
    QTest::newRow("date value before") << QVariant(QDate(1899, 12, 31)) << "";
    QTest::newRow("date value inside") << QVariant(QDate(2010, 5, 20)) << "2010-05-20 00:00:00";
    QTest::newRow("date-time value after") << QVariant(QDateTime(QDate(2200, 1, 1), QTime(0, 0))) << "";
}

void TestDates::saneYearsOnly()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, expected);
    const auto m = Dates::parse(stored);
    QCOMPARE(m ? Dates::toDb(*m) : QString(), expected);
    const auto d = Dates::parseDate(stored);
    // The first ten characters of the expected text are its date part; an empty text stays empty,
    // so both readers must refuse the same rows.
    QCOMPARE(d ? Dates::isoDate(*d) : QString(), expected.left(10));
}

// Runs with a QCoreApplication only, so no display is needed.
QTEST_GUILESS_MAIN(TestDates)
#include "tst_dates.moc"
