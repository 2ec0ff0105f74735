/*
 * Keeps lists of callbacks by point name in one table shared by the whole program.
 */
#include "core/hooks.h"

#include <QHash>
#include <QList>

namespace {
QHash<QString, QList<Hooks::Hook>> &hooks()
{
    // Made on the first call, so it exists whenever the first hook is added.
    static QHash<QString, QList<Hooks::Hook>> h;
    return h;
}
}

void Hooks::add(const QString &point, Hook hook)
{
    // An empty function is dropped here, since calling it in run would throw.
    if (hook)
        hooks()[point].append(std::move(hook));
}

bool Hooks::has(const QString &point)
{
    return !hooks().value(point).isEmpty();
}

bool Hooks::run(const QString &point)
{
    // A copy: a hook may add or remove hooks.
    const QList<Hook> list = hooks().value(point);
    for (const Hook &h : list)
        h();
    return !list.isEmpty();
}

void Hooks::remove(const QString &point)
{
    hooks().remove(point);
}

void Hooks::clear()
{
    hooks().clear();
}
