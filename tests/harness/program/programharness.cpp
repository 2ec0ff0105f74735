/*
 * Runs the program's start-up, login form and shutdown on the folder and database made by the base
 * class. The constructor settles which windows are registered, start() must precede login()
 * because the login form has to exist, and stop() is repeated by the destructor.
 */
#include "tests/harness/program/programharness.h"

#include "app/registerall.h"
#include "core/loginform.h"
#include "core/startup.h"
#include "core/windowregistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

ProgramHarness::ProgramHarness(bool withSubsystems)
{
    // Registrations are shared by the whole process, so those of an earlier harness go first.
    WindowRegistry::clear();
    if (withSubsystems)
        RegisterAllSubsystems();
}

ProgramHarness::~ProgramHarness()
{
    stop();
}

QString ProgramHarness::start()
{
    return StartUpWindows();
}

bool ProgramHarness::login(const QString &operatorName, const QString &password)
{
    if (!LoginForm)
        return false;
    const int index = LoginForm->ComboBox1->findText(operatorName, Qt::MatchExactly);
    if (index < 0)
        return false;
    LoginForm->ComboBox1->setCurrentIndex(index);
    LoginForm->ComboBox1Click(index);
    LoginForm->Edit1->clear();
    typeText(LoginForm->Edit1, password);
    LoginForm->BitBtn1->click();
    // The pointer is tested again because handling the click may have cleared it.
    return LoginForm && LoginForm->loggedIn();
}

bool ProgramHarness::startAndLogin()
{
    return start().isEmpty() && login();
}

bool ProgramHarness::startAndLoginWithoutReminders()
{
    return exec(QStringLiteral("update [系统参数] set [每日提醒]=0")) && startAndLogin();
}

void ProgramHarness::stop()
{
    ShutDownWindows();
}
