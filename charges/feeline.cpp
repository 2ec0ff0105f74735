/*
 * Holds the texts and month arithmetic that fee lines share. The month functions move to the first
 * of a month before they step on, so the day of the date passed in has no influence on the month
 * reached. appendMonth builds its line through monthlyFeeLine and returns the start of the next
 * period with it, ready to be passed in again.
 */
#include "charges/feeline.h"

QString FeeLines::kindName(FeeLineKind kind)
{
    switch (kind) {
    case FeeLineKind::InitialFee: return QStringLiteral("InitialFeeLine");
    case FeeLineKind::InitialFeeRefund: return QStringLiteral("InitialFeeRefundLine");
    case FeeLineKind::Deferred: return QStringLiteral("DeferredLine");
    case FeeLineKind::EntryMonth: return QStringLiteral("EntryMonthLine");
    case FeeLineKind::StageFee: return QStringLiteral("StageFeeLine");
    case FeeLineKind::StageFeeRefund: return QStringLiteral("StageFeeRefundLine");
    case FeeLineKind::SpecialService: return QStringLiteral("SpecialServiceLine");
    case FeeLineKind::LeaveRefund: return QStringLiteral("LeaveRefundLine");
    case FeeLineKind::LeaveStageRefund: return QStringLiteral("LeaveStageRefundLine");
    case FeeLineKind::MonthlyFee: return QStringLiteral("MonthlyFeeLine");
    case FeeLineKind::DepartureRefund: return QStringLiteral("DepartureRefundLine");
    case FeeLineKind::SameMonthDays: return QStringLiteral("SameMonthDaysLine");
    case FeeLineKind::PartialMonth: return QStringLiteral("PartialMonthLine");
    case FeeLineKind::FinalDays: return QStringLiteral("FinalDaysLine");
    case FeeLineKind::ArrearsMonths: return QStringLiteral("ArrearsMonthsLine");
    }
    // Reached by a value outside the enumeration; the switch has no default, so a compiler can
    // warn about a kind left out.
    return QString();
}

QString FeeLines::monthText(int year, int month)
{
    return QStringLiteral("%1年%2月份入住费").arg(year).arg(month);
}

QString FeeLines::firstOfNextMonthText(const QDate &day)
{
    const QDate next = QDate(day.year(), day.month(), 1).addMonths(1);
    // The final 01 is literal text in the format: 2024-12-15 gives "2025-01-01".
    return next.toString(QStringLiteral("yyyy-MM-01"));
}

FeeLine FeeLines::monthlyFeeLine(int year, int month, Money monthlyFee)
{
    FeeLine line;
    line.kind = FeeLineKind::MonthlyFee;
    line.type = QStringLiteral("入住费");
    line.amount = monthlyFee;
    line.description = monthText(year, month);
    line.feeName = line.description;
    return line;
}

FeeLines::AppendedMonth FeeLines::appendMonth(const QDate &nextPeriodStart, Money monthlyFee, bool admissionMode)
{
    QDate month(nextPeriodStart.year(), nextPeriodStart.month(), 1);
    // One step forward in total, before or after the line is made. From 2024-05-12 the admission
    // mode appends June and returns 2024-06-01; otherwise 2024-05-01 appends May and returns
    // 2024-06-01 too.
    if (admissionMode)
        month = month.addMonths(1);
    AppendedMonth result;
    result.line = monthlyFeeLine(month.year(), month.month(), monthlyFee);
    if (!admissionMode)
        month = month.addMonths(1);
    result.nextPeriodStart = month.toString(QStringLiteral("yyyy-MM-dd"));
    return result;
}
