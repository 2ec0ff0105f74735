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

// The summary's cells in boxes under the columns, in the stock reports' fonts.
void layOutSummary(ListReport &report, const QList<SummaryCell> &cells);
}
