// Item-model roles that the grid look reads from any model bound to a grid.
#pragma once

#include <Qt>

namespace GridRoles {
enum : int {
    // QMetaType id of the column's field (QMetaType::Bool marks a yes/no column).
    FieldType = Qt::UserRole + 1,
    // The whole current row's value of a named field: data(index, FieldValue) with the
    // field name set through DatasetModel::fieldValue(); used by the colour rules.
    RowRecord,
};
}
