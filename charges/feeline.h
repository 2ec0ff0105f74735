// One computed charge or refund, and the small rules every line kind shares.
#pragma once

#include "platform/money.h"

#include <QDate>
#include <QString>

enum class FeeLineKind {
    InitialFee,
    InitialFeeRefund,
    Deferred,
    EntryMonth,
    StageFee,
    StageFeeRefund,
    SpecialService,
    LeaveRefund,
    LeaveStageRefund,
    MonthlyFee,
    DepartureRefund,
    SameMonthDays,
    PartialMonth,
    FinalDays,
    ArrearsMonths,
};

// The row of [临时缴费明细] / [临时缴费明细1] without its 序号; charges positive, refunds negative.
struct FeeLine {
    FeeLineKind kind = FeeLineKind::MonthlyFee;
    QString type;                              // 类型
    QString state = QStringLiteral("交款");    // 状态
    Money amount;                              // 金额
    QString description;                       // 说明
    qint64 originalNo = 0;                     // 原编号: the deferred row charged again
    QString feeName;                           // 费用名称

    bool operator==(const FeeLine &) const = default;
};

namespace FeeLines {
QString kindName(FeeLineKind kind);

// 2010年5月份入住费 (no leading zero), the description and fee name of a month.
QString monthText(int year, int month);
// The first day of the month after the one that day lies in, "yyyy-MM-01".
QString firstOfNextMonthText(const QDate &day);
FeeLine monthlyFeeLine(int year, int month, Money monthlyFee);

// The settlement window's "追加月费用": the month to append after nextPeriodStart and where
// nextPeriodStart goes. In the admission modes nextPeriodStart holds the admission day (or the
// first of the last month appended), whose month is paid already, so the next month is
// appended and nextPeriodStart becomes its first day; otherwise nextPeriodStart's own month is
// appended and nextPeriodStart moves to the first of the month after it.
struct AppendedMonth {
    FeeLine line;
    QString nextPeriodStart;
};
AppendedMonth appendMonth(const QDate &nextPeriodStart, Money monthlyFee, bool admissionMode);
}
