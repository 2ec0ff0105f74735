/*
 * Turns a ListReportSpec into the title, column header, detail and summary bands of one shared
 * Report that reads its records from the given Dataset. The constructor lays out everything; the
 * setters and layOutSummary then change items that are looked up by name in that layout. They must
 * therefore run before prepare() or preview(), which turn the layout into finished pages. The
 * bands line up because each adds up the same column widths from the left.
 */
#include "platform/report/listreport.h"

#include "platform/report/dorvpreview.h"
#include "platform/report/reportsource.h"

#include <vector>

namespace {
// In mm from the top of the band: the title label takes 2 to 12, so the heading line at 13 to 19
// clears it.
constexpr double kHeadingTop = 13;
constexpr double kHeadingHeight = 6;
// The count's label ends here; the sum may take the room to its right.
constexpr double kCountWidth = 40;
}

// What later calls need from the spec is copied, so the spec may be a temporary; the rows are only
// pointed to.
ListReport::ListReport(const ListReportSpec &spec, const Dataset *rows)
    : m_report(std::make_shared<Report>(std::make_shared<DatasetReportSource>(rows))),
      m_columns(spec.columns), m_countName(spec.countName), m_countText(spec.countText)
{
    ReportLayout &layout = m_report->layout();
    layout.setPaper(ReportLayout::a4());
    layout.setMargins(spec.margins);
    layout.setCaption(spec.title);
    // Read after the paper and margins are set, since it depends on both.
    const double width = layout.bodySize().width();

    // Without heading lines the height is a fixed 14 and titleHeight is ignored. QRLabel2 and
    // QRLabel3 are then not created, and setHeading and setPrintTime do nothing.
    addTitleBand(layout, spec.title, spec.headingLines ? spec.titleHeight : 14,
                 spec.headingLines ? std::optional<double>(spec.headingPoints) : std::nullopt);

    const ReportFont body = ReportFont::points(spec.bodyPoints);
    ReportBand &header = layout.band(BandType::ColumnHeader);
    header.setHeight(spec.headerHeight);
    ReportBand &detail = layout.band(BandType::Detail);
    detail.setHeight(spec.rowHeight);
    double x = 0;
    // Stands if no column carries sumField: the sum then ends at the right edge of the body.
    double sumRight = width;
    double sumLeft = 0;
    // Widths are used as given, not scaled, so the spec has to keep their total within the body's
    // width.
    for (const ListReportColumn &c : spec.columns) {
        header.addLabel(QStringLiteral("header:") + c.field, QRectF(x, 0, c.width, spec.headerHeight), c.heading)
            .setFont(ReportFont::points(spec.bodyPoints, true))
            .setAlign(ReportAlign::Center)
            .setFramed(true);
        detail.addField(c.field, QRectF(x, 0, c.width, spec.rowHeight), c.format)
            .setFont(body)
            .setAlign(c.align)
            .setFramed(true);
        if (c.field == spec.sumField) {
            sumRight = x + c.width;
            sumLeft = x;
        }
        x += c.width;
    }

    ReportBand &summary = layout.band(BandType::Summary);
    // The extra 2 leaves 1 mm above and below the text inside the box.
    summary.setHeight(spec.rowHeight + 2);
    summary.addBox(QRectF(0, 0, width, spec.rowHeight + 2));
    summary.addLabel(m_countName, QRectF(1, 1, kCountWidth, spec.rowHeight), m_countText.arg(0)).setFont(body);
    if (!spec.sumField.isEmpty()) {
        // The sum's text runs leftwards from the right edge of its column, as far as the count.
        const double left = qMin(sumLeft, kCountWidth + 2);
        // For a sum column from 150 to 180, left is 42 and the width 137, so the text ends at 179,
        // 1 mm inside the column's edge.
        const QRectF rect = spec.sumRect.value_or(QRectF(left, 1, sumRight - left - 1, spec.rowHeight));
        summary.addSum(spec.sumField, rect, QStringLiteral("0.00"))
            .setText(spec.sumText)
            .setFont(body)
            .setAlign(ReportAlign::Right);
    }
}

// Cells match columns by position; surplus cells are ignored and missing ones leave their columns
// blank. A sum the constructor made from sumField is not removed.
void ListReport::layOutSummary(const QList<SummaryCell> &cells, bool framed, const ReportFont &font)
{
    ReportBand &summary = m_report->layout().band(BandType::Summary);
    const double height = summary.height();
    if (framed) {
        double total = 0;
        for (const ListReportColumn &c : m_columns)
            total += c.width;
        // The constructor made this box as wide as the body; columns of 30, 40 and 50 bring it to
        // 120, flush with the last cell.
        for (const auto &item : summary.items())
            if (item->kind() == ReportItem::Kind::Box)
                item->setRect(QRectF(0, 0, total, height));
    }
    double x = 0;
    for (int i = 0; i < m_columns.size() && i < cells.size(); ++i) {
        const ListReportColumn &column = m_columns[i];
        const QRectF rect(x, 0, column.width, height);
        // Advanced before the switch, so that an empty cell still takes up its column's width.
        x += column.width;
        const SummaryCell &cell = cells[i];
        ReportItem *item = nullptr;
        switch (cell.kind) {
        case SummaryCell::Kind::None:
            break;
        case SummaryCell::Kind::Count:
            // The existing label is moved, not replaced, so setCount still finds it by name.
            item = count();
            if (item)
                item->setRect(rect);
            break;
        case SummaryCell::Kind::Sum:
            item = &summary.addSum(column.field, rect, cell.format).setAlign(ReportAlign::Right);
            break;
        case SummaryCell::Kind::Text:
            // The column index keeps the names apart: the third column's text is "summary:2".
            item = &summary.addLabel(QStringLiteral("summary:%1").arg(i), rect, cell.text).setAlign(ReportAlign::Center);
            break;
        }
        if (item)
            item->setFramed(framed).setFont(font);
    }
}

ReportBand &ListReport::addTitleBand(ReportLayout &layout, const QString &title, double height,
                                     std::optional<double> headingPoints)
{
    const double width = layout.bodySize().width();
    ReportBand &band = layout.band(BandType::Title);
    // The heading line stays inside the band: below it starts the ruled column header.
    band.setHeight(headingPoints ? qMax(height, kHeadingTop + kHeadingHeight + 1) : height);
    band.addLabel(QStringLiteral("QRLabel1"), QRectF(0, 2, width, 10), title)
        .setFont(ReportFont::points(16, true, QStringLiteral("华文中宋")))
        .setAlign(ReportAlign::Center);
    if (headingPoints) {
        const ReportFont font = ReportFont::points(*headingPoints);
        // Created empty, for setHeading to fill. The two labels split the width 60 to 40 and meet
        // without overlapping.
        band.addLabel(QStringLiteral("QRLabel2"), QRectF(0, kHeadingTop, width * 0.6, kHeadingHeight)).setFont(font);
        band.addLabel(QStringLiteral("QRLabel3"), QRectF(width * 0.6, kHeadingTop, width * 0.4, kHeadingHeight))
            .setFont(font)
            .setAlign(ReportAlign::Right);
    }
    return band;
}

// Case matters in the pattern: MM is the month and mm the minutes. An invalid moment leaves only
// the prefix.
QString ListReport::printTimeText(const QDateTime &moment)
{
    return QStringLiteral("打印时间：") + moment.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

void ListReport::setHeading(const QString &text)
{
    if (ReportItem *item = heading())
        item->setText(text);
}

void ListReport::setPrintTime(const QDateTime &moment)
{
    if (ReportItem *item = printTime())
        item->setText(printTimeText(moment));
}

// Fills the kept pattern afresh, so it can be called repeatedly. The number is the caller's; the
// rows are not counted here.
void ListReport::setCount(int rows)
{
    if (ReportItem *item = count())
        item->setText(m_countText.arg(rows));
}

// The window shares ownership of the report and can outlive this object. The rows are read during
// this call, while the pages are prepared.
TDorvPreview *ListReport::preview()
{
    return TDorvPreview::showReport(m_report);
}

QString ListReport::rangeHeading(const QString &from, const QString &to)
{
    return QStringLiteral("统计日期：") + from + QStringLiteral(" 至 ") + to;
}

// Joined with + rather than arg(), so a "%1" inside a name is printed as it stands.
QString ListReport::residentHeading(const QString &contract, const QString &name)
{
    return QStringLiteral("合同号：") + contract + QStringLiteral("  老人：") + name;
}
