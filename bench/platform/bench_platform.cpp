// Times the work of the platform that grows with the data: making a database file,
// opening every payment line into a grid, and filtering it in memory.
// Run: QT_QPA_PLATFORM=offscreen build/bin/bench_platform
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/datasetmodel.h"
#include "schema/schema.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

namespace {
void figure(const char *what, qint64 ms)
{
    std::printf("%s: %lld ms\n", what, static_cast<long long>(ms));
    std::fflush(stdout);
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

    Dataset lines;
    lines.setSql(QStringLiteral("select * from [老人缴费明细] order by [日期]"));
    QTableView view;
    view.resize(1000, 700);
    bindGrid(&view, &lines);
    t.restart();
    lines.open();
    view.show();
    view.grab();
    figure("open 200000 payment lines and show them in a grid", t.elapsed());

    t.restart();
    lines.setFilter(Dataset::conditions({{QStringLiteral("老人"), QStringLiteral("老人19")}}));
    view.grab();
    figure("client-side filter over 200000 rows", t.elapsed());
    std::printf("rows after filter: %d\n", lines.rowCount());

    lines.close();
    Db::close();
    return 0;
}
