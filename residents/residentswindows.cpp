#include "residents/residentswindows.h"

#include "core/windowregistry.h"

void RegisterResidentsWindows()
{
}
