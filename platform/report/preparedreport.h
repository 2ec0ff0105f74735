// A report laid out into pages: what each page draws, in millimetres from the paper's corner.
#pragma once

#include "platform/report/reportlayout.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;

struct ReportPaintOp {
    enum class Kind { Text, Line, Box, Picture };
    Kind kind = Kind::Text;
    QRectF rect;            // a line runs from topLeft to bottomRight
    QString text;
    ReportFont font;
    ReportAlign align = ReportAlign::Left;
    bool wordWrap = false;
    bool boxed = false;     // text inside a ruled box keeps clear of its rules
    double lineWidth = 0.2;
    BandType band = BandType::Detail;
    std::shared_ptr<const ReportDrawing> drawing; // a picture's; shared by every page showing it
};

struct ReportPage {
    std::vector<ReportPaintOp> ops;
    // Texts in drawing order, for callers that check what a page says.
    QStringList texts() const;
    QStringList texts(BandType band) const;
};

class PreparedReport {
public:
    PreparedReport() = default;
    PreparedReport(const QSizeF &paper, const QString &caption, std::vector<ReportPage> pages)
        : m_paper(paper), m_caption(caption), m_pages(std::move(pages)) {}

    QSizeF paper() const { return m_paper; }
    const QString &caption() const { return m_caption; }
    int pageCount() const { return int(m_pages.size()); }
    // Page numbers start at 1 here, as the operator counts them.
    const ReportPage &page(int number) const { return m_pages.at(std::size_t(number - 1)); }

    // The page with its top-left corner at origin, pixelsPerMm device pixels to a millimetre.
    void paint(QPainter &painter, int number, double pixelsPerMm, const QPointF &origin = {}) const;
    QImage image(int number, double dpi) const;
    // Every page onto the printer, one sheet each, painted straight onto it.
    bool print(QPrinter &printer, QString *error = nullptr) const;
    // Written whole or not at all; the texts stay text with their fonts embedded.
    bool writePdf(const QString &path, QString *error = nullptr) const;

private:
    QSizeF m_paper;
    QString m_caption;
    std::vector<ReportPage> m_pages;
};
