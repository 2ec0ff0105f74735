/*
 * Books one payment in a single transaction. The request's own figures are checked first, then the
 * resident is read again and compared with what the request was computed from; after that a
 * receipt number is taken and the lines, cash book, bank movement and resident are written under
 * it. Refusals come before the first write, so what follows the receipt number ends in success or
 * failure. Writer runs the statements, Fresh holds the resident as read, and modes 1 to 4 share
 * their rules with modes 5 to 8. The result becomes Saved only after the commit.
 */
#include "charges/paymentsave.h"

#include "charges/receiptnumber.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/dates.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>
#include <optional>

namespace {
// SavePayment reads these columns by position, from 0 for [状态] to 6 for [床位]; a column put in
// between shifts the reads after it.
const QString kResidentSql = QStringLiteral(
    "select [状态],[初始费],[最后缴费时间],[出院日期],[老人余额],[房间],[床位] from [老人信息] where [合同号]=?");
const QString kDeferredSql = QStringLiteral(
    "select count(*) from [老人缴费明细] where [编号]=? and [合同号]=? and [状态]='挂账'");
const QString kOpenServicesSql = QStringLiteral("select [金额] from [老人特殊服务] where [合同号]=? and [状态]='新增'");
const QString kDeleteDeferredSql = QStringLiteral("delete from [老人缴费明细] where [编号]=?");
const QString kInsertLineSql = QStringLiteral(
    "insert into [老人缴费明细] ([合同号],[缴费单号],[日期],[类型],[状态],[老人],[金额],[操作员],[说明],[费用名称]) "
    "values(?,?,?,?,?,?,?,?,?,?)");
const QString kInsertCashBookSql = QStringLiteral(
    "insert into [老人现金记账] ([合同号],[单号],[类型],[收款日期],[结算日期],[老人],[收款人],[项目],[应收金额],"
    "[优惠金额],[实收金额],[现金付款],[刷卡付款],[老人银行],[转账付款],[说明]) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
const QString kInsertBankSql = QStringLiteral(
    "insert into [老人银行明细] ([合同号],[老人],[清单类型],[发生金额],[剩余金额],[结算方式],[存取款人],[与老人关系],"
    "[存取日期],[操作员],[操作时间]) values(?,?,?,?,?,?,?,?,?,?,?)");
const QString kSettleServicesSql = QStringLiteral(
    "update [老人特殊服务] set [状态]=?,[缴款日期]=?,[缴款单号]=? where [合同号]=? and [状态]=?");
const QString kSettleLeavesSql = QStringLiteral(
    "update [老人请假] set [状态]=?,[退款日期]=?,[退款单号]=? where [合同号]=? and [状态]=?");
const QString kBalanceSql = QStringLiteral("update [老人信息] set [老人余额]=? where [合同号]=?");
const QString kInitialFeesSql = QStringLiteral(
    "update [老人信息] set [最后缴费时间]=?,[初始费]=? where [合同号]=?");
const QString kAdmittedSql = QStringLiteral(
    "update [老人信息] set [状态]=?,[最后缴费时间]=?,[初始费]=?,[顺序]=? where [合同号]=?");
const QString kLastPaidSql = QStringLiteral("update [老人信息] set [最后缴费时间]=? where [合同号]=?");
const QString kDepartureTypeSql = QStringLiteral("select [退住类型] from [办理退住] where [合同号]=?");
const QString kFinalStateSql = QStringLiteral("update [老人信息] set [状态]=?,[顺序]=? where [合同号]=?");
const QString kFinalStateAwaySql = QStringLiteral(
    "update [老人信息] set [状态]=?,[顺序]=?,[楼宇]=?,[房间]=?,[床位]=? where [合同号]=?");
const QString kDeleteDepartureSql = QStringLiteral("delete from [办理退住] where [合同号]=?");

// The bed slot named by [床位]; the column comes from this table, never from the row's text.
const char *const kBedSlotSql[] = {
    "update [房间信息] set [1床]=? where [房间]=?", "update [房间信息] set [2床]=? where [房间]=?",
    "update [房间信息] set [3床]=? where [房间]=?", "update [房间信息] set [4床]=? where [房间]=?",
    "update [房间信息] set [5床]=? where [房间]=?", "update [房间信息] set [6床]=? where [房间]=?",
    "update [房间信息] set [7床]=? where [房间]=?", "update [房间信息] set [8床]=? where [房间]=?",
};

// Empty text, not NULL: a null QString binds as NULL.
const QString kEmpty = QStringLiteral("");

// The modes pair up four apart: 1 and 5 take the initial fees, 2 and 6 the admission charges, 3
// and 7 the periodic settlement, 4 and 8 the departure. Admission here covers the first two pairs,
// so code that must tell them apart asks isInitialFees first.
bool isAdmission(int mode) { return mode == 1 || mode == 2 || mode == 5 || mode == 6; }
bool isInitialFees(int mode) { return mode == 1 || mode == 5; }
bool isPeriodic(int mode) { return mode == 3 || mode == 7; }
bool isDeparture(int mode) { return mode == 4 || mode == 8; }
bool settlesServices(int mode) { return isPeriodic(mode) || isDeparture(mode); }

QString quoted(const QString &name) { return QStringLiteral("老人“") + name + QStringLiteral("”"); }

// Statements of one save on the program's connection, each prepared once (the lines repeat
// theirs); the first failure is kept.
class Writer {
public:
    explicit Writer(QSqlDatabase db) : m_db(db) {}
    // Values are bound by position, in the order of the question marks. The query is looked up by
    // its SQL text and finished before it is used again, which releases the rows of its previous
    // run. m_query points into the hash, where an insertion may move entries, so it is set anew on
    // each run that gets past prepare.
    bool run(const QString &sql, const QVariantList &values)
    {
        auto it = m_prepared.find(sql);
        if (it == m_prepared.end()) {
            QSqlQuery q(m_db);
            if (!q.prepare(sql)) {
                m_error = q.lastError().text();
                return false;
            }
            it = m_prepared.insert(sql, q);
        }
        m_query = &it.value();
        m_query->finish();
        for (int i = 0; i < values.size(); ++i)
            m_query->bindValue(i, values.at(i));
        if (!m_query->exec()) {
            m_error = m_query->lastError().text();
            return false;
        }
        return true;
    }
    // Two kinds of nothing are kept apart: nullopt means the statement failed, an invalid QVariant
    // means it ran and found no row. Callers turn the first into a failure and may give the second
    // a default.
    std::optional<QVariant> scalar(const QString &sql, const QVariantList &values)
    {
        if (!run(sql, values))
            return std::nullopt;
        return m_query->next() ? m_query->value(0) : QVariant();
    }
    QSqlQuery &query() { return *m_query; }
    QString error() const { return m_error; }

private:
    QSqlDatabase m_db;
    QHash<QString, QSqlQuery> m_prepared;
    QSqlQuery *m_query = nullptr;
    QString m_error;
};

struct Fresh {
    QString state;
    bool initialFeesPaid = false;
    std::optional<QDate> lastPaid;
    std::optional<QDate> departure;
    Money balance;
    QString room;
    QString bed;
};

// A flag may arrive as a number, a text or a boolean. Numeric text is true unless zero, so "1" and
// "-1" count as paid; "true" is no number and falls to toBool, as does NULL, which gives false.
bool yes(const QVariant &v)
{
    bool ok = false;
    const double d = v.toString().toDouble(&ok);
    return ok ? d != 0 : v.toBool();
}

PaymentResult refused(const QString &text)
{
    PaymentResult r;
    r.status = PaymentResult::Status::Refused;
    r.message = text;
    return r;
}

// The transaction that could not begin or commit has told the operator why.
PaymentResult told()
{
    PaymentResult r;
    r.status = PaymentResult::Status::Failed;
    return r;
}

PaymentResult failed(const QString &text)
{
    PaymentResult r;
    r.status = PaymentResult::Status::Failed;
    r.message = QStringLiteral("缴费保存失败，没有写入任何数据：") + text;
    return r;
}

// Why the resident as stored no longer takes this payment; empty when he does.
QString staleness(const PaymentRequest &rq, const Fresh &f)
{
    const QString who = quoted(rq.name);
    if (const QString state = PaymentSave::stateRefusal(rq.mode, rq.name, f.state, f.initialFeesPaid); !state.isEmpty())
        return state;
    // Both dates are compared as ISO text. If the lines were computed from 1 March and another
    // settlement has since moved the stored date to 1 April, the texts differ and the same months
    // are not charged twice.
    if (isPeriodic(rq.mode) || isDeparture(rq.mode)) {
        if (!f.lastPaid)
            return who + QStringLiteral("没有最后缴费时间，不能结算！");
        if (Dates::isoDate(*f.lastPaid) != rq.computedFromLastPaid)
            return who + QStringLiteral("的费用已经结算过，请重新计算费用！");
    }
    if (isDeparture(rq.mode) && !f.departure)
        return who + QStringLiteral("没有出院日期，不能结算！");
    return QString();
}
}

namespace PaymentSave {
QString cashBookType(int mode)
{
    return isPeriodic(mode) ? QStringLiteral("月结缴费") : isDeparture(mode) ? QStringLiteral("出院结算") : QStringLiteral("入住缴费");
}

QString cashBookItem(int mode)
{
    return isPeriodic(mode) ? QStringLiteral("月结缴费") : isDeparture(mode) ? QStringLiteral("出院结款") : QStringLiteral("入住缴费");
}

// The settlement window's opening and the save both ask this, so the two agree on who may pay. A
// mode that is neither admission nor periodic is taken as a departure, which is why SavePayment
// checks the range 1 to 8 beforehand.
QString stateRefusal(int mode, const QString &name, const QString &state, bool initialFeesPaid)
{
    const bool fits = isAdmission(mode)  ? state == QStringLiteral("试住")
                      : isPeriodic(mode) ? (state == QStringLiteral("入住") || state == QStringLiteral("请假"))
                                         : state == QStringLiteral("结算");
    if (!fits)
        return quoted(name) + QStringLiteral("现在的状态是“") + state + QStringLiteral("”，不能进行此项缴费，请重新选择老人！");
    if (isInitialFees(mode) && initialFeesPaid)
        return quoted(name) + QStringLiteral("已缴入住初始费用！");
    return QString();
}

// Only "休假" gives up the room and bed in the resident's record. An empty or unknown type falls
// through to "退住" with order 5.
FinalState departureState(const QString &departureType)
{
    if (departureType == QStringLiteral("转院"))
        return {departureType, 6, false};
    if (departureType == QStringLiteral("死亡"))
        return {departureType, 8, false};
    if (departureType == QStringLiteral("休假"))
        return {departureType, 7, true};
    return {QStringLiteral("退住"), 5, false};
}
}

QString CheckPaymentInput(const PaymentRequest &rq)
{
    if (!rq.due.isValid() || !rq.discount.isValid())
        return QStringLiteral("金额无效，请重新输入！");
    // With 100 due, a discount from 0 to 100 passes. With 0 or -50 due, as in a refund, only a
    // discount of 0 does, so the discount cannot turn a refund into a larger one.
    if (rq.discount.isNegative() || (rq.due > Money() ? rq.discount > rq.due : !rq.discount.isZero()))
        return QStringLiteral("优惠金额必须在0和应收金额之间！");
    // This compares with the balance the operator saw; SavePayment repeats the test on the stored
    // balance, which may have changed since.
    if (rq.kind == PaymentKind::ResidentBank && rq.shownBalance < rq.paid())
        return QStringLiteral("老人银行余额不足，请选择其它方式付款！");
    return QString();
}

PaymentResult SavePayment(const PaymentRequest &rq, const SaveProbe &probe)
{
    auto reach = [&probe](const char *point) {
        if (probe)
            probe(point);
    };
    if (rq.mode < 1 || rq.mode > 8)
        return failed(QStringLiteral("结算方式无效"));
    const QString input = CheckPaymentInput(rq);
    if (!input.isEmpty())
        return refused(input);
    const Money paid = rq.paid();
    // The day is read once, so the payment lines, the cash-book row and the settled services carry
    // the same date even when the save runs across midnight.
    const QDate today = Clock::today();
    const QString day = Dates::toDb(today);
    const QString contract = rq.contractNo;

    QSqlDatabase db = Db::connection();
    Transaction transaction(db);
    if (!transaction.active())
        return told();
    Writer w(db);

    // The resident as stored now, not as the window was opened for him.
    if (!w.run(kResidentSql, {contract}))
        return failed(w.error());
    if (!w.query().next())
        return refused(quoted(rq.name) + QStringLiteral("的记录已不存在，不能缴费！"));
    // The values are copied out because the next run points the writer at another query, and the
    // checks and the writes below still need them.
    Fresh fresh;
    {
        QSqlQuery &q = w.query();
        fresh.state = q.value(0).toString();
        fresh.initialFeesPaid = yes(q.value(1));
        fresh.lastPaid = Dates::parseDate(q.value(2));
        fresh.departure = Dates::parseDate(q.value(3));
        fresh.balance = Money::fromVariantOrZero(q.value(4));
        fresh.room = q.value(5).toString();
        fresh.bed = q.value(6).toString().trimmed();
    }
    if (const QString stale = staleness(rq, fresh); !stale.isEmpty())
        return refused(stale);
    // A line with originalNo 0 does not come from a stored deferred charge and has nothing to
    // check. For the others the row must still exist, belong to this contract and be "挂账". All
    // lines are checked before the first one is deleted.
    for (const ChargeLine &line : rq.lines) {
        if (line.originalNo == 0)
            continue;
        const auto open = w.scalar(kDeferredSql, {line.originalNo, contract});
        if (!open)
            return failed(w.error());
        if (open->toInt() == 0)
            return refused(quoted(rq.name) + QStringLiteral("的挂账费用已经结算过，请重新计算费用！"));
    }
    if (settlesServices(rq.mode)) {
        // Settling a service whose amount no line carries would close it uncharged.
        if (!w.run(kOpenServicesSql, {contract}))
            return failed(w.error());
        while (w.query().next())
            if (!Money::fromVariant(w.query().value(0)))
                return refused(quoted(rq.name) + QStringLiteral("有金额无法读取的特殊服务，请先修改该服务的金额！"));
    }
    // Equality passes: a balance of 500 can pay exactly 500. The same stored balance is the base
    // of both the bank movement and the new balance written below, not the one shown in the
    // window.
    const bool fromBank = rq.kind == PaymentKind::ResidentBank;
    if (fromBank && fresh.balance < paid)
        return refused(QStringLiteral("老人银行余额不足，请选择其它方式付款！"));
    // Initial fees have no next period, so the value stays empty for them. The other modes
    // dereference it further down without asking again and rely on this refusal.
    std::optional<QDate> nextStart;
    if (!isInitialFees(rq.mode)) {
        nextStart = Dates::parseDate(rq.nextPeriodStart);
        if (!nextStart)
            return refused(quoted(rq.name) + (isAdmission(rq.mode) ? QStringLiteral("没有入住日期，不能缴费！")
                                                                   : QStringLiteral("的下次缴费日期无效，请重新计算费用！")));
    }

    // Taken after the other refusals, on the connection that holds the transaction. A refusal by
    // the numbering itself is passed on in its own words.
    const ReceiptNumber receipt = NextReceiptNumber(today, db);
    if (!receipt.ok())
        return refused(receipt.refusal);
    const QString number = receipt.number;
    reach("receipt");

    // A deferred charge is replaced, not updated: its old row goes and the line is inserted again
    // under the new receipt number, with the state and amount from the charge list. The delete
    // goes by [编号] alone; the count above has tied that number to the contract.
    for (const ChargeLine &line : rq.lines) {
        if (line.originalNo != 0 && !w.run(kDeleteDeferredSql, {line.originalNo}))
            return failed(w.error());
        if (!w.run(kInsertLineSql, {contract, number, day, line.type, line.state, rq.name, line.amount.toSql(),
                                    rq.operatorName, line.description, line.feeName}))
            return failed(w.error());
    }
    reach("lines");

    // Puts the whole amount in the column of the chosen kind and zero in the other three: 300 paid
    // by card gives cash 0, card 300, resident bank 0, transfer 0.
    auto under = [&](PaymentKind kind) { return (rq.kind == kind ? paid : Money()).toSql(); };
    // A periodic settlement is dated through yesterday, so one saved on the 10th reads the 9th,
    // whatever period its lines cover. The other modes use the request's date, and an unreadable
    // one is handed on as an invalid date.
    const QVariant settledThrough = isPeriodic(rq.mode)
                                        ? QVariant(Dates::toDb(today.addDays(-1)))
                                        : Dates::toDbOrNull(Dates::parseDate(rq.paidThroughDate).value_or(QDate()));
    if (!w.run(kInsertCashBookSql,
               {contract, number, PaymentSave::cashBookType(rq.mode), day, settledThrough, rq.name, rq.operatorName,
                PaymentSave::cashBookItem(rq.mode), rq.due.toSql(), rq.discount.toSql(), paid.toSql(),
                under(PaymentKind::Cash), under(PaymentKind::Card), under(PaymentKind::ResidentBank),
                under(PaymentKind::Transfer), kEmpty}))
        return failed(w.error());
    // The row stores the movement and the balance left after it: 500 less 200 paid records 200 and
    // 300. The resident's own balance is set to the same 300 below; the two must stay equal.
    if (fromBank && !w.run(kInsertBankSql, {contract, rq.name, QStringLiteral("消费"), paid.toSql(),
                                            (fresh.balance - paid).toSql(), QStringLiteral("老人银行"), kEmpty,
                                            kEmpty, QVariant(), rq.operatorName, Dates::toDb(Clock::now())}))
        return failed(w.error());
    reach("cashbook");

    PaymentResult result;
    result.finalState = fresh.state;
    // Only services still "新增" and leaves already "已销假" are closed, both stamped with this
    // receipt. Having none is no failure, since an update that touches no row still succeeds.
    if (settlesServices(rq.mode)) {
        const QString settled = QStringLiteral("已结算");
        if (!w.run(kSettleServicesSql, {settled, day, number, contract, QStringLiteral("新增")})
            || !w.run(kSettleLeavesSql, {settled, day, number, contract, QStringLiteral("已销假")}))
            return failed(w.error());
    }
    if (fromBank && !w.run(kBalanceSql, {(fresh.balance - paid).toSql(), contract}))
        return failed(w.error());
    // Initial fees leave the resident in "试住", so the admission payment can follow. The flag set
    // to 1 is what makes stateRefusal turn down a second payment of them.
    if (isInitialFees(rq.mode)) {
        if (!w.run(kInitialFeesSql, {day, 1, contract}))
            return failed(w.error());
    } else if (isAdmission(rq.mode)) {
        // Billing goes on from the first of the month after admission: 15 March gives 1 April. For
        // 31 January, addMonths stops at the end of February, and the first of that month is still
        // right.
        const QString firstUnpaid = Dates::toDb(Dates::parseDate(Dates::firstOfMonthText(nextStart->addMonths(1))).value());
        if (!w.run(kAdmittedSql, {QStringLiteral("入住"), firstUnpaid, 1, 2, contract}))
            return failed(w.error());
        // Bed "3" picks the third statement, which marks [3床] of the room as used. A bed that is
        // no number, or lies outside 1 to 8, marks no slot and the admission still goes through.
        bool isNumber = false;
        const int bed = fresh.bed.toInt(&isNumber);
        if (isNumber && bed >= 1 && bed <= 8
            && !w.run(QString::fromUtf8(kBedSlotSql[bed - 1]), {QStringLiteral("使用"), fresh.room}))
            return failed(w.error());
        result.finalState = QStringLiteral("入住");
    } else {
        // Moving this date is also what protects against a repeat: a request computed from the old
        // one no longer matches in staleness.
        if (!w.run(kLastPaidSql, {Dates::toDb(*nextStart), contract}))
            return failed(w.error());
    }
    if (isDeparture(rq.mode)) {
        // The type has to be read before the registration is deleted below. Without a registration
        // the departure counts as "退住".
        const auto type = w.scalar(kDepartureTypeSql, {contract});
        if (!type)
            return failed(w.error());
        result.departureType = type->isValid() ? type->toString() : QStringLiteral("退住");
        const PaymentSave::FinalState final = PaymentSave::departureState(result.departureType);
        const bool written = final.clearsBed
                                 ? w.run(kFinalStateAwaySql, {final.state, final.order, kEmpty, kEmpty, kEmpty, contract})
                                 : w.run(kFinalStateSql, {final.state, final.order, contract});
        if (!written || !w.run(kDeleteDepartureSql, {contract}))
            return failed(w.error());
        result.finalState = final.state;
    }
    reach("effects");

    reach("commit");
    if (!transaction.commit())
        return told();
    reach("committed");
    // The result carries its receipt number and amount only from here on, so a caller sees them
    // just for a payment that has been committed.
    result.status = PaymentResult::Status::Saved;
    result.receiptNo = number;
    result.paid = paid;
    return result;
}
