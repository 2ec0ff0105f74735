/*
 * Holds the one rights check of the program in a function-local static and puts requests to it.
 */
#include "platform/forms/formrights.h"

#include <QtGlobal>

namespace {
FormRights::Check &installed()
{
    static FormRights::Check check;
    return check;
}
}

void FormRights::install(Check check)
{
    installed() = std::move(check);
}

bool FormRights::require(const QString &function, const QString &wording)
{
    if (function.isEmpty())
        return true;
    if (!installed()) {
        qWarning("No rights check installed: \"%s\" refused", qPrintable(function));
        return false;
    }
    // Without a wording of its own, the function name is passed as the wording.
    return installed()(function, wording.isEmpty() ? function : wording);
}
