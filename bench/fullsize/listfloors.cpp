#include "bench/fullsize/listfloors.h"

#include "bench/common/rows.h"
#include "platform/database.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QSqlError>
#include <QTableView>
#include <QVBoxLayout>
#include <deque>

namespace ListFloors {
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
    if (m->grid == m->grids.size()) {
        auto *view = new QTableView(&m->dialog);
        // A list window's cells are one line each and its rows have no numbers: wrapping long
        // texts and numbering thousands of rows would be work it does not do.
        view->setWordWrap(false);
        view->verticalHeader()->hide();
        view->setModel(&m->grids.emplace_back());
        m->layout->addWidget(view, 1);
    }
    Bench::Rows &held = m->grids[m->grid++];
    held.replace(std::move(rows), columns);
    if (m->grid == 1)
        lastShown() = {held.rowCount(), held.columnCount()};
}

void Screen::add(QWidget *widget)
{
    if (m->made)
        delete widget;
    else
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

double window(const QString &sql, const QVariantList &binds, const QList<ListSpec> &specs, QString &why)
{
    return timed(sql, [&](Screen &screen, QString &failed) { return screen.grid(sql, binds, failed) && lists(screen, specs, failed); },
                 why);
}
}
