#include "platform/database.h"

#include "platform/messages.h"
#include "platform/password.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {
const QString kConnection = QStringLiteral("nurvo");
QString g_path;
int g_transactionDepth = 0;
// Set when an inner scope ends without commit: the outer one must not commit half a save.
bool g_rollbackOnly = false;

QString fileError(const QString &path, const QString &why)
{
    return QStringLiteral("无法打开数据库文件 %1：%2").arg(QDir::toNativeSeparators(path), why);
}
}

QString Db::open(const QString &path, const QString &databasePassword)
{
    close();
    const QFileInfo info(path);
    if (!info.exists())
        return fileError(path, QStringLiteral("文件不存在"));
    if (!info.isFile() || !info.isReadable() || !info.isWritable())
        return fileError(path, QStringLiteral("文件不可读写"));

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    // mode=rw: the driver would otherwise create an empty file in place of a lost one.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    QString uriPath = info.absoluteFilePath();
    uriPath.replace(u'%', QStringLiteral("%25")).replace(u'?', QStringLiteral("%3f")).replace(u'#', QStringLiteral("%23"));
    db.setDatabaseName(QStringLiteral("file:") + uriPath + QStringLiteral("?mode=rw"));
    QString error;
    if (!db.open()) {
        error = fileError(path, db.lastError().text());
    } else {
        QSqlQuery probe(db);
        if (!probe.exec(QStringLiteral("select count(*) from sqlite_master")))
            error = fileError(path, QStringLiteral("不是有效的数据库文件"));
        else if (!passwordMatches(db, databasePassword))
            error = fileError(path, QStringLiteral("数据库密码错误"));
        else {
            // Receipts and payments must survive a power cut.
            probe.exec(QStringLiteral("PRAGMA synchronous=FULL"));
            probe.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        }
    }
    if (!error.isEmpty()) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(kConnection);
        return error;
    }
    g_path = info.absoluteFilePath();
    return QString();
}

void Db::close()
{
    if (!QSqlDatabase::contains(kConnection))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(kConnection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(kConnection);
    g_path.clear();
    g_transactionDepth = 0;
    g_rollbackOnly = false;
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

bool Db::passwordMatches(QSqlDatabase &db, const QString &databasePassword)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select value from nurvo_meta where key='db_password'")) || !q.next())
        return false;
    return PasswordMatches(q.value(0).toString(), databasePassword);
}

void Db::reportError(const QString &what, const QString &errorText)
{
    Messages::error(QStringLiteral("数据库操作失败：%1\n%2").arg(errorText, what));
}

// Nested scopes join the outer transaction: only the outermost one commits or rolls back.
Transaction::Transaction()
{
    if (g_transactionDepth == 0) {
        QSqlDatabase db = Db::connection();
        if (!db.transaction()) {
            Db::reportError(QStringLiteral("BEGIN"), db.lastError().text());
            return;
        }
    }
    ++g_transactionDepth;
    m_active = true;
}

Transaction::~Transaction()
{
    if (!m_active)
        return;
    if (--g_transactionDepth == 0) {
        Db::connection().rollback();
        g_rollbackOnly = false;
    } else {
        g_rollbackOnly = true;
    }
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    m_active = false;
    if (--g_transactionDepth > 0)
        return true;
    QSqlDatabase db = Db::connection();
    if (g_rollbackOnly) {
        g_rollbackOnly = false;
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        Db::reportError(QStringLiteral("COMMIT"), db.lastError().text());
        db.rollback();
        return false;
    }
    return true;
}
