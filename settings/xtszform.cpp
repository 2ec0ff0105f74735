/*
 * Builds the tab pages once in the constructor, fills them from the database in Prepare() and
 * closes their datasets again in FormClose(). The lists are views bound to datasets held by
 * settingsData() and nurvoDMForm, and the change and delete buttons act on the current row of the
 * dataset behind the list. Adding and changing go through openEditor(), which can pass the editor
 * a function that rereads the lists affected by a save; deletions ask the user first. Prepare()
 * has to run before the window is shown, and done() calls FormClose() so that the datasets do not
 * stay open behind a closed window.
 */
#include "settings/xtszform.h"

#include "core/nurvodmform.h"
#include "platform/dataset.h"
#include "platform/database.h"
#include "platform/datasetmodel.h"
#include "platform/entryfilter.h"
#include "platform/grid/gridview.h"
#include "platform/messages.h"
#include "platform/modal.h"
#include "settings/bedslots.h"
#include "settings/csfyszform.h"
#include "settings/dictionaries.h"
#include "settings/fjszform.h"
#include "settings/hljbszform.h"
#include "settings/jdfyszform.h"
#include "settings/lcszform.h"
#include "settings/lyszform.h"
#include "settings/roomgrid.h"
#include "settings/settingsdata.h"
#include "settings/sjzdsform.h"
#include "settings/tsfyszform.h"
#include "settings/xjxmsform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

TxtszForm *xtszForm = nullptr;

namespace {
// Qt makes push buttons inside a dialog auto-default, so Enter in an edit field could click one of
// them. Switching that off keeps Enter for moving the focus.
QPushButton *button(QWidget *owner, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, owner);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QTableView *grid(QWidget *owner, const char *name)
{
    auto *g = new QTableView(owner);
    g->setObjectName(QString::fromLatin1(name));
    return g;
}

// A row of buttons above a page's list.
QHBoxLayout *toolRow(std::initializer_list<QPushButton *> buttons)
{
    // The row has no parent here; the page layout takes ownership when the caller passes it to
    // addLayout().
    auto *row = new QHBoxLayout;
    for (QPushButton *b : buttons)
        row->addWidget(b);
    // The stretch takes the spare width, which keeps the buttons together at the left.
    row->addStretch();
    return row;
}

// Turns pixel widths into specs in column order, leaving the first field of each empty. {150, 150,
// 293} gives three columns, 593 pixels together.
QList<ColumnSpec> widths(std::initializer_list<int> pixels)
{
    QList<ColumnSpec> specs;
    for (int w : pixels)
        specs.append(ColumnSpec({}, w));
    return specs;
}

// Closing first makes open() read the rows again when the dataset is still open from an earlier
// fill. The widths go by column position: the seven for ADODS_hljbxx are 100, five times 85 and
// 176, together 701 pixels inside the 760 of the window.
void openTariff(QTableView *view, Dataset *rows, std::initializer_list<int> pixels)
{
    rows->close();
    rows->open();
    layoutColumns(view, widths(pixels));
}

// Guards the code that needs a current row. The tests run from left to right, so a null pointer or
// a closed dataset gives false before isEmpty() is asked.
bool hasRows(const Dataset *rows)
{
    return rows && rows->isOpen() && !rows->isEmpty();
}
}

// The page builders bind grids to the datasets of settingsData(), so that object must exist before
// this window is constructed. The order of the build calls is the order of the tabs: buildings,
// rooms, four fee pages, dictionaries, parameters, which makes the eight.
TxtszForm::TxtszForm(QWidget *parent) : FormDialog(QStringLiteral("xtszForm"), QStringLiteral("系统设置"), parent)
{
    xtszForm = this;
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setFixedHeight(6);
    top->addWidget(Panel1);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Eight pages side by side in the window's fixed width, without scroll arrows. The style
    // is the tab bar's alone: on the tab widget every control of every page would be styled
    // through it, each with rules of its own.
    PageControl1->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 5px; }"));
    PageControl1->tabBar()->setUsesScrollButtons(false);
    top->addWidget(PageControl1);

    buildBuildingPage();
    buildRoomPage();
    buildTariffPages();
    buildDictionaryPage();
    buildParameterPage();

    EnterMovesFocus::install(this);
    fixSize(QSize(760, 546));
}

TxtszForm::~TxtszForm()
{
    // The global is cleared only while it still points at this window, so the destruction of an
    // older instance does not wipe out the pointer to a newer one.
    if (xtszForm == this)
        xtszForm = nullptr;
}

void TxtszForm::buildBuildingPage()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    auto *buildings = new QGroupBox(QStringLiteral("楼宇设置"), page);
    auto *bv = new QVBoxLayout(buildings);
    DBGrid1 = grid(buildings, "DBGrid1");
    BitBtn1 = button(buildings, "BitBtn1", QStringLiteral("增加楼宇"));
    BitBtn2 = button(buildings, "BitBtn2", QStringLiteral("修改楼宇"));
    BitBtn3 = button(buildings, "BitBtn3", QStringLiteral("删除楼宇"));
    bv->addWidget(DBGrid1);
    bv->addLayout(toolRow({BitBtn1, BitBtn2, BitBtn3}));
    auto *floors = new QGroupBox(QStringLiteral("楼层设置"), page);
    auto *fv = new QVBoxLayout(floors);
    DBGrid2 = grid(floors, "DBGrid2");
    BitBtn4 = button(floors, "BitBtn4", QStringLiteral("增加楼层"));
    BitBtn5 = button(floors, "BitBtn5", QStringLiteral("修改楼层"));
    BitBtn6 = button(floors, "BitBtn6", QStringLiteral("删除楼层"));
    fv->addWidget(DBGrid2);
    fv->addLayout(toolRow({BitBtn4, BitBtn5, BitBtn6}));
    v->addWidget(buildings);
    v->addWidget(floors);
    PageControl1->addTab(page, QStringLiteral("楼宇设置"));

    // The binding is made once and outlives each close and reopen of the dataset; the Open
    // functions only reread the rows and set the widths.
    bindGrid(DBGrid1, settingsData()->ADODS_lyxx);
    applyGridLook(DBGrid1, GridLookOptions().selectRows());
    bindGrid(DBGrid2, settingsData()->ADODS_lcxx);
    applyGridLook(DBGrid2, GridLookOptions().selectRows());
    connect(BitBtn1, &QPushButton::clicked, this, &TxtszForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TxtszForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TxtszForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TxtszForm::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TxtszForm::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TxtszForm::BitBtn6Click);
    // A double click does the same as the change button. The slot takes no index and works on the
    // current row of the dataset.
    connect(DBGrid1, &QTableView::doubleClicked, this, &TxtszForm::BitBtn2Click);
    connect(DBGrid2, &QTableView::doubleClicked, this, &TxtszForm::BitBtn5Click);
}

void TxtszForm::buildRoomPage()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    BitBtn8 = button(page, "BitBtn8", QStringLiteral("增加房间"));
    BitBtn9 = button(page, "BitBtn9", QStringLiteral("修改房间"));
    BitBtn10 = button(page, "BitBtn10", QStringLiteral("删除房间"));
    v->addLayout(toolRow({BitBtn8, BitBtn9, BitBtn10}));
    Splitter1 = new QSplitter(Qt::Horizontal, page);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    // Constructing a widget with the splitter as parent already inserts it. The addWidget() calls
    // below then move the two to the end in turn, which leaves the tree at the left and the grid
    // at the right.
    TreeView1 = new QTreeWidget(Splitter1);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(false);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid3 = grid(Splitter1, "DBGrid3");
    Splitter1->addWidget(TreeView1);
    Splitter1->addWidget(DBGrid3);
    Splitter1->setSizes({140, 600});
    // Index 1 is the grid, so it takes the extra width while the tree keeps about its 140 pixels.
    Splitter1->setStretchFactor(1, 1);
    v->addWidget(Splitter1);
    PageControl1->addTab(page, QStringLiteral("房间设置"));

    connect(BitBtn8, &QPushButton::clicked, this, &TxtszForm::BitBtn8Click);
    connect(BitBtn9, &QPushButton::clicked, this, &TxtszForm::BitBtn9Click);
    connect(BitBtn10, &QPushButton::clicked, this, &TxtszForm::BitBtn10Click);
    connect(DBGrid3, &QTableView::doubleClicked, this, &TxtszForm::BitBtn9Click);
    connect(TreeView1, &QTreeWidget::itemClicked, this, &TxtszForm::TreeView1Click);
}

// The four fee pages have the same shape, so one table describes them and one loop builds them.
// The order of the entries is the order of their tabs.
void TxtszForm::buildTariffPages()
{
    struct Page {
        const char *grid;
        // Address of the member to fill: the loop creates the grid and stores it through this
        // pointer. The three button pointers below work the same way.
        QTableView **view;
        Dataset *rows;
        QString caption;
        const char *names[3];
        QPushButton **buttons[3];
        QString captions[3];
        // Passed to the grid's look; set for the initial fees alone.
        bool checkBoxes;
    };
    TsettingsData *data = settingsData();
    const QList<Page> pages = {
        {"DBGrid4", &DBGrid4, data->ADODS_hljbxx, QStringLiteral("月收费标准设置"), {"BitBtn13", "BitBtn14", "BitBtn15"},
         {&BitBtn13, &BitBtn14, &BitBtn15}, {QStringLiteral("增加标准"), QStringLiteral("修改标准"), QStringLiteral("删除标准")}, false},
        {"DBGrid5", &DBGrid5, data->ADODS_csfyxx, QStringLiteral("入住初始费设置"), {"BitBtn16", "BitBtn17", "BitBtn18"},
         {&BitBtn16, &BitBtn17, &BitBtn18}, {QStringLiteral("增加费用"), QStringLiteral("修改费用"), QStringLiteral("删除费用")}, true},
        {"DBGrid6", &DBGrid6, data->ADODS_tsfyxx, QStringLiteral("特殊服务费设置"), {"BitBtn19", "BitBtn20", "BitBtn21"},
         {&BitBtn19, &BitBtn20, &BitBtn21}, {QStringLiteral("增加费用"), QStringLiteral("修改费用"), QStringLiteral("删除费用")}, false},
        {"DBGrid7", &DBGrid7, data->ADODS_jdfyxx, QStringLiteral("阶段性费用设置"), {"BitBtn22", "BitBtn23", "BitBtn24"},
         {&BitBtn22, &BitBtn23, &BitBtn24}, {QStringLiteral("增加费用"), QStringLiteral("修改费用"), QStringLiteral("删除费用")}, false},
    };
    for (const Page &p : pages) {
        auto *page = new QWidget;
        auto *v = new QVBoxLayout(page);
        for (int i = 0; i < 3; ++i)
            *p.buttons[i] = button(page, p.names[i], p.captions[i]);
        v->addLayout(toolRow({*p.buttons[0], *p.buttons[1], *p.buttons[2]}));
        *p.view = grid(page, p.grid);
        v->addWidget(*p.view);
        bindGrid(*p.view, p.rows);
        applyGridLook(*p.view, GridLookOptions().selectRows().withCheckBoxes(p.checkBoxes));
        PageControl1->addTab(page, p.caption);
    }
    // The connections have to follow the loop, because the button and grid members hold no valid
    // pointer until it has run.
    connect(BitBtn13, &QPushButton::clicked, this, &TxtszForm::BitBtn13Click);
    connect(BitBtn14, &QPushButton::clicked, this, &TxtszForm::BitBtn14Click);
    connect(BitBtn15, &QPushButton::clicked, this, &TxtszForm::BitBtn15Click);
    connect(BitBtn16, &QPushButton::clicked, this, &TxtszForm::BitBtn16Click);
    connect(BitBtn17, &QPushButton::clicked, this, &TxtszForm::BitBtn17Click);
    connect(BitBtn18, &QPushButton::clicked, this, &TxtszForm::BitBtn18Click);
    connect(BitBtn19, &QPushButton::clicked, this, &TxtszForm::BitBtn19Click);
    connect(BitBtn20, &QPushButton::clicked, this, &TxtszForm::BitBtn20Click);
    connect(BitBtn21, &QPushButton::clicked, this, &TxtszForm::BitBtn21Click);
    connect(BitBtn22, &QPushButton::clicked, this, &TxtszForm::BitBtn22Click);
    connect(BitBtn23, &QPushButton::clicked, this, &TxtszForm::BitBtn23Click);
    connect(BitBtn24, &QPushButton::clicked, this, &TxtszForm::BitBtn24Click);
    connect(DBGrid4, &QTableView::doubleClicked, this, &TxtszForm::BitBtn14Click);
    connect(DBGrid5, &QTableView::doubleClicked, this, &TxtszForm::BitBtn17Click);
    connect(DBGrid6, &QTableView::doubleClicked, this, &TxtszForm::BitBtn20Click);
    connect(DBGrid7, &QTableView::doubleClicked, this, &TxtszForm::BitBtn23Click);
}

void TxtszForm::buildDictionaryPage()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    BitBtn25 = button(page, "BitBtn25", QStringLiteral("增加项目"));
    BitBtn26 = button(page, "BitBtn26", QStringLiteral("修改项目"));
    BitBtn27 = button(page, "BitBtn27", QStringLiteral("删除项目"));
    v->addLayout(toolRow({BitBtn25, BitBtn26, BitBtn27}));
    auto *h = new QHBoxLayout;
    TreeView2 = new QTreeWidget(page);
    TreeView2->setObjectName(QStringLiteral("TreeView2"));
    TreeView2->setHeaderHidden(true);
    TreeView2->setRootIsDecorated(false);
    TreeView2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView2->setFixedWidth(120);
    // One image for a node, a second for the selected one.
    QIcon nodeImage;
    // Copies the pixmaps of two standard icons into one icon, each under its own mode. The view
    // then picks the open folder for the selected node by itself, with no code that swaps images
    // when the selection moves.
    for (const auto &[image, mode] : {std::pair{QStyle::SP_DirClosedIcon, QIcon::Normal},
                                      std::pair{QStyle::SP_DirOpenIcon, QIcon::Selected}}) {
        const QIcon source = style()->standardIcon(image);
        QList<QSize> sizes = source.availableSizes();
        // An icon that can be drawn at any size may list none, and the copy loop would then add no
        // image. One pixmap of 16 by 16 stands in.
        if (sizes.isEmpty())
            sizes = {QSize(16, 16)};
        for (const QSize &size : sizes)
            nodeImage.addPixmap(source.pixmap(size), mode);
    }
    // A node's position in the tree is its dictionary index. TreeView2MouseUp() turns the position
    // back into that index, so the nodes must be neither sorted nor mixed with others.
    for (int i = 0; i < Dictionaries::kCount; ++i) {
        // Passing the tree as parent appends the node to it, so no separate add call is needed.
        auto *node = new QTreeWidgetItem(TreeView2, QStringList{Dictionaries::table(i)});
        node->setIcon(0, nodeImage);
    }
    DBGrid8 = grid(page, "DBGrid8");
    h->addWidget(TreeView2);
    h->addWidget(DBGrid8, 1);
    v->addLayout(h);
    PageControl1->addTab(page, QStringLiteral("数据字典"));

    // Needs DBGrid8 to exist. It gives the grid its first model, and Prepare() later finds this
    // binding in place.
    pointDictionaryGrid(0);
    applyGridLook(DBGrid8, GridLookOptions().selectRows());
    connect(BitBtn25, &QPushButton::clicked, this, &TxtszForm::BitBtn25Click);
    connect(BitBtn26, &QPushButton::clicked, this, &TxtszForm::BitBtn26Click);
    connect(BitBtn27, &QPushButton::clicked, this, &TxtszForm::BitBtn27Click);
    connect(DBGrid8, &QTableView::doubleClicked, this, &TxtszForm::BitBtn26Click);
    // A mouse release chooses the dictionary; moving the selection with the keys does not.
    connect(TreeView2, &QTreeWidget::itemClicked, this, &TxtszForm::TreeView2MouseUp);
}

void TxtszForm::buildParameterPage()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    auto *form = new QGridLayout;
    // Edit2 holds the beds per room and Edit1 the days for the leave refund. The numbering runs
    // against the order on the page, which is easy to mix up when loading or saving.
    Edit2 = new DigitsEdit(page);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit1 = new DigitsEdit(page);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    for (DigitsEdit *e : {Edit2, Edit1})
        e->setFixedWidth(80);
    CheckBox1 = new QCheckBox(QStringLiteral("软件启动时显示本月老人生日和欠费老人提醒窗口"), page);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    form->addWidget(new QLabel(QStringLiteral("系统默认房间最多床位数："), page), 0, 0, Qt::AlignRight);
    form->addWidget(Edit2, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("请假退费起始天数："), page), 1, 0, Qt::AlignRight);
    form->addWidget(Edit1, 1, 1);
    // The check box spans all three columns, so its long caption does not widen the column of the
    // edit fields. The third column takes the spare width.
    form->addWidget(CheckBox1, 2, 0, 1, 3);
    form->setColumnStretch(2, 1);
    BitBtn11 = button(page, "BitBtn11", QStringLiteral("保存"));
    BitBtn12 = button(page, "BitBtn12", QStringLiteral("关闭"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn11);
    buttons->addWidget(BitBtn12);
    buttons->addStretch();
    v->addSpacing(40);
    auto *centred = new QHBoxLayout;
    centred->addStretch();
    centred->addLayout(form);
    centred->addStretch();
    v->addLayout(centred);
    v->addSpacing(30);
    v->addLayout(buttons);
    v->addStretch();
    // Each call places its second widget right after its first, so the calls must follow the chain
    // from start to end: Edit2, Edit1, CheckBox1, save, close.
    QWidget::setTabOrder(Edit2, Edit1);
    QWidget::setTabOrder(Edit1, CheckBox1);
    QWidget::setTabOrder(CheckBox1, BitBtn11);
    QWidget::setTabOrder(BitBtn11, BitBtn12);
    PageControl1->addTab(page, QStringLiteral("系统参数"));
    connect(BitBtn11, &QPushButton::clicked, this, &TxtszForm::BitBtn11Click);
    connect(BitBtn12, &QPushButton::clicked, this, &TxtszForm::BitBtn12Click);
}

void TxtszForm::Open()
{
    Prepare();
    Modal::exec(this);
}

// Can be called again on the same window: each list is closed and reopened, the dictionary choice
// goes back to the first and the first tab comes to the front.
void TxtszForm::Prepare()
{
    OpenBuildingGrid();
    OpenFloorGrid(DBGrid2);
    FillBuildingTree(TreeView1);
    OpenRoomGrid(DBGrid3);
    OpenLevelGrid();
    OpenInitialFeeGrid();
    OpenServiceFeeGrid();
    OpenStageFeeGrid();

    // Index, caption, tree node and grid must name the same dictionary, because the editors are
    // set up from the first two while the user sees the last two.
    dictIndex = 0;
    dictCaption = QStringLiteral("本人成分");
    // Selecting a node from code does not emit itemClicked, so TreeView2MouseUp() does not run and
    // the grid has to be pointed at the dictionary explicitly below.
    TreeView2->setCurrentItem(TreeView2->topLevelItem(0));
    // All dictionaries are opened here, so a click in the tree only has to bind another dataset
    // and needs no query.
    for (Dataset *d : settingsData()->dictionaries()) {
        d->close();
        d->open();
    }
    pointDictionaryGrid(0);

    Dataset *parameters = nurvoDMForm->ADODS_xtcs;
    parameters->close();
    // When the query fails or the table has no row, the controls keep what they showed before.
    if (parameters->open() && !parameters->isEmpty()) {
        Edit1->setText(QString::number(parameters->value(QStringLiteral("退费天数")).toInt()));
        Edit2->setText(QString::number(heldBedsPerRoom(parameters->value(QStringLiteral("最多床位")))));
        CheckBox1->setChecked(parameters->value(QStringLiteral("每日提醒")).toBool());
    }
    parameters->close();
    PageControl1->setCurrentIndex(0);
}

// Closes what Prepare() opened. The room dataset belongs to nurvoDMForm and not to settingsData(),
// and the filter chosen in the room tree is cleared before it is closed, so that the choice does
// not outlast the window.
void TxtszForm::FormClose()
{
    TsettingsData *data = settingsData();
    data->ADODS_lyxx->close();
    data->ADODS_lcxx->close();
    ClearRoomTreeFilter();
    nurvoDMForm->ADODS_fjxx->close();
    for (Dataset *d : {data->ADODS_hljbxx, data->ADODS_csfyxx, data->ADODS_tsfyxx, data->ADODS_jdfyxx})
        d->close();
    for (Dataset *d : data->dictionaries())
        d->close();
}

// QDialog brings both accept() and reject() here, so the datasets are closed whichever way the
// dialog ends. They are closed before the base class finishes the dialog.
void TxtszForm::done(int result)
{
    FormClose();
    FormDialog::done(result);
}

// Does not rebuild the building tree; callers that add or change a building call
// FillBuildingTree() as well.
void TxtszForm::OpenBuildingGrid()
{
    Dataset *buildings = settingsData()->ADODS_lyxx;
    buildings->close();
    buildings->open();
    layoutColumns(DBGrid1, widths({150, 150, 293}));
}

void TxtszForm::OpenLevelGrid()
{
    openTariff(DBGrid4, settingsData()->ADODS_hljbxx, {100, 85, 85, 85, 85, 85, 176});
}

void TxtszForm::OpenInitialFeeGrid()
{
    openTariff(DBGrid5, settingsData()->ADODS_csfyxx, {100, 150, 100, 100, 253});
}

void TxtszForm::OpenServiceFeeGrid()
{
    openTariff(DBGrid6, settingsData()->ADODS_tsfyxx, {100, 150, 100, 354});
}

void TxtszForm::OpenStageFeeGrid()
{
    openTariff(DBGrid7, settingsData()->ADODS_jdfyxx, {90, 140, 90, 90, 90, 202});
}

// ---- buildings and floors

void TxtszForm::BitBtn1Click()
{
    // A new building has no floors or rooms yet, so only the building list and the tree of the
    // room page are reread.
    openEditor(lyszForm, nullptr, true, [this] {
        OpenBuildingGrid();
        FillBuildingTree(TreeView1);
    });
}

void TxtszForm::BitBtn2Click()
{
    // A renamed building shows in the floor and room lists too.
    openEditor(lyszForm, settingsData()->ADODS_lyxx, false, [this] {
        OpenBuildingGrid();
        FillBuildingTree(TreeView1);
        OpenFloorGrid(DBGrid2);
        OpenRoomGrid(DBGrid3);
    });
}

// Refuses while a bed in the building is in use. Otherwise, after the user agrees, it deletes the
// floors, the rooms and the building in one transaction.
void TxtszForm::BitBtn3Click()
{
    Dataset *buildings = settingsData()->ADODS_lyxx;
    if (!hasRows(buildings))
        return;
    const QString number = buildings->text(QStringLiteral("楼宇编号"));
    Dataset *change = nurvoDMForm->ADOQ_change;
    // Each bed slot of a room has a query of its own, built from its number. The first one that
    // returns a row names the room that blocks the deletion. A failed query also ends the attempt,
    // because the beds it should have checked remain unknown.
    for (int bed = 1; bed <= BedSlots::kBeds; ++bed) {
        change->setSql(BedSlots::buildingBedInUseSql(bed));
        change->setParam(QStringLiteral("lybh"), number);
        change->setParam(QStringLiteral("zt1"), QStringLiteral("空闲"));
        change->setParam(QStringLiteral("zt2"), QStringLiteral(""));
        if (!change->open())
            return;
        if (!change->isEmpty()) {
            // The room name is copied before close(), after which the row can no longer be read.
            // Closing comes before the message so that the shared ADOQ_change is not held open
            // while the user reads.
            const QString room = change->text(QStringLiteral("房间"));
            change->close();
            Messages::warning(QStringLiteral("该楼宇中有房间“") + room + QStringLiteral("”正在使用，不能删除！"));
            return;
        }
        change->close();
    }
    if (!Messages::question(QStringLiteral("此楼宇所属的楼层及房间信息将一起删除！真的要删除吗？")))
        return;
    {
        // The floors, the rooms and the building go together or not at all.
        Transaction transaction;
        // Without a running transaction each delete would take effect by itself, so nothing is
        // deleted when it could not be started.
        if (!transaction.active())
            return;
        change->setSql(QStringLiteral("delete from [楼层信息] where [楼宇编号]=:lybh"));
        change->setParam(QStringLiteral("lybh"), number);
        if (!change->exec())
            return;
        change->setSql(QStringLiteral("delete from [房间信息] where [楼宇编号]=:lybh"));
        change->setParam(QStringLiteral("lybh"), number);
        if (!change->exec())
            return;
        // The building is removed through the dataset behind DBGrid1, unlike the floors and rooms.
        // That is why OpenBuildingGrid() is not called at the end.
        if (!buildings->remove())
            return;
        if (!transaction.commit()) {
            // The dataset has already given up the row at this point, while the failed commit
            // leaves it in the database. Rereading brings the list back in line.
            buildings->refresh();
            return;
        }
    }
    // Runs after the block has ended, so the lists are reread outside the transaction.
    OpenFloorGrid(DBGrid2);
    OpenRoomGrid(DBGrid3);
    FillBuildingTree(TreeView1);
}

// Follows adding, changing and deleting a floor alike. The tree on the room page is rebuilt
// together with the floor list so that the two pages agree.
void TxtszForm::reopenFloors()
{
    OpenFloorGrid(DBGrid2);
    FillBuildingTree(TreeView1);
}

void TxtszForm::BitBtn4Click()
{
    openEditor(lcszForm, nullptr, true, [this] { reopenFloors(); });
}

void TxtszForm::BitBtn5Click()
{
    openEditor(lcszForm, settingsData()->ADODS_lcxx, false, [this] { reopenFloors(); });
}

// The row is deleted by its number through ADOQ_change and not through the dataset behind the
// grid, so the list has to be reread to lose it.
void TxtszForm::BitBtn6Click()
{
    Dataset *floors = settingsData()->ADODS_lcxx;
    if (!hasRows(floors))
        return;
    if (!Messages::question(QStringLiteral("确定删除该楼层吗？")))
        return;
    Dataset *change = nurvoDMForm->ADOQ_change;
    change->setSql(QStringLiteral("delete from [楼层信息] where [楼层编号]=:lcbh"));
    change->setParam(QStringLiteral("lcbh"), floors->text(QStringLiteral("楼层编号")));
    if (!change->exec())
        return;
    reopenFloors();
}

// ---- rooms

void TxtszForm::reopenRooms()
{
    // A room of more beds than shown raises the stored maximum within its save.
    setMaxBedsPerRoom(readMaxBedsPerRoom());
    OpenRoomGrid(DBGrid3);
}

void TxtszForm::BitBtn8Click()
{
    openEditor(fjszForm, nullptr, true, [this] { reopenRooms(); });
}

void TxtszForm::BitBtn9Click()
{
    Dataset *rooms = nurvoDMForm->ADODS_fjxx;
    if (!hasRows(rooms))
        return;
    // The check concerns the current room, so it comes after hasRows(). A room with an occupied
    // bed is not opened for changes at all, not even for its other fields.
    if (CurrentRoomHasBedInUse()) {
        Messages::warning(QStringLiteral("该房间有床位正在使用，不能修改！"));
        return;
    }
    openEditor(fjszForm, rooms, false, [this] { reopenRooms(); });
}

void TxtszForm::BitBtn10Click()
{
    Dataset *rooms = nurvoDMForm->ADODS_fjxx;
    if (!hasRows(rooms))
        return;
    if (CurrentRoomHasBedInUse()) {
        Messages::warning(QStringLiteral("该房间有床位正在使用，不能删除！"));
        return;
    }
    if (!Messages::question(QStringLiteral("确定删除该房间吗？")))
        return;
    Dataset *change = nurvoDMForm->ADOQ_change;
    change->setSql(QStringLiteral("delete from [房间信息] where [房间]=:fj"));
    change->setParam(QStringLiteral("fj"), rooms->text(QStringLiteral("房间")));
    if (!change->exec())
        return;
    // Deleting a room cannot raise the stored maximum of beds, so the rooms are reread without the
    // first step of reopenRooms().
    OpenRoomGrid(DBGrid3);
}

void TxtszForm::TreeView1Click()
{
    QTreeWidgetItem *node = TreeView1->currentItem();
    if (!node)
        return;
    // The filter of the node chosen before is dropped first, so the new choice replaces it and
    // does not narrow it further.
    ClearRoomTreeFilter();
    SetRoomTreeFilter(node);
}

// ---- system parameters

void TxtszForm::BitBtn11Click()
{
    // An empty field counts as one day. The default is written into the field itself, so the user
    // sees what is saved and the conversion below does not meet an empty text.
    if (Edit1->text().trimmed().isEmpty())
        Edit1->setText(QStringLiteral("1"));
    const auto bedCount = BedSlots::readBedCount(Edit2);
    // No value means that the bed count was not accepted; nothing has been written yet, so both
    // parameters keep their stored values.
    if (!bedCount)
        return;
    const int beds = *bedCount;
    bool daysOk = false;
    const int days = Edit1->text().trimmed().toInt(&daysOk);
    // toInt() also fails on numbers beyond the range of int: 99999999999 is all digits but exceeds
    // 2147483647 and is refused here.
    if (!daysOk)
        return Messages::refuse(Edit1, QStringLiteral("“") + Edit1->text().trimmed() + QStringLiteral("”不是有效的天数！"));
    Dataset *change = nurvoDMForm->ADOQ_change;
    change->setSql(QStringLiteral("update [系统参数] set [最多床位]=:zdcw,[退费天数]=:tfts,[每日提醒]=:mrtx"));
    change->setParam(QStringLiteral("zdcw"), beds);
    change->setParam(QStringLiteral("tfts"), days);
    change->setParam(QStringLiteral("mrtx"), CheckBox1->isChecked());
    if (!change->exec())
        return;
    // The update has no where clause: without the delivered row it writes nothing.
    if (change->rowsAffected() < 1) {
        Messages::error(QStringLiteral("系统参数表中没有记录，系统参数没有保存！"));
        return;
    }
    // The maximum in use changes only after the row has been written, so a failed save leaves the
    // program working with the old one.
    setMaxBedsPerRoom(beds);
    Messages::warning(QStringLiteral("系统参数保存成功！"));
}

void TxtszForm::BitBtn12Click()
{
    FormClose();
    close();
}

// ---- nursing levels and fees

void TxtszForm::BitBtn13Click()
{
    openEditor(hljbszForm, nullptr, true, [this] { OpenLevelGrid(); });
}

void TxtszForm::BitBtn14Click()
{
    openEditor(hljbszForm, settingsData()->ADODS_hljbxx, false, [this] { OpenLevelGrid(); });
}

// Asks only when there is a row to delete. The row is removed through the dataset bound to the
// grid, so the callers do not reopen their lists. A null dataset counts as one without rows.
void TxtszForm::deleteCurrentRow(Dataset *rows, const QString &question)
{
    if (!hasRows(rows))
        return;
    if (Messages::question(question))
        rows->remove();
}

void TxtszForm::BitBtn15Click()
{
    deleteCurrentRow(settingsData()->ADODS_hljbxx, QStringLiteral("确定删除该收费标准吗？"));
}

// When adding, rows is not looked at, so callers may pass null or the list's dataset. When
// changing, hasRows() covers the null case before the dereference, and an empty list makes the
// click do nothing. The refresh function may be empty, as it is for the dictionaries.
void TxtszForm::openEditor(RecordEditor *editor, Dataset *rows, bool adding, std::function<void()> refresh)
{
    if (adding) {
        editor->openNew(QString(), RecordEditor::FromList, std::move(refresh));
    } else if (hasRows(rows)) {
        editor->openModify(*rows, RecordEditor::FromList, std::move(refresh));
    }
}

void TxtszForm::BitBtn16Click()
{
    openEditor(csfyszForm, settingsData()->ADODS_csfyxx, true, [this] { OpenInitialFeeGrid(); });
}
void TxtszForm::BitBtn17Click()
{
    openEditor(csfyszForm, settingsData()->ADODS_csfyxx, false, [this] { OpenInitialFeeGrid(); });
}
void TxtszForm::BitBtn18Click()
{
    deleteCurrentRow(settingsData()->ADODS_csfyxx, QStringLiteral("确定删除该初始费用吗？"));
}
void TxtszForm::BitBtn19Click()
{
    openEditor(tsfyszForm, settingsData()->ADODS_tsfyxx, true, [this] { OpenServiceFeeGrid(); });
}
void TxtszForm::BitBtn20Click()
{
    openEditor(tsfyszForm, settingsData()->ADODS_tsfyxx, false, [this] { OpenServiceFeeGrid(); });
}
void TxtszForm::BitBtn21Click()
{
    deleteCurrentRow(settingsData()->ADODS_tsfyxx, QStringLiteral("确定删除该特殊费用吗？"));
}
void TxtszForm::BitBtn22Click()
{
    openEditor(jdfyszForm, settingsData()->ADODS_jdfyxx, true, [this] { OpenStageFeeGrid(); });
}
void TxtszForm::BitBtn23Click()
{
    openEditor(jdfyszForm, settingsData()->ADODS_jdfyxx, false, [this] { OpenStageFeeGrid(); });
}
void TxtszForm::BitBtn24Click()
{
    deleteCurrentRow(settingsData()->ADODS_jdfyxx, QStringLiteral("确定删除该阶段费用吗？"));
}

// ---- dictionaries

void TxtszForm::pointDictionaryGrid(int index)
{
    Dataset *rows = settingsData()->dictionary(index);
    // Binding is skipped when the grid already shows this dataset. After construction, for
    // instance, the call from Prepare() with index 0 only lays out the columns again.
    if (m_sjzd != rows || !DBGrid8->model()) {
        m_sjzd = rows;
        bindGrid(DBGrid8, rows);
    }
    LayOutDictionaryGrid();
}

void TxtszForm::LayOutDictionaryGrid()
{
    layoutColumns(DBGrid8, {ColumnSpec({}, -1, true), ColumnSpec({}, 584)});
}

void TxtszForm::TreeView2MouseUp()
{
    QTreeWidgetItem *node = TreeView2->currentItem();
    if (!node)
        return;
    const int index = TreeView2->indexOfTopLevelItem(node);
    // indexOfTopLevelItem() gives -1 for an item that is not at the top level. The upper bound
    // keeps the index within the known dictionaries.
    if (index < 0 || index >= Dictionaries::kCount)
        return;
    pointDictionaryGrid(index);
    // Set together with the grid, so that the add and change buttons work on the dictionary on
    // display. Moving with the keys changes none of the three, although another node is then
    // highlighted.
    dictIndex = index;
    dictCaption = node->text(0);
}

void TxtszForm::BitBtn25Click()
{
    // Cash-book items have an editor of their own, so the choice is made by index before the
    // common editor is touched.
    if (dictIndex == Dictionaries::kCashBookItems) {
        openEditor(xjxmsForm, nullptr, true, {});
        return;
    }
    // One sjzdsForm serves the remaining dictionaries and has to be told which one before it
    // opens; otherwise it would still be set to the one edited last.
    sjzdsForm->setDictionary(dictIndex, dictCaption);
    openEditor(sjzdsForm, nullptr, true, {});
}

void TxtszForm::BitBtn26Click()
{
    if (dictIndex == Dictionaries::kCashBookItems) {
        openEditor(xjxmsForm, settingsData()->dictionary(Dictionaries::kCashBookItems), false, {});
        return;
    }
    // Checked before setDictionary(), so a click on an empty list leaves the editor's setting
    // alone. The cash-book branch relies on the same check inside openEditor().
    if (!hasRows(m_sjzd))
        return;
    sjzdsForm->setDictionary(dictIndex, dictCaption);
    openEditor(sjzdsForm, m_sjzd, false, {});
}

void TxtszForm::BitBtn27Click()
{
    // m_sjzd is the dataset on display, so cash-book items need no branch of their own here.
    deleteCurrentRow(m_sjzd, QStringLiteral("确定删除该项目吗？"));
}
