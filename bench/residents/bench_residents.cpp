// The resident register over 10,000 residents, 2,000 of them active, each with 100 payment
// lines: opening the resident list, one condition typed, and selecting one resident with the
// nine tabs and the pending charges; each beside the plain SQL reads of the same rows.
// Run: QT_QPA_PLATFORM=offscreen build/bin/bench_residents
#include "bench/common/figures.h"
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
constexpr int kResidents = 10000;
constexpr int kActive = 2000;
constexpr int kPayments = 100;
constexpr int kRuns = 5;
const QString kSelected = QStringLiteral("018001"); // an active resident in 入住

// The best of several runs: the least disturbed by the rest of the machine.
double best(const std::function<void()> &work, const std::function<void()> &before = {})
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        if (before)
            before();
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

bool fill()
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
    for (int r = 0; r < kResidents; ++r) {
        const QString hth = QStringLiteral("%1").arg(10000 + r, 6, 10, QChar('0'));
        const QString name = QStringLiteral("老人%1").arg(r);
        // The active ones last: the list holds them first, by state.
        const bool active = r >= kResidents - kActive;
        const QString state = !active ? QStringLiteral("退住") : r % 10 == 0 ? QStringLiteral("请假") : QStringLiteral("入住");
        for (const QVariant &v : {QVariant(hth), QVariant(state), QVariant(active ? (r % 10 == 0 ? 3 : 2) : 5),
                                  QVariant(name), QVariant(r % 2 ? "男" : "女"),
                                  active ? QVariant(QString()) : QVariant("2009-12-31 00:00:00"),
                                  QVariant(QString::number(100 + r % 400)), QVariant(QStringLiteral("139%1").arg(r, 8, 10, QChar('0'))),
                                  QVariant(name + QStringLiteral("子 "))})
            resident.addBindValue(v);
        if (!exec(resident))
            return false;
        for (int m = 0; m < kPayments; ++m) {
            const QDate month = QDate(2002, 1, 1).addMonths(m);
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

qint64 drain(const QString &sql, const QVariantList &params = {})
{
    QSqlQuery q(Db::connection());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant &p : params)
        q.addBindValue(p);
    q.exec();
    qint64 cells = 0;
    const int n = q.record().count();
    while (q.next())
        for (int i = 0; i < n; ++i)
            cells += q.value(i).isValid();
    return cells;
}

// The rows SelectResident shows, read plainly: the resident, the nine tabs, the lines the
// pending charges are computed from.
void readSelectedRows()
{
    const QVariantList k{kSelected};
    drain(QStringLiteral("select * from [老人信息] where [合同号]=?"), k);
    for (const char *sql : {"select * from [老人特殊服务] where [合同号]=? order by [服务日期] DESC",
                            "select * from [老人请假] where [合同号]=? order by [报假日期] DESC",
                            "select * from [老人护理] where [合同号]=? order by [日期] DESC",
                            "select * from [老人事故] where [合同号]=? order by [时间] DESC",
                            "select * from [老人现金记账] where [合同号]=? and [类型]='现金记账' order by [收款日期] DESC",
                            "select * from [老人初始费] where [合同号]=? order by [编码]",
                            "select * from [老人缴费明细] where [合同号]=? order by [日期] DESC",
                            "select * from [老人亲属] where [合同号]=? order by [编号]",
                            "select * from [老人银行明细] where [合同号]=? order by [操作时间] DESC"})
        drain(QString::fromUtf8(sql), k);
    drain(QStringLiteral("select * from [临时缴费明细1]"));
}
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ProgramHarness h;
    if (!h.ok() || !h.exec(QStringLiteral("update [系统参数] set [每日提醒]=0")) || !h.startAndLogin()) {
        std::fprintf(stderr, "the program did not start: %s\n", qPrintable(h.error()));
        return 1;
    }
    QElapsedTimer t;
    t.start();
    if (!fill())
        return 1;
    Bench::figure("fixture (10000 residents, 2000 active, 1000000 payment lines)", t.elapsed());

    const QString listSql = QStringLiteral("select * from [老人信息] order by [顺序],[合同号]");
    const double listFloor = best([&] { drain(listSql); });
    const double listOpen = best([&] {
        h.onWindow("lrzlForm", [](QDialog *) {});
        mainForm->runCommand(QStringLiteral("入住管理"));
    });

    const QString typed = QStringLiteral("老人123");
    const double conditionFloor = best([&] {
        drain(QStringLiteral("select * from [老人信息] where instr([姓名], ?) > 0 order by [顺序],[合同号]"), {typed});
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

    const double selectFloor = best(readSelectedRows);
    Dataset *search = nurvoDMForm->ADODS_listlrxx;
    const double select = best(SelectResident, [&] {
        search->open();
        search->locate(QStringLiteral("合同号"), kSelected);
    });

    const double pending = best([] { RefreshPendingCharges(kSelected, FeeCalcVariant::PeriodicSettlement); });
    const double tabs = best([] { OpenResidentTabs(kSelected); });

    Bench::figure("floor: plain read of the list's rows", listFloor);
    Bench::figure("opening the resident list (入住管理: lists, rows, grid)", listOpen);
    Bench::figure("list / floor", listOpen / listFloor, "x");
    Bench::figure("rows of the condition", conditionRows, "rows");
    Bench::figure("floor: plain read of the rows of one condition", conditionFloor);
    Bench::figure("one condition typed (姓名, 条件查询)", condition);
    Bench::figure("condition / floor", condition / conditionFloor, "x");
    Bench::figure("floor: plain reads of the selected resident's rows", selectFloor);
    Bench::figure("SelectResident (dashboard, buttons, pending charges, nine tabs)", select);
    Bench::figure("of it: the pending charges (computed, written, shown)", pending);
    Bench::figure("of it: the nine tabs opened and laid out", tabs);
    Bench::figure("pending lines", nurvoDMForm->ADODS_tmpjfmx1->rowCount(), "rows");
    Bench::figure("select / floor", select / selectFloor, "x");
    h.stop();
    return 0;
}
