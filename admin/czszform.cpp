/*
 * Shows the operators beside the rights of the one selected, and adds or deletes operators. Each
 * move in the operators list ends in ShowCurrentRights(), which first writes the ticks still
 * pending and then reopens the rights dataset for the new name. m_shown remembers whose rights are
 * on screen, and the deletion goes by it. m_showing keeps the list's own signals out while the
 * code itself reloads. The datasets belong to adminData(), so the window opens them in Open() and
 * closes them in FormClose().
 */
#include "admin/czszform.h"

#include "admin/admindata.h"
#include "admin/gzrysingleform.h"
#include "platform/database.h"
#include "platform/datasetmodel.h"
#include "platform/grid/gridview.h"
#include "platform/messages.h"
#include "platform/modal.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TczszForm *czszForm = nullptr;

namespace {
// Bound as :czry when no operator is current, so that the rights grid opens without rows; this
// holds as long as no operator bears the name.
const QString kNoOperator = QStringLiteral("XXXYYYZZZ");
const QString kGranted = QStringLiteral("操作权限");
const char kDeleteRights[] = "delete from [工作人员操作权限] where [操作人员]=:czry";
const char kDeleteOperator[] = "delete from [操作人员] where [操作人员]=:czry";
}

TczszForm::TczszForm(QWidget *parent) : FormDialog(QStringLiteral("czszForm"), QStringLiteral("操作人员权限设置"), parent)
{
    if (!czszForm)
        czszForm = this;
    TadminData *data = adminData();
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid2 = new QTableView(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    BitBtn1 = new QPushButton(QStringLiteral("增加"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("删除"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // In a dialog, Enter would otherwise press an auto-default button, here adding or deleting an
    // operator.
    for (QPushButton *b : {BitBtn1, BitBtn2})
        b->setAutoDefault(false);

    bindGrid(DBGrid1, data->ADODS_gzry);
    applyGridLook(DBGrid1, GridLookOptions().selectRows());
    DatasetModel *rights = bindGrid(DBGrid2, data->ADOQ_czqx);
    rights->setEditableFields({kGranted});
    // Only the box turns a right over: a click on it, or the space bar.
    applyGridLook(DBGrid2, GridLookOptions().withCheckBoxes().editable({kGranted}));
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto *left = new QVBoxLayout;
    left->addWidget(DBGrid1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    left->addLayout(buttons);
    auto *top = new QHBoxLayout(this);
    top->addLayout(left);
    top->addWidget(DBGrid2, 1);
    DBGrid1->setFixedWidth(120);

    // Whatever moves the operators list (a click, the keyboard, a reload) brings that
    // operator's rights: "删除" then always deletes the operator whose rights are shown.
    connect(data->ADODS_gzry, &Dataset::currentRowChanged, this, [this] { ShowCurrentRights(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TczszForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TczszForm::BitBtn2Click);
    fixSize(QSize(600, 351));
}

TczszForm::~TczszForm()
{
    if (czszForm == this)
        czszForm = nullptr;
}

void TczszForm::Open()
{
    Dataset *operators = adminData()->ADODS_gzry;
    // Closed first, so that ShowCurrentRights() finds nothing pending from an earlier use.
    adminData()->ADOQ_czqx->close();
    m_shown.clear();
    if (!operators->open())
        return;
    layoutColumns(DBGrid1, {ColumnSpec(QString(), 80)});
    ShowCurrentRights();
    Modal::exec(this);
    // However the window went (close box, Escape, a test), the rights reach the table.
    FormClose();
}

bool TczszForm::WritePendingRights()
{
    Dataset *rights = adminData()->ADOQ_czqx;
    // True also when there is nothing to write; false only when applyUpdates() fails, and callers
    // then leave the shown rights in place.
    return !rights->isOpen() || !rights->hasPendingUpdates() || rights->applyUpdates();
}

void TczszForm::ShowCurrentRights()
{
    // A signal that arrives while rights are being swapped or the list reloaded must not start a
    // second swap.
    if (m_showing)
        return;
    m_showing = true;
    Dataset *operators = adminData()->ADODS_gzry;
    Dataset *rights = adminData()->ADOQ_czqx;
    // A write that failed keeps its changes on screen rather than losing them.
    if (WritePendingRights()) {
        const bool any = operators->isOpen() && !operators->isEmpty() && operators->currentRow() >= 0;
        const QString name = any ? operators->text(QStringLiteral("操作人员")) : QString();
        rights->close();
        rights->setParam(QStringLiteral("czry"), any ? name : kNoOperator);
        // Stays empty when the rights could not be opened, which also blocks the delete button.
        m_shown = rights->open() ? name : QString();
        LayOutRights();
    }
    m_showing = false;
}

void TczszForm::LayOutRights()
{
    layoutColumns(DBGrid2, {ColumnSpec(QString(), -1, true), ColumnSpec(QString(), 125), ColumnSpec(QString(), 150),
                            ColumnSpec(QString(), 80)});
}

void TczszForm::ReloadOperators()
{
    Dataset *operators = adminData()->ADODS_gzry;
    if (!WritePendingRights())
        return;
    // Holds back the row signals of the reload; the one call below then shows the rights once, for
    // the row the list ends on.
    m_showing = true;
    operators->open();
    m_showing = false;
    layoutColumns(DBGrid1, {ColumnSpec(QString(), 80)});
    ShowCurrentRights();
}

void TczszForm::BitBtn1Click()
{
    if (gzrysingleForm)
        gzrysingleForm->OpenNew([this] { ReloadOperators(); });
}

void TczszForm::BitBtn2Click()
{
    Dataset *operators = adminData()->ADODS_gzry;
    if (!operators->isOpen() || operators->isEmpty() || m_shown.isEmpty())
        return;
    if (!Messages::question(QStringLiteral("您确定删除本记录吗？"), QStringLiteral("删除")))
        return;
    const int row = operators->currentRow();
    {
        // The block ends the transaction object before the lists are read again.
        Transaction t;
        if (!t.active())
            return;
        Query drop;
        // Pending ticks go first, inside the same transaction. Left pending, they would be written
        // by ShowCurrentRights() after the operator is gone. If this write fails, neither delete
        // runs.
        bool done = WritePendingRights();
        // The rights go before the operator they belong to, and the first failure skips the rest.
        for (const char *sql : {kDeleteRights, kDeleteOperator}) {
            if (!done)
                break;
            drop.setSql(QString::fromUtf8(sql));
            drop.setParam(QStringLiteral("czry"), m_shown);
            done = drop.exec();
        }
        if (!done || !t.commit())
            return;
    }
    m_showing = true;
    operators->open();
    // The selection stays at the same place, or on the new last row: deleting row 4 of five leaves
    // rowCount() 4, and qMin(4, 3) gives 3. After the only operator it gives -1.
    operators->setCurrentRow(qMin(row, operators->rowCount() - 1));
    m_showing = false;
    ShowCurrentRights();
}

void TczszForm::done(int result)
{
    // Runs before the dialog ends; Open() calls FormClose() again after the modal loop, and with
    // the rights already closed that call writes nothing.
    FormClose();
    FormDialog::done(result);
}

void TczszForm::FormClose()
{
    Dataset *rights = adminData()->ADOQ_czqx;
    if (rights->isOpen())
        WritePendingRights();
    rights->close();
    adminData()->ADODS_gzry->close();
    m_shown.clear();
}
