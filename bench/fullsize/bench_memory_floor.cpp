// The floor of the memory after login: a bare Qt program that opens the file and holds what
// the main window and its reminders show after a login, in widgets of the same kinds: a
// menu list, the dashboard's labels, the tabs' grids (empty until a resident is chosen, of
// the program's widths), and the reminders' two grids holding as many rows of as many columns
// as the program's, read from the residents' table with SQL of its own. Started by
// bench_fullsize with: file, birthday rows, arrears rows, then the tabs' widths.
#include "bench/common/memory.h"
#include "bench/common/rows.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QSqlDatabase>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <cstdio>
#include <memory>

namespace {
// count rows of width columns, real values of the residents' table, repeated as needed.
bool read(Bench::Rows &into, const QSqlDatabase &db, int count, int width)
{
    QStringList columns;
    for (int i = 0; i < width; ++i)
        columns << QStringLiteral("a.[%1]").arg(QStringList{QStringLiteral("合同号"), QStringLiteral("姓名"), QStringLiteral("性别"),
                                                             QStringLiteral("楼宇"), QStringLiteral("房间"), QStringLiteral("床位"),
                                                             QStringLiteral("出生日期"), QStringLiteral("老人余额"), QStringLiteral("说明")}
                                                     .value(i % 9));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select %1 from [老人信息] a, [老人信息] b limit %2").arg(columns.join(u','), QString::number(count))))
        return false;
    int read = 0;
    into.replace(Bench::readRows(q, read), read);
    return into.rowCount() == count;
}
}

int main(int argc, char **argv)
{
    if (argc < 4)
        return 1;
    QApplication app(argc, argv);
    QSqlDatabase db = Bench::openFile(argv[1]);
    if (!db.isOpen())
        return 2;

    QMainWindow window;
    auto *central = new QWidget(&window);
    auto *layout = new QHBoxLayout(central);
    auto *menu = new QListWidget(central);
    for (const char *entry : {"入住管理", "费用结算及续费", "缴费明细查询", "老人欠费清单", "数据备份", "退出系统"})
        menu->addItem(QString::fromUtf8(entry));
    layout->addWidget(menu);
    auto *dashboard = new QVBoxLayout;
    for (int i = 0; i < 23; ++i)
        dashboard->addWidget(new QLabel(central));
    layout->addLayout(dashboard);
    auto *tabs = new QTabWidget(central);
    std::vector<std::unique_ptr<Bench::Rows>> empty;
    for (int i = 4; i < argc; ++i) {
        empty.push_back(std::make_unique<Bench::Rows>());
        empty.back()->columns = QByteArray(argv[i]).toInt();
        auto *grid = new QTableView;
        grid->setModel(empty.back().get());
        tabs->addTab(grid, QString::number(i));
    }
    layout->addWidget(tabs, 1);
    window.setCentralWidget(central);
    window.resize(1024, 700);
    window.show();

    Bench::Rows birthdays, arrears;
    if (!read(birthdays, db, QByteArray(argv[2]).toInt(), 6) || !read(arrears, db, QByteArray(argv[3]).toInt(), 9))
        return 3;
    QDialog reminders(&window);
    auto *both = new QVBoxLayout(&reminders);
    for (Bench::Rows *rows : {&birthdays, &arrears}) {
        auto *grid = new QTableView(&reminders);
        grid->setModel(rows);
        both->addWidget(grid);
    }
    reminders.resize(800, 600);
    reminders.show();
    QCoreApplication::processEvents();
    reminders.hide();
    QCoreApplication::processEvents();
    Bench::printMemory();
    return 0;
}
