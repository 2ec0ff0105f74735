// feelines: prints the fee lines the program would compute for a resident, for support and
// checking. Opens the database file read-only: nothing is written, the scratch tables included.
#include "charges/feelinearrears.h"
#include "charges/feelinecalculator.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <optional>

namespace {
// Computes the fee lines of one resident or of the whole arrears list and prints them as
// tab-separated text. Options are checked first, then the clock and the message handler are set,
// and only then is the database opened read-only, so both are in place before anything is
// calculated. One lambda prints each resident and carries the line number, the total and the
// cursor along. The exit code is 0 for success, 1 for wrong arguments, 2 if the database does not
// open, 3 for an unknown resident and 4 if a calculation reports failure.
const char *const kHelp =
    "Prints the fee lines of one resident, or of every resident the arrears list takes, as the\n"
    "program computes them, without writing anything to the database.\n"
    "\n"
    "Output: one line per fee line, tab-separated:\n"
    "  序号  类型  状态  金额 (0.00)  说明  原编号  费用名称\n"
    "then \"合计<TAB>total\" and \"游标<TAB>cursor\" (the first day the residence lines do not cover;\n"
    "empty for the variants without one). With --all, each resident's lines follow a line\n"
    "\"# 合同号<TAB>姓名\" and are numbered on across residents, as the arrears list numbers them.\n"
    "\n"
    "Variants: initial (InitialFeesOnly), admission (AdmissionCharges), periodic (PeriodicSettlement),\n"
    "departure (DepartureSettlement), arrears (ArrearsScan, with the months-so-far line).\n"
    "\n"
    "Examples:\n"
    "  feelines data/nur.qvd --contract 010001 --variant periodic --today 2010-05-20\n"
    "  feelines data/nur.qvd --all --today 2010-07-15\n";

// Matches the exact lower-case names given in the help. Anything else, an empty name included,
// gives nullopt, which main turns into an error.
std::optional<FeeCalcVariant> variantNamed(const QString &name)
{
    if (name == QLatin1String("initial"))
        return FeeCalcVariant::InitialFeesOnly;
    if (name == QLatin1String("admission"))
        return FeeCalcVariant::AdmissionCharges;
    if (name == QLatin1String("periodic"))
        return FeeCalcVariant::PeriodicSettlement;
    if (name == QLatin1String("departure"))
        return FeeCalcVariant::DepartureSettlement;
    if (name == QLatin1String("arrears"))
        return FeeCalcVariant::ArrearsScan;
    return std::nullopt;
}

// Works on its own copy. Each character is replaced singly, so a Windows line break becomes two
// spaces.
QString cell(QString text)
{
    // A tab or line break inside a stored text would break the columns.
    text.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
    return text;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("feelines"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    // The help holds Chinese text as UTF-8 bytes, hence the explicit conversion.
    parser.setApplicationDescription(QString::fromUtf8(kHelp));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("database"), QStringLiteral("The database file (data/nur.qvd)."));
    const QCommandLineOption contract(QStringLiteral("contract"), QStringLiteral("The resident's 合同号."), QStringLiteral("hth"));
    const QCommandLineOption all(QStringLiteral("all"), QStringLiteral("Every resident in 入住 or 请假 (the arrears list)."));
    const QCommandLineOption variant(QStringLiteral("variant"),
                                     QStringLiteral("initial, admission, periodic, departure or arrears (default: arrears with --all, else periodic)."),
                                     QStringLiteral("name"));
    const QCommandLineOption today(QStringLiteral("today"), QStringLiteral("The date taken as today, yyyy-MM-dd (default: the system date)."),
                                   QStringLiteral("date"));
    const QCommandLineOption password(QStringLiteral("db-password"),
                                      QStringLiteral("The database password (default: NURVO_DB_PASSWORD, as the program "
                                                     "takes it, else the delivered file's)."),
                                      QStringLiteral("password"));
    parser.addOptions({contract, all, variant, today, password});
    // Ends the program itself on --help or an unknown option, so the checks below see only options
    // that parsed.
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    // The two flags are equal when both or neither are given, so this accepts exactly one of
    // --contract and --all.
    if (args.size() != 1 || parser.isSet(contract) == parser.isSet(all)) {
        err << "feelines: give one database file and either --contract or --all (see --help)\n";
        return 1;
    }
    // Without --variant the choice follows the mode: arrears for --all, periodic for --contract.
    // Both defaults are known names, so the error below can only concern a typed one.
    const auto chosen = variantNamed(parser.isSet(variant) ? parser.value(variant)
                                                           : QString::fromLatin1(parser.isSet(all) ? "arrears" : "periodic"));
    if (!chosen) {
        err << "feelines: unknown variant " << parser.value(variant) << " (see --help)\n";
        return 1;
    }
    // The restriction works one way: --contract may still be combined with the arrears variant.
    if (parser.isSet(all) && *chosen != FeeCalcVariant::ArrearsScan) {
        err << "feelines: --all takes the arrears variant only\n";
        return 1;
    }
    if (parser.isSet(today)) {
        // An impossible day such as 2010-02-30 gives an invalid date and is refused, rather than
        // falling back on the system date.
        const QDate day = QDate::fromString(parser.value(today), Qt::ISODate);
        if (!day.isValid()) {
            err << "feelines: --today wants a date as yyyy-MM-dd\n";
            return 1;
        }
        // Set before the calculator runs, so that results depend on the given day. Without --today
        // the clock is left alone.
        Clock::setNow(QDateTime(day, QTime(9, 0)));
    }

    // Database errors go to stderr instead of a message box.
    Messages::setScript([&err](const Messages::Shown &shown) {
        err << "feelines: " << shown.text << '\n';
        // Flushed per message, so an error is visible at once while the normal output may still be
        // buffered.
        err.flush();
        return false;
    });

    // From the environment as the program takes it, so that it need not stand on the command line.
    const QByteArray fromEnvironment = qgetenv("NURVO_DB_PASSWORD");
    // The option wins even when its value is empty, whereas an empty environment variable counts
    // as not set and leads to the default.
    const QString dbPassword = parser.isSet(password)          ? parser.value(password)
                               : !fromEnvironment.isEmpty() ? QString::fromUtf8(fromEnvironment)
                                                            : Db::kDefaultPassword;
    // The program's checks and texts; read-only, so that nothing is written, the scratch tables included.
    const QString connection = QStringLiteral("feelines");
    // An empty text means the connection is open; any other text is the reason it is not.
    if (const QString error = Db::openConnection(connection, args.first(), dbPassword, Db::Access::ReadOnly);
        !error.isEmpty()) {
        err << "feelines: " << error << '\n';
        return 2;
    }
    // The false keeps Qt from trying to open the connection again; it was opened just above.
    QSqlDatabase db = QSqlDatabase::database(connection, false);

    FeeLineCalculator calculator(db);
    // These three live outside the lambda so that they run on across residents. If the first has 3
    // lines and the second 2, the second is numbered 4 and 5.
    qint64 number = 0;
    Money total;
    QString cursor;
    // Prints whatever lines came back even when the result is not ok, and leaves it to the caller
    // to turn that into the exit code.
    auto print = [&](const ResidentRecord &resident, bool heading) {
        const FeeLineResult result = calculator.ComputeFeeLines(*chosen, resident);
        if (heading)
            out << "# " << resident.contractNo << '\t' << cell(resident.name) << '\n';
        // Free texts go through cell to keep the seven columns intact; state, amount and original
        // number are written as they are.
        for (const FeeLine &l : result.lines)
            out << ++number << '\t' << cell(l.type) << '\t' << l.state << '\t' << l.amount.toString() << '\t'
                << cell(l.description) << '\t' << l.originalNo << '\t' << cell(l.feeName) << '\n';
        total += result.total;
        // Overwritten, not collected: with --all the cursor line at the end belongs to the last
        // resident printed.
        cursor = result.periodCursor;
        return result.ok;
    };

    bool ok = false;
    if (parser.isSet(all)) {
        ok = ForEachArrearsResident(db, [&](const ResidentRecord &r) { return print(r, true); });
    } else {
        const auto resident = calculator.ReadResident(parser.value(contract));
        // Leaves before the total and cursor lines, so standard output stays empty for an unknown
        // contract number.
        if (!resident) {
            err << "feelines: no resident with 合同号 " << parser.value(contract) << '\n';
            return 3;
        }
        ok = print(*resident, false);
    }
    // Total and cursor are written after a failed calculation too, so a script must look at the
    // exit code before using them.
    out << "合计\t" << total.toString() << '\n';
    out << "游标\t" << cursor << '\n';
    out.flush();
    return ok ? 0 : 4;
}
