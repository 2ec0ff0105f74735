// A report layout: paper, margins and bands of items, all measured in millimetres.
#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

// A font as a layout names it; the family is mapped to an installed CJK font when drawn.
struct ReportFont {
    QString family = QStringLiteral("宋体");
    double pointSize = 10.5;
    bool bold = false;

    static ReportFont points(double size, bool bold = false, const QString &family = QStringLiteral("宋体"));
    // Layouts sized in screen pixels (96 per inch) give their font heights in pixels too.
    static ReportFont pixels(double height, bool bold = false, const QString &family = QStringLiteral("宋体"));
};

// Layouts drawn in screen pixels at 96 per inch.
constexpr double pixelsToMm(double pixels) { return pixels * 25.4 / 96.0; }

enum class ReportAlign { Left, Center, Right };

// Paints a picture item into its area, given in the device pixels of the page being drawn, so
// that one drawing serves the screen, the preview and the printer alike. The painter comes
// clipped to the area, with the item's font at the page's scale.
using ReportDrawing = std::function<void(QPainter &painter, const QRectF &area)>;

class ReportItem {
public:
    enum class Kind { Label, Field, Sum, Count, PageNumber, Line, Box, Picture };

    Kind kind() const { return m_kind; }
    const QString &name() const { return m_name; }
    const QRectF &rect() const { return m_rect; }
    const QString &text() const { return m_text; }
    const QString &field() const { return m_field; }
    const QString &format() const { return m_format; }
    const ReportFont &font() const { return m_font; }
    ReportAlign align() const { return m_align; }
    bool wordWrap() const { return m_wordWrap; }
    bool framed() const { return m_framed; }
    double lineWidth() const { return m_lineWidth; }
    const std::shared_ptr<const ReportDrawing> &drawing() const { return m_drawing; }

    // A label's text, or the template of an expression: "%1" is its value ("记录数：%1"),
    // and for a page number "%2" is the page count ("第%1页 共%2页").
    ReportItem &setText(const QString &text) { m_text = text; return *this; }
    // Money and numbers: "0", "0.00", "#,##0.00"; dates and times: a Qt pattern ("yyyy-MM-dd").
    ReportItem &setFormat(const QString &format) { m_format = format; return *this; }
    ReportItem &setFont(const ReportFont &font) { m_font = font; return *this; }
    ReportItem &setAlign(ReportAlign align) { m_align = align; return *this; }
    // Long text wraps inside the item's rectangle; without it, it is cut at the edges.
    ReportItem &setWordWrap(bool on) { m_wordWrap = on; return *this; }
    // A ruled box around the item.
    ReportItem &setFramed(bool on) { m_framed = on; return *this; }
    ReportItem &setLineWidth(double mm) { m_lineWidth = mm; return *this; }
    ReportItem &setRect(const QRectF &mm) { m_rect = mm; return *this; }

private:
    friend class ReportBand;
    ReportItem(Kind kind, const QString &name, const QRectF &rect) : m_kind(kind), m_name(name), m_rect(rect) {}

    Kind m_kind;
    QString m_name;
    QRectF m_rect;
    QString m_text;
    QString m_field;
    QString m_format;
    ReportFont m_font;
    ReportAlign m_align = ReportAlign::Left;
    bool m_wordWrap = false;
    bool m_framed = false;
    double m_lineWidth = 0.2;
    std::shared_ptr<const ReportDrawing> m_drawing;
};

enum class BandType { Title, PageHeader, ColumnHeader, Detail, Summary, PageFooter };

class ReportBand {
public:
    explicit ReportBand(BandType type) : m_type(type) {}
    BandType type() const { return m_type; }
    double height() const { return m_height; }
    void setHeight(double mm) { m_height = mm; }
    const std::vector<std::unique_ptr<ReportItem>> &items() const { return m_items; }

    ReportItem &addLabel(const QString &name, const QRectF &rect, const QString &text = {});
    ReportItem &addField(const QString &field, const QRectF &rect, const QString &format = {});
    ReportItem &addSum(const QString &field, const QRectF &rect, const QString &format = {});
    // Rows printed so far: all rows in the summary, the row number in a detail band.
    ReportItem &addCount(const QRectF &rect, const QString &text = QStringLiteral("%1"));
    ReportItem &addPageNumber(const QRectF &rect, const QString &text = QStringLiteral("%1"));
    // A line from the rectangle's top-left to its bottom-right corner.
    ReportItem &addLine(const QPointF &from, const QPointF &to);
    ReportItem &addBox(const QRectF &rect);
    ReportItem &addPicture(const QString &name, const QRectF &rect, ReportDrawing drawing);

    // Boxed cells side by side from x, as wide as the widths, the full band high:
    // labels with the texts (header bands) or fields named by them (detail bands).
    void addLabelCells(double x, const std::vector<double> &widths, const QStringList &texts,
                       const ReportFont &font, ReportAlign align = ReportAlign::Center);
    void addFieldCells(double x, const std::vector<double> &widths, const QStringList &fields,
                       const ReportFont &font, ReportAlign align = ReportAlign::Left);

private:
    ReportItem &add(ReportItem::Kind kind, const QString &name, const QRectF &rect);

    BandType m_type;
    double m_height = 0;
    std::vector<std::unique_ptr<ReportItem>> m_items;
};

class ReportLayout {
public:
    static QSizeF a4() { return {210.0, 297.0}; }

    ReportLayout();

    // Paper size as width x height, portrait.
    void setPaper(const QSizeF &mm) { m_paper = mm; }
    QSizeF paper() const { return m_paper; }
    void setMargins(const QMarginsF &mm) { m_margins = mm; }
    QMarginsF margins() const { return m_margins; }
    // The printable width and height inside the margins.
    QSizeF bodySize() const;

    // What the preview and the printer job are called.
    void setCaption(const QString &caption) { m_caption = caption; }
    const QString &caption() const { return m_caption; }

    // The band of that type, created empty on first use.
    ReportBand &band(BandType type);
    const ReportBand *findBand(BandType type) const;

    // The item of that name in any band (labels a window fills), or null.
    ReportItem *label(const QString &name);
    const ReportItem *label(const QString &name) const;

private:
    QSizeF m_paper;
    QMarginsF m_margins;
    QString m_caption;
    std::vector<std::unique_ptr<ReportBand>> m_bands;
};
