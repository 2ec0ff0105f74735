/*
 * Draws one page of a prepared report as white paper with a shadow on a green ground, inside a
 * scroll area. ReportPreview holds the report, the page number and the zoom, and the page view
 * reads them back from it at each paint. A new report or zoom goes through updatePageView, which
 * resizes the view, while a page change only repaints it. The sizes worked out there must use the
 * same gap, shadow and scale as paintEvent, or the page would be cut off at the edge.
 */
#include "platform/report/reportpreview.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QtMath>

namespace {
// Green around the paper, a gap of it on every side.
const QColor kBackground(0, 128, 0);
constexpr int kGap = 12;
constexpr int kShadow = 4;
// The slider's first step: below it the page would vanish.
constexpr int kLeastZoom = 2;
}

class ReportPageView : public QWidget {
public:
    explicit ReportPageView(ReportPreview *preview) : QWidget(preview), m_preview(preview) {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), kBackground);
        const PreparedReport *prepared = m_preview->prepared();
        if (!prepared || prepared->pageCount() == 0)
            return;
        const double ppm = m_preview->pixelsPerMm();
        const QRectF paper(kGap, kGap, prepared->paper().width() * ppm, prepared->paper().height() * ppm);
        painter.fillRect(paper.translated(kShadow, kShadow), QColor(0, 60, 0));
        painter.fillRect(paper, Qt::white);
        painter.setRenderHint(QPainter::TextAntialiasing);
        prepared->paint(painter, m_preview->pageNumber(), ppm, paper.topLeft());
    }

private:
    ReportPreview *m_preview;
};

ReportPreview::ReportPreview(QWidget *parent) : QScrollArea(parent)
{
    m_view = new ReportPageView(this);
    setWidget(m_view);
    setWidgetResizable(false);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Dark, kBackground);
    palette.setColor(QPalette::Window, kBackground);
    setPalette(palette);
    viewport()->setAutoFillBackground(true);
    // The page moves while the thumb is dragged, not only when it is let go.
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setTracking(true);
    updatePageView();
}

void ReportPreview::setPrepared(std::shared_ptr<const PreparedReport> prepared)
{
    m_prepared = std::move(prepared);
    m_page = 1;
    updatePageView();
    // Sent even when the page was 1 before, because the page count may have changed with the
    // report.
    emit pageChanged(m_page);
}

void ReportPreview::setPageNumber(int number)
{
    // Without a report the page count is 0; the inner qMax keeps the upper bound at 1, so the
    // range stays valid. With 5 pages, a request for 9 shows page 5.
    const int clamped = qBound(1, number, qMax(1, pageCount()));
    if (clamped == m_page)
        return;
    m_page = clamped;
    m_view->update();
    emit pageChanged(m_page);
}

void ReportPreview::setZoom(int percent)
{
    percent = qMax(kLeastZoom, percent);
    if (percent == m_zoom)
        return;
    m_zoom = percent;
    updatePageView();
    emit zoomChanged(m_zoom);
}

double ReportPreview::pixelsPerMmAt100() const
{
    return logicalDpiY() / 25.4;
}

double ReportPreview::pixelsPerMm() const
{
    return pixelsPerMmAt100() * m_zoom / 100.0;
}

void ReportPreview::zoomToFitHeight()
{
    if (!m_prepared)
        return;
    const double room = viewport()->height() - 2 * kGap - kShadow;
    // Cutting to a whole per cent rounds down, so the page still fits. At 96 dots per inch an A4
    // page is about 1122.5 pixels high; a viewport of 800 leaves 772, which gives 68.
    setZoom(qMax(kLeastZoom, int(room / (m_prepared->paper().height() * pixelsPerMmAt100()) * 100)));
}

void ReportPreview::zoomToFitWidth()
{
    if (!m_prepared)
        return;
    // The vertical scroll bar appears once the page is taller than the window.
    const double room = viewport()->width() - 2 * kGap - kShadow;
    setZoom(qMax(kLeastZoom, int(room / (m_prepared->paper().width() * pixelsPerMmAt100()) * 100)));
}

void ReportPreview::updatePageView()
{
    // A gap on both sides plus the shadow, 28 pixels, which is the whole view while there is no
    // report.
    QSize size(2 * kGap + kShadow, 2 * kGap + kShadow);
    if (m_prepared) {
        const double ppm = pixelsPerMm();
        size += QSize(qCeil(m_prepared->paper().width() * ppm), qCeil(m_prepared->paper().height() * ppm));
    }
    m_view->resize(size);
    m_view->update();
}
