// The program over ten years of a 300-bed home: start-up, the login with its reminders, a
// resident selected, every list window opened as its menu entry opens it, a monthly
// settlement saved and a backup, each beside its floor in the same run, with the disk syncs
// each action asked for. The start-up's floor is a bare Qt program; the login's and every list
// window's are their rows read with SQL of their own (listfloors*.cpp); the selection's reads
// the same rows with its own SQL and shows them in the main window's own labels and grids; the
// settlement's closes a modal window, writes the save's rows again in one commit, reads the
// resident's row again into the list and draws the receipt with the preview's tool bar; the backup's is a snapshot, its
// sync, its check and the rename.
// Run by hand (the first run makes the database, about a minute):
//   QT_QPA_PLATFORM=offscreen build/bin/bench_fullsize
#include "app/registerall.h"
#include "bench/common/backupfloor.h"
#include "bench/common/figures.h"
#include "bench/common/headless.h"
#include "bench/common/mainwindowfloor.h"
#include "bench/common/memory.h"
#include "bench/common/syncs.h"
#include "bench/common/windowcensus.h"
#include "bench/fullsize/home.h"
#include "bench/fullsize/listfloors.h"
#include "core/loginform.h"
#include "core/mainform.h"
#include "core/nurvodmform.h"
#include "core/startup.h"
#include "core/userinfoform.h"
#include "charges/chinesecapitals.h"
#include "charges/paymentwindows.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/modal.h"
#include "platform/report/dorvpreview.h"
#include "residents/residentpanel.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sqlite3.h>
#include <vector>

namespace {
constexpr int kRounds = 5;
constexpr double kAimRatio = 2.0;
constexpr double kAimMs = 1000.0;
constexpr double kAimMemoryRatio = 1.3;

double elapsedMs(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e6; }

sqlite3 *programHandle()
{
    const QVariant v = Db::connection().driver()->handle();
    return v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3 *const *>(v.constData()) : nullptr;
}

// How many statements the program's connection runs while it lives.
class Trace {
public:
    Trace() : m_db(programHandle())
    {
        if (m_db)
            sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &Trace::record, this);
    }
    ~Trace() { stop(); }
    Trace(const Trace &) = delete;
    Trace &operator=(const Trace &) = delete;
    void stop()
    {
        if (m_db)
            sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
        m_db = nullptr;
    }
    int statements = 0;

private:
    static int record(unsigned, void *self, void *, void *text)
    {
        // A trigger's own steps come as comments; only the statement that fired it counts.
        if (qstrncmp(static_cast<const char *>(text), "--", 2) != 0)
            ++static_cast<Trace *>(self)->statements;
        return 0;
    }
    sqlite3 *m_db;
};


struct Figure {
    explicit Figure(const QString &name) : what(name) {}
    QString what;
    double ms = 1e300, floor = 1e300;
    int statements = -1; // traced on the first run; -1 where not traced
    long syncs = -1;     // asked for by the program's timed part, on its first round
    QString note;
    double aim = kAimRatio;
    void program(double v) { ms = std::min(ms, v); }
    void floorRun(double v) { floor = std::min(floor, v); }
    bool measured() const { return ms < 1e300 && floor < 1e300; }
};

// What each window does when it is shown modally, by its object name; the others are
// closed at once.
std::map<QString, std::function<void(QDialog *)>> g_windows;
QStringList g_messages;

void installHandlers()
{
    Messages::setScript([](const Messages::Shown &shown) {
        g_messages << shown.text;
        return true;
    });
    Modal::setHandler([](QDialog *d) {
        if (const auto it = g_windows.find(d->objectName()); it != g_windows.end()) {
            const auto action = it->second;
            action(d);
        }
        return true;
    });
}

// ---- process start to the login window -------------------------------------------------

QtMessageHandler g_previousHandler = nullptr;

// The headless platform's word on what it cannot do says nothing about the program.
void quietPlatform(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.startsWith(QStringLiteral("This plugin does not support")) || text.startsWith(QStringLiteral("QStandardPaths:")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

int child()
{
    // The program's own steps: the login window is on the screen before the other windows are made.
    if (!StartUpLogin().isEmpty())
        return 2;
    ShowLoginWindow();
    std::printf("login\n");
    std::fflush(stdout);
    StartUpRemainingWindows();
    ShutDownWindows();
    return 0;
}


bool pressLogin();

// A program that starts, logs in and, once its reminders have been shown and closed, prints
// its memory and what it shows for the floors to hold the same: the reminders' row counts,
// the widths of the main window's grids, and the census of every window it holds.
int memoryChild()
{
    int birthdays = -1, arrears = -1;
    g_windows[QStringLiteral("mrtxForm")] = [&](QDialog *) {
        QCoreApplication::processEvents();
        birthdays = nurvoDMForm->ADODS_srtx->rowCount();
        arrears = nurvoDMForm->ADODS_lrqfqd->rowCount();
    };
    // Where the memory goes: before the windows, with them made, after the login.
    QStringList stages{QStringLiteral("Qt %1/%2").arg(Bench::residentKb() / 1024).arg(Bench::heapKb() / 1024)};
    if (!StartUpWindows().isEmpty())
        return 2;
    stages << QStringLiteral("windows made %1/%2").arg(Bench::residentKb() / 1024).arg(Bench::heapKb() / 1024);
    if (!pressLogin() || birthdays < 0)
        return 2;
    QCoreApplication::processEvents();
    QStringList shown{QString::number(birthdays), QString::number(arrears)};
    for (QTableView *grid : Bench::mainWindowGrids())
        shown << QString::number(grid->model() ? grid->model()->columnCount() : 0);
    std::printf("shown %s\n", qPrintable(shown.join(u' ')));
    std::printf("stages %s\n", qUtf8Printable(stages.join(QStringLiteral(", "))));
    Bench::printMemory();
    for (const QString &line : Bench::Census::of(QApplication::topLevelWidgets()))
        std::printf("census %s\n", qUtf8Printable(line));
    return 0;
}

struct Memory {
    long resident = -1, heap = -1, anon = -1, file = -1;
    QStringList shown, census;
    QString stages;
};

Memory memoryOf(const QString &program, const QStringList &arguments)
{
    QProcess p;
    Bench::startHeadless(p, program, arguments);
    Memory m;
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return m;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QStringList words = QString::fromUtf8(line).split(u' ', Qt::SkipEmptyParts);
        if (words.value(0) == QStringLiteral("memory") && words.size() == 5)
            m.resident = words[1].toLong(), m.heap = words[2].toLong(), m.anon = words[3].toLong(), m.file = words[4].toLong();
        else if (words.value(0) == QStringLiteral("shown"))
            m.shown = words.mid(1);
        else if (words.value(0) == QStringLiteral("stages"))
            m.stages = QString::fromUtf8(line.mid(7));
        else if (words.value(0) == QStringLiteral("census"))
            m.census << QString::fromUtf8(line.mid(7));
    }
    return m;
}

void print(const Figure &f);

// The program logged in with its reminders, each in a process of its own, against two floors:
// one holding every window the program holds after its login (the start-up makes them all and
// keeps them, so that is what the program's result holds: the aim's floor), and, printed
// here, the bare one holding the main window and the reminders' rows alone. The least of the
// rounds, in MB.
bool memoryAfterLogin(Figure &program, Figure &heap, const QString &folder, const QString &database)
{
    Figure bare{QStringLiteral("resident memory, floor without windows")};
    bare.aim = kAimMemoryRatio;
    const QString censusPath = QDir(folder).filePath(QStringLiteral("windows.census"));
    Memory least, leastFloor;
    for (int round = 0; round < kRounds; ++round) {
        const Memory in = memoryOf(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory"), folder});
        if (in.resident < 0 || in.shown.size() < 3 || in.census.isEmpty())
            return false;
        QFile census(censusPath);
        if (!census.open(QIODevice::WriteOnly) || census.write((in.census.join(u'\n') + u'\n').toUtf8()) < 0)
            return false;
        census.close();
        const Memory floor = memoryOf(QStringLiteral(MEMORY_FLOOR_PATH), QStringList{database} + in.shown);
        const Memory same = memoryOf(QStringLiteral(MEMORY_FLOOR_PATH), {database, QStringLiteral("--windows"), censusPath});
        if (floor.resident < 0 || same.resident < 0)
            return false;
        program.program(in.resident / 1024.0);
        program.floorRun(same.resident / 1024.0);
        bare.program(in.resident / 1024.0);
        bare.floorRun(floor.resident / 1024.0);
        heap.program(in.heap / 1024.0);
        heap.floorRun(same.heap / 1024.0);
        if (least.resident < 0 || in.resident < least.resident)
            least = in;
        if (leastFloor.resident < 0 || same.resident < leastFloor.resident)
            leastFloor = same;
    }
    const int windows = int(std::count_if(least.census.cbegin(), least.census.cend(),
                                           [](const QString &line) { return line.startsWith(QStringLiteral("window ")); }));
    program.note = QStringLiteral("MB; the aim's floor, since the start-up makes every window and keeps it: bare Qt holding "
                                  "the program's %1 windows, their widgets, texts, icons and grid rows (reminders %2 + %3 "
                                  "rows); own/file-mapped MB program %4/%5, floor %6/%7")
                       .arg(windows)
                       .arg(least.shown[0], least.shown[1])
                       .arg(least.anon / 1024.0, 0, 'f', 1)
                       .arg(least.file / 1024.0, 0, 'f', 1)
                       .arg(leastFloor.anon / 1024.0, 0, 'f', 1)
                       .arg(leastFloor.file / 1024.0, 0, 'f', 1);
    bare.note = QStringLiteral("MB; not the aim's floor: the main window's menu, labels and empty grids and the reminders' rows, "
                               "no other window");
    heap.note = QStringLiteral("MB; against the floor with the windows; program resident/heap: %1").arg(least.stages);
    print(bare);
    return true;
}

// From starting the process to its first line: the login window on the screen.
double toFirstLine(const QString &program, const QStringList &arguments)
{
    QProcess p;
    QElapsedTimer clock;
    Bench::startHeadless(p, program, arguments, clock);
    QByteArray out;
    while (p.waitForStarted() && !out.contains('\n') && p.waitForReadyRead(60000))
        out += p.readAllStandardOutput();
    const double ms = elapsedMs(clock);
    p.waitForFinished(120000);
    return out.contains('\n') && p.exitCode() == 0 ? ms : -1;
}

bool startUp(Figure &f, const QString &folder, const QString &database)
{
    for (int round = 0; round < kRounds; ++round) {
        const double ms = toFirstLine(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), folder});
        const double floor = toFirstLine(QStringLiteral(FLOOR_PATH), {database});
        if (ms < 0 || floor < 0)
            return false;
        f.program(ms);
        f.floorRun(floor);
    }
    f.note = QStringLiteral("floor: a bare Qt program showing the splash picture, opening the file, reading the operators "
                            "into the login window's controls in a dialog");
    return true;
}

// ---- in the program ----------------------------------------------------------------------

bool pressLogin()
{
    LoginForm->ComboBox1->setCurrentIndex(LoginForm->ComboBox1->findText(QStringLiteral("超级用户")));
    LoginForm->ComboBox1Click(LoginForm->ComboBox1->currentIndex());
    LoginForm->Edit1->setText(FullSizeHome::kSuperPassword);
    LoginForm->BitBtn1->click();
    QCoreApplication::processEvents();
    return mainForm && mainForm->isVisible();
}

bool measureOwnFloor(Figure &f, const std::function<double()> &work, const std::function<double()> &floor);

bool login(Figure &f)
{
    bool reminders = false;
    g_windows[QStringLiteral("mrtxForm")] = [&reminders](QDialog *) {
        reminders = true;
        QCoreApplication::processEvents();
    };
    // Each round starts the windows afresh, outside the timing, and logs in once; the first,
    // traced, counts the statements and syncs of the login alone.
    const auto work = [&](bool first) -> double {
        ShutDownWindows();
        if (!StartUpWindows().isEmpty())
            return -1;
        std::optional<Trace> traced;
        if (first)
            traced.emplace();
        reminders = false;
        const long syncs = Bench::SyncCount::now();
        QElapsedTimer t;
        t.start();
        const bool in = pressLogin();
        const double ms = elapsedMs(t);
        if (first) {
            f.syncs = Bench::SyncCount::now() - syncs;
            f.statements = traced->statements;
        }
        return in && reminders ? ms : -1;
    };
    bool ok = work(true) >= 0;
    QList<int> tabs; // the columns of the main window's tab grids, for the floor's to have as many
    for (QTableView *grid : Bench::mainWindowGrids())
        tabs << (grid && grid->model() ? grid->model()->columnCount() : 0);
    ListFloors::LoginFloor floor;
    QString why;
    ok = ok && measureOwnFloor(f, [&] { return work(false); },
                               [&] { return floor.run(QStringLiteral("超级用户"), FullSizeHome::kSuperPassword, tabs, why); });
    f.note = why.isEmpty() ? QStringLiteral("floor: password, main window, reminders' lists worked out and written in one commit") : why;
    g_windows.erase(QStringLiteral("mrtxForm"));
    return ok;
}

QString scalar(const QString &sql)
{
    QSqlQuery q(Db::connection());
    return q.exec(sql) && q.next() ? q.value(0).toString() : QString();
}

// A step against a floor of its own, in turns; the syncs are those of the step's first run,
// where the step has not counted its own.
bool measureOwnFloor(Figure &f, const std::function<double()> &work, const std::function<double()> &floor)
{
    for (int round = 0; round < kRounds; ++round) {
        Bench::waitForUser();
        const long syncs = Bench::SyncCount::now();
        const double ms = work();
        if (round == 0 && f.syncs < 0)
            f.syncs = Bench::SyncCount::now() - syncs;
        Bench::waitForUser();
        const double least = floor();
        if (ms < 0 || least < 0)
            return false;
        f.program(ms);
        f.floorRun(least);
    }
    return true;
}

bool selectResident(Figure &f, const QString &contract)
{
    Dataset *search = nurvoDMForm->ADODS_listlrxx;
    const auto floor = Bench::mainWindowSelectionFloor();
    std::vector<QVariantList> pending;
    return measureOwnFloor(
        f,
        [&]() -> double {
            if (!search->open() || !search->locate(QStringLiteral("合同号"), contract))
                return -1;
            QElapsedTimer t;
            t.start();
            SelectResident();
            QCoreApplication::processEvents();
            const double ms = elapsedMs(t);
            pending = Bench::programPendingLines();
            return ms;
        },
        [&] {
            // Its models on the grids outside the timing, as the program's are since its start.
            floor->take();
            const double ms = floor->run(contract, pending);
            floor->restore();
            return ms;
        });
}

// One menu entry: from the command to its window shown with its rows.
bool openWindow(Figure &f, const QString &command)
{
    QString shown;
    double ms = -1;
    QElapsedTimer t;
    std::optional<Trace> trace;
    const ListFloors::Floor *own = ListFloors::find(command);
    if (!own) {
        f.note = QStringLiteral("no floor of its own");
        return false;
    }
    ListFloors::Shown held; // by the program's grid that the floor's first grid stands for
    auto first = [&](QDialog *d) {
        if (!shown.isEmpty())
            return;
        shown = d->objectName();
        QCoreApplication::processEvents();
        ms = elapsedMs(t);
        if (const auto *grid = d->findChild<QTableView *>(own->grid); grid && grid->model()) {
            held = {grid->model()->rowCount(), 0};
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                held.columns += grid->isColumnHidden(c) ? 0 : 1;
        }
        if (trace) {
            f.statements = trace->statements;
            trace.reset();
        }
    };
    Modal::setHandler([&](QDialog *d) {
        first(d);
        return true;
    });
    const int before = int(g_messages.size());
    const auto open = [&](bool traced) -> double {
        shown.clear();
        ms = -1;
        if (traced)
            trace.emplace();
        t.start();
        mainForm->runCommand(command);
        trace.reset();
        return ms;
    };
    QString why;
    bool ok = open(true) >= 0;
    ok = ok && measureOwnFloor(f, [&] { return open(false); }, [&] { return own->run(command, why); });
    installHandlers();
    f.note = why.isEmpty() ? shown : shown + QStringLiteral(" floor: ") + why;
    if (const ListFloors::Shown floor = ListFloors::lastShown(); !own->grid.isEmpty()) {
        if (held.rows < 0)
            f.note += QStringLiteral(" no grid ") + own->grid;
        else if (held.rows != floor.rows || held.columns != floor.columns)
            f.note += QStringLiteral(" rows %1 vs %2, columns %3 vs %4").arg(held.rows).arg(floor.rows).arg(held.columns).arg(floor.columns);
        else
            f.note += QStringLiteral(" (%1 rows)").arg(floor.rows);
    }
    if (!ok && g_messages.size() > before)
        f.note = QStringLiteral("no window: ") + g_messages.last();
    return ok;
}

// The rows a save writes or changes for one resident: put back after each run, and written
// again by the floor once the program's save has shown what they are.
class SettlementRows {
public:
    explicit SettlementRows(const QString &contract) : m_contract(contract)
    {
        for (const char *table : kAppended)
            m_last[table] = scalar(QStringLiteral("select coalesce(max(rowid),0) from [%1]").arg(QString::fromUtf8(table))).toLongLong();
        m_before = changed();
    }
    // What the program's save left, taken before it is undone.
    void takeWritten()
    {
        m_after = changed();
        for (const char *table : kAppended) {
            QSqlQuery q(Db::connection());
            q.prepare(QStringLiteral("select * from [%1] where rowid>?").arg(QString::fromUtf8(table)));
            q.addBindValue(m_last.at(table));
            q.exec();
            int width = 0;
            m_added[table] = Bench::readRows(q, width);
            QStringList &names = m_names[table];
            for (int i = 0; i < width; ++i)
                names << q.record().fieldName(i);
        }
    }
    // A value of a row the save added to a table; of the resident, as the save left him.
    QVariant added(const char *table, const QString &column, std::size_t row = 0) const
    {
        const auto &rows = m_added.at(table);
        return row < rows.size() ? rows[row].value(int(m_names.at(table).indexOf(column))) : QVariant();
    }
    std::size_t addedCount(const char *table) const { return m_added.at(table).size(); }
    QVariant resident(const QString &column) const
    {
        return m_after.resident.empty() ? QVariant() : m_after.resident.front().value(int(m_residentNames.indexOf(column)));
    }
    bool undo() const { return inOneCommit([this](QSqlQuery &q) { return put(q, m_before); }); }
    // The save's rows written again, the least way, in one durable commit.
    bool writeAgain() const
    {
        return inOneCommit([this](QSqlQuery &q) {
            for (const auto &[table, rows] : m_added)
                for (const QVariantList &row : rows)
                    if (!insert(q, QString::fromUtf8(table), row))
                        return false;
            return put(q, m_after);
        });
    }

private:
    struct Changed {
        std::vector<QVariantList> resident, services, leaves;
    };
    static constexpr const char *kAppended[] = {"老人缴费明细", "缴费单号", "老人现金记账", "老人银行明细"};

    Changed changed()
    {
        return {rows(QStringLiteral("select * from [老人信息] where [合同号]=?"), &m_residentNames),
                rows(QStringLiteral("select [编号],[状态],[缴款日期],[缴款单号] from [老人特殊服务] where [合同号]=?")),
                rows(QStringLiteral("select [编号],[状态],[退款日期],[退款单号] from [老人请假] where [合同号]=?"))};
    }
    static bool inOneCommit(const std::function<bool(QSqlQuery &)> &work)
    {
        QSqlQuery q(Db::connection());
        if (!q.exec(QStringLiteral("begin immediate")))
            return false;
        if (work(q) && q.exec(QStringLiteral("commit")))
            return true;
        q.exec(QStringLiteral("rollback"));
        return false;
    }
    static bool insert(QSqlQuery &q, const QString &table, const QVariantList &row)
    {
        q.prepare(QStringLiteral("insert into [%1] values (%2)").arg(table, QStringList(row.size(), QStringLiteral("?")).join(u',')));
        for (const QVariant &v : row)
            q.addBindValue(v);
        return q.exec();
    }
    // The appended rows gone, the resident's rows as they were in state.
    bool put(QSqlQuery &q, const Changed &state) const
    {
        for (const char *table : kAppended) {
            q.prepare(QStringLiteral("delete from [%1] where rowid>?").arg(QString::fromUtf8(table)));
            q.addBindValue(m_last.at(table));
            if (!q.exec())
                return false;
        }
        q.prepare(QStringLiteral("delete from [老人信息] where [合同号]=?"));
        q.addBindValue(m_contract);
        if (!q.exec())
            return false;
        for (const QVariantList &row : state.resident)
            if (!insert(q, QStringLiteral("老人信息"), row))
                return false;
        for (const auto &[sql, keep] :
             {std::pair{QStringLiteral("update [老人特殊服务] set [状态]=?,[缴款日期]=?,[缴款单号]=? where [编号]=?"), &state.services},
              std::pair{QStringLiteral("update [老人请假] set [状态]=?,[退款日期]=?,[退款单号]=? where [编号]=?"), &state.leaves}}) {
            for (const QVariantList &row : *keep) {
                q.prepare(sql);
                for (int i = 1; i < 4; ++i)
                    q.addBindValue(row[i]);
                q.addBindValue(row[0]);
                if (!q.exec())
                    return false;
            }
        }
        return true;
    }
    std::vector<QVariantList> rows(const QString &sql, QStringList *names = nullptr) const
    {
        QSqlQuery q(Db::connection());
        q.prepare(sql);
        q.addBindValue(m_contract);
        q.exec();
        int width = 0;
        std::vector<QVariantList> read = Bench::readRows(q, width);
        if (names && names->isEmpty())
            for (int i = 0; i < width; ++i)
                *names << q.record().fieldName(i);
        return read;
    }
    QString m_contract;
    std::map<const char *, qint64> m_last;
    Changed m_before, m_after;
    QStringList m_residentNames;
    std::map<const char *, std::vector<QVariantList>> m_added;
    std::map<const char *, QStringList> m_names;
};

// The list the settlement window shows again, held in a bare grid on the screen as it was
// read before the click; the resident's row read again with SQL of its own, put in its
// place and made current.
class SettlementListFloor {
public:
    SettlementListFloor()
    {
        QSqlQuery q(Db::connection());
        q.setForwardOnly(true);
        q.exec(QStringLiteral("select * from [老人信息] where [状态]='入住' order by [合同号]"));
        m_screen.show(q);
    }
    bool show(const QString &contract)
    {
        QSqlQuery q(Db::connection());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("select * from [老人信息] where [合同号]=?"));
        q.addBindValue(contract);
        if (!q.exec())
            return false;
        int width = 0;
        std::vector<QVariantList> read = Bench::readRows(q, width);
        Bench::Rows &rows = m_screen.rows;
        int at = 0;
        while (at < rows.rowCount() && rows.rows[std::size_t(at)].value(0).toString() != contract)
            ++at;
        if (read.size() != 1 || at == rows.rowCount())
            return false;
        rows.rows[std::size_t(at)] = std::move(read.front());
        emit rows.dataChanged(rows.index(at, 0), rows.index(at, rows.columnCount() - 1));
        m_screen.grid->setCurrentIndex(rows.index(at, 0));
        QCoreApplication::processEvents();
        return true;
    }

    QWidget *window() { return &m_screen.dialog; }

private:
    Bench::GridDialog m_screen;
};

// The receipt the save previews, the least way: a window of its own, maximised, with the
// preview's controls in a tool bar (nine picture buttons, the zoom slider, 关闭) and under it
// the page's texts and cell frames drawn from the rows just written.
class SettlementReceiptFloor : public QWidget {
public:
    SettlementReceiptFloor(const SettlementRows &rows, const QIcon &picture)
    {
        m_bar = new QToolBar(this);
        for (int i = 0; i < 9; ++i) {
            auto *button = new QToolButton(m_bar);
            button->setIcon(picture);
            button->setIconSize(picture.availableSizes().value(0));
            button->setAutoRaise(true);
            m_bar->addWidget(button);
            if (i == 2) {
                auto *zoom = new QSlider(Qt::Horizontal, m_bar);
                zoom->setFixedWidth(150);
                m_bar->addWidget(zoom);
            }
            if (i == 2 || i == 6 || i == 8)
                m_bar->addSeparator();
        }
        m_bar->addWidget(new QPushButton(QStringLiteral("关闭"), m_bar));
        const auto text = [&](const char *table, const char *column, std::size_t row = 0) {
            return rows.added(table, QString::fromUtf8(column), row).toString();
        };
        const double paid = rows.added("老人现金记账", QStringLiteral("实收金额")).toDouble();
        m_title = (userinfoForm ? userinfoForm->institutionName : QString()) + QStringLiteral("专用收据");
        m_heads = {QStringLiteral("楼宇名称：") + rows.resident(QStringLiteral("楼宇")).toString(),
                   QStringLiteral("老人姓名：") + text("老人现金记账", "老人"),
                   QStringLiteral("房间号：") + rows.resident(QStringLiteral("房间")).toString(),
                   QStringLiteral("合同号：") + text("老人现金记账", "合同号")};
        double sum = 0;
        for (std::size_t i = 0; i < rows.addedCount("老人缴费明细"); ++i) {
            const double amount = rows.added("老人缴费明细", QStringLiteral("金额"), i).toDouble();
            sum += amount;
            m_lines.push_back({QString::number(i + 1), text("老人缴费明细", "状态", i), text("老人缴费明细", "类型", i),
                               QString::number(amount, 'f', 2), text("老人缴费明细", "说明", i)});
        }
        m_sum = QString::number(sum, 'f', 2);
        m_received = QStringLiteral("实收：￥%1（%2）").arg(QString::number(paid, 'f', 2),
                                                         AmountToChineseCapitals(0, Money::fromDouble(paid)));
        m_foot = {QStringLiteral("交款人："), QStringLiteral("收款人：") + text("老人现金记账", "收款人"),
                  QStringLiteral("收款日期：")
                      + QDate::fromString(text("老人现金记账", "收款日期").left(10), Qt::ISODate).toString(QStringLiteral("yyyy年M月d日"))};
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        m_bar->setGeometry(0, 0, width(), m_bar->sizeHint().height());
    }
    void paintEvent(QPaintEvent *) override
    {
        // 210 x 93 mm at the screen's 96 dots an inch; cells as the receipt lays them out.
        QPainter p(this);
        p.fillRect(rect(), Qt::gray);
        const QRect page(20, m_bar->height() + 20, 794, 352);
        p.fillRect(page, Qt::white);
        const double mm = 96 / 25.4;
        const auto at = [&](double x, double y, double w, double h) {
            return QRectF(page.left() + (12 + x) * mm, page.top() + (5 + y) * mm, w * mm, h * mm);
        };
        QFont title = font();
        title.setPointSize(16);
        title.setBold(true);
        p.setFont(title);
        p.drawText(at(0, 0, 186, 9), Qt::AlignCenter, m_title);
        QFont body = font();
        body.setPointSize(11);
        p.setFont(body);
        const double heads[] = {0, 58.2, 105.8, 153.5, 186};
        for (int i = 0; i < 4; ++i)
            p.drawText(at(heads[i], 10.6, heads[i + 1] - heads[i], 5.3), Qt::AlignLeft | Qt::AlignVCenter, m_heads[i]);
        const double widths[] = {13.2, 18.5, 26.5, 18.5, 108.5};
        double y = 15.9;
        const auto row = [&](const QStringList &cells) {
            double x = 0;
            for (int i = 0; i < 5; ++i) {
                const QRectF cell = at(x, y, widths[i], 6.6);
                p.drawRect(cell);
                p.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, cells.value(i));
                x += widths[i];
            }
            y += 6.6;
        };
        row({QStringLiteral("序号"), QStringLiteral("状态"), QStringLiteral("收费项目"), QStringLiteral("金额"),
             QStringLiteral("说        明")});
        for (const QStringList &line : m_lines)
            row(line);
        const QRectF total = at(0, y, 58.2, 6.6), sum = at(58.2, y, 18.5, 6.6), received = at(76.7, y, 108.5, 6.6);
        for (const QRectF &cell : {total, sum, received})
            p.drawRect(cell);
        p.drawText(total, Qt::AlignCenter, QStringLiteral("合    计"));
        p.drawText(sum, Qt::AlignLeft | Qt::AlignVCenter, m_sum);
        p.drawText(received, Qt::AlignLeft | Qt::AlignVCenter, m_received);
        const double feet[] = {0, 79.9, 131.8, 186};
        for (int i = 0; i < 3; ++i)
            p.drawText(at(feet[i], y + 8.5, feet[i + 1] - feet[i], 5.3), Qt::AlignLeft | Qt::AlignVCenter, m_foot[i]);
    }

private:
    QToolBar *m_bar;
    QString m_title, m_sum, m_received;
    QStringList m_heads, m_foot;
    std::vector<QStringList> m_lines;
};

// "费用结算及续费", the resident's "月结", and the settlement window's "确定" timed, against the
// save's rows written again in one commit, the resident's row read again into the list and the
// receipt drawn with the preview's tool bar.
bool settlementSave(Figure &f, const QString &contract)
{
    SettlementRows rows(contract);
    SettlementListFloor list;
    // The tool bar's pictures, drawn once.
    QPixmap drawn(24, 24);
    drawn.fill(Qt::darkGreen);
    const QIcon picture(drawn);
    double ms = -1;
    bool first = true;
    g_windows[QStringLiteral("fyjsForm")] = [&](QDialog *d) {
        auto *window = static_cast<TPaymentListForm *>(d);
        if (window->list()->locate(QStringLiteral("合同号"), contract))
            window->BitBtn1Click();
    };
    g_windows[QStringLiteral("yjForm")] = [&](QDialog *d) {
        auto *confirm = d->findChild<QPushButton *>(QStringLiteral("BitBtn1"));
        if (!confirm)
            return;
        // The operator sees the list and the settlement window before pressing 确定: what
        // their showing posts is painted by the rounds after the first.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        const QString paidBefore = scalar(QStringLiteral("select count(*) from [缴费单号]"));
        const long syncs = Bench::SyncCount::now();
        QElapsedTimer t;
        t.start();
        confirm->click();
        QCoreApplication::processEvents();
        const double took = elapsedMs(t);
        if (first)
            f.syncs = Bench::SyncCount::now() - syncs;
        if (scalar(QStringLiteral("select count(*) from [缴费单号]")) != paidBefore && !TDorvPreview::openPreviews().isEmpty())
            ms = took;
        // The operator closes the receipt.
        for (TDorvPreview *preview : TDorvPreview::openPreviews())
            delete preview;
    };
    const int before = int(g_messages.size());
    bool ok = true;
    for (int round = 0; round < kRounds && ok; ++round) {
        ms = -1;
        mainForm->runCommand(QStringLiteral("费用结算及续费"));
        if (first)
            rows.takeWritten();
        first = false;
        ok = ms >= 0 && rows.undo();
        f.program(ms);
        // The settlement window stands modal over the list, its own, painted, until 确定 closes
        // it.
        QDialog settlement(list.window());
        settlement.setWindowModality(Qt::ApplicationModal);
        settlement.resize(626, 402);
        settlement.show();
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        settlement.hide();
        ok = ok && rows.writeAgain() && list.show(contract);
        std::optional<SettlementReceiptFloor> receipt;
        if (ok) {
            receipt.emplace(rows, picture);
            receipt->showMaximized();
            QCoreApplication::processEvents();
        }
        f.floorRun(elapsedMs(t));
        receipt.reset();
        ok = ok && rows.undo();
    }
    g_windows.erase(QStringLiteral("fyjsForm"));
    g_windows.erase(QStringLiteral("yjForm"));
    f.note = QStringLiteral("floor: a modal window closed, the save's rows in one commit, the resident's row read again into a bare grid, the receipt drawn");
    if (!ok && g_messages.size() > before)
        f.note = QStringLiteral("not saved: ") + g_messages.last();
    return ok;
}

// "数据备份" into a folder, against the least a checked backup does.
bool backup(Figure &f, const QString &folder)
{
    const QString target = QDir(folder).filePath(QStringLiteral("nur.qvb"));
    double ms = -1;
    g_windows[QStringLiteral("backupForm")] = [&](QDialog *d) {
        auto *path = d->findChild<QLineEdit *>(QStringLiteral("Edit1"));
        auto *start = d->findChild<QPushButton *>(QStringLiteral("BitBtn1"));
        if (!path || !start)
            return;
        path->setText(folder);
        QElapsedTimer t;
        t.start();
        start->click();
        ms = elapsedMs(t);
    };
    bool ok = true;
    for (int round = 0; round < kRounds && ok; ++round) {
        QFile::remove(target);
        ms = -1;
        const long syncs = Bench::SyncCount::now();
        mainForm->runCommand(QStringLiteral("数据备份"));
        if (round == 0)
            f.syncs = Bench::SyncCount::now() - syncs;
        ok = ms >= 0 && QFileInfo::exists(target);
        f.program(ms);
        QFile::remove(target);
        QElapsedTimer t;
        t.start();
        ok = Bench::checkedCopy(Db::path(), target) && ok;
        f.floorRun(elapsedMs(t));
    }
    QFile::remove(target);
    g_windows.erase(QStringLiteral("backupForm"));
    f.note = QStringLiteral("floor: snapshot, sync, quick_check, rename");
    return ok;
}

// The menu entries that open a list or a settings window; the maintenance operations and
// the program's own small windows are left out.
QStringList listCommands()
{
    const std::set<QString> left = {"数据备份", "数据恢复", "数据压缩", "数据清理", "关于本系统", "系统介绍", "输入法",
                                    "软件帮助", "更改密码", "用户信息", "换班登录", "退出系统"};
    QStringList names;
    for (const MainCommand &c : MainCommands())
        if (!left.count(c.name) && !names.contains(c.name))
            names << c.name;
    return names;
}

// The name padded to a column of the table, a Chinese character taking two places.
QByteArray padded(const QString &name, int width)
{
    int used = 0;
    for (const QChar c : name)
        used += c.unicode() >= 0x2e80 ? 2 : 1;
    return (name + QString(std::max(0, width - used), u' ')).toUtf8();
}

void print(const Figure &f)
{
    if (!f.measured()) {
        std::printf("%s  not measured  %s\n", padded(f.what, 38).constData(), qUtf8Printable(f.note));
        return;
    }
    const double ratio = f.ms / f.floor;
    const bool met = ratio <= f.aim && f.ms <= kAimMs;
    std::printf("%s %9.1f %9.1f %7.2f  %-4s %6s %6s  %s\n", padded(f.what, 38).constData(), f.ms, f.floor, ratio, met ? "yes" : "NO",
                f.statements < 0 ? "-" : qPrintable(QString::number(f.statements)),
                f.syncs < 0 ? "-" : qPrintable(QString::number(f.syncs)), qUtf8Printable(f.note));
    std::fflush(stdout);
}
}

int main(int argc, char **argv)
{
    if (argc >= 3 && (QByteArray(argv[1]) == "--child" || QByteArray(argv[1]) == "--memory")) {
        const bool memory = QByteArray(argv[1]) == "--memory";
        const QString folder = QString::fromLocal8Bit(argv[2]);
        g_previousHandler = qInstallMessageHandler(quietPlatform);
        RegisterAllSubsystems();
        QApplication app(argc, argv);
        Files::setProgramFolder(folder);
        Clock::setNow(QDateTime(FullSizeHome::kToday, QTime(9, 0)));
        installHandlers();
        return memory ? memoryChild() : child();
    }

    g_previousHandler = qInstallMessageHandler(quietPlatform);
    if (!Bench::SyncCount::install()) {
        std::fprintf(stderr, "cannot count the disk syncs\n");
        return 1;
    }
    RegisterAllSubsystems();
    QApplication app(argc, argv);
    QString why;
    QElapsedTimer made;
    made.start();
    const QString cached = FullSizeHome::cachedFile(QStringLiteral(CACHE_DIR), why);
    if (cached.isEmpty()) {
        std::fprintf(stderr, "cannot make the home: %s\n", qUtf8Printable(why));
        return 1;
    }
    std::printf("home: %s (%.1f MB, %.1f s to have it)\n", qUtf8Printable(cached), QFileInfo(cached).size() / 1048576.0,
                made.elapsed() / 1000.0);
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("data"));
    QDir(dir.path()).mkpath(QStringLiteral("backup"));
    const QString database = dir.filePath(QStringLiteral("data/nur.qvd"));
    if (!QFile::copy(cached, database) || !QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner)) {
        std::fprintf(stderr, "cannot copy the home to %s\n", qUtf8Printable(database));
        return 1;
    }

    std::printf("%s %9s %9s %7s  %-4s %6s %6s  %s\n", padded(QStringLiteral("figure (ms, best of %1)").arg(kRounds), 38).constData(),
                "program", "floor", "ratio", "aim", "stmts", "syncs", "window / floor");
    Figure start{QStringLiteral("process start to login window")};
    if (!startUp(start, dir.path(), database))
        start.note = QStringLiteral("the program or its floor did not start");
    print(start);
    Figure held{QStringLiteral("resident memory after login")}, heap{QStringLiteral("heap after login")};
    held.aim = heap.aim = kAimMemoryRatio;
    if (!memoryAfterLogin(held, heap, dir.path(), database))
        held.note = QStringLiteral("the program or its floor did not log in");
    print(held);
    print(heap);

    Files::setProgramFolder(dir.path());
    Clock::setNow(QDateTime(FullSizeHome::kToday, QTime(9, 0)));
    installHandlers();
    if (const QString e = StartUpWindows(); !e.isEmpty()) {
        std::fprintf(stderr, "the program did not start: %s\n", qUtf8Printable(e));
        return 1;
    }
    {
        double best = 1e9;
        for (int round = 0; round < kRounds; ++round) {
            QElapsedTimer check;
            check.start();
            Db::damageOf(Db::connection());
            best = std::min(best, elapsedMs(check));
        }
        std::printf("  of the start-up, the open's check of every page (ms, best of %d): %.1f\n", kRounds, best);
    }
    Figure in{QStringLiteral("login with reminders to main window")};
    if (!login(in))
        in.note = QStringLiteral("login failed ") + g_messages.join(u' ');
    print(in);
    if (!mainForm || !mainForm->isVisible())
        return 1;

    // The resident with the longest history among those living here, and one a month behind.
    const QString longest = scalar(QStringLiteral(
        "select m.[合同号] from [老人缴费明细] m join [老人信息] r on r.[合同号]=m.[合同号] where r.[状态]='入住' "
        "group by m.[合同号] order by count(*) desc limit 1"));
    const QString behind = scalar(QStringLiteral(
        "select [合同号] from [老人信息] where [状态]='入住' and [最后缴费时间]<'2020-06-02' and [最后缴费时间]>='2020-06-01' "
        "order by [入住日期] limit 1"));
    Figure select{QStringLiteral("SelectResident ") + longest};
    if (!selectResident(select, longest))
        select.note = QStringLiteral("failed");
    print(select);

    for (const QString &command : listCommands()) {
        Figure f{command};
        openWindow(f, command);
        print(f);
    }

    Figure save{QStringLiteral("monthly settlement saved ") + behind};
    settlementSave(save, behind);
    print(save);

    Figure copy{QStringLiteral("backup (数据备份)")};
    if (!backup(copy, dir.filePath(QStringLiteral("backup"))))
        copy.note += QStringLiteral(", failed ") + g_messages.value(g_messages.size() - 1);
    print(copy);
    std::printf("aim: each within %.0f times its floor (memory %.1f) and none over %.0f ms (yes/NO above; not enforced)\n", kAimRatio, kAimMemoryRatio, kAimMs);
    ShutDownWindows();
    return 0;
}
