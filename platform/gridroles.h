// Item-model roles that the grid look reads from any model bound to a grid.
#pragma once

#include <Qt>

namespace GridRoles {
enum : int {
    // QMetaType id of the column's field (QMetaType::Bool marks a yes/no column).
    FieldType = Qt::UserRole + 1,
};
}
