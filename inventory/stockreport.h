// The two stock reports share their form: boxes sized in screen pixels, "宋体" 12 pixels, a
// "华文中宋" 20-pixel title, and a summary of boxed cells under the columns.
#pragma once

#include "platform/report/listreport.h"

#include <QList>

namespace StockReport {
struct Column {
    QString heading;
    QString field;
    double pixels;
    QString format;
    ReportAlign align = ReportAlign::Left;
};
// The list report's spec with the columns, fonts and margins (mm) of a stock report.
ListReportSpec spec(const QString &title, const QList<Column> &columns, const QMarginsF &margins);

// One summary box a column: the count ("记录数：n"), a sum of the column's field, or a filler text.
struct SummaryCell {
    enum class Kind { Count, Sum, Text };
    SummaryCell(Kind kind, const QString &text = QString(), const QString &format = QString())
        : kind(kind), text(text), format(format) {}
    Kind kind;
    QString text;
    QString format;
};
// Lays the summary out as boxes under the columns; the count box is the report's count label.
void layOutSummary(ListReport &report, const QList<Column> &columns, const QList<SummaryCell> &cells);
}
