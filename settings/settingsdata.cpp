/*
 * Builds the settings datasets once and keeps them in one shared object, each with its own
 * statement. Lists that map to a single table also get that table and its key as update target,
 * while the joined floor list and the two building lookups get none. The editors use the lookups
 * in their validate steps, passing the parameter with each call.
 */
#include "settings/settingsdata.h"

#include "settings/dictionaries.h"

namespace SettingsSql {
// The join leaves out floors whose building number matches no building. OpenFloorGrid relies on
// the column order.
const QString floorList = QStringLiteral(
    "select [楼宇名称],[楼层编号],[楼层名称],[主管护工],[楼层信息].[说明] from [楼层信息],[楼宇信息] "
    "where [楼层信息].[楼宇编号]=[楼宇信息].[楼宇编号] order by [楼层编号]");
// Selects by name, so buildings that share a name would each show the floors of both.
const QString floorNamesOfBuilding = QStringLiteral(
    "select [楼层名称] from [楼层信息],[楼宇信息] where [楼层信息].[楼宇编号]=[楼宇信息].[楼宇编号] "
    "and [楼宇名称]=:lymc order by [楼层编号]");
// The alias 楼宇 is the column name that the tree filter uses, and OpenRoomGrid relies on the column
// order.
const QString roomList = QStringLiteral(
    "select [楼宇名称] as [楼宇],[楼层],[房间],[类型],[朝向],[1床],[2床],[3床],[4床],[5床],[6床],[7床],[8床],"
    "[房间信息].[说明],[床位数],"
    "[合同1],[合同2],[合同3],[合同4],[合同5],[合同6],[合同7],[合同8] from [房间信息],[楼宇信息] "
    "where [房间信息].[楼宇编号]=[楼宇信息].[楼宇编号] order by [房间]");
}

namespace {
Dataset *make(QObject *parent, const char *name, const QString &sql, const QString &table = QString(),
              const QStringList &keys = {})
{
    // The parent owns the dataset, so nothing else has to delete it.
    auto *d = new Dataset(QString::fromLatin1(name), parent);
    d->setSql(sql);
    if (!table.isEmpty())
        d->setUpdateTable(table, keys);
    return d;
}
}

TsettingsData::TsettingsData(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("settingsData"));
    ADODS_lyxx = make(this, "ADODS_lyxx", QStringLiteral("select * from [楼宇信息] order by [楼宇编号]"),
                      QStringLiteral("楼宇信息"), {QStringLiteral("楼宇编号")});
    ADODS_lcxx = make(this, "ADODS_lcxx", SettingsSql::floorList);
    ADOQ_lymcxx = make(this, "ADOQ_lymcxx", QStringLiteral("select * from [楼宇信息] where [楼宇名称]=:lymc"));
    ADOQ_lybhxx = make(this, "ADOQ_lybhxx", QStringLiteral("select * from [楼宇信息] where [楼宇编号]=:lybh"));
    ADODS_hljbxx = make(this, "ADODS_hljbxx", QStringLiteral("select * from [护理级别信息]"),
                        QStringLiteral("护理级别信息"), {QStringLiteral("护理级别")});
    ADODS_csfyxx = make(this, "ADODS_csfyxx", QStringLiteral("select * from [初始费用信息] order by [编码]"),
                        QStringLiteral("初始费用信息"), {QStringLiteral("编码")});
    ADODS_tsfyxx = make(this, "ADODS_tsfyxx", QStringLiteral("select * from [特殊费用信息] order by [编码]"),
                        QStringLiteral("特殊费用信息"), {QStringLiteral("编码")});
    ADODS_jdfyxx = make(this, "ADODS_jdfyxx", QStringLiteral("select * from [阶段费用信息] order by [编码]"),
                        QStringLiteral("阶段费用信息"), {QStringLiteral("编码")});
    // Appended in the order of kAll, so a list position is the dictIndex that callers pass.
    for (int i = 0; i < Dictionaries::kCount; ++i)
        m_dictionaries.append(make(this, Dictionaries::kAll[i].dataset, Dictionaries::selectAllSql(i),
                                   Dictionaries::table(i), {QStringLiteral("编号")}));
}

Dataset *TsettingsData::dictionary(int dictIndex) const
{
    // An index outside the list, negative ones included, gives nullptr instead of a failed
    // assertion.
    return m_dictionaries.value(dictIndex, nullptr);
}

Dataset *TsettingsData::dictionary(const QString &table) const
{
    return dictionary(Dictionaries::indexOf(table));
}

TsettingsData *settingsData()
{
    // Made on the first call and without a parent, so it is not destroyed at exit and code that
    // runs late can still reach it.
    static auto *data = new TsettingsData;
    return data;
}
