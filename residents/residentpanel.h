// The resident selected on the main window: the dashboard filled from the resident's row, the
// tab buttons the state allows, the hooks of a shown resident (the pending charges) and the
// nine tabs opened for the resident, and the search panel that chooses one.
#pragma once

#include <QString>

class Dataset;

// "选中" and a double-click on the search list: the list's current row onto the dashboard,
// then the search panel closed. Nothing when the list is closed or empty.
void SelectResident();
// The same for a resident read afresh by contract number (after a save from the main window);
// false when there is no such resident. keepRemark leaves the remark tab's text as it is.
bool ShowResident(const QString &contractNo, bool keepRemark = false);

// The dashboard's labels and, unless kept, the remark from the current row of a dataset over
// [老人信息].
void FillDashboard(const Dataset &resident, bool keepRemark = false);
// Disables the 25 state-bound buttons of the tabs and enables those the state allows whose
// command someone registered; "备用金缴费" only while the initial fees are unpaid.
void EnableTabButtonsForState(const QString &state, bool initialFeesPaid = false);
// The nine record tabs opened for the resident, each grid laid out.
void OpenResidentTabs(const QString &contractNo);
// After a resident was voided or deleted: the dashboard is reset when it shows that resident.
void ForgetShownResident(const QString &contractNo);

// The search panel of the dashboard.
void BrowseResidents();          // "浏览老人"
void DashboardSearchChanged();   // Edit1Change
void PanelSearchChanged();       // Edit2Change
void CancelResidentSearch();     // "取消"
// The remark tab's "保存".
void SaveRemark();
// The pending tab's "打印明细".
void PrintPendingCharges();
