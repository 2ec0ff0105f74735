// The list windows' floors: what each menu entry shows at once, its rows read with SQL of
// its own and shown in a bare grid on the screen. Written apart from the program's SQL, from
// what the window shows, so that a needless read or write of the program's shows in the ratio.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QWidget;

namespace ListFloors {
struct Floor {
    // Reads and shows on the screen kept for the command; the milliseconds it took, or -1 with
    // why set.
    std::function<double(const QString &command, QString &why)> run;
    // The program's grid, by object name in its window, holding the rows of the floor's first grid.
    QString grid = QStringLiteral("DBGrid1");
};
using Table = std::map<QString, Floor>; // by the menu command's name

const Table &frontDesk(); // reception, residents, care
const Table &office();    // charges, staff, stock, settings

// The floor of a command, or null where it has none.
const Floor *find(const QString &command);

// The rows and visible columns of the first grid a floor put on the screen last, to be
// compared with the program's grid.
struct Shown {
    int rows = -1, columns = -1;
};
Shown &lastShown();

// A bare dialog of grids and lists filled by a floor. Like the program's windows it is made
// once and kept: each run begins(), fills the same grids and lists in the same order with fresh
// rows, and shows it.
class Screen {
public:
    Screen();
    ~Screen();
    Screen(const Screen &) = delete;
    Screen &operator=(const Screen &) = delete;
    // Off the screen, to be filled again from the first grid and list.
    void begin();
    void hide();
    // Shown once already: its widgets are there.
    bool made() const;
    // The rows of `sql` (bound in order to `binds`) in a grid of their own; false with why set.
    bool grid(const QString &sql, const QVariantList &binds, QString &why);
    // A drop-down list: the fixed items, then the first column of the rows of `sql`.
    bool list(const QStringList &fixed, const QString &sql, const QVariantList &binds, QString &why);
    void list(const QStringList &fixed);
    // Rows a floor holds already, in a grid of their own.
    void grid(std::vector<QVariantList> rows, int columns);
    // Any other widget, laid out under the rest; added on the first run only, while not made().
    void add(QWidget *widget);
    // The size of the window it stands for, where that is not a list window's.
    void resize(int width, int height);
    // On the screen and painted.
    void show();

private:
    struct Parts;
    std::unique_ptr<Parts> m;
};

// The screen kept under a command's name, made on first use.
Screen &keptScreen(const QString &name);

// A floor's work on the screen kept under `name`, timed; the screen goes off before and after,
// untimed, as a window is hidden between its openings. The milliseconds, or -1 with why set.
double timed(const QString &name, const std::function<bool(Screen &, QString &)> &fill, QString &why);

// A drop-down list a window fills as it opens: its fixed items, then a select's first column
// (none when the select is empty).
struct ListSpec {
    QStringList fixed;
    QString sql;
};
bool lists(Screen &screen, const QList<ListSpec> &specs, QString &why);

// A window of one grid, the rows of `sql` (bound in order to `binds`), and its drop-down lists,
// on the screen kept under `name`.
double window(const QString &name, const QString &sql, const QVariantList &binds, const QList<ListSpec> &specs, QString &why);

// The floor of such a window.
Floor rows(const QString &sql, const QVariantList &binds = {}, const QList<ListSpec> &specs = {});
// The windows over a date range start with the first of the home's month up to its day; a
// half-open range to the next day holds a day's dates and its times alike.
QVariantList thisMonth();
// A dictionary's texts in its order, after `first` where there is one.
ListSpec dictionary(const QString &table, const QString &first = {});
// The care levels' and the staff's names, after "所有".
ListSpec careLevels();
ListSpec staffNames();
// The columns a resident list shows of a resident; the rest of the record stays hidden.
QString residentColumns();
// The bed columns the room grids show for a stored [最多床位]: 1 to 8, 4 where it is no number.
int bedColumns(const QVariant &stored);
// Every room with its first `beds` bed columns, and the buildings with their floors as the
// tree shows them.
QString roomsWithBeds(int beds);
QString buildingsWithFloors();

// The login's floor: the operator's password checked, the home's name and parameters read, the
// main window shown with its menu, expired reservations cancelled, and the reminders' birthday
// and arrears lists worked out with SQL and code of their own, written in one transaction and
// shown. The first run is checked against the lists the program's login left.
class LoginFloor {
public:
    LoginFloor();
    ~LoginFloor();
    // The milliseconds, or -1 with why set; tabColumns are the widths of the main window's tabs.
    double run(const QString &operatorName, const QString &password, const QList<int> &tabColumns, QString &why);

private:
    struct Windows;
    void make(const QList<int> &tabColumns);
    std::unique_ptr<Windows> m;
    bool m_checked = false;
};
}
