// The resident list report "老人基本信息": A4 portrait over the rows the resident list shows.
#pragma once

#include "platform/report/listreport.h"

class TlrxxreportForm : public ListReport {
public:
    // The dataset must outlive the preparation of the pages (the preview keeps only the pages).
    explicit TlrxxreportForm(const Dataset *rows);
    static ListReportSpec spec();

    // The summary: "记录数：" + the number of residents listed, set by the window.
    ReportItem *QRLabel13;
    TDorvPreview *QuickRep1Preview() { return preview(); }
};
