/*
 * Runs an SQL statement and holds its whole result in memory, with a current row, a filter and an
 * edit buffer over it. open() goes through prepareAndRun() into the row store, and
 * rebuildVisible() then lists in m_visible the source rows the filter keeps; positions and row
 * signals count visible rows, while the store, m_pending and m_readKeys go by source row. edit()
 * or append() fills the buffer, setValue() changes it, and post() writes it to the update table at
 * once or, in batch mode, marks it for applyUpdates(). setSql() drops parameters, filter and
 * conditions, so it comes before them.
 */
#include "platform/dataset.h"

#include "platform/database.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <sqlite3.h>

namespace {
// The SQLite statement behind the query, or null when the result has no handle or one of another
// type. The variant stores the pointer itself, so its type name is checked before its storage is
// read as one. The query goes on owning the statement.
sqlite3_stmt *statementOf(const QSqlQuery &q)
{
    const QVariant handle = q.result() ? q.result()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt *const *>(handle.constData());
}

// A value as the driver makes it of the row the statement stands on: an empty field is a
// null text, a real a double whatever the column's declared type.
QVariant columnValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(statement, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(statement, column)));
    }
    default: {
        // The text is asked for before its length: sqlite3_column_text may convert the value to
        // UTF-8, and the byte count must be of that form. The pointer lasts only until the next
        // step, and fromUtf8 copies what it points to.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(statement, column)));
    }
    }
}

QString bracket(const QString &name)
{
    QString n = name;
    n.replace(u']', QStringLiteral("]]"));
    return u'[' + n + u']';
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Walks SQL text and hands each character of code (outside literals, quoted names and
// comments) with its parenthesis depth to visit.
template<typename Visit>
void scanCode(const QString &sql, Visit visit)
{
    int depth = 0;
    const int n = sql.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        QChar close;
        if (c == u'\'' || c == u'"' || c == u'`')
            close = c;
        else if (c == u'[')
            close = u']';
        if (!close.isNull()) {
            // A doubled quote inside a literal is the quote itself; the scan just goes on.
            const int end = sql.indexOf(close, i + 1);
            // An unclosed literal or name swallows the rest of the text. Otherwise i stands on the
            // closing character, and the loop's own step moves past it.
            i = end < 0 ? n : end;
            continue;
        }
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const int end = sql.indexOf(u'\n', i);
            i = end < 0 ? n : end;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 1;
            continue;
        }
        // The depth falls before a closing parenthesis is visited and rises after an opening one,
        // so both are seen at the depth outside them: in a(b)c only b has depth 1.
        if (c == u')')
            --depth;
        visit(i, depth);
        if (c == u'(')
            ++depth;
    }
}

// The named parameters the statement declares, each once, in order.
QStringList placeholders(const QString &sql)
{
    QStringList names;
    scanCode(sql, [&](int i, int) {
        // A colon straight after a name character or another colon starts no parameter. For "d >=
        // :from and d < :to or e = :from" the names are from and to.
        if (sql[i] != u':' || (i > 0 && (isNameChar(sql[i - 1]) || sql[i - 1] == u':')))
            return;
        int end = i + 1;
        while (end < sql.size() && isNameChar(sql[end]))
            ++end;
        const QString name = sql.mid(i + 1, end - i - 1);
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    });
    return names;
}

// Where the statement's final top-level ORDER BY begins; -1 without one.
int orderByAt(const QString &sql)
{
    int at = -1;
    scanCode(sql, [&](int i, int depth) {
        // Depth 0 leaves out the order by of a subquery, and the character before leaves out
        // longer words such as reorder. A later match overwrites an earlier one, so the last one
        // in the text counts.
        if (depth != 0 || (i > 0 && isNameChar(sql[i - 1]))
            || sql.mid(i, 5).compare(QLatin1String("order"), Qt::CaseInsensitive) != 0)
            return;
        int j = i + 5;
        if (j >= sql.size() || !sql[j].isSpace())
            return;
        while (j < sql.size() && sql[j].isSpace())
            ++j;
        if (sql.mid(j, 2).compare(QLatin1String("by"), Qt::CaseInsensitive) == 0
            && (j + 2 >= sql.size() || !isNameChar(sql[j + 2])))
            at = i;
    });
    return at;
}

// Letters of any script pass, so a Chinese field name is plain, while a space, dot, quote or
// bracket is refused. Names that go into SQL text are held to this.
bool isPlainName(const QString &name)
{
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), isNameChar);
}

// The parameter names the SQL conditions bind; a statement's own names never begin so.
const QString kConditionParam = QStringLiteral("nurvo_condition_");
// Binds the value refreshRows() looks for, apart from the numbered conditions.
const QString kOnlyRowsParam = QStringLiteral("nurvo_only_rows");

// Accented and other non-ASCII letters stay as they are, because SQLite's built-in lower() leaves
// them alone too; the filter in memory and the conditions in SQL must agree on what matches.
char16_t foldAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

// A condition ready to test values: its text folded once.
struct Matcher {
    explicit Matcher(const Dataset::Condition &c) : exact(c.exact), text(c.text)
    {
        // An exact condition is compared with case, so its text must stay unfolded.
        if (exact)
            return;
        for (QChar &ch : text) {
            const char16_t f = foldAscii(ch.unicode());
            hasLetters = hasLetters || f != ch.unicode() || (f >= u'a' && f <= u'z');
            ch = QChar(f);
        }
    }

    bool matches(const QVariant &value) const
    {
        // A text is read where it lies in the variant, without a copy, since this runs for each
        // row and condition. A null value of another type is tested as the empty text.
        if (value.typeId() == QMetaType::QString)
            return matchesText(*static_cast<const QString *>(value.constData()));
        return matchesText(value.isNull() ? QString() : value.toString());
    }

    bool matchesText(QStringView value) const
    {
        if (exact)
            return value == text;
        // Digits and Chinese characters have no case to fold, so a plain search is enough. An
        // empty text comes here as well and is contained in every value.
        if (!hasLetters)
            return value.contains(text);
        const qsizetype n = text.size();
        const char16_t *h = reinterpret_cast<const char16_t *>(value.utf16());
        const char16_t *p = reinterpret_cast<const char16_t *>(text.utf16());
        // This is the capital of the first character only if that is a letter; the range test in
        // the loop guards the other case. For "3b" it is 51 - 32 = 19, a control character that
        // must not count as a match.
        const char16_t upper = char16_t(p[0] - 32);
        // A value shorter than the text makes last negative, so the loop does not run and the
        // answer is no.
        for (qsizetype i = 0, last = value.size() - n; i <= last; ++i) {
            if (h[i] != p[0] && (h[i] != upper || p[0] < u'a' || p[0] > u'z'))
                continue;
            qsizetype k = 1;
            while (k < n && foldAscii(h[i + k]) == p[k])
                ++k;
            if (k == n)
                return true;
        }
        return false;
    }

    bool exact;
    bool hasLetters = false;
    QString text;
};

// What Dataset::conditions hands out; the dataset finds it again to look the columns up
// once per application instead of once per row.
struct ConditionsFilter {
    QList<Dataset::Condition> all;

    // Serves callers that test a single row, as refreshRows() does. Conditions are joined by
    // "and", so an empty list keeps the row.
    bool operator()(const Dataset &ds, int sourceRow) const
    {
        for (const Dataset::Condition &c : all) {
            if (!Matcher(c).matches(ds.sourceValue(sourceRow, c.field)))
                return false;
        }
        return true;
    }
};

// Null equals only null, not the empty text. Two numbers are compared as doubles, so an integer 3
// equals 3.0; as soon as one side is a text, both are compared as texts, and cs matters only
// there.
bool sameValue(const QVariant &a, const QVariant &b, Qt::CaseSensitivity cs)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    const bool numeric = [](const QVariant &v) {
        switch (v.typeId()) {
        case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Double: case QMetaType::Bool:
        case QMetaType::UInt: case QMetaType::ULongLong:
            return true;
        default:
            return false;
        }
    }(a) && b.typeId() != QMetaType::QString;
    if (numeric)
        return a.toDouble() == b.toDouble();
    return a.toString().compare(b.toString(), cs) == 0;
}
}

Dataset::Dataset(const QString &name, QObject *parent) : QObject(parent)
{
    setObjectName(name);
}

Dataset::~Dataset() = default;

// The table set by setUpdateTable() stays, as do the key fields.
void Dataset::setSql(const QString &sql)
{
    close();
    m_sql = sql;
    m_params.clear();
    m_filter = nullptr; // another statement, other rows
    m_sqlConditions.clear();
}

// The colon is optional: ":id" and "id" set the same parameter. A value stays set over later opens
// until setSql() clears it.
void Dataset::setParam(const QString &name, const QVariant &value)
{
    m_params.insert(name.startsWith(u':') ? name.mid(1) : name, value);
}

// All or nothing: one field that is not plain leaves the dataset without conditions, the earlier
// ones included. The rows change only at the next open.
void Dataset::setSqlConditions(const QList<Condition> &conditions)
{
    m_sqlConditions.clear();
    for (const Condition &c : conditions) {
        if (!isPlainName(c.field)) {
            qWarning("dataset %s: the condition field \"%s\" is not a plain name; no condition applied",
                     qUtf8Printable(objectName()), qUtf8Printable(c.field));
            return;
        }
    }
    m_sqlConditions = conditions;
}

void Dataset::clearSqlConditions()
{
    m_sqlConditions.clear();
}

QString Dataset::effectiveSql() const
{
    return withConditions(true);
}

// Wraps the statement as a subquery, so that conditions can name its result columns, aliases
// included. A contained text on the field f gives "select * from (...) where
// instr(lower(ifnull(cast([f] as text),'')), lower(:nurvo_condition_0)) > 0". Without a condition
// that counts and without onlyField the statement is returned untouched.
QString Dataset::withConditions(bool orderOutside, const QString &onlyField) const
{
    QStringList where;
    for (const Condition &c : m_sqlConditions) {
        if (c.text.isEmpty() && !c.exact)
            continue; // contained in every text, as in the client-side filter
        // A value is compared as its text, NULL as the empty text; lower() folds ASCII only,
        // the same rule as the client-side filter.
        const QString value = QStringLiteral("ifnull(cast(%1 as text),'')").arg(bracket(c.field));
        // The number counts the conditions kept so far, not their place in the list: if the second
        // of three is skipped, the parameters are 0 and 1. prepareAndRun() must skip the same ones
        // when it binds.
        const QString param = u':' + kConditionParam + QString::number(where.size());
        where.append(c.exact ? value + QStringLiteral(" = ") + param + QStringLiteral(" collate binary")
                             : QStringLiteral("instr(lower(%1), lower(%2)) > 0").arg(value, param));
    }
    // A plain comparison, so that an index of the field finds the rows.
    if (!onlyField.isEmpty())
        where.append(bracket(onlyField) + QStringLiteral(" = :") + kOnlyRowsParam);
    if (where.isEmpty())
        return m_sql;
    QString body = m_sql;
    int lastCode = -1;
    scanCode(body, [&](int i, int) {
        if (!body[i].isSpace())
            lastCode = i;
    });
    // A semicolon inside the parentheses would end the statement too early. Looking at code only
    // finds it even when a comment follows it.
    if (lastCode >= 0 && body[lastCode] == u';')
        body.remove(lastCode, 1);
    QString order;
    // Sorting must be done by the outer select for its rows to come in that order. Everything from
    // the order by on moves along, so a limit behind it then counts the rows that meet the
    // conditions.
    if (const int at = orderByAt(body); at >= 0 && orderOutside) {
        order = body.mid(at);
        body.truncate(at);
    }
    // The line break ends a comment that closes the statement.
    return QStringLiteral("select * from (%1\n) where %2 %3").arg(body, where.join(QStringLiteral(" and ")), order);
}

// Comes before open(): the key columns are looked up there, and a table set later would leave
// keysOf() with the columns of the earlier key fields.
void Dataset::setUpdateTable(const QString &table, const QStringList &keyFields)
{
    m_table = table;
    m_keyFields = keyFields;
    m_tableColumns.clear();
}

bool Dataset::prepareAndRun(QSqlQuery &q, const OnlyRows *only) const
{
    const QString onlyField = only ? only->field : QString();
    QString sql = withConditions(true, onlyField);
    // Each row is read once and kept in the store, so the driver need not cache the rows it has
    // passed. This has to be set before the query runs.
    q.setForwardOnly(true);
    // An order by names the result does not have (p.[日期]) stays inside, where SQLite
    // keeps it for the plain select around it.
    bool prepared = q.prepare(sql);
    if (!prepared && sql != m_sql && orderByAt(m_sql) >= 0) {
        sql = withConditions(false, onlyField);
        prepared = q.prepare(sql);
    }
    if (!prepared && only) {
        // Told to the caller instead of the operator: refreshRows() answers it by reading the
        // whole list, for instance when the field cannot be named outside the statement.
        only->unprepared = true;
        return false;
    }
    if (!prepared) {
        Db::reportError(sql, q.lastError());
        return false;
    }
    // Bind only what the statement declares; one nobody set is a fault of the caller.
    for (const QString &name : placeholders(m_sql)) {
        const auto it = m_params.constFind(name);
        if (it == m_params.constEnd())
            qWarning("dataset %s: the parameter :%s is not set", qUtf8Printable(objectName()), qUtf8Printable(name));
        // An unset parameter is bound as NULL and the statement still runs; a plain = comparison
        // with it then matches no row.
        q.bindValue(u':' + name, it == m_params.constEnd() ? QVariant() : *it);
    }
    // Counts as withConditions() does, leaving out the same conditions, so that each text meets
    // its own parameter.
    int n = 0;
    for (const Condition &c : m_sqlConditions) {
        if (!c.text.isEmpty() || c.exact)
            q.bindValue(u':' + kConditionParam + QString::number(n++), c.text);
    }
    if (only)
        q.bindValue(u':' + kOnlyRowsParam, only->value);
    if (!q.exec()) {
        Db::reportError(sql, q.lastError());
        return false;
    }
    return true;
}

bool Dataset::open()
{
    QSqlQuery q(Db::connection());
    if (!prepareAndRun(q)) {
        // A failed open leaves the dataset closed instead of showing the rows of the previous one.
        close();
        return false;
    }
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    // The rows held go and the new ones come in one reset of the grids over the dataset.
    emit aboutToReset();
    clear();
    for (int i = 0; i < n; ++i) {
        m_fields.append(rec.fieldName(i));
        m_fieldTypes.append(rec.field(i).metaType().id());
    }
    // A key field the result lacks gets -1, and keysOf() gives a null value for it.
    m_keyColumns.clear();
    for (const QString &k : m_keyFields)
        m_keyColumns.append(m_fields.indexOf(k));
    m_store.reset(n);
    // The driver's fetch has SQLite turn every text into UTF-16 and copies each value through
    // its row cache; a list of ten thousand residents reads half a million of them. The first
    // row, which the driver has stepped to already, comes through it, the rest straight from
    // the statement.
    int failed = SQLITE_OK;
    if (q.next()) {
        QVariant *row = m_store.appendRow();
        for (int i = 0; i < n; ++i)
            row[i] = q.value(i);
        if (sqlite3_stmt *statement = statementOf(q)) {
            // From here on the statement is stepped behind the driver's back, so q must not be
            // asked for rows again. SQLITE_DONE is the normal end, and anything else but
            // SQLITE_ROW is a failure.
            while ((failed = sqlite3_step(statement)) == SQLITE_ROW) {
                row = m_store.appendRow();
                for (int i = 0; i < n; ++i)
                    row[i] = columnValue(statement, i);
            }
            if (failed == SQLITE_DONE)
                failed = SQLITE_OK;
        } else {
            while (q.next()) {
                row = m_store.appendRow();
                for (int i = 0; i < n; ++i)
                    row[i] = q.value(i);
            }
        }
    }
    if (failed != SQLITE_OK) {
        sqlite3_stmt *statement = statementOf(q);
        // Fetched before anything else runs on the connection, because sqlite3_errmsg speaks of
        // the latest call on it.
        const QString why = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement)));
        // A list cut off halfway is dropped, not shown as if complete. The reset announced above
        // is ended first, because close() announces and ends one of its own and the grids must see
        // them in pairs. The error is told last, with the dataset already closed.
        m_state = State::Browse;
        emit reset();
        close();
        Db::reportError(effectiveSql(), QSqlError(QString(), why, QSqlError::StatementError, QString::number(failed)));
        return false;
    }
    m_state = State::Browse;
    rebuildVisible();
    // An open dataset starts on its first visible row with bof true. With no visible row there is
    // no current one, and both flags are true.
    m_current = m_visible.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_visible.isEmpty();
    emit reset();
    emit currentRowChanged(m_current);
    return true;
}

// Reads everything again and returns to the row with the same key; if that is gone or no key
// fields are set, the current row is the first. Edits and pending changes are lost with the old
// rows, which cancelUpdates() makes use of.
bool Dataset::refresh()
{
    if (!isOpen())
        return open();
    // Taken before open() empties the store. keysOf() gives the key as the database has it, even
    // when a pending change has altered it in memory.
    QVector<QVariant> key;
    if (m_current >= 0)
        key = keysOf(sourceIndex(m_current));
    if (!open())
        return false;
    if (!key.isEmpty() && !m_keyFields.isEmpty()) {
        for (int r = 0; r < m_visible.size(); ++r) {
            if (keysOf(m_visible[r]) == key) {
                moveTo(r);
                break;
            }
        }
    }
    emit currentRowChanged(m_current);
    return true;
}

// Reads again only the rows whose field has this value and overwrites them where they stand, which
// spares the grids a reset and keeps the current row. Whenever old and new rows cannot be paired
// off with certainty, it falls back to refresh(). Failed means that a statement failed and was
// reported.
Dataset::RowsRefresh Dataset::refreshRows(const QString &field, const QVariant &value)
{
    QSqlQuery q(Db::connection());
    const auto whole = [&] {
        // Ends the narrow query before refresh() runs its own on the same connection.
        q.finish();
        return refresh() ? RowsRefresh::Whole : RowsRefresh::Failed;
    };
    const int column = fieldIndex(field);
    // An edit in progress or pending changes would be mixed up with fresh values, and a field that
    // is not plain cannot go into the condition.
    if (m_state != State::Browse || column < 0 || !isPlainName(field) || hasPendingUpdates())
        return whole();
    const OnlyRows only{m_fields[column], value};
    if (!prepareAndRun(q, &only))
        return only.unprepared ? whole() : RowsRefresh::Failed;
    const QSqlRecord rec = q.record();
    if (rec.count() != m_fields.size())
        return whole();
    for (int i = 0; i < rec.count(); ++i)
        if (rec.fieldName(i) != m_fields[i])
            return whole();
    // The source rows now held with this value, in the order of the store. The fresh rows are
    // paired with them by position, the first with the first.
    QVector<int> held;
    for (int s = 0; s < sourceRows(); ++s)
        if (sameValue(cell(s, column), value, Qt::CaseSensitive))
            held.append(s);
    std::vector<QVector<QVariant>> fresh;
    while (q.next()) {
        // One row more than is held means that a row was added or took on this value. With three
        // held, the fourth fresh row ends the reading; only two fresh rows are caught by the count
        // after the loop. Up to there the store is untouched.
        if (fresh.size() == std::size_t(held.size()))
            return whole();
        QVector<QVariant> &row = fresh.emplace_back(m_fields.size());
        for (int i = 0; i < row.size(); ++i)
            row[i] = q.value(i);
    }
    if (fresh.size() != std::size_t(held.size()))
        return whole();
    QVector<int> shown;
    for (int k = 0; k < held.size(); ++k) {
        const int s = held[k];
        const int visibleRow = int(m_visible.indexOf(s));
        std::copy(fresh[std::size_t(k)].begin(), fresh[std::size_t(k)].end(), m_store.row(s));
        // The new values may bring a row into the filter or put it out, which changes the number
        // of visible rows; overwriting in place cannot show that.
        if ((visibleRow >= 0) != (!m_filter || m_filter(*this, s)))
            return whole();
        if (visibleRow >= 0)
            shown.append(visibleRow);
    }
    // Signalled only when all rows are in the store, so that a listener does not see a mix of old
    // and new ones.
    for (int row : shown)
        emit rowChanged(row);
    return RowsRefresh::InPlace;
}

// For statements that give no rows. The dataset stays closed; the count of affected rows and the
// last insert id are kept for the caller.
bool Dataset::exec()
{
    close();
    QSqlQuery q(Db::connection());
    if (!prepareAndRun(q))
        return false;
    m_rowsAffected = q.numRowsAffected();
    m_lastInsertId = q.lastInsertId();
    return true;
}

// Tells a failed statement (no value) from one that found nothing (false), so callers must not
// treat the two alike.
std::optional<bool> Dataset::hasRows(const QVariantMap &params)
{
    const auto v = firstValue(QString(), params);
    if (!v)
        return std::nullopt;
    return v->isValid();
}

// Gives no value when the statement failed, an invalid variant when it found no row, and otherwise
// the field of the first visible row, or true for an empty field name. The dataset is closed
// before and after, while the parameters stay set.
std::optional<QVariant> Dataset::firstValue(const QString &field, const QVariantMap &params)
{
    close();
    for (auto it = params.begin(); it != params.end(); ++it)
        setParam(it.key(), it.value());
    if (!open())
        return std::nullopt;
    QVariant v;
    if (!isEmpty())
        v = field.isEmpty() ? QVariant(true) : value(0, field);
    close();
    return v;
}

void Dataset::close()
{
    // An already empty dataset sends no reset, so closing twice costs the grids nothing.
    if (m_state == State::Inactive && m_store.rows() == 0)
        return;
    emit aboutToReset();
    clear();
    emit reset();
}

// Emits nothing itself: callers put it between aboutToReset and reset. Statement, parameters,
// filter and conditions survive, so the dataset can be opened again as it is.
void Dataset::clear()
{
    m_store.reset(0);
    m_pending.clear();
    m_readKeys.clear();
    m_visible.clear();
    m_deleted.clear();
    m_fields.clear();
    m_fieldTypes.clear();
    m_state = State::Inactive;
    m_current = -1;
    m_eof = m_bof = true;
}

// An exact match goes first, so that two fields differing only in case can both be reached.
int Dataset::fieldIndex(const QString &field) const
{
    const int i = m_fields.indexOf(field);
    if (i >= 0)
        return i;
    for (int k = 0; k < m_fields.size(); ++k) {
        if (m_fields[k].compare(field, Qt::CaseInsensitive) == 0)
            return k;
    }
    return -1;
}

bool Dataset::setCurrentRow(int row)
{
    if (row < 0 || row >= m_visible.size())
        return false;
    // A refused post keeps the edit on its own row: moving on would let the next
    // edit land on another one.
    if (!post())
        return false;
    // Compared after post(), because posting a new row makes that row the current one.
    const bool changed = row != m_current;
    moveTo(row);
    if (changed)
        emit currentRowChanged(m_current);
    return true;
}

// Neither posts nor signals; that is left to the callers. It clears both flags, which is why
// first() sets bof after moving.
void Dataset::moveTo(int row)
{
    m_current = row;
    m_bof = m_eof = false;
}

void Dataset::first()
{
    if (m_visible.isEmpty()) {
        m_bof = m_eof = true;
        return;
    }
    setCurrentRow(0);
    m_bof = true;
}

void Dataset::last()
{
    if (m_visible.isEmpty()) {
        m_bof = m_eof = true;
        return;
    }
    setCurrentRow(m_visible.size() - 1);
    m_eof = false;
}

void Dataset::next()
{
    if (m_current + 1 < m_visible.size()) {
        setCurrentRow(m_current + 1);
    } else {
        // The end is reached by stepping past the last row, not by standing on it, and the current
        // row stays. A loop that runs until eof thus still handles the last row.
        m_eof = true;
    }
}

void Dataset::prior()
{
    if (m_current > 0) {
        setCurrentRow(m_current - 1);
    } else {
        m_bof = true;
    }
}

int Dataset::checkedFieldIndex(const QString &field) const
{
    const int c = fieldIndex(field);
    // A closed dataset has no fields at all, so a missing one is worth a warning only while it is
    // open.
    if (c < 0 && isOpen())
        qWarning("dataset %s: no field %s", qUtf8Printable(objectName()), qUtf8Printable(field));
    return c;
}

QVariant Dataset::value(const QString &field) const
{
    const int c = checkedFieldIndex(field);
    // During an edit the unsaved values are given. The overloads that take a row read the store
    // and so show the values before the edit.
    if (m_state == State::Edit || m_state == State::Insert)
        return c >= 0 ? m_editBuffer.values.value(c) : QVariant();
    return value(m_current, c);
}

QVariant Dataset::value(int row, int column) const
{
    const int s = sourceIndex(row);
    if (s < 0)
        return QVariant();
    return column >= 0 && column < m_fields.size() ? cell(s, column) : QVariant();
}

QVariant Dataset::value(int row, const QString &field) const
{
    return value(row, checkedFieldIndex(field));
}

QVariant Dataset::sourceValue(int sourceRow, int column) const
{
    if (sourceRow < 0 || sourceRow >= sourceRows() || column < 0 || column >= m_fields.size())
        return QVariant();
    return cell(sourceRow, column);
}

QVariant Dataset::sourceValue(int sourceRow, const QString &field) const
{
    return sourceValue(sourceRow, checkedFieldIndex(field));
}

// Searches from the first visible row and stops at the first match; rows the filter hides are not
// found. Without a match the current row stays.
bool Dataset::locate(const QString &field, const QVariant &value, Qt::CaseSensitivity cs)
{
    const int c = checkedFieldIndex(field);
    if (c < 0)
        return false;
    for (int r = 0; r < m_visible.size(); ++r) {
        if (sameValue(cell(m_visible[r], c), value, cs)) {
            const bool changed = r != m_current;
            moveTo(r);
            if (changed)
                emit currentRowChanged(m_current);
            return true;
        }
    }
    return false;
}

// A null filter shows all rows. The current row becomes the first visible one, since the old
// position may now stand for another row.
void Dataset::setFilter(Filter filter)
{
    emit aboutToReset();
    m_filter = std::move(filter);
    rebuildVisible();
    m_current = m_visible.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_visible.isEmpty();
    emit reset();
    emit currentRowChanged(m_current);
}

void Dataset::clearFilter()
{
    setFilter(nullptr);
}

Dataset::Filter Dataset::conditions(const QList<Condition> &all)
{
    return ConditionsFilter{all};
}

void Dataset::rebuildVisible()
{
    m_visible.clear();
    const int rows = sourceRows();
    m_visible.reserve(rows);
    // Null for a filter of another kind or none. For the known kind, columns are looked up and
    // texts folded once here, not once per row as the filter's own call would do.
    if (const auto *conditions = m_filter.target<ConditionsFilter>()) {
        std::vector<std::pair<int, Matcher>> tests;
        for (const Condition &c : conditions->all)
            tests.emplace_back(checkedFieldIndex(c.field), Matcher(c));
        static const QVariant none;
        for (int i = 0; i < rows; ++i) {
            const bool kept = std::all_of(tests.begin(), tests.end(), [&](const auto &t) {
                // A field the result lacks is tested as an empty text, so only a condition with an
                // empty text keeps the row.
                return t.second.matches(t.first >= 0 ? cell(i, t.first) : none);
            });
            if (kept)
                m_visible.append(i);
        }
        return;
    }
    for (int i = 0; i < rows; ++i) {
        if (!m_filter || m_filter(*this, i))
            m_visible.append(i);
    }
}

bool Dataset::edit()
{
    if (m_state == State::Edit)
        return true;
    if (m_state != State::Browse || m_current < 0)
        return false;
    // The edit works on a copy, so the store keeps the old values until post() succeeds and
    // cancel() has nothing to restore.
    m_editBuffer = rowAt(sourceIndex(m_current));
    m_state = State::Edit;
    return true;
}

bool Dataset::append()
{
    // An edit in progress is posted first, and a refusal keeps it. The new row then lives in the
    // buffer alone, outside the visible rows, until it is posted.
    if (m_state == State::Inactive || !post())
        return false;
    m_editBuffer = Row();
    m_editBuffer.values.resize(m_fields.size());
    m_editBuffer.pending = Pending::Inserted;
    m_state = State::Insert;
    return true;
}

bool Dataset::setValue(const QString &field, const QVariant &value)
{
    const int c = checkedFieldIndex(field);
    if (c < 0)
        return false;
    // Setting a value in browse state begins an edit by itself; this fails without a current row.
    if (m_state != State::Edit && m_state != State::Insert) {
        if (!edit())
            return false;
    }
    m_editBuffer.values[c] = value;
    return true;
}

void Dataset::cancel()
{
    if (m_state == State::Edit || m_state == State::Insert)
        m_state = State::Browse;
}

QStringList Dataset::tableColumns()
{
    if (m_tableColumns.isEmpty() && !m_table.isEmpty()) {
        QSqlQuery q(Db::connection());
        if (q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(bracket(m_table)))) {
            while (q.next())
                m_tableColumns.append(q.value(1).toString());
        }
    }
    return m_tableColumns;
}

// Inserts or updates one row, as its pending mark says, and on success brings its keys and mark up
// to date. It changes the row passed in, not the store, so the caller decides when the result
// counts.
bool Dataset::writeRow(Row &row)
{
    const QStringList cols = tableColumns();
    if (cols.isEmpty() || m_keyFields.isEmpty()) {
        Db::reportError(objectName(), QStringLiteral("数据集没有可写回的表"));
        return false;
    }
    QSqlQuery q(Db::connection());
    QStringList names, marks;
    QVariantList values;
    if (row.pending == Pending::Inserted) {
        for (int c = 0; c < m_fields.size(); ++c) {
            // Columns from joined tables or expressions are left out. So are nulls, so that the
            // table's defaults and an autonumber key take effect; a row of nulls only becomes
            // "default values".
            if (!cols.contains(m_fields[c]) || row.values[c].isNull())
                continue;
            names.append(bracket(m_fields[c]));
            marks.append(QStringLiteral("?"));
            values.append(row.values[c]);
        }
        const QString sql = names.isEmpty()
            ? QStringLiteral("insert into %1 default values").arg(bracket(m_table))
            : QStringLiteral("insert into %1 (%2) values (%3)")
                  .arg(bracket(m_table), names.join(u','), marks.join(u','));
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (!q.exec()) {
            Db::reportError(sql, q.lastError());
            return false;
        }
        // An autonumber key comes back from the database.
        const QVariant id = q.lastInsertId();
        // Only key fields still null take the id; a key the caller gave is kept.
        for (const QString &k : m_keyFields) {
            const int c = m_fields.indexOf(k);
            if (c >= 0 && row.values[c].isNull() && id.isValid())
                row.values[c] = id;
        }
    } else {
        for (int c = 0; c < m_fields.size(); ++c) {
            if (!cols.contains(m_fields[c]))
                continue;
            names.append(bracket(m_fields[c]) + QStringLiteral("=?"));
            values.append(row.values[c]);
        }
        // The row is found by its key as last read, not by the values being written, so that even
        // a changed key can be saved.
        QStringList where;
        for (const QString &k : m_keyFields)
            where.append(bracket(k) + QStringLiteral("=?"));
        const QString sql = QStringLiteral("update %1 set %2 where %3")
                                .arg(bracket(m_table), names.join(u','), where.join(QStringLiteral(" and ")));
        q.prepare(sql);
        // The marks are bound by position: first the values of the set list, then the keys of the
        // where clause.
        for (const QVariant &v : values)
            q.addBindValue(v);
        for (const QVariant &k : row.keys)
            q.addBindValue(k);
        if (!q.exec()) {
            Db::reportError(sql, q.lastError());
            return false;
        }
    }
    // The key just written is the one that finds the row next time.
    row.keys.clear();
    for (const QString &k : m_keyFields)
        row.keys.append(row.values.value(m_fields.indexOf(k)));
    row.pending = Pending::None;
    return true;
}

bool Dataset::deleteRow(const Row &row)
{
    if (m_table.isEmpty() || m_keyFields.isEmpty()) {
        Db::reportError(objectName(), QStringLiteral("数据集没有可写回的表"));
        return false;
    }
    QStringList where;
    for (const QString &k : m_keyFields)
        where.append(bracket(k) + QStringLiteral("=?"));
    const QString sql = QStringLiteral("delete from %1 where %2").arg(bracket(m_table), where.join(QStringLiteral(" and ")));
    QSqlQuery q(Db::connection());
    q.prepare(sql);
    // These are the keys as the database has them, so a row whose key was changed but not yet
    // written is still found.
    for (const QVariant &k : row.keys)
        q.addBindValue(k);
    if (!q.exec()) {
        Db::reportError(sql, q.lastError());
        return false;
    }
    return true;
}

bool Dataset::post()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return true;
    // Works on a copy: when the write is refused, buffer and state stay as they were, and the
    // operator can correct the edit and post again.
    Row row = m_editBuffer;
    const bool inserting = m_state == State::Insert;
    if (!m_batch) {
        if (!writeRow(row))
            return false;
    } else if (!inserting && row.pending == Pending::None) {
        // A new row edited again before applyUpdates() keeps its Inserted mark, since the database
        // has no row to update yet.
        row.pending = Pending::Updated;
    }
    m_state = State::Browse;
    if (inserting) {
        // A new row goes to the end and is shown there whether or not the filter would keep it,
        // until the visible rows are next rebuilt. The store's row count before the append is its
        // source row.
        const int at = m_visible.size();
        const int source = sourceRows();
        emit aboutToInsertRow(at);
        m_store.appendRow();
        storeRow(source, row);
        m_visible.append(source);
        emit rowInserted(at);
        moveTo(at);
        emit currentRowChanged(m_current);
    } else {
        storeRow(sourceIndex(m_current), row);
        emit rowChanged(m_current);
    }
    return true;
}

namespace {
// A long list's values are a great many small allocations; let go at once, they would hold up
// the repaint that follows a close, also from another thread, whose frees the window's
// allocations then wait for. So they go when the program next waits for the user, and the
// heap is given back then.
class IdleRelease : public QObject {
public:
    using Blocks = std::vector<QVector<QVariant>>;
    static void add(Blocks blocks)
    {
        QAbstractEventDispatcher *events = QAbstractEventDispatcher::instance();
        // Without an event loop, or on a thread other than the application's, no idle moment can
        // be waited for; the blocks are then freed at once as the parameter goes out of scope.
        if (!events || !QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
            return;
        static QPointer<IdleRelease> release;
        // The object belongs to the dispatcher and is deleted with it, which turns the pointer
        // null; a later dispatcher gets an object of its own.
        if (!release || release->parent() != events) {
            release = new IdleRelease(events);
            connect(events, &QAbstractEventDispatcher::aboutToBlock, release, &IdleRelease::releaseAll);
        }
        release->m_held.push_back(std::move(blocks));
    }

private:
    using QObject::QObject;
    void releaseAll()
    {
        // aboutToBlock comes before every wait for events, so having nothing to free must cost
        // next to nothing. The heap is trimmed only after something was freed.
        if (m_held.empty())
            return;
        m_held.clear();
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    }
    std::vector<Blocks> m_held;
};
}

void Dataset::RowStore::releaseWhenIdle(std::vector<QVector<QVariant>> blocks)
{
    IdleRelease::add(std::move(blocks));
}

void Dataset::RowStore::reset(int columns)
{
    // A list of a single block is quick to free and goes at once by the clear below. That clear is
    // needed after the move as well, because a moved-from vector is not promised to be empty.
    if (m_blocks.size() > 1)
        releaseWhenIdle(std::move(m_blocks));
    m_blocks.clear();
    m_columns = columns;
    m_rows = 0;
}

// Returns the cells of the new row. The pointer holds only until the next append, which may move
// the block while it grows.
QVariant *Dataset::RowStore::appendRow()
{
    // True when the rows fill whole blocks, at the very start too. If kMask were 3, rows 0, 4 and
    // 8 would each begin a new block.
    if ((m_rows & kMask) == 0) {
        // A short list grows its one block as it reads; once one block is full the rows keep
        // coming, and each later block is taken whole.
        if (!m_blocks.empty())
            m_blocks.back().squeeze();
        m_blocks.emplace_back();
        if (m_blocks.size() > 1)
            m_blocks.back().reserve(qsizetype(kMask + 1) * m_columns);
    }
    QVector<QVariant> &last = m_blocks.back();
    last.resize(last.size() + m_columns);
    return row(m_rows++);
}

// Moves each later row up by one, across block borders, so the blocks stay full except for the
// last. The cost grows with the number of rows behind r, and the source row numbers of those rows
// change.
void Dataset::RowStore::removeRow(int r)
{
    for (int i = r; i + 1 < m_rows; ++i)
        std::move(row(i + 1), row(i + 1) + m_columns, row(i));
    --m_rows;
    QVector<QVariant> &last = m_blocks.back();
    last.resize(last.size() - m_columns);
    // The last block has just become empty. With kMask 3, going from five rows to four drops the
    // second block; appendRow() relies on this when it begins a new one at a full count.
    if ((m_rows & kMask) == 0)
        m_blocks.pop_back();
}

// The key under which the database knows the row. m_readKeys has an entry only where a pending
// change altered the key; for other rows the stored values are the key.
QVector<QVariant> Dataset::keysOf(int sourceRow) const
{
    const auto held = m_readKeys.constFind(sourceRow);
    if (held != m_readKeys.constEnd())
        return *held;
    QVector<QVariant> keys;
    keys.reserve(m_keyColumns.size());
    for (int c : m_keyColumns)
        keys.append(c >= 0 ? cell(sourceRow, c) : QVariant());
    return keys;
}

Dataset::Row Dataset::rowAt(int sourceRow) const
{
    Row row;
    // A row lies in one piece within its block, so its cells can be copied as a range from the
    // first.
    const QVariant *first = &cell(sourceRow, 0);
    row.values = QVector<QVariant>(first, first + m_fields.size());
    row.keys = keysOf(sourceRow);
    row.pending = pendingOf(sourceRow);
    return row;
}

void Dataset::storeRow(int sourceRow, const Row &row)
{
    std::copy(row.values.begin(), row.values.end(), m_store.row(sourceRow));
    // m_pending stays empty until the first batch change, so plain lists carry no marks. From then
    // on it is kept as long as the store.
    if (row.pending != Pending::None || !m_pending.isEmpty()) {
        m_pending.resize(sourceRows());
        m_pending[sourceRow] = row.pending;
    }
    // The old entry goes first, so that keysOf() now gives the new values to compare with. When a
    // batch edit changes key 5 to 8, the store has 8 and the entry 5, and the later update looks
    // for 5. A second edit carries the 5 along, because rowAt() took it from here.
    m_readKeys.remove(sourceRow);
    if (row.pending == Pending::Updated && row.keys != keysOf(sourceRow))
        m_readKeys.insert(sourceRow, row.keys);
}

void Dataset::removeSourceRow(int sourceRow)
{
    // Later rows get a number one lower, and marks and keys must follow: with row 4 removed, the
    // key held for row 7 moves to 6. m_visible still has the old numbers until the caller rebuilds
    // it.
    m_store.removeRow(sourceRow);
    if (!m_pending.isEmpty())
        m_pending.remove(sourceRow);
    QHash<int, QVector<QVariant>> keys;
    for (auto it = m_readKeys.cbegin(); it != m_readKeys.cend(); ++it) {
        if (it.key() != sourceRow)
            keys.insert(it.key() > sourceRow ? it.key() - 1 : it.key(), it.value());
    }
    m_readKeys = keys;
}

bool Dataset::remove()
{
    // A row not yet posted exists only in the buffer, so giving up the insert removes it.
    if (m_state == State::Insert) {
        cancel();
        return true;
    }
    if (m_state == State::Edit)
        cancel();
    if (m_state != State::Browse || m_current < 0)
        return false;
    const int s = sourceIndex(m_current);
    const Row row = rowAt(s);
    if (m_batch) {
        // A row that was inserted in this batch is unknown to the database, so there is nothing to
        // delete there later.
        if (row.pending != Pending::Inserted)
            m_deleted.append(row);
    } else if (!deleteRow(row)) {
        return false;
    }
    const int at = m_current;
    emit aboutToRemoveRow(at);
    removeSourceRow(s);
    rebuildVisible();
    emit rowRemoved(at);
    if (m_visible.isEmpty()) {
        m_current = -1;
        m_bof = m_eof = true;
    } else {
        // The row that moved up becomes current, or the new last one when the last was removed:
        // taking row 4 of five leaves the current row at 3.
        moveTo(qMin(at, int(m_visible.size()) - 1));
    }
    emit currentRowChanged(m_current);
    return true;
}

// An edit still in the buffer does not count; it gets its mark when it is posted.
bool Dataset::hasPendingUpdates() const
{
    return !m_deleted.isEmpty() || std::any_of(m_pending.begin(), m_pending.end(), [](Pending p) { return p != Pending::None; });
}

bool Dataset::applyUpdates()
{
    if (!post())
        return false;
    QList<std::pair<int, Row>> written;
    {
        // Each early return below leaves this scope without commit, so the transaction rolls back
        // and the database keeps none of the batch.
        Transaction t;
        if (!t.active())
            return false;
        // Deletions go first, so that a new or changed row can take over the key of a deleted one.
        for (const Row &r : m_deleted) {
            if (!deleteRow(r))
                return false;
        }
        for (int s = 0; s < m_pending.size(); ++s) {
            if (m_pending[s] == Pending::None)
                continue;
            // A copy: writeRow() fills in the new key and clears the mark on it, while the store
            // learns of that only after the commit.
            Row r = rowAt(s);
            if (!writeRow(r))
                return false;
            written.append({s, std::move(r)});
        }
        if (!t.commit())
            return false;
    }
    // Only now, so that a failed batch leaves every row pending as it was.
    for (const auto &[s, r] : written)
        storeRow(s, r);
    m_pending.clear();
    m_readKeys.clear();
    m_deleted.clear();
    return true;
}

void Dataset::cancelUpdates()
{
    // Reading again is what discards the changes. Without pending ones nothing is read, and an
    // edit in progress goes on.
    if (hasPendingUpdates())
        refresh();
}
