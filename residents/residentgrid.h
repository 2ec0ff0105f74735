// Column layouts of the grids over [老人信息] that the resident register shares, and the lists
// their conditions offer.
#pragma once

#include "platform/grid/gridview.h"

#include <QList>
#include <QStringList>

// The resident list and the resident picker: the first 24 columns shown, the other 25 hidden.
QList<ColumnSpec> ResidentGridColumns();
// The main window's search list: columns 1 to 20 as the dashboard shows them, the rest hidden.
QList<ColumnSpec> ResidentSearchColumns();
// The columns the main window's search looks the text up in.
const QStringList &ResidentSearchFields();

// Every [护理级别] of [护理级别信息], in the order the database returns them (through the scratch dataset ADODS_list).
QStringList NursingLevelNames();
