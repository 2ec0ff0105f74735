// The list reports of the care records, printed from their list windows and from the main
// window's tabs: tsfwreportForm, hljlreportForm, lrsgreportForm, lrqjreportForm,
// bltzreportForm and srtxreportForm.
#pragma once

#include "platform/forms/recordlistwindow.h"
#include "platform/grid/gridview.h"
#include "platform/report/listreport.h"

// A list grid's layout by position: the first columns hidden, then these widths.
QList<ColumnSpec> CareColumns(int hidden, const QList<int> &widths);
// The condition every care list has: [老人] contains the typed text (Edit1).
ListCondition CareNameCondition(const QString &label);

namespace CareReports {
ListReportSpec services();   // "老人特殊服务报表", with "金额合计："
ListReportSpec nursing();    // "老人护理报表"
ListReportSpec accidents();  // "老人事故报表"
ListReportSpec leaves();     // "老人请假报表"
ListReportSpec departures(); // "老人办理退住报表": no date line, no print time
// The month's text + "月份生日提醒"; no heading lines.
ListReportSpec birthdays(const QString &month);
}
