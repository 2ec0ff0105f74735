#include "core/datafolder.h"

#include "core/hooks.h"
#include "platform/database.h"
#include "platform/databaselock.h"
#include "platform/leftovers.h"

#include <QCoreApplication>

#include <future>
#include <memory>

namespace {
std::unique_ptr<DatabaseLock> g_lock;
// The lock being taken, and for which file.
std::future<QString> g_taking;
QString g_takingFile;

QString lockedFile(const QString &databaseFile)
{
    return DatabaseLock(databaseFile).databaseFile();
}

void finishTaking()
{
    if (g_taking.valid())
        g_taking.get();
}
}

void BeginTakingDataFolder(const QString &databaseFile)
{
    if (g_taking.valid() && g_takingFile == lockedFile(databaseFile))
        return;
    finishTaking();
    if (!g_lock || g_lock->databaseFile() != lockedFile(databaseFile))
        g_lock = std::make_unique<DatabaseLock>(databaseFile);
    g_takingFile = g_lock->databaseFile();
    g_taking = std::async(std::launch::async, [lock = g_lock.get()] { return lock->take(); });
}

QString TakeDataFolder(const QString &databaseFile)
{
    BeginTakingDataFolder(databaseFile);
    if (const QString refused = g_taking.get(); !refused.isEmpty()) {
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
    finishTaking();
    g_lock.reset();
}
