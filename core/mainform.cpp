/*
 * Builds the main window from tables of commands, tab buttons and grid columns, and turns clicks
 * into commands that registered windows carry out. The constructor reads the tables to create the
 * menu, toolbar, navigation bar, resident dashboard and tabs, then resets them to the state with
 * no resident chosen. Clicks on commands and tab buttons pass through runCommand or runTabButton,
 * which look up the entry, check that WindowRegistry has the command, ask for the right if the
 * entry names one, and only then run it. The grids show datasets owned by nurvoDMForm, so that
 * object must exist before this window is constructed. Leaving goes through one confirmation and
 * exitProgram, whether it starts from a command or from closing the window.
 */
#include "core/mainform.h"

#include "core/bedslots.h"
#include "core/hooks.h"
#include "core/loginform.h"
#include "core/nurvodmform.h"
#include "core/reloginform.h"
#include "core/rights.h"
#include "core/userinfoform.h"
#include "core/windowregistry.h"
#include "platform/datasetmodel.h"
#include "platform/grid/gridview.h"
#include "platform/messages.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

// Set at the start of the constructor and cleared by the destructor. The static callbacks
// registered there go through this pointer, so it must be null whenever no main window exists.
TmainForm *mainForm = nullptr;

namespace {
const QString kCaption = QStringLiteral("Velmaro养老院管理系统");
// Bound as the hth parameter of the tab queries on a reset. The datasets still open and give the
// grids their columns, but show no resident's rows as long as no record carries this value.
const QString kNoResident = QStringLiteral("XXXYYYZZZ");
const QString kAbout = QStringLiteral("关于本系统");
const QString kIntroduction = QStringLiteral("系统介绍");

// The name does three jobs: it is the caption, the WindowRegistry key and, by default, the
// function whose right is asked for. The toolbar caption falls back to it too, so only a shorter
// wording such as "费用结算" for "费用结算及续费" has to be passed.
MainCommand command(const QString &name, const QString &group, const QString &menu, bool separator = false,
                    const QString &tool = QString(), const QString &toolCaption = QString())
{
    MainCommand c;
    c.name = name;
    c.menuGroup = group;
    c.menuObject = menu;
    c.separatorBefore = separator;
    c.toolButton = tool;
    c.toolCaption = toolCaption.isEmpty() ? name : toolCaption;
    c.rightsFunction = name;
    return c;
}

// Takes the entry by value and returns the changed copy, so it can wrap command() inside the
// table. With Right::None, runCommand skips RequireRight; any check of the operator is then left
// to the window that opens.
MainCommand noRight(MainCommand c)
{
    c.right = MainCommand::Right::None;
    c.rightsFunction.clear();
    return c;
}

// Every command but the exit comes from a registered window, the core's own included.
bool commandAvailable(const QString &name)
{
    return name == QStringLiteral("退出系统") || WindowRegistry::hasCommand(name);
}

QIcon commandIcon(const QString &name)
{
    // Names missing from this map get the plain file icon, so a new command needs no entry here to
    // be shown.
    static const QHash<QString, QStyle::StandardPixmap> icons = {
        {QStringLiteral("生日提醒"), QStyle::SP_MessageBoxInformation},
        {QStringLiteral("老人银行"), QStyle::SP_DriveHDIcon},
        {QStringLiteral("费用结算及续费"), QStyle::SP_DialogApplyButton},
        {QStringLiteral("软件帮助"), QStyle::SP_DialogHelpButton},
        {QStringLiteral("系统设置"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("更改密码"), QStyle::SP_DialogResetButton},
        {QStringLiteral("用户信息"), QStyle::SP_FileDialogInfoView},
        {QStringLiteral("换班登录"), QStyle::SP_BrowserReload},
        {QStringLiteral("退出系统"), QStyle::SP_DialogCloseButton},
    };
    return QApplication::style()->standardIcon(icons.value(name, QStyle::SP_FileIcon));
}

// Ties a tab's grid number to its dataset and column layout. The dataset is a pointer to member,
// resolved against nurvoDMForm at each use, so the static table holds no address of a particular
// data module.
struct GridPlan {
    QString tab;
    int grid;
    Dataset *TnurvoDMForm::*dataset;
    QList<ColumnSpec> columns;
};

// A hidden column still needs its place in the list, because the specs are matched by position. In
// grid 7 the leading hidden() covers column 0, so that the width(90) after it lands on column 1.
ColumnSpec hidden() { return ColumnSpec(QString(), -1, true); }
ColumnSpec width(int w) { return ColumnSpec(QString(), w, false); }

// Column layouts by position, as every reset and selection lays the tab grids out.
const QList<GridPlan> &gridPlans()
{
    // The columns must follow the field order of each dataset: adding or moving a field in a query
    // means changing its list here as well. The second value is the number in the DBGrid name, not
    // the place in this list; 现金记账 is sixth here but uses grid 11.
    static const QList<GridPlan> plans = {
        {QStringLiteral("待收费用"), 2, &TnurvoDMForm::ADODS_tmpjfmx1,
         {width(60), width(150), width(100), width(100), width(380), hidden(), hidden()}},
        {QStringLiteral("特殊服务"), 3, &TnurvoDMForm::ADOQ_maintsfw,
         {hidden(), hidden(), width(70), width(70), width(50), width(120), width(60), width(140), width(70), width(70),
          width(70), width(70)}},
        {QStringLiteral("请假管理"), 4, &TnurvoDMForm::ADOQ_mainlrqj,
         {hidden(), hidden(), width(70), width(60), hidden(), hidden(), width(70), width(70), width(60), hidden(),
          width(180), width(70), width(70), width(70), width(70)}},
        {QStringLiteral("护理记录"), 5, &TnurvoDMForm::ADOQ_mainlrhl,
         {hidden(), hidden(), width(90), width(90), width(230), width(386)}},
        {QStringLiteral("事故记录"), 6, &TnurvoDMForm::ADOQ_mainlrsg,
         {hidden(), hidden(), width(90), width(90), width(125), width(90), width(400)}},
        {QStringLiteral("现金记账"), 11, &TnurvoDMForm::ADOQ_mainxjjz,
         {hidden(), hidden(), hidden(), hidden(), width(90), hidden(), width(90), width(90), width(134), hidden(),
          hidden(), width(90), hidden(), hidden(), hidden(), hidden(), width(300)}},
        {QStringLiteral("入住初始费"), 7, &TnurvoDMForm::ADOQ_maincsf,
         {hidden(), width(90), width(130), width(90), width(90), width(70), width(324)}},
        {QStringLiteral("缴费情况"), 8, &TnurvoDMForm::ADOQ_mainlrjf,
         {hidden(), hidden(), width(70), width(70), width(90), width(60), width(60), width(60), width(65), width(317),
          hidden()}},
        {QStringLiteral("亲属信息"), 9, &TnurvoDMForm::ADOQ_mainlrqs,
         {hidden(), hidden(), width(80), width(80), width(90), width(120), width(120), width(150), width(153)}},
        {QStringLiteral("老人银行"), 10, &TnurvoDMForm::ADOQ_mainlryh,
         {hidden(), hidden(), width(70), width(75), width(75), width(75), width(75), width(75), width(75), width(75),
          width(70), width(125)}},
    };
    return plans;
}

// Searches by grid number and returns null when none matches, as for grid 1, the search list,
// which has no plan. The pointer stays valid because the list is static and constant.
const GridPlan *planOf(int grid)
{
    for (const GridPlan &p : gridPlans())
        if (p.grid == grid)
            return &p;
    return nullptr;
}

// An empty function means that no right is asked for. The wording falls back to the function, so
// it is passed only where the operator should read something else. The record flag marks buttons
// whose enabled state depends on the last reset or selection, not just on availability.
TabButton tabButton(const QString &object, const QString &tab, const QString &caption,
                    const QString &function = QString(), const QString &wording = QString(), bool record = false)
{
    TabButton b;
    b.object = object;
    b.tab = tab;
    b.caption = caption;
    b.rightsFunction = function;
    b.wording = wording.isEmpty() ? function : wording;
    b.recordButton = record;
    return b;
}

// Expects four object names in the order add, modify, delete, print. The rights are built from the
// records wording, not from the tab: 请假管理 with 请假记录 gives the right 增加请假记录 for its first button.
// Print asks for no right.
QList<TabButton> recordTab(const QString &tab, const QStringList &objects, const QString &records)
{
    return {
        tabButton(objects[0], tab, QStringLiteral("增加"), QStringLiteral("增加") + records, QString(), true),
        tabButton(objects[1], tab, QStringLiteral("修改"), QStringLiteral("修改") + records, QString(), true),
        tabButton(objects[2], tab, QStringLiteral("删除"), QStringLiteral("删除") + records, QString(), true),
        tabButton(objects[3], tab, QStringLiteral("打印"), QString(), QString(), true),
    };
}
}

// The order of entries is the order within each menu and navigation page. A name may appear twice
// to stand in two groups, as 生日提醒 does with N6 and N33, but runCommand takes the first match, so
// such entries must agree on their right and wording.
const QList<MainCommand> &MainCommands()
{
    static const QList<MainCommand> commands = [] {
        const QString reception = QStringLiteral("接待管理");
        const QString residents = QStringLiteral("老人管理");
        const QString charges = QStringLiteral("收费管理");
        const QString staff = QStringLiteral("护理员管理");
        const QString stock = QStringLiteral("库存管理");
        const QString admin = QStringLiteral("系统维护");
        QList<MainCommand> c = {
            command(QStringLiteral("咨询接待"), reception, QStringLiteral("N10")),
            command(QStringLiteral("来访登记"), reception, QStringLiteral("N11")),
            command(QStringLiteral("床位查询"), reception, QStringLiteral("N13"), true),
            command(QStringLiteral("老人查询"), reception, QStringLiteral("N14")),
            command(QStringLiteral("入住管理"), residents, QStringLiteral("N16")),
            command(QStringLiteral("请假管理"), residents, QStringLiteral("N17")),
            command(QStringLiteral("特殊服务"), residents, QStringLiteral("N18")),
            command(QStringLiteral("办理退住"), residents, QStringLiteral("N19")),
            command(QStringLiteral("护理记录"), residents, QStringLiteral("N20")),
            command(QStringLiteral("事故记录"), residents, QStringLiteral("N21")),
            command(QStringLiteral("生日提醒"), residents, QStringLiteral("N6"), false, QStringLiteral("ToolButton4")),
            command(QStringLiteral("媒介渠道对比"), residents, QStringLiteral("N15")),
            command(QStringLiteral("费用结算及续费"), charges, QStringLiteral("N22"), false, QStringLiteral("ToolButton1"),
                    QStringLiteral("费用结算")),
            command(QStringLiteral("备用金缴费"), charges, QStringLiteral("N23")),
            command(QStringLiteral("入住缴费"), charges, QStringLiteral("N24")),
            command(QStringLiteral("退住结款"), charges, QStringLiteral("N25")),
            command(QStringLiteral("现金记账"), charges, QStringLiteral("N26")),
            command(QStringLiteral("老人银行"), QString(), QString(), false, QStringLiteral("ToolButton5")),
            command(QStringLiteral("老人银行清单"), charges, QStringLiteral("N27")),
            command(QStringLiteral("缴费明细查询"), charges, QStringLiteral("N28")),
            command(QStringLiteral("老人欠费清单"), charges, QStringLiteral("N29")),
            command(QStringLiteral("员工管理"), staff, QStringLiteral("N30")),
            command(QStringLiteral("员工请假"), staff, QStringLiteral("N31")),
            command(QStringLiteral("员工奖惩"), staff, QStringLiteral("N32")),
            command(QStringLiteral("生日提醒"), staff, QStringLiteral("N33")),
            command(QStringLiteral("货品档案"), stock, QStringLiteral("N34")),
            command(QStringLiteral("入库管理"), stock, QStringLiteral("N35")),
            command(QStringLiteral("出库管理"), stock, QStringLiteral("N36")),
            command(QStringLiteral("出入库统计"), stock, QStringLiteral("N37")),
            command(QStringLiteral("操作权限"), admin, QStringLiteral("N45")),
            command(QStringLiteral("数据备份"), admin, QStringLiteral("N46")),
            command(QStringLiteral("数据恢复"), admin, QStringLiteral("N47")),
            command(QStringLiteral("数据压缩"), admin, QStringLiteral("N48")),
            command(QStringLiteral("数据清理"), admin, QStringLiteral("N49")),
            noRight(command(kAbout, admin, QStringLiteral("N50"), true)),
            noRight(command(kIntroduction, admin, QStringLiteral("N51"))),
            noRight(command(QStringLiteral("输入法"), QString(), QStringLiteral("N9"))),
            command(QStringLiteral("系统设置"), QString(), QString(), false, QStringLiteral("ToolButton11")),
            noRight(command(QStringLiteral("软件帮助"), QString(), QString(), false, QStringLiteral("ToolButton3"))),
            noRight(command(QStringLiteral("更改密码"), QString(), QString(), false, QStringLiteral("ToolButton6"))),
            // The user information window refuses every operator but the super operator itself.
            noRight(command(QStringLiteral("用户信息"), QString(), QString(), false, QStringLiteral("ToolButton7"))),
            noRight(command(QStringLiteral("换班登录"), QString(), QString(), false, QStringLiteral("ToolButton9"))),
            noRight(command(QStringLiteral("退出系统"), QString(), QString(), false, QStringLiteral("ToolButton10"))),
        };
        // Sets the one wording that differs from the default. runCommand would otherwise append 操作
        // and ask for "操作权限操作".
        for (MainCommand &m : c)
            if (m.name == QStringLiteral("操作权限"))
                m.wording = QStringLiteral("操作权限设置");
        return c;
    }();
    return commands;
}

// The empty string stands for a separator. A name that no command carries as its toolButton
// produces no button at all.
const QStringList &ToolbarOrder()
{
    static const QStringList order = {
        QStringLiteral("ToolButton4"), QStringLiteral("ToolButton5"), QStringLiteral("ToolButton1"),
        QStringLiteral("ToolButton3"), QStringLiteral("ToolButton11"), QString(),
        QStringLiteral("ToolButton6"), QStringLiteral("ToolButton7"), QStringLiteral("ToolButton9"),
        QStringLiteral("ToolButton10"),
    };
    return order;
}

// These captions are matched exactly against menuGroup in the command table. Their order fixes
// both the menu bar and the numbering of the navigation pages, which starts at 1.
const QStringList &MenuGroups()
{
    static const QStringList groups = {QStringLiteral("接待管理"), QStringLiteral("老人管理"), QStringLiteral("收费管理"),
                                       QStringLiteral("护理员管理"), QStringLiteral("库存管理"), QStringLiteral("系统维护")};
    return groups;
}

// Builds the key under which a window registers the button's action: BitBtn2 gives
// "dashboard:添加老人" and SpeedButton8 gives "tab:请假管理/增加". The tab is part of the key because
// captions such as 增加 repeat across tabs. Changing a caption or a tab name therefore changes the
// key and cuts the button off from its handler.
QString TabButton::command() const
{
    return (tab == QStringLiteral("dashboard") ? QStringLiteral("dashboard:") : QStringLiteral("tab:") + tab + u'/')
        + caption;
}

// Object names must be unique here, since runTabButton and makeButton stop at the first match.
// BitBtn4 is left out on purpose of the lookup: it resets the dashboard directly and needs neither
// a registered window nor a right.
const QList<TabButton> &TabButtons()
{
    static const QList<TabButton> buttons = [] {
        const QString pending = QStringLiteral("待收费用");
        const QString dash = QStringLiteral("dashboard");
        QList<TabButton> b = {
            tabButton(QStringLiteral("BitBtn1"), dash, QStringLiteral("浏览老人")),
            tabButton(QStringLiteral("BitBtn2"), dash, QStringLiteral("添加老人"), QStringLiteral("增加老人信息")),
            tabButton(QStringLiteral("BitBtn3"), dash, QStringLiteral("修改老人"), QStringLiteral("修改老人信息")),
            tabButton(QStringLiteral("BitBtn14"), dash, QStringLiteral("选中")),
            tabButton(QStringLiteral("BitBtn20"), dash, QStringLiteral("取消")),
            tabButton(QStringLiteral("SpeedButton1"), pending, QStringLiteral("备用金缴费"), QStringLiteral("备用金缴费"),
                      QString(), true),
            tabButton(QStringLiteral("SpeedButton4"), pending, QStringLiteral("打印明细")),
            tabButton(QStringLiteral("SpeedButton2"), pending, QStringLiteral("入住缴费"), QStringLiteral("入住缴费"),
                      QString(), true),
            tabButton(QStringLiteral("SpeedButton3"), pending, QStringLiteral("费用结算"), QStringLiteral("费用结算及续费"),
                      QStringLiteral("费用结算"), true),
            tabButton(QStringLiteral("SpeedButton5"), pending, QStringLiteral("办理退住"), QStringLiteral("办理退住"),
                      QString(), true),
            tabButton(QStringLiteral("SpeedButton6"), pending, QStringLiteral("退住结款"), QStringLiteral("退住结款"),
                      QString(), true),
        };
        b += recordTab(QStringLiteral("特殊服务"),
                       {QStringLiteral("SpeedButton34"), QStringLiteral("SpeedButton35"), QStringLiteral("SpeedButton36"),
                        QStringLiteral("SpeedButton37")},
                       QStringLiteral("特殊服务"));
        b += recordTab(QStringLiteral("请假管理"),
                       {QStringLiteral("SpeedButton8"), QStringLiteral("SpeedButton9"), QStringLiteral("SpeedButton10"),
                        QStringLiteral("SpeedButton11")},
                       QStringLiteral("请假记录"));
        b += recordTab(QStringLiteral("护理记录"),
                       {QStringLiteral("SpeedButton12"), QStringLiteral("SpeedButton13"), QStringLiteral("SpeedButton14"),
                        QStringLiteral("SpeedButton15")},
                       QStringLiteral("护理记录"));
        b += recordTab(QStringLiteral("事故记录"),
                       {QStringLiteral("SpeedButton16"), QStringLiteral("SpeedButton17"), QStringLiteral("SpeedButton20"),
                        QStringLiteral("SpeedButton21")},
                       QStringLiteral("事故记录"));
        b += recordTab(QStringLiteral("现金记账"),
                       {QStringLiteral("SpeedButton22"), QStringLiteral("SpeedButton23"), QStringLiteral("SpeedButton24"),
                        QStringLiteral("SpeedButton25")},
                       QStringLiteral("现金记账"));
        b += tabButton(QStringLiteral("SpeedButton7"), QStringLiteral("老人银行"), QStringLiteral("老人银行"),
                       QStringLiteral("老人银行"), QStringLiteral("老人银行操作"));
        b += tabButton(QStringLiteral("SpeedButton19"), QStringLiteral("老人银行"), QStringLiteral("打印明细"));
        // The remark changes the resident's record: the record's right, worded as records are.
        b += tabButton(QStringLiteral("SpeedButton18"), QStringLiteral("备注信息"), QStringLiteral("保存"),
                       QStringLiteral("修改老人信息"));
        return b;
    }();
    return buttons;
}

// The order matters: the splitter must exist before the navigation bar and Panel1, Panel1 before
// the dashboard and the tabs, and all of them before FormCreate, whose reset touches the search
// box, labels, memo, buttons and grids.
TmainForm::TmainForm(QWidget *parent) : QMainWindow(parent)
{
    mainForm = this;
    setObjectName(QStringLiteral("mainForm"));
    setWindowTitle(kCaption);
    resize(1200, 800);

    buildMenuAndToolbar();

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    buildNavigation();
    Panel1 = new QWidget(Splitter1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(4, 4, 4, 4);
    buildDashboard();
    panelLayout->addWidget(Panel2);
    buildTabs();
    panelLayout->addWidget(PageControl1, 1);
    // Both widgets already have the splitter as their parent. Adding them in this order puts the
    // navigation at index 0 and Panel1 at index 1, which the stretch factor and the sizes below
    // rely on: extra width goes to Panel1.
    Splitter1->addWidget(fcOutlookBar1);
    Splitter1->addWidget(Panel1);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({160, 1040});
    setCentralWidget(Splitter1);

    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    const int widths[3] = {400, 160, 300};
    const QString texts[3] = {QStringLiteral(" 欢迎使用Velmaro养老院管理系统"), QString(),
                              QStringLiteral("本软件使用单位：")};
    // The position in m_statusPanels is the panel's meaning: 0 is the greeting, 1 the operator and
    // 2 the institution. The setters below write to these fixed indexes.
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QLabel(texts[i], bar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFixedWidth(widths[i]);
        panel->setFrameShape(QFrame::StyledPanel);
        bar->addWidget(panel);
        m_statusPanels.append(panel);
    }
    setStatusBar(bar);

    // The tools tell the frame what changed.
    TuserinfoForm::institutionChanged = [](const QString &name) {
        if (mainForm)
            mainForm->setInstitution(name);
    };
    TreloginForm::operatorChanged = [](const QString &name) {
        if (mainForm)
            mainForm->setOperatorStatus(name);
    };

    FormCreate();
}

// The callbacks are static and outlive the window, so they are dropped first. The global is
// cleared only if it still points here, so that destroying an older window does not disconnect a
// newer one from mainForm.
TmainForm::~TmainForm()
{
    TuserinfoForm::institutionChanged = nullptr;
    TreloginForm::operatorChanged = nullptr;
    if (mainForm == this)
        mainForm = nullptr;
}

// Creates the menus first, because the commands are then placed in them by caption. An entry
// without a menu object gets no menu item, and one with a menu object but no group, such as 输入法,
// goes straight onto the menu bar.
void TmainForm::buildMenuAndToolbar()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    for (const QString &group : MenuGroups()) {
        QMenu *menu = bar->addMenu(group);
        menu->setObjectName(group);
        m_menus.append(menu);
    }
    QHash<QString, QAction *> toolActions;
    for (const MainCommand &c : MainCommands()) {
        if (c.menuObject.isEmpty())
            continue;
        auto *action = new QAction(c.name, this);
        action->setObjectName(c.menuObject);
        // refreshCommands reads the name back from the action's data to decide whether it is
        // enabled.
        action->setData(c.name);
        connect(action, &QAction::triggered, this, [this, name = c.name] { runCommand(name); });
        if (c.menuGroup.isEmpty()) {
            bar->addAction(action);
        } else {
            QMenu *menu = menuGroup(c.menuGroup);
            if (c.separatorBefore)
                menu->addSeparator();
            menu->addAction(action);
        }
        m_actions.append(action);
    }

    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(24, 24));
    for (const QString &object : ToolbarOrder()) {
        // This test has to come before the search: many commands have an empty toolButton, so an
        // empty name would match the first of them and create a button instead of a separator.
        if (object.isEmpty()) {
            ToolBar1->addSeparator();
            continue;
        }
        for (const MainCommand &c : MainCommands()) {
            if (c.toolButton != object)
                continue;
            auto *button = new QToolButton(ToolBar1);
            button->setObjectName(object);
            button->setText(c.toolCaption);
            button->setIcon(commandIcon(c.name));
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            button->setProperty("command", c.name);
            if (c.name == QStringLiteral("退出系统"))
                connect(button, &QToolButton::clicked, this, &TmainForm::ToolButton10Click);
            else
                connect(button, &QToolButton::clicked, this, [this, name = c.name] { runCommand(name); });
            ToolBar1->addWidget(button);
            m_toolButtons.append(button);
            break;
        }
    }
}

// Makes one page per menu group, listing the same commands as that menu. An entry without a group,
// such as 系统设置, does not appear here.
void TmainForm::buildNavigation()
{
    fcOutlookBar1 = new QToolBox(Splitter1);
    fcOutlookBar1->setObjectName(QStringLiteral("fcOutlookBar1"));
    fcOutlookBar1->setMinimumWidth(120);
    fcOutlookBar1->resize(160, fcOutlookBar1->height());
    int group = 0;
    for (const QString &caption : MenuGroups()) {
        ++group;
        auto *list = new QListWidget;
        list->setObjectName(QStringLiteral("fcOutlookBar1OutlookList%1").arg(group));
        list->setViewMode(QListView::IconMode);
        list->setFlow(QListView::TopToBottom);
        list->setMovement(QListView::Static);
        list->setWrapping(false);
        list->setIconSize(QSize(32, 32));
        list->setGridSize(QSize(140, 64));
        list->setSpacing(2);
        for (const MainCommand &c : MainCommands()) {
            if (c.menuGroup != caption)
                continue;
            auto *item = new QListWidgetItem(commandIcon(c.name), c.name, list);
            item->setData(Qt::UserRole, c.name);
            item->setTextAlignment(Qt::AlignHCenter);
        }
        connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
            // Availability is kept in the item's enabled flag by refreshCommands, so the click is
            // tested against that flag before the command runs.
            if (item->flags() & Qt::ItemIsEnabled)
                runCommand(item->data(Qt::UserRole).toString());
        });
        fcOutlookBar1->addItem(list, caption);
        m_navigation.append(list);
    }
}

void TmainForm::buildDashboard()
{
    Panel2 = new QFrame(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(Panel2);
    layout->setContentsMargins(6, 6, 6, 6);

    auto *search = new QHBoxLayout;
    auto *label1 = new QLabel(QStringLiteral("请输入合同号、姓名、电话："), Panel2);
    label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(Panel2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaximumWidth(220);
    BitBtn1 = new QPushButton(QStringLiteral("浏览老人"), Panel2);
    BitBtn2 = new QPushButton(QStringLiteral("添加老人"), Panel2);
    BitBtn3 = new QPushButton(QStringLiteral("修改老人"), Panel2);
    BitBtn4 = new QPushButton(QStringLiteral("清除信息"), Panel2);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    search->addWidget(label1);
    search->addWidget(Edit1);
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4})
        search->addWidget(b);
    search->addStretch();
    layout->addLayout(search);
    // Clearing calls the reset directly, while the three other buttons go through runTabButton and
    // so through the registry and the rights check.
    connect(BitBtn4, &QPushButton::clicked, this, &TmainForm::ResetDashboard);
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3})
        connect(b, &QPushButton::clicked, this, [this, b] { runTabButton(b->objectName()); });
    // The search itself is done by whatever is registered under this key. The signal also fires
    // when code changes the text, so clearing a filled box in ResetDashboard runs the same
    // command.
    connect(Edit1, &QLineEdit::textChanged, this, [] { WindowRegistry::run(QStringLiteral("dashboard:Edit1Change")); });

    static const char *captions[] = {"合同号：", "老人姓名：", "出生日期：", "入住状态：", "联系电话：", "入住日期：",
                                     "身份证号：", "户籍：", "自理情况：", "脉搏：", "血压：", "过敏药物：",
                                     "主要疾病：", "主治医师：", "现在病史：", "医院电话：", "饮食特点：", "特殊要求：",
                                     "异常表现：", "护理级别：", "护理员：", "房间位置：", "其它说明："};
    // Numbers of the value labels shown in red: with the first label at 25, 36 is 过敏药物, 37 主要疾病,
    // 39 现在病史 and 43 异常表现. Inserting a caption before one of them shifts its number.
    static const QSet<int> red = {36, 37, 39, 43};
    // Up to four a row; the last label of a shorter row takes the rest of it.
    static const int rowLengths[] = {4, 4, 4, 2, 2, 3, 3, 1};
    constexpr int kPerRow = 4;
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    int i = 0;
    for (int row = 0; row < int(std::size(rowLengths)); ++row) {
        for (int place = 0; place < rowLengths[row]; ++place, ++i) {
            // Value labels are numbered from 25, so the 23 captions give Label25 to Label47.
            // dashboardLabel subtracts the same 25 to find them again.
            const int number = 25 + i;
            auto *caption = new QLabel(QString::fromUtf8(captions[i]), Panel2);
            caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            auto *value = new QLabel(Panel2);
            value->setObjectName(QStringLiteral("Label%1").arg(number));
            value->setMinimumWidth(90);
            value->setStyleSheet(red.contains(number) ? QStringLiteral("color: red;") : QStringLiteral("color: blue;"));
            const bool last = place == rowLengths[row] - 1;
            grid->addWidget(caption, row, place * 2);
            // Each pair takes two grid columns, caption then value, eight in all. The last value
            // of a row spans what is left: in a row of two, place 1 starts at column 3 and spans
            // (4 - 1) * 2 - 1 = 5 columns, up to column 7. In a full row the formula gives 1.
            grid->addWidget(value, row, place * 2 + 1, 1, last ? (kPerRow - place) * 2 - 1 : 1);
            m_dashboardLabels.append(value);
        }
    }
    // Only the odd columns, which hold the values, stretch; the captions keep their natural width.
    for (int c = 1; c < kPerRow * 2; c += 2)
        grid->setColumnStretch(c, 1);
    layout->addLayout(grid);

    // The search panel floats over the dashboard.
    Panel3 = new QFrame(Panel1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFrameShape(QFrame::Box);
    Panel3->setAutoFillBackground(true);
    auto *p3 = new QVBoxLayout(Panel3);
    auto *top = new QHBoxLayout;
    Label48 = new QLabel(QStringLiteral("输入老人信息进行查询："), Panel3);
    Label48->setObjectName(QStringLiteral("Label48"));
    Edit2 = new QLineEdit(Panel3);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    BitBtn14 = new QPushButton(QStringLiteral("选中"), Panel3);
    BitBtn14->setObjectName(QStringLiteral("BitBtn14"));
    BitBtn20 = new QPushButton(QStringLiteral("取消"), Panel3);
    BitBtn20->setObjectName(QStringLiteral("BitBtn20"));
    for (QPushButton *b : {BitBtn14, BitBtn20})
        connect(b, &QPushButton::clicked, this, [this, b] { runTabButton(b->objectName()); });
    top->addWidget(Label48);
    top->addWidget(Edit2, 1);
    top->addWidget(BitBtn14);
    top->addWidget(BitBtn20);
    p3->addLayout(top);
    DBGrid1 = new QTableView(Panel3);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    bindGrid(DBGrid1, nurvoDMForm->ADODS_listlrxx);
    applyGridLook(DBGrid1, GridLookOptions().selectRows().rule(activeResidentsRule()));
    p3->addWidget(DBGrid1, 1);
    connect(Edit2, &QLineEdit::textChanged, this, [] { WindowRegistry::run(QStringLiteral("dashboard:Edit2Change")); });
    // A double click bypasses the button, so its enabled state is checked here to keep both ways
    // of choosing a resident under the same condition.
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] {
        if (BitBtn14->isEnabled())
            runTabButton(QStringLiteral("BitBtn14"));
    });
    // The filter is installed after Panel3 has been created, since eventFilter looks at the panel
    // on every key press it receives.
    for (QWidget *w : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Edit2), static_cast<QWidget *>(DBGrid1)})
        w->installEventFilter(this);
    Panel3->hide();
}

// Lets the operator work the result list from the keyboard while the search panel is open. With
// the panel hidden, or for anything but a key press, events pass through unchanged. Returning true
// consumes the key, so the watched widget never sees it.
bool TmainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || Panel3->isHidden())
        return QMainWindow::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // As "选中": the list's current row, the one the arrow keys moved to.
        if (BitBtn14->isEnabled())
            runTabButton(QStringLiteral("BitBtn14"));
        // Enter is consumed even when the button is disabled, so it does not reach the edit box or
        // the grid.
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Typed in a search box, they move the list below it; the typing stays in the box.
        if (watched != DBGrid1 && DBGrid1->model() && DBGrid1->model()->rowCount() > 0) {
            // With no current row yet, the first movement key selects the first row and goes no
            // further. Forwarding it as well could step past that row.
            if (!DBGrid1->currentIndex().isValid()) {
                DBGrid1->setCurrentIndex(DBGrid1->model()->index(0, 0));
                return true;
            }
            // The forwarded key comes back through this filter with DBGrid1 as the watched object.
            // The test above lets that one pass on to the grid; without it the filter would send
            // the key to the grid again and again. The event can live on the stack because
            // sendEvent returns only after it has been handled.
            QKeyEvent moved(QEvent::KeyPress, key->key(), key->modifiers());
            QCoreApplication::sendEvent(DBGrid1, &moved);
            return true;
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Creates the eleven tabs in display order: the pending charges, nine grid tabs from one table,
// and the remark. Buttons and grids are described in TabButtons and gridPlans; here they are only
// placed.
void TmainForm::buildTabs()
{
    PageControl1 = new QTabWidget(Panel1);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setDocumentMode(true);

    // Takes caption and command from the button table and records the button in m_tabButtons,
    // where tabButton() finds it. It returns null for a name the table does not have, so each name
    // used below needs an entry in TabButtons.
    auto makeButton = [this](QWidget *parent, const QString &object) {
        for (const TabButton &b : TabButtons()) {
            if (b.object != object)
                continue;
            auto *button = new QPushButton(b.caption, parent);
            button->setObjectName(object);
            button->setProperty("command", b.command());
            connect(button, &QPushButton::clicked, this, [this, object] { runTabButton(object); });
            m_tabButtons.append(button);
            return button;
        }
        return static_cast<QPushButton *>(nullptr);
    };
    // The number must have an entry in gridPlans, because the plan is used without a test. Only
    // grid 7, 入住初始费, asks for check boxes.
    auto makeGrid = [this](QWidget *parent, int number) {
        auto *view = new QTableView(parent);
        view->setObjectName(QStringLiteral("DBGrid%1").arg(number));
        const GridPlan *plan = planOf(number);
        bindGrid(view, nurvoDMForm->*(plan->dataset));
        applyGridLook(view, GridLookOptions().withCheckBoxes(number == 7));
        return view;
    };

    // Captured by reference in addSheet, so each call raises the number: the pending charges
    // become TabSheet1 and the remark TabSheet11. Reordering the tabs renames the sheets.
    int sheet = 0;
    auto addSheet = [&](const QString &caption) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("TabSheet%1").arg(++sheet));
        PageControl1->addTab(page, caption);
        return page;
    };

    // Pending charges: the grid in its group box, the buttons on the right.
    {
        QWidget *page = addSheet(QStringLiteral("待收费用"));
        auto *layout = new QHBoxLayout(page);
        GroupBox1 = new QGroupBox(QStringLiteral("未缴费用明细"), page);
        GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
        auto *box = new QVBoxLayout(GroupBox1);
        DBGrid2 = makeGrid(GroupBox1, 2);
        box->addWidget(DBGrid2, 1);
        Label50 = new QLabel(GroupBox1);
        Label50->setObjectName(QStringLiteral("Label50"));
        Label50->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        box->addWidget(Label50);
        layout->addWidget(GroupBox1, 1);
        auto *buttons = new QVBoxLayout;
        for (const char *object : {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5",
                                   "SpeedButton6"})
            buttons->addWidget(makeButton(page, QString::fromLatin1(object)));
        buttons->addStretch();
        layout->addLayout(buttons);
    }

    struct Sheet {
        const char *caption;
        int grid;
        QStringList buttons;
    };
    const QList<Sheet> sheets = {
        {"特殊服务", 3, {"SpeedButton34", "SpeedButton35", "SpeedButton36", "SpeedButton37"}},
        {"请假管理", 4, {"SpeedButton8", "SpeedButton9", "SpeedButton10", "SpeedButton11"}},
        {"护理记录", 5, {"SpeedButton12", "SpeedButton13", "SpeedButton14", "SpeedButton15"}},
        {"事故记录", 6, {"SpeedButton16", "SpeedButton17", "SpeedButton20", "SpeedButton21"}},
        {"现金记账", 11, {"SpeedButton22", "SpeedButton23", "SpeedButton24", "SpeedButton25"}},
        {"入住初始费", 7, {}},
        {"缴费情况", 8, {}},
        {"亲属信息", 9, {}},
        {"老人银行", 10, {"SpeedButton7", "SpeedButton19"}},
    };
    // Indexed by grid number, with index 0 unused, so that the loop can fill the member belonging
    // to each sheet. The number, not the position, selects the member: 现金记账 is the fifth entry of
    // the list but fills DBGrid11.
    QTableView **grids[12] = {nullptr, &DBGrid1, &DBGrid2, &DBGrid3, &DBGrid4, &DBGrid5, &DBGrid6,
                              &DBGrid7, &DBGrid8, &DBGrid9, &DBGrid10, &DBGrid11};
    for (const Sheet &s : sheets) {
        QWidget *page = addSheet(QString::fromUtf8(s.caption));
        auto *layout = new QVBoxLayout(page);
        *grids[s.grid] = makeGrid(page, s.grid);
        layout->addWidget(*grids[s.grid], 1);
        if (!s.buttons.isEmpty()) {
            auto *row = new QHBoxLayout;
            for (const QString &object : s.buttons)
                row->addWidget(makeButton(page, object));
            row->addStretch();
            layout->addLayout(row);
        }
    }

    QWidget *page = addSheet(QStringLiteral("备注信息"));
    auto *layout = new QVBoxLayout(page);
    auto *row = new QHBoxLayout;
    row->addWidget(makeButton(page, QStringLiteral("SpeedButton18")));
    Label49 = new QLabel(QStringLiteral("在下面可以直接修改老人的备注信息！"), page);
    Label49->setObjectName(QStringLiteral("Label49"));
    Label49->setStyleSheet(QStringLiteral("color: red;"));
    row->addWidget(Label49);
    row->addStretch();
    layout->addLayout(row);
    Memo1 = new QPlainTextEdit(page);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    layout->addWidget(Memo1, 1);
}

// Gives the window its starting state once all widgets exist. The search panel is hidden after the
// reset and the first tab brought forward. Command states are refreshed last.
void TmainForm::FormCreate()
{
    ::setMaxBedsPerRoom(4);
    ResetDashboard();
    Panel3->hide();
    PageControl1->setCurrentIndex(0);
    refreshCommands();
}

// Returns the window to the state with no resident chosen: empty labels and memo, an emptied
// charges table and tab grids queried for no resident. The widgets are cleared before the database
// work, so they are empty even when a statement fails. A failure ends the reset at once, and the
// tabs after it keep their previous rows.
void TmainForm::ResetDashboard()
{
    Edit1->clear();
    for (QLabel *label : m_dashboardLabels)
        label->clear();
    Label50->clear();
    Memo1->clear();
    // Record buttons become usable again wherever a window serves them. A selection may have
    // switched some off, and refreshCommands deliberately does not switch those back on.
    for (const TabButton &b : TabButtons())
        if (b.recordButton)
            if (QPushButton *button = tabButton(b.object))
                button->setEnabled(WindowRegistry::hasCommand(b.command()));

    Dataset *pending = nurvoDMForm->ADODS_tmpjfmx1;
    // The dataset is closed before the delete and opened again only after it has succeeded, so the
    // grid does not go on showing rows loaded earlier.
    pending->close();
    Dataset *change = nurvoDMForm->ADOQ_change;
    change->close();
    change->setSql(QStringLiteral("delete from [临时缴费明细1]"));
    if (!change->exec())
        return;
    if (!pending->open())
        return;
    layOutTabGrid(DBGrid2);
    for (const GridPlan &plan : gridPlans()) {
        // The pending charges were opened above and are not queried by resident number, so they
        // are left out of the parameter loop.
        if (plan.grid == 2)
            continue;
        Dataset *q = nurvoDMForm->*(plan.dataset);
        q->close();
        q->setParam(QStringLiteral("hth"), kNoResident);
        if (!q->open())
            return;
        layOutTabGrid(grid(plan.grid));
    }
}

// Finds the plan by comparing widgets, so callers need only the view. A view without a plan, such
// as DBGrid1, keeps its layout.
void TmainForm::layOutTabGrid(QTableView *view)
{
    for (const GridPlan &plan : gridPlans())
        if (grid(plan.grid) == view)
            layoutColumns(view, plan.columns);
}

// Returns true for the exit even if the operator then declines. For other names, false can mean an
// unknown name, no registered window or a refused right; otherwise the result is the registry's
// own.
bool TmainForm::runCommand(const QString &name)
{
    const MainCommand *found = nullptr;
    for (const MainCommand &c : MainCommands())
        if (c.name == name) {
            found = &c;
            break;
        }
    if (!found)
        return false;
    // Handled before the registry is asked, because no window registers the exit.
    if (name == QStringLiteral("退出系统")) {
        ToolButton10Click();
        return true;
    }
    // Checked ahead of the right, so RequireRight is not called for a command that nothing could
    // carry out.
    if (!commandAvailable(name))
        return false;
    if (found->right == MainCommand::Right::Window) {
        // The wording defaults to the function plus 操作, so 入库管理 is asked for as "入库管理操作"; an entry
        // with its own wording uses that instead.
        const QString wording = found->wording.isEmpty() ? found->rightsFunction + QStringLiteral("操作") : found->wording;
        if (!RequireRight(found->rightsFunction, wording))
            return false;
    }
    return WindowRegistry::run(name);
}

// Takes the object name, as captions repeat across tabs. It follows the same order as runCommand,
// but the wording is passed on as it stands, without 操作 appended. An unknown name gives false.
bool TmainForm::runTabButton(const QString &object)
{
    for (const TabButton &b : TabButtons()) {
        if (b.object != object)
            continue;
        if (!WindowRegistry::hasCommand(b.command()))
            return false;
        if (!b.rightsFunction.isEmpty() && !RequireRight(b.rightsFunction, b.wording))
            return false;
        return WindowRegistry::run(b.command());
    }
    return false;
}

// Enabled states are computed from the registry at the moment of the call. A window that registers
// later stays greyed out until this runs again.
void TmainForm::refreshCommands()
{
    for (QAction *action : m_actions)
        action->setEnabled(commandAvailable(action->data().toString()));
    for (QToolButton *button : m_toolButtons)
        button->setEnabled(commandAvailable(button->property("command").toString()));
    for (QListWidget *list : m_navigation) {
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem *item = list->item(i);
            const bool on = commandAvailable(item->data(Qt::UserRole).toString());
            // Changes only the enabled bit and keeps the item's other flags.
            item->setFlags(on ? (item->flags() | Qt::ItemIsEnabled) : (item->flags() & ~Qt::ItemIsEnabled));
        }
    }
    for (const TabButton &b : TabButtons()) {
        QPushButton *button = tabButton(b.object);
        if (!button)
            continue;
        // Record buttons keep what the last reset or selection gave them, where available.
        const bool available = WindowRegistry::hasCommand(b.command());
        // An unavailable button is disabled whatever its kind. An available one is enabled here
        // only if it is not a record button, so a refresh cannot undo what the current resident's
        // state has switched off.
        if (!available || !b.recordButton)
            button->setEnabled(available);
    }
    // BitBtn4 has no entry in the button table, so the loop above does not reach it.
    BitBtn4->setEnabled(true);
}

// The value is held outside the window. The leading :: is essential here and in the setter:
// without it the name would resolve to the member and the call would recurse without end.
int TmainForm::maxBedsPerRoom() const
{
    return ::maxBedsPerRoom();
}

void TmainForm::setMaxBedsPerRoom(int beds)
{
    ::setMaxBedsPerRoom(beds);
}

// Replaces the window title set by the constructor and rewrites panel 2 whole, prefix included, so
// repeated calls do not accumulate text.
void TmainForm::setInstitution(const QString &name)
{
    setWindowTitle(QStringLiteral("Velmaro养老院管理系统5.0版     用户名称：") + name);
    m_statusPanels[2]->setText(QStringLiteral(" 本软件使用单位：") + name);
}

void TmainForm::setOperatorStatus(const QString &operatorName)
{
    m_statusPanels[1]->setText(QStringLiteral(" 操作人员：") + operatorName);
}

// value() gives null for an index outside the list, so an unknown panel yields an empty string.
QString TmainForm::statusText(int panel) const
{
    return m_statusPanels.value(panel) ? m_statusPanels.value(panel)->text() : QString();
}

QAction *TmainForm::menuAction(const QString &object) const
{
    for (QAction *a : m_actions)
        if (a->objectName() == object)
            return a;
    return nullptr;
}

// buildMenuAndToolbar uses the result without a test, so each non-empty menuGroup in the command
// table must be one of MenuGroups.
QMenu *TmainForm::menuGroup(const QString &caption) const
{
    for (QMenu *m : m_menus)
        if (m->title() == caption)
            return m;
    return nullptr;
}

QToolButton *TmainForm::toolButton(const QString &object) const
{
    for (QToolButton *b : m_toolButtons)
        if (b->objectName() == object)
            return b;
    return nullptr;
}

// Buttons of the tabs are found in m_tabButtons. The five dashboard and search buttons are created
// by hand in buildDashboard and are not in that list, so they are matched by name here; another
// one added there needs a line of its own. Unknown names, BitBtn4 among them, give null.
QPushButton *TmainForm::tabButton(const QString &object) const
{
    for (QPushButton *b : m_tabButtons)
        if (b->objectName() == object)
            return b;
    if (object == QStringLiteral("BitBtn1"))
        return BitBtn1;
    if (object == QStringLiteral("BitBtn2"))
        return BitBtn2;
    if (object == QStringLiteral("BitBtn3"))
        return BitBtn3;
    if (object == QStringLiteral("BitBtn14"))
        return BitBtn14;
    if (object == QStringLiteral("BitBtn20"))
        return BitBtn20;
    return nullptr;
}

// Groups count from 1, as in the lists' object names; 0 or a number past the last group gives
// null.
QListWidget *TmainForm::navigationList(int group) const
{
    return m_navigation.value(group - 1);
}

QTableView *TmainForm::grid(int number) const
{
    switch (number) {
    case 1: return DBGrid1;
    case 2: return DBGrid2;
    case 3: return DBGrid3;
    case 4: return DBGrid4;
    case 5: return DBGrid5;
    case 6: return DBGrid6;
    case 7: return DBGrid7;
    case 8: return DBGrid8;
    case 9: return DBGrid9;
    case 10: return DBGrid10;
    case 11: return DBGrid11;
    default: return nullptr;
    }
}

// Accepts 25 to 47, the numbers in the label names: 25 reads index 0 and 47 index 22. Other
// numbers give null.
QLabel *TmainForm::dashboardLabel(int number) const
{
    return m_dashboardLabels.value(number - 25);
}

bool TmainForm::confirmExit()
{
    return Messages::question(QStringLiteral("您确定退出本系统吗？"));
}

// Leaves without asking; callers confirm first. The flag is set before anything else, so a close
// event arriving during the steps below is accepted without a second question. The exit hooks run
// while the window is still shown, and the login form, if there is one, is closed last.
void TmainForm::exitProgram()
{
    m_exiting = true;
    Hooks::run(Hooks::kExit);
    hide();
    if (LoginForm)
        LoginForm->close();
}

void TmainForm::ToolButton10Click()
{
    if (confirmExit())
        exitProgram();
}

// With the exit already under way the event is simply accepted. Otherwise the operator is asked:
// declining ignores the event and keeps the window open, while agreeing runs the same exit steps
// as the command.
void TmainForm::closeEvent(QCloseEvent *event)
{
    if (m_exiting) {
        event->accept();
        return;
    }
    if (!confirmExit()) {
        event->ignore();
        return;
    }
    exitProgram();
    event->accept();
}

void TmainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Panel3 is in no layout, so nothing else moves it when the window changes size.
    placeSearchPanel();
}

void TmainForm::placeSearchPanel()
{
    // A resize can arrive before both panels are built; there is nothing to place then.
    if (!Panel3 || !Panel2)
        return;
    const QRect area = Panel2->geometry();
    // Below the search box, so that the text typed there stays in sight.
    const int top = area.y() + Edit1->geometry().bottom() + 4;
    // The panel reaches 120 pixels below the dashboard but is at least 260 high: with top 38, a
    // dashboard bottom of 220 gives 302, while one of 150 gives 232 and is lifted to 260.
    Panel3->setGeometry(area.x(), top, area.width(), qMax(area.bottom() - top + 120, 260));
    // The tab widget is created after Panel3 and would otherwise be drawn over the part that hangs
    // below the dashboard.
    Panel3->raise();
}
