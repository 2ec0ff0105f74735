/*
 * Runs the resident selection of the main window. The search panel filters the open resident list
 * in memory; a picked row, or one fetched by contract number, then goes through showResidentRow.
 * That fills the dashboard, sets the buttons for the state, runs the hooks and opens the tabs, in
 * this order. The dashboard labels serve as shared state: contract and state are read back from
 * them, so they must be filled first.
 */
#include "residents/residentpanel.h"

#include "core/hooks.h"
#include "core/mainform.h"
#include "core/nurvodmform.h"
#include "core/residenttab.h"
#include "core/windowregistry.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dates.h"
#include "platform/messages.h"
#include "residents/pendingchargesreport.h"
#include "residents/residentgrid.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTableView>
#include <functional>

namespace {
// Compared as whole texts with the 状态 column, so they must match the stored values exactly.
const QString kTrial = QStringLiteral("试住");
const QString kIn = QStringLiteral("入住");
const QString kLeave = QStringLiteral("请假");
const QString kSettling = QStringLiteral("结算");

// Links a numbered dashboard label to a column; with date set, the value is shown as an ISO day.
struct DashboardField {
    int label;
    const char *field;
    bool date = false;
};
// Label46, the room position, is composed apart.
const DashboardField kDashboard[] = {
    {25, "合同号"},   {26, "姓名"},     {27, "出生日期", true}, {28, "状态"},     {29, "手机"},
    {30, "入住日期", true}, {31, "身份证号"}, {32, "户籍"},     {33, "自理情况"}, {34, "脉搏"},
    {35, "血压"},     {36, "过敏药物"}, {37, "主要疾病"},       {38, "主治医师"}, {39, "现在病史"},
    {40, "医院电话"}, {41, "饮食特点"}, {42, "特殊要求"},       {43, "异常表现"}, {44, "护理级别"},
    {45, "护理员"},   {47, "说明"},
};

struct StateButton {
    const char *object;
    QStringList states;
};
// Each button lists the states that allow it. A state missing from every list, such as 退住, enables
// none of them, and 结算 enables SpeedButton6 alone.
const QList<StateButton> &stateButtons()
{
    static const QStringList active = {kTrial, kIn, kLeave};
    static const QList<StateButton> buttons = {
        {"SpeedButton1", {kTrial}},  {"SpeedButton2", {kTrial}},       {"SpeedButton3", {kIn, kLeave}},
        {"SpeedButton5", {kTrial, kIn}}, {"SpeedButton6", {kSettling}},
        {"SpeedButton34", active},   {"SpeedButton35", active},        {"SpeedButton36", active},
        {"SpeedButton37", active},   {"SpeedButton8", {kIn}},          {"SpeedButton9", {kIn, kLeave}},
        {"SpeedButton10", {kIn, kLeave}}, {"SpeedButton11", {kIn, kLeave}},
        {"SpeedButton12", active},   {"SpeedButton13", active},        {"SpeedButton14", active},
        {"SpeedButton15", active},   {"SpeedButton16", active},        {"SpeedButton17", active},
        {"SpeedButton20", active},   {"SpeedButton21", active},        {"SpeedButton22", active},
        {"SpeedButton23", active},   {"SpeedButton24", active},        {"SpeedButton25", active},
    };
    return buttons;
}

// Holds a pointer to a member rather than a dataset, so the table can be constant and is resolved
// against the data module at the time of use.
struct ResidentTab {
    Dataset *TnurvoDMForm::*dataset;
    int grid;
};
// In the order the tabs are opened.
const ResidentTab kTabs[] = {
    {&TnurvoDMForm::ADOQ_maintsfw, 3}, {&TnurvoDMForm::ADOQ_mainlrqj, 4}, {&TnurvoDMForm::ADOQ_mainlrhl, 5},
    {&TnurvoDMForm::ADOQ_mainlrsg, 6}, {&TnurvoDMForm::ADOQ_mainxjjz, 11}, {&TnurvoDMForm::ADOQ_maincsf, 7},
    {&TnurvoDMForm::ADOQ_mainlrjf, 8}, {&TnurvoDMForm::ADOQ_mainlrqs, 9}, {&TnurvoDMForm::ADOQ_mainlryh, 10},
};

// Null gives an empty text, and so does a date that cannot be parsed.
QString shownText(const Dataset &row, const char *field, bool date)
{
    const QVariant v = row.value(QString::fromUtf8(field));
    if (!date)
        return v.isNull() ? QString() : v.toString();
    const auto day = Dates::parseDate(v);
    return day ? Dates::isoDate(*day) : QString();
}

// A row matches when one of the search columns contains the text, literally.
Dataset::Filter searchFilter(const Dataset &list, const QString &text)
{
    // Column indexes are looked up once, when the filter is made, and fields the list lacks are
    // left out. The filter keeps only indexes and text, so it must be rebuilt when either changes.
    QList<int> columns;
    for (const QString &f : ResidentSearchFields())
        if (const int c = list.fieldIndex(f); c >= 0)
            columns.append(c);
    return [columns, text](const Dataset &ds, int row) {
        for (int c : columns)
            if (ds.sourceValue(row, c).toString().contains(text, Qt::CaseInsensitive))
                return true;
        return false;
    };
}

Dataset *searchList() { return nurvoDMForm->ADODS_listlrxx; }

void openSearchList()
{
    Dataset *list = searchList();
    if (!list->isOpen())
        list->open();
    layoutColumns(mainForm->DBGrid1, ResidentSearchColumns());
}

void closeSearchPanel()
{
    // Hidden first, so that the list's grid empties unseen; closed before the filter goes, so
    // that no pass over every resident of the list is made.
    mainForm->Panel3->hide();
    Dataset *list = searchList();
    list->close();
    list->clearFilter();
}

void showSearchPanel()
{
    // The frame lays the panel over the dashboard on every resize: one now, at its size.
    QResizeEvent place(mainForm->size(), mainForm->size());
    // sendEvent delivers at once, so the panel is in place before it is shown, and the event may
    // live on the stack.
    QCoreApplication::sendEvent(mainForm, &place);
    mainForm->Panel3->show();
    mainForm->Panel3->raise();
}

bool tabsAvailable() { return mainForm && nurvoDMForm; }
}

void FillDashboard(const Dataset &resident, bool keepRemark)
{
    for (const DashboardField &f : kDashboard)
        mainForm->dashboardLabel(f.label)->setText(shownText(resident, f.field, f.date));
    QLabel *room = mainForm->dashboardLabel(46);
    room->clear();
    // Building A楼, room 301 and bed 2 give "A楼 301-2床"; without a building the label stays empty.
    if (const QString building = resident.text(QStringLiteral("楼宇")); !building.isEmpty())
        room->setText(building + u' ' + resident.text(QStringLiteral("房间")) + u'-' + resident.text(QStringLiteral("床位"))
                      + QStringLiteral("床"));
    if (!keepRemark)
        mainForm->Memo1->setPlainText(resident.text(QStringLiteral("备注")));
}

// A button needs both a matching state and a registered command. Paid initial fees switch
// SpeedButton1 off even for a trial resident, while SpeedButton2 still follows the state.
void EnableTabButtonsForState(const QString &state, bool initialFeesPaid)
{
    if (!mainForm)
        return;
    for (const StateButton &b : stateButtons()) {
        const QString object = QString::fromLatin1(b.object);
        QPushButton *button = mainForm->tabButton(object);
        if (!button)
            continue;
        bool on = b.states.contains(state);
        if (object == QStringLiteral("SpeedButton1") && initialFeesPaid)
            on = false;
        button->setEnabled(on && WindowRegistry::hasCommand(button->property("command").toString()));
    }
}

void OpenResidentTabs(const QString &contractNo)
{
    for (const ResidentTab &tab : kTabs) {
        // Reopened without closing first: the grid is reset once, from the last rows to the new.
        Dataset *q = nurvoDMForm->*(tab.dataset);
        q->setParam(QStringLiteral("hth"), contractNo);
        // A failed open ends the loop, so the tabs after it are not touched.
        if (!q->open())
            return;
        if (mainForm)
            mainForm->layOutTabGrid(mainForm->grid(tab.grid));
    }
}

namespace {
// Everything the selection shows, from the resident's row; rowRead runs once nothing more is
// read from the row.
void showResidentRow(const Dataset &row, bool keepRemark = false, const std::function<void()> &rowRead = {})
{
    FillDashboard(row, keepRemark);
    // Read back from the labels just filled, as copies that stay valid when rowRead closes the
    // dataset behind the row.
    const QString state = mainForm->dashboardLabel(28)->text();
    const QString contract = mainForm->dashboardLabel(25)->text();
    EnableTabButtonsForState(state, row.value(QStringLiteral("初始费")).toInt() != 0);
    if (rowRead)
        rowRead();
    // The hooks run after the dashboard and buttons are set but before the tabs are opened.
    Hooks::run(Hooks::kResidentShown);
    OpenResidentTabs(contract);
}
}

void SelectResident()
{
    if (!tabsAvailable())
        return;
    Dataset *list = searchList();
    if (!list->isOpen() || list->isEmpty())
        return;
    // The panel goes as soon as the row is read: the tabs then fill a window the panel no
    // longer covers.
    showResidentRow(*list, false, [] {
        {
            // The box empties without searching again: the panel closes below.
            const QSignalBlocker quiet(mainForm->Edit1);
            mainForm->Edit1->clear();
        }
        closeSearchPanel();
    });
}

// Returns false when the windows are missing, the query fails or no such resident exists; the
// dashboard then keeps what it showed.
bool ShowResident(const QString &contractNo, bool keepRemark)
{
    if (!tabsAvailable())
        return false;
    Dataset *one = nurvoDMForm->ADOQ_lrxxhth;
    one->close();
    one->setParam(QStringLiteral("hth"), contractNo);
    if (!one->open() || one->isEmpty()) {
        one->close();
        return false;
    }
    showResidentRow(*one, keepRemark);
    one->close();
    return true;
}

void ForgetShownResident(const QString &contractNo)
{
    if (mainForm && !contractNo.isEmpty() && SelectedContract() == contractNo)
        mainForm->ResetDashboard();
}

// The panel's box is emptied with its signals blocked, so that clearing it does not set off a
// search.
void BrowseResidents()
{
    openSearchList();
    {
        const QSignalBlocker quiet(mainForm->Edit2);
        mainForm->Edit2->clear();
    }
    showSearchPanel();
}

void DashboardSearchChanged()
{
    openSearchList();
    const QString text = mainForm->Edit1->text().trimmed();
    if (text.isEmpty()) {
        closeSearchPanel();
        return;
    }
    Dataset *list = searchList();
    // The list was opened above because the filter looks up its columns here. Setting it replaces
    // the previous filter.
    list->setFilter(searchFilter(*list, text));
    {
        // Emptied, the panel's own box leaves the dashboard's filter in force.
        const QSignalBlocker quiet(mainForm->Edit2);
        mainForm->Edit2->clear();
    }
    showSearchPanel();
}

void PanelSearchChanged()
{
    Dataset *list = searchList();
    // Cleared before the text is looked at, so an empty box shows the whole list, and a filter
    // from the dashboard box is replaced, not narrowed further.
    list->clearFilter();
    const QString text = mainForm->Edit2->text().trimmed();
    if (text.isEmpty() || !list->isOpen())
        return;
    list->setFilter(searchFilter(*list, text));
}

void CancelResidentSearch()
{
    closeSearchPanel();
}

void SaveRemark()
{
    if (!RequireSelectedResident())
        return;
    Dataset *change = nurvoDMForm->ADOQ_change;
    change->close();
    change->setSql(QStringLiteral("update [老人信息] set [备注]=:bz where [合同号]=:hth"));
    // Only the stored text is trimmed; the memo keeps what the operator typed. The success message
    // appears only when the statement ran.
    change->setParam(QStringLiteral("bz"), mainForm->Memo1->toPlainText().trimmed());
    change->setParam(QStringLiteral("hth"), SelectedContract());
    if (!change->exec())
        return;
    Messages::warning(QStringLiteral("老人备注信息保存成功！"));
}

void PrintPendingCharges()
{
    if (!RequireSelectedResident())
        return;
    Dataset *pending = nurvoDMForm->ADODS_tmpjfmx1;
    if (!pending->isOpen())
        pending->open();
    // Heading, print time and count are set before the preview, which builds the pages from them.
    // The count is the number of rows the dataset holds at this moment.
    TdsfyreportForm report(pending);
    report.setHeading(ListReport::residentHeading(SelectedContract(), SelectedResidentName()));
    report.setPrintTime(Clock::now());
    report.setCount(pending->rowCount());
    report.QuickRep1Preview();
}
