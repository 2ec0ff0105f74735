/*
 * Shows the residents in arrears as a searchable, printable and exportable list. The window
 * displays the dataset ADODS_lrqfqd owned by nurvoDMForm, so the rows outlive a single showing and
 * must be refilled on opening. OpenArrearsList does that in a fixed order: close the rows, rebuild
 * them under the wait window, open them, lay out the grid, then run the window modally.
 */
#include "charges/lrqfqdform.h"

#include "admin/ysgcform.h"
#include "charges/feelinearrears.h"
#include "charges/lrqfqdreportform.h"
#include "core/nurvodmform.h"
#include "platform/dataset.h"
#include "platform/modal.h"

#include <QLabel>
#include <QLineEdit>

TlrqfqdForm *lrqfqdForm = nullptr;

namespace {
RecordListSpec arrearsList()
{
    RecordListSpec s;
    s.instanceName = QStringLiteral("lrqfqdForm");
    s.caption = QStringLiteral("老人欠费清单");
    s.size = QSize(860, 520);
    s.datasetName = QStringLiteral("ADODS_lrqfqd");
    s.sql = TnurvoDMForm::fixedSql(QStringLiteral("ADODS_lrqfqd"));
    ListCondition search = ListCondition::typed({QStringLiteral("合同号"), QStringLiteral("老人"), QStringLiteral("楼宇"),
                                                 QStringLiteral("房间"), QStringLiteral("床位")},
                                                QStringLiteral("老人查询："), QStringLiteral("Edit1"), 160);
    search.immediate = true;
    s.conditions = {search};
    s.queryButton = false;
    // [序号], [合同号], [老人], [性别], [楼宇], [房间], [床位], [欠费金额], [说明]
    s.columns = {ColumnSpec(QString(), -1, true), {QString(), 80}, {QString(), 80}, {QString(), 50}, {QString(), 80},
                 {QString(), 70}, {QString(), 50}, {QString(), 80}, {QString(), 310}};
    s.report = TlrqfqdreportForm::spec();
    // The last value marks the money column: it is true for 欠费金额 alone, where qstrcmp returns 0.
    for (const char *field : {"合同号", "老人", "性别", "楼宇", "房间", "床位", "欠费金额", "说明"})
        s.exportColumns.append({QString::fromUtf8(field), QString(), qstrcmp(field, "欠费金额") == 0});
    return s;
}
}

TlrqfqdForm::TlrqfqdForm(QWidget *parent) : RecordListWindow(arrearsList(), parent)
{
    if (nurvoDMForm)
        setList(nurvoDMForm->ADODS_lrqfqd);
    Edit1 = textCondition(QStringLiteral("Edit1"));
    if (!lrqfqdForm)
        lrqfqdForm = this;
}

TlrqfqdForm::~TlrqfqdForm()
{
    if (lrqfqdForm == this)
        lrqfqdForm = nullptr;
}

bool TlrqfqdForm::exportTo(const QString &path)
{
    return ExportRows::writeCsv(path, list(), spec().exportColumns);
}

// Does not call the base version, so the report holds just what TlrqfqdreportForm::spec describes,
// including its count and sum.
void TlrqfqdForm::fillReport(ListReport &)
{
}

bool OpenArrearsList()
{
    // A new window registers itself in lrqfqdForm and is not deleted here, so the next call reuses
    // it, which is why filter and conditions are reset.
    TlrqfqdForm *window = lrqfqdForm ? lrqfqdForm : new TlrqfqdForm;
    Dataset *rows = window->list();
    rows->clearFilter();
    rows->close();
    const bool built = ShowWaitWindow(QStringLiteral("正在统计"), QStringLiteral("正在统计，请稍候......"), true,
                                      [] { return RebuildArrearsList(); });
    if (!built)
        return false;
    if (!rows->isOpen())
        rows->open();
    window->layoutGrid();
    rows->first();
    window->resetConditions();
    window->exportStatus->hide();
    Modal::exec(window);
    return true;
}
