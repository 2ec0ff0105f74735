/*
 * Shows the birthdays of one month in a grid, with printing and export. The rows live in a dataset
 * of the data module, which the grid, the report and the export all share. open rebuilds it for
 * the current month and runs the window modally, the first button rebuilds it for the chosen
 * month, and done closes it again. The data module must therefore exist whenever the window is
 * opened or closed.
 */
#include "care/srtxform.h"

#include "care/carereports.h"
#include "core/loginform.h"
#include "core/nurvodmform.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/datasetmodel.h"
#include "platform/forms/exportrows.h"
#include "platform/grid/gridview.h"
#include "platform/modal.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TsrtxForm *srtxForm = nullptr;

namespace {
// The one place that names the shared dataset; it dereferences the data module without a check.
Dataset *birthdays() { return nurvoDMForm->ADODS_srtx; }
}

TsrtxForm::TsrtxForm(QWidget *parent) : FormDialog(QStringLiteral("srtxForm"), QStringLiteral("生日提醒"), parent)
{
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    for (int month = 1; month <= 12; ++month)
        ComboBox1->addItem(QString::number(month));
    // Captions are UTF-8 because they hold Chinese text, while object names are plain Latin.
    auto button = [this](const char *object, const char *caption) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(object));
        // Push buttons in a dialog are auto-default in Qt, so without this the Enter key could
        // press one of them.
        b->setAutoDefault(false);
        return b;
    };
    BitBtn1 = button("BitBtn1", "统计");
    BitBtn2 = button("BitBtn2", "打印");
    BitBtn3 = button("BitBtn3", "导出");
    BitBtn4 = button("BitBtn4", "退出");
    connect(BitBtn1, &QPushButton::clicked, this, &TsrtxForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TsrtxForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TsrtxForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TsrtxForm::BitBtn4Click);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("月份："), this));
    top->addWidget(ComboBox1);
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4})
        top->addWidget(b);
    top->addStretch();
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Lets the window be built before the data module exists; the grid then stays unbound.
    if (nurvoDMForm)
        bindGrid(DBGrid1, birthdays());
    applyGridLook(DBGrid1, GridLookOptions().selectRows());
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    exportStatus = new QLabel(this);
    exportStatus->setObjectName(QStringLiteral("exportStatus"));
    exportStatus->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(exportStatus);
    fixSize(QSize(650, 446));
    if (!srtxForm)
        srtxForm = this;
}

TsrtxForm::~TsrtxForm()
{
    if (srtxForm == this)
        srtxForm = nullptr;
}

void TsrtxForm::build(int month)
{
    RebuildBirthdayList(month);
    // The column widths and titles are set again after each rebuild, so both callers get the same
    // layout.
    layoutColumns(DBGrid1, CareColumns(1, {120, 120, 120, 120, 120}));
}

void TsrtxForm::open()
{
    const int month = Clock::today().month();
    build(month);
    // List positions start at 0 and months at 1, so June, month 6, is position 5. Selecting it
    // does not build the list again, since only the button is connected.
    ComboBox1->setCurrentIndex(month - 1);
    // Hides the message of an export made during an earlier opening.
    exportStatus->hide();
    Modal::exec(this);
}

void TsrtxForm::BitBtn1Click()
{
    // The entries are the bare numbers 1 to 12, so the text converts straight to the month.
    build(ComboBox1->currentText().toInt());
}

void TsrtxForm::BitBtn2Click()
{
    ListReport report(CareReports::birthdays(ComboBox1->currentText()), birthdays());
    // A closed dataset is reported as 0 rows instead of being asked for its count.
    report.setCount(birthdays()->isOpen() ? birthdays()->rowCount() : 0);
    report.preview();
}

void TsrtxForm::BitBtn3Click()
{
    QList<ExportColumn> columns;
    for (const char *field : {"类型", "姓名", "性别", "年龄", "生日"})
        columns.append(ExportColumn(QString::fromUtf8(field)));
    const QString path = ExportRows::exportWithDialog(this, birthdays(), columns, windowTitle());
    // An empty path means nothing was exported, so no success message is shown.
    if (path.isEmpty())
        return;
    exportStatus->setText(QStringLiteral("已导出 %1 行到 %2").arg(birthdays()->rowCount()).arg(QDir::toNativeSeparators(path)));
    exportStatus->show();
}

void TsrtxForm::BitBtn4Click()
{
    close();
}

void TsrtxForm::done(int result)
{
    // The rows are released whatever the result was. The next open fills the dataset again through
    // build.
    birthdays()->close();
    FormDialog::done(result);
}
