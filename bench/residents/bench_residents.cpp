// The resident register of a home at half, full and double size (3,000 residents at full, a
// fifth of them active, 333 payment lines each): opening the resident list, one condition
// typed, and selecting one resident from the dashboard's search panel with the nine tabs and
// the pending charges; each beside its floor, the same rows read with SQL of its own and shown
// in the same widgets.
// The selected resident's own history is the same at every size.
// Run: QT_QPA_PLATFORM=offscreen build/bin/bench_residents
#include "bench/common/figures.h"
#include "bench/common/mainwindowfloor.h"
#include "charges/pendingcharges.h"
#include "core/mainform.h"
#include "core/nurvodmform.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "residents/lrzlform.h"
#include "residents/residentpanel.h"
#include "tests/harness/program/programharness.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
constexpr int kFullSize = 3000;
constexpr int kPayments = 333;
constexpr int kRuns = 7;
const QString kSelected = QStringLiteral("010001"); // active, in 入住, in the first half

// The best of several runs: the least disturbed by the rest of the machine.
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

bool exec(QSqlQuery &q)
{
    if (q.exec())
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(q.lastQuery()), qPrintable(q.lastError().text()));
    return false;
}

// Residents number `from` up to `to`; every fifth one active.
bool fill(int from, int to)
{
    Transaction t;
    QSqlDatabase db = Db::connection();
    QSqlQuery resident(db), pay(db), relative(db);
    resident.prepare("insert into [老人信息] ([合同号],[状态],[顺序],[姓名],[性别],[入住日期],[出院日期],[楼宇],[房间],[床位],"
                     "[护理员],[户籍],[手机],[月费用],[日费用],[床位费],[初始费],[最后缴费时间],[老人余额],[老人亲属]) "
                     "values (?,?,?,?,?,'2009-01-01 00:00:00',?,'一号楼',?,'1','王护','杭州',?,1500,50,300,1,"
                     "'2010-04-01 00:00:00',0,?)");
    pay.prepare("insert into [老人缴费明细] ([合同号],[缴费单号],[日期],[类型],[状态],[老人],[金额],[操作员],[说明],[费用名称]) "
                "values (?,'1001010001',?,'入住费','交款',?,1500,'超级用户',?,?)");
    relative.prepare("insert into [老人亲属] ([合同号],[姓名],[关系]) values (?,?,'子')");
    for (int r = from; r < to; ++r) {
        const QString hth = QStringLiteral("%1").arg(10000 + r, 6, 10, QChar('0'));
        const QString name = QStringLiteral("老人%1").arg(r);
        const bool active = r % 5 == 1;
        const QString state = !active ? QStringLiteral("退住") : r % 10 == 6 ? QStringLiteral("请假") : QStringLiteral("入住");
        for (const QVariant &v : {QVariant(hth), QVariant(state), QVariant(active ? (r % 10 == 0 ? 3 : 2) : 5),
                                  QVariant(name), QVariant(r % 2 ? "男" : "女"),
                                  active ? QVariant(QString()) : QVariant("2009-12-31 00:00:00"),
                                  QVariant(QString::number(100 + r % 400)), QVariant(QStringLiteral("139%1").arg(r, 8, 10, QChar('0'))),
                                  QVariant(name + QStringLiteral("子 "))})
            resident.addBindValue(v);
        if (!exec(resident))
            return false;
        for (int m = 0; m < kPayments; ++m) {
            const QDate month = QDate(1990, 1, 1).addDays(m * 30);
            const QString text = QStringLiteral("%1年%2月份入住费").arg(month.year()).arg(month.month());
            for (const QVariant &v : {QVariant(hth), QVariant(month.toString("yyyy-MM-dd 00:00:00")), QVariant(name),
                                      QVariant(text), QVariant(text)})
                pay.addBindValue(v);
            if (!exec(pay))
                return false;
        }
        relative.addBindValue(hth);
        relative.addBindValue(name + QStringLiteral("子"));
        if (!exec(relative))
            return false;
    }
    return t.commit();
}

// The list's rows read plainly and shown in a bare grid.
double listFloor(QTableView &grid, Bench::Rows &model, const QString &sql, const QVariantList &params = {})
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(Db::connection());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant &p : params)
        q.addBindValue(p);
    q.exec();
    model.read(q);
    grid.show();
    QCoreApplication::processEvents();
    return t.nsecsElapsed() / 1e6;
}

void figures(ProgramHarness &h, const char *size)
{
    const QString listSql = QStringLiteral("select * from [老人信息] order by [顺序],[合同号]");
    QTableView grid;
    Bench::Rows model;
    grid.setModel(&model);
    grid.resize(1000, 600);
    const double listLeast = best([&] { listFloor(grid, model, listSql); });
    const double listOpen = best([&] {
        h.onWindow("lrzlForm", [](QDialog *) {});
        mainForm->runCommand(QStringLiteral("入住管理"));
    });

    const QString typed = QStringLiteral("老人123");
    const double conditionLeast = best([&] {
        listFloor(grid, model, QStringLiteral("select * from [老人信息] where instr([姓名], ?) > 0 order by [顺序],[合同号]"), {typed});
    });
    double condition = 0;
    int conditionRows = 0;
    h.onWindow("lrzlForm", [&](QDialog *) {
        condition = best([&] {
            lrzlForm->Edit1->setText(typed);
            lrzlForm->BitBtn2->click();
        });
        conditionRows = lrzlForm->list()->rowCount();
    });
    mainForm->runCommand(QStringLiteral("入住管理"));

    // The selection as the user makes it: the search panel open on every resident and painted,
    // the resident's row current; then 选中 until the screen is painted again. The program and
    // the floor in turns, the best of each; the floor's models are on the grids before its
    // timing, as the program's are from the window's making.
    Dataset *search = nurvoDMForm->ADODS_listlrxx;
    const auto offerList = [&] {
        Bench::waitForUser();
        BrowseResidents();
        QCoreApplication::processEvents();
        search->locate(QStringLiteral("合同号"), kSelected);
    };
    const auto floor = Bench::mainWindowSelectionFloor();
    std::vector<QVariantList> pending;
    std::vector<double> program, least;
    for (int round = 0; round < kRuns; ++round) {
        offerList();
        QElapsedTimer t;
        t.start();
        SelectResident();
        QCoreApplication::processEvents();
        program.push_back(t.nsecsElapsed() / 1e6);
        pending = Bench::programPendingLines();
        offerList();
        floor->take();
        least.push_back(floor->run(kSelected, pending));
        floor->restore();
        CancelResidentSearch();
    }
    const double select = *std::min_element(program.begin(), program.end());
    const double selectLeast = *std::min_element(least.begin(), least.end());
    const double pendingOnly = best([] { RefreshPendingCharges(kSelected, FeeCalcVariant::PeriodicSettlement); });
    const double tabs = best([] { OpenResidentTabs(kSelected); });

    const auto named = [size](const char *what) { return QByteArray(what) + " (" + size + ")"; };
    Bench::figure(named("floor: the list's rows read and shown in a grid").constData(), listLeast);
    Bench::figure(named("opening the resident list (入住管理: lists, rows, grid)").constData(), listOpen);
    Bench::figure(named("list / floor").constData(), listOpen / listLeast, "x");
    Bench::figure(named("rows of the condition").constData(), conditionRows, "rows");
    Bench::figure(named("floor: the rows of one condition read and shown").constData(), conditionLeast);
    Bench::figure(named("one condition typed (姓名, 条件查询)").constData(), condition);
    Bench::figure(named("condition / floor").constData(), condition / conditionLeast, "x");
    Bench::figure(named("floor: the selection's rows read and shown").constData(), selectLeast);
    Bench::figure(named("SelectResident (dashboard, buttons, pending charges, nine tabs)").constData(), select);
    Bench::figure(named("of it: the pending charges (computed, written, shown)").constData(), pendingOnly);
    Bench::figure(named("of it: the nine tabs opened and laid out").constData(), tabs);
    Bench::figure(named("pending lines").constData(), double(pending.size()), "rows", 0);
    Bench::figure(named("select / floor").constData(), select / selectLeast, "x");
}
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ProgramHarness h;
    if (!h.ok() || !h.startAndLoginWithoutReminders()) {
        std::fprintf(stderr, "the program did not start: %s\n", qPrintable(h.error()));
        return 1;
    }
    struct Size {
        const char *name;
        int residents;
    };
    int made = 0;
    for (const Size &size : {Size{"half", kFullSize / 2}, Size{"full", kFullSize}, Size{"double", kFullSize * 2}}) {
        QElapsedTimer t;
        t.start();
        if (!fill(made, size.residents))
            return 1;
        made = size.residents;
        std::printf("%s size: %d residents, %d payment lines (%.1f s to add)\n", size.name, made, made * kPayments,
                    t.elapsed() / 1000.0);
        figures(h, size.name);
    }
    h.stop();
    return 0;
}
