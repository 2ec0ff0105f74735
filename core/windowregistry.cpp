/*
 * Keeps one process-wide set of tables in which a name leads to a window's factory and, once
 * create has run, to its single live instance. Commands sit in a table of their own. Windows are
 * held through QPointer, so one deleted elsewhere reads as null instead of dangling. There is no
 * locking around the tables.
 */
#include "core/windowregistry.h"

#include "core/hooks.h"

#include <QHash>
#include <QPointer>
#include <QVector>

namespace {
struct Registry {
    QHash<QString, WindowRegistry::Factory> factories;
    QHash<QString, QPointer<QWidget>> instances;
    QVector<QString> createdOrder;
    QHash<QString, WindowRegistry::Command> commands;
};

Registry &registry()
{
    static Registry r;
    return r;
}
}

void WindowRegistry::registerWindow(const QString &name, Factory factory)
{
    // Registering a name again replaces its factory; an instance already made stays in use.
    registry().factories.insert(name, std::move(factory));
}

bool WindowRegistry::isRegistered(const QString &name)
{
    return registry().factories.contains(name);
}

QWidget *WindowRegistry::create(const QString &name)
{
    Registry &r = registry();
    // A second call hands back the living window. If that was deleted meanwhile, the factory runs
    // again and the name enters createdOrder twice.
    if (QWidget *w = r.instances.value(name))
        return w;
    const auto f = r.factories.find(name);
    if (f == r.factories.end())
        return nullptr;
    QWidget *w = (*f)();
    if (w) {
        if (w->objectName().isEmpty())
            w->setObjectName(name);
        r.instances.insert(name, w);
        r.createdOrder.append(name);
    }
    return w;
}

QWidget *WindowRegistry::instance(const QString &name)
{
    return registry().instances.value(name);
}

void WindowRegistry::destroyAll()
{
    Registry &r = registry();
    // Deleting a window turns its QPointer null, so a name listed twice deletes null the second
    // time, which does nothing.
    for (auto it = r.createdOrder.rbegin(); it != r.createdOrder.rend(); ++it)
        delete r.instances.value(*it).data();
    r.instances.clear();
    r.createdOrder.clear();
}

void WindowRegistry::registerCommand(const QString &commandName, Command command)
{
    registry().commands.insert(commandName, std::move(command));
}

bool WindowRegistry::hasCommand(const QString &commandName)
{
    return registry().commands.contains(commandName);
}

bool WindowRegistry::run(const QString &commandName)
{
    const auto it = registry().commands.find(commandName);
    if (it == registry().commands.end())
        return false;
    // A copy: the command may register commands itself.
    const Command command = *it;
    command();
    return true;
}

void WindowRegistry::clear()
{
    // The windows go first, so their destructors still find the commands and hooks registered.
    destroyAll();
    registry().factories.clear();
    registry().commands.clear();
    Hooks::clear();
}
