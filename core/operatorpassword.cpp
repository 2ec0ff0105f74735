/*
 * Checks a typed operator password against the stored one and writes new passwords as hashes. The
 * check reads the operator's row by name and lets PasswordMatches compare; after a match, a value
 * still in plain text may go through StoreOperatorPassword, which is the single place that writes
 * the column.
 */
#include "core/operatorpassword.h"

#include "platform/dataset.h"
#include "platform/password.h"

namespace {
const char kFindOperator[] = "select [操作密码] from [操作人员] where [操作人员]=:czry";
const char kStorePassword[] = "update [操作人员] set [操作密码]=:czmm where [操作人员]=:czry";
}

OperatorCheck CheckOperatorPassword(const QString &operatorName, const QString &typed, PlainStored plain)
{
    Query find;
    find.setSql(QString::fromUtf8(kFindOperator));
    find.setParam(QStringLiteral("czry"), operatorName);
    if (!find.open())
        return OperatorCheck::Failed;
    if (find.isEmpty())
        return OperatorCheck::NoSuchOperator;
    const QString stored = find.text(QStringLiteral("操作密码"));
    // The password is already copied into `stored`, so the query is closed before
    // StoreOperatorPassword may update the same table.
    find.close();
    if (!PasswordMatches(stored, typed))
        return OperatorCheck::Wrong;
    // A password still delivered in plain text is kept only as its hash from now on.
    if (plain == PlainStored::StoreHashed && !IsEncodedPassword(stored) && !StoreOperatorPassword(operatorName, typed))
        return OperatorCheck::Failed;
    return OperatorCheck::Matches;
}

bool StoreOperatorPassword(const QString &operatorName, const QString &plain)
{
    Query store;
    store.setSql(QString::fromUtf8(kStorePassword));
    store.setParam(QStringLiteral("czmm"), EncodePassword(plain));
    store.setParam(QStringLiteral("czry"), operatorName);
    return store.exec();
}
