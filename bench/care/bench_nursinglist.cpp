// Times the nursing records list "护理记录" over 100,000 records of 1,000 residents: a year's
// range with a name condition, as "查询" reads it into the list and filters it, against the
// floor: the rows of the range with the name read by SQL of its own, every column held.
// Run: build/bin/bench_nursinglist
#include "bench/common/delivereddb.h"
#include "bench/common/figures.h"
#include "bench/common/rows.h"
#include "care/hljlform.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/dates.h"
#include "platform/fields.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {
constexpr int kResidents = 1000;
constexpr int kRecords = 100000;
constexpr int kRuns = 7;
const QDate kFrom(2010, 1, 1);
const QDate kTo(2010, 12, 31);
const QString kName = QStringLiteral("老人7");

// Records over a year and a half, so that the range leaves some out.
bool fill()
{
    Transaction t;
    QSqlQuery q(Db::connection());
    q.prepare("insert into [老人护理] ([合同号],[日期],[老人],[健康情况],[护理及用药情况]) values (?,?,?,?,?)");
    QRandomGenerator random(20100520);
    for (int i = 0; i < kRecords; ++i) {
        const int r = int(random.bounded(kResidents));
        q.addBindValue(QStringLiteral("%1").arg(10000 + r, 6, 10, QChar('0')));
        q.addBindValue(Dates::toDb(kFrom.addDays(random.bounded(545))));
        q.addBindValue(QStringLiteral("老人%1").arg(r));
        q.addBindValue(QStringLiteral("血压正常，精神好"));
        q.addBindValue(QStringLiteral("早：降压药一片\n晚：测血糖，按摩二十分钟"));
        if (!q.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            return false;
        }
    }
    return t.commit();
}

// The floor: the rows of the range whose resident's name holds the text, every column of
// them held as the list holds them, the name matched by SQL.
int floorRead()
{
    QSqlQuery q(Db::connection());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select * from [老人护理] where [日期]>=? and [日期]<? and instr([老人],?)>0 order by [日期]"));
    q.addBindValue(Dates::toDb(kFrom));
    q.addBindValue(Dates::toDb(kTo.addDays(1)));
    q.addBindValue(kName);
    if (!q.exec())
        return -1;
    int columns = 0;
    return int(Bench::readRows(q, columns).size());
}
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nur.qvd"));
    if (!Bench::openDeliveredDatabase(path, QDateTime(QDate(2011, 1, 5), QTime(9, 0))))
        return 1;
    Bench::figure("fixture (100000 nursing records of 1000 residents over a year and a half)", Bench::once([] {
               if (!fill())
                   std::exit(1);
           }));

    ThljlForm list;
    list.DateEdit1->setDate(kFrom);
    list.DateEdit2->setDate(kTo);
    list.textCondition(QStringLiteral("Edit1"))->setText(kName);
    int shown = 0, matched = 0;
    double query = 1e300, floor = 1e300;
    // In turns, so that both meet the same load of the machine.
    for (int i = 0; i < kRuns; ++i) {
        floor = std::min(floor, Bench::once([&] { matched = floorRead(); }));
        query = std::min(query, Bench::once([&] {
            list.BitBtn2Click();
            shown = list.list()->rowCount();
        }));
    }
    if (shown != matched || shown <= 0) {
        std::fprintf(stderr, "the list shows %d rows, the floor matched %d\n", shown, matched);
        return 1;
    }
    std::printf("rows in the range with \"%s\" in the name: %d\n", qPrintable(kName), shown);
    Bench::figure("nursing list: 查询 over a year with a name condition (read, filtered, grid laid out)", query);
    Bench::figure("floor: the range's rows with the name matched by SQL, every column held", floor);
    Bench::figure("list / floor", query / floor, "x");
    list.list()->close();
    Db::close();
    return 0;
}
