// Booking one payment of a resident: the receipt number, the payment lines, the cash-book row,
// the resident-bank movement and what the payment means for the resident, all in one
// transaction. No widgets: the settlement window fills a request and shows what comes back.
#pragma once

#include "platform/money.h"

#include <QList>
#include <QString>
#include <functional>

enum class PaymentKind { Cash, Card, ResidentBank, Transfer };

// One row of the charge list [临时缴费明细] as the operator left it.
struct ChargeLine {
    int serial = 0;
    QString type;
    QString state;
    Money amount;
    QString description;
    qint64 originalNo = 0;
    QString feeName;
};

struct PaymentRequest {
    int mode = 0; // settlementMode 1..8
    QString contractNo;
    QString name;
    Money due;      // 应收
    Money discount; // 优惠
    PaymentKind kind = PaymentKind::Cash;
    Money shownBalance;    // the bank balance shown when the window opened
    QString paidThroughDate;  // "yyyy-MM-dd"
    QString nextPeriodStart;  // "yyyy-MM-dd"
    QList<ChargeLine> lines;
    QString operatorName;
    // [最后缴费时间] as the lines were computed from ("yyyy-MM-dd", empty when none): a
    // settlement saved after another one has moved it is refused.
    QString computedFromLastPaid;

    Money paid() const { return due - discount; } // A, what is booked
};

struct PaymentResult {
    enum class Status { Saved, Refused, Failed };
    Status status = Status::Failed;
    QString message;     // the refusal or the failure, as the operator is told; empty when told already
    QString receiptNo;
    Money paid;
    QString departureType; // modes 4 and 8: the registration's type as read ("退住" when none)
    QString finalState;    // the resident's state after the payment
    bool saved() const { return status == Status::Saved; }
};

// The checks of the window's own values, before the confirmation: the discount within
// 0..应收 (only 0 when 应收 is not above 0) and the shown bank balance. Empty when they pass.
QString CheckPaymentInput(const PaymentRequest &request);

// Points inside the save where a test may stop the process; the names are "receipt",
// "lines", "cashbook", "effects", "commit" (before it) and "committed".
using SaveProbe = std::function<void(const char *point)>;

// Re-reads the resident inside the transaction and refuses, writing nothing, when the payment
// no longer fits him: another state, initial fees paid already, the billing date moved on,
// a deferred line booked meanwhile, a bank balance now too small, a departure without its
// date, an open special service whose amount cannot be read.
PaymentResult SavePayment(const PaymentRequest &request, const SaveProbe &probe = {});

namespace PaymentSave {
// 类型 and 项目 of the cash-book row of a mode.
QString cashBookType(int mode);
QString cashBookItem(int mode);
// The resident's state and order code after a departure of that registered type; an unknown
// type counts as "退住".
struct FinalState {
    QString state;
    int order = 0;
    bool clearsBed = false;
};
FinalState departureState(const QString &departureType);
// Why a resident in this state cannot take the mode's payment; empty when he can.
QString stateRefusal(int mode, const QString &name, const QString &state, bool initialFeesPaid);
}
