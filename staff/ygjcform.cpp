/*
 * Lists the staff rewards and penalties. listSpec() starts from the dated list that StaffLists
 * builds for this table and its [日期] column, then adds a condition on the kind, the grid columns,
 * the report and the export. The constructor fetches the controls made from that description, and
 * open() names the editor that belongs to the list.
 */
#include "staff/ygjcform.h"

#include "settings/dictionaries.h"
#include "staff/stafflists.h"
#include "staff/staffreports.h"

TygjcForm *ygjcForm = nullptr;

RecordListSpec TygjcForm::listSpec()
{
    RecordListSpec s = StaffLists::datedList(QStringLiteral("ygjcForm"), QStringLiteral("员工奖惩"), QStringLiteral("ADOQ_ygjc"),
                                             QStringLiteral("员工奖惩"), QStringLiteral("日期"), QStringLiteral("奖惩日期："));
    ListCondition kind = ListCondition::choice(QStringLiteral("奖惩类型"), QStringLiteral("奖惩类型："),
                                               QStringLiteral("ComboBox1"), {QStringLiteral("所有类型")},
                                               Dictionaries::filler("奖惩类型"));
    // A kind chosen applies alone at once; the name counts again at the next "查询".
    kind.immediate = true;
    // Appended only once its flag is set, because the list of conditions keeps a copy.
    s.conditions.append(kind);
    // [编号], [员工姓名], [日期], [奖惩类型], [奖惩原因], [金额], [说明], [操作员], [操作日期]
    s.columns = {ColumnSpec(QString(), -1, true), {QString(), 80}, {QString(), 80}, {QString(), 80}, {QString(), 120},
                 {QString(), 80}, {QString(), 200}, {QString(), 80}, {QString(), 80}};
    s.addCaption = QStringLiteral("奖惩");
    s.deleteQuestion = QStringLiteral("确定删除该奖惩记录吗？");
    s.report = StaffReports::staffRewards();
    // [编号] is left out, as it is hidden in the grid too; 金额 alone gets true as its last value.
    for (const char *field : {"员工姓名", "日期", "奖惩类型", "奖惩原因", "金额", "说明", "操作员", "操作日期"})
        s.exportColumns.append({QString::fromUtf8(field), QString(), qstrcmp(field, "金额") == 0});
    return s;
}

TygjcForm::TygjcForm(QWidget *parent) : RecordListWindow(listSpec(), parent)
{
    // The names must match the spec: ComboBox1 is named in listSpec(), Edit1 comes with the dated
    // list.
    Edit1 = textCondition(QStringLiteral("Edit1"));
    ComboBox1 = listCondition(QStringLiteral("ComboBox1"));
    if (!ygjcForm)
        ygjcForm = this;
}

TygjcForm::~TygjcForm()
{
    if (ygjcForm == this)
        ygjcForm = nullptr;
}

void TygjcForm::open()
{
    StaffLists::open(this, QStringLiteral("ygjcsForm"));
}
