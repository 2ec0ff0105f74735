/*
 * Describes the leave list and the matching main window tab through two specs that the shared list
 * and tab code reads. The delete logic sits in static functions, so the list's overrides and the
 * tab's function pointers run the same code. deletable turns down settled leaves, deleteLeave
 * notes the contract and ends a leave that is still open, and afterLeaveDeleted uses the noted
 * contract to refresh the dashboard.
 */
#include "care/lrqjform.h"

#include "care/carereports.h"
#include "care/carestate.h"
#include "core/nurvodmform.h"
#include "platform/messages.h"

TlrqjForm *lrqjForm = nullptr;

namespace {
// The resident whose leave was deleted last, for the dashboard once the delete is committed.
QString &deletedFor()
{
    // Built on first use and kept between calls, because afterLeaveDeleted is given no row to read
    // the contract from.
    static QString contract;
    return contract;
}
}

RecordListSpec TlrqjForm::listSpec()
{
    RecordListSpec s;
    s.instanceName = QStringLiteral("lrqjForm");
    s.caption = QStringLiteral("请假管理");
    s.datasetName = QStringLiteral("ADOQ_lrqj");
    s.table = QStringLiteral("老人请假");
    s.dateField = QStringLiteral("报假日期");
    s.dateLabel = QStringLiteral("请假日期：");
    ListCondition state = ListCondition::choice(
        QStringLiteral("状态"), QStringLiteral("状态："), QStringLiteral("ComboBox1"),
        {QStringLiteral("所有状态"), QStringLiteral("请假"), QStringLiteral("已销假"), QStringLiteral("已结算")});
    state.immediate = true;
    s.conditions = {CareNameCondition(QStringLiteral("老人姓名：")), state};
    s.columns = CareColumns(2, {70, 50, 70, 70, 70, 70, 50});
    s.columns.append(ColumnSpec(QString(), -1, true));
    s.columns += CareColumns(0, {150, 70, 70, 70, 70});
    s.addCaption = QStringLiteral("请假");
    s.addRight = QStringLiteral("增加请假记录");
    s.modifyRight = QStringLiteral("修改请假记录");
    s.deleteRight = QStringLiteral("删除请假记录");
    s.deleteQuestion = QStringLiteral("确定删除该请假记录吗？");
    s.report = CareReports::leaves();
    for (const char *field : {"老人", "状态", "楼宇", "房间", "报假日期", "销假日期", "天数", "说明", "办理人", "操作日期",
                              "退款日期", "退款单号"})
        s.exportColumns.append(ExportColumn(QString::fromUtf8(field)));
    return s;
}

ResidentTabSpec TlrqjForm::tabSpec(RecordEditor *editor)
{
    ResidentTabSpec t;
    t.tab = QStringLiteral("请假管理");
    t.grid = 4;
    t.dataset = nurvoDMForm->ADOQ_mainlrqj;
    t.table = QStringLiteral("老人请假");
    t.editor = editor;
    // Taken from the list's spec so that both places ask the same question.
    t.deleteQuestion = listSpec().deleteQuestion;
    t.deleteAllowed = &TlrqjForm::deletable;
    t.deleteEffects = &TlrqjForm::deleteLeave;
    t.afterDelete = &TlrqjForm::afterLeaveDeleted;
    // A new leave only for a resident who is in; the others while in or away.
    t.mayAct = [](const QString &caption) {
        if (caption == QStringLiteral("增加"))
            return CareState::requireSelectedIn({QStringLiteral("入住")});
        return CareState::requireSelectedIn({QStringLiteral("入住"), QStringLiteral("请假")});
    };
    t.report = CareReports::leaves();
    return t;
}

bool TlrqjForm::deletable(const Dataset &row)
{
    // Only this one state blocks a delete; any other text, even an empty one, lets it go on.
    if (row.text(QStringLiteral("状态")) != QStringLiteral("已结算"))
        return true;
    Messages::warning(QStringLiteral("已结算的请假记录不允许删除！"));
    return false;
}

bool TlrqjForm::deleteLeave(const Dataset &row)
{
    const QString contract = row.text(QStringLiteral("合同号"));
    // Noted before the early return below, so that deleting a closed leave refreshes the dashboard
    // too.
    deletedFor() = contract;
    // A return date means the leave has already ended, so the resident's present state stays
    // untouched. Without one, the result of endLeave decides whether this step succeeds.
    if (!row.value(QStringLiteral("销假日期")).isNull())
        return true;
    return CareState::endLeave(contract, row.value(QStringLiteral("编号")).toInt());
}

void TlrqjForm::afterLeaveDeleted()
{
    // deletedFor returns a reference, so it must be read here before the next line empties it.
    CareState::showOnDashboard(deletedFor());
    deletedFor().clear();
}

TlrqjForm::TlrqjForm(QWidget *parent) : RecordListWindow(listSpec(), parent)
{
    if (!lrqjForm)
        lrqjForm = this;
}

TlrqjForm::~TlrqjForm()
{
    // Destroying a second window leaves the pointer to the registered one in place.
    if (lrqjForm == this)
        lrqjForm = nullptr;
}
