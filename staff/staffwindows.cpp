#include "staff/staffwindows.h"

#include "core/windowregistry.h"

void RegisterStaffWindows()
{
}
