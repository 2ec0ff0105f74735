#include "core/datafolder.h"

#include "core/hooks.h"
#include "platform/database.h"
#include "platform/databaselock.h"
#include "platform/leftovers.h"

#include <QCoreApplication>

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
    // The old file and the work file go once the check of every page, running beside the
    // start-up, has found the live file sound; nobody waits for it here.
    Db::afterCheck([databaseFile](const QString &damage) {
        if (g_lock && Db::isOpen() && damage.isEmpty())
            Leftovers::sweepDataFolder(databaseFile, true);
    });
}

void ReleaseDataFolder()
{
    g_lock.reset();
}
