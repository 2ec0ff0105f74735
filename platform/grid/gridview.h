// Setting a table view up as a data grid: the grid look, read-only but for named fields,
// and the column layout that every window gives its grids.
#pragma once

#include "platform/grid/gridlookdelegate.h"

#include <QList>
#include <QString>
#include <QStringList>

class QTableView;

struct GridLookOptions {
    // The current row is selected as a whole (lists); otherwise the current cell.
    bool wholeRows = false;
    bool checkBoxes = false;
    QList<CellRule> rules;
    // The only fields edited in the grid (the model must allow them too).
    QStringList editableFields;
};

// Installs the look on the view (replacing an earlier one) and returns its delegate.
GridLookDelegate *applyGridLook(QTableView *view, const GridLookOptions &options = {});

struct ColumnSpec {
    QString title;   // empty: the title stays
    int width = -1;  // below 0: the width stays
    bool hidden = false;
};

// Lays the columns out by position, from the first; the columns after the list stay as
// they are unless hideRest. Every title is centred.
void layoutColumns(QTableView *view, const QList<ColumnSpec> &columns, bool hideRest = false);

struct FieldSpec {
    QString field;
    int width = -1;
    bool hidden = false;
    QString title;
};
// The same by field name; a field the grid does not have is passed over.
void layoutFields(QTableView *view, const QList<FieldSpec> &fields);
