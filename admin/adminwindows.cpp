#include "admin/adminwindows.h"

#include "admin/ysgcform.h"
#include "core/windowregistry.h"

void RegisterAdminWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("ysgcForm"), [] { return new TysgcForm; });
}
