/*
 * Turns a resident's state into a fee computation, runs it, stores the lines for the pending grid
 * and shows their total. RefreshShownPendingCharges takes the contract number and the state from
 * two dashboard labels and passes them to RefreshPendingCharges, which reads the resident,
 * computes, writes and then reopens the dataset.
 */
#include "charges/pendingcharges.h"

#include "core/mainform.h"
#include "core/nurvodmform.h"
#include "platform/dataset.h"

#include <QLabel>

std::optional<FeeCalcVariant> PendingVariantForState(const QString &state)
{
    if (state == QStringLiteral("试住"))
        return FeeCalcVariant::AdmissionCharges;
    if (state == QStringLiteral("入住") || state == QStringLiteral("请假"))
        return FeeCalcVariant::PeriodicSettlement;
    if (state == QStringLiteral("结算"))
        return FeeCalcVariant::DepartureSettlement;
    return std::nullopt;
}

Money RefreshPendingCharges(const QString &contractNo, std::optional<FeeCalcVariant> variant)
{
    // Held in memory, the lines shown stay until the reopen below replaces them in one reset.
    Dataset *pending = nurvoDMForm->ADODS_tmpjfmx1;
    FeeLineCalculator calculator;
    Money total;
    bool written = false;
    if (variant) {
        if (const auto resident = calculator.ReadResident(contractNo)) {
            const FeeLineResult result = calculator.ComputeFeeLines(*variant, *resident);
            // The total is summed only once the lines are written, so the label never shows an
            // amount for lines that did not reach the table.
            if (result.ok && calculator.WriteFeeLines(result.lines, FeeLineSink::PendingChargesPreview, *resident)) {
                written = true;
                for (const FeeLine &line : result.lines)
                    total += line.amount;
            }
        }
    }
    // Reached without a variant, with a resident who cannot be read, or after a failed computation
    // or write. Emptying the sink keeps an earlier resident's lines from standing beside a total
    // of zero.
    if (!written)
        calculator.EmptySink(FeeLineSink::PendingChargesPreview);
    pending->open();
    if (mainForm) {
        mainForm->layOutTabGrid(mainForm->DBGrid2);
        mainForm->Label50->setText(QStringLiteral("金额合计：") + total.toString());
    }
    pending->first();
    return total;
}

void RefreshShownPendingCharges()
{
    if (!mainForm)
        return;
    RefreshPendingCharges(mainForm->dashboardLabel(25)->text(),
                          PendingVariantForState(mainForm->dashboardLabel(28)->text()));
}
