// Times a settlement of 60 months for one resident: its save against the same inserts and
// updates done with prepared statements in one transaction, and opening the settlement window
// for a resident with ten years of history against the plain reads and the 61 lines shown in a
// grid.
// Run: QT_QPA_PLATFORM=offscreen build/bin/bench_settlement
#include "bench/common/delivereddb.h"
#include "bench/common/figures.h"
#include "bench/common/selectionfloor.h"
#include "charges/paymentsave.h"
#include "charges/paymentwindows.h"
#include "charges/yjform.h"
#include "core/nurvodmform.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/dates.h"
#include "platform/messages.h"
#include "platform/modal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
constexpr int kRuns = 9;
// The first resident fill makes: r = 0 gives 10001, padded to 010001.
const QString kContract = QStringLiteral("010001");
// Also the day the clock is set to. The floor's receipt number starts with it, as 150615, and undo
// finds the rows to delete by that beginning.
const QDate kToday(2015, 6, 15);
const QDate kLastPaid(2010, 6, 1); // 60 months unpaid on kToday

// Reports the failing statement with its error and returns false, so that callers can chain calls
// and stop at the first failure.
bool exec(QSqlQuery &q)
{
    if (q.exec())
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(q.lastQuery()), qPrintable(q.lastError().text()));
    return false;
}

// For statements that are run once with their values written in; those repeated per row are
// prepared by their callers instead.
bool run(const QString &sql)
{
    QSqlQuery q(Db::connection());
    q.prepare(sql);
    return exec(q);
}

// Ten years of history: a payment a month of three lines with its receipt and cash-book row,
// settled services and leaves; the last five years unpaid. 499 other residents around him.
bool fill()
{
    Transaction t;
    QSqlDatabase db = Db::connection();
    // Each insert is prepared once and executed many times; the bound values start again at the
    // first question mark after each execution.
    QSqlQuery resident(db), pay(db), receipt(db), cash(db), service(db), leave(db);
    resident.prepare("insert into [老人信息] ([合同号],[状态],[姓名],[入住日期],[最后缴费时间],[月费用],[日费用],[床位费],"
                     "[老人余额],[初始费],[顺序]) values (?,'入住',?,?,?,1500,50,300,100000,1,2)");
    pay.prepare("insert into [老人缴费明细] ([合同号],[缴费单号],[日期],[类型],[状态],[老人],[金额],[操作员],[说明],[费用名称]) "
                "values (?,?,?,?,'交款','老人',?,'超级用户',?,?)");
    receipt.prepare("insert into [缴费单号] ([日期],[缴费单号]) values (?,?)");
    cash.prepare("insert into [老人现金记账] ([合同号],[单号],[类型],[收款日期],[实收金额],[现金付款]) values (?,?,'月结缴费',?,?,?)");
    service.prepare("insert into [老人特殊服务] ([合同号],[服务日期],[状态],[服务项目],[金额]) values (?,?,'已结算','理发',30)");
    leave.prepare("insert into [老人请假] ([合同号],[状态],[报假日期],[销假日期],[天数]) values (?,'已结算',?,?,'5')");
    for (int r = 0; r < 500; ++r) {
        const QString contract = QStringLiteral("%1").arg(10001 + r, 6, 10, QChar('0'));
        // He gets 120 months from June 2005, the others 24 from June 2013. That makes 120 + 499 x
        // 24 = 12,096 receipts and three times as many payment lines for the reads to search
        // through.
        const bool him = contract == kContract;
        const int months = him ? 120 : 24;
        const QDate first = him ? kLastPaid.addMonths(-60) : QDate(2013, 6, 1);
        resident.addBindValue(contract);
        resident.addBindValue(QStringLiteral("老人%1").arg(r));
        resident.addBindValue(Dates::toDb(first));
        // Only his last payment lies back; the others are paid up to today.
        resident.addBindValue(Dates::toDb(him ? kLastPaid : kToday));
        if (!exec(resident))
            return false;
        for (int m = 0; m < months; ++m) {
            const QDate day = first.addMonths(m);
            // Day and resident make the number: his first is 0506010001. The latest day filled is
            // 1 May 2015, so none of these begins with 150615 and undo leaves them alone.
            const QString number = day.toString("yyMMdd") + QStringLiteral("%1").arg(r + 1, 4, 10, QChar('0'));
            // Three lines of 500 under one number, which add up to the 1,500 of the month's
            // cash-book row.
            for (const char *type : {"入住费", "特殊服务费", "阶段性费用"}) {
                pay.addBindValue(contract);
                pay.addBindValue(number);
                pay.addBindValue(Dates::toDb(day));
                pay.addBindValue(QString::fromUtf8(type));
                pay.addBindValue(500);
                pay.addBindValue(QStringLiteral("%1年%2月份").arg(day.year()).arg(day.month()));
                pay.addBindValue(QString::fromUtf8(type));
                if (!exec(pay))
                    return false;
            }
            receipt.addBindValue(Dates::toDb(day));
            receipt.addBindValue(number);
            cash.addBindValue(contract);
            cash.addBindValue(number);
            cash.addBindValue(Dates::toDb(day));
            cash.addBindValue(1500);
            cash.addBindValue(1500);
            // Services and leaves go in as settled already, so the searches for open ones have
            // history to pass over but find nothing to charge.
            service.addBindValue(contract);
            service.addBindValue(Dates::toDb(day));
            leave.addBindValue(contract);
            leave.addBindValue(Dates::toDb(day));
            leave.addBindValue(Dates::toDb(day.addDays(5)));
            if (!exec(receipt) || !exec(cash) || !exec(service) || !exec(leave))
                return false;
        }
    }
    return t.commit();
}

// Months from the first unpaid one as the settlement window holds them.
QList<ChargeLine> months(int count)
{
    QList<ChargeLine> lines;
    for (int m = 0; m < count; ++m) {
        const QDate month = kLastPaid.addMonths(m);
        ChargeLine l;
        l.serial = m + 1;
        l.type = QStringLiteral("入住费");
        l.state = QStringLiteral("交款");
        l.amount = Money::fromYuan(1500);
        l.description = l.feeName = QStringLiteral("%1年%2月份入住费").arg(month.year()).arg(month.month());
        lines.append(l);
    }
    return lines;
}

// The request as the settlement window would hand it over. Its figures have to agree with the
// resident's record as fill writes it and undo restores it.
PaymentRequest settlement()
{
    PaymentRequest r;
    r.mode = 3;
    r.contractNo = kContract;
    r.name = QStringLiteral("老人0");
    r.lines = months(60);
    // 60 months at 1,500. Paid from the balance of 100,000 this leaves 10,000, the figure the
    // floor writes.
    r.due = Money::fromYuan(90000);
    r.kind = PaymentKind::ResidentBank;
    r.shownBalance = Money::fromYuan(100000);
    r.operatorName = QStringLiteral("超级用户");
    // Paid through 14 June 2015, the day before today, while the next period starts on 1 June
    // 2015, 60 months after the last payment date.
    r.paidThroughDate = Dates::isoDate(kToday.addDays(-1));
    r.nextPeriodStart = Dates::isoDate(kLastPaid.addMonths(60));
    r.computedFromLastPaid = Dates::isoDate(kLastPaid);
    return r;
}

// Puts the resident back as he was before the save, outside the timing.
bool undo()
{
    Transaction t;
    // The pattern is the day 150615 and the first digit of the counter, so it takes 1506150001. A
    // failing statement ends the chain before the commit.
    return run(QStringLiteral("delete from [老人缴费明细] where [缴费单号] like '1506150%'"))
           && run(QStringLiteral("delete from [老人现金记账] where [单号] like '1506150%'"))
           && run(QStringLiteral("delete from [缴费单号] where [缴费单号] like '1506150%'"))
           && run(QStringLiteral("delete from [老人银行明细]"))
           && run(QStringLiteral("update [老人信息] set [最后缴费时间]='2010-06-01 00:00:00',[老人余额]=100000 "
                                 "where [合同号]='010001'"))
           && t.commit();
}

// The floor: the save's statements, prepared once each, one transaction, nothing checked.
bool floorSave(const PaymentRequest &r)
{
    QSqlDatabase db = Db::connection();
    Transaction t;
    const QString day = Dates::toDb(kToday);
    const QString number = QStringLiteral("1506150001");
    QSqlQuery q(db);
    q.prepare("select [状态],[初始费],[最后缴费时间],[出院日期],[老人余额],[房间],[床位] from [老人信息] where [合同号]=?");
    q.addBindValue(kContract);
    // The row must exist; without it there is nothing to settle and the run counts as failed.
    if (!exec(q) || !q.next())
        return false;
    q.prepare("insert into [缴费单号] ([日期],[缴费单号]) values (?,?)");
    q.addBindValue(day);
    q.addBindValue(number);
    if (!exec(q))
        return false;
    // A query of its own, so that the insert stays prepared over all 60 lines.
    QSqlQuery line(db);
    line.prepare("insert into [老人缴费明细] ([合同号],[缴费单号],[日期],[类型],[状态],[老人],[金额],[操作员],[说明],[费用名称]) "
                 "values(?,?,?,?,?,?,?,?,?,?)");
    for (const ChargeLine &l : r.lines) {
        for (const QVariant &v : {QVariant(kContract), QVariant(number), QVariant(day), QVariant(l.type), QVariant(l.state),
                                  QVariant(r.name), l.amount.toSql(), QVariant(r.operatorName), QVariant(l.description),
                                  QVariant(l.feeName)})
            line.addBindValue(v);
        if (!exec(line))
            return false;
    }
    // The values are written out and must follow settlement(): 90,000 due, 10,000 left, next
    // period from 2015-06-01. The two updates of services and leaves match no row here, but their
    // search is part of the cost.
    const QStringList statements = {
        "insert into [老人现金记账] ([合同号],[单号],[类型],[收款日期],[实收金额],[老人银行]) values ('010001','1506150001','月结缴费','2015-06-15 00:00:00',90000,90000)",
        "insert into [老人银行明细] ([合同号],[清单类型],[发生金额],[剩余金额]) values ('010001','消费',90000,10000)",
        "update [老人特殊服务] set [状态]='已结算' where [合同号]='010001' and [状态]='新增'",
        "update [老人请假] set [状态]='已结算' where [合同号]='010001' and [状态]='已销假'",
        "update [老人信息] set [老人余额]=10000 where [合同号]='010001'",
        "update [老人信息] set [最后缴费时间]='2015-06-01 00:00:00' where [合同号]='010001'",
    };
    for (const QString &s : statements)
        if (!run(s))
            return false;
    return t.commit();
}

// The floor of the opening: the rows the computation reads and the lines shown in a grid.
bool floorOpen(Bench::Rows &shown)
{
    QSqlDatabase db = Db::connection();
    for (const char *sql : {"select * from [老人信息] where [合同号]='010001'",
                            "select * from [阶段费用信息]", "select [退费天数] from [系统参数]",
                            "select [编号],[类型],[金额],[说明],[费用名称],[状态] from [老人缴费明细] where [合同号]='010001' "
                            "and ([状态]='挂账' or [费用名称] in (select [名称] from [阶段费用信息]))",
                            "select * from [老人特殊服务] where [合同号]='010001' and [状态]='新增'",
                            "select * from [老人请假] where [合同号]='010001' and [状态]='已销假'"}) {
        QSqlQuery q(db);
        q.prepare(QString::fromUtf8(sql));
        if (!exec(q))
            return false;
        // SQLite produces rows as they are stepped through, so without this loop most of the
        // reading would not take place.
        while (q.next()) {
        }
    }
    std::vector<QVariantList> rows;
    // Seven values a line, matching the column count given to replace.
    for (const ChargeLine &l : months(61))
        rows.push_back({l.serial, l.type, l.state, l.amount.toSql(), l.description, 0, l.feeName});
    shown.replace(std::move(rows), 7);
    // Lets the grid handle its pending layout and paint events inside the timed span; otherwise
    // the floor would leave out the showing.
    QCoreApplication::processEvents();
    return true;
}

// Gives the milliseconds and gathers success in ok.
double timed(const std::function<bool()> &work, bool &ok)
{
    QElapsedTimer t;
    t.start();
    // The work stands first so that it runs even after an earlier failure; once false, ok stays
    // false.
    ok = work() && ok;
    return t.nsecsElapsed() / 1e6;
}
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nur.qvd"));
    if (!Bench::openDeliveredDatabase(path, QDateTime(kToday, QTime(9, 0))))
        return 1;
    // Answers each message with yes and prints it, so that no box waits for a click during a timed
    // run.
    Messages::setScript([](const Messages::Shown &shown) {
        std::fprintf(stderr, "message: %s\n", qPrintable(shown.text));
        return true;
    });
    if (!fill())
        return 1;

    // Save and floor in turns, so that both meet the same load of the machine.
    const PaymentRequest request = settlement();
    bool ok = true;
    double save = 1e300, floor = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        // Only the save is inside the timing; the undo that follows is not.
        save = std::min(save, timed([&] { return SavePayment(request).saved(); }, ok));
        ok = undo() && ok;
        floor = std::min(floor, timed([&] { return floorSave(request); }, ok));
        ok = undo() && ok;
    }
    // Judged before printing, since a save that failed early would show a time that is too good.
    if (!ok) {
        std::fprintf(stderr, "a save or its floor failed\n");
        return 1;
    }
    Bench::figure("save of a settlement of 60 months (receipt, lines, cash book, bank, effects; one transaction)", save);
    Bench::figure("floor: the same statements prepared, one transaction", floor);
    Bench::figure("save / floor", save / floor, "x");
    std::printf("aim: save within 2 x its floor\n");

    // Opening: from the periodic settlement window's "月结" to the settlement window shown.
    auto *data = new TnurvoDMForm;
    nurvoDMForm = data; // the start-up's data module, without the rest of the start-up
    auto *window = new TyjForm;
    auto *list = new TfyjsForm;
    // Answers in place of a dialog's own loop, so the click returns by itself and its whole
    // duration can be timed.
    Modal::setHandler([](QDialog *) { return true; });
    Dataset *residents = data->ADODS_jflr;
    double opening = 1e300, openFloor = 1e300;
    QTableView grid;
    Bench::Rows shown;
    grid.setModel(&shown);
    grid.resize(700, 400);
    // The grid has to be visible, or processing events would lay out and paint nothing.
    grid.show();
    for (int i = 0; i < kRuns; ++i) {
        // Reads the residents afresh and puts the cursor on him before each opening, outside the
        // timing.
        residents->close();
        residents->open();
        residents->locate(QStringLiteral("合同号"), kContract);
        opening = std::min(opening, timed([&] {
            list->BitBtn1Click();
            // 5 years and 14 days: 60 whole months, so 61 monthly lines.
            return data->ADODS_tmpjfmx->rowCount() == 61;
        }, ok));
        openFloor = std::min(openFloor, timed([&] { return floorOpen(shown); }, ok));
    }
    if (!ok) {
        std::fprintf(stderr, "the opening or its floor failed\n");
        return 1;
    }
    Bench::figure("opening the settlement window for a resident with 10 years of history (61 lines)", opening);
    Bench::figure("floor: the same rows read and the 61 lines shown in a grid", openFloor);
    Bench::figure("opening / floor", opening / openFloor, "x");
    // The windows go first, then the data module they work on, and the connection last. The global
    // pointer is cleared before the delete, so that it does not point to a destroyed module.
    delete list;
    delete window;
    nurvoDMForm = nullptr;
    delete data;
    Db::close();
    return 0;
}
