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

    GridLookOptions &selectRows(bool on = true) { wholeRows = on; return *this; }
    GridLookOptions &withCheckBoxes(bool on = true) { checkBoxes = on; return *this; }
    GridLookOptions &rule(CellRule r) { rules.append(std::move(r)); return *this; }
    GridLookOptions &editable(const QStringList &fields) { editableFields = fields; return *this; }
};

// Installs the look on the view (replacing an earlier one) and returns its delegate.
GridLookDelegate *applyGridLook(QTableView *view, const GridLookOptions &options = {});

struct ColumnSpec {
    ColumnSpec(const QString &title = QString(), int width = -1, bool hidden = false)
        : title(title), width(width), hidden(hidden) {}
    QString title;  // empty: the title stays
    int width;      // below 0: the width stays
    bool hidden;
};

// Lays the columns out by position, from the first; the columns after the list stay as
// they are unless hideRest. Every title is centred.
void layoutColumns(QTableView *view, const QList<ColumnSpec> &columns, bool hideRest = false);

struct FieldSpec {
    FieldSpec(const QString &field, int width = -1, bool hidden = false, const QString &title = QString())
        : field(field), width(width), hidden(hidden), title(title) {}
    QString field;
    int width;
    bool hidden;
    QString title;
};
// The same by field name; a field the grid does not have is passed over.
void layoutFields(QTableView *view, const QList<FieldSpec> &fields);
