#include "residents/residentswindows.h"

#include "core/windowregistry.h"
#include "residents/xzfjform.h"

void RegisterResidentsWindows()
{
    // The resident record window, its relative editor and the bed picker.
    WindowRegistry::registerWindow<TxzfjForm>(QStringLiteral("xzfjForm"));
}
