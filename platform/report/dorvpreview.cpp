/*
 * Builds the preview window around one page view, QRPreview1, and turns tool bar clicks into page,
 * zoom and print calls on it. showReport prepares the pages if it was not given them, creates and
 * sizes the window, hands over report and pages through setReport, then shows it. Paging and
 * zooming touch only the view. Printing sends the view's own prepared pages back through the
 * report, so paper gets the pages shown. The slider sets the zoom directly, while the zoom buttons
 * set it first and then move the slider silently to match.
 */
#include "platform/report/dorvpreview.h"

#include "platform/messages.h"
#include "platform/modal.h"
#include "platform/report/report.h"

#include <QPrintDialog>
#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Created on first use and shared by all windows. It does not own them: the constructor appends
// and the destructor removes, which keeps the list in order of creation and free of dead pointers.
QList<TDorvPreview *> &allPreviews()
{
    static QList<TDorvPreview *> previews;
    return previews;
}

// The values index Glyphs::drawn, whose size is taken from Print, so Print has to stay last.
enum class Glyph { FitHeight, FitWidth, ActualSize, First, Previous, Next, Last, PrinterSetup, Print };

// Relies on painting order: the grey body covers the lower half of the upper sheet, and the lower
// sheet then covers part of the body. The outline is the caller's pen, and the brush is left
// white.
void drawPrinter(QPainter &p)
{
    p.setBrush(Qt::white);
    p.drawRect(7, 3, 10, 6);
    p.setBrush(QColor(90, 90, 90));
    p.drawRoundedRect(3, 9, 18, 8, 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(7, 14, 10, 7);
    p.drawLine(9, 17, 15, 17);
}

// Tool bar pictures drawn here, so the window needs no image files.
QIcon drawnGlyph(Glyph glyph)
{
    QPixmap pixmap(24, 24);
    // A new pixmap has undefined contents, so without this the picture would stand on random
    // pixels.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 30, 30), 1.2));
    const auto page = [&](const QRectF &r) {
        p.setBrush(Qt::white);
        p.drawRect(r);
    };
    // x is the left edge whichever way the triangle points, and it is 7 wide and 14 high. For
    // First, triangle(true, 10) spans 10 to 17 with its tip at 10, clear of the bar at 5 to 7.
    const auto triangle = [&](bool left, double x) {
        QPainterPath path;
        if (left) {
            path.moveTo(x + 7, 5);
            path.lineTo(x, 12);
            path.lineTo(x + 7, 19);
        } else {
            path.moveTo(x, 5);
            path.lineTo(x + 7, 12);
            path.lineTo(x, 19);
        }
        path.closeSubpath();
        p.setBrush(QColor(0, 110, 0));
        p.drawPath(path);
    };
    switch (glyph) {
    case Glyph::FitHeight:
        page(QRectF(7, 2, 10, 20));
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(10, 7), QPointF(12, 5));
        p.drawLine(QPointF(14, 7), QPointF(12, 5));
        p.drawLine(QPointF(10, 17), QPointF(12, 19));
        p.drawLine(QPointF(14, 17), QPointF(12, 19));
        break;
    case Glyph::FitWidth:
        page(QRectF(2, 5, 20, 14));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        p.drawLine(QPointF(7, 10), QPointF(5, 12));
        p.drawLine(QPointF(7, 14), QPointF(5, 12));
        p.drawLine(QPointF(17, 10), QPointF(19, 12));
        p.drawLine(QPointF(17, 14), QPointF(19, 12));
        break;
    // The braces limit font to this case; without them the later case labels would jump past its
    // initialisation, which C++ rejects.
    case Glyph::ActualSize: {
        page(QRectF(3, 3, 18, 18));
        QFont font = p.font();
        font.setPixelSize(10);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(3, 3, 18, 18), Qt::AlignCenter, QStringLiteral("1:1"));
        break;
    }
    case Glyph::First:
        p.setBrush(QColor(0, 110, 0));
        p.drawRect(QRectF(5, 5, 2, 14));
        triangle(true, 10);
        break;
    case Glyph::Previous:
        triangle(true, 8);
        break;
    case Glyph::Next:
        triangle(false, 9);
        break;
    case Glyph::Last:
        triangle(false, 7);
        p.setBrush(QColor(0, 110, 0));
        p.drawRect(QRectF(17, 5, 2, 14));
        break;
    case Glyph::PrinterSetup:
        drawPrinter(p);
        p.setBrush(QColor(230, 180, 0));
        p.drawEllipse(QRectF(14, 13, 9, 9));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(16.8, 15.8, 3.4, 3.4));
        break;
    case Glyph::Print:
        drawPrinter(p);
        break;
    }
    return QIcon(pixmap);
}

// Each picture is drawn once for the program's run: every preview shows the same ones.
class Glyphs : public QObject {
public:
    using QObject::QObject;
    // One slot for each Glyph value, null until glyphIcon first needs it.
    QIcon drawn[int(Glyph::Print) + 1];
};

// The holder is a child of the application object and is destroyed with it. The QPointer then
// turns null by itself, where a plain static pointer would be left dangling.
QIcon glyphIcon(Glyph glyph)
{
    static QPointer<Glyphs> glyphs;
    if (!glyphs)
        glyphs = new Glyphs(QCoreApplication::instance());
    // A reference, so that the icon drawn below is stored in the slot and later calls find it
    // there.
    QIcon &icon = glyphs->drawn[int(glyph)];
    if (icon.isNull())
        icon = drawnGlyph(glyph);
    return icon;
}

// The bar owns the button, and addWidget appends, so the order of the calls in the constructor is
// the order on the bar.
QToolButton *toolButton(QToolBar *bar, const QString &name, const QString &hint, Glyph glyph)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(glyphIcon(glyph));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
}

}

// The order matters: the page view and the slider must exist and be connected before FormCreate
// runs, because it sets the first zoom through them.
TDorvPreview::TDorvPreview(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("DorvPreview"));
    setWindowTitle(QStringLiteral("打印预览"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    // Closing frees the window, so it must be created with new, and a pointer got from showReport
    // must not be used after the window has closed.
    setAttribute(Qt::WA_DeleteOnClose);

    CoolBar1 = new QWidget(this);
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    ToolBar1 = new QToolBar(CoolBar1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    auto *barLayout = new QVBoxLayout(CoolBar1);
    barLayout->setContentsMargins(2, 2, 2, 2);
    barLayout->addWidget(ToolBar1);

    ToolButton1 = toolButton(ToolBar1, QStringLiteral("ToolButton1"), QStringLiteral("按页面高度显示"), Glyph::FitHeight);
    ToolButton2 = toolButton(ToolBar1, QStringLiteral("ToolButton2"), QStringLiteral("按页面宽度显示"), Glyph::FitWidth);
    ToolButton3 = toolButton(ToolBar1, QStringLiteral("ToolButton3"), QStringLiteral("按实际大小显示"), Glyph::ActualSize);
    TrackBar1 = new QSlider(Qt::Horizontal, ToolBar1);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setToolTip(QStringLiteral("任意比例调节"));
    // One slider step is two units of zoom: 0 to 100 here asks for zooms of 0 to 200, and actual
    // size, 100, stands at 50.
    TrackBar1->setRange(0, 100);
    TrackBar1->setSingleStep(1);
    TrackBar1->setPageStep(10);
    TrackBar1->setFixedWidth(150);
    ToolBar1->addWidget(TrackBar1);
    ToolBar1->addSeparator()->setObjectName(QStringLiteral("ToolButton4"));
    ToolButton5 = toolButton(ToolBar1, QStringLiteral("ToolButton5"), QStringLiteral("第一页"), Glyph::First);
    ToolButton6 = toolButton(ToolBar1, QStringLiteral("ToolButton6"), QStringLiteral("前一页"), Glyph::Previous);
    ToolButton7 = toolButton(ToolBar1, QStringLiteral("ToolButton7"), QStringLiteral("后一页"), Glyph::Next);
    ToolButton8 = toolButton(ToolBar1, QStringLiteral("ToolButton8"), QStringLiteral("最后一页"), Glyph::Last);
    ToolBar1->addSeparator()->setObjectName(QStringLiteral("ToolButton9"));
    ToolButton10 = toolButton(ToolBar1, QStringLiteral("ToolButton10"), QStringLiteral("打印机和页面设置"), Glyph::PrinterSetup);
    ToolButton11 = toolButton(ToolBar1, QStringLiteral("ToolButton11"), QStringLiteral("打印"), Glyph::Print);
    ToolBar1->addSeparator();
    BitBtn1 = new QPushButton(QStringLiteral("关闭"), ToolBar1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    ToolBar1->addWidget(BitBtn1);

    QRPreview1 = new ReportPreview(this);
    QRPreview1->setObjectName(QStringLiteral("QRPreview1"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(CoolBar1);
    // The stretch of 1 gives the page view all the height the tool bar leaves.
    layout->addWidget(QRPreview1, 1);

    connect(ToolButton1, &QToolButton::clicked, this, &TDorvPreview::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TDorvPreview::ToolButton2Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TDorvPreview::ToolButton3Click);
    connect(TrackBar1, &QSlider::valueChanged, this, &TDorvPreview::TrackBar1Change);
    connect(ToolButton5, &QToolButton::clicked, this, &TDorvPreview::ToolButton5Click);
    connect(ToolButton6, &QToolButton::clicked, this, &TDorvPreview::ToolButton6Click);
    connect(ToolButton7, &QToolButton::clicked, this, &TDorvPreview::ToolButton7Click);
    connect(ToolButton8, &QToolButton::clicked, this, &TDorvPreview::ToolButton8Click);
    connect(ToolButton10, &QToolButton::clicked, this, &TDorvPreview::ToolButton10Click);
    connect(ToolButton11, &QToolButton::clicked, this, &TDorvPreview::ToolButton11Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TDorvPreview::BitBtn1Click);

    allPreviews().append(this);
    FormCreate();
}

// Runs also when a parent window destroys the preview without closing it, so the list stays right
// in that case too.
TDorvPreview::~TDorvPreview()
{
    allPreviews().removeOne(this);
}

// Sets the starting zoom: 100 / 3 is 33 in whole numbers, which makes a zoom of 66.
void TDorvPreview::FormCreate()
{
    TrackBar1->setValue(TrackBar1->maximum() / 3);
    // The slider may already stand there; the zoom follows it all the same.
    TrackBar1Change();
}

TDorvPreview *TDorvPreview::showReport(std::shared_ptr<Report> report)
{
    if (!report)
        return nullptr;
    // A statement of its own, because within the call below the report could be moved from before
    // prepare() was reached through it.
    PreparedReport pages = report->prepare();
    return showReport(std::move(report), std::move(pages));
}

// Takes pages that are ready and prepares nothing. With no modal window open the preview has no
// parent and lives until it is closed; otherwise it is also destroyed together with the modal
// window that became its parent.
TDorvPreview *TDorvPreview::showReport(std::shared_ptr<Report> report, PreparedReport pages)
{
    if (!report)
        return nullptr;
    // A window of its own all the same; but a modal window blocks every window that is not
    // its own, and the lists print from their modal windows.
    auto *preview = new TDorvPreview(QApplication::activeModalWidget());
    // The page is laid out in the window's size: in its first, small size a page that fits the
    // screen would show scroll bars, which go again only after the window has been painted.
    if (const QScreen *screen = preview->screen())
        preview->resize(screen->availableSize());
    preview->setReport(std::move(report), std::move(pages));
    preview->showMaximized();
    return preview;
}

// The visibility test matters because a closed window is hidden at once but deleted only later by
// the event loop, and until then it is still in allPreviews().
QList<TDorvPreview *> TDorvPreview::openPreviews()
{
    QList<TDorvPreview *> open;
    for (TDorvPreview *preview : allPreviews())
        if (preview->isVisible())
            open.append(preview);
    return open;
}

// The two must belong together, since printing passes the view's pages to this report. The pages
// are moved into a shared constant object, so nobody who holds them can change them.
void TDorvPreview::setReport(std::shared_ptr<Report> report, PreparedReport pages)
{
    m_report = std::move(report);
    QRPreview1->setPrepared(std::make_shared<const PreparedReport>(std::move(pages)));
}

void TDorvPreview::syncSlider()
{
    // Show the zoom a button chose without the slider setting a zoom of its own.
    const QSignalBlocker blocker(TrackBar1);
    // Halving drops the odd unit and the bounds cut off large zooms: 75 puts the slider at 37, and
    // 260 puts it at 100. The view keeps its exact zoom, because with signals blocked
    // TrackBar1Change does not run.
    TrackBar1->setValue(qBound(0, QRPreview1->zoom() / 2, 100));
}

// The view works out the zoom itself, so syncSlider has to come second to read the result.
void TDorvPreview::ToolButton1Click()
{
    QRPreview1->zoomToFitHeight();
    syncSlider();
}

void TDorvPreview::ToolButton2Click()
{
    QRPreview1->zoomToFitWidth();
    syncSlider();
}

void TDorvPreview::ToolButton3Click()
{
    QRPreview1->setZoom(100);
    syncSlider();
}

// Takes the value from the slider rather than from the signal, so FormCreate can call it directly.
// It needs no syncSlider, as the slider is the source here.
void TDorvPreview::TrackBar1Change()
{
    QRPreview1->setZoom(TrackBar1->value() * 2);
}

void TDorvPreview::ToolButton5Click()
{
    QRPreview1->setPageNumber(1);
}

// Page limits are left to the view: on page 1 this asks for page 0, and the next-page button
// likewise asks for one past the last.
void TDorvPreview::ToolButton6Click()
{
    QRPreview1->setPageNumber(QRPreview1->pageNumber() - 1);
}

void TDorvPreview::ToolButton7Click()
{
    QRPreview1->setPageNumber(QRPreview1->pageNumber() + 1);
}

void TDorvPreview::ToolButton8Click()
{
    QRPreview1->setPageNumber(QRPreview1->pageCount());
}

// The result is not needed: the dialog works on the report's own printer, so an accepted choice is
// there for the next print.
void TDorvPreview::ToolButton10Click()
{
    setUpPrinter();
}

// Returns false without a report or when the operator cancels; ToolButton11Click then gives up
// printing.
bool TDorvPreview::setUpPrinter()
{
    if (!m_report)
        return false;
    // With no printer on the machine the dialog opens on the PDF file, its name filled in.
    const bool offered = m_report->offerPdfFile();
    // The printer is chosen here, and its paper through its properties; the prepared pages
    // stay as laid out. "打印" always prints every page, so no page range is offered.
    QPrintDialog dialog(&m_report->printer(), this);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog"));
    dialog.setWindowTitle(QStringLiteral("打印机和页面设置"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize
                      | QAbstractPrintDialog::PrintCollateCopies);
    const bool accepted = Modal::exec(&dialog) == QDialog::Accepted;
    // Only a file offered by this very call is taken back, so cancelling leaves an earlier choice
    // of destination alone. After acceptance the offer stands.
    if (!accepted && offered)
        m_report->withdrawPdfFile();
    return accepted;
}

// With a destination already known this prints at once, without a dialog. Cancelling the set-up
// ends it silently; only a failed print brings a warning, with the text that print() put into
// error.
void TDorvPreview::ToolButton11Click()
{
    const PreparedReport *pages = QRPreview1->prepared();
    if (!m_report || !pages)
        return;
    // Nowhere to print yet (no printer, no file chosen): the operator chooses first.
    if (!m_report->printerHasDestination() && !setUpPrinter())
        return;
    QString error;
    if (!m_report->print(*pages, &error))
        Messages::warning(error);
}

// The same path as the title bar's close button, so the window is freed here too.
void TDorvPreview::BitBtn1Click()
{
    close();
}
