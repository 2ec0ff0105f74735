/*
 * Gives each test a private run of the program: a temporary folder, a copy of a database made once
 * per process, a clock set to a known moment, and scripted replies to messages and modal windows.
 * Construction installs these in process-wide places such as Db, Clock, Messages and Modal, and
 * destruction resets them, so two harnesses must not be alive at once. Trouble in setup or in a
 * query is printed as a warning, which the message handler turns into a failure while a test
 * function runs. The other helpers query the open database, type into fields and measure grid
 * columns.
 */
#include "tests/harness/harness.h"

#include "platform/clock.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/modal.h"
#include "schema/schema.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QWidget>
#include <QtTest>

namespace {
QtMessageHandler g_testlibHandler = nullptr;

void failingHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool fault = (type == QtWarningMsg || type == QtCriticalMsg) && QTest::currentTestFunction()
        && !message.startsWith(QLatin1String("This plugin does not support "));
    // Qt Test checks the expected messages before the ones that fail, so an ignored warning
    // still passes; a critical message has no such list.
    if (fault && type == QtWarningMsg)
        QTest::failOnWarning(qUtf8Printable(message));
    // A warning fails the test only once it reaches Qt Test's handler here, so failOnWarning() has
    // to be registered before this call.
    if (g_testlibHandler)
        g_testlibHandler(type, context, message);
    if (fault && type == QtCriticalMsg)
        QTest::qFail(qUtf8Printable(QStringLiteral("critical message: ") + message), context.file, context.line);
}
}

void Harness::failOnWarnings()
{
    // Qt Test installs its own handler when the run starts; ours goes on top of it.
    static bool installed = false;
    // Installing twice would return failingHandler as the previous handler, and it would then call
    // itself without end.
    if (!installed) {
        installed = true;
        g_testlibHandler = qInstallMessageHandler(failingHandler);
    }
}

Harness::Harness()
{
    failOnWarnings();
    QStandardPaths::setTestModeEnabled(true);
    Files::setProgramFolder(m_dir.path());
    // QFile::copy() creates no folders, so data must exist before the database is copied into it.
    QDir(m_dir.path()).mkpath(QStringLiteral("data"));
    Schema::Options options;
    options.superPassword = QString::fromLatin1(kSuperPassword);
    // One delivered file per process, copied for each test: making it hashes passwords.
    static QTemporaryDir templateDir;
    static const QString templatePath = templateDir.filePath(QStringLiteral("template.qvd"));
    // Being static, an error from here stays and is reported by every later harness in the
    // process.
    static QString templateError = Schema::createDatabase(templatePath, options).error;
    if (!templateError.isEmpty()) {
        m_error = templateError;
    } else if (!QFile::copy(templatePath, databasePath())) {
        m_error = QStringLiteral("cannot copy the delivered database");
    } else {
        QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
        m_error = Db::open(databasePath(), options.dbPassword);
    }
    if (!m_error.isEmpty())
        qWarning("harness: %s", qPrintable(m_error));
    setNow(QDateTime(QDate(2010, 5, 20), QTime(9, 0)));
    // Answers are used up in order and then default to true: with one false queued, the first
    // question gets false and the second true.
    Messages::setScript([this](const Messages::Shown &shown) {
        messages.append(shown);
        if (shown.kind != Messages::Kind::Question || answers.isEmpty())
            return true;
        return answers.takeFirst();
    });
    // A window without a registered action is noted and gets false; the destructor then fails the
    // test.
    Modal::setHandler([this](QDialog *dialog) {
        shownWindows.append(dialog->objectName());
        const auto it = m_windowActions.find(dialog->objectName());
        if (it == m_windowActions.end()) {
            unexpectedWindows.append(dialog->objectName());
            return false;
        }
        it->second(dialog);
        return true;
    });
}

Harness::~Harness()
{
    // A window nobody expected would have waited for a person: the test is wrong or the
    // program showed something it should not have.
    if (!unexpectedWindows.isEmpty() && QTest::currentTestFunction())
        QTest::qFail(qPrintable(QStringLiteral("windows shown that the test did not expect: ")
                                + unexpectedWindows.join(QStringLiteral(", "))),
                     __FILE__, __LINE__);
    // Both callbacks hold a pointer to this harness, so they must go before it does.
    Modal::setHandler(nullptr);
    Messages::setScript(nullptr);
    Db::close();
    Clock::setNow(QDateTime());
    Files::setProgramFolder(QString());
}

QString Harness::databasePath() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("data/nur.qvd"));
}

void Harness::setNow(const QDateTime &moment)
{
    Clock::setNow(moment);
}

// The action stays for every later showing of that window, and a second one for the same name
// replaces it.
void Harness::onWindow(const QString &objectName, std::function<void(QDialog *)> action)
{
    m_windowActions[objectName] = std::move(action);
}

namespace {
bool run(QSqlQuery &q, const QString &sql, const QVariantMap &params)
{
    if (!q.prepare(sql)) {
        qWarning("harness: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    // Keys come without the colon: id in the map fills :id in the statement.
    for (auto it = params.begin(); it != params.end(); ++it)
        q.bindValue(u':' + it.key(), it.value());
    if (!q.exec()) {
        qWarning("harness: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}
}

bool Harness::exec(const QString &sql, const QVariantMap &params)
{
    QSqlQuery q(Db::connection());
    return run(q, sql, params);
}

// An invalid QVariant stands for a failed query and for no rows alike, and count() turns it into
// 0.
QVariant Harness::scalar(const QString &sql, const QVariantMap &params)
{
    QSqlQuery q(Db::connection());
    if (!run(q, sql, params) || !q.next())
        return QVariant();
    return q.value(0);
}

int Harness::count(const QString &table, const QString &where, const QVariantMap &params)
{
    QString sql = QStringLiteral("select count(*) from ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where;
    return scalar(sql, params).toInt();
}

bool Harness::columnShowsWhole(const QTableView *grid, int column, const QString &text)
{
    QStyleOptionViewItem cell;
    cell.initFrom(grid);
    cell.widget = grid;
    // Without HasDisplay the style would leave the text out of the size.
    cell.features = QStyleOptionViewItem::HasDisplay;
    cell.text = text;
    const int needs = grid->style()->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), grid).width();
    return grid->columnWidth(column) >= needs;
}

void Harness::typeText(QWidget *field, const QString &text)
{
    for (const QChar c : text) {
        // Key code 0 leaves only the text to act on, so characters that have no key of their own,
        // such as Chinese ones, can be typed too.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QApplication::sendEvent(field, &release);
    }
}

bool Harness::ownerOnly(const QString &path)
{
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    const QFile::Permissions p = QFile::permissions(path);
    // A missing file reports no permissions at all, so it yields false. The owner's write and
    // execute bits are not looked at.
    return (p & QFile::ReadOwner) && !(p & others);
}
