/*
 * Builds a new SQLite database from SQL held in the program's resources and changes the passwords
 * stored in existing ones. createDatabase works on a locked temporary in the target's folder and
 * renames it only after the whole build was committed, so a failed build leaves nothing under the
 * target's name. Both password changes go through changeCheckedFile, which opens the file with its
 * database password, runs the change and closes the connection. Errors travel as text, empty
 * meaning success, and a Result keeps the super operator's password only in that case.
 */
#include "schema/schema.h"

#include "platform/leftovers.h"
#include "platform/password.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QUuid>

#include <functional>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// A static library's resources are linked only when something names them.
static void initSchemaResources()
{
    // The macro declares a function of the global namespace, so it has to be used outside any
    // namespace; that is why this helper stands before the unnamed one.
    Q_INIT_RESOURCE(schema);
}

namespace {

// build writes the operator under this name and resetSuperPassword finds the row by it. Another
// name here would make the reset fail on databases already created.
const QString kSuperOperator = QStringLiteral("超级用户");

QString readResource(const QString &name)
{
    initSchemaResources();
    QFile file(QStringLiteral(":/schema/") + name);
    // A resource that cannot be opened reads as empty text, which build reports as missing.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Statements end at a semicolon outside '...', [...] and -- comments.
QStringList splitStatements(const QString &sql)
{
    // The text "select 'a;b'; -- c;d", a newline and "select 2" give two statements, select 'a;b'
    // and select 2. Block comments and trigger bodies are not recognised, so a semicolon inside
    // one would cut the statement.
    QStringList statements;
    QString current;
    enum { Plain, Quoted, Bracketed, Comment } state = Plain;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        switch (state) {
        case Plain:
            if (c == QLatin1Char('-') && i + 1 < sql.size() && sql[i + 1] == QLatin1Char('-')) {
                state = Comment;
                continue;
            }
            if (c == QLatin1Char(';')) {
                // Two semicolons in a row, or only a comment between them, add no empty statement.
                if (!current.trimmed().isEmpty())
                    statements << current.trimmed();
                current.clear();
                continue;
            }
            if (c == QLatin1Char('\''))
                state = Quoted;
            else if (c == QLatin1Char('['))
                state = Bracketed;
            break;
        case Quoted:
            if (c == QLatin1Char('\''))
                state = Plain; // a doubled quote just re-enters the string
            break;
        case Bracketed:
            if (c == QLatin1Char(']'))
                state = Plain;
            break;
        case Comment:
            // The closing newline falls through to the append below, so the words before and after
            // a comment stay apart.
            if (c == QLatin1Char('\n'))
                state = Plain;
            else
                continue;
            break;
        }
        current += c;
    }
    // The last statement may come without a semicolon.
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

QString generatePassword()
{
    // No look-alikes (0/O, 1/l/I): the password is read off a screen and typed.
    static const QString alphabet = QStringLiteral("abcdefghijkmnpqrstuvwxyzACDEFGHJKLMNPQRTUVWXY346789");
    QString password;
    // The system generator draws from the operating system's random source. The upper bound is
    // exclusive, so the index stays inside the alphabet.
    for (int i = 0; i < 16; ++i)
        password += alphabet[QRandomGenerator::system()->bounded(int(alphabet.size()))];
    return password;
}

QString uniqueConnectionName()
{
    // Qt keeps connections in one table by name, and adding a name already in use replaces the
    // earlier connection. A new name for each call keeps overlapping calls apart.
    return QStringLiteral("schema-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString sqlError(const QString &what, const QSqlError &error)
{
    return what + QStringLiteral(": ") + error.text();
}

// Fills an empty database; returns an error text or empty.
QString build(QSqlDatabase &db, const QString &superPassword, const QString &dbPassword)
{
    // One transaction covers the SQL files and both password rows. The error returns below leave
    // it open, and createDatabase rolls it back.
    if (!db.transaction())
        return sqlError(QStringLiteral("Cannot start a transaction"), db.lastError());
    QSqlQuery q(db);
    // The order matters: the tables must exist before the indexes and rows that refer to them. The
    // two inserts after the loop also need [操作人员] and nurvo_meta to be there.
    for (const QString &name : {QStringLiteral("tables.sql"), QStringLiteral("indexes.sql"),
                               QStringLiteral("meta.sql"), QStringLiteral("rows.sql")}) {
        const QString sql = readResource(name);
        if (sql.isEmpty())
            return QStringLiteral("The built-in SQL %1 is missing").arg(name);
        for (const QString &statement : splitStatements(sql)) {
            if (!q.exec(statement))
                return sqlError(QStringLiteral("Cannot run %1").arg(name), q.lastError());
        }
    }
    q.prepare(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values(:czry,:czmm)"));
    q.bindValue(QStringLiteral(":czry"), kSuperOperator);
    q.bindValue(QStringLiteral(":czmm"), EncodePassword(superPassword));
    if (!q.exec())
        return sqlError(QStringLiteral("Cannot write the super operator"), q.lastError());
    q.prepare(QStringLiteral("insert into nurvo_meta (key, value) values('db_password', :value)"));
    // The row is written even for an empty password, since changeDatabasePassword updates an
    // existing row and does not insert one.
    q.bindValue(QStringLiteral(":value"), EncodePassword(dbPassword));
    if (!q.exec())
        return sqlError(QStringLiteral("Cannot write the database password"), q.lastError());
    if (!db.commit())
        return sqlError(QStringLiteral("Cannot commit"), db.lastError());
    return {};
}

void removeSideFiles(const QString &databaseFile)
{
    // SQLite makes these files beside the database under its name plus a suffix. The temporary
    // file object removes only its own file, so they need removing by name.
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(databaseFile + QLatin1String(suffix));
}

// A file being built stays locked (flock) by the run building it; a run that was killed
// leaves one nobody locks, which the next run in that folder removes.
const QString kTempPattern = Leftovers::newDatabaseStem() + QStringLiteral("-XXXXXX");

// Locks the new temporary as its own: false when a sweep of another run removed it first.
bool lockAsOurs(QTemporaryFile &temp)
{
    struct stat opened {};
    struct stat named {};
    // A lock on the handle alone proves little, because the handle outlives the removal of the
    // file's name. Equal inode and device numbers show that the name still leads to the locked
    // file. LOCK_NB makes a lock held elsewhere a failure instead of a wait.
    return ::flock(temp.handle(), LOCK_EX | LOCK_NB) == 0 && ::fstat(temp.handle(), &opened) == 0
           && ::stat(QFile::encodeName(temp.fileName()).constData(), &named) == 0 && opened.st_ino == named.st_ino
           && opened.st_dev == named.st_dev;
}

} // namespace

Schema::Result Schema::createDatabase(const QString &path, const Options &options)
{
    Result result;
    const QFileInfo target(path);
    // exists follows a symbolic link and is false when the link's target is gone, so links are
    // tested separately.
    if (target.exists() || target.isSymLink()) {
        result.error = QStringLiteral("%1 already exists; a delivered database is only written as a new file")
                           .arg(QDir::toNativeSeparators(path));
        return result;
    }
    if (!target.absoluteDir().exists()) {
        result.error = QStringLiteral("The folder %1 does not exist")
                           .arg(QDir::toNativeSeparators(target.absolutePath()));
        return result;
    }

    // Runs before this call's own temporary exists, so the sweep cannot meet it in the short time
    // before it is locked.
    Leftovers::sweepNewDatabases(target.absolutePath());
    // Kept open while SQLite writes it by name: the lock marks it as this run's, and the
    // object removes it unless renamed.
    QTemporaryFile temp(target.absoluteDir().filePath(kTempPattern));
    if (!temp.open() || !lockAsOurs(temp)) {
        result.error = QStringLiteral("Cannot write in %1: %2")
                           .arg(QDir::toNativeSeparators(target.absolutePath()), temp.errorString());
        return result;
    }
    const QString tempPath = temp.fileName();

    // The database gets only the encoded form, so the result is how the caller learns a generated
    // password.
    result.superPassword = options.superPassword.isEmpty() ? generatePassword() : options.superPassword;
    const QString connection = uniqueConnectionName();
    {
        // The inner block ends the life of db before removeDatabase is called; Qt requires that no
        // copy of the connection is left by then.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(tempPath);
        if (!db.open())
            result.error = sqlError(QStringLiteral("Cannot open the new database"), db.lastError());
        else
            result.error = build(db, result.superPassword, options.dbPassword);
        if (!result.error.isEmpty() && db.isOpen())
            db.rollback();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);

    // Never replaces anything that appeared at the target meanwhile.
    if (result.error.isEmpty()) {
        // Source and target share a folder, so the rename stays within one file system and no
        // half-copied database appears under the final name.
        if (temp.rename(target.absoluteFilePath()))
            temp.setAutoRemove(false); // it would otherwise follow the file to its new name
        else
            result.error = QStringLiteral("Cannot create %1: %2").arg(QDir::toNativeSeparators(path), temp.errorString());
    }
    if (!result.error.isEmpty()) {
        removeSideFiles(tempPath);
        result.superPassword.clear();
    }
    return result;
}

namespace {
// Runs a change on an existing file once the checks the program makes when it opens the file
// have passed; returns their refusal or the change's error.
QString changeCheckedFile(const QString &path, const QString &dbPassword,
                          const std::function<QString(QSqlDatabase &)> &change)
{
    const QString connection = uniqueConnectionName();
    QString error = Db::openConnection(connection, path, dbPassword, Db::Access::ReadWrite);
    if (error.isEmpty()) {
        // The false argument fetches the connection without opening it again. The handle lives
        // only in this block, so it is gone when the connection is closed.
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        error = change(db);
    }
    // Reached after a refused opening as well as after a change, so neither path leaves the
    // connection name behind.
    Db::closeConnection(connection);
    return error;
}
}

QString Schema::changeDatabasePassword(const QString &path, const QString &oldPassword,
                                       const QString &newPassword)
{
    return changeCheckedFile(path, oldPassword, [&newPassword](QSqlDatabase &db) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("update nurvo_meta set value=:value where key='db_password'"));
        q.bindValue(QStringLiteral(":value"), EncodePassword(newPassword));
        // An update that matches no row is still a success in SQL, so the count has to be exactly
        // 1 before the password counts as stored.
        if (!q.exec() || q.numRowsAffected() != 1)
            return sqlError(QStringLiteral("Cannot store the new database password"), q.lastError());
        return QString();
    });
}

Schema::Result Schema::resetSuperPassword(const QString &path, const QString &dbPassword, const QString &superPassword)
{
    Result result;
    // Held in a local until the update has succeeded, so a failed reset returns no password that
    // does not work.
    const QString password = superPassword.isEmpty() ? generatePassword() : superPassword;
    result.error = changeCheckedFile(path, dbPassword, [&](QSqlDatabase &db) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("update [操作人员] set [操作密码]=:czmm where [操作人员]=:czry"));
        q.bindValue(QStringLiteral(":czmm"), EncodePassword(password));
        q.bindValue(QStringLiteral(":czry"), kSuperOperator);
        if (!q.exec())
            return sqlError(QStringLiteral("Cannot store the new password"), q.lastError());
        // Here the statement itself ran, so there is no driver error to show and the message names
        // the file and the operator instead.
        if (q.numRowsAffected() != 1)
            return QStringLiteral("%1 has no super operator %2").arg(QDir::toNativeSeparators(path), kSuperOperator);
        return QString();
    });
    if (result.error.isEmpty())
        result.superPassword = password;
    return result;
}

QStringList Schema::tableNames()
{
    // The resource is parsed on the first call only; later calls return the same list.
    static const QStringList names = [] {
        QStringList list;
        // The match is exact: capitals, single spaces and a bracketed name. "CREATE TABLE [abc]"
        // yields abc, while a table declared in another form would be built but not listed here.
        static const QRegularExpression create(QStringLiteral("CREATE TABLE \\[([^\\]]+)\\]"));
        auto it = create.globalMatch(readResource(QStringLiteral("tables.sql")));
        while (it.hasNext())
            list << it.next().captured(1);
        return list;
    }();
    return names;
}
