// What the data module's shared datasets show of a computation, kept out of the calculator:
// a window runs these after it has computed or written the lines.
#pragma once

#include "charges/feelinecalculator.h"

// The settlement window's tabs: the resident's open services (ADOQ_lrjffw) and finished
// leaves (ADOQ_lrjfqj) that a settlement charges or refunds. False when one cannot open.
bool OpenSettlementTabs(const QString &contractNo);

// WriteFeeLines into a charge list, with the data module's dataset over that list
// (ADODS_tmpjfmx, ADODS_tmpjfmx1) closed while its table is replaced and open on the new lines.
bool WriteShownFeeLines(FeeLineCalculator &calculator, const QList<FeeLine> &lines, FeeLineSink sink,
                        const ResidentRecord &resident);
