// A tab of the main window over the records of the selected resident: its 增加 / 修改 / 删除 /
// 打印 buttons open the same editor as the record list, for the resident on the dashboard.
#pragma once

#include "core/windowregistry.h"
#include "platform/report/listreport.h"

#include <QString>
#include <functional>

class Dataset;
class RecordEditor;

struct ResidentTabSpec {
    QString tab;           // the tab's caption, as its buttons' commands name it
    int grid = 0;          // DBGrid<grid> of the main window
    Dataset *dataset = nullptr; // "select * from [T] where [合同号]=:hth order by [D] DESC"
    QString table;         // [T], where the tab deletes by key
    QString keyField = QStringLiteral("编号");
    RecordEditor *editor = nullptr;
    QString deleteQuestion;
    // A refusal of the delete, told to the operator; true lets it go on.
    std::function<bool(const Dataset &)> deleteAllowed;
    // Writes that go with the delete, in its transaction.
    std::function<bool(const Dataset &)> deleteEffects;
    // Runs once the delete is committed.
    std::function<void()> afterDelete;
    // Asked before 增加, 修改 and 删除 (the button's caption), once a resident is selected: false
    // stops the button, the refusal told by the function.
    std::function<bool(const QString &caption)> mayAct;
    ListReportSpec report;
    // What the tab's printout adds to the list report of `report` (sums, say) before its preview.
    std::function<void(ListReport &)> completeReport;
    // False when the subsystem registered the buttons' commands itself (before the start-up,
    // through ResidentTabCommand): binding then wires only the main window.
    bool registerCommands = true;
};

// The command of one of the tab's buttons ("增加", "修改", "删除", "打印"), as binding registers it.
WindowRegistry::Command ResidentTabCommand(const ResidentTabSpec &spec, const QString &caption);

// Registers the tab's four commands and makes a double-click on its grid 修改. The main
// window checks the buttons' rights before the commands run.
void BindResidentTab(const ResidentTabSpec &spec);

// The resident selected on the dashboard: contract number and name; empty when none.
QString SelectedContract();
QString SelectedResidentName();
// The room position the dashboard shows for the selected resident ("一号楼 101-1床").
QString SelectedRoomPosition();
// "请首先选择老人！" when no resident is selected; true when one is.
bool RequireSelectedResident();
// Opens the tab's records of the contract again and lays its grid out.
void ReopenResidentTab(const ResidentTabSpec &spec, const QString &contract);
