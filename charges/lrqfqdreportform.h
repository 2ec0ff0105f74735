// The arrears report "老人欠费清单": A4 portrait over the rows the arrears window shows.
#pragma once

#include "platform/report/listreport.h"

class TlrqfqdreportForm : public ListReport {
public:
    // The dataset must outlive the preparation of the pages (the preview keeps only the pages).
    explicit TlrqfqdreportForm(const Dataset *rows);
    static ListReportSpec spec();

    // The summary's left label: "记录数：" + the number of rows shown, set by the window.
    ReportItem *QRLabel9;
    TDorvPreview *QuickRep1Preview() { return preview(); }
};
