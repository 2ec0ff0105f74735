// Where the subsystems hand their windows to the start-up and their commands to the main
// window, without the core knowing their classes. The program registers every subsystem
// before StartUp runs; a window nobody registered is not created, and the commands that
// would open it stay disabled.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace WindowRegistry {
// Makes the one instance of a window (hidden). The start-up calls the factories in its
// fixed order of creation; name is the instance name ("xtszForm").
using Factory = std::function<QWidget *()>;
void registerWindow(const QString &name, Factory factory);
bool isRegistered(const QString &name);
// Creates the instance now (the start-up does this in its order).
QWidget *create(const QString &name);
// The created instance, or nullptr.
QWidget *instance(const QString &name);
// Everything created, for the tests and the exit.
void destroyAll();

// What a command of the main window (menu, toolbar, navigation bar) does once its rights
// check has passed; a command nobody registered is disabled.
using Command = std::function<void()>;
void registerCommand(const QString &commandName, Command command);
bool hasCommand(const QString &commandName);
bool run(const QString &commandName);
void clear();
}
