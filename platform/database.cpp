#include "platform/database.h"

#include "platform/messages.h"
#include "platform/password.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>

#include <sqlite3.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace {
QString g_path;
// Connections opened read-only: their transactions only read and cannot take the write lock.
QSet<QString> g_readOnly;
// The check of every page of the program's file, run beside the start-up: on a home of ten
// years it reads for most of a second, which nobody should wait for before the login window.
// Each open has its serial; a finding of an earlier open is not told.
std::optional<std::shared_future<QString>> g_check;
quint64 g_openSerial = 0;
bool g_damageTold = false;
// The check of the current open has ended and been told; who waits for that meanwhile.
bool g_checkTold = false;
std::vector<std::function<void(const QString &)>> g_afterCheck;

// The check holds a read lock for as long as it reads, and a commit cannot end while another
// connection holds one: a write of the program that finds the check in its way stops it, and the
// check begins again once the writes have let it be for a while. So no save waits for a whole
// check, and the check still reads every page in the end.
struct CheckInTheWay {
    std::mutex mutex;
    std::condition_variable wake;
    sqlite3 *reading = nullptr; // the check's connection while its statement runs
    bool stop = false;          // the open it checks is closing
    bool awaited = false;       // the program waits for its finding, and may hold the file meanwhile
    std::chrono::steady_clock::time_point lastWait;
};
// Never destroyed: a check still reading when the process ends uses it until its last page.
CheckInTheWay &g_inTheWay = *new CheckInTheWay;
constexpr std::chrono::milliseconds kQuietBeforeCheck{200};

// SQLite's primary result code of a failed statement, -1 when the driver gave none.
int primaryCode(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code & 0xff : -1;
}

sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// SQLite's own busy timeout, the same waits, after stopping the check if it holds the lock.
int waitForLock(void *, int count)
{
    {
        std::lock_guard lock(g_inTheWay.mutex);
        g_inTheWay.lastWait = std::chrono::steady_clock::now();
        if (g_inTheWay.reading)
            sqlite3_interrupt(g_inTheWay.reading);
    }
    static constexpr int kDelays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    constexpr int kSteps = int(std::size(kDelays));
    int waited = 0;
    for (int i = 0; i < count; ++i)
        waited += kDelays[qMin(i, kSteps - 1)];
    if (waited >= Db::kBusyTimeoutMs)
        return 0;
    sqlite3_sleep(qMin(kDelays[qMin(count, kSteps - 1)], Db::kBusyTimeoutMs - waited));
    return 1;
}

struct PageCheck {
    QString found;
    bool stopped = false; // by a writer, or by the close
    bool busy = false;    // a writer kept the file from being read
};

PageCheck checkPages(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("PRAGMA main.quick_check")) && q.next()) {
        const QString first = q.value(0).toString();
        return {first == QLatin1String("ok") ? QString() : first};
    }
    const int code = primaryCode(q.lastError());
    if (code == SQLITE_INTERRUPT)
        return {QString(), true};
    // A write kept the file from being read: nothing is known against it.
    if (code == SQLITE_BUSY)
        return {QString(), false, true};
    return {q.lastError().text()};
}

// Its finding would not be told: it need not read on. Waits for its thread to end.
void stopCheck()
{
    if (!g_check)
        return;
    {
        std::lock_guard lock(g_inTheWay.mutex);
        g_inTheWay.stop = true;
        if (g_inTheWay.reading)
            sqlite3_interrupt(g_inTheWay.reading);
    }
    g_inTheWay.wake.notify_all();
    g_check->wait();
}

QString checkUntilRead(const QSqlDatabase &db)
{
    sqlite3 *handle = handleOf(db);
    for (;;) {
        {
            std::unique_lock lock(g_inTheWay.mutex);
            while (!g_inTheWay.stop && std::chrono::steady_clock::now() < g_inTheWay.lastWait + kQuietBeforeCheck)
                g_inTheWay.wake.wait_until(lock, g_inTheWay.lastWait + kQuietBeforeCheck);
            if (g_inTheWay.stop)
                return QString();
            g_inTheWay.reading = handle;
        }
        const PageCheck check = checkPages(db);
        {
            std::lock_guard lock(g_inTheWay.mutex);
            g_inTheWay.reading = nullptr;
        }
        if (check.stopped)
            continue;
        // Tried again, unless the program waits for the finding: it may be what holds the file.
        if (check.busy) {
            std::lock_guard lock(g_inTheWay.mutex);
            if (!g_inTheWay.awaited)
                continue;
        }
        return check.found;
    }
}

// What the transactions of one open connection share. A closed connection's state goes;
// the next one of that name gets a new generation, which the old scopes do not match.
struct TransactionState {
    quint64 generation = 0;
    const QSqlDriver *driver = nullptr;
    int depth = 0;
    // Set when an inner scope ends without commit: the outer one must not commit half a save.
    bool rollbackOnly = false;
    // Scopes whose BEGIN failed and that are still alive: the connection takes no writes.
    int refused = 0;
    QString queryOnlyBefore;
};
QHash<QString, TransactionState> g_states;
quint64 g_lastGeneration = 0;

// A connection removed and added again without closeConnection() has a new driver: its
// old state is not carried over.
TransactionState &stateOf(const QString &connectionName, const QSqlDriver *driver)
{
    auto it = g_states.find(connectionName);
    if (it != g_states.end() && it->driver != driver) {
        g_states.erase(it);
        it = g_states.end();
    }
    if (it == g_states.end()) {
        it = g_states.insert(connectionName, TransactionState{});
        it->generation = ++g_lastGeneration;
        it->driver = driver;
    }
    return *it;
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// mode=rw: the driver would otherwise create an empty file in place of a lost one.
QString fileUri(const QFileInfo &info, Db::Access access)
{
    QString uriPath = info.absoluteFilePath();
    uriPath.replace(u'%', QStringLiteral("%25")).replace(u'?', QStringLiteral("%3f")).replace(u'#', QStringLiteral("%23"));
    return QStringLiteral("file:") + uriPath
           + (access == Db::Access::ReadOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw"));
}

QString damageText(const QString &path, const QString &found)
{
    return QStringLiteral("数据库文件 %1 已损坏：%2\n请不要再录入数据，立即用“数据恢复”从备份恢复；"
                          "恢复之前程序不保存任何收款。")
        .arg(native(path), found);
}

// In a thread of its own, on a read-only connection of its own.
QString checkEveryPage(const QString &path, quint64 serial)
{
    const QString name = QStringLiteral("nurvo-open-check-%1").arg(serial);
    QString found;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(Db::kBusyTimeoutMs));
        db.setDatabaseName(fileUri(QFileInfo(path), Db::Access::ReadOnly));
        if (db.open()) {
            // Each page is read once: a page cache of the default size would only be held
            // while the program works, on a large home well past its login.
            QSqlQuery(db).exec(QStringLiteral("PRAGMA cache_size=-256"));
            found = checkUntilRead(db);
        } else {
            found = db.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app,
            [serial] {
                if (serial != g_openSerial)
                    return;
                const QString damage = Db::damage();
                if (!damage.isEmpty() && !g_damageTold) {
                    g_damageTold = true;
                    Messages::error(damage);
                }
                g_checkTold = true;
                const auto waiting = std::exchange(g_afterCheck, {});
                for (const auto &then : waiting)
                    then(damage);
            },
            Qt::QueuedConnection);
    return found;
}

QString fileError(const QString &path, const QString &why)
{
    return QStringLiteral("无法打开数据库文件 %1：%2").arg(native(path), why);
}

// Another connection or program holds the file: SQLITE_BUSY or SQLITE_LOCKED, also as an
// extended code.
bool isLocked(const QSqlError &error)
{
    const int code = primaryCode(error);
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// Another connection's write outlasted the busy timeout.
bool isBusy(const QSqlError &error)
{
    return primaryCode(error) == SQLITE_BUSY;
}

QString busyText()
{
    return QStringLiteral("数据库正忙：另一个程序正在写入数据库，等候%1秒后仍未结束，本次操作没有完成，请稍后重试")
        .arg(Db::kBusyTimeoutMs / 1000);
}

QString lockedText()
{
    return QStringLiteral("文件正被其他程序锁定，请关闭使用该文件的程序后重试");
}

QString folderText(const QString &folder)
{
    return QStringLiteral("程序不能在数据文件夹 %1 中写入（数据库要在文件旁建立日志文件），"
                          "请让该文件夹可以写入，并检查磁盘空间")
        .arg(native(folder));
}

// The folder SQLite makes its journal in: beside the file its links lead to.
QString journalFolder(const QFileInfo &file)
{
    return QFileInfo(file.canonicalFilePath()).absolutePath();
}

// A real file made and removed: the permission bits alone do not tell (root, read-only mounts,
// immutable folders).
bool folderTakesFiles(const QString &folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".nurvo-probe-XXXXXX")));
    return probe.open();
}

bool pragmaReads(QSqlDatabase &db, const QString &set, const QString &read, const QString &expected, QSqlError &error)
{
    QSqlQuery q(db);
    bool done = q.exec(set);
    q.finish();
    done = done && q.exec(read) && q.next() && q.value(0).toString().compare(expected, Qt::CaseInsensitive) == 0;
    error = q.lastError();
    return done;
}

// The password is checked in a thread of its own while `meanwhile` runs, with the connection
// taking no write until it is known to match.
bool passwordMatches(QSqlDatabase &db, const QString &stored, const QString &databasePassword,
                     const std::function<void()> &meanwhile)
{
    if (!meanwhile)
        return PasswordMatches(stored, databasePassword);
    auto verdict = std::async(std::launch::async, PasswordMatches, stored, databasePassword);
    QSqlQuery q(db);
    const bool reading = q.exec(QStringLiteral("PRAGMA query_only=1"));
    if (reading)
        meanwhile();
    const bool matches = verdict.get();
    return q.exec(QStringLiteral("PRAGMA query_only=0")) && reading && matches;
}

// The checks in order: nothing is written before the password is known to match.
QString checkOpened(QSqlDatabase &db, const QFileInfo &file, const QString &databasePassword, Db::Access access,
                    const std::function<void()> &meanwhile)
{
    const QString path = file.filePath();
    QSqlQuery q(db);
    // An empty file opens as an empty database: it is no one's database either.
    if (!q.exec(QStringLiteral("select count(*) from sqlite_master")) || !q.next() || q.value(0).toInt() == 0)
        return fileError(path, isLocked(q.lastError()) ? lockedText() : QStringLiteral("不是有效的数据库文件"));
    q.finish();
    if (!q.exec(QStringLiteral("select value from nurvo_meta where key='db_password'"))) {
        if (isLocked(q.lastError()))
            return fileError(path, lockedText());
        return fileError(path, QStringLiteral("这是其他程序的数据库，不是本系统的数据库文件"));
    }
    if (!q.next())
        return fileError(path, QStringLiteral("这是其他程序的数据库，不是本系统的数据库文件"));
    const QString stored = q.value(0).toString();
    q.finish();
    if (!passwordMatches(db, stored, databasePassword, meanwhile))
        return fileError(path, QStringLiteral("数据库密码错误"));

    QSqlError error;
    if (access == Db::Access::ReadOnly) {
        if (!pragmaReads(db, QStringLiteral("PRAGMA query_only=1"), QStringLiteral("PRAGMA query_only"),
                         QStringLiteral("1"), error))
            return fileError(path, QStringLiteral("无法以只读方式打开"));
        return QString();
    }
    // Receipts and payments must survive a power cut; the journal beside the file is what
    // the backup and the restore expect.
    if (!pragmaReads(db, QStringLiteral("PRAGMA synchronous=FULL"), QStringLiteral("PRAGMA synchronous"),
                     QStringLiteral("2"), error)
        || !pragmaReads(db, QStringLiteral("PRAGMA journal_mode=DELETE"), QStringLiteral("PRAGMA journal_mode"),
                        QStringLiteral("delete"), error)) {
        if (isLocked(error))
            return fileError(path, lockedText());
        return fileError(path, QStringLiteral("数据库不接受安全写入设置（synchronous=FULL，journal_mode=DELETE）"));
    }
    // A row written and undone (an unchanged row never reaches the disk): it makes the journal,
    // so whatever stops the program writing (the folder, the disk, the file system) shows now
    // and not in the middle of a save.
    if (!db.transaction())
        return fileError(path, isLocked(db.lastError()) ? lockedText() : folderText(journalFolder(file)));
    const bool wrote = q.exec(QStringLiteral("insert or replace into nurvo_meta (key, value) values('write check', '')"));
    const QSqlError writeError = q.lastError();
    q.finish();
    db.rollback();
    if (!wrote)
        return fileError(path, isLocked(writeError) ? lockedText() : folderText(journalFolder(file)));
    return QString();
}

// The TEMP twin of each scratch table, made as the file makes it: unqualified names then
// reach the twin, in every statement of this connection. On failure the caller closes the
// connection, which ends the transaction.
QString shadowScratchTables(QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!db.transaction())
        return db.lastError().text();
    for (const QString &table : Db::kScratchTables) {
        QStringList statements;
        q.prepare(QStringLiteral("select type, name, sql from main.sqlite_master where tbl_name=? and sql is not null "
                                 "order by type='index'"));
        q.addBindValue(table);
        if (!q.exec())
            return q.lastError().text();
        while (q.next()) {
            QString sql = q.value(2).toString();
            const bool index = q.value(0).toString() == QLatin1String("index");
            const qsizetype at = sql.indexOf(index ? QLatin1String("INDEX") : QLatin1String("TABLE"), 0, Qt::CaseInsensitive);
            if (index) {
                // Into temp with its table, under a name of its own: VACUUM INTO, the backup, refuses
                // a file's index name that a temp index also has.
                const QString name = q.value(1).toString();
                qsizetype from = at < 0 ? -1 : sql.indexOf(name, at);
                if (from < 0)
                    return QStringLiteral("cannot copy: ") + sql;
                qsizetype to = from + name.size();
                if (from > 0 && QStringView(u"[\"`").contains(sql.at(from - 1)))
                    --from, ++to;
                sql.replace(from, to - from, QStringLiteral("temp.[%1 scratch]").arg(name));
            } else if (at >= 0) {
                sql.insert(at, QStringLiteral("TEMP "));
            } else {
                return QStringLiteral("cannot copy: ") + sql;
            }
            statements << sql;
        }
        if (statements.isEmpty())
            continue; // a file without it: nothing to shadow
        statements << QStringLiteral("insert into temp.[%1] select * from main.[%1]").arg(table);
        for (const QString &sql : std::as_const(statements))
            if (!q.exec(sql))
                return sql + u'\n' + q.lastError().text();
    }
    q.finish();
    return db.commit() ? QString() : db.lastError().text();
}
}

QString Db::openConnection(const QString &connectionName, const QString &path, const QString &databasePassword,
                           Access access, const std::function<void()> &whilePasswordIsChecked)
{
    closeConnection(connectionName);
    const QFileInfo info(path);
    if (!info.exists())
        return fileError(path, QStringLiteral("文件不存在"));
    if (!info.isFile() || !info.isReadable() || (access == Access::ReadWrite && !info.isWritable()))
        return fileError(path, QStringLiteral("文件不可读写"));
    if (access == Access::ReadWrite && !folderTakesFiles(journalFolder(info)))
        return fileError(path, folderText(journalFolder(info)));

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setConnectOptions(access == Access::ReadOnly
                             ? QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs)
                             : QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    db.setDatabaseName(fileUri(info, access));
    const QString error = db.open() ? checkOpened(db, info, databasePassword, access, whilePasswordIsChecked)
                                    : fileError(path, isLocked(db.lastError()) ? lockedText() : db.lastError().text());
    if (!error.isEmpty()) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
    } else if (access == Access::ReadOnly) {
        g_readOnly.insert(connectionName);
    } else if (sqlite3 *handle = handleOf(db)) {
        sqlite3_busy_handler(handle, waitForLock, nullptr);
    }
    return error;
}

void Db::closeConnection(const QString &connectionName)
{
    g_states.remove(connectionName);
    g_readOnly.remove(connectionName);
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

namespace {
QStringList shadowedTables(QSqlQuery &q)
{
    QStringList present;
    if (q.exec(QStringLiteral("select name from temp.sqlite_master where type='table'")))
        while (q.next())
            if (Db::kScratchTables.contains(q.value(0).toString()))
                present << q.value(0).toString();
    return present;
}

// The twins are renamed while VACUUM INTO runs: it would resolve the file's index
// statements to the twin of the same name, and a second copy would then fail.
QString renameTwins(QSqlQuery &q, const QStringList &tables, bool away)
{
    QString why;
    for (const QString &table : tables) {
        const QString from = away ? table : table + QStringLiteral(" scratch"), to = away ? table + QStringLiteral(" scratch") : table;
        if (!q.exec(QStringLiteral("ALTER TABLE temp.[%1] RENAME TO [%2]").arg(from, to)) && why.isEmpty())
            why = q.lastError().text();
    }
    return why;
}

// The rows the connection sees in its scratch tables, put into the copy.
QString copyTwinRows(QSqlQuery &q, const QStringList &tables, const QString &path)
{
    const QString image = QStringLiteral("nurvo_image");
    q.prepare(QStringLiteral("ATTACH ? AS ") + image);
    q.addBindValue(path);
    if (!q.exec())
        return q.lastError().text();
    // The copy is a new file the caller syncs and checks whole; its own commit need not wait for the disk.
    QString why;
    for (const QString &sql : {QStringLiteral("PRAGMA %1.synchronous=OFF"), QStringLiteral("PRAGMA %1.journal_mode=MEMORY")})
        if (why.isEmpty() && !q.exec(sql.arg(image)))
            why = q.lastError().text();
    if (why.isEmpty() && !q.exec(QStringLiteral("BEGIN")))
        why = q.lastError().text();
    for (const QString &table : tables)
        for (const QString &sql : {QStringLiteral("delete from %1.[%2]"), QStringLiteral("insert into %1.[%2] select * from temp.[%2]")})
            if (why.isEmpty() && !q.exec(sql.arg(image, table)))
                why = q.lastError().text();
    if (why.isEmpty() && !q.exec(QStringLiteral("COMMIT")))
        why = q.lastError().text();
    if (!why.isEmpty())
        q.exec(QStringLiteral("ROLLBACK"));
    if (!q.exec(QStringLiteral("DETACH ") + image) && why.isEmpty())
        why = q.lastError().text();
    return why;
}
}

QString Db::vacuumInto(QSqlDatabase db, const QString &path)
{
    QSqlQuery q(db);
    const QStringList twins = shadowedTables(q);
    QString why = renameTwins(q, twins, true);
    if (why.isEmpty()) {
        // The path is a bound value: no character of a folder name reaches the SQL.
        if (!q.prepare(QStringLiteral("VACUUM INTO ?")))
            why = q.lastError().text();
        q.addBindValue(path);
        if (why.isEmpty() && !q.exec())
            why = q.lastError().text();
        q.finish();
    }
    if (const QString back = renameTwins(q, twins, false); why.isEmpty())
        why = back;
    if (why.isEmpty())
        why = copyTwinRows(q, twins, path);
    return why;
}

QString Db::copyScratchRows(QSqlDatabase db, const QString &path)
{
    QSqlQuery q(db);
    return copyTwinRows(q, shadowedTables(q), path);
}

QString Db::open(const QString &path, const QString &databasePassword, const std::function<void()> &whilePasswordIsChecked)
{
    close();
    QString error = openConnection(kConnection, path, databasePassword, Access::ReadWrite, whilePasswordIsChecked);
    if (error.isEmpty()) {
        QSqlDatabase db = connection();
        if (const QString why = shadowScratchTables(db); !why.isEmpty()) {
            error = fileError(path, why);
            closeConnection(kConnection);
            return error;
        }
    }
    if (!error.isEmpty())
        return error;
    g_path = QFileInfo(path).absoluteFilePath();
    // Opened all the same: the restore that mends it runs inside the program.
    g_damageTold = false;
    g_checkTold = false;
    g_afterCheck.clear();
    {
        std::lock_guard lock(g_inTheWay.mutex);
        g_inTheWay.stop = false;
    }
    // Before the driver's own state goes with the application.
    static const bool stopsAtExit = (qAddPostRoutine(stopCheck), true);
    Q_UNUSED(stopsAtExit);
    g_check = std::async(std::launch::async, checkEveryPage, g_path, ++g_openSerial).share();
    return QString();
}

void Db::close()
{
    closeConnection(kConnection);
    g_path.clear();
    if (g_check) {
        stopCheck();
        g_check.reset();
    }
    g_afterCheck.clear();
    ++g_openSerial;
}

bool Db::isOpen()
{
    return QSqlDatabase::contains(kConnection) && QSqlDatabase::database(kConnection, false).isOpen();
}

QString Db::path()
{
    return g_path;
}

QSqlDatabase Db::connection()
{
    return QSqlDatabase::database(kConnection, false);
}

void Db::releaseCache()
{
    if (sqlite3 *handle = isOpen() ? handleOf(connection()) : nullptr)
        sqlite3_db_release_memory(handle);
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

QString Db::damageOf(const QSqlDatabase &db)
{
    return checkPages(db).found;
}

void Db::afterCheck(std::function<void(const QString &damage)> then)
{
    if (!g_check)
        return;
    if (g_checkTold)
        then(damage());
    else
        g_afterCheck.push_back(std::move(then));
}

QString Db::damage()
{
    if (!g_check)
        return QString();
    const auto awaiting = [](bool on) {
        std::lock_guard lock(g_inTheWay.mutex);
        g_inTheWay.awaited = on;
    };
    awaiting(true);
    const QString found = g_check->get();
    awaiting(false);
    return found.isEmpty() ? QString() : damageText(g_path, found);
}

void Db::reportError(const QString &what, const QString &errorText)
{
    Messages::error(QStringLiteral("数据库操作失败：%1\n%2").arg(errorText, what));
}

void Db::reportError(const QString &what, const QSqlError &error)
{
    reportError(what, errorText(error));
}

QString Db::errorText(const QSqlError &error)
{
    return isBusy(error) ? busyText() : error.text();
}

Transaction::Transaction() : m_connection(Db::kConnection)
{
    begin();
}

Transaction::Transaction(const QSqlDatabase &db) : m_connection(db.connectionName())
{
    begin();
}

void Transaction::begin()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    TransactionState &state = stateOf(m_connection, db.driver());
    m_generation = state.generation;
    if (state.refused == 0 && state.depth > 0 && db.isOpen()) {
        ++state.depth;
        m_active = true;
        return;
    }
    QSqlQuery begin(db);
    if (state.refused == 0 && db.isOpen()
        && begin.exec(g_readOnly.contains(m_connection) ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"))) {
        state.depth = 1;
        state.rollbackOnly = false;
        m_active = true;
        return;
    }
    if (state.refused == 0) {
        if (db.isOpen())
            Db::reportError(QStringLiteral("BEGIN"), begin.lastError());
        else
            Db::reportError(QStringLiteral("BEGIN"), QStringLiteral("数据库未打开"));
        // What the caller writes next would be committed row by row: refuse it until this
        // scope ends.
        QSqlQuery q(db);
        if (db.isOpen() && q.exec(QStringLiteral("PRAGMA query_only")) && q.next()) {
            state.queryOnlyBefore = q.value(0).toString();
            q.finish();
            q.exec(QStringLiteral("PRAGMA query_only=1"));
        }
    }
    ++state.refused;
    m_refused = true;
}

bool Transaction::current() const
{
    const auto it = g_states.constFind(m_connection);
    return it != g_states.cend() && it->generation == m_generation
           && it->driver == QSqlDatabase::database(m_connection, false).driver();
}

Transaction::~Transaction()
{
    if (!current())
        return;
    TransactionState &state = g_states[m_connection];
    if (m_refused) {
        if (--state.refused == 0 && !state.queryOnlyBefore.isEmpty()) {
            QSqlQuery q(QSqlDatabase::database(m_connection, false));
            q.exec(QStringLiteral("PRAGMA query_only=") + (state.queryOnlyBefore == QLatin1String("1") ? u'1' : u'0'));
            state.queryOnlyBefore.clear();
        }
        return;
    }
    if (!m_active)
        return;
    if (--state.depth == 0) {
        QSqlDatabase::database(m_connection, false).rollback();
        state.rollbackOnly = false;
    } else {
        state.rollbackOnly = true;
    }
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    m_active = false;
    if (!current())
        return false;
    TransactionState &state = g_states[m_connection];
    if (--state.depth > 0)
        return true;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (state.rollbackOnly) {
        state.rollbackOnly = false;
        db.rollback();
        return false;
    }
    // Run as a statement: the driver's own commit drops the code that tells a busy file.
    QSqlQuery commit(db);
    if (!commit.exec(QStringLiteral("COMMIT"))) {
        // A full disk has undone the transaction already, so the ROLLBACK after it fails too:
        // its error would hide the real reason.
        const QSqlError error = commit.lastError();
        commit.finish();
        db.rollback();
        Db::reportError(QStringLiteral("COMMIT"), error);
        return false;
    }
    return true;
}
