// Times the cash book and the bank list over 200,000 rows each: a year's range with a name
// condition, as "查询" reads it, and the sum of the amounts shown, against the floor: the rows
// with the condition read by SQL of its own, held and summed.
// Run: build/bin/bench_accounts
#include "bench/common/delivereddb.h"
#include "bench/common/figures.h"
#include "bench/common/rows.h"
#include "charges/lryhqdform.h"
#include "charges/xjjzform.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/dates.h"
#include "platform/fields.h"
#include "platform/money.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {
constexpr int kRows = 200000;
constexpr int kRuns = 5;
// The range covers 365 of the 545 days that fill spreads its rows over (1 January 2010 to 29 June
// 2011), so about a third of the rows fall outside it.
const QDate kFrom(2010, 1, 1);
const QDate kTo(2010, 12, 31);
// Matched anywhere in the name: 老人7, 老人70 to 老人79 and 老人700 to 老人799, which is 111 of the 1,000
// residents.
const QString kName = QStringLiteral("老人7");

// Writes one cash-book row and one bank movement per turn, with the same resident, day and amount,
// all in one transaction. The first failing insert ends it before the commit.
bool fill()
{
    Transaction t;
    QSqlQuery cash(Db::connection());
    cash.prepare("insert into [老人现金记账] ([合同号],[单号],[类型],[收款日期],[老人],[收款人],[项目],[应收金额],[优惠金额],"
                 "[实收金额],[现金付款],[刷卡付款],[老人银行],[转账付款],[说明]) values (?,?,'老人银行',?,?,'超级用户','老人银行',"
                 "?,0,?,?,0,0,0,'')");
    QSqlQuery bank(Db::connection());
    bank.prepare("insert into [老人银行明细] ([合同号],[老人],[清单类型],[发生金额],[剩余金额],[结算方式],[操作员],[操作时间]) "
                 "values (?,?,'存款',?,?,'现金','超级用户',?)");
    // A fixed seed gives the same rows on every run, so figures of different runs can be compared.
    QRandomGenerator random(20100520);
    // Four rows in turn add up to 120.94. Most of these amounts have no exact binary form, while
    // measure compares the sums for equality, so they have to be added as Money and not as double.
    const char *amounts[] = {"0.01", "0.10", "0.33", "120.50"};
    for (int i = 0; i < kRows; ++i) {
        const int r = int(random.bounded(1000));
        // Padded to six digits: r = 7 gives 010007.
        const QString contract = QStringLiteral("%1").arg(10000 + r, 6, 10, QChar('0'));
        const QString name = QStringLiteral("老人%1").arg(r);
        const QString amount = QString::fromLatin1(amounts[i % 4]);
        const QDate day = kFrom.addDays(random.bounded(545));
        // In the order of the question marks; the amount goes in three times, as due, received and
        // paid in cash, with the discount fixed at 0.
        for (const QVariant &v : {QVariant(contract), QVariant(QString::number(i)), QVariant(Dates::toDb(day)),
                                  QVariant(name), QVariant(amount), QVariant(amount), QVariant(amount)})
            cash.addBindValue(v);
        // The bank's rows carry a time of day, so a movement of the last day is stored as 10:30
        // and not as midnight.
        for (const QVariant &v : {QVariant(contract), QVariant(name), QVariant(amount), QVariant(amount),
                                  QVariant(Dates::toDb(QDateTime(day, QTime(10, 30))))})
            bank.addBindValue(v);
        if (!cash.exec() || !bank.exec()) {
            std::fprintf(stderr, "%s %s\n", qPrintable(cash.lastError().text()), qPrintable(bank.lastError().text()));
            return false;
        }
    }
    return t.commit();
}

// The floor: the select with the condition, every column of every row held, the amount summed.
Money floorRead(const QString &table, const QString &dateField, const QString &amountField)
{
    QSqlQuery q(Db::connection());
    q.setForwardOnly(true);
    // Table and column names cannot be bound as values, so they are put into the text; the dates
    // and the name are bound.
    q.prepare(QStringLiteral("select * from [%1] where [%2]>=:time1 and [%2]<:time2 and instr([老人],:n)>0 order by [%2]")
                  .arg(table, dateField));
    q.bindValue(QStringLiteral(":time1"), Dates::toDb(kFrom));
    // The day after the last one, with "<": a row of 31 December at 10:30 is still taken, one of 1
    // January is not.
    q.bindValue(QStringLiteral(":time2"), Dates::toDb(kTo.addDays(1)));
    q.bindValue(QStringLiteral(":n"), kName);
    Money sum;
    if (!q.exec())
        return Money::fromUnits(-1);
    int columns = 0;
    // The column is looked up once, before the rows are read, and not by name for each row.
    const int amount = q.record().indexOf(amountField);
    // Held as the list holds them, then summed.
    for (const QVariantList &row : Bench::readRows(q, columns))
        sum += Money::fromVariantOrZero(row[amount]);
    return sum;
}

// Query and sum are timed together, because the floor also reads and sums in one go.
Money listSum(RecordListWindow &list, const QString &amountField)
{
    list.BitBtn2Click();
    Money sum;
    Dataset *rows = list.list();
    const int column = rows->fieldIndex(amountField);
    for (int r = 0; r < rows->rowCount(); ++r)
        sum += Money::fromVariantOrZero(rows->value(r, column));
    return sum;
}

// Sets the conditions once, then runs floor and list in turns and keeps the fastest time of each.
// Each click reads again, so no run profits from rows already held.
bool measure(RecordListWindow &list, const char *what, const QString &table, const QString &dateField,
             const QString &amountField)
{
    list.DateEdit1->setDate(kFrom);
    list.DateEdit2->setDate(kTo);
    list.textCondition(QStringLiteral("Edit1"))->setText(kName);
    Money shown, floorSum;
    // Larger than a real time, so the first run replaces it.
    double query = 1e300, floor = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        floor = std::min(floor, Bench::once([&] { floorSum = floorRead(table, dateField, amountField); }));
        query = std::min(query, Bench::once([&] { shown = listSum(list, amountField); }));
    }
    // Equal sums alone are not enough: if neither side found a row, both would be zero, so the
    // list must also show at least one.
    if (shown != floorSum || list.list()->rowCount() <= 0) {
        std::fprintf(stderr, "%s: the list sums %s, the floor %s\n", what, qPrintable(shown.toString()),
                     qPrintable(floorSum.toString()));
        return false;
    }
    std::printf("%s: %d rows with \"%s\" in the name, sum %s\n", what, list.list()->rowCount(), qPrintable(kName),
                qPrintable(shown.toString()));
    Bench::figure("  查询 over a year with a name condition and the sum of the rows shown", query);
    Bench::figure("  floor: the rows with the condition read by SQL of its own, held and summed", floor);
    Bench::figure("  list / floor (aim: within 2)", query / floor, "x");
    // Ends the list's reading while the connection is still open; main closes the database
    // afterwards.
    list.list()->close();
    return true;
}
}

int main(int argc, char **argv)
{
    // Set before QApplication is made, which reads it in its constructor. A platform chosen by the
    // caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nur.qvd"));
    // Opens the database and fixes the clock just after the range, before the windows are made.
    if (!Bench::openDeliveredDatabase(path, QDateTime(QDate(2011, 1, 5), QTime(9, 0))))
        return 1;
    Bench::figure("fixture (200000 cash-book rows and 200000 bank movements over a year and a half)", Bench::once([] {
               if (!fill())
                   std::exit(1);
           }));
    TxjjzForm cashBook;
    TlryhqdForm bankList;
    // The bank list is measured only when the cash book's sums agreed; either failure gives exit
    // code 1.
    const bool ok = measure(cashBook, "cash book", QStringLiteral("老人现金记账"), QStringLiteral("收款日期"),
                            QStringLiteral("实收金额"))
                    && measure(bankList, "bank list", QStringLiteral("老人银行明细"), QStringLiteral("操作时间"),
                               QStringLiteral("发生金额"));
    Db::close();
    return ok ? 0 : 1;
}
