/*
 * Drives the dashboard tabs that list one resident's records, each described by a ResidentTabSpec.
 * BindResidentTab registers a command per button and wires the grid; the commands later read the
 * selected resident from the dashboard labels at the moment they run. Adding and modifying go
 * through the spec's editor, which receives a refresh callback, while deleting works on the tab's
 * dataset inside a transaction. The main window must exist before binding, or only the commands
 * are registered.
 */
#include "core/residenttab.h"

#include "core/mainform.h"
#include "core/windowregistry.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/forms/recordeditor.h"
#include "platform/messages.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {
// A missing main window or label gives an empty text, which RequireSelectedResident treats as no
// resident selected.
QString dashboardText(int label)
{
    QLabel *shown = mainForm ? mainForm->dashboardLabel(label) : nullptr;
    return shown ? shown->text() : QString();
}
}

QString SelectedContract() { return dashboardText(25); }
QString SelectedResidentName() { return dashboardText(26); }
QString SelectedRoomPosition() { return dashboardText(46); }

bool RequireSelectedResident()
{
    if (!SelectedContract().isEmpty())
        return true;
    Messages::warning(QStringLiteral("请首先选择老人！"));
    return false;
}

void ReopenResidentTab(const ResidentTabSpec &spec, const QString &contract)
{
    // Closed first so that the new contract number takes effect when the query is opened again.
    spec.dataset->close();
    spec.dataset->setParam(QStringLiteral("hth"), contract);
    spec.dataset->open();
    if (mainForm)
        mainForm->layOutTabGrid(mainForm->grid(spec.grid));
}

// The returned commands hold their own copy of the spec, so the caller's may go away, but the
// dataset and editor it points to must outlive them. An unknown caption gives an empty command.
WindowRegistry::Command ResidentTabCommand(const ResidentTabSpec &spec, const QString &caption)
{
    // The contract is read from the editor when the callback runs, not from the dashboard, so the
    // rows shown belong to the record that was edited.
    auto refresh = [spec] { ReopenResidentTab(spec, spec.editor->contractNo); };
    // The selection is tested first, so the tab's own mayAct can count on a resident being there.
    auto mayAct = [spec](const QString &caption) {
        return RequireSelectedResident() && (!spec.mayAct || spec.mayAct(caption));
    };
    if (caption == QStringLiteral("增加"))
        return [spec, refresh, mayAct] {
            if (!mayAct(QStringLiteral("增加")))
                return;
            spec.editor->openNew(SelectedContract(), RecordEditor::FromTab, refresh);
        };
    if (caption == QStringLiteral("修改"))
        return [spec, refresh, mayAct] {
            if (!mayAct(QStringLiteral("修改")))
                return;
            if (!spec.dataset->isOpen() || spec.dataset->isEmpty())
                return;
            spec.editor->openModify(*spec.dataset, RecordEditor::FromTab, refresh);
        };
    if (caption == QStringLiteral("删除"))
        return [spec, mayAct] {
            if (!mayAct(QStringLiteral("删除")))
                return;
            Dataset *rows = spec.dataset;
            if (!rows->isOpen() || rows->isEmpty())
                return;
            // The tab's refusal comes before the question, so the operator is not asked to confirm
            // a delete that cannot go on.
            if (spec.deleteAllowed && !spec.deleteAllowed(*rows))
                return;
            if (!Messages::question(spec.deleteQuestion))
                return;
            bool deleted = false;
            {
                Transaction t;
                // The chain stops at the first failure: side effects are written before the row is
                // removed, while its values can still be read, and the commit comes last. The
                // inner block ends the transaction before the tab is read again.
                deleted = t.active() && (!spec.deleteEffects || spec.deleteEffects(*rows)) && rows->remove() && t.commit();
            }
            if (!deleted) {
                // Rolled back by now: the tab shows what the database holds.
                ReopenResidentTab(spec, SelectedContract());
                return;
            }
            if (spec.afterDelete)
                spec.afterDelete();
        };
    if (caption == QStringLiteral("打印"))
        return [spec] {
            if (!RequireSelectedResident())
                return;
            ListReport report(spec.report, spec.dataset);
            report.setHeading(ListReport::residentHeading(SelectedContract(), SelectedResidentName()));
            report.setPrintTime(Clock::now());
            report.setCount(spec.dataset->rowCount());
            if (spec.completeReport)
                spec.completeReport(report);
            report.preview();
        };
    return {};
}

void BindResidentTab(const ResidentTabSpec &spec)
{
    if (!spec.table.isEmpty())
        spec.dataset->setUpdateTable(spec.table, {spec.keyField});
    const QString prefix = QStringLiteral("tab:") + spec.tab + u'/';
    if (spec.registerCommands)
        for (const QString &caption : {QStringLiteral("增加"), QStringLiteral("修改"), QStringLiteral("删除"), QStringLiteral("打印")})
            WindowRegistry::registerCommand(prefix + caption, ResidentTabCommand(spec, caption));

    if (!mainForm) {
        qWarning("The main window must exist before the tab \"%s\" is bound", qPrintable(spec.tab));
        return;
    }
    // Stays empty when the tab has no 修改 button; the double-click below then passes an empty name.
    QString modifyButton;
    for (const TabButton &b : TabButtons()) {
        if (b.tab != spec.tab)
            continue;
        if (b.caption == QStringLiteral("修改"))
            modifyButton = b.object;
        // As the reset of the dashboard leaves them: usable, asking for a resident.
        if (QPushButton *button = mainForm->tabButton(b.object))
            button->setEnabled(true);
    }
    if (QTableView *view = mainForm->grid(spec.grid)) {
        // Goes through runTabButton like a press of the button, so a double-click takes the same
        // path as 修改.
        QObject::connect(view, &QTableView::doubleClicked, mainForm,
                         [modifyButton] { mainForm->runTabButton(modifyButton); });
    }
    mainForm->refreshCommands();
}
