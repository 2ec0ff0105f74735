// Who is working, and whether that operator may use a function of the system.
#pragma once

#include <QString>
#include <QStringList>

// The operator who logged in last (or chose a name in the login list); every rights check
// and every operator stamp reads it.
QString &currentOperator();

// The built-in operator that passes every check.
inline const QString kSuperOperator = QStringLiteral("超级用户");
bool IsSuperOperator();

// The 53 function names the system asks for, in the order of the master list.
const QStringList &RightsFunctionNames();

// Allowed: returns true. Refused: shows "对不起，您无权进行" + wording + "！" and returns
// false, so the caller stops. The rights are read from the database at every call.
bool RequireRight(const QString &functionName, const QString &wording);
// Commands that open a window: the wording is the function name + "操作".
bool RequireWindowRight(const QString &functionName);
