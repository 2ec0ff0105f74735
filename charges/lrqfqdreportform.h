// The arrears report "老人欠费清单": A4 portrait over the rows the arrears window shows.
#pragma once

#include "platform/report/report.h"

#include <memory>

class Dataset;
class TDorvPreview;

class TlrqfqdreportForm {
public:
    // The dataset must outlive the preparation of the pages (the preview keeps only the pages).
    explicit TlrqfqdreportForm(const Dataset *rows);

    std::shared_ptr<Report> report() const { return m_report; }
    // The summary's left label: "记录数：" + the number of rows shown, set by the window.
    ReportItem *QRLabel9;

    PreparedReport prepare() const { return m_report->prepare(); }
    // The preview window of the report, shown without waiting.
    TDorvPreview *QuickRep1Preview();

private:
    std::shared_ptr<Report> m_report;
};
