// What a resident owes or gets back: the ordered fee lines of one computation and the
// three scratch tables they are written into. No widgets; tests call it directly.
#pragma once

#include "charges/feeline.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Dataset;

enum class FeeCalcVariant { InitialFeesOnly, AdmissionCharges, PeriodicSettlement, DepartureSettlement, ArrearsScan };

// ChargeList = [临时缴费明细], PendingChargesPreview = [临时缴费明细1], ArrearsList = [老人欠费清单].
enum class FeeLineSink { ChargeList, PendingChargesPreview, ArrearsList };

struct FeeLineResult {
    QList<FeeLine> lines;
    Money total;
    // "yyyy-MM-dd" of the first day the residence lines do not cover; empty for the variants
    // that have none.
    QString periodCursor;
    // False when a statement failed; the error box has been shown and the lines are partial.
    bool ok = true;
    // An open special service whose amount cannot be read: no service line is given at all,
    // and a settlement refuses the resident rather than settle that service uncharged.
    bool unreadableService = false;
    // A deferred line (挂账) whose amount cannot be read: it gives no line, and a settlement
    // refuses the resident rather than drop that debt.
    bool unreadableDeferred = false;
};

// The columns of a [老人信息] row the computation reads. A value that cannot be read (NULL,
// empty, garbage) is left empty, and the lines that need it are left out.
struct ResidentRecord {
    QString contractNo;
    QString name;
    QString sex;
    QString building;
    QString room;
    QString bed;
    QString state;
    std::optional<QDate> admissionDate;
    std::optional<QDate> departureDate;
    std::optional<QDate> lastPaidDate; // [最后缴费时间]: the first day not yet paid
    std::optional<Money> monthlyFee;
    std::optional<Money> dailyFee;
    std::optional<Money> bedFee;
    bool initialFeesPaid = false;

    static ResidentRecord fromDataset(const Dataset &dataset, int row);
    static ResidentRecord fromQuery(const QSqlQuery &query);
};

// Reads residents off the rows of one query, its columns found by name once.
class ResidentReader {
public:
    // The query's record before its first row: the field names, no values copied.
    explicit ResidentReader(const QSqlRecord &fields);
    ResidentRecord read(const QSqlQuery &query) const;

private:
    QHash<QString, int> m_columns;
};

class FeeLineCalculator {
public:
    // The program's connection unless told otherwise (the support tool reads a file of its own).
    explicit FeeLineCalculator(QSqlDatabase db = QSqlDatabase());
    ~FeeLineCalculator();
    FeeLineCalculator(const FeeLineCalculator &) = delete;
    FeeLineCalculator &operator=(const FeeLineCalculator &) = delete;

    // The resident by contract number ("select * from [老人信息] where [合同号]=:hth").
    std::optional<ResidentRecord> ReadResident(const QString &contractNo);

    // Reads only. For ArrearsScan the lines include the resident's months-so-far line. The
    // settlement windows show the services and leaves behind the lines with OpenSettlementTabs.
    FeeLineResult ComputeFeeLines(FeeCalcVariant variant, const ResidentRecord &resident);

    // ChargeList and PendingChargesPreview are emptied first; ArrearsList is appended to,
    // numbered on from the rows it holds. One transaction.
    bool WriteFeeLines(const QList<FeeLine> &lines, FeeLineSink sink, const ResidentRecord &resident);
    bool EmptySink(FeeLineSink sink);

    // Stages and the system parameter are read once per calculator: one calculator serves
    // one operation (a scan of all residents, or one resident's lines).
    void forgetTariffs();

    // For a scan of all residents: reads every resident's payment lines, services and leaves
    // in one pass over each table; the computations that follow use those rows instead of
    // asking per resident. The rows stand until the calculator goes.
    bool PrefetchScanRows();

    static QString sinkTable(FeeLineSink sink);

private:
    struct Stage {
        QString code;
        QString name;
        QDate start;
        QDate end;
        Money fee;
        qint64 length() const;
    };
    struct Leave {
        QDate from;
        QDate to;
        std::optional<int> days; // [天数] is text; unreadable text gives no residence refund
    };
    struct Service {
        QString item;
        QString note;
        Money amount;
    };

    bool loadTariffs();
    bool run(QSqlQuery &query, const QString &sql, const QList<QVariant> &params = {});
    // Null, the error shown, when the statement cannot be prepared.
    QSqlQuery *prepared(int slot, const QString &sql);

    bool addInitialFees(const ResidentRecord &r, QList<FeeLine> &out);
    bool addInitialFeeRefunds(const ResidentRecord &r, QList<FeeLine> &out);
    bool addDeferred(const ResidentRecord &r, QList<FeeLine> &out, bool &unreadable);
    void addEntryMonth(const ResidentRecord &r, QList<FeeLine> &out);
    // What the settlements and the scan read of a resident besides its record: the deferred
    // lines, the names of its payment lines among which the charged stages are (a name that
    // is no stage's is harmless there), its open services and its finished leaves.
    struct PaymentRows {
        QList<FeeLine> deferred;
        QStringList charged;
        QList<Service> services;
        QList<Leave> leaves;
        bool unreadableService = false;
        bool unreadableDeferred = false;
    };
    static void addPaymentLine(const QSqlQuery &q, int at, PaymentRows &rows);
    static void addService(const QSqlQuery &q, int at, PaymentRows &rows);
    static void addLeave(const QSqlQuery &q, int at, PaymentRows &rows);
    bool readPaymentRows(const ResidentRecord &r, PaymentRows &rows);
    // The prefetched rows, or the resident's own read into m_rows; null when a read failed.
    const PaymentRows *paymentRows(const ResidentRecord &r);
    void addStageCharges(const ResidentRecord &r, const QStringList *alreadyCharged, QList<FeeLine> &out);
    void addDepartureStages(const ResidentRecord &r, const QStringList &alreadyCharged, QList<FeeLine> &out);
    void addServiceAndLeaves(const ResidentRecord &r, const PaymentRows &rows, QList<FeeLine> &out);
    void addMonths(const ResidentRecord &r, QList<FeeLine> &out, QString &cursor);
    void addDepartureResidence(const ResidentRecord &r, QList<FeeLine> &out, QString &cursor);
    void addArrearsMonths(const ResidentRecord &r, QList<FeeLine> &out);

    QSqlDatabase m_db;
    QDate m_today;
    bool m_tariffsLoaded = false;
    QList<Stage> m_stages;
    std::optional<int> m_refundDays;
    std::optional<qint64> m_arrearsRows; // rows of [老人欠费清单] after this calculator's last write
    std::vector<std::unique_ptr<QSqlQuery>> m_queries;
    PaymentRows m_rows;
    std::optional<QHash<QString, PaymentRows>> m_prefetched;
};
