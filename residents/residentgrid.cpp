/*
 * Supplies column layouts, search field names and nursing levels to the resident grids; the
 * layouts go by position, so they depend on the column order of the query behind the grid.
 */
#include "residents/residentgrid.h"

#include "core/nurvodmform.h"
#include "platform/dataset.h"

namespace {
constexpr int kColumns = 49;

// A negative width hides its column, and hidden columns are added up to 49: 24 widths are followed
// by 25 hidden ones.
QList<ColumnSpec> shownThenHidden(const QList<int> &widths)
{
    QList<ColumnSpec> out;
    for (int w : widths)
        out.append(w < 0 ? ColumnSpec(QString(), -1, true) : ColumnSpec(QString(), w));
    while (out.size() < kColumns)
        out.append(ColumnSpec(QString(), -1, true));
    return out;
}

// Borrows the shared ADODS_list and closes it before and after, so a caller must not be reading
// from it. Without the data module, or when opening fails, the result is empty.
QStringList columnValues(const QString &sql)
{
    QStringList out;
    Dataset *list = nurvoDMForm ? nurvoDMForm->ADODS_list : nullptr;
    if (!list)
        return out;
    list->close();
    list->setSql(sql);
    if (list->open())
        for (int r = 0; r < list->rowCount(); ++r)
            out.append(list->value(r, 0).toString());
    list->close();
    return out;
}
}

QList<ColumnSpec> ResidentGridColumns()
{
    return shownThenHidden({70, 50, 70, 50, 70, 70, 70, 70, 60, 50, 60, 60, 70, 60, 70, 70, 70, 70, 70, 70, 120, 150,
                            70, 70});
}

QList<ColumnSpec> ResidentSearchColumns()
{
    return shownThenHidden({60, 40, 60, 40, -1, 70, 60, 60, 50, 40, 60, 60, 60, 60, 60, 70, 60, 60, 60, 60});
}

const QStringList &ResidentSearchFields()
{
    static const QStringList fields = {QStringLiteral("合同号"), QStringLiteral("姓名"),     QStringLiteral("护理员"),
                                       QStringLiteral("楼宇"),   QStringLiteral("房间"),     QStringLiteral("身份证号"),
                                       QStringLiteral("户籍"),   QStringLiteral("手机")};
    return fields;
}

QStringList NursingLevelNames()
{
    return columnValues(QStringLiteral("select [护理级别] from [护理级别信息]"));
}
