// The whole program in a test: the harness's folder and database, the start-up without its
// event loop, an operator logged in through the login window, and everything torn down after.
#pragma once

#include "tests/harness/harness.h"

#include <QString>

class ProgramHarness : public Harness {
public:
    // Registers every subsystem that exists unless told not to (then only the core's own
    // windows and commands are there).
    explicit ProgramHarness(bool withSubsystems = true);
    ~ProgramHarness();

    // The start-up's steps before the event loop; the error text it showed, empty when up.
    QString start();
    // Chooses the operator in the login list, types the password and presses "用户登录".
    // False when the name is not in the list or the login was refused.
    bool login(const QString &operatorName = QStringLiteral("超级用户"),
               const QString &password = QString::fromLatin1(kSuperPassword));
    // start() and login() in one, for tests that begin in the main window.
    bool startAndLogin();
    // The same with the daily reminders off, so that no reminders window stands in the way.
    bool startAndLoginWithoutReminders();
    // Tears the windows and the data module down (the destructor does it too).
    void stop();
};
