/*
 * Hands the registry a factory for each maintenance window and ties the commands to a window name
 * and the method that opens it. It also hooks the automatic backup into the exit, and the sweep of
 * half-written copies into the start. The factories return plain new objects without a parent.
 */
#include "admin/adminwindows.h"

#include "admin/autobackup.h"
#include "admin/backupform.h"
#include "admin/czszform.h"
#include "admin/filechoiceform.h"
#include "admin/gzrysingleform.h"
#include "admin/restoreform.h"
#include "admin/sjqlform.h"
#include "admin/sjysform.h"
#include "admin/ysgcform.h"
#include "core/hooks.h"
#include "core/windowregistry.h"
#include "platform/leftovers.h"

void RegisterAdminWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("ysgcForm"), [] { return new TysgcForm; });
    WindowRegistry::registerWindow(QStringLiteral("czszForm"), [] { return new TczszForm; });
    WindowRegistry::registerWindow(QStringLiteral("gzrysingleForm"), [] { return new TgzrysingleForm; });
    WindowRegistry::registerWindow(QStringLiteral("backupForm"), [] { return new TbackupForm; });
    WindowRegistry::registerWindow(QStringLiteral("restoreForm"), [] { return new TrestoreForm; });
    // No command is tied to this name: the backup window opens the chooser through the global
    // pointer its constructor sets, and its button does nothing while no instance exists.
    WindowRegistry::registerWindow(QStringLiteral("selctdirectoryForm"), [] { return new TselctdirectoryForm; });
    WindowRegistry::registerWindow(QStringLiteral("sjysForm"), [] { return new TsjysForm; });
    WindowRegistry::registerWindow(QStringLiteral("sjqlForm"), [] { return new TsjqlForm; });
    // The main window has asked each command's right before it runs it.
    WindowRegistry::registerWindowCommand<TczszForm>(QStringLiteral("操作权限"), QStringLiteral("czszForm"), &TczszForm::Open);
    // Backup and restore share FileChoiceForm::Open, so only the window name tells these two
    // commands apart.
    WindowRegistry::registerWindowCommand<FileChoiceForm>(QStringLiteral("数据备份"), QStringLiteral("backupForm"), &FileChoiceForm::Open);
    WindowRegistry::registerWindowCommand<FileChoiceForm>(QStringLiteral("数据恢复"), QStringLiteral("restoreForm"), &FileChoiceForm::Open);
    WindowRegistry::registerWindowCommand<TaskForm>(QStringLiteral("数据压缩"), QStringLiteral("sjysForm"), &TaskForm::Open);
    WindowRegistry::registerWindowCommand<TaskForm>(QStringLiteral("数据清理"), QStringLiteral("sjqlForm"), &TaskForm::Open);
    // Confirmed exit, with the connection still open: the copy is a snapshot of it.
    Hooks::add(Hooks::kExit, [] { AutoBackupOnExit(); });
    // Copies half written by a backup that was killed.
    Hooks::add(Hooks::kStartSweep, [] {
        // Both folders are swept, because AutoBackupFolder() follows the INI file and may lie
        // elsewhere.
        Leftovers::sweepBackups(DefaultBackupFolder());
        Leftovers::sweepBackups(AutoBackupFolder());
    });
}
