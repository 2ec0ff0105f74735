/*
 * Rebuilds the arrears list by running the fee calculator over the residents and inserting the
 * lines of each. RebuildArrearsList holds the transaction and empties the table, ArrearsScan
 * prefetches and then computes and writes resident by resident, and ForEachArrearsResident
 * supplies the records. A false from one step stops the steps after it, so the commit is not
 * reached.
 */
#include "charges/feelinearrears.h"

#include "charges/feelinecalculator.h"
#include "core/nurvodmform.h"
#include "platform/database.h"

#include <QSqlError>
#include <QSqlQuery>

bool ForEachArrearsResident(QSqlDatabase db, const std::function<bool(const ResidentRecord &)> &each)
{
    // A query of its own: ADODS_jflr carries the settlement list's filter. Only the columns
    // the computation reads: every column fetched is converted on each row.
    static const QString sql = QStringLiteral(
        "select [合同号],[姓名],[性别],[楼宇],[房间],[床位],[状态],[入住日期],[出院日期],[最后缴费时间],[月费用],"
        "[日费用],[床位费],[初始费] from [老人信息] where [状态]='入住' or [状态]='请假' order by [合同号]");
    QSqlQuery residents(db);
    residents.setForwardOnly(true);
    if (!residents.exec(sql)) {
        Db::reportError(sql, residents.lastError());
        return false;
    }
    // The column positions are looked up once here and reused for each row.
    const ResidentReader reader(residents.record());
    while (residents.next())
        if (!each(reader.read(residents)))
            return false;
    return true;
}

bool ArrearsScan(FeeLineCalculator &calculator)
{
    // Must come before the loop: without the prefetched rows each resident would cost three
    // selects of its own.
    if (!calculator.PrefetchScanRows())
        return false;
    return ForEachArrearsResident(Db::connection(), [&calculator](const ResidentRecord &resident) {
        const FeeLineResult result = calculator.ComputeFeeLines(FeeCalcVariant::ArrearsScan, resident);
        return result.ok && calculator.WriteFeeLines(result.lines, FeeLineSink::ArrearsList, resident);
    });
}

bool RebuildArrearsList()
{
    Dataset *list = nurvoDMForm ? nurvoDMForm->ADODS_lrqfqd : nullptr;
    if (list)
        list->close();
    bool done = false;
    {
        Transaction t;
        FeeLineCalculator calculator;
        // The order matters: emptying also sets the calculator's row count to 0, from which the
        // scan numbers on, and the commit runs last.
        done = t.active() && calculator.EmptySink(FeeLineSink::ArrearsList) && ArrearsScan(calculator) && t.commit();
    }
    // The scan read every resident's payment lines.
    Db::releaseCache();
    if (list) {
        // Reopened after a failure as well, so the list on screen is not left closed.
        list->open();
        list->first();
    }
    return done;
}
