/*
 * Describes the accident list and the matching main window tab through two specs read by the
 * shared list and tab code. Unlike a list with delete rules of its own, it adds no check or side
 * effect to a delete, only the question asked. The kinds offered as a filter come from a
 * dictionary, not from a fixed list.
 */
#include "care/sgjlform.h"

#include "care/carereports.h"
#include "care/carestate.h"
#include "core/nurvodmform.h"
#include "settings/dictionaries.h"

TsgjlForm *sgjlForm = nullptr;

RecordListSpec TsgjlForm::listSpec()
{
    RecordListSpec s;
    s.instanceName = QStringLiteral("sgjlForm");
    s.caption = QStringLiteral("事故记录");
    s.datasetName = QStringLiteral("ADOQ_lrsgqk");
    s.table = QStringLiteral("老人事故");
    s.dateField = QStringLiteral("时间");
    s.dateLabel = QStringLiteral("事故日期：");
    // A typed condition on the responsible person, where the kind below is chosen from a list.
    const ListCondition responsible =
        ListCondition::typed({QStringLiteral("责任人")}, QStringLiteral("责任人："), QStringLiteral("Edit2"));
    // The dictionary as it stands at each opening.
    ListCondition kind = ListCondition::choice(QStringLiteral("事故类型"), QStringLiteral("事故类型："),
                                               QStringLiteral("ComboBox1"), {QStringLiteral("所有类型")},
                                               Dictionaries::filler("事故类别"));
    kind.immediate = true;
    const ListCondition name = CareNameCondition(QStringLiteral("老人："));
    // The order here puts the name first, then the responsible person, then the kind.
    s.conditions = {name, responsible, kind};
    s.columns = CareColumns(2, {90, 90, 130, 90, 401});
    s.addCaption = QStringLiteral("事故");
    s.addRight = QStringLiteral("增加事故记录");
    s.modifyRight = QStringLiteral("修改事故记录");
    s.deleteRight = QStringLiteral("删除事故记录");
    s.deleteQuestion = QStringLiteral("确定删除该事故记录吗？");
    s.report = CareReports::accidents();
    s.exportColumns = {{QStringLiteral("老人")}, {QStringLiteral("责任人")}, {QStringLiteral("时间")},
                       {QStringLiteral("事故类型")}, {QStringLiteral("事故原因")}};
    return s;
}

ResidentTabSpec TsgjlForm::tabSpec(RecordEditor *editor)
{
    ResidentTabSpec t;
    t.tab = QStringLiteral("事故记录");
    t.grid = 6;
    t.dataset = nurvoDMForm->ADOQ_mainlrsg;
    t.table = QStringLiteral("老人事故");
    t.editor = editor;
    // Reuses the list's wording so that the tab and the list cannot differ.
    t.deleteQuestion = listSpec().deleteQuestion;
    // One check covers the tab's actions whatever their caption, as it is passed directly without
    // a wrapper.
    t.mayAct = &CareState::requireSelectedActive;
    t.report = CareReports::accidents();
    return t;
}

TsgjlForm::TsgjlForm(QWidget *parent) : RecordListWindow(listSpec(), parent)
{
    // The first window created becomes the global one; later ones leave the pointer alone.
    if (!sgjlForm)
        sgjlForm = this;
}

TsgjlForm::~TsgjlForm()
{
    // Only the registered window clears the pointer, so no dangling pointer stays behind and
    // another window's entry is not lost.
    if (sgjlForm == this)
        sgjlForm = nullptr;
}
