// The product report "货品信息报表": A4 portrait over the products the goods list shows.
#pragma once

#include "inventory/stockreport.h"

class TspxxreportForm : public ListReport {
public:
    // The rows must outlive the preparation of the pages.
    explicit TspxxreportForm(const Dataset *rows);
    static ListReportSpec spec();
};
