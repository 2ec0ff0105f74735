// Start-up figures: process start to the login window on the screen, and a login with the
// daily reminders on over 2,000 residents to the main window (reminders window reached).
// Run without arguments; it starts itself once per round as the measured process.
#include "app/registerall.h"
#include "bench/common/headless.h"
#include "core/loginform.h"
#include "core/mainform.h"
#include "core/startup.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/modal.h"
#include "platform/messages.h"
#include "schema/schema.h"

#if defined(NURVO_BENCH_CHARGES) && __has_include("charges/feelinearrears.h")
#include "charges/feelinearrears.h"
#define NURVO_BENCH_ARREARS
#endif

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace {
// Given to the new database by the parent and typed into the login window by the child, so both
// must use this one constant.
const char kSuperPassword[] = "bench-super";
const int kResidents = 2000;
// An odd number, so the median is the middle round itself.
const int kRounds = 9;

// Builds the database that all rounds share and returns an empty string on success, otherwise the
// error text.
QString makeProgramFolder(QTemporaryDir &dir)
{
    QDir(dir.path()).mkpath(QStringLiteral("data"));
    const QString db = dir.filePath(QStringLiteral("data/nur.qvd"));
    Schema::Options options;
    options.superPassword = QString::fromLatin1(kSuperPassword);
    const Schema::Result made = Schema::createDatabase(db, options);
    if (!made.error.isEmpty())
        return made.error;
    if (const QString e = Db::open(db, options.dbPassword); !e.isEmpty())
        return e;
    {
        // One transaction for all residents saves a commit per row. The block also ends the query
        // before the connection is closed.
        Transaction t;
        QSqlQuery q(Db::connection());
        q.prepare(QStringLiteral(
            "insert into [老人信息] ([合同号],[状态],[姓名],[性别],[入住日期],[楼宇],[房间],[床位],[月费用],[日费用],"
            "[押金合计],[床位费],[出生日期],[护理级别],[初始费],[顺序],[最后缴费时间],[老人余额]) "
            "values (:h,:s,:n,:x,'2009-01-01 00:00:00','一号楼',:r,'1',1500,50,0,0,:b,'一级',1,2,:p,0)"));
        for (int i = 0; i < kResidents; ++i) {
            // i = 0 gives 20090001 and i = 1999 gives 20092000, so each contract number is unique.
            q.bindValue(QStringLiteral(":h"), QStringLiteral("2009%1").arg(i + 1, 4, 10, QLatin1Char('0')));
            q.bindValue(QStringLiteral(":s"), i % 10 == 0 ? QStringLiteral("请假") : QStringLiteral("入住"));
            q.bindValue(QStringLiteral(":n"), QStringLiteral("老人%1").arg(i + 1));
            q.bindValue(QStringLiteral(":x"), i % 2 ? QStringLiteral("男") : QStringLiteral("女"));
            // Four residents share a room number: i = 0 to 3 get 100, and the last four get 599.
            q.bindValue(QStringLiteral(":r"), QString::number(100 + i / 4));
            // The day stops at 28, so the date exists in every month: i = 31 gives 1936-08-04.
            q.bindValue(QStringLiteral(":b"), QStringLiteral("19%1-%2-%3 00:00:00")
                                                  .arg(25 + i % 20)
                                                  .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                                  .arg(1 + i % 28, 2, 10, QLatin1Char('0')));
            // A third paid up to last month, the others some months behind.
            q.bindValue(QStringLiteral(":p"), i % 3 ? QStringLiteral("2010-01-31 00:00:00") : QStringLiteral("2010-04-30 00:00:00"));
            if (!q.exec())
                return QStringLiteral("fixture: ") + q.lastQuery();
        }
        // The child reports success only if the reminders window came up, so the daily reminders
        // must be switched on here.
        QSqlQuery(Db::connection()).exec(QStringLiteral("update [系统参数] set [每日提醒]=1"));
        t.commit();
    }
    // Closed before the measured processes open the same file.
    Db::close();
    return QString();
}

// The measured process: the program's start-up, then a login.
int child(int argc, char **argv, const QString &folder)
{
    // Started before the registration and QApplication, so that their cost is part of the figure.
    QElapsedTimer sinceMain;
    sinceMain.start();
    // The charges' registration adds the arrears rebuild to the login's reminders.
    RegisterAllSubsystems();
    QApplication app(argc, argv);
    // The folder must be set before StartUpLogin(), so that the start-up works on the prepared
    // database.
    Files::setProgramFolder(folder);
    // A fixed day keeps the distance to the payment dates of January and April 2010 the same
    // whenever the bench runs.
    Clock::setNow(QDateTime(QDate(2010, 5, 20), QTime(9, 0)));
    // Messages and dialogs are answered by handlers, as nobody is there to press a button.
    Messages::setScript([](const Messages::Shown &) { return true; });
    bool remindersShown = false;
    Modal::setHandler([&remindersShown](QDialog *d) {
        // Once true it stays true, whatever dialogs follow.
        remindersShown = remindersShown || d->objectName() == QStringLiteral("mrtxForm");
        return true;
    });
    // The program's own steps: the login window on the screen, then the other windows.
    if (!StartUpLogin().isEmpty())
        return 2;
    ShowLoginWindow();
    // Microseconds. The flush matters: output to a pipe is buffered, and the parent stops its own
    // clock when this line arrives.
    std::printf("login %lld\n", static_cast<long long>(sinceMain.nsecsElapsed() / 1000));
    std::fflush(stdout);
    StartUpRemainingWindows();
    std::printf("windows %lld\n", static_cast<long long>(sinceMain.nsecsElapsed() / 1000));
    std::fflush(stdout);

    // A second clock, so the login figure leaves out the start-up before it.
    QElapsedTimer login;
    login.start();
    // Setting the index in code does not emit the combo box's activated signal, so the click
    // handler is called directly.
    LoginForm->ComboBox1->setCurrentIndex(LoginForm->ComboBox1->findText(QStringLiteral("超级用户")));
    LoginForm->ComboBox1Click(LoginForm->ComboBox1->currentIndex());
    LoginForm->Edit1->setText(QString::fromLatin1(kSuperPassword));
    // click() runs the connected slots before it returns; the events handled next let the main
    // window paint before the time is taken.
    LoginForm->BitBtn1->click();
    QCoreApplication::processEvents();
    const bool ok = mainForm->isVisible() && remindersShown;
    std::printf("main %lld %d\n", static_cast<long long>(login.nsecsElapsed() / 1000), ok ? 1 : 0);
    std::fflush(stdout);
    ShutDownWindows();
    return ok ? 0 : 3;
}

// Sorts its own copy, so the caller's list keeps its order. Nine values give the fifth smallest;
// an empty list gives 0.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// All times are in milliseconds. A value whose line never arrives keeps its default.
struct Round {
    double toLogin = 0;   // by the parent's clock, from starting the process
    double inProcess = 0; // from main() to the window shown
    double allWindows = 0; // from main() to every window made, before any input is handled
    double toMain = -1;   // the login to the main window, when the process does one
};

// Runs one process to its end and turns its output lines into a Round. The program and the floor
// both go through here, so they are timed in the same way.
Round runOnce(const QString &program, const QStringList &arguments, int round)
{
    QProcess p;
    Round r;
    QElapsedTimer clock;
    Bench::startHeadless(p, program, arguments, clock);
    if (!p.waitForStarted())
        return r;
    QByteArray out;
    // Waits for the first complete line, which is the login line in both programs, and gives up
    // after 60 seconds without output.
    while (!out.contains('\n')) {
        if (!p.waitForReadyRead(60000))
            break;
        out += p.readAllStandardOutput();
    }
    // Taken before waiting for the exit. It includes creating and loading the process, which the
    // child's own clock cannot see.
    r.toLogin = clock.nsecsElapsed() / 1e6;
    p.waitForFinished(300000);
    out += p.readAllStandardOutput();
    // A line is a name, microseconds and perhaps a flag: main 412345 1 becomes 412.345 ms. value()
    // gives an empty entry for a missing field, so the empty piece after the last newline does no
    // harm.
    for (const QByteArray &line : out.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.value(0) == "login")
            r.inProcess = f.value(1).toDouble() / 1000;
        if (f.value(0) == "windows")
            r.allWindows = f.value(1).toDouble() / 1000;
        if (f.value(0) == "main") {
            r.toMain = f.value(1).toDouble() / 1000;
            if (f.value(2) != "1")
                std::fprintf(stderr, "round %d: main window or reminders not reached\n", round);
        }
    }
    if (p.exitCode() != 0)
        std::fprintf(stderr, "round %d: %s exit code %d\n", round, qPrintable(program), p.exitCode());
    return r;
}
}

int main(int argc, char **argv)
{
    // Decided before any application object is made, since the child creates a QApplication and a
    // process may have just one.
    if (argc >= 3 && QByteArray(argv[1]) == "--child")
        return child(argc, argv, QString::fromLocal8Bit(argv[2]));

    QCoreApplication app(argc, argv);
    // The folder is deleted when this object goes, so it must outlive all the rounds.
    QTemporaryDir dir;
    if (const QString e = makeProgramFolder(dir); !e.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(e));
        return 1;
    }
    const QString database = dir.filePath(QStringLiteral("data/nur.qvd"));
    QList<double> toLogin, toMain, inProcess, allWindows, floorToLogin, floorInProcess;
    // The program and its floor take turns, so that both see the same machine.
    for (int round = 0; round < kRounds; ++round) {
        const Round program = runOnce(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), dir.path()}, round);
        toLogin << program.toLogin;
        inProcess << program.inProcess;
        allWindows << program.allWindows;
        toMain << program.toMain;
        // The floor gets the database path alone and prints just the login line, so it has no
        // figures for the other windows or the main window.
        const Round floor = runOnce(QStringLiteral(FLOOR_PATH), {database}, round);
        floorToLogin << floor.toLogin;
        floorInProcess << floor.inProcess;
    }
    const double figure = median(toLogin);
    const double floor = median(floorToLogin);
    std::printf("process start to login window shown (ms, median of %d): %.1f\n", kRounds, figure);
    std::printf("  of which in main() (start-up steps 1-3 and the login window): %.1f\n", median(inProcess));
    std::printf("floor: a bare Qt program showing the splash picture, opening the file, running the login's one query and "
                "showing the login window's controls in a dialog: %.1f\n",
                floor);
    std::printf("  of which in main(): %.1f\n", median(floorInProcess));
    std::printf("ratio: %.2f (aim: at most 1.5)\n", floor > 0 ? figure / floor : 0.0);
    // Measured here in the parent after the rounds, with the open itself outside the timing. If
    // the file does not open, the line is left out.
    if (Db::open(database, Db::kDefaultPassword).isEmpty()) {
        double best = 1e9;
        for (int round = 0; round < kRounds; ++round) {
            QElapsedTimer check;
            check.start();
            Db::damageOf(Db::connection());
            best = std::min(best, check.nsecsElapsed() / 1e6);
        }
        Db::close();
        std::printf("  of which the open's check of every page (ms, best of %d): %.1f\n", kRounds, best);
    }
    std::printf("from main() to every window made, the first input handled after it (ms, median): %.1f\n",
                median(allWindows));
#ifdef NURVO_BENCH_ARREARS
    // The label says which login was measured: the arrears header is included only when the build
    // defines NURVO_BENCH_CHARGES and the header exists.
    const char *arrears = "with the arrears scan";
#else
    const char *arrears = "birthday list only, no arrears scan linked";
#endif
    std::printf("login with reminders over %d residents to main window (ms, median, %s): %.1f\n", kResidents, arrears,
                median(toMain));
    return 0;
}
