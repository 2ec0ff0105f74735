// The list windows' floors: what each menu entry shows at once, its rows read with SQL of
// its own and shown in a bare grid on the screen. Written apart from the program's SQL, from
// what the window shows, so that a needless read or write of the program's shows in the ratio.
#pragma once

#include <QString>
#include <QVariantList>
#include <functional>
#include <map>

namespace ListFloors {
struct Floor {
    // Reads and shows; the milliseconds it took, or -1 with why set.
    std::function<double(QString &why)> run;
};
using Table = std::map<QString, Floor>; // by the menu command's name

const Table &frontDesk(); // reception, residents, care
const Table &office();    // charges, staff, stock, settings

// The floor of a command, or null where it has none of its own yet.
const Floor *find(const QString &command);

// The rows of `sql` (bound in order to `binds`) read and shown in a bare grid of a dialog on
// the screen, as a list window shows them; the milliseconds, or -1 with why set.
double showRows(const QString &sql, const QVariantList &binds, QString &why);
}
