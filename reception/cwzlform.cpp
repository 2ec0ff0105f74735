/*
 * Shows the rooms in a grid beside a tree of buildings, and tells who holds the bed that is
 * clicked. open fills the tree, drops the old filter and loads the grid before the dialog runs; a
 * click in the tree then narrows the rooms. A click in the grid goes through bedMessage, which
 * turns the column into a bed number and looks up either an enquiry or a resident. The rooms live
 * in a dataset of nurvoDMForm, not in this window, and hiding the window closes it.
 */
#include "reception/cwzlform.h"

#include "core/bedslots.h"
#include "core/nurvodmform.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dates.h"
#include "platform/messages.h"
#include "platform/modal.h"
#include "settings/roomgrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

TcwzlForm *cwzlForm = nullptr;

namespace {
// Positions of the room query's columns.
constexpr int kRoomColumn = 2;
// One column per bed from here on, and a parallel run from kFirstOccupantColumn: bed 3 has its
// state in column 7 and its occupant in column 17. A change to the room query's column order must
// be followed here.
constexpr int kFirstStateColumn = 5;
constexpr int kFirstOccupantColumn = 15;

QString enquiryLine(const QString &number)
{
    Query enquiry;
    enquiry.setSql(TnurvoDMForm::fixedSql(QStringLiteral("ADOQ_zxjdbhxx")));
    enquiry.setParam(QStringLiteral("bh"), number.trimmed());
    const bool found = enquiry.open() && !enquiry.isEmpty();
    QStringList parts;
    for (const char *field : {"老人", "性别", "年龄", "成分"})
        parts << (found ? enquiry.text(QString::fromUtf8(field)) : QString());
    // An enquiry that is not found still gives its three commas, with nothing between them.
    return parts.join(u',');
}

QString residentLines(const QString &contract)
{
    Query resident;
    resident.setSql(TnurvoDMForm::fixedSql(QStringLiteral("ADOQ_lrxxhth")));
    resident.setParam(QStringLiteral("hth"), contract);
    // A failed query and an unknown contract look the same to the caller, which then shows the
    // heading alone.
    if (!resident.open() || resident.isEmpty())
        return QString();
    // No birth date stored: the age is left out rather than made up.
    const QDate born = QDate::fromString(resident.text(QStringLiteral("出生日期")).left(10), QStringLiteral("yyyy-MM-dd"));
    const QString age = born.isValid() ? QString::number(Dates::wholeYearsBetween(born, Clock::today())) : QString();
    return resident.text(QStringLiteral("姓名")) + u',' + resident.text(QStringLiteral("性别")) + u',' + age
           + QStringLiteral("岁,") + resident.text(QStringLiteral("民族")) + u',' + resident.text(QStringLiteral("成分"))
           + u'\n' + QStringLiteral("护理员：") + resident.text(QStringLiteral("护理员"));
}
}

TcwzlForm::TcwzlForm(QWidget *parent) : FormDialog(QStringLiteral("cwzlForm"), QStringLiteral("床位查询"), parent)
{
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setFixedWidth(140);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    BitBtn1 = new QPushButton(QStringLiteral("关闭"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Otherwise pressing Enter in the dialog could trigger this button and close the window.
    BitBtn1->setAutoDefault(false);
    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(DBGrid1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    rightLayout->addLayout(buttons);
    auto *splitter = new QSplitter(this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->addWidget(TreeView1);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(splitter);
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this] { TreeView1Click(); });
    connect(DBGrid1, &QTableView::clicked, this, &TcwzlForm::DBGrid1CellClick);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);
    resize(760, 520);
    // The first window made becomes the global one; the destructor clears the pointer only if it
    // is still this window.
    if (!cwzlForm)
        cwzlForm = this;
}

TcwzlForm::~TcwzlForm()
{
    if (cwzlForm == this)
        cwzlForm = nullptr;
}

void TcwzlForm::open()
{
    FillBuildingTree(TreeView1);
    ClearRoomTreeFilter();
    OpenRoomGrid(DBGrid1);
    Modal::exec(this);
}

void TcwzlForm::TreeView1Click()
{
    // There is no current item until a node has been chosen, and then the filter stays as it is.
    if (QTreeWidgetItem *node = TreeView1->currentItem())
        SetRoomTreeFilter(node);
}

QString TcwzlForm::bedMessage(const QModelIndex &index) const
{
    const Dataset *rooms = nurvoDMForm->ADODS_fjxx;
    // The rooms are closed whenever the window is hidden, so they may not be read without this
    // check.
    if (!rooms->isOpen() || rooms->isEmpty() || !index.isValid())
        return QString();
    // Column 5 is bed 1 and column 7 is bed 3; column 4 would give 0 and is turned away below. The
    // index is used directly on the dataset, so the grid must keep the dataset's rows and columns
    // in the same order.
    const int bed = index.column() - kFirstStateColumn + 1;
    if (bed < 1 || bed > BedSlots::kBeds)
        return QString();
    const QString state = rooms->value(index.row(), kFirstStateColumn + bed - 1).toString();
    if (state.isEmpty() || state == QStringLiteral("空闲"))
        return QString();
    const QString occupant = rooms->value(index.row(), kFirstOccupantColumn + bed - 1).toString();
    const QString head = QStringLiteral("床位号：") + rooms->value(index.row(), kRoomColumn).toString() + u'-'
                         + QString::number(bed) + QStringLiteral("  ") + state + u'\n';
    // The occupant column holds an enquiry number for a reserved bed, but a contract number for
    // the other states.
    if (state == QStringLiteral("预约"))
        return head + enquiryLine(occupant);
    return occupant.isEmpty() ? head : head + residentLines(occupant);
}

void TcwzlForm::DBGrid1CellClick(const QModelIndex &index)
{
    if (const QString text = bedMessage(index); !text.isEmpty())
        Messages::warning(text);
}

void TcwzlForm::hideEvent(QHideEvent *event)
{
    // The next opening reads the rooms again and shows them all.
    ClearRoomTreeFilter();
    nurvoDMForm->ADODS_fjxx->close();
    FormDialog::hideEvent(event);
}
