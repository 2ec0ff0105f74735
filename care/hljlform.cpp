/*
 * Describes the nursing records twice over one table: as a list window searched by date and name,
 * and as the selected resident's tab on the main window. The constructor passes listSpec() to the
 * base window, while tabSpec() takes the shared editor and borrows the list's delete question, so
 * both places ask the same.
 */
#include "care/hljlform.h"

#include "care/carereports.h"
#include "care/carestate.h"
#include "core/nurvodmform.h"

ThljlForm *hljlForm = nullptr;

RecordListSpec ThljlForm::listSpec()
{
    RecordListSpec s;
    s.instanceName = QStringLiteral("hljlForm");
    s.caption = QStringLiteral("护理记录");
    s.size = QSize(812, 546);
    s.datasetName = QStringLiteral("ADOQ_lrhlqk");
    s.table = QStringLiteral("老人护理");
    s.dateField = QStringLiteral("日期");
    s.dateLabel = QStringLiteral("护理日期：");
    const ListCondition name = CareNameCondition(QStringLiteral("老人姓名："));
    s.conditions = {name};
    // By position: the dataset's first two columns are hidden and the next four get these widths.
    s.columns = CareColumns(2, {90, 90, 222, 360});
    s.addCaption = QStringLiteral("护理");
    s.addRight = QStringLiteral("增加护理记录");
    s.modifyRight = QStringLiteral("修改护理记录");
    s.deleteRight = QStringLiteral("删除护理记录");
    s.deleteQuestion = QStringLiteral("确定删除该护理记录吗？");
    s.report = CareReports::nursing();
    s.exportColumns = {{QStringLiteral("日期")}, {QStringLiteral("老人")}, {QStringLiteral("健康情况")},
                       {QStringLiteral("护理及用药情况")}};
    return s;
}

ResidentTabSpec ThljlForm::tabSpec(RecordEditor *editor)
{
    ResidentTabSpec t;
    t.tab = QStringLiteral("护理记录");
    t.grid = 5;
    // The tab has a dataset of its own, apart from the list's. The data module must exist before
    // this call, as its pointer is used without a check.
    t.dataset = nurvoDMForm->ADOQ_mainlrhl;
    t.table = QStringLiteral("老人护理");
    t.editor = editor;
    t.deleteQuestion = listSpec().deleteQuestion;
    // Called when a button is used, so the state is read afresh each time: "试住", "入住" and "请假" may
    // act.
    t.mayAct = &CareState::requireSelectedActive;
    t.report = CareReports::nursing();
    return t;
}

ThljlForm::ThljlForm(QWidget *parent) : RecordListWindow(listSpec(), parent)
{
    if (!hljlForm)
        hljlForm = this;
}

ThljlForm::~ThljlForm()
{
    if (hljlForm == this)
        hljlForm = nullptr;
}
