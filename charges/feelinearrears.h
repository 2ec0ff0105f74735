// The arrears list [老人欠费清单]: every resident in "入住" or "请假", one row per line owed.
#pragma once

#include <QSqlDatabase>
#include <functional>

class FeeLineCalculator;
struct ResidentRecord;

// The residents the scan takes ("入住" or "请假", in order of [合同号]), one at a time; stops when
// each() returns false. False when the select failed or each() stopped.
bool ForEachArrearsResident(QSqlDatabase db, const std::function<bool(const ResidentRecord &)> &each);

// Appends the rows of every resident in "入住" or "请假", in order of [合同号], numbered on
// from the rows the list holds. False when a statement failed (the error box was shown).
bool ArrearsScan(FeeLineCalculator &calculator);

// Empties the list and scans again, in one transaction: a failed scan leaves the previous list.
// When the data module exists its ADODS_lrqfqd is left open on the first row. No rights check,
// no wait window: the login calls it as it is, the menu entry under the wait window.
bool RebuildArrearsList();
