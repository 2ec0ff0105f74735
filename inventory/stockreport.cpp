#include "inventory/stockreport.h"

#include "platform/report/reportlayout.h"

namespace StockReport {
ListReportSpec spec(const QString &title, const QList<Column> &columns, const QMarginsF &margins)
{
    ListReportSpec s;
    s.title = title;
    s.margins = margins;
    // 12 pixels at 96 per inch.
    s.bodyPoints = 9;
    s.headingPoints = 9;
    s.rowHeight = 6;
    s.headerHeight = 7;
    for (const Column &c : columns)
        s.columns.append({c.heading, c.field, pixelsToMm(c.pixels), c.format, c.align});
    return s;
}

void layOutSummary(ListReport &report, const QList<Column> &columns, const QList<SummaryCell> &cells)
{
    ReportLayout &layout = report.report()->layout();
    if (ReportItem *title = layout.label(QStringLiteral("QRLabel1")))
        title->setFont(ReportFont::pixels(20, true, QStringLiteral("华文中宋")));
    ReportBand &summary = layout.band(BandType::Summary);
    const double height = summary.height();
    const ReportFont body = ReportFont::pixels(12);
    double total = 0;
    for (const Column &c : columns)
        total += pixelsToMm(c.pixels);
    // The kit's box round the whole summary is made as wide as the boxes under the columns.
    for (const auto &item : summary.items())
        if (item->kind() == ReportItem::Kind::Box)
            item->setRect(QRectF(0, 0, total, height));
    double x = 0;
    for (int i = 0; i < columns.size() && i < cells.size(); ++i) {
        const double width = pixelsToMm(columns[i].pixels);
        const QRectF rect(x, 0, width, height);
        const SummaryCell &cell = cells[i];
        switch (cell.kind) {
        case SummaryCell::Kind::Count:
            if (ReportItem *count = report.count())
                count->setRect(rect).setFramed(true).setFont(body);
            break;
        case SummaryCell::Kind::Sum:
            summary.addSum(columns[i].field, rect, cell.format).setFramed(true).setFont(body).setAlign(ReportAlign::Right);
            break;
        case SummaryCell::Kind::Text:
            summary.addLabel(QStringLiteral("summary:%1").arg(i), rect, cell.text)
                .setFramed(true)
                .setFont(body)
                .setAlign(ReportAlign::Center);
            break;
        }
        x += width;
    }
}
}
