// The one connection to the program's database file, and scoped transactions on it.
#pragma once

#include <QSqlDatabase>
#include <QString>

namespace Db {
// The database password setting's default: the password of the delivered file.
inline const QString kDefaultPassword = QStringLiteral("xr41pk93moda");

// Opens an existing database file as the program's connection. Never creates a file:
// a missing or unreadable file, a file that is not a database, or a database password
// that does not match the one stored in the file gives an error text naming the file.
// Returns an empty text on success.
QString open(const QString &path, const QString &databasePassword);
void close();
bool isOpen();
QString path();
QSqlDatabase connection();
// Checks a database password against the hash stored in an open file.
bool passwordMatches(QSqlDatabase &db, const QString &databasePassword);

// Shows a database error the way the program shows every failed statement.
void reportError(const QString &what, const QString &errorText);
}

// Rolls back in its destructor unless commit() was called.
class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    bool commit();
    bool active() const { return m_active; }

private:
    bool m_active = false;
};
