// Where every subsystem, the core included, hands its windows to the start-up and its
// commands to the main window, without the start-up knowing their classes. Each subsystem
// registers before StartUp runs; a window nobody registered is not created, and the
// commands that would open it stay disabled.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace WindowRegistry {
// Makes the one instance of a window (hidden). The start-up calls the factories in its
// fixed order of creation; name is the instance name ("xtszForm").
using Factory = std::function<QWidget *()>;
void registerWindow(const QString &name, Factory factory);
// The usual case: the class's default constructor.
template <class W>
void registerWindow(const QString &name)
{
    registerWindow(name, [] { return static_cast<QWidget *>(new W); });
}
bool isRegistered(const QString &name);
// Creates the instance now (the start-up does this in its order).
QWidget *create(const QString &name);
// The created instance, or nullptr.
QWidget *instance(const QString &name);
// The created instance as its class; nullptr when none was made or it is of another class.
template <class W>
W *get(const QString &name)
{
    return dynamic_cast<W *>(instance(name));
}
// Everything created, newest first, for the tests and the exit.
void destroyAll();

// What a command of the main window (menu, toolbar, navigation bar) does once its rights
// check has passed; a command nobody registered is disabled.
using Command = std::function<void()>;
void registerCommand(const QString &commandName, Command command);
bool hasCommand(const QString &commandName);
bool run(const QString &commandName);
// A command that runs a method of a registered window, available while that window exists.
template <class W, class Method>
void registerWindowCommand(const QString &commandName, const QString &windowName, Method method)
{
    registerCommand(commandName, [windowName, method] {
        if (W *w = get<W>(windowName))
            (w->*method)();
    });
}
// Destroys the windows and forgets every factory, command and hook.
void clear();
}
