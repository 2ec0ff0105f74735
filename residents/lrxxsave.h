// Saving a resident record, and what the main window shows after a save opened from it.
#pragma once

#include <QString>
#include <functional>

// Set by the resident panel: the saved resident read afresh onto the dashboard, with its tabs
// and pending charges; keepRemark leaves the remark tab as the operator left it. Without it
// the save fills the dashboard labels from the window alone.
std::function<void(const QString &contract, bool keepRemark)> &ResidentShownAfterSave();

// "添加老人" and "修改老人" of the main window.
void AddResidentFromMainWindow();
void ModifyResidentFromMainWindow();

// The state a bed slot shows for a resident in this state; empty for a state that holds no
// bed ("结算" and the states of those who left).
QString BedSlotStateFor(const QString &residentState);
