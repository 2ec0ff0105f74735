// The resident-bank voucher "老人银行单据": twelve lines on a slip 58 mm wide and 84.8 mm long.
#pragma once

#include "platform/report/report.h"

#include <QStringList>
#include <memory>

class TDorvPreview;

class TlryhreportForm {
public:
    TlryhreportForm();
    // The lines top to bottom: the institution, the kind, then the ten detail lines.
    void setLines(const QStringList &lines);
    QStringList lines() const;
    std::shared_ptr<Report> report() const { return m_report; }
    TDorvPreview *preview();

private:
    std::shared_ptr<Report> m_report;
};
