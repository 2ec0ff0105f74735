// The report layouts of the staff lists: A4 portrait, ruled boxes 6.6 mm high, the count of
// the rows the list shows in the summary.
#pragma once

#include "platform/report/listreport.h"

namespace StaffReports {
// ygxxreportForm "员工基本情况": the title alone, no date or time line.
ListReportSpec staffRegister();
// ygqjreportForm "员工请假报表".
ListReportSpec staffLeave();
// ygjcreportForm "员工奖惩报表": no total of the amounts.
ListReportSpec staffRewards();
}
