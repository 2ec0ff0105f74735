#include "admin/adminwindows.h"

#include "admin/backupform.h"
#include "admin/czszform.h"
#include "admin/gzrysingleform.h"
#include "admin/restoreform.h"
#include "admin/ysgcform.h"
#include "core/windowregistry.h"

void RegisterAdminWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("ysgcForm"), [] { return new TysgcForm; });
    WindowRegistry::registerWindow(QStringLiteral("czszForm"), [] { return new TczszForm; });
    WindowRegistry::registerWindow(QStringLiteral("gzrysingleForm"), [] { return new TgzrysingleForm; });
    WindowRegistry::registerWindow(QStringLiteral("backupForm"), [] { return new TbackupForm; });
    WindowRegistry::registerWindow(QStringLiteral("restoreForm"), [] { return new TrestoreForm; });
    WindowRegistry::registerWindow(QStringLiteral("selctdirectoryForm"), [] { return new TselctdirectoryForm; });
    // The main window has asked each command's right before it runs it.
    WindowRegistry::registerWindowCommand<TczszForm>(QStringLiteral("操作权限"), QStringLiteral("czszForm"), &TczszForm::Open);
    WindowRegistry::registerWindowCommand<FileChoiceForm>(QStringLiteral("数据备份"), QStringLiteral("backupForm"), &FileChoiceForm::Open);
    WindowRegistry::registerWindowCommand<FileChoiceForm>(QStringLiteral("数据恢复"), QStringLiteral("restoreForm"), &FileChoiceForm::Open);
}
