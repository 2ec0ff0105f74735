// A fresh program folder with a delivered database per test, the clock pinned, and every
// message box and modal window answered by the test instead of a person.
#pragma once

#include "platform/messages.h"

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <functional>
#include <map>

class QTableView;
class QWidget;

class Harness {
public:
    static constexpr const char *kSuperPassword = "super-test";

    // Makes the folder and the database file, opens the connection and pins the clock
    // to 2010-05-20 09:00:00 unless told otherwise.
    Harness();
    ~Harness();
    Harness(const Harness &) = delete;
    Harness &operator=(const Harness &) = delete;

    QString programFolder() const { return m_dir.path(); }
    QString databasePath() const;
    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    void setNow(const QDateTime &moment);
    void setToday(const QDate &day) { setNow(QDateTime(day, QTime(9, 0))); }

    // Every box shown since the last clear; questions are answered from the queue of answers
    // (OK when it is empty).
    QList<Messages::Shown> messages;
    QList<bool> answers;
    QString lastMessage() const { return messages.isEmpty() ? QString() : messages.last().text; }
    void clearMessages() { messages.clear(); }

    // What to do when the window of that object name is shown modally. A window shown with
    // no action registered is recorded in unexpectedWindows and closed, and the test fails
    // when the harness goes unless the test cleared the list.
    void onWindow(const QString &objectName, std::function<void(QDialog *)> action);
    QStringList unexpectedWindows;
    QStringList shownWindows;

    // Fixture helpers over the program's connection; a failed statement fails loudly.
    bool exec(const QString &sql, const QVariantMap &params = {});
    QVariant scalar(const QString &sql, const QVariantMap &params = {});
    int count(const QString &table, const QString &where = QString(), const QVariantMap &params = {});

    // Types text into a field one key event a character (QTest::keyClicks aborts on Chinese).
    static void typeText(QWidget *field, const QString &text);
    // Whether the file can be read by its owner and by nobody else.
    static bool ownerOnly(const QString &path);

    // Whether a grid's column is wide enough to show the text whole in its cells.
    static bool columnShowsWhole(const QTableView *grid, int column, const QString &text);

    // From this call until the test run ends, a warning or a critical message logged during a
    // test function fails it (QTest::ignoreMessage still excuses an expected warning). The
    // constructor calls it; a test without a harness calls it from initTestCase. What the
    // headless platform says it cannot do ("This plugin does not support raise()") passes.
    static void failOnWarnings();

private:
    QTemporaryDir m_dir;
    QString m_error;
    std::map<QString, std::function<void(QDialog *)>> m_windowActions;
};
