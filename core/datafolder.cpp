#include "core/datafolder.h"

#include "core/hooks.h"
#include "platform/database.h"
#include "platform/databaselock.h"
#include "platform/leftovers.h"

#include <QCoreApplication>
#include <QTimer>

#include <memory>

namespace {
std::unique_ptr<DatabaseLock> g_lock;
}

QString TakeDataFolder(const QString &databaseFile)
{
    if (!g_lock || g_lock->databaseFile() != DatabaseLock(databaseFile).databaseFile())
        g_lock = std::make_unique<DatabaseLock>(databaseFile);
    if (const QString refused = g_lock->take(); !refused.isEmpty()) {
        g_lock.reset();
        return refused;
    }
    Leftovers::sweepDataFolder(databaseFile, false);
    Hooks::run(Hooks::kStartSweep);
    return QString();
}

void DataFileOpened(const QString &databaseFile)
{
    Leftovers::sweepDataFolder(databaseFile, false);
    // The check of every page runs beside the start-up: asked once the loop runs, not before.
    QTimer::singleShot(0, qApp, [databaseFile] {
        if (g_lock && Db::isOpen() && Db::damage().isEmpty())
            Leftovers::sweepDataFolder(databaseFile, true);
    });
}

void ReleaseDataFolder()
{
    g_lock.reset();
}
