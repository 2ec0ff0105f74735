// The colours of bed slots, shared by every grid that shows beds.
#pragma once

#include <QColor>
#include <QString>

// Background of a bed cell by its slot state, compared as exact text; anything else is white.
QColor BedStateColour(const QString &state);

// Text colour of every bed cell that is not selected.
QColor bedTextColour();
