// Rows of the resident register for the tests: a resident with the columns a test names.
#pragma once

#include "tests/harness/harness.h"

#include <QStringList>
#include <QVariantMap>

namespace residentfixture {
// [合同号] and the given columns; the state's order code follows the state unless given.
inline bool addResident(Harness *h, const QString &contract, QVariantMap columns)
{
    static const QStringList states = {"试住", "入住", "请假", "结算", "退住", "转院", "休假", "死亡", "作废"};
    columns.insert(QStringLiteral("合同号"), contract);
    if (!columns.contains(QStringLiteral("顺序")) && columns.contains(QStringLiteral("状态")))
        columns.insert(QStringLiteral("顺序"), states.indexOf(columns.value(QStringLiteral("状态")).toString()) + 1);
    QStringList names, params;
    QVariantMap bound;
    int i = 0;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it, ++i) {
        names.append(u'[' + it.key() + u']');
        params.append(QStringLiteral(":p%1").arg(i));
        bound.insert(QStringLiteral("p%1").arg(i), it.value());
    }
    return h->exec(QStringLiteral("insert into [老人信息] (%1) values (%2)").arg(names.join(u','), params.join(u',')), bound);
}
}
