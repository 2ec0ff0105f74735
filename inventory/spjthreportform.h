// The stock movement report: the vouchers of the tab in front, titled "货品进库情况" or "货品出库情况".
#pragma once

#include "inventory/stockreport.h"

class TspjthreportForm : public ListReport {
public:
    // The rows must outlive the preparation of the pages.
    TspjthreportForm(const Dataset *rows, const QString &title);
    static ListReportSpec spec(const QString &title = QStringLiteral("商品进出库情况"));
};
