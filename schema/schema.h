// The delivered database: a new file with the program's tables and delivered rows.
#pragma once

#include "platform/database.h"

#include <QString>
#include <QStringList>

namespace Schema {

struct Options {
    QString superPassword; // empty: generate one
    QString dbPassword = Db::kDefaultPassword;
};

struct Result {
    QString error;         // empty on success
    QString superPassword; // the one used (generated or given)
};

// Writes a new delivered database file; refuses an existing path. Builds it in a
// temporary file beside the target and renames it, so a failure leaves nothing.
Result createDatabase(const QString &path, const Options &options = {});

// Replaces the stored database password of an existing file after the checks the program
// makes when it opens the file, with the old password. Returns an empty text on success,
// else what went wrong (the file unchanged).
QString changeDatabasePassword(const QString &path, const QString &oldPassword,
                               const QString &newPassword);

// Gives the super operator 超级用户 of an existing file a new password (generated when
// superPassword is empty), after the checks the program makes when it opens the file.
Result resetSuperPassword(const QString &path, const QString &dbPassword, const QString &superPassword);

// The names of the program's tables (the 57), in creation order.
QStringList tableNames();

}
