#include "bench/fullsize/listfloors.h"

#include "bench/common/rows.h"
#include "platform/database.h"

#include <QElapsedTimer>
#include <QSqlError>

namespace ListFloors {
const Floor *find(const QString &command)
{
    for (const Table *table : {&frontDesk(), &office()})
        if (const auto it = table->find(command); it != table->end())
            return &it->second;
    return nullptr;
}

double showRows(const QString &sql, const QVariantList &binds, QString &why)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(Db::connection());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant &v : binds)
        q.addBindValue(v);
    if (!q.exec()) {
        why = q.lastError().text();
        return -1;
    }
    int width = 0;
    std::vector<QVariantList> rows = Bench::readRows(q, width);
    Bench::GridDialog shown;
    shown.show(std::move(rows), width);
    return t.nsecsElapsed() / 1e6;
}
}
