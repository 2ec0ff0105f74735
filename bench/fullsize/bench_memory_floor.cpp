// The floor of the memory after login: a bare Qt program that opens the file and holds what
// the main window and its reminders show after a login, in widgets of the same kinds: a
// menu list, the dashboard's labels, the tabs' grids (empty until a resident is chosen, of
// the program's widths), and the reminders' two grids holding as many rows of as many columns
// as the program's, read from the residents' table with SQL of its own. Started by
// bench_fullsize with: file, birthday rows, arrears rows, then the tabs' widths.
// With "file --windows census" it holds instead every window the program holds after its
// login, as the program's census tells them (bench/common/windowcensus.h): each of its Qt
// class, size and title, its widgets of the same classes, texts and icons in fixed places, its
// grids with as many rows of as many columns, each shown, or shown once and hidden, as the
// program's was. Its texts are drawn in the program's font.
#include "bench/common/memory.h"
#include "bench/common/programfont.h"
#include "bench/common/rows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QSqlDatabase>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdio>
#include <functional>
#include <map>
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
    into.read(q);
    return into.rowCount() == count;
}

// A bare widget of a Qt class; a window of its own (a menu, a dialog) stays out of the layout.
QWidget *widgetOf(const QString &qtClass, QWidget *parent, bool &ownWindow)
{
    static const std::map<QString, std::function<QWidget *(QWidget *)>> make{
        {QStringLiteral("QLabel"), [](QWidget *p) { return new QLabel(p); }},
        {QStringLiteral("QLineEdit"), [](QWidget *p) { return new QLineEdit(p); }},
        {QStringLiteral("QComboBox"), [](QWidget *p) { return new QComboBox(p); }},
        {QStringLiteral("QPushButton"), [](QWidget *p) { return new QPushButton(p); }},
        {QStringLiteral("QToolButton"), [](QWidget *p) { return new QToolButton(p); }},
        {QStringLiteral("QCheckBox"), [](QWidget *p) { return new QCheckBox(p); }},
        {QStringLiteral("QRadioButton"), [](QWidget *p) { return new QRadioButton(p); }},
        {QStringLiteral("QGroupBox"), [](QWidget *p) { return new QGroupBox(p); }},
        {QStringLiteral("QTabWidget"), [](QWidget *p) { return new QTabWidget(p); }},
        {QStringLiteral("QWidget"), [](QWidget *p) { return new QWidget(p); }},
        {QStringLiteral("QFrame"), [](QWidget *p) { return new QFrame(p); }},
        {QStringLiteral("QSplitter"), [](QWidget *p) { return new QSplitter(p); }},
        {QStringLiteral("QDateEdit"), [](QWidget *p) { return new QDateEdit(p); }},
        {QStringLiteral("QPlainTextEdit"), [](QWidget *p) { return new QPlainTextEdit(p); }},
        {QStringLiteral("QTextBrowser"), [](QWidget *p) { return new QTextBrowser(p); }},
        {QStringLiteral("QScrollArea"), [](QWidget *p) { return new QScrollArea(p); }},
        {QStringLiteral("QToolBar"), [](QWidget *p) { return new QToolBar(p); }},
        {QStringLiteral("QToolBox"), [](QWidget *p) { return new QToolBox(p); }},
        {QStringLiteral("QStatusBar"), [](QWidget *p) { return new QStatusBar(p); }},
        {QStringLiteral("QMenuBar"), [](QWidget *p) { return new QMenuBar(p); }},
        {QStringLiteral("QSlider"), [](QWidget *p) { return new QSlider(p); }},
        {QStringLiteral("QTableView"), [](QWidget *p) { return new QTableView(p); }},
        {QStringLiteral("QTreeView"), [](QWidget *p) { return new QTreeView(p); }},
        {QStringLiteral("QListWidget"), [](QWidget *p) { return new QListWidget(p); }},
        {QStringLiteral("QTreeWidget"), [](QWidget *p) { return new QTreeWidget(p); }},
        {QStringLiteral("QTableWidget"), [](QWidget *p) { return new QTableWidget(p); }},
    };
    ownWindow = qtClass == QStringLiteral("QMenu") || qtClass == QStringLiteral("QFileDialog");
    if (qtClass == QStringLiteral("QMenu"))
        return new QMenu(parent);
    if (qtClass == QStringLiteral("QFileDialog")) {
        auto *dialog = new QFileDialog(parent);
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        return dialog;
    }
    const auto it = make.find(qtClass);
    if (it == make.end())
        std::fprintf(stderr, "no bare widget for %s: a plain one stands in\n", qPrintable(qtClass));
    return it == make.end() ? new QWidget(parent) : it->second(parent);
}

// The grid's rows: a model of its own, or its items for the views that hold their own.
void fill(QAbstractItemView *view, Bench::Rows *rows)
{
    if (auto *list = qobject_cast<QListWidget *>(view)) {
        for (int r = 0; r < rows->rowCount(); ++r)
            list->addItem(rows->data(rows->index(r, 0), Qt::DisplayRole).toString());
    } else if (auto *tree = qobject_cast<QTreeWidget *>(view)) {
        tree->setColumnCount(rows->columnCount());
        for (int r = 0; r < rows->rowCount(); ++r) {
            QStringList texts;
            for (int c = 0; c < rows->columnCount(); ++c)
                texts << rows->data(rows->index(r, c), Qt::DisplayRole).toString();
            tree->addTopLevelItem(new QTreeWidgetItem(texts));
        }
    } else if (auto *table = qobject_cast<QTableWidget *>(view)) {
        table->setRowCount(rows->rowCount());
        table->setColumnCount(rows->columnCount());
        for (int r = 0; r < rows->rowCount(); ++r)
            for (int c = 0; c < rows->columnCount(); ++c)
                table->setItem(r, c, new QTableWidgetItem(rows->data(rows->index(r, c), Qt::DisplayRole).toString()));
    } else {
        view->setModel(rows);
    }
}

// The window's widgets stand in rows of fixed cells across its width, with no layout: the
// window keeps its size whatever it holds.
struct Window {
    std::unique_ptr<QWidget> top;
    QWidget *host = nullptr;
    int placed = 0;
    QComboBox *lastCombo = nullptr;
    QMenuBar *menuBar = nullptr;
    bool visible = false, made = false;
    void place(QWidget *w)
    {
        const int across = qMax(1, host->width() / 80);
        w->setGeometry(placed % across * 80, placed / across * 24 % qMax(24, host->height()), 80, 24);
        ++placed;
    }
};

QString textOf(const QString &word)
{
    return word == QStringLiteral("-") ? QString() : QString::fromUtf8(QByteArray::fromPercentEncoding(word.toLatin1()));
}

// The widget shows the program's text as its kind shows one.
void setText(QWidget *w, const QString &text, Window &window)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(w))
        button->setText(text);
    else if (auto *box = qobject_cast<QGroupBox *>(w))
        box->setTitle(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->setText(text);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
        memo->setPlainText(text);
    else if (auto *rich = qobject_cast<QTextEdit *>(w))
        rich->setPlainText(text);
    else if (auto *menu = qobject_cast<QMenu *>(w)) {
        menu->setTitle(text);
        if (window.menuBar)
            window.menuBar->addMenu(menu);
    } else if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
        for (const QString &title : text.split(u'\n', Qt::SkipEmptyParts))
            tabs->addTab(new QWidget, title);
    } else if (auto *box = qobject_cast<QToolBox *>(w)) {
        for (const QString &title : text.split(u'\n', Qt::SkipEmptyParts))
            box->addItem(new QWidget, title);
    }
}

// The program's windows after its login, from its census; 0, or the exit code of what failed.
int holdWindows(const QSqlDatabase &db, const char *censusPath)
{
    QFile census(QString::fromLocal8Bit(censusPath));
    if (!census.open(QIODevice::ReadOnly))
        return 4;
    std::vector<Window> windows;
    std::map<int, std::unique_ptr<Bench::Rows>> models;
    std::map<QString, QIcon> icons;
    for (const QByteArray &line : census.readAll().split('\n')) {
        const QStringList words = QString::fromUtf8(line).split(u' ', Qt::SkipEmptyParts);
        const QString kind = words.value(0);
        if (kind == QStringLiteral("window") && words.size() == 8) {
            Window w;
            if (words[2] == QStringLiteral("QMainWindow")) {
                auto *main = new QMainWindow;
                w.host = new QWidget(main);
                main->setCentralWidget(w.host);
                w.top.reset(main);
            } else {
                w.top.reset(words[2] == QStringLiteral("QDialog") ? new QDialog : new QWidget);
                w.host = w.top.get();
            }
            w.top->resize(words[3].toInt(), words[4].toInt());
            w.host->resize(w.top->size());
            w.visible = words[5] == QStringLiteral("1");
            w.made = words[6] == QStringLiteral("1");
            w.top->setWindowTitle(textOf(words[7]));
            windows.push_back(std::move(w));
            continue;
        }
        if (kind == QStringLiteral("icon") && words.size() == 3) {
            // Pictures of the program's sizes, each held once like the program's.
            QIcon &icon = icons[words[1]];
            for (const QString &size : words[2].split(u',', Qt::SkipEmptyParts)) {
                QPixmap picture(size.section(u'x', 0, 0).toInt(), size.section(u'x', 1).toInt());
                picture.fill(Qt::darkBlue);
                icon.addPixmap(picture);
            }
            continue;
        }
        if (windows.empty())
            continue;
        Window &w = windows.back();
        if (kind == QStringLiteral("action") && words.size() == 3) {
            auto *action = new QAction(textOf(words[1]), w.top.get());
            action->setIcon(icons[words[2]]);
            w.top->addAction(action);
        } else if (kind == QStringLiteral("widget") && words.size() == 5) {
            bool ownWindow = false;
            QWidget *widget = widgetOf(words[1], w.host, ownWindow);
            if (!ownWindow)
                w.place(widget);
            if (auto *bar = qobject_cast<QMenuBar *>(widget); bar && !w.menuBar)
                w.menuBar = bar;
            if (auto *combo = qobject_cast<QComboBox *>(widget))
                w.lastCombo = combo;
            setText(widget, textOf(words[2]), w);
            if (words[3] == QStringLiteral("1")) {
                QFont bold = widget->font();
                bold.setBold(true);
                widget->setFont(bold);
            }
            if (auto *button = qobject_cast<QAbstractButton *>(widget))
                button->setIcon(icons[words[4]]);
        } else if (kind == QStringLiteral("grid") && words.size() == 5) {
            bool ownWindow = false;
            auto *view = static_cast<QAbstractItemView *>(widgetOf(words[1], w.host, ownWindow));
            w.place(view);
            const int rows = words[2].toInt(), columns = words[3].toInt();
            auto &model = models[words[4].toInt()];
            if (!model) {
                model = std::make_unique<Bench::Rows>();
                if (rows > 0 && !read(*model, db, rows, columns))
                    return 3;
                model->columns = columns;
            }
            fill(view, model.get());
        } else if (kind == QStringLiteral("combo") && words.size() == 2 && w.lastCombo) {
            for (int i = 0, n = words[1].toInt(); i < n; ++i)
                w.lastCombo->addItem(QString::number(i));
        }
    }
    if (windows.empty())
        return 4;
    for (Window &w : windows)
        if (w.made || w.visible)
            w.top->show();
    QCoreApplication::processEvents();
    for (Window &w : windows)
        if (!w.visible)
            w.top->hide();
    QCoreApplication::processEvents();
    Bench::printMemory();
    return 0;
}
}

int main(int argc, char **argv)
{
    if (argc < 4)
        return 1;
    QApplication app(argc, argv);
    Bench::useProgramFont();
    QSqlDatabase db = Bench::openFile(argv[1]);
    if (!db.isOpen())
        return 2;
    if (qstrcmp(argv[2], "--windows") == 0)
        return holdWindows(db, argv[3]);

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
