// Times the arrears scan over 2,000 residents against its floor: the rows it reads read once
// with the SQLite C API, and the arrears rows it writes inserted in one transaction.
// Run: QT_QPA_PLATFORM=offscreen build/bin/bench_arrears
#include "bench/common/delivereddb.h"
#include "bench/common/figures.h"
#include "charges/feelinearrears.h"
#include "charges/feelinecalculator.h"
#include "platform/database.h"
#include "platform/dates.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QSqlDriver>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {
// Fills a temporary database with made-up residents, then compares the program's arrears scan with
// cheaper ways of handling the same rows. main() first times plain Qt reads and the computation
// alone, then runs one scan and keeps the list it wrote, because floorScan() needs those rows to
// write them again. Floor and scan then take turns, and the best time of each goes into the
// printed ratios. Everything works on the one connection of Db; the C API functions reach it
// through the handle of its Qt driver.
constexpr int kResidents = 2000;
// Serves twice: as the number of runs inside best(), and as the number of turns the scan and its
// floor take in main().
constexpr int kRuns = 9;

// The best of several runs: the least disturbed by the rest of the machine.
double best(const std::function<void()> &work, int runs = kRuns)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    // Needs at least one run, since the minimum of an empty list cannot be read.
    return *std::min_element(times.begin(), times.end());
}

// Runs a prepared query and prints its text with the error if it fails. After a run,
// addBindValue() starts again at the first placeholder, which lets fill() reuse one query for
// thousands of rows.
bool exec(QSqlQuery &q)
{
    if (q.exec())
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(q.lastQuery()), qPrintable(q.lastError().text()));
    return false;
}

QString day(const QDate &d) { return Dates::toDb(d); }

// 2,000 residents, each with five years of monthly payment lines, payments for 7 of the 10
// stages, 2 deferred lines, 3 open and 5 settled services, 2 finished and 3 settled leaves.
bool fill()
{
    QSqlDatabase db = Db::connection();
    // One transaction around all the inserts; without it each of the many thousand rows would be a
    // commit of its own.
    Transaction t;
    QSqlQuery stage(db);
    stage.prepare("insert into [阶段费用信息] ([编码],[名称],[起始日期],[截止日期],[费用]) values (?,?,?,?,?)");
    for (int s = 0; s < 10; ++s) {
        // Stages start every second month and last three, so neighbours overlap by a month. Stage
        // 7 starts in 2015, month 1 + 2 * 2 = 5, and runs from 1 May to 31 July.
        const QDate start(2014 + s / 5, 1 + (s % 5) * 2, 1);
        stage.addBindValue(QStringLiteral("%1").arg(s, 2, 10, QChar('0')));
        stage.addBindValue(QStringLiteral("阶段%1").arg(s));
        stage.addBindValue(day(start));
        stage.addBindValue(day(start.addMonths(3).addDays(-1)));
        stage.addBindValue(90 + s);
        if (!exec(stage))
            return false;
    }
    // Prepared once and bound again for each row, so the SQL is not parsed for each insert.
    QSqlQuery resident(db), pay(db), service(db), leave(db);
    resident.prepare("insert into [老人信息] ([合同号],[状态],[姓名],[性别],[楼宇],[房间],[床位],[入住日期],[最后缴费时间],"
                     "[月费用],[日费用],[床位费],[初始费],[顺序]) values (?,?,?,?,?,?,?,?,?,?,?,?,1,2)");
    pay.prepare("insert into [老人缴费明细] ([合同号],[缴费单号],[日期],[类型],[状态],[老人],[金额],[操作员],[说明],[费用名称]) "
                "values (?,'1001010001',?,?,?,?,?,'超级用户',?,?)");
    service.prepare("insert into [老人特殊服务] ([合同号],[服务日期],[老人],[状态],[服务项目],[金额],[说明]) values (?,?,?,?,'理发',?,'')");
    leave.prepare("insert into [老人请假] ([合同号],[老人],[状态],[报假日期],[销假日期],[天数]) values (?,?,?,?,?,?)");
    const QDate admission(2010, 6, 1);
    for (int r = 0; r < kResidents; ++r) {
        // Padded to six digits, so that sorting the numbers as text gives the order of r: resident
        // 7 is 010007.
        const QString hth = QStringLiteral("%1").arg(10000 + r, 6, 10, QChar('0'));
        const QString name = QStringLiteral("老人%1").arg(r);
        // Spreads the last payment over the first days of January to June 2015: r = 8 gives 8 % 6
        // = 2, so 1 March.
        const QDate lastPaid(2015, 1 + r % 6, 1);
        resident.addBindValue(hth);
        // Every tenth resident is on leave. The reads select both states, so all 2,000 residents
        // take part.
        resident.addBindValue(r % 10 == 0 ? QStringLiteral("请假") : QStringLiteral("入住"));
        resident.addBindValue(name);
        resident.addBindValue(r % 2 ? QStringLiteral("男") : QStringLiteral("女"));
        resident.addBindValue(QStringLiteral("%1号楼").arg(1 + r / 500));
        resident.addBindValue(QString::number(100 + r % 400));
        resident.addBindValue(QString::number(1 + r % 4));
        resident.addBindValue(day(admission));
        resident.addBindValue(day(lastPaid));
        resident.addBindValue(1500);
        resident.addBindValue(50);
        resident.addBindValue(300);
        if (!exec(resident))
            return false;
        // The values go in the order of the eight placeholders in pay; the receipt number and the
        // operator are fixed in the SQL and have none. A change to that column list must be made
        // here as well.
        auto payment = [&](const QDate &d, const QString &type, const QString &state, int amount, const QString &text,
                           const QString &feeName) {
            for (const QVariant &v : {QVariant(hth), QVariant(day(d)), QVariant(type), QVariant(state), QVariant(name),
                                      QVariant(amount), QVariant(text), QVariant(feeName)})
                pay.addBindValue(v);
            return exec(pay);
        };
        // June 2010 to May 2015. These paid lines are neither deferred nor named after a stage, so
        // the scan's selects have to pass over all 120,000 of them to find the few they want.
        for (int m = 0; m < 60; ++m) {
            const QDate month = admission.addMonths(m);
            const QString text = QStringLiteral("%1年%2月份入住费").arg(month.year()).arg(month.month());
            if (!payment(month, "入住费", "交款", 1500, text, text))
                return false;
        }
        // Stages 0 to 6 get a line and 7 to 9 stay uncharged. Stage 3 is waived, yet it still
        // counts among the charged ones in the reads below, which match the fee name and not the
        // state.
        for (int s = 0; s < 7; ++s)
            if (!payment(QDate(2014, 1, 1), "阶段性费用", s == 3 ? "免除" : "交款", 90 + s, QString(), QStringLiteral("阶段%1").arg(s)))
                return false;
        for (int k = 0; k < 2; ++k)
            if (!payment(QDate(2014, 6, 1), "特殊服务费", "挂账", 40 + k, QStringLiteral("挂账%1").arg(k), "特殊服务费"))
                return false;
        // One service a week from 1 January 2015. The first three are open and get read; the five
        // settled ones are there to be filtered out.
        for (int k = 0; k < 8; ++k) {
            service.addBindValue(hth);
            service.addBindValue(day(QDate(2015, 1, 1).addDays(k * 7)));
            service.addBindValue(name);
            service.addBindValue(k < 3 ? QStringLiteral("新增") : QStringLiteral("已结算"));
            service.addBindValue(30 + k);
            if (!exec(service))
                return false;
        }
        // Leaves start three months apart from 10 February 2014. Nine days are added to the start,
        // which makes ten days with both ends counted, the number stored beside them. Only the
        // first two are in the state the scan selects.
        for (int k = 0; k < 5; ++k) {
            const QDate from = QDate(2014, 2, 10).addMonths(k * 3);
            for (const QVariant &v : {QVariant(hth), QVariant(name), QVariant(k < 2 ? QStringLiteral("已销假") : QStringLiteral("已结算")),
                                      QVariant(day(from)), QVariant(day(from.addDays(9))), QVariant(QStringLiteral("10"))})
                leave.addBindValue(v);
            if (!exec(leave))
                return false;
        }
    }
    return t.commit();
}

// Every row the scan reads, read with the same statements, the values fetched, nothing computed
// or written.
qint64 readSameRows(bool perResident)
{
    QSqlDatabase db = Db::connection();
    // Counting the values makes sure each one is fetched through Qt; main() does not use the
    // total.
    qint64 cells = 0;
    auto drain = [&cells](QSqlQuery &q) {
        const int n = q.record().count();
        while (q.next())
            for (int i = 0; i < n; ++i)
                cells += q.value(i).isValid();
    };
    QSqlQuery stages(db);
    stages.exec("select [编码],[名称],[起始日期],[截止日期],[费用] from [阶段费用信息] order by [编码]");
    drain(stages);
    QSqlQuery residents(db);
    // Has to be set before the query runs. Otherwise Qt keeps the rows already read so that it can
    // step back, work a floor should not include.
    residents.setForwardOnly(true);
    residents.exec("select * from [老人信息] where [状态]='入住' or [状态]='请假' order by [合同号]");
    // Two shapes of the same reading: here each select runs once for all residents, below four
    // selects run again for each resident, 8,000 runs for 2,000 residents.
    if (!perResident) {
        drain(residents);
        for (const char *sql :
             {"select [编号],[类型],[金额],[说明],[费用名称] from [老人缴费明细] where [状态]='挂账' order by [合同号],[编号]",
              "select distinct [合同号],[费用名称] from [老人缴费明细] where [费用名称] in (select [名称] from [阶段费用信息])",
              "select [服务项目],[金额],[说明] from [老人特殊服务] where [状态]='新增' order by [合同号],[服务日期]",
              "select [报假日期],[销假日期],[天数] from [老人请假] where [状态]='已销假' order by [合同号],[报假日期]"}) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            q.exec(QString::fromUtf8(sql));
            drain(q);
        }
        return cells;
    }
    // These stay prepared for the whole loop, so the per-resident floor pays for running the
    // selects and not for parsing them each time.
    QSqlQuery deferred(db), charged(db), services(db), leaves(db);
    for (QSqlQuery *q : {&deferred, &charged, &services, &leaves})
        q->setForwardOnly(true);
    deferred.prepare("select [编号],[类型],[金额],[说明],[费用名称] from [老人缴费明细] where [合同号]=? and [状态]='挂账' order by [编号]");
    charged.prepare("select distinct [费用名称] from [老人缴费明细] where [合同号]=? and [费用名称] in (select [名称] from [阶段费用信息])");
    services.prepare("select [服务项目],[金额],[说明] from [老人特殊服务] where [合同号]=? and [状态]='新增' order by [服务日期], [编号]");
    leaves.prepare("select [报假日期],[销假日期],[天数] from [老人请假] where [合同号]=? and [状态]='已销假' order by [报假日期], [编号]");
    const int fields = residents.record().count();
    while (residents.next()) {
        for (int i = 0; i < fields; ++i)
            cells += residents.value(i).isValid();
        // Relies on the contract number being the table's first column, as the select names no
        // columns.
        const QVariant hth = residents.value(0);
        for (QSqlQuery *q : {&deferred, &charged, &services, &leaves}) {
            // Binding by position replaces the previous resident's number.
            q->bindValue(0, hth);
            q->exec();
            drain(*q);
        }
    }
    return cells;
}
}

// The SQLite connection under the Qt one, or null if the driver hands out another type; the type
// name is checked because the cast itself cannot tell. The pointer still belongs to Qt: it must
// not be closed here and is of no use after Db::close().
sqlite3 *handle()
{
    const QVariant v = Db::connection().driver()->handle();
    return v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3 *const *>(v.constData())
                                                                  : nullptr;
}

// Every column of every row of a statement, fetched as the program would need it.
qint64 drainC(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    // A statement that cannot be prepared gives -1, which floorScan() takes as failure; an empty
    // result gives 0.
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        return -1;
    qint64 bytes = 0;
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < n; ++i) {
            // The text is asked for first because that call may convert a number, and the byte
            // count then is that of the converted text.
            sqlite3_column_text(st, i);
            bytes += sqlite3_column_bytes(st, i);
        }
    sqlite3_finalize(st);
    return bytes;
}

// The arrears rows as the scan wrote them, for the floor to write again.
using ArrearsRow = std::vector<std::string>;
// Each value is kept as text whatever its column type, so main() can compare two lists with a
// plain !=. Sorting by rowid makes the order of the rows part of that comparison.
std::vector<ArrearsRow> arrearsRows(sqlite3 *db)
{
    std::vector<ArrearsRow> rows;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "select [序号],[合同号],[老人],[性别],[楼宇],[房间],[床位],[欠费金额],[说明] "
                           "from [老人欠费清单] order by rowid", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        ArrearsRow row;
        // The nine columns in the order of the select. floorScan() binds them by these same
        // positions, so the two must change together.
        for (int i = 0; i < 9; ++i) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
            // A null becomes an empty string, so the comparison does not tell the two apart.
            row.emplace_back(text ? text : "");
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return rows;
}

// The least any scan must do: read each row it needs once (one select per table) and
// replace the list with the same rows in one transaction.
bool floorScan(sqlite3 *db, const std::vector<ArrearsRow> &rows)
{
    // Five selects, one fewer than the plain Qt reads: deferred lines and lines for a stage fee
    // come from the payments table in a single pass, with the state and the fee name selected to
    // tell them apart.
    for (const char *sql :
         {"select [编码],[名称],[起始日期],[截止日期],[费用] from [阶段费用信息] order by [编码]",
          "select [合同号],[姓名],[性别],[楼宇],[房间],[床位],[状态],[入住日期],[出院日期],[最后缴费时间],[月费用],"
          "[日费用],[床位费],[初始费] from [老人信息] where [状态]='入住' or [状态]='请假' order by [合同号]",
          "select [合同号],[编号],[类型],[金额],[说明],[费用名称],[状态] from [老人缴费明细] where [状态]='挂账' or "
          "[费用名称] in (select [名称] from [阶段费用信息]) order by [合同号],[编号]",
          "select [合同号],[服务项目],[金额],[说明] from [老人特殊服务] where [状态]='新增' order by [合同号],[服务日期]",
          "select [合同号],[报假日期],[销假日期],[天数] from [老人请假] where [状态]='已销假' order by [合同号],[报假日期]"})
        if (drainC(db, sql) < 0)
            return false;
    // The delete is in the same transaction as the inserts, so the emptied list is not committed
    // by itself and the floor pays for one commit.
    if (sqlite3_exec(db, "begin; delete from [老人欠费清单]", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "insert into [老人欠费清单] ([序号],[合同号],[老人],[性别],[楼宇],[房间],[床位],[欠费金额],[说明]) "
                           "values (?,?,?,?,?,?,?,?,?)", -1, &insert, nullptr);
    // Carries a failed prepare or insert to the end, where it chooses between commit and rollback.
    bool ok = insert != nullptr;
    for (const ArrearsRow &row : rows) {
        if (!ok)
            break;
        // Parameters count from 1 and the row from 0, so row[0] goes to parameter 1 and row[7] to
        // 8. Both are turned back into numbers, and the conversion throws if the text does not
        // start with one.
        sqlite3_bind_int64(insert, 1, std::stoll(row[0]));
        // SQLITE_STATIC lets SQLite use the strings without copying them. That holds because the
        // caller's rows stay unchanged until the insert has run.
        for (int i = 1; i < 7; ++i)
            sqlite3_bind_text(insert, i + 1, row[std::size_t(i)].c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_double(insert, 8, std::stod(row[7]));
        sqlite3_bind_text(insert, 9, row[8].c_str(), -1, SQLITE_STATIC);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        // A statement that has run must be reset before it takes new values; the result was stored
        // first.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    // A rollback that succeeds must still report failure, hence the ok at the end.
    return sqlite3_exec(db, ok ? "commit" : "rollback", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Deletes its folder and the database in it when main() returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nur.qvd"));
    if (!Bench::openDeliveredDatabase(path, QDateTime(QDate(2015, 6, 15), QTime(9, 0))))
        return 1;
    QElapsedTimer t;
    t.start();
    if (!fill())
        return 1;
    Bench::figure("fixture (2000 residents, 120000 monthly payment lines)", t.elapsed());

    const double floorBulk = best([] { readSameRows(false); });
    const double floorPerResident = best([] { readSameRows(true); });
    // The calculator is made inside the timed work, so each run includes the prefetch as well as
    // the computation.
    const double computeOnly = best([] {
        FeeLineCalculator calculator;
        calculator.PrefetchScanRows();
        ForEachArrearsResident(Db::connection(), [&calculator](const ResidentRecord &r) {
            return calculator.ComputeFeeLines(FeeCalcVariant::ArrearsScan, r).ok;
        });
    });
    sqlite3 *db = handle();
    // This first scan is not timed; it produces the list the floor will write. The handle is
    // checked first, so without one no scan runs.
    if (!db || !RebuildArrearsList()) {
        std::fprintf(stderr, "no SQLite handle, or the scan failed\n");
        return 1;
    }
    const std::vector<ArrearsRow> written = arrearsRows(db);
    // The scan and its floor in turns, so that both meet the same load of the machine.
    bool floorOk = true;
    // Larger than any real time, so the first turn replaces both.
    double scan = 1e300, floorC = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        // With one run best() is a plain timer, and the minimum is taken over the turns.
        // floorScan() stands left of the && so that it runs in every turn: after a failure the
        // other order would skip it and record a time near zero.
        floorC = std::min(floorC, best([&] { floorOk = floorScan(db, written) && floorOk; }, 1));
        // Leaves a full list behind, so the floor of the next turn has as many rows to delete as
        // the one before.
        scan = std::min(scan, best([] { RebuildArrearsList(); }, 1));
    }
    if (!floorOk || arrearsRows(db) != written) {
        std::fprintf(stderr, "the floor did not write the scan's rows\n");
        return 1;
    }

    Bench::figure("arrears rows written", double(written.size()), "rows");
    Bench::figure("floor: plain reads of the same rows, one select per table", floorBulk);
    Bench::figure("floor: plain reads of the same rows, the same selects per resident", floorPerResident);
    Bench::figure("computation without writing", computeOnly);
    Bench::figure("arrears scan (RebuildArrearsList: empty, compute, write, one transaction)", scan);
    Bench::figure("floor: the same rows read once (SQLite C API) and the same arrears rows written, one transaction",
           floorC);
    // A scan of 30 ms over a floor of 20 ms prints 1.50 x. Only this ratio has writing on both
    // sides; the two below divide by reads made through Qt, so the three cannot be compared with
    // one another.
    Bench::figure("scan / floor (reads and writes, C API)", scan / floorC, "x");
    Bench::figure("scan / reads only (one select per table)", scan / floorBulk, "x");
    Bench::figure("scan / reads only (selects per resident)", scan / floorPerResident, "x");
    // Closed while the temporary folder still exists, since dir removes it as main() ends.
    Db::close();
    return 0;
}
