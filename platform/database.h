// The program's connections to its database file, and scoped transactions on them.
#pragma once

#include <functional>

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

namespace Db {
// The database password setting's default: the password of the delivered file.
inline const QString kDefaultPassword = QStringLiteral("xr41pk93moda");
// The name of the program's own connection.
inline const QString kConnection = QStringLiteral("nurvo");

enum class Access { ReadWrite, ReadOnly };

// Opens an existing database file as the connection of that name. Never creates a file.
// Refuses, with a text naming the file: a missing or unreadable file, a file another
// program holds locked, a file that is not a database, a database of another program, a
// wrong database password; for ReadWrite also a folder the program cannot write (the
// journal is made beside the file, so the folder is named), a file that takes no write, and
// safe-write settings the file does not take. Returns an empty text on success.
// `whilePasswordIsChecked` runs while the database password is checked in a thread of its own
// (it takes a while: the password is stored as a slow hash); the connection is open meanwhile
// but takes no write, and when the password does not match it is closed afterwards.
QString openConnection(const QString &connectionName, const QString &path, const QString &databasePassword,
                       Access access, const std::function<void()> &whilePasswordIsChecked = {});
// Closes the connection and ends its transactions: a Transaction begun on it does nothing
// afterwards, even once a connection of the same name is open again.
void closeConnection(const QString &connectionName);

// Tables the program fills for one window or printout and reads back in the same session.
// The program's connection gives each a TEMP table of the same name (with the file's rows
// and indexes copied in at open): what is written there never waits for the disk.
inline const QStringList kScratchTables = {
    QStringLiteral("临时老人亲属"), QStringLiteral("临时初始费"), QStringLiteral("临时缴费明细"),
    QStringLiteral("临时缴费明细1"), QStringLiteral("老人欠费清单"), QStringLiteral("生日提醒"),
};

// VACUUM INTO path, a new file: a copy of the connection's file holding the rows the
// connection sees in its scratch tables, as the program showed them. Returns an empty text
// on success.
QString vacuumInto(QSqlDatabase db, const QString &path);
// The rows the connection sees in its scratch tables, put into the file at path: a copy of its
// file that another connection made.
QString copyScratchRows(QSqlDatabase db, const QString &path);

// The same for the program's connection, with its scratch tables (which do not exist yet
// while `whilePasswordIsChecked` runs).
QString open(const QString &path, const QString &databasePassword, const std::function<void()> &whilePasswordIsChecked = {});
void close();
bool isOpen();
QString path();
QSqlDatabase connection();
// Hands back the pages the program's connection holds in its cache and no statement uses:
// after a scan of the whole home they are pages no window reads again soon.
void releaseCache();

// How long a statement waits for another connection's write to end before it gives up.
inline constexpr int kBusyTimeoutMs = 5000;

// What a check of every page of the file finds wrong; empty when it is sound, or when another
// writer kept it from being read. Costs a read of the whole file.
QString damageOf(const QSqlDatabase &db);
// What the check that the program's open starts found, as the operator is told it (naming the
// file and the restore); empty while the file is sound. Waits for the check to end. The check
// tells it in a box of its own as soon as it ends; the program books no payment meanwhile.
// A write of the program that finds the check holding the file stops it instead of waiting, and
// the check reads again from the start once writes have paused.
QString damage();
// Runs `then` with what damage() gives once the open's check has ended and been told, without
// waiting for it: at once when it has. Nothing runs for an open closed before its check ended.
void afterCheck(std::function<void(const QString &damage)> then);

// Shows a database error the way the program shows every failed statement.
void reportError(const QString &what, const QString &errorText);
// The same for an error of the driver; a write that waited in vain is told as a busy database.
void reportError(const QString &what, const QSqlError &error);
// The operator's text of an error of the driver.
QString errorText(const QSqlError &error);
}

// Begins IMMEDIATE, so that a save waits for another writer up to the busy timeout instead of
// failing when its first write finds the file taken (read-only connections begin deferred).
// Rolls back in its destructor unless commit() was called. Nested scopes on one connection
// join the outermost, which alone commits; an inner one ending without commit makes the
// outer commit roll back. When the transaction cannot begin, active() is false, commit()
// returns false, and the connection refuses every write until the scope ends.
class Transaction {
public:
    Transaction(); // on the program's connection
    explicit Transaction(const QSqlDatabase &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    bool commit();
    bool active() const { return m_active; }

private:
    void begin();
    bool current() const;

    QString m_connection;
    quint64 m_generation = 0;
    bool m_active = false;
    bool m_refused = false;
};
