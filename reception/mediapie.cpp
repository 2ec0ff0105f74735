/*
 * Draws counts as a pie with a title and a legend through whatever QPainter it is given, so that
 * the widget and a printed page share one drawing. paint() lays everything out as fractions of the
 * area, takes the pie's place from pieRect(), and ties each slice to its legend line through
 * sliceColour() and markText(). The widget keeps the slices and the title and draws from them on
 * every repaint.
 */
#include "reception/mediapie.h"

#include <QPainter>

namespace MediaPie {
// Past the twelfth slice the colours start again: index 12 gives 12 % 12 = 0, the red of the first
// slice.
QColor sliceColour(int index)
{
    static const QColor colours[] = {QColor(255, 0, 0),   QColor(0, 128, 0),     QColor(0, 0, 255),   QColor(255, 200, 0),
                                     QColor(255, 0, 255), QColor(0, 160, 160),   QColor(128, 64, 0),  QColor(128, 128, 128),
                                     QColor(128, 0, 128), QColor(160, 200, 255), QColor(0, 255, 0),   QColor(255, 128, 128)};
    return colours[index % int(std::size(colours))];
}

// 2 of 5 ends in "40.0%"; a total of 0 gives "0.0%" instead of a division by zero.
QString markText(const PieSlice &slice, int total)
{
    const QString name = slice.label.isEmpty() ? QStringLiteral("（无渠道）") : slice.label;
    const double percent = total > 0 ? 100.0 * slice.count / total : 0;
    return name + u' ' + QString::number(percent, 'f', 1) + u'%';
}

// An area of 1000 x 500 at the origin leaves a body of 650 x 425 from y = 60; the side is 425 *
// 0.8 = 340 and the square starts at (155, 102.5).
QRectF pieRect(const QRectF &area)
{
    // The title above, the legend at the right; the pie a square in what is left.
    const QRectF body(area.left(), area.top() + area.height() * 0.12, area.width() * 0.65, area.height() * 0.85);
    const double side = std::min(body.width(), body.height()) * 0.8;
    return QRectF(body.center().x() - side / 2, body.center().y() - side / 2, side, side);
}

void paint(QPainter &painter, const QRectF &area, const QList<PieSlice> &slices, const QString &title)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(std::max(10, int(area.height() * 0.045)));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), area.height() * 0.1), Qt::AlignCenter, title);
    // A negative count is taken as 0 here and in the loop below; the two must agree, or the slices
    // would not fill the circle.
    int total = 0;
    for (const PieSlice &s : slices)
        total += std::max(0, s.count);
    if (total > 0) {
        const QRectF pie = pieRect(area);
        font.setBold(false);
        font.setPixelSize(std::max(8, int(area.height() * 0.03)));
        painter.setFont(font);
        // Qt measures pie angles in sixteenths of a degree, anticlockwise from three o'clock, so a
        // negative span runs clockwise.
        int start = 90 * 16; // from twelve o'clock, clockwise
        int done = 0;
        const double legendX = area.left() + area.width() * 0.68;
        const double lineHeight = font.pixelSize() * 1.6;
        // A pixel on the screen; on a printer's page as thick as it looks there, not a hairline.
        const double rule = std::max(1.0, area.height() / 500);
        for (int i = 0; i < slices.size(); ++i) {
            const int count = std::max(0, slices[i].count);
            // With seven equal slices, each share of 822.86 rounded alone would be 823 and add up
            // to 5761; the rounded running total ends on exactly 5760.
            done += count;
            // Each slice ends where the running total says, so that the last one closes the circle.
            const int end = 90 * 16 - int(std::lround(360.0 * 16 * done / total));
            painter.setPen(QPen(Qt::white, rule));
            painter.setBrush(sliceColour(i));
            painter.drawPie(pie, start, end - start);
            start = end;
            const QRectF swatch(legendX, area.top() + area.height() * 0.15 + i * lineHeight, font.pixelSize(), font.pixelSize());
            painter.setPen(QPen(Qt::black, rule));
            painter.setBrush(sliceColour(i));
            painter.drawRect(swatch);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(swatch.right() + font.pixelSize() * 0.5, swatch.top() - lineHeight * 0.2,
                                    area.right() - swatch.right(), lineHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, markText(slices[i], total));
        }
    }
    painter.restore();
}

}

PieChartWidget::PieChartWidget(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

// update() only asks for a repaint; paintEvent() draws later from m_slices. The title is a plain
// member, and setting it alone asks for none.
void PieChartWidget::setSlices(const QList<PieSlice> &slices)
{
    m_slices = slices;
    update();
}

void PieChartWidget::clear()
{
    m_slices.clear();
    update();
}

void PieChartWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    MediaPie::paint(painter, QRectF(rect()), m_slices, title);
}
