#include "bench/fullsize/listfloors.h"

#include "bench/common/rows.h"
#include "platform/database.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QSqlError>
#include <QTableView>
#include <QVBoxLayout>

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
    Bench::Rows rows;
    int width = 0;
    rows.rows = Bench::readRows(q, width);
    rows.columns = width;
    QDialog dialog;
    auto *grid = new QTableView(&dialog);
    grid->setModel(&rows);
    (new QVBoxLayout(&dialog))->addWidget(grid);
    dialog.resize(1000, 600);
    dialog.show();
    QCoreApplication::processEvents();
    return t.nsecsElapsed() / 1e6;
}
}
