/*
 * Lists the staff leaves. listSpec() takes the dated list that StaffLists builds for this table,
 * with [请假日期] as the date it is searched by, and adds columns, report and export. open() hands the
 * window to StaffLists together with the name of the leave editor.
 */
#include "staff/ygqjform.h"

#include "staff/stafflists.h"
#include "staff/staffreports.h"

TygqjForm *ygqjForm = nullptr;

RecordListSpec TygqjForm::listSpec()
{
    RecordListSpec s = StaffLists::datedList(QStringLiteral("ygqjForm"), QStringLiteral("员工请假"), QStringLiteral("ADOQ_ygqj"),
                                             QStringLiteral("员工请假"), QStringLiteral("请假日期"),
                                             QStringLiteral("请假日期："));
    // [编号], [员工姓名], [请假日期], [销假日期], [请假事由], [说明], [操作员], [操作日期]
    s.columns = {ColumnSpec(QString(), -1, true), {QString(), 90}, {QString(), 90}, {QString(), 90}, {QString(), 120},
                 {QString(), 230}, {QString(), 90}, {QString(), 90}};
    s.addCaption = QStringLiteral("请假");
    s.deleteQuestion = QStringLiteral("确定删除该请假记录吗？");
    s.report = StaffReports::staffLeave();
    // Fields are exported by name, while the grid columns above go by position; a column added to
    // the table concerns both.
    for (const char *field : {"员工姓名", "请假日期", "销假日期", "请假事由", "说明", "操作员", "操作日期"})
        s.exportColumns.append(ExportColumn(QString::fromUtf8(field)));
    return s;
}

TygqjForm::TygqjForm(QWidget *parent) : RecordListWindow(listSpec(), parent)
{
    Edit1 = textCondition(QStringLiteral("Edit1"));
    if (!ygqjForm)
        ygqjForm = this;
}

TygqjForm::~TygqjForm()
{
    if (ygqjForm == this)
        ygqjForm = nullptr;
}

void TygqjForm::open()
{
    StaffLists::open(this, QStringLiteral("ygqjsForm"));
}
