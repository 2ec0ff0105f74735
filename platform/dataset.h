// A dataset over the program's connection: SQL with named parameters, the rows held in memory
// with a current row, a client-side filter, and edits written back to one table by key.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>
#include <vector>

class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit Dataset(const QString &name = QString(), QObject *parent = nullptr);
    ~Dataset() override;

    QString name() const { return objectName(); }

    // Conditions as the list windows type them: text contained literally (no character of it
    // has a meaning; ASCII letters match in either case, other characters only as typed), or
    // a list choice equal to the value. All must hold. A value is compared as its text.
    struct Condition {
        QString field;
        QString text;
        bool exact = false;
    };

    // SQL text; setting it closes the dataset and forgets the parameters, the filter and the
    // SQL conditions.
    void setSql(const QString &sql);
    QString sql() const { return m_sql; }
    // Binds :name (given without the colon). Dates and times are bound as text: see Dates::toDb.
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const { return m_params.value(name); }

    // The same conditions applied by the database from the next open or refresh on, their
    // texts bound as parameters, so that a list spanning years holds only the rows it shows.
    // They select exactly the rows the client-side filter of the same conditions keeps, and
    // stay in force across close and open until cleared. The statement is read as a
    // subquery, its final ORDER BY kept outside where it names result columns.
    // A field that is not a plain name is refused with a warning and the conditions with it.
    void setSqlConditions(const QList<Condition> &conditions);
    void clearSqlConditions();
    QList<Condition> sqlConditions() const { return m_sqlConditions; }
    // The statement as run, with the SQL conditions in it.
    QString effectiveSql() const;

    // Edits are written back to this table, rows found by these key fields.
    void setUpdateTable(const QString &table, const QStringList &keyFields);

    // Runs the select and holds its rows; the first row becomes current.
    // A failed statement shows the database error and leaves the dataset closed.
    bool open();
    // Re-runs the select with the same parameters, keeping, where it still exists, the
    // current row's key.
    bool refresh();
    // Reads again only the rows whose field holds this value, by the same statement with
    // its parameters and conditions, and puts them in place: the other rows, the current
    // row and the views' columns stay, and the views repaint those rows alone. Where that
    // would not give what a refresh gives (a row came or went, the filter now hides or
    // shows one, an edit or a batch is pending), it refreshes whole.
    enum class RowsRefresh { InPlace, Whole, Failed };
    RowsRefresh refreshRows(const QString &field, const QVariant &value);
    // Runs a statement that returns no rows (insert, update, delete).
    bool exec();
    void close();
    // Opens with these parameters, tells whether any row came back, and closes again;
    // nothing when the statement failed (its error has been shown).
    std::optional<bool> hasRows(const QVariantMap &params = {});
    // The same, handing back the first row's value of the field (invalid when no row came).
    std::optional<QVariant> firstValue(const QString &field, const QVariantMap &params = {});
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    int rowsAffected() const { return m_rowsAffected; }
    QVariant lastInsertId() const { return m_lastInsertId; }

    int fieldCount() const { return m_fields.size(); }
    QString fieldName(int column) const { return m_fields.value(column); }
    int fieldIndex(const QString &field) const;
    // QMetaType id of a field as the database declares it (Bool for yes/no columns).
    int fieldType(int column) const { return m_fieldTypes.value(column); }
    QStringList fieldNames() const { return m_fields; }

    // Rows that pass the filter.
    int rowCount() const { return m_visible.size(); }
    bool isEmpty() const { return m_visible.isEmpty(); }
    int currentRow() const { return m_current; }
    bool setCurrentRow(int row);
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }

    // The current row's value; an invalid QVariant without a current row.
    QVariant value(const QString &field) const;
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString &field) const;
    QString text(const QString &field) const { return value(field).toString(); }

    // Makes the first row whose field equals value current; false (current row kept) when none.
    bool locate(const QString &field, const QVariant &value, Qt::CaseSensitivity cs = Qt::CaseSensitive);

    // Client-side filter on the opened rows; the rows are held and only hidden. The filter
    // stays in force across close and open until it is cleared.
    using Filter = std::function<bool(const Dataset &, int sourceRow)>;
    void setFilter(Filter filter);
    void clearFilter();
    bool isFiltered() const { return bool(m_filter); }
    QVariant sourceValue(int sourceRow, int column) const;
    QVariant sourceValue(int sourceRow, const QString &field) const;

    // The conditions as a client-side filter.
    static Filter conditions(const QList<Condition> &all);

    // Editing the current row, or a new row appended at the end.
    bool edit();
    bool append();
    bool setValue(const QString &field, const QVariant &value);
    bool post();
    void cancel();
    bool remove();

    // Batch mode: posts and removes are held until applyUpdates() writes them in one transaction.
    void setBatchMode(bool on) { m_batch = on; }
    bool batchMode() const { return m_batch; }
    bool hasPendingUpdates() const;
    bool applyUpdates();
    void cancelUpdates();

signals:
    void aboutToReset();
    void reset();
    void rowChanged(int row);
    void aboutToInsertRow(int row);
    void rowInserted(int row);
    void aboutToRemoveRow(int row);
    void rowRemoved(int row);
    void currentRowChanged(int row);

private:
    enum class Pending : quint8 { None, Updated, Inserted, Deleted };
    // A row apart from the store: the edit buffer, a removed row a batch still deletes.
    struct Row {
        QVector<QVariant> values;
        QVector<QVariant> keys; // key values as read, to find the row again
        Pending pending = Pending::None;
    };

    // Where only the rows of one value of a field are read again. A statement that cannot
    // be read so (names it gives twice) is left for a whole refresh without a word.
    struct OnlyRows {
        QString field;
        QVariant value;
        mutable bool unprepared = false;
    };
    bool prepareAndRun(class QSqlQuery &q, const OnlyRows *only = nullptr) const;
    // close() without telling the grids.
    void clear();
    void rebuildVisible();
    void moveTo(int row);
    bool writeRow(Row &row);
    bool deleteRow(const Row &row);
    QStringList tableColumns();
    int sourceIndex(int row) const { return m_visible.value(row, -1); }
    int sourceRows() const { return m_store.rows(); }
    const QVariant &cell(int sourceRow, int column) const { return m_store.row(sourceRow)[column]; }
    Pending pendingOf(int sourceRow) const { return m_pending.value(sourceRow, Pending::None); }
    QVector<QVariant> keysOf(int sourceRow) const;
    Row rowAt(int sourceRow) const;
    void storeRow(int sourceRow, const Row &row);
    void removeSourceRow(int sourceRow);
    QString withConditions(bool orderOutside, const QString &onlyField = QString()) const;
    // fieldIndex, with a warning for a name the open dataset does not have.
    int checkedFieldIndex(const QString &field) const;

    QString m_sql;
    QHash<QString, QVariant> m_params;
    QList<Condition> m_sqlConditions;
    QString m_table;
    QStringList m_keyFields;
    QStringList m_tableColumns;
    QStringList m_fields;
    QVector<int> m_fieldTypes;
    QVector<int> m_keyColumns;
    // The rows in blocks of a fixed number of rows, fieldCount() values a row: no allocation
    // per row, no room held for rows that never come, and growing moves nothing held.
    class RowStore {
    public:
        void reset(int columns);
        int rows() const { return m_rows; }
        QVariant *appendRow();
        void removeRow(int row);
        static void releaseWhenIdle(std::vector<QVector<QVariant>> blocks);
        QVariant *row(int r) { return m_blocks[r >> kShift].data() + qsizetype(r & kMask) * m_columns; }
        const QVariant *row(int r) const { return m_blocks[r >> kShift].constData() + qsizetype(r & kMask) * m_columns; }

    private:
        static constexpr int kShift = 10;
        static constexpr int kMask = (1 << kShift) - 1;
        std::vector<QVector<QVariant>> m_blocks;
        int m_columns = 0;
        int m_rows = 0;
    };
    RowStore m_store;
    // What a batch still has to write, per row; empty while nothing is pending.
    QVector<Pending> m_pending;
    // The keys as read of rows whose keys a batch edit changed, by source row.
    QHash<int, QVector<QVariant>> m_readKeys;
    QVector<int> m_visible;
    QVector<Row> m_deleted;
    Filter m_filter;
    State m_state = State::Inactive;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    bool m_batch = false;
    Row m_editBuffer;
    int m_rowsAffected = 0;
    QVariant m_lastInsertId;
};

// The parameterised queries are datasets too; the name only says how they are used.
using Query = Dataset;
