// The cash-book report "现金记账报表": A4 portrait over the rows a cash-book list shows, with the
// count and the sums of the amount received and of each way of payment.
#pragma once

#include "platform/report/listreport.h"

class TxjjzreportForm : public ListReport {
public:
    // The rows must outlive the preparation of the pages (the preview keeps only the pages).
    explicit TxjjzreportForm(const Dataset *rows);
    static ListReportSpec spec();
    // Adds the summed columns to a report made of spec().
    static void addSums(ListReport &report);

    ReportItem *QRLabel15; // "记录数："
};
