/*
 * Builds the description of a report: bands by type, each holding items placed relative to the
 * band. Bands and items are held through unique_ptr, so the references handed out stay valid while
 * more are added, and callers can go on adjusting an item through its chained setters.
 */
#include "platform/report/reportlayout.h"

ReportFont ReportFont::points(double size, bool bold, const QString &family)
{
    return ReportFont{family, size, bold};
}

ReportFont ReportFont::pixels(double height, bool bold, const QString &family)
{
    // Pixels are counted at 96 to the inch, so 16 pixels are 12 points.
    return ReportFont{family, height * 72.0 / 96.0, bold};
}

ReportItem &ReportBand::add(ReportItem::Kind kind, const QString &name, const QRectF &rect)
{
    m_items.push_back(std::unique_ptr<ReportItem>(new ReportItem(kind, name, rect)));
    return *m_items.back();
}

ReportItem &ReportBand::addLabel(const QString &name, const QRectF &rect, const QString &text)
{
    return add(ReportItem::Kind::Label, name, rect).setText(text);
}

ReportItem &ReportBand::addField(const QString &field, const QRectF &rect, const QString &format)
{
    // The field doubles as the item's name, so label() can find a field item by its field.
    ReportItem &item = add(ReportItem::Kind::Field, field, rect);
    item.m_field = field;
    return item.setFormat(format);
}

ReportItem &ReportBand::addSum(const QString &field, const QRectF &rect, const QString &format)
{
    ReportItem &item = add(ReportItem::Kind::Sum, {}, rect);
    item.m_field = field;
    // The bare total by default; a caller can set a longer text around the %1.
    return item.setFormat(format).setText(QStringLiteral("%1"));
}

ReportItem &ReportBand::addCount(const QRectF &rect, const QString &text)
{
    return add(ReportItem::Kind::Count, {}, rect).setText(text);
}

ReportItem &ReportBand::addPageNumber(const QRectF &rect, const QString &text)
{
    return add(ReportItem::Kind::PageNumber, {}, rect).setText(text);
}

ReportItem &ReportBand::addLine(const QPointF &from, const QPointF &to)
{
    // The rectangle is not normalised: a line from (10, 5) to (0, 0) has a width of -10 and keeps
    // its direction.
    return add(ReportItem::Kind::Line, {}, QRectF(from, to));
}

ReportItem &ReportBand::addBox(const QRectF &rect)
{
    return add(ReportItem::Kind::Box, {}, rect);
}

ReportItem &ReportBand::addPicture(const QString &name, const QRectF &rect, ReportDrawing drawing)
{
    ReportItem &item = add(ReportItem::Kind::Picture, name, rect);
    item.m_drawing = std::make_shared<const ReportDrawing>(std::move(drawing));
    return item;
}

void ReportBand::addLabelCells(double x, const std::vector<double> &widths, const QStringList &texts,
                               const ReportFont &font, ReportAlign align)
{
    // The widths decide the number of cells: missing texts leave empty framed cells, and surplus
    // texts are dropped. The band's height is read now, so it must be set before this call.
    for (std::size_t i = 0; i < widths.size(); ++i) {
        addLabel({}, QRectF(x, 0, widths[i], m_height), i < std::size_t(texts.size()) ? texts[int(i)] : QString())
            .setFont(font).setAlign(align).setFramed(true);
        x += widths[i];
    }
}

void ReportBand::addFieldCells(double x, const std::vector<double> &widths, const QStringList &fields,
                               const ReportFont &font, ReportAlign align)
{
    // Stops at the shorter list, so a width without a field makes no cell. Widths 20 and 30 from x
    // = 0 put cells at 0 and 20.
    for (std::size_t i = 0; i < widths.size() && i < std::size_t(fields.size()); ++i) {
        addField(fields[int(i)], QRectF(x, 0, widths[i], m_height)).setFont(font).setAlign(align).setFramed(true);
        x += widths[i];
    }
}

ReportLayout::ReportLayout() : m_paper(a4()), m_margins(10, 10, 10, 10) {}

QSizeF ReportLayout::bodySize() const
{
    // With 10 mm margins, 210 x 297 paper leaves 190 x 277; header and footer bands still have to
    // fit inside that.
    return {m_paper.width() - m_margins.left() - m_margins.right(),
            m_paper.height() - m_margins.top() - m_margins.bottom()};
}

// Asking for a band creates it when it is not there yet, so a type has one band at most;
// findBand() looks without creating.
ReportBand &ReportLayout::band(BandType type)
{
    for (auto &band : m_bands)
        if (band->type() == type)
            return *band;
    m_bands.push_back(std::make_unique<ReportBand>(type));
    return *m_bands.back();
}

const ReportBand *ReportLayout::findBand(BandType type) const
{
    for (const auto &band : m_bands)
        if (band->type() == type)
            return band.get();
    return nullptr;
}

ReportItem *ReportLayout::label(const QString &name)
{
    // Unnamed items have an empty name, and an empty search would return the first of them.
    if (name.isEmpty())
        return nullptr;
    // When a name occurs twice, the band created first wins, then the item added first.
    for (auto &band : m_bands)
        for (auto &item : band->items())
            if (item->name() == name)
                return item.get();
    return nullptr;
}

const ReportItem *ReportLayout::label(const QString &name) const
{
    // Casting const away is sound because the search changes nothing, and it keeps both overloads
    // on one search.
    return const_cast<ReportLayout *>(this)->label(name);
}
