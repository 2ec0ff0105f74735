#include "charges/feelinearrears.h"

#include "charges/feelinecalculator.h"
#include "core/nurvodmform.h"
#include "platform/database.h"

#include <QSqlError>
#include <QSqlQuery>

bool ForEachArrearsResident(QSqlDatabase db, const std::function<bool(const ResidentRecord &)> &each)
{
    // A query of its own: ADODS_jflr carries the settlement list's filter.
    static const QString sql = QStringLiteral(
        "select * from [老人信息] where [状态]='入住' or [状态]='请假' order by [合同号]");
    QSqlQuery residents(db);
    residents.setForwardOnly(true);
    if (!residents.exec(sql)) {
        Db::reportError(sql, residents.lastError().text());
        return false;
    }
    while (residents.next())
        if (!each(ResidentRecord::fromQuery(residents)))
            return false;
    return true;
}

bool ArrearsScan(FeeLineCalculator &calculator)
{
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
        done = t.active() && calculator.EmptySink(FeeLineSink::ArrearsList) && ArrearsScan(calculator) && t.commit();
    }
    if (list) {
        list->open();
        list->first();
    }
    return done;
}
