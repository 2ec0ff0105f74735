/*
 * Reloads the data module's shared datasets around a settlement: one function points the two tabs
 * at a contract, the other replaces a charge list while the dataset showing it is closed.
 */
#include "charges/settlementviews.h"

#include "core/nurvodmform.h"
#include "platform/dataset.h"

bool OpenSettlementTabs(const QString &contractNo)
{
    if (!nurvoDMForm)
        return false;
    for (Dataset *tab : {nurvoDMForm->ADOQ_lrjffw, nurvoDMForm->ADOQ_lrjfqj}) {
        tab->close();
        // Set between close and open, so the query runs for the new contract.
        tab->setParam(QStringLiteral("hth"), contractNo);
        if (!tab->open())
            return false;
    }
    return true;
}

bool WriteShownFeeLines(FeeLineCalculator &calculator, const QList<FeeLine> &lines, FeeLineSink sink,
                        const ResidentRecord &resident)
{
    Dataset *shown = !nurvoDMForm                                  ? nullptr
                     : sink == FeeLineSink::ChargeList            ? nurvoDMForm->ADODS_tmpjfmx
                     : sink == FeeLineSink::PendingChargesPreview ? nurvoDMForm->ADODS_tmpjfmx1
                                                                  : nullptr;
    // Reopened below only when the write succeeds; after a failure it stays closed. For another
    // sink, or without the data module, only the write takes place.
    if (shown)
        shown->close();
    const bool written = calculator.WriteFeeLines(lines, sink, resident);
    if (written && shown)
        shown->open();
    return written;
}
