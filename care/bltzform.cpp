/*
 * Describes the 办理退住 list, with its query, key, columns, report and export, and hands that
 * description to RecordListWindow, which is built from it. The first window made also becomes the
 * shared bltzForm.
 */
#include "care/bltzform.h"

#include "care/carereports.h"

TbltzForm *bltzForm = nullptr;

RecordListSpec TbltzForm::listSpec()
{
    RecordListSpec s;
    s.instanceName = QStringLiteral("bltzForm");
    s.caption = QStringLiteral("办理退住");
    s.size = QSize(794, 526);
    s.datasetName = QStringLiteral("ADODS_bltz");
    s.sql = QStringLiteral("select * from [办理退住] order by [合同号]");
    s.table = QStringLiteral("办理退住");
    s.keyField = QStringLiteral("合同号");
    s.columns = CareColumns(0, {70, 70, 50, 70, 70, 70, 70, 70, 50, 150});
    s.addCaption = QStringLiteral("办理");
    s.canDelete = false;
    s.report = CareReports::departures();
    s.reportHeading = false;
    for (const char *field : {"合同号", "姓名", "性别", "退住日期", "退住类型", "入住日期", "楼宇", "房间", "床位", "说明"})
        s.exportColumns.append(ExportColumn(QString::fromUtf8(field)));
    return s;
}

TbltzForm::TbltzForm(QWidget *parent) : RecordListWindow(listSpec(), parent)
{
    if (!bltzForm)
        bltzForm = this;
}

TbltzForm::~TbltzForm()
{
    // A further window leaves the pointer alone, so its end must not clear the first one's.
    if (bltzForm == this)
        bltzForm = nullptr;
}
