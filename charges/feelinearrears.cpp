#include "charges/feelinearrears.h"

#include "charges/feelinecalculator.h"
#include "core/nurvodmform.h"
#include "platform/database.h"

#include <QSqlError>
#include <QSqlQuery>

bool ArrearsScan(FeeLineCalculator &calculator)
{
    // A query of its own: ADODS_jflr carries the settlement list's filter.
    static const QString sql = QStringLiteral(
        "select * from [老人信息] where [状态]='入住' or [状态]='请假' order by [合同号]");
    QSqlQuery residents(Db::connection());
    residents.setForwardOnly(true);
    if (!residents.exec(sql)) {
        Db::reportError(sql, residents.lastError().text());
        return false;
    }
    while (residents.next()) {
        const ResidentRecord resident = ResidentRecord::fromQuery(residents);
        const FeeLineResult result = calculator.ComputeFeeLines(FeeCalcVariant::ArrearsScan, resident);
        if (!result.ok || !calculator.WriteFeeLines(result.lines, FeeLineSink::ArrearsList, resident))
            return false;
    }
    return true;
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
