// The pending charges of the resident on the main window's dashboard: the lines the resident
// owes now, in [临时缴费明细1] under the pending tab with their total.
#pragma once

#include "charges/feelinecalculator.h"

#include <QString>
#include <optional>

// The computation whose lines a resident in this state owes now; none for the states that
// owe nothing ("退住", "作废", ...).
std::optional<FeeCalcVariant> PendingVariantForState(const QString &state);
// Rebuilds [临时缴费明细1] with the resident's lines of the variant (emptied without one), the
// pending grid and its total "金额合计："; returns the total.
Money RefreshPendingCharges(const QString &contractNo, std::optional<FeeCalcVariant> variant);
// The same for the resident the dashboard shows, by the state it shows: the resident panel's
// hook when it shows a resident.
void RefreshShownPendingCharges();
