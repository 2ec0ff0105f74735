// The rights check the record windows ask before adding, changing or deleting. The core
// installs the program's check; until then every request is refused, never let through.
#pragma once

#include <QString>
#include <functional>

namespace FormRights {
// Returns true when allowed; otherwise it has told the operator and returns false.
using Check = std::function<bool(const QString &function, const QString &wording)>;
void install(Check check);
// An empty function name needs no right.
bool require(const QString &function, const QString &wording = QString());
}
