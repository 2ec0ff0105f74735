// Times the stock movement statistics (count, quantity and amount of the stock in and the stock
// out of a year, summed exactly) over 100,000 movements of 1,000 products, against the floor:
// the same figures summed exactly by SQL of its own, measured in turns in the same run.
// Run: build/bin/bench_stockstatistics
#include "bench/common/delivereddb.h"
#include "bench/common/figures.h"
#include "inventory/stocknumbers.h"
#include "inventory/stockstatistics.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/dates.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {
constexpr int kProducts = 1000;
constexpr int kMovements = 100000;
constexpr int kRuns = 9;
const QDate kFrom(2010, 1, 1);
const QDate kTo(2010, 12, 31);

StockTotals g_expected[2];

// Quantities and prices with up to three decimals, the totals as the voucher window makes them.
bool fill()
{
    QSqlDatabase db = Db::connection();
    Transaction t;
    QSqlQuery product(db), voucher(db);
    product.prepare("insert into [商品信息] ([商品编号],[商品名称],[单位],[库存数量],[预设进价],[预设出价]) values (?,?,'个',0,?,?)");
    for (int p = 0; p < kProducts; ++p) {
        product.addBindValue(QStringLiteral("P%1").arg(p, 4, 10, QChar('0')));
        product.addBindValue(QStringLiteral("货品%1").arg(p));
        product.addBindValue(1.5);
        product.addBindValue(2.0);
        if (!product.exec())
            return false;
    }
    voucher.prepare("insert into [商品进退单] ([开单日期],[商品编号],[商品名称],[单位],[单价],[数量],[总金额],[备注],[进退单]) "
                    "values (?,?,?,'个',?,?,?,'',?)");
    QRandomGenerator random(20100520);
    const int days = int(kFrom.daysTo(kTo)) + 1;
    for (int i = 0; i < kMovements; ++i) {
        const int p = int(random.bounded(kProducts));
        const bool in = random.bounded(2) == 0;
        const Money quantity = Money::fromUnits(std::int64_t(random.bounded(1, 50000)) * 10);
        const Money price = Money::fromUnits(std::int64_t(random.bounded(1, 100000)) * 10);
        const Money total = StockNumbers::lineTotal(quantity, price);
        voucher.addBindValue(Dates::toDb(kFrom.addDays(random.bounded(days))));
        voucher.addBindValue(QStringLiteral("P%1").arg(p, 4, 10, QChar('0')));
        voucher.addBindValue(QStringLiteral("货品%1").arg(p));
        voucher.addBindValue(price.toSql());
        voucher.addBindValue(quantity.toSql());
        voucher.addBindValue(total.toSql());
        voucher.addBindValue(in ? 1 : 0);
        if (!voucher.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(voucher.lastError().text()));
            return false;
        }
        StockTotals &e = g_expected[in ? 0 : 1];
        ++e.count;
        e.quantity += quantity;
        e.amount += total;
    }
    return t.commit();
}

// The floor: the same three figures the least way, the stored decimals summed exactly as
// whole ten-thousandths by the database.
StockTotals exactTotals(bool in)
{
    QSqlQuery q(Db::connection());
    q.prepare(QStringLiteral("select count(*), sum(cast(round([数量]*10000) as integer)), sum(cast(round([总金额]*10000) as integer)) "
                             "from [商品进退单] where [开单日期]>=? and [开单日期]<? and [进退单]%1")
                  .arg(in ? QStringLiteral("<>0") : QStringLiteral("=0")));
    q.addBindValue(Dates::toDb(kFrom));
    q.addBindValue(Dates::toDb(kTo.addDays(1)));
    StockTotals t;
    if (q.exec() && q.next())
        t = {q.value(0).toInt(), Money::fromUnits(q.value(1).toLongLong()), Money::fromUnits(q.value(2).toLongLong())};
    return t;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nur.qvd"));
    if (!Bench::openDeliveredDatabase(path, QDateTime(QDate(2011, 1, 5), QTime(9, 0))))
        return 1;
    const double filled = Bench::once([] {
        if (!fill())
            std::exit(1);
    });
    Bench::figure("fixture (1000 products, 100000 movements over a year)", filled);

    StockTotals got[2];
    StockTotals plain[2];
    double statistics = 1e300, floor = 1e300;
    // In turns, so that both meet the same load of the machine.
    for (int i = 0; i < kRuns; ++i) {
        floor = std::min(floor, Bench::once([&] {
            plain[0] = exactTotals(true);
            plain[1] = exactTotals(false);
        }));
        statistics = std::min(statistics, Bench::once([&] {
            got[0] = StockStatistics::totals(kFrom, kTo, true).value_or(StockTotals());
            got[1] = StockStatistics::totals(kFrom, kTo, false).value_or(StockTotals());
        }));
    }
    for (int k = 0; k < 2; ++k) {
        if (!(got[k] == g_expected[k]) || !(plain[k] == got[k])) {
            std::fprintf(stderr, "the statistics do not match the movements written\n");
            return 1;
        }
    }
    std::printf("stock in:  %s\n", qPrintable(StockStatistics::text(got[0])));
    std::printf("stock out: %s\n", qPrintable(StockStatistics::text(got[1])));
    Bench::figure("stock statistics (both directions, exact sums)", statistics);
    Bench::figure("floor: the three figures summed exactly by SQL of its own", floor);
    Bench::figure("statistics / floor", statistics / floor, "x");

    // For reference: the list of the year's stock in as the window reads it.
    Dataset listed;
    listed.setSql(QStringLiteral("select * from [商品进退单] where [开单日期]>=:time1 and [开单日期]<:time2 and [进退单]<>0 "
                                 "order by [开单日期],[商品编号]"));
    listed.setParam(QStringLiteral("time1"), Dates::toDb(kFrom));
    listed.setParam(QStringLiteral("time2"), Dates::toDb(kTo.addDays(1)));
    const double listing = Bench::once([&] { listed.open(); });
    Bench::figure("reference: the year's stock in listed (rows read into the window's dataset)", listing);
    listed.close();
    Db::close();
    return 0;
}
