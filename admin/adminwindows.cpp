#include "admin/adminwindows.h"

#include "admin/czszform.h"
#include "admin/gzrysingleform.h"
#include "admin/ysgcform.h"
#include "core/windowregistry.h"

void RegisterAdminWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("ysgcForm"), [] { return new TysgcForm; });
    WindowRegistry::registerWindow(QStringLiteral("czszForm"), [] { return new TczszForm; });
    WindowRegistry::registerWindow(QStringLiteral("gzrysingleForm"), [] { return new TgzrysingleForm; });
    // The main window has asked each command's right before it runs it.
    WindowRegistry::registerWindowCommand<TczszForm>(QStringLiteral("操作权限"), QStringLiteral("czszForm"), &TczszForm::Open);
}
