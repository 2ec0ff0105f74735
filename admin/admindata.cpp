/*
 * Builds the datasets that the operators window and its editor share, each with its SQL set but
 * none opened here. Callers reach them through adminData(), and where a query names :czry they
 * bind it before opening.
 */
#include "admin/admindata.h"

TadminData::TadminData(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("adminData"));
    ADODS_gzry = new Dataset(QStringLiteral("ADODS_gzry"), this);
    ADODS_gzry->setSql(QStringLiteral("select [操作人员] from [操作人员] where [操作人员]<>'超级用户'"));
    ADOQ_czqx = new Dataset(QStringLiteral("ADOQ_czqx"), this);
    ADOQ_czqx->setSql(QStringLiteral("select [操作人员],[系统功能类别],[系统功能名称],[操作权限] from [工作人员操作权限] "
                                     "where [操作人员]=:czry"));
    // One row per operator and function (a unique index holds it).
    ADOQ_czqx->setUpdateTable(QStringLiteral("工作人员操作权限"), {QStringLiteral("操作人员"), QStringLiteral("系统功能名称")});
    ADOQ_czqx->setBatchMode(true);
    ADODS_gzqx = new Dataset(QStringLiteral("ADODS_gzqx"), this);
    ADODS_gzqx->setSql(QStringLiteral("select * from [操作权限集合表]"));
    ADOQ_findsamery = new Dataset(QStringLiteral("ADOQ_findsamery"), this);
    ADOQ_findsamery->setSql(QStringLiteral("select * from [操作人员] where [操作人员]=:czry"));
}

void TadminData::closeAll()
{
    // Finds the datasets through their parent, so one added later with this object as its parent
    // is closed too.
    for (Dataset *ds : findChildren<Dataset *>(Qt::FindDirectChildrenOnly))
        ds->close();
}

TadminData *adminData()
{
    static TadminData *data = new TadminData;
    return data;
}
