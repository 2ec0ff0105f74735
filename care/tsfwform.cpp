/*
 * Describes the special services list and the matching main window tab through two specs read by
 * the shared list and tab code. Both use deletable, the list through its override and the tab
 * through a function pointer, so a settled service is refused in either place. A delete has no
 * further effects here, as a service does not change the resident's state.
 */
#include "care/tsfwform.h"

#include "care/carereports.h"
#include "care/carestate.h"
#include "core/nurvodmform.h"
#include "platform/messages.h"

TtsfwForm *tsfwForm = nullptr;

RecordListSpec TtsfwForm::listSpec()
{
    RecordListSpec s;
    s.instanceName = QStringLiteral("tsfwForm");
    s.caption = QStringLiteral("特殊服务");
    s.datasetName = QStringLiteral("ADOQ_lrtsfw");
    s.table = QStringLiteral("老人特殊服务");
    s.dateField = QStringLiteral("服务日期");
    s.dateLabel = QStringLiteral("服务日期：");
    // The first entry covers all states; the others must match the texts stored in the state
    // column.
    ListCondition state = ListCondition::choice(QStringLiteral("状态"), QStringLiteral("状态："), QStringLiteral("ComboBox1"),
                                                {QStringLiteral("所有状态"), QStringLiteral("新增"), QStringLiteral("已结算")});
    state.immediate = true;
    const ListCondition name = CareNameCondition(QStringLiteral("老人姓名："));
    s.conditions = {name, state};
    s.columns = CareColumns(2, {70, 70, 50, 118, 60, 150, 70, 70, 70, 70});
    s.addCaption = QStringLiteral("服务");
    s.addRight = QStringLiteral("增加特殊服务");
    s.modifyRight = QStringLiteral("修改特殊服务");
    s.deleteRight = QStringLiteral("删除特殊服务");
    s.deleteQuestion = QStringLiteral("确定删除该服务记录吗？");
    s.report = CareReports::services();
    s.exportColumns = {{QStringLiteral("服务日期")}, {QStringLiteral("老人")},   {QStringLiteral("状态")},
                       {QStringLiteral("服务项目")}, {QStringLiteral("金额"), QString(), true},
                       {QStringLiteral("说明")},     {QStringLiteral("操作员")}, {QStringLiteral("操作日期")},
                       {QStringLiteral("缴款日期")}, {QStringLiteral("缴款单号")}};
    return s;
}

ResidentTabSpec TtsfwForm::tabSpec(RecordEditor *editor)
{
    ResidentTabSpec t;
    t.tab = QStringLiteral("特殊服务");
    t.grid = 3;
    t.dataset = nurvoDMForm->ADOQ_maintsfw;
    t.table = QStringLiteral("老人特殊服务");
    t.editor = editor;
    // The question comes from the list's spec, so its wording is kept in one place.
    t.deleteQuestion = listSpec().deleteQuestion;
    // The tab does not go through the window's virtual methods, so the rule has to be handed over
    // here as well.
    t.deleteAllowed = &TtsfwForm::deletable;
    t.mayAct = &CareState::requireSelectedActive;
    t.report = CareReports::services();
    return t;
}

bool TtsfwForm::deletable(const Dataset &row)
{
    // Only the settled state blocks a delete. The warning is shown here, so a caller needs nothing
    // but the result.
    if (row.text(QStringLiteral("状态")) != QStringLiteral("已结算"))
        return true;
    Messages::warning(QStringLiteral("已结算的服务记录不允许删除！"));
    return false;
}

TtsfwForm::TtsfwForm(QWidget *parent) : RecordListWindow(listSpec(), parent)
{
    // The first window created is the one reachable through the global pointer.
    if (!tsfwForm)
        tsfwForm = this;
}

TtsfwForm::~TtsfwForm()
{
    // Checked first, so that closing a later window does not unregister the first.
    if (tsfwForm == this)
        tsfwForm = nullptr;
}
