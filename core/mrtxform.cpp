/*
 * Shows the birthday and arrears lists in a modal window beside a blinking bell, and saves whether
 * the reminder is switched on. The constructor binds two grids to datasets owned by nurvoDMForm,
 * so that module has to exist before the window is built. showReminders opens the datasets,
 * chooses a page and runs the window. Closing by the button writes the setting first; every way of
 * closing through done ends with both datasets closed.
 */
#include "core/mrtxform.h"

#include "core/nurvodmform.h"
#include "platform/datasetmodel.h"
#include "platform/grid/gridview.h"
#include "platform/modal.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// Set by the constructor and cleared by the destructor, so it is null while no window exists.
TmrtxForm *mrtxForm = nullptr;

namespace {
// There is no where clause, so the statement sets the flag in every row of the table.
const char *const kSwitchReminders = "update [系统参数] set [每日提醒]=:mrtx";

// A bell with a red dot: drawn here so the window needs no picture file.
QPixmap reminderPicture()
{
    QPixmap pixmap(48, 48);
    // A new QPixmap holds undefined pixels; without this fill they would show around the bell.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The outline mirrors about x = 24, the middle of the 48-pixel picture: the rim runs from x =
    // 8 to 40 and the sides stand at 12 and 36. closeSubpath draws the straight rim.
    QPainterPath bell;
    bell.moveTo(8, 36);
    bell.cubicTo(12, 32, 12, 26, 12, 20);
    bell.cubicTo(12, 8, 36, 8, 36, 20);
    bell.cubicTo(36, 26, 36, 32, 40, 36);
    bell.closeSubpath();
    p.setPen(QPen(QColor(120, 80, 0), 2));
    p.setBrush(QColor(255, 200, 40));
    p.drawPath(bell);
    p.drawEllipse(QRectF(20, 36, 8, 8));
    // Without this the dot would get the bell's brown outline.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 0, 0));
    p.drawEllipse(QRectF(32, 2, 14, 14));
    return pixmap;
}
}

TmrtxForm::TmrtxForm(QWidget *parent)
    : FormDialog(QStringLiteral("mrtxForm"), QStringLiteral("每日提醒"), parent)
{
    mrtxForm = this;

    auto *strip = new QWidget(this);
    // The fixed width also keeps the tabs from shifting when the blinking hides Image1, since a
    // layout gives a hidden widget no space.
    strip->setFixedWidth(66);
    // A plain child widget paints its palette's Window colour only with this switched on.
    strip->setAutoFillBackground(true);
    QPalette grey = strip->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    strip->setPalette(grey);
    Image1 = new QLabel(strip);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(reminderPicture());
    Image1->setAlignment(Qt::AlignCenter);
    auto *stripLayout = new QVBoxLayout(strip);
    stripLayout->addWidget(Image1);
    stripLayout->addStretch();

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    DBGrid1 = new QTableView(TabSheet1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid2 = new QTableView(TabSheet2);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    (new QVBoxLayout(TabSheet1))->addWidget(DBGrid1);
    (new QVBoxLayout(TabSheet2))->addWidget(DBGrid2);
    PageControl1->addTab(TabSheet1, QStringLiteral("老人生日提醒"));
    PageControl1->addTab(TabSheet2, QStringLiteral("老人欠费提醒"));

    CheckBox1 = new QCheckBox(QStringLiteral("软件启动显示提醒窗口"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    BitBtn1 = new QPushButton(QStringLiteral("关闭"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));

    auto *top = new QHBoxLayout;
    top->addWidget(strip);
    top->addWidget(PageControl1, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(CheckBox1);
    bottom->addStretch();
    bottom->addWidget(BitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
    resize(720, 420);

    // Without the data module the window can still be built, but its grids stay unbound.
    if (nurvoDMForm) {
        bindGrid(DBGrid1, nurvoDMForm->ADODS_srtx);
        bindGrid(DBGrid2, nurvoDMForm->ADODS_lrqfqd);
    }
    applyGridLook(DBGrid1, GridLookOptions().selectRows());
    applyGridLook(DBGrid2, GridLookOptions().selectRows());

    connect(BitBtn1, &QPushButton::clicked, this, &TmrtxForm::BitBtn1Click);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Each timeout flips the picture once, so a full blink takes two of them, 1200 ms.
    Timer1->setInterval(600);
    connect(Timer1, &QTimer::timeout, this, &TmrtxForm::Timer1Timer);
    Timer1->start();
}

TmrtxForm::~TmrtxForm()
{
    // The test keeps an older window's destruction from clearing the pointer to a newer one.
    if (mrtxForm == this)
        mrtxForm = nullptr;
}

void TmrtxForm::layOutGrids()
{
    // The entries name no column and go by position, so they depend on the column order that the
    // select * queries deliver.
    layoutColumns(DBGrid1, {{QString(), -1, true}, {QString(), 80}, {QString(), 80}, {QString(), 75},
                            {QString(), 75}, {QString(), 80}});
    layoutColumns(DBGrid2, {{QString(), -1, true}, {QString(), -1, true}, {QString(), 70}, {QString(), -1, true},
                            {QString(), 70}, {QString(), 60}, {QString(), 50}, {QString(), 70}, {QString(), 310}});
}

// Needs nurvoDMForm to exist, as it is used here without a test.
int TmrtxForm::showReminders()
{
    // Both grids show their datasets open, even when only one list was rebuilt.
    if (!nurvoDMForm->ADODS_srtx->isOpen())
        nurvoDMForm->ADODS_srtx->open();
    if (!nurvoDMForm->ADODS_lrqfqd->isOpen())
        nurvoDMForm->ADODS_lrqfqd->open();
    layOutGrids();
    // Ticked whatever the stored setting is, so pressing the button without touching the box
    // writes 1.
    CheckBox1->setChecked(true);
    // Birthdays take precedence when both lists have rows; with no birthdays the arrears page is
    // shown, even if it is empty too.
    const bool noBirthdays = nurvoDMForm->ADODS_srtx->isEmpty();
    PageControl1->setCurrentWidget(noBirthdays ? TabSheet2 : TabSheet1);
    return Modal::exec(this);
}

// The one place that saves the box. Closing the window any other way leaves the stored setting as
// it was.
void TmrtxForm::BitBtn1Click()
{
    Query update;
    update.setSql(QString::fromUtf8(kSwitchReminders));
    update.setParam(QStringLiteral("mrtx"), CheckBox1->isChecked() ? 1 : 0);
    update.exec();
    nurvoDMForm->ADODS_srtx->close();
    nurvoDMForm->ADODS_lrqfqd->close();
    // accept leads to done, which calls FormClose and closes the datasets a second time.
    accept();
}

void TmrtxForm::FormClose()
{
    if (!nurvoDMForm)
        return;
    nurvoDMForm->ADODS_srtx->close();
    nurvoDMForm->ADODS_lrqfqd->close();
}

void TmrtxForm::Timer1Timer()
{
    // isHidden reads the label's own flag; isVisible would also be false whenever the window
    // itself is not shown.
    Image1->setHidden(!Image1->isHidden());
}

// Both accept and reject end here, so Escape cleans up like the button. The datasets are closed
// before QDialog::done ends the modal loop, hence before showReminders returns.
void TmrtxForm::done(int result)
{
    FormClose();
    QDialog::done(result);
}
