// The hub of the system: menu, toolbar and navigation bar opening every subsystem behind the
// rights check, the dashboard of the selected resident and the tabs of its records.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QString>
#include <functional>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableView;
class QToolBar;
class QToolBox;
class QToolButton;
class QWidget;

// One command of the menu, the toolbar and the navigation bar.
struct MainCommand {
    enum class Right { Window, None };
    QString name;          // the command name subsystems register (WindowRegistry)
    QString menuGroup;     // empty: not in a menu group
    QString menuObject;    // "N10"; empty: not in the menu
    bool separatorBefore = false;
    QString toolButton;    // "ToolButton4"; empty: not on the toolbar
    QString toolCaption;
    Right right = Right::Window;
    QString rightsFunction;
    QString wording;       // empty: the function name + "操作"
};
// In menu order; the toolbar-only commands after them.
const QList<MainCommand> &MainCommands();
// The toolbar's order; an empty entry is the separator.
const QStringList &ToolbarOrder();
const QStringList &MenuGroups();

// A button of the dashboard or the tabs: its command is "tab:" + tab + "/" + caption
// (dashboard buttons "dashboard:" + caption); subsystems register that name.
struct TabButton {
    QString object;        // "SpeedButton8"
    QString tab;           // "请假管理"; "dashboard" for the dashboard
    QString caption;
    QString rightsFunction; // empty: no rights check
    QString wording;
    bool recordButton = false; // enabled by ResetDashboard
    QString command() const;
};
const QList<TabButton> &TabButtons();

class TmainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TmainForm(QWidget *parent = nullptr);
    ~TmainForm() override;

    void FormCreate();
    void ResetDashboard();
    void ToolButton10Click();

    // The rights check of the command, then what its subsystem registered. False when the
    // command is unavailable or refused.
    bool runCommand(const QString &name);
    bool runTabButton(const QString &object);
    // Enables each command, button and item whose command someone registered.
    void refreshCommands();
    // Lays a tab's grid out as every reset and selection does.
    void layOutTabGrid(QTableView *view);

    // The room grids' bed columns (core/bedslots), as the frame shows them.
    int maxBedsPerRoom() const;
    void setMaxBedsPerRoom(int beds);
    void setInstitution(const QString &name);
    void setOperatorStatus(const QString &operatorName);
    QString statusText(int panel) const;

    // Controls by the names other windows use.
    QAction *menuAction(const QString &object) const;
    QMenu *menuGroup(const QString &caption) const;
    QToolButton *toolButton(const QString &object) const;
    QPushButton *tabButton(const QString &object) const;
    QListWidget *navigationList(int group) const; // from 1
    QTableView *grid(int number) const;           // DBGrid<number>

    QToolBar *ToolBar1;
    QToolBox *fcOutlookBar1;
    QSplitter *Splitter1;
    QWidget *Panel1;
    QFrame *Panel2;
    QFrame *Panel3;
    QTabWidget *PageControl1;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QPlainTextEdit *Memo1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;
    QPushButton *BitBtn4;
    QPushButton *BitBtn14;
    QPushButton *BitBtn20;
    QTableView *DBGrid1;
    QTableView *DBGrid2;
    QTableView *DBGrid3;
    QTableView *DBGrid4;
    QTableView *DBGrid5;
    QTableView *DBGrid6;
    QTableView *DBGrid7;
    QTableView *DBGrid8;
    QTableView *DBGrid9;
    QTableView *DBGrid10;
    QTableView *DBGrid11;
    QGroupBox *GroupBox1;
    QLabel *Label48;
    QLabel *Label49;
    QLabel *Label50;
    // Label25 .. Label47 of the dashboard.
    QLabel *dashboardLabel(int number) const;

protected:
    void closeEvent(QCloseEvent *event) override;
    // The search boxes and the search list: the arrow keys move the list, Enter chooses.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildMenuAndToolbar();
    void buildNavigation();
    void buildDashboard();
    void buildTabs();
    void placeSearchPanel();
    bool confirmExit();
    void exitProgram();

    QList<QAction *> m_actions;
    QList<QMenu *> m_menus;
    QList<QToolButton *> m_toolButtons;
    QList<QListWidget *> m_navigation;
    QList<QPushButton *> m_tabButtons;
    QList<QLabel *> m_dashboardLabels;
    QList<QLabel *> m_statusPanels;
    bool m_exiting = false;
};

extern TmainForm *mainForm;
