// The pie of the media channel comparison: one drawing with QPainter::drawPie, a legend and
// each slice's label with its percentage, painted alike on the screen and on the A4 report.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QPainter;

struct PieSlice {
    QString label;
    int count = 0;
};

namespace MediaPie {
// The colour of the slice at that position: every slice one of its own (up to twelve).
QColor sliceColour(int index);
// "label 40.0%"; an empty label is named as no channel.
QString markText(const PieSlice &slice, int total);
// Title, pie and legend inside the rectangle; nothing but the title when there is no slice.
// Sizes follow the rectangle, so the screen and a report's picture item draw alike.
void paint(QPainter &painter, const QRectF &area, const QList<PieSlice> &slices, const QString &title);
// Where the pie stands inside the area, for those who read the drawing back.
QRectF pieRect(const QRectF &area);
}

class PieChartWidget : public QWidget {
    Q_OBJECT
public:
    explicit PieChartWidget(QWidget *parent = nullptr);
    void setSlices(const QList<PieSlice> &slices);
    void clear();
    const QList<PieSlice> &slices() const { return m_slices; }
    QString title;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<PieSlice> m_slices;
};
