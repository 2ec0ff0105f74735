// The pending-charges report "老人待收费用表": A4 portrait over [临时缴费明细1] as the main
// window's pending tab shows it.
#pragma once

#include "platform/report/listreport.h"

class TdsfyreportForm : public ListReport {
public:
    // The dataset must outlive the preparation of the pages (the preview keeps only the pages).
    explicit TdsfyreportForm(const Dataset *rows);
    static ListReportSpec spec();

    // Set by the caller: the resident (left), the print time (right), "记录数：" in the summary.
    ReportItem *QRLabel2;
    ReportItem *QRLabel3;
    ReportItem *QRLabel9;
    TDorvPreview *QuickRep1Preview() { return preview(); }
};
