// The selection's floor over the main window's own dashboard and grids.
#pragma once

#include "bench/common/selectionfloor.h"
#include "core/mainform.h"
#include "core/nurvodmform.h"
#include "platform/dataset.h"

#include <memory>

namespace Bench {
// The main window's grids: the pending charges', then the nine tabs' in the order the
// selection fills them.
inline QList<QTableView *> mainWindowGrids()
{
    QList<QTableView *> grids{mainForm->DBGrid2};
    for (int n : {3, 4, 5, 6, 11, 7, 8, 9, 10})
        grids << mainForm->grid(n);
    return grids;
}

inline std::unique_ptr<SelectionFloor> mainWindowSelectionFloor()
{
    QList<QLabel *> labels;
    for (int n = 25; n <= 45; ++n)
        labels << mainForm->dashboardLabel(n);
    labels << mainForm->dashboardLabel(47) << mainForm->dashboardLabel(46);
    return std::make_unique<SelectionFloor>(labels, mainForm->Memo1, mainWindowGrids(), mainForm->Panel3);
}

// The pending lines the program's last selection computed, for the floor to show.
inline std::vector<QVariantList> programPendingLines()
{
    std::vector<QVariantList> pending;
    const Dataset *lines = nurvoDMForm->ADODS_tmpjfmx1;
    for (int row = 0; row < lines->rowCount(); ++row) {
        QVariantList values;
        for (int c = 0; c < lines->fieldCount(); ++c)
            values << lines->value(row, c);
        pending.push_back(values);
    }
    return pending;
}
}
