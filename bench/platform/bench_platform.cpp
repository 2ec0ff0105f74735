// Times the work of the platform that grows with the data: making a database file,
// opening every payment line into a grid, holding its rows and filtering them in memory,
// each beside its floor measured in the same run.
// Run: QT_QPA_PLATFORM=offscreen build/bin/bench_platform
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/datasetmodel.h"
#include "schema/schema.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <malloc.h>
#include <vector>

namespace {
constexpr int kRuns = 3;
const QString kLines = QStringLiteral("select * from [老人缴费明细] order by [日期]");

void figure(const char *what, qint64 ms)
{
    std::printf("%s: %lld ms\n", what, static_cast<long long>(ms));
    std::fflush(stdout);
}

void compare(const char *what, double value, double floor, const char *unit, double aim)
{
    std::printf("%s: %.1f %s, floor %.1f %s, ratio %.2f (aim %.1f)\n", what, value, unit, floor, unit,
                value / floor, aim);
    std::fflush(stdout);
}

// The best of several runs: the least disturbed by the rest of the machine.
double best(const std::function<void()> &work)
{
    double least = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        least = std::min(least, t.nsecsElapsed() / 1e6);
    }
    return least;
}

size_t heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// The peak of the heap in use while work runs, above what was in use before, sampled by a
// second thread (a transient copy of a big block lasts far longer than a sample); what
// work builds stays alive until the peak has been read.
double peakMb(const std::function<std::function<void()>()> &work)
{
    malloc_trim(0);
    const size_t before = heapInUse();
    std::atomic<bool> running = true;
    std::atomic<size_t> peak = before;
    std::thread sampler([&] {
        while (running) {
            peak = std::max(peak.load(), heapInUse());
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    const std::function<void()> release = work();
    running = false;
    sampler.join();
    peak = std::max(peak.load(), heapInUse());
    release();
    return double(peak - before) / 1048576.0;
}

void showAll(QTableView &view)
{
    view.show();
    view.grab();
}
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nur.qvd"));
    QElapsedTimer t;

    t.start();
    Schema::Options options;
    options.superPassword = QStringLiteral("bench");
    const Schema::Result made = Schema::createDatabase(path, options);
    if (!made.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(made.error));
        return 1;
    }
    figure("makedb (57 tables and delivered rows)", t.elapsed());

    if (const QString e = Db::open(path, options.dbPassword); !e.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(e));
        return 1;
    }
    t.restart();
    {
        Transaction tr;
        QSqlQuery q(Db::connection());
        q.prepare(QStringLiteral("insert into [老人信息]([合同号],[姓名],[状态],[顺序]) values(?,?,'入住',2)"));
        for (int r = 0; r < 2000; ++r) {
            q.addBindValue(QString::asprintf("%06d", 10001 + r));
            q.addBindValue(QStringLiteral("老人%1").arg(r));
            q.exec();
        }
        q.prepare(QStringLiteral("insert into [老人缴费明细]([合同号],[缴费单号],[日期],[类型],[状态],[老人],[金额],[操作员],[说明],[费用名称]) "
                                 "values(?,?,?,'月结缴费','交款',?,?,'超级用户',?,'月费用')"));
        for (int i = 0; i < 200000; ++i) {
            const int r = i % 2000, month = i / 2000;
            q.addBindValue(QString::asprintf("%06d", 10001 + r));
            q.addBindValue(QString::asprintf("10%02d01%04d", 1 + month % 12, r));
            q.addBindValue(QString::asprintf("%04d-%02d-01 00:00:00", 2002 + month / 12, 1 + month % 12));
            q.addBindValue(QStringLiteral("老人%1").arg(r));
            q.addBindValue(1500.5 + r);
            q.addBindValue(QStringLiteral("%1年%2月份月费用").arg(2002 + month / 12).arg(1 + month % 12));
            q.exec();
        }
        tr.commit();
    }
    figure("fill 2000 residents and 200000 payment lines", t.elapsed());

    // (a) Opening and showing: the floor is Qt's own query model, every row fetched.
    QTableView floorView;
    floorView.resize(1000, 700);
    const double bare = best([&] {
        QSqlQueryModel model;
        model.setQuery(kLines, Db::connection());
        while (model.canFetchMore())
            model.fetchMore();
        floorView.setModel(&model);
        showAll(floorView);
        floorView.setModel(nullptr);
    });
    Dataset lines;
    lines.setSql(kLines);
    QTableView view;
    view.resize(1000, 700);
    bindGrid(&view, &lines);
    const double ours = best([&] {
        lines.close();
        lines.open();
        showAll(view);
    });
    compare("open 200000 payment lines and show them in a grid", ours, bare, "ms", 1.2);

    // (b) Holding the rows: the floor is a vector, sized once, of the same values.
    lines.close();
    const int rows = 200000;
    const double plain = peakMb([&] {
        auto *values = new std::vector<QVariant>;
        QSqlQuery q(Db::connection());
        q.setForwardOnly(true);
        q.exec(kLines);
        const int n = q.record().count();
        values->reserve(size_t(rows) * n);
        while (q.next()) {
            for (int i = 0; i < n; ++i)
                values->push_back(q.value(i));
        }
        return [values] { delete values; };
    });
    const double held = peakMb([&] {
        lines.open();
        return [&] { lines.close(); };
    });
    compare("peak memory of 200000 payment lines held", held, plain, "MB", 1.5);
    std::printf("  that is %.0f bytes a row, the floor %.0f\n", held * 1048576 / rows, plain * 1048576 / rows);

    // (c) The client-side filter: the floor is a loop of contains over the same cells.
    lines.open();
    const QString needle = QStringLiteral("老人19");
    std::vector<QString> cells;
    const int column = lines.fieldIndex(QStringLiteral("老人"));
    for (int r = 0; r < lines.rowCount(); ++r)
        cells.push_back(lines.value(r, column).toString());
    int kept = 0;
    const double loop = best([&] {
        kept = int(std::count_if(cells.begin(), cells.end(), [&](const QString &c) { return c.contains(needle); }));
    });
    const double filtered = best([&] {
        lines.setFilter(Dataset::conditions({{QStringLiteral("老人"), needle}}));
    });
    compare("client-side filter over 200000 rows", filtered, loop, "ms", 2.0);
    std::printf("  rows after filter: %d (the loop: %d)\n", lines.rowCount(), kept);
    const double lettered = best([&] {
        lines.setFilter(Dataset::conditions({{QStringLiteral("操作员"), QStringLiteral("x")}}));
    });
    std::printf("  a text with a letter, matched in either case: %.1f ms\n", lettered);

    lines.close();
    Db::close();
    return 0;
}
