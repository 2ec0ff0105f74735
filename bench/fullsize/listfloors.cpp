/*
 * Runs the timed floors on dialogs that live as long as the process, one for each command name.
 * timed() clears the kept screen, starts the clock, lets a fill callback put rows into grids and
 * lists, shows the dialog and stops the clock. Screen walks two counters over its widgets, so a
 * fill must ask for them in the same order on every run. The first grid of a fill also leaves its
 * size in lastShown(). The other helpers build the SQL and list specs that the command tables use.
 */
#include "bench/fullsize/listfloors.h"

#include "bench/common/rows.h"
#include "bench/fullsize/home.h"
#include "platform/database.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QSqlError>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <deque>

namespace ListFloors {
// The front desk's table is searched first, so it would win if both held the name. The pointer
// stays good, since both tables are static and const.
const Floor *find(const QString &command)
{
    for (const Table *table : {&frontDesk(), &office()})
        if (const auto it = table->find(command); it != table->end())
            return &it->second;
    return nullptr;
}

Shown &lastShown()
{
    static Shown shown;
    return shown;
}

struct Screen::Parts {
    QDialog dialog;
    QVBoxLayout *layout = new QVBoxLayout(&dialog);
    // A deque, because bareGrid() is handed the address of each Rows, and emplace_back leaves the
    // earlier elements where they are.
    std::deque<Bench::Rows> grids;
    std::vector<QComboBox *> lists;
    std::size_t grid = 0, list = 0; // the next to fill
    bool made = false;
};

Screen::Screen() : m(std::make_unique<Parts>())
{
    m->dialog.resize(1000, 600);
}

Screen::~Screen() = default;

void Screen::hide()
{
    m->dialog.hide();
}

void Screen::begin()
{
    hide();
    m->grid = m->list = 0;
    // Back to -1 by -1, so a fill that puts up no grid does not leave the previous screen's size
    // behind.
    lastShown() = {};
}

bool Screen::made() const
{
    return m->made;
}

static bool exec(QSqlQuery &q, const QString &sql, const QVariantList &binds, QString &why)
{
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant &v : binds)
        q.addBindValue(v);
    if (q.exec())
        return true;
    why = q.lastError().text();
    return false;
}

bool Screen::grid(const QString &sql, const QVariantList &binds, QString &why)
{
    QSqlQuery q(Db::connection());
    if (!exec(q, sql, binds, why))
        return false;
    int columns = 0;
    std::vector<QVariantList> rows = Bench::readRows(q, columns);
    grid(std::move(rows), columns);
    return true;
}

void Screen::grid(std::vector<QVariantList> rows, int columns)
{
    // On the first run the counter equals the size, so a grid is added; after begin() it starts at
    // 0 again and meets the grids made before.
    if (m->grid == m->grids.size())
        m->layout->addWidget(Bench::bareGrid(&m->dialog, &m->grids.emplace_back()), 1);
    Bench::Rows &held = m->grids[m->grid++];
    held.replace(std::move(rows), columns);
    // The counter has moved on already, so 1 means the first grid.
    if (m->grid == 1)
        lastShown() = {held.rowCount(), held.columnCount()};
}

void Screen::add(QWidget *widget)
{
    m->layout->addWidget(widget);
}

void Screen::resize(int width, int height)
{
    m->dialog.resize(width, height);
}

bool Screen::list(const QStringList &fixed, const QString &sql, const QVariantList &binds, QString &why)
{
    QSqlQuery q(Db::connection());
    if (!exec(q, sql, binds, why))
        return false;
    QStringList items = fixed;
    while (q.next())
        items << q.value(0).toString();
    list(items);
    return true;
}

void Screen::list(const QStringList &fixed)
{
    if (m->list == m->lists.size()) {
        m->lists.push_back(new QComboBox(&m->dialog));
        m->layout->addWidget(m->lists.back());
    }
    QComboBox *box = m->lists[m->list++];
    box->clear();
    box->addItems(fixed);
}

void Screen::show()
{
    m->dialog.show();
    // Paint events are handled here, so that painting falls inside the time timed() measures.
    QCoreApplication::processEvents();
    m->made = true;
}

Screen &keptScreen(const QString &name)
{
    // Never destroyed: no dialog may go after the application.
    static auto *screens = new std::map<QString, Screen>;
    return (*screens)[name];
}

double timed(const QString &name, const std::function<bool(Screen &, QString &)> &fill, QString &why)
{
    Screen &screen = keptScreen(name);
    screen.begin();
    QElapsedTimer t;
    t.start();
    if (!fill(screen, why))
        return -1;
    screen.show();
    const double ms = t.nsecsElapsed() / 1e6;
    screen.hide();
    return ms;
}

bool lists(Screen &screen, const QList<ListSpec> &specs, QString &why)
{
    for (const ListSpec &l : specs) {
        if (l.sql.isEmpty())
            screen.list(l.fixed);
        else if (!screen.list(l.fixed, l.sql, {}, why))
            return false;
    }
    return true;
}

double window(const QString &name, const QString &sql, const QVariantList &binds, const QList<ListSpec> &specs, QString &why)
{
    return timed(name, [&](Screen &screen, QString &failed) { return screen.grid(sql, binds, failed) && lists(screen, specs, failed); },
                 why);
}

Floor rows(const QString &sql, const QVariantList &binds, const QList<ListSpec> &specs)
{
    // Captured by value, since the floor outlives the arguments; the command's name also picks the
    // screen.
    return {[=](const QString &command, QString &why) { return window(command, sql, binds, specs, why); }};
}

QVariantList thisMonth()
{
    // For 15 June 2020 this gives 2020-06-01 and 2020-06-16: 1 - 15 goes back 14 days.
    const QDate today = FullSizeHome::kToday;
    return {today.addDays(1 - today.day()).toString(Qt::ISODate), today.addDays(1).toString(Qt::ISODate)};
}

ListSpec dictionary(const QString &table, const QString &first)
{
    return {first.isEmpty() ? QStringList() : QStringList{first}, QStringLiteral("select [内容] from [%1] order by [编号]").arg(table)};
}

ListSpec careLevels()
{
    return {{QStringLiteral("所有")}, QStringLiteral("select [护理级别] from [护理级别信息]")};
}

ListSpec staffNames()
{
    return {{QStringLiteral("所有")}, QStringLiteral("select [姓名] from [员工信息]")};
}

QString residentColumns()
{
    return QStringLiteral("[合同号], [状态], [姓名], [性别], [媒介渠道], [入住日期], [护理员], [楼宇], [房间], [床位], [月费用], [日费用], "
                          "[押金合计], [床位费], [民族], [出生日期], [自理情况], [护理级别], [成分], [信仰], [身份证号], [户籍], "
                          "[办理人], [出院日期]");
}

int bedColumns(const QVariant &stored)
{
    bool ok = false;
    const int beds = stored.toString().trimmed().toInt(&ok);
    // Null or text that is no number gives 4; 12 becomes 8, 0 becomes 1, and a 6 with blanks
    // around it stays 6.
    return ok ? std::clamp(beds, 1, 8) : 4;
}

QString roomsWithBeds(int beds)
{
    QString columns;
    // Each name brings its own comma, so for 2 beds "r.[1床], r.[2床], " fits straight before
    // r.[说明].
    for (int bed = 1; bed <= beds; ++bed)
        columns += QStringLiteral("r.[%1床], ").arg(bed);
    return QStringLiteral("select b.[楼宇名称], r.[楼层], r.[房间], r.[类型], r.[朝向], %1r.[说明] from [房间信息] r "
                          "join [楼宇信息] b on b.[楼宇编号] = r.[楼宇编号] order by r.[房间]")
        .arg(columns);
}

QString buildingsWithFloors()
{
    // The left join keeps a building without floors, with a null floor name; the order keeps one
    // building's floors together.
    return QStringLiteral("select b.[楼宇名称], f.[楼层名称] from [楼宇信息] b left join [楼层信息] f "
                          "on f.[楼宇编号] = b.[楼宇编号] order by b.[楼宇编号], f.[楼层编号]");
}
}
