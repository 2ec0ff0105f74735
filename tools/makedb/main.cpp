// makedb: writes a new delivered database file, changes its database password, or gives
// its super operator a new password.
#include "platform/databaselock.h"
#include "schema/schema.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

// Runs one of three jobs on a single database file: create it, change its database password or
// replace the super operator's password. Arguments are parsed and the file is locked before the
// job is chosen, and the work itself is left to Schema, which hands back an error text that is
// empty on success. Results go to standard output and errors to standard error, both as UTF-8. The
// exit code is 0 for success, 1 for a refused or failed job and 2 for a command line that cannot
// be used.
void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toUtf8().constData(), stream);
    std::fputc('\n', stream);
}

// Returns the exit code, so that a caller can report and leave in one statement.
int fail(const QString &text)
{
    print(stderr, QStringLiteral("makedb: ") + text);
    return 1;
}

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("makedb"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Creates a new delivered database FILE with its tables, the master list of functions,\n"
        "the super operator 超级用户 and one row each of system parameters and user information.\n"
        "Without --super-password a password is generated and printed once.\n"
        "With --change-db-password, checks --old-db-password against the existing FILE and\n"
        "stores --db-password as its new database password.\n"
        "With --reset-super-password, gives the super operator of an existing FILE a new\n"
        "password (--super-password, else a generated one printed once), after checking\n"
        "--db-password against the FILE.\n"
        "The file itself is not encrypted: protect it with file permissions."));
    parser.addHelpOption();
    const QCommandLineOption superPassword(QStringLiteral("super-password"),
                                           QStringLiteral("Password of the super operator 超级用户."),
                                           QStringLiteral("PW"));
    const QCommandLineOption dbPassword(QStringLiteral("db-password"),
                                        QStringLiteral("Database password (default: the program's default setting)."),
                                        QStringLiteral("PW"));
    const QCommandLineOption change(QStringLiteral("change-db-password"),
                                    QStringLiteral("Change the database password of an existing FILE."));
    const QCommandLineOption oldPassword(QStringLiteral("old-db-password"),
                                         QStringLiteral("The current database password (with --change-db-password)."),
                                         QStringLiteral("OLD"));
    const QCommandLineOption reset(QStringLiteral("reset-super-password"),
                                   QStringLiteral("Give the super operator of an existing FILE a new password."));
    parser.addOptions({superPassword, dbPassword, change, oldPassword, reset});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The database file."));

    // Uses parse, not process, so that main keeps control of the exit: a bad option gives code 2
    // together with the help text.
    if (!parser.parse(QCoreApplication::arguments())) {
        print(stderr, QStringLiteral("makedb: ") + parser.errorText());
        print(stderr, parser.helpText());
        return 2;
    }
    // With parse, the help option is only recorded and has to be answered here. A parse error is
    // reported first, even if --help was given too.
    if (parser.isSet(QStringLiteral("help"))) {
        print(stdout, parser.helpText());
        return 0;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) {
        print(stderr, QStringLiteral("makedb: give exactly one FILE"));
        print(stderr, parser.helpText());
        return 2;
    }
    const QString file = files.first();

    // The reset below passes the option's value on, and that is also empty when the option is
    // missing. An explicit empty password would therefore look like a request to generate one.
    if (parser.isSet(superPassword) && parser.value(superPassword).isEmpty())
        return fail(QStringLiteral("--super-password must not be empty"));
    // Every command writes the file: never while the program or another makedb uses it.
    DatabaseLock lock(file);
    // Taken before any Schema call. The lock object lives until main returns, so it spans
    // whichever job follows.
    if (const QString refused = lock.take(); !refused.isEmpty())
        return fail(refused);
    // Handled before the other jobs, so its own check has to turn away the options of the password
    // change.
    if (parser.isSet(reset)) {
        if (parser.isSet(change) || parser.isSet(oldPassword))
            return fail(QStringLiteral("--reset-super-password cannot be used with --change-db-password"));
        // Without --db-password the default is checked against the file. The super password is
        // empty if not given, and a generated one then comes back in the result.
        const Schema::Result result = Schema::resetSuperPassword(
            file, parser.isSet(dbPassword) ? parser.value(dbPassword) : Db::kDefaultPassword, parser.value(superPassword));
        if (!result.error.isEmpty())
            return fail(result.error);
        print(stdout, QStringLiteral("Password of 超级用户 in %1 replaced.").arg(file));
        // Only a generated password is shown, and this is the one chance to note it down. One
        // given on the command line is not repeated.
        if (!parser.isSet(superPassword))
            print(stdout, QStringLiteral("超级用户 password: ") + result.superPassword);
        return 0;
    }
    if (parser.isSet(change)) {
        // Refused instead of ignored, so that nobody believes the super password was changed as
        // well.
        if (parser.isSet(superPassword))
            return fail(QStringLiteral("--super-password cannot be used with --change-db-password"));
        // Neither password falls back on the default here, unlike in the other two jobs: a
        // forgotten option must not quietly set or test the default.
        if (!parser.isSet(oldPassword) || !parser.isSet(dbPassword))
            return fail(QStringLiteral("--change-db-password needs --old-db-password and --db-password"));
        const QString error = Schema::changeDatabasePassword(file, parser.value(oldPassword),
                                                             parser.value(dbPassword));
        if (!error.isEmpty())
            return fail(error);
        print(stdout, QStringLiteral("Database password of %1 changed; set the same password in the program's settings.").arg(file));
        return 0;
    }
    // Only creation is left at this point, and a new file has no old password to check.
    if (parser.isSet(oldPassword))
        return fail(QStringLiteral("--old-db-password is only used with --change-db-password"));

    Schema::Options options;
    // Only options actually given are copied; the others keep what Schema::Options starts with.
    if (parser.isSet(superPassword))
        options.superPassword = parser.value(superPassword);
    if (parser.isSet(dbPassword))
        options.dbPassword = parser.value(dbPassword);
    const Schema::Result result = Schema::createDatabase(file, options);
    if (!result.error.isEmpty())
        return fail(result.error);
    print(stdout, QStringLiteral("Created %1").arg(file));
    // The same rule as for a reset: the password is printed only if it was generated, since the
    // user does not know it yet.
    if (!parser.isSet(superPassword))
        print(stdout, QStringLiteral("超级用户 password: ") + result.superPassword);
    return 0;
}
