/*
 * Works out what a resident owes or gets back and writes the lines to one of three tables.
 * ComputeFeeLines picks the rules for the variant, and the add methods append to one list, so the
 * order of their calls is the order of the rows. Tariffs are loaded once and kept; payment lines,
 * services and leaves come through paymentRows, either selected for the resident or taken from the
 * copy PrefetchScanRows made. WriteFeeLines then numbers and inserts the lines. A failed statement
 * ends the computation, while an unreadable value leaves out its line or sets a flag in the
 * result.
 */
#include "charges/feelinecalculator.h"

#include "platform/clock.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/dates.h"

#include <QSqlError>
#include <QSqlRecord>

namespace {
// Prepared once per calculator: a scan runs each of them once per resident.
enum Slot { kResident, kInitialFees, kDeferred, kPaymentLines, kServices, kLeaves, kInsertCharge, kInsertPreview,
            kInsertArrears, kSlotCount };

const QString kResidentSql = QStringLiteral("select * from [老人信息] where [合同号]=?");
const QString kStagesSql = QStringLiteral(
    "select [编码],[名称],[起始日期],[截止日期],[费用] from [阶段费用信息] order by [编码], rowid");
const QString kRefundDaysSql = QStringLiteral("select [退费天数] from [系统参数]");
const QString kInitialFeesSql = QStringLiteral(
    "select [项目],[金额],[有效],[出院退款] from [老人初始费] where [合同号]=? order by [编码], rowid");
const QString kDeferredSql = QStringLiteral(
    "select [编号],[类型],[金额],[说明],[费用名称] from [老人缴费明细] where [合同号]=? and [状态]='挂账' order by [编号]");
// The deferred lines and StageAlreadyCharged for every stage in one pass over the resident's
// payment lines: each row either is deferred or names a stage (or both).
const QString kPaymentLinesSql = QStringLiteral(
    "select [编号],[类型],[金额],[说明],[费用名称],[状态] from [老人缴费明细] where [合同号]=? and "
    "([状态]='挂账' or [费用名称] in (select [名称] from [阶段费用信息])) order by [编号]");
const QString kServicesSql = QStringLiteral(
    "select [服务项目],[金额],[说明] from [老人特殊服务] where [合同号]=? and [状态]='新增' order by [服务日期], [编号]");
const QString kLeavesSql = QStringLiteral(
    "select [报假日期],[销假日期],[天数] from [老人请假] where [合同号]=? and [状态]='已销假' order by [报假日期], [编号]");

// Reads a yes/no column whatever way it was stored: a number other than 0 is yes, so -1 and 1 both
// count, and so are "true" and "yes" in either case. Null, empty and other text are no.
bool yesNo(const QVariant &v)
{
    if (v.isNull())
        return false;
    bool isNumber = false;
    const double d = v.toString().toDouble(&isNumber);
    if (isNumber)
        return d != 0;
    const QString t = v.toString().trimmed().toLower();
    return t == QLatin1String("true") || t == QLatin1String("yes");
}

std::optional<QDate> readDate(const QVariant &v)
{
    return Dates::parseDate(v);
}

QDate firstOfMonth(const QDate &d) { return QDate(d.year(), d.month(), 1); }

QString iso(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// Counts from a to b without one of the two ends. Callers that charge both the first and the last
// day add 1.
qint64 days(const QDate &a, const QDate &b) { return Dates::wholeDaysBetween(a, b); }

// [天数] as the leave window stores it: decimal digits in text.
std::optional<int> dayCount(const QVariant &v)
{
    // Text such as "" or "3.5" gives no count, which is kept apart from a count of 0.
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

// State and original number keep the defaults of FeeLine, 交款 and 0; deferredLine fills in the
// original number afterwards.
FeeLine makeLine(FeeLineKind kind, const QString &type, Money amount, const QString &description, const QString &feeName)
{
    FeeLine line;
    line.kind = kind;
    line.type = type;
    line.amount = amount;
    line.description = description;
    line.feeName = feeName;
    return line;
}

const QString kResidenceType = QStringLiteral("入住费");
const QString kStageType = QStringLiteral("阶段性费用");
const QString kLeaveType = QStringLiteral("请假退款");
const QString kDeferredState = QStringLiteral("挂账");

// One mapping for both sources, a dataset row and a query row; get returns the value of a named
// field. Dates and fees stay empty when they cannot be read, and the rules below test for that
// before they compute.
template <typename Get>
ResidentRecord recordFrom(Get get)
{
    ResidentRecord r;
    r.contractNo = get(QStringLiteral("合同号")).toString();
    r.name = get(QStringLiteral("姓名")).toString();
    r.sex = get(QStringLiteral("性别")).toString();
    r.building = get(QStringLiteral("楼宇")).toString();
    r.room = get(QStringLiteral("房间")).toString();
    r.bed = get(QStringLiteral("床位")).toString();
    r.state = get(QStringLiteral("状态")).toString();
    r.admissionDate = readDate(get(QStringLiteral("入住日期")));
    r.departureDate = readDate(get(QStringLiteral("出院日期")));
    r.lastPaidDate = readDate(get(QStringLiteral("最后缴费时间")));
    r.monthlyFee = Money::fromVariant(get(QStringLiteral("月费用")));
    r.dailyFee = Money::fromVariant(get(QStringLiteral("日费用")));
    r.bedFee = Money::fromVariant(get(QStringLiteral("床位费")));
    r.initialFeesPaid = yesNo(get(QStringLiteral("初始费")));
    return r;
}
}

ResidentRecord ResidentRecord::fromDataset(const Dataset &dataset, int row)
{
    return recordFrom([&](const QString &field) { return dataset.value(row, field); });
}

ResidentRecord ResidentRecord::fromQuery(const QSqlQuery &query)
{
    return ResidentReader(query.record()).read(query);
}

ResidentReader::ResidentReader(const QSqlRecord &fields)
{
    for (int i = 0; i < fields.count(); ++i)
        m_columns.insert(fields.fieldName(i), i);
}

ResidentRecord ResidentReader::read(const QSqlQuery &query) const
{
    return recordFrom([&](const QString &field) {
        // A column the select did not fetch reads as null, so its field in the record stays empty
        // instead of failing.
        const int i = m_columns.value(field, -1);
        return i < 0 ? QVariant() : query.value(i);
    });
}

qint64 FeeLineCalculator::Stage::length() const
{
    // Both ends belong to the stage: 1 to 30 November is 30 days. This is the divisor of the stage
    // prorations below.
    return days(start, end) + 1;
}

// An invalid connection, as given by a default argument, stands for the program's shared one.
FeeLineCalculator::FeeLineCalculator(QSqlDatabase db) : m_db(db.isValid() ? db : Db::connection())
{
    m_queries.resize(kSlotCount);
}

FeeLineCalculator::~FeeLineCalculator() = default;

void FeeLineCalculator::forgetTariffs()
{
    // The next ComputeFeeLines reads stages and refund days from the database again; until then
    // changed tariffs go unnoticed.
    m_tariffsLoaded = false;
    m_stages.clear();
    m_refundDays.reset();
}

QString FeeLineCalculator::sinkTable(FeeLineSink sink)
{
    switch (sink) {
    case FeeLineSink::ChargeList: return QStringLiteral("[临时缴费明细]");
    case FeeLineSink::PendingChargesPreview: return QStringLiteral("[临时缴费明细1]");
    case FeeLineSink::ArrearsList: return QStringLiteral("[老人欠费清单]");
    }
    return QString();
}

bool FeeLineCalculator::run(QSqlQuery &query, const QString &sql, const QList<QVariant> &params)
{
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        Db::reportError(sql, query.lastError());
        return false;
    }
    // The list is bound by position, so its order must follow the question marks of the statement.
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(i, params.at(i));
    if (!query.exec()) {
        Db::reportError(sql, query.lastError());
        return false;
    }
    return true;
}

QSqlQuery *FeeLineCalculator::prepared(int slot, const QString &sql)
{
    // A slot belongs to one statement: once it is filled, sql serves for nothing more here, and a
    // different text passed with the same slot would be ignored.
    auto &q = m_queries[std::size_t(slot)];
    if (!q) {
        q = std::make_unique<QSqlQuery>(m_db);
        q->setForwardOnly(true);
        if (!q->prepare(sql)) {
            Db::reportError(sql, q->lastError());
            // An empty slot lets the next call try to prepare again.
            q.reset();
            return nullptr;
        }
    }
    // Ends the previous run's result set, so callers may stop reading early. The query stays owned
    // by the calculator and is shared by later calls with this slot.
    q->finish();
    return q.get();
}

bool FeeLineCalculator::loadTariffs()
{
    if (m_tariffsLoaded)
        return true;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!run(q, kStagesSql))
        return false;
    // An earlier attempt may have filled the stages and then failed on the refund days; without
    // the clear they would be listed twice.
    m_stages.clear();
    while (q.next()) {
        Stage s;
        s.code = q.value(0).toString();
        s.name = q.value(1).toString();
        const auto start = readDate(q.value(2));
        const auto end = readDate(q.value(3));
        const auto fee = Money::fromVariant(q.value(4));
        // A stage whose dates or fee cannot be read gives no line at all.
        if (!start || !end || !fee)
            continue;
        s.start = *start;
        s.end = *end;
        s.fee = *fee;
        m_stages.append(s);
    }
    QSqlQuery p(m_db);
    p.setForwardOnly(true);
    if (!run(p, kRefundDaysSql))
        return false;
    // Stays empty when the table has no row or the text is no whole number, and
    // addServiceAndLeaves then gives no residence refund for leaves.
    m_refundDays.reset();
    if (p.next()) {
        bool ok = false;
        const int n = p.value(0).toString().trimmed().toInt(&ok);
        if (ok)
            m_refundDays = n;
    }
    // Set last, so that a failure in either select leads to a fresh load at the next call.
    m_tariffsLoaded = true;
    return true;
}

namespace {
bool execPrepared(QSqlQuery *q, const QString &sql, const QString &contractNo)
{
    // A null query means that prepared() has already shown the error.
    if (!q)
        return false;
    q->bindValue(0, contractNo);
    if (!q->exec()) {
        Db::reportError(sql, q->lastError());
        return false;
    }
    return true;
}
}

std::optional<ResidentRecord> FeeLineCalculator::ReadResident(const QString &contractNo)
{
    QSqlQuery *qp = prepared(kResident, kResidentSql);
    // Empty both for a failed statement and for an unknown contract number; the error box appears
    // in the first case alone.
    if (!execPrepared(qp, kResidentSql, contractNo))
        return std::nullopt;
    QSqlQuery &q = *qp;
    if (!q.next())
        return std::nullopt;
    ResidentRecord r = ResidentRecord::fromQuery(q);
    // The record holds copies by now, so the cursor can be released at once instead of staying
    // open until the slot's next use.
    q.finish();
    return r;
}


bool FeeLineCalculator::addInitialFees(const ResidentRecord &r, QList<FeeLine> &out)
{
    QSqlQuery *qp = prepared(kInitialFees, kInitialFeesSql);
    if (!execPrepared(qp, kInitialFeesSql, r.contractNo))
        return false;
    QSqlQuery &q = *qp;
    while (q.next()) {
        // A fee not marked 有效 gives no line, and below neither does one whose amount cannot be
        // read.
        if (!yesNo(q.value(2)))
            continue;
        const auto amount = Money::fromVariant(q.value(1));
        if (!amount)
            continue;
        const QString item = q.value(0).toString();
        out.append(makeLine(FeeLineKind::InitialFee, QStringLiteral("初始费用"), *amount, item, item));
    }
    return true;
}

bool FeeLineCalculator::addInitialFeeRefunds(const ResidentRecord &r, QList<FeeLine> &out)
{
    QSqlQuery *qp = prepared(kInitialFees, kInitialFeesSql);
    if (!execPrepared(qp, kInitialFeesSql, r.contractNo))
        return false;
    QSqlQuery &q = *qp;
    while (q.next()) {
        // Shares the slot and the statement of addInitialFees but needs both flags, 有效 and 出院退款.
        // The amount is turned negative: a fee of 200 comes back as -200.
        if (!yesNo(q.value(2)) || !yesNo(q.value(3)))
            continue;
        const auto amount = Money::fromVariant(q.value(1));
        if (!amount)
            continue;
        const QString text = QStringLiteral("退") + q.value(0).toString();
        out.append(makeLine(FeeLineKind::InitialFeeRefund, QStringLiteral("初始费用"), -*amount, text, text));
    }
    return true;
}

namespace {
// A row of kDeferredSql, or of the payment lines from column `at`, as its deferred line;
// nothing when its amount is unreadable.
std::optional<FeeLine> deferredLine(const QSqlQuery &q, int at = 0)
{
    // `at` is the column of 编号: 0 in a resident's own statement, 1 in the prefetched rows, where
    // the contract number comes first. The five columns from there must keep the same order in all
    // of these statements.
    const auto amount = Money::fromVariant(q.value(at + 2));
    if (!amount)
        return std::nullopt;
    FeeLine line = makeLine(FeeLineKind::Deferred, q.value(at + 1).toString(), *amount, q.value(at + 3).toString(),
                            q.value(at + 4).toString());
    // Keeps the link to the deferred row that this line charges again.
    line.originalNo = q.value(at).toLongLong();
    return line;
}
}

bool FeeLineCalculator::addDeferred(const ResidentRecord &r, QList<FeeLine> &out, bool &unreadable)
{
    QSqlQuery *qp = prepared(kDeferred, kDeferredSql);
    if (!execPrepared(qp, kDeferredSql, r.contractNo))
        return false;
    QSqlQuery &q = *qp;
    while (q.next()) {
        // An unreadable amount does not stop the reading; the flag reaches the caller in the
        // result beside the lines that could be read.
        if (const auto line = deferredLine(q))
            out.append(*line);
        else
            unreadable = true;
    }
    return true;
}

void FeeLineCalculator::addPaymentLine(const QSqlQuery &q, int at, PaymentRows &rows)
{
    if (q.value(at + 5).toString() == kDeferredState) {
        if (const auto line = deferredLine(q, at))
            rows.deferred.append(*line);
        else
            rows.unreadableDeferred = true;
    }
    // The name is noted for deferred rows too, readable or not, so a stage that was deferred comes
    // back as its deferred line and is not charged a second time as a stage.
    const QString name = q.value(at + 4).toString();
    if (!rows.charged.contains(name))
        rows.charged.append(name);
}

void FeeLineCalculator::addService(const QSqlQuery &q, int at, PaymentRows &rows)
{
    if (const auto amount = Money::fromVariant(q.value(at + 1)))
        rows.services.append({q.value(at).toString(), q.value(at + 2).toString(), *amount});
    else
        rows.unreadableService = true;
}

void FeeLineCalculator::addLeave(const QSqlQuery &q, int at, PaymentRows &rows)
{
    const auto from = readDate(q.value(at));
    const auto to = readDate(q.value(at + 1));
    // A leave needs both dates, but its day count may be empty: the residence refund then skips
    // it, while the stage refund counts by the dates.
    if (from && to)
        rows.leaves.append({*from, *to, dayCount(q.value(at + 2))});
}

bool FeeLineCalculator::readPaymentRows(const ResidentRecord &r, PaymentRows &rows)
{
    // The caller passes the same object for one resident after another, so the previous resident's
    // rows and flags must go first.
    rows = PaymentRows();
    struct Read {
        int slot;
        const QString &sql;
        void (*add)(const QSqlQuery &, int, PaymentRows &);
    };
    // Each statement is paired with the function that knows its columns; the offset 0 below fits
    // because none of them selects the contract number.
    for (const Read &read : {Read{kPaymentLines, kPaymentLinesSql, &addPaymentLine},
                             Read{kServices, kServicesSql, &addService}, Read{kLeaves, kLeavesSql, &addLeave}}) {
        QSqlQuery *q = prepared(read.slot, read.sql);
        if (!execPrepared(q, read.sql, r.contractNo))
            return false;
        while (q->next())
            read.add(*q, 0, rows);
    }
    return true;
}

bool FeeLineCalculator::PrefetchScanRows()
{
    // The rows of every resident in one pass over each table, in the order the resident's own
    // statements give them; the contract number leads each row. The payment lines only of the
    // residents the scan visits, through the contract's index: those who left hold most of the
    // table, and a pass over all of it is most of the scan's time.
    static const QString payments = QStringLiteral(
        "select p.[合同号],p.[编号],p.[类型],p.[金额],p.[说明],p.[费用名称],p.[状态] from [老人缴费明细] p "
        "join [老人信息] r on r.[合同号]=p.[合同号] and r.[状态] in ('入住','请假') where "
        "(p.[状态]='挂账' or p.[费用名称] in (select [名称] from [阶段费用信息])) order by p.[编号]");
    static const QString services = QStringLiteral(
        "select [合同号],[服务项目],[金额],[说明] from [老人特殊服务] where [状态]='新增' order by [服务日期], [编号]");
    static const QString leaves = QStringLiteral(
        "select [合同号],[报假日期],[销假日期],[天数] from [老人请假] where [状态]='已销假' order by [报假日期], [编号]");
    // Collected apart and moved over at the end, so a failed select leaves m_prefetched as it was.
    QHash<QString, PaymentRows> all;
    struct Read {
        const QString &sql;
        void (*add)(const QSqlQuery &, int, PaymentRows &);
    };
    for (const Read &read : {Read{payments, &addPaymentLine}, Read{services, &addService}, Read{leaves, &addLeave}}) {
        QSqlQuery q(m_db);
        if (!run(q, read.sql))
            return false;
        // Rows of one resident stay in the order of the statement although other residents' rows
        // lie between them. The offset 1 skips the contract number, which serves as the key.
        while (q.next())
            read.add(q, 1, all[q.value(0).toString()]);
    }
    // From here on paymentRows answers from this copy and no longer asks the database. Payment
    // lines are in it for residents in 入住 or 请假 alone, so a calculator that has prefetched suits
    // the scan and not other settlements.
    m_prefetched = std::move(all);
    return true;
}

const FeeLineCalculator::PaymentRows *FeeLineCalculator::paymentRows(const ResidentRecord &r)
{
    // Null means a failed read. A resident without rows gets the shared empty object instead, and
    // constFind adds no entry for them. The other result points to m_rows, which the next call
    // overwrites, so use it before asking for another resident.
    if (m_prefetched) {
        static const PaymentRows none;
        const auto it = m_prefetched->constFind(r.contractNo);
        return it == m_prefetched->constEnd() ? &none : &*it;
    }
    return readPaymentRows(r, m_rows) ? &m_rows : nullptr;
}

void FeeLineCalculator::addEntryMonth(const ResidentRecord &r, QList<FeeLine> &out)
{
    if (!r.admissionDate || !r.dailyFee)
        return;
    const QDate adm = *r.admissionDate;
    // The admission day is charged as well: admitted on 20 May, 31 - 20 + 1 = 12 days, which at
    // 100 a day makes 1200.
    const qint64 n = days(adm, Dates::lastDayOfMonth(adm)) + 1;
    out.append(makeLine(FeeLineKind::EntryMonth, kResidenceType, r.dailyFee->prorateToYuan(n, 1),
                        QStringLiteral("%1年%2月份剩余%3天入住费").arg(adm.year()).arg(adm.month()).arg(n),
                        kResidenceType));
}

void FeeLineCalculator::addStageCharges(const ResidentRecord &r, const QStringList *alreadyCharged, QList<FeeLine> &out)
{
    if (!r.admissionDate)
        return;
    const QDate adm = *r.admissionDate;
    for (const Stage &s : m_stages) {
        // At admission the list is null and no stage is skipped.
        if (alreadyCharged && alreadyCharged->contains(s.name))
            continue;
        Money amount;
        QDate from, to;
        // A stage that has begun is charged from the admission day if that lies inside it,
        // otherwise in full. For a stage of 1 to 30 November at 300, admission on 21 November
        // leaves 10 of 30 days, 100.
        if (m_today > s.start && adm <= s.end) {
            if (adm > s.start) {
                amount = s.fee.prorateToYuan(days(adm, s.end) + 1, s.length());
                from = adm;
            } else {
                amount = s.fee;
                from = s.start;
            }
            // A stage that starts later in the current month is charged in full ahead: on 5
            // November one from 15 November is taken, one from 1 December waits.
            to = s.end;
        } else if (s.start.year() == m_today.year() && s.start.month() == m_today.month()) {
            amount = s.fee;
            from = s.start;
            to = s.end;
        } else {
            continue;
        }
        out.append(makeLine(FeeLineKind::StageFee, kStageType, amount,
                            s.name + u'(' + Dates::dotted(from) + QStringLiteral(" - ") + Dates::dotted(to) + u')',
                            s.name));
    }
}

// A stage already charged can give a refund, one not yet charged gives a charge for the days of
// the stay inside it. The two branches exclude each other, so a stage yields at most one line
// here.
void FeeLineCalculator::addDepartureStages(const ResidentRecord &r, const QStringList &alreadyCharged, QList<FeeLine> &out)
{
    if (!r.departureDate)
        return;
    const QDate dep = *r.departureDate;
    for (const Stage &s : m_stages) {
        if (alreadyCharged.contains(s.name)) {
            if (!(dep < s.end))
                continue;
            // Refunds from the departure day or the start of the stage, whichever is later, to its
            // end. Leaving on 21 November in a stage of 1 to 30 November at 300 gives back 10 of
            // 30 days, -100.
            const QDate from = dep < s.start ? s.start : dep;
            const Money refund = s.fee.prorateToYuan(days(from, s.end) + 1, s.length());
            out.append(makeLine(FeeLineKind::StageFeeRefund, kStageType, -refund,
                                QStringLiteral("退回") + s.name + u'(' + Dates::dotted(from) + QStringLiteral(" - ") +
                                    Dates::dotted(s.end) + u')',
                                s.name));
            continue;
        }
        if (!r.admissionDate)
            continue;
        const QDate adm = *r.admissionDate;
        if (!(dep > s.start && adm <= s.end))
            continue;
        // The stay is cut to the stage at both ends. Admitted on 11 November and gone on 20
        // November, the same stage charges 10 of 30 days, 100.
        const QDate from = s.start > adm ? s.start : adm;
        const QDate to = s.end < dep ? s.end : dep;
        out.append(makeLine(FeeLineKind::StageFee, kStageType, s.fee.prorateToYuan(days(from, to) + 1, s.length()),
                            s.name + u'(' + Dates::dotted(from) + QStringLiteral(" - ") + Dates::dotted(to) + u')',
                            s.name));
    }
}

void FeeLineCalculator::addServiceAndLeaves(const ResidentRecord &r, const PaymentRows &rows, QList<FeeLine> &out)
{
    const QList<Service> &services = rows.services;
    // One service that cannot be read leaves the line out: a sum of the others would show a
    // smaller amount as the whole that the settlement charges.
    if (!services.isEmpty() && !rows.unreadableService) {
        Money sum;
        for (const Service &s : services)
            sum += s.amount;
        // A single service is described by its own item and note; several are summed in one line
        // that names today as the date they were counted up to.
        const QString text = services.size() == 1
                                 ? services.first().item + u' ' + services.first().note
                                 : QStringLiteral("截止") + Dates::chinese(m_today) + QStringLiteral("特殊服务费");
        out.append(makeLine(FeeLineKind::SpecialService, QStringLiteral("特殊服务费"), sum, text,
                            QStringLiteral("特殊服务费")));
    }
    const QList<Leave> &leaves = rows.leaves;

    // Residence refund: the fee less the bed, which is kept while away. A bed fee above the
    // monthly fee leaves nothing to give back (the formula would otherwise charge for the leave);
    // an equal one gives its line of 0.00.
    if (m_refundDays && r.monthlyFee && r.bedFee && *r.monthlyFee - *r.bedFee >= Money()) {
        const Money perMonth = *r.monthlyFee - *r.bedFee;
        // The refund takes thirtieths of the fee without the bed, whatever the month's length:
        // 3000 a month with a bed fee of 900 leaves 2100, and 15 days away give -1050. Leaves
        // below the minimum of days give no line.
        for (const Leave &l : leaves) {
            if (!l.days || *l.days < *m_refundDays)
                continue;
            out.append(makeLine(FeeLineKind::LeaveRefund, kLeaveType, -perMonth.prorateToYuan(*l.days, 30),
                                QStringLiteral("请假退入住费(") + Dates::dotted(l.from) + QStringLiteral(" - ") +
                                    Dates::dotted(l.to) + u')',
                                QStringLiteral("请假退入住费")));
        }
    }

    // Stage refund for the days of the leave that lie inside the stage: the period the
    // description names, so one leave over several stages is never refunded twice for a day.
    for (const Leave &l : leaves) {
        for (const Stage &s : m_stages) {
            // Skips stages that the leave does not touch; a shared first or last day is an overlap
            // of one day.
            if (s.start > l.to || l.from > s.end)
                continue;
            // Leave from 25 November to 5 December in a stage of 1 to 30 November at 300 covers 25
            // to 30 November, 6 of 30 days, so -60. The minimum number of leave days does not
            // apply here.
            const QDate from = s.start > l.from ? s.start : l.from;
            const QDate to = s.end < l.to ? s.end : l.to;
            out.append(makeLine(FeeLineKind::LeaveStageRefund, kLeaveType,
                                -s.fee.prorateToYuan(days(from, to) + 1, s.length()),
                                QStringLiteral("请假退") + s.name + u'(' + Dates::dotted(from) + QStringLiteral(" - ") +
                                    Dates::dotted(to) + u')',
                                kLeaveType));
        }
    }
}

// The stored date is treated as the start of the next unpaid period: its own month is the first
// one charged. cursor receives the date from which the following period runs and stays empty when
// no date is stored.
void FeeLineCalculator::addMonths(const ResidentRecord &r, QList<FeeLine> &out, QString &cursor)
{
    if (!r.lastPaidDate)
        return;
    const QDate last = *r.lastPaidDate;
    cursor = iso(last);
    // Paid beyond today, or no readable monthly fee: no line, and the cursor stays on the stored
    // date.
    if (m_today < last || !r.monthlyFee)
        return;
    const qint64 n = Dates::wholeMonthsBetween(last, m_today);
    QDate month = firstOfMonth(last);
    // The bound is inclusive, so the running month is charged too. From 2024-03-01 to 2024-05-10
    // lie 2 whole months, which gives March, April and May and moves the cursor to 2024-06-01.
    for (qint64 i = 0; i <= n; ++i) {
        out.append(FeeLines::monthlyFeeLine(month.year(), month.month(), *r.monthlyFee));
        month = month.addMonths(1);
        cursor = iso(month);
    }
}

void FeeLineCalculator::addDepartureResidence(const ResidentRecord &r, QList<FeeLine> &out, QString &cursor)
{
    if (!r.lastPaidDate)
        return;
    const QDate last = *r.lastPaidDate;
    cursor = iso(last);
    if (!r.departureDate)
        return;
    const QDate dep = *r.departureDate;
    // All residence lines or none: a cursor past lines left out would mark unpaid days as paid.
    if (!r.dailyFee)
        return;
    const Money daily = *r.dailyFee;
    // Lines and cursor are built aside and handed over together at the end, so an early return
    // leaves out as it was and the cursor on the stored date.
    QList<FeeLine> lines;
    QString newCursor = cursor;
    QDate month = firstOfMonth(last);

    // Paid beyond the departure: the days strictly between the two dates are given back. Gone on
    // 10 May and paid up to 1 June, 22 - 1 = 21 days, 11 to 31 May. With none between, nothing is
    // owed either way.
    if (last > dep) {
        const qint64 d = days(dep, last) - 1;
        if (d == 0)
            return;
        // Months and remaining days serve the description; the amount is counted from d alone.
        // With d = 51 and m = 1 the text reads 退回1个月零21天入住费.
        const qint64 m = Dates::wholeMonthsBetween(dep, last);
        const qint64 rest = d - 30 * m;
        QString text = QStringLiteral("退回");
        if (m != 0)
            text += QString::number(m) + QStringLiteral("个月");
        if (rest != 0)
            text += (m != 0 ? QStringLiteral("零") : QString()) + QString::number(rest) + u'天';
        text += QStringLiteral("入住费");
        lines.append(makeLine(FeeLineKind::DepartureRefund, kResidenceType, -daily.prorateToYuan(d, 1), text, text));
        newCursor = iso(month.addMonths(1));
    } else if (last.year() == dep.year() && last.month() == dep.month()) {
        // Both dates in one month: first unpaid day and departure day are both charged, so 1 to 10
        // May makes 10 days. The cursor stays on the stored date.
        const qint64 n = days(last, dep) + 1;
        lines.append(makeLine(FeeLineKind::SameMonthDays, kResidenceType, daily.prorateToYuan(n, 1),
                              Dates::chinese(last) + QStringLiteral("到%1日入住费").arg(dep.day()), kResidenceType));
    } else {
        // Departure in a later month: a partial first month, the full months between, then the
        // days of the last month. m is one less than the number of full months because the loop
        // below includes its bound: from 1 March to a departure in May it is 2 - 1 = 1, for March
        // and April.
        qint64 m = Dates::wholeMonthsBetween(firstOfMonth(last), firstOfMonth(dep)) - 1;
        if (last.day() != 1) {
            const qint64 n = days(last, Dates::lastDayOfMonth(last)) + 1;
            lines.append(makeLine(FeeLineKind::PartialMonth, kResidenceType, daily.prorateToYuan(n, 1),
                                  QStringLiteral("%1年%2月份剩余%3天入住费").arg(last.year()).arg(last.month()).arg(n),
                                  kResidenceType));
            // A first month begun after its first day is charged by days and is no longer a full
            // one: from 20 March it is 12 days, and April alone remains for the loop.
            --m;
            month = month.addMonths(1);
            newCursor = iso(month);
        }
        if (m >= 0) {
            // Without a monthly fee the partial month collected above is dropped as well, so no
            // incomplete set of lines gets out.
            if (!r.monthlyFee)
                return;
            for (qint64 i = 0; i <= m; ++i) {
                lines.append(FeeLines::monthlyFeeLine(month.year(), month.month(), *r.monthlyFee));
                month = month.addMonths(1);
                newCursor = iso(month);
            }
        }
        // By now month is the first of the departure month. The day after the departure is an
        // exclusive end, so no 1 is added: 1 May to 11 May is 10 days for a departure on the 10th.
        const QDate dayAfter = dep.addDays(1);
        const QString text = Dates::chinese(dayAfter) + QStringLiteral("前入住费");
        lines.append(makeLine(FeeLineKind::FinalDays, kResidenceType, daily.prorateToYuan(days(month, dayAfter), 1),
                              text, text));
        month = month.addMonths(1);
        newCursor = iso(month);
    }
    out.append(lines);
    cursor = newCursor;
}

void FeeLineCalculator::addArrearsMonths(const ResidentRecord &r, QList<FeeLine> &out)
{
    if (!r.lastPaidDate || !r.monthlyFee || m_today < *r.lastPaidDate)
        return;
    const QDate last = *r.lastPaidDate;
    // One line for the whole debt instead of a line per month, counting the whole months gone by:
    // from 2024-03-01 to 2024-05-10 it is twice the monthly fee, with the text 从2024年03月份至今2个月入住费.
    const qint64 n = Dates::wholeMonthsBetween(last, m_today);
    out.append(makeLine(FeeLineKind::ArrearsMonths, kResidenceType, *r.monthlyFee * n,
                        QStringLiteral("从%1年%2月份至今%3个月入住费")
                            .arg(last.year(), 4, 10, QChar(u'0'))
                            .arg(last.month(), 2, 10, QChar(u'0'))
                            .arg(n),
                        kResidenceType));
}

FeeLineResult FeeLineCalculator::ComputeFeeLines(FeeCalcVariant variant, const ResidentRecord &resident)
{
    FeeLineResult result;
    // Taken once for the whole computation, so all rules work with the same day even if midnight
    // passes meanwhile.
    m_today = Clock::today();
    // A failed computation still returns the lines collected so far with their sum; callers must
    // look at ok before they use them.
    auto fail = [&result] {
        result.ok = false;
        for (const FeeLine &l : result.lines)
            result.total += l.amount;
        return result;
    };
    if (!loadTariffs())
        return fail();

    QList<FeeLine> &out = result.lines;
    switch (variant) {
    case FeeCalcVariant::InitialFeesOnly:
        if (!addInitialFees(resident, out))
            return fail();
        break;
    case FeeCalcVariant::AdmissionCharges:
        // The fee is charged while the resident's flag says it is unpaid; the departure case below
        // tests the same flag the other way round and refunds it.
        if (!resident.initialFeesPaid && !addInitialFees(resident, out))
            return fail();
        // Reads the deferred rows by themselves: no list of charged stages is needed here, since
        // addStageCharges gets a null list.
        if (!addDeferred(resident, out, result.unreadableDeferred))
            return fail();
        addEntryMonth(resident, out);
        addStageCharges(resident, nullptr, out);
        break;
    case FeeCalcVariant::PeriodicSettlement:
    case FeeCalcVariant::ArrearsScan: {
        const PaymentRows *rows = paymentRows(resident);
        if (!rows)
            return fail();
        result.unreadableService = rows->unreadableService;
        result.unreadableDeferred = rows->unreadableDeferred;
        // The deferred lines are copied, because rows may point into the prefetched data or to
        // m_rows, both kept by the calculator.
        out.append(rows->deferred);
        addStageCharges(resident, &rows->charged, out);
        addServiceAndLeaves(resident, *rows, out);
        // The one difference between the two variants: a line for each month and a cursor for the
        // settlement, a single summed line and no cursor for the arrears list.
        if (variant == FeeCalcVariant::PeriodicSettlement) {
            addMonths(resident, out, result.periodCursor);
        } else {
            addArrearsMonths(resident, out);
        }
        break;
    }
    case FeeCalcVariant::DepartureSettlement: {
        if (resident.initialFeesPaid && !addInitialFeeRefunds(resident, out))
            return fail();
        const PaymentRows *rows = paymentRows(resident);
        if (!rows)
            return fail();
        result.unreadableService = rows->unreadableService;
        result.unreadableDeferred = rows->unreadableDeferred;
        out.append(rows->deferred);
        addDepartureStages(resident, rows->charged, out);
        addServiceAndLeaves(resident, *rows, out);
        addDepartureResidence(resident, out, result.periodCursor);
        break;
    }
    }
    for (const FeeLine &l : out)
        result.total += l.amount;
    return result;
}

bool FeeLineCalculator::EmptySink(FeeLineSink sink)
{
    QSqlQuery q(m_db);
    const QString sql = QStringLiteral("delete from ") + sinkTable(sink);
    if (!q.exec(sql)) {
        Db::reportError(sql, q.lastError());
        return false;
    }
    // An emptied list needs no count; the next WriteFeeLines starts its numbers at 1.
    if (sink == FeeLineSink::ArrearsList)
        m_arrearsRows = 0;
    return true;
}

bool FeeLineCalculator::WriteFeeLines(const QList<FeeLine> &lines, FeeLineSink sink, const ResidentRecord &resident)
{
    // Joins a transaction the caller holds on the same connection (the scan writes all residents in one).
    Transaction scoped(m_db);
    if (!scoped.active())
        return false;

    const QString table = sinkTable(sink);
    // The two charge tables hold one resident's lines, so their old rows go first, inside the same
    // transaction; the arrears list is added to.
    if (sink != FeeLineSink::ArrearsList && !EmptySink(sink))
        return false;

    // The row number is the count of rows before the row plus one; the arrears list is numbered
    // on across residents, so its count is kept instead of asked for each resident.
    qint64 number = 0;
    if (sink != FeeLineSink::ArrearsList || !m_arrearsRows) {
        QSqlQuery count(m_db);
        const QString countSql = QStringLiteral("select count(*) from ") + table;
        if (!count.exec(countSql)) {
            Db::reportError(countSql, count.lastError());
            return false;
        }
        number = count.next() ? count.value(0).toLongLong() : 0;
    } else {
        number = *m_arrearsRows;
    }
    // Dropped until the commit succeeds: after a failure the kept number might include rows that
    // were not stored, so the next call counts again.
    m_arrearsRows.reset();

    // The table name is part of the statement, so each sink needs a slot of its own.
    const int slot = sink == FeeLineSink::ArrearsList ? kInsertArrears
                     : sink == FeeLineSink::ChargeList ? kInsertCharge
                                                        : kInsertPreview;
    // Named placeholders, their names made once: a positional bind formats its name anew each time.
    static const QString kNo = QStringLiteral(":xh"), kA = QStringLiteral(":a"), kB = QStringLiteral(":b"),
                         kC = QStringLiteral(":c"), kD = QStringLiteral(":d"), kE = QStringLiteral(":e"),
                         kF = QStringLiteral(":f"), kAmount = QStringLiteral(":je"), kText = QStringLiteral(":sm");
    // The short placeholder names mean different columns in the two statements: :c is 性别 in the
    // arrears list but 原编号 in the charge tables. A change here must be matched in the binds below.
    const QString sql =
        sink == FeeLineSink::ArrearsList
            ? QStringLiteral("insert into [老人欠费清单] ([序号],[合同号],[老人],[性别],[楼宇],[房间],[床位],[欠费金额],[说明]) "
                             "values (:xh,:a,:b,:c,:d,:e,:f,:je,:sm)")
            : QStringLiteral("insert into ") + table +
                  QStringLiteral(" ([序号],[类型],[状态],[金额],[说明],[原编号],[费用名称]) values (:xh,:a,:b,:je,:sm,:c,:d)");
    QSqlQuery *insertp = prepared(slot, sql);
    if (!insertp)
        return false;
    QSqlQuery &insert = *insertp;
    if (sink == FeeLineSink::ArrearsList && !lines.isEmpty()) {
        // The resident's columns are the same on each of its lines: bound once, they stay.
        insert.bindValue(kA, resident.contractNo);
        insert.bindValue(kB, resident.name);
        insert.bindValue(kC, resident.sex);
        insert.bindValue(kD, resident.building);
        insert.bindValue(kE, resident.room);
        insert.bindValue(kF, resident.bed);
    }
    for (const FeeLine &line : lines) {
        // Raised before it is bound, so the first row after 7 existing ones gets 8.
        insert.bindValue(kNo, ++number);
        insert.bindValue(kAmount, line.amount.toSql());
        insert.bindValue(kText, line.description);
        if (sink != FeeLineSink::ArrearsList) {
            insert.bindValue(kA, line.type);
            insert.bindValue(kB, line.state);
            insert.bindValue(kC, line.originalNo);
            insert.bindValue(kD, line.feeName);
        }
        // The return skips the commit and leaves m_arrearsRows empty; ArrearsScan passes the false
        // on and stops at this resident.
        if (!insert.exec()) {
            Db::reportError(sql, insert.lastError());
            return false;
        }
    }
    const bool committed = scoped.commit();
    // Also reached without any lines, so a resident who owes nothing keeps the count for the next
    // one.
    if (committed && sink == FeeLineSink::ArrearsList)
        m_arrearsRows = number;
    return committed;
}
