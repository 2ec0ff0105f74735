/*
 * Counts admissions or enquiries per media channel in a date range and shows them as a pie, which
 * can also be printed. "统计" passes the fields to ChannelSlices(), hands the result to the chart
 * and notes in m_shownHeading what was counted. Printing takes the slices from the chart and the
 * heading from that note, so page and screen agree even after the fields have changed. Chart and
 * note belong together and are both emptied when the window is hidden.
 */
#include "reception/mjqddbform.h"

#include "platform/dataset.h"
#include "platform/dates.h"
#include "platform/fields.h"
#include "platform/messages.h"
#include "platform/modal.h"
#include "platform/clock.h"
#include "platform/report/dorvpreview.h"
#include "platform/report/listreport.h"
#include "platform/report/report.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TmjqddbForm *mjqddbForm = nullptr;

namespace {
const QString kTitle = QStringLiteral("媒介渠道对比图");
}

// Groups and counts in the database, one row per channel. SQL's count of a column skips Null, so a
// row without [合同号] or [咨询人] adds nothing, and a channel with only such rows comes back with 0.
// The failed query gives nullopt, a range without rows an empty list.
std::optional<QList<PieSlice>> ChannelSlices(bool admissions, const QDate &from, const QDate &to)
{
    // Both bounds take the whole day; Null and '' are one channel, not two.
    Query q;
    q.setSql(admissions ? QStringLiteral("select coalesce([媒介渠道],'') as [媒介渠道],count([合同号]) as [人数] from [老人信息] "
                                         "where [入住日期]>=:time1 and [入住日期]<:time2 group by coalesce([媒介渠道],'')")
                        : QStringLiteral("select coalesce([媒介渠道],'') as [媒介渠道],count([咨询人]) as [人数] from [咨询接待] "
                                         "where [咨询日期]>=:time1 and [咨询日期]<:time2 group by coalesce([媒介渠道],'')"));
    q.setParam(QStringLiteral("time1"), Dates::toDb(from));
    // The upper bound is the start of the following day, compared with "<": for a range ending on
    // the 5th the limit is the 6th, so an entry at 15:00 on the 5th still counts.
    q.setParam(QStringLiteral("time2"), Dates::toDb(to.addDays(1)));
    if (!q.open())
        return std::nullopt;
    QList<PieSlice> slices;
    for (int r = 0; r < q.rowCount(); ++r)
        slices.append({q.value(r, QStringLiteral("媒介渠道")).toString(), q.value(r, QStringLiteral("人数")).toInt()});
    return slices;
}

TmjqddbForm::TmjqddbForm(QWidget *parent) : FormDialog(QStringLiteral("mjqddbForm"), QStringLiteral("媒介渠道对比"), parent)
{
    auto *header = new QWidget(this);
    header->setAutoFillBackground(true);
    QPalette white = header->palette();
    white.setColor(QPalette::Window, Qt::white);
    header->setPalette(white);
    auto *headerLayout = new QVBoxLayout(header);
    for (const char *line : {"对客户的咨询、入住渠道信息，进行分析统计，提供图形化显示。", "为管理层做市场调研，广告投放提供依据。"}) {
        auto *label = new QLabel(QString::fromUtf8(line), header);
        label->setStyleSheet(QStringLiteral("color: blue"));
        headerLayout->addWidget(label);
    }
    DateEdit1 = new DateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit2 = new DateEdit(this);
    DateEdit2->setObjectName(QStringLiteral("DateEdit2"));
    // The two radio buttons share one parent, which makes them exclusive in Qt; reading
    // RadioButton1 alone is therefore enough to know the choice.
    RadioButton1 = new QRadioButton(QStringLiteral("入住情况"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("咨询情况"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    BitBtn1 = new QPushButton(QStringLiteral("统计"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    printButton = new QPushButton(QStringLiteral("打印"), this);
    printButton->setObjectName(QStringLiteral("printButton"));
    BitBtn2 = new QPushButton(QStringLiteral("关闭"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    auto *conditions = new QHBoxLayout;
    conditions->addWidget(new QLabel(QStringLiteral("统计日期："), this));
    conditions->addWidget(DateEdit1);
    conditions->addWidget(new QLabel(QStringLiteral("至"), this));
    conditions->addWidget(DateEdit2);
    conditions->addWidget(RadioButton1);
    conditions->addWidget(RadioButton2);
    conditions->addStretch();
    for (QPushButton *b : {BitBtn1, printButton, BitBtn2}) {
        // In a Qt dialog an auto-default button can be pressed by Enter while a field has the
        // focus; these react only when chosen themselves.
        b->setAutoDefault(false);
        conditions->addWidget(b);
    }
    DBChart1 = new PieChartWidget(this);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    DBChart1->title = kTitle;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(conditions);
    layout->addWidget(DBChart1, 1);
    connect(BitBtn1, &QPushButton::clicked, this, &TmjqddbForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TmjqddbForm::BitBtn2Click);
    connect(printButton, &QPushButton::clicked, this, &TmjqddbForm::printClick);
    fixSize(QSize(756, 508));
    // The global points to the first instance; the destructor resets it only for that one, so
    // destroying another instance leaves it valid.
    if (!mjqddbForm)
        mjqddbForm = this;
}

TmjqddbForm::~TmjqddbForm()
{
    if (mjqddbForm == this)
        mjqddbForm = nullptr;
}

// Sets the fields before the window is shown: the first of the current month up to today, with
// admissions chosen. No query runs until "统计" is clicked.
void TmjqddbForm::open()
{
    const QDate today = Clock::today();
    DateEdit1->setDate(QDate(today.year(), today.month(), 1));
    DateEdit2->setDate(today);
    RadioButton1->setChecked(true);
    DBChart1->clear();
    Modal::exec(this);
}

// Stops at the first blank date and leaves the chart and its heading as they were. A range typed
// backwards matches no row and gives a chart with its title alone.
void TmjqddbForm::BitBtn1Click()
{
    for (DateEdit *field : {DateEdit1, DateEdit2})
        if (field->isBlank())
            return Messages::refuse(field, QStringLiteral("请输入正确的日期！"), Messages::Kind::Warning);
    // Taken from the same fields as the query below, before anything can change them.
    m_shownHeading = headingOf(DateEdit1->isoText(), DateEdit2->isoText(), RadioButton1->isChecked());
    // A failed reading leaves the chart without slices.
    DBChart1->setSlices(ChannelSlices(RadioButton1->isChecked(), DateEdit1->date(), DateEdit2->date()).value_or(QList<PieSlice>()));
}

void TmjqddbForm::printClick()
{
    // The page shows the range and the choice the pie was counted for, not what the fields
    // were changed to since.
    const QString heading = m_shownHeading.isEmpty() ? headingOf(DateEdit1->isoText(), DateEdit2->isoText(),
                                                                RadioButton1->isChecked())
                                                    : m_shownHeading;
    auto report = std::make_shared<Report>();
    ReportLayout &layout = report->layout();
    layout.setCaption(kTitle);
    // A body width of 700 gives a picture 700 x 525 starting at 20, so the title band is made 545
    // high to hold it.
    const double width = layout.bodySize().width();
    // The drawing as on the screen, a third wider than high; the title stands above it instead.
    const QRectF chart(0, 20, width, width * 0.75);
    ReportBand &title = ListReport::addTitleBand(layout, kTitle, chart.bottom(), 9);
    layout.label(QStringLiteral("QRLabel2"))->setText(heading);
    layout.label(QStringLiteral("QRLabel3"))->setText(ListReport::printTimeText(Clock::now()));
    // The lambda owns a copy of the slices, so the page can be drawn again after the chart has
    // been cleared. The empty title avoids a second one below the band's own.
    title.addPicture(QStringLiteral("DBChart1"), chart, [slices = DBChart1->slices()](QPainter &painter, const QRectF &area) {
        MediaPie::paint(painter, area, slices, QString());
    });
    TDorvPreview::showReport(report);
}

// Used for the note at counting time and for printing without a count, so that both read alike.
QString TmjqddbForm::headingOf(const QString &from, const QString &to, bool admissions)
{
    return ListReport::rangeHeading(from, to) + QStringLiteral("  ")
           + (admissions ? QStringLiteral("入住情况") : QStringLiteral("咨询情况"));
}

void TmjqddbForm::BitBtn2Click()
{
    close();
}

// The heading goes with the slices: left behind, it would print the old range above an empty pie
// at the next opening.
void TmjqddbForm::hideEvent(QHideEvent *event)
{
    // Every later opening starts with an empty chart.
    DBChart1->clear();
    m_shownHeading.clear();
    FormDialog::hideEvent(event);
}
