/*
 * Builds the spec both stock reports start from, then, once a report is constructed, styles its
 * title and adds its summary.
 */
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

void layOutSummary(ListReport &report, const QList<SummaryCell> &cells)
{
    // A report without this label is accepted: only the title font is skipped, and the summary is
    // still laid out.
    if (ReportItem *title = report.label(QStringLiteral("QRLabel1")))
        title->setFont(ReportFont::pixels(20, true, QStringLiteral("华文中宋")));
    report.layOutSummary(cells, true, ReportFont::pixels(12));
}
}
