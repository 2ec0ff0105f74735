// The bed occupancy view over 50 buildings of 8 floors of 20 rooms (8,000 rooms): opening the
// view, showing one floor from the tree and switching between two floors, beside the floor:
// a floor's rooms read by SQL of its own and shown in a bare grid. Aim: a switch under 30 ms.
// Run: QT_QPA_PLATFORM=offscreen build/bin/bench_bedview
#include "bench/common/figures.h"
#include "bench/common/rows.h"
#include "core/mainform.h"
#include "core/nurvodmform.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "reception/cwzlform.h"
#include "tests/harness/program/programharness.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
// 50 × 8 × 20 gives the 8,000 rooms. main() opens building 41 and floor 6 by position, so there
// must be at least 41 buildings and 6 floors.
constexpr int kBuildings = 50;
constexpr int kFloors = 8;
constexpr int kRooms = 20;
constexpr int kRuns = 5;
constexpr double kAimMs = 30;

// Times each of the kRuns calls on its own and returns the shortest in milliseconds, so a run
// slowed by cold caches or other processes does not count.
double best(const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    return *std::min_element(times.begin(), times.end());
}

// Adds all rows in one transaction through three statements prepared once. After each exec() the
// binding starts again at the first placeholder, so the order of the addBindValue calls must
// follow the column order.
bool fill()
{
    QSqlDatabase db = Db::connection();
    db.transaction();
    QSqlQuery building(db), floor(db), room(db);
    building.prepare(QStringLiteral("insert into [楼宇信息] values(?,?,'')"));
    floor.prepare(QStringLiteral("insert into [楼层信息] values(?,?,?,'','')"));
    // Four beds in four different states, agreeing with the 4 in 床位数.
    room.prepare(QStringLiteral("insert into [房间信息] ([楼宇编号],[楼层],[房间],[类型],[朝向],[1床],[2床],[3床],[4床],[说明],"
                                "[床位数],[合同1]) values(?,?,?,'','','空闲','使用','预约','请假','',4,'010001')"));
    for (int b = 0; b < kBuildings; ++b) {
        // Codes count from 0 and names from 1: b = 24 gives code 24 and the name 25号楼.
        const QString code = QStringLiteral("%1").arg(b, 2, 10, QLatin1Char('0'));
        building.addBindValue(code);
        building.addBindValue(QStringLiteral("%1号楼").arg(b + 1));
        if (!building.exec())
            return false;
        for (int f = 0; f < kFloors; ++f) {
            floor.addBindValue(code);
            floor.addBindValue(code + QString::number(f));
            floor.addBindValue(QStringLiteral("%1层").arg(f + 1));
            if (!floor.exec())
                return false;
            for (int r = 0; r < kRooms; ++r) {
                room.addBindValue(code);
                room.addBindValue(QStringLiteral("%1层").arg(f + 1));
                // Building code, floor and two-digit room: b = 24, f = 2, r = 5 gives 24-305. The
                // padding keeps text order equal to number order.
                room.addBindValue(QStringLiteral("%1-%2%3").arg(code).arg(f + 1).arg(r, 2, 10, QLatin1Char('0')));
                if (!room.exec()) {
                    std::fprintf(stderr, "%s\n", qPrintable(room.lastError().text()));
                    return false;
                }
            }
        }
    }
    return db.commit();
}

// The floor's rooms read by SQL of its own and shown in a bare grid on the screen.
void showFloor(Bench::GridDialog &grid, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(Db::connection());
    // Set before the query runs. Qt then need not keep rows for going back, so the result can be
    // read from front to back only.
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    q.exec();
    grid.show(q);
}
}

// Exit code 0 means the aim was met, 2 that a switch took too long, and 1 that the program or the
// rows could not be set up.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ProgramHarness h;
    if (!h.ok() || !h.startAndLoginWithoutReminders()) {
        std::fprintf(stderr, "the program did not start: %s\n", qPrintable(h.error()));
        return 1;
    }
    if (!fill())
        return 1;
    // Room rows hold just the building's code, so the join is needed to select by the building's
    // name.
    const QString floorSql = QStringLiteral(
        "select [楼宇名称] as [楼宇],[楼层],[房间],[类型],[朝向],[1床],[2床],[3床],[4床],[5床],[6床],[7床],[8床],"
        "[房间信息].[说明],[床位数],[合同1],[合同2],[合同3],[合同4],[合同5],[合同6],[合同7],[合同8] from [房间信息],[楼宇信息] "
        "where [房间信息].[楼宇编号]=[楼宇信息].[楼宇编号] and [楼宇名称]=? and [楼层]=? order by [房间]");
    const QVariantList floorA{QStringLiteral("25号楼"), QStringLiteral("3层")};
    const QVariantList floorB{QStringLiteral("41号楼"), QStringLiteral("6层")};
    double floorRead = 0;
    {
        // The inner block destroys this grid before the view itself is measured.
        Bench::GridDialog grid;
        floorRead = best([&] {
            showFloor(grid, floorSql, floorB);
            showFloor(grid, floorSql, floorA);
        }) / 2;
    }

    double open = 0, show = 0, change = 0;
    int shown = 0;
    // Selecting an item in code does not emit itemClicked, so the signal is sent by hand. Handling
    // the events inside the timed work counts the repaint too.
    auto click = [](QTreeWidget *tree, QTreeWidgetItem *node) {
        tree->setCurrentItem(node);
        emit tree->itemClicked(node, 0);
        QApplication::processEvents(); // the grid takes the new rows
    };
    QElapsedTimer t;
    // Registered before the command runs, because the handler reads the clock that is started just
    // before runCommand.
    h.onWindow(QStringLiteral("cwzlForm"), [&](QDialog *) {
        open = t.nsecsElapsed() / 1e6;
        QTreeWidget *tree = cwzlForm->TreeView1;
        // Positions count from 0: item 24, child 2 stands for 25号楼, 3层, and item 40, child 5 for
        // 41号楼, 6层. They must stay in step with floorA and floorB.
        QTreeWidgetItem *a = tree->topLevelItem(24)->child(2);
        QTreeWidgetItem *b = tree->topLevelItem(40)->child(5);
        show = best([&] { click(tree, a); });
        // With the rows from fill() one floor has 20 rooms, which shows whether the right amount
        // was loaded.
        shown = cwzlForm->DBGrid1->model()->rowCount();
        // Each run starts and ends on floor a, so both clicks are real changes of floor; half the
        // time is one switch.
        change = best([&] {
            click(tree, b);
            click(tree, a);
        }) / 2;
    });
    t.start();
    mainForm->runCommand(QStringLiteral("床位查询"));

    Bench::figure("rooms", kBuildings * kFloors * kRooms, "rooms");
    Bench::figure("opening the view (tree, 8000 rooms, grid)", open);
    Bench::figure("rooms of the floor shown", shown, "rooms");
    Bench::figure("floor: one floor's rooms read by SQL of its own and shown in a bare grid (each of two)", floorRead);
    Bench::figure("showing a floor from the tree", show);
    Bench::figure("switching between two floors (each)", change);
    Bench::figure("switch / floor", change / floorRead, "x");
    Bench::figure("aim for a switch", kAimMs);
    h.stop();
    return change < kAimMs ? 0 : 2;
}
