/*
 * Maps the twenty dictionary tables to indexes and reads their entries for drop-down lists. A
 * caller's name is first looked up by indexOf, and the matching text from kAll goes into the SQL,
 * because a table name cannot be bound as a parameter. FillDictionaryList and the function
 * returned by filler both end up in entries.
 */
#include "settings/dictionaries.h"

#include "core/nurvodmform.h"
#include "platform/dataset.h"

#include <QComboBox>
#include <memory>

namespace Dictionaries {
const Entry kAll[kCount] = {
    {u"本人成分", "ADODS_brcf"},   {u"部门", "ADODS_bm"},         {u"房间类型", "ADODS_fjlx"},
    {u"房间朝向", "ADODS_fjcx"},   {u"奖惩类型", "ADODS_jclx"},   {u"媒介渠道", "ADODS_mjqd"},
    {u"民族", "ADODS_mz"},         {u"神智情况", "ADODS_szqk"},   {u"事故类别", "ADODS_sglb"},
    {u"现金记账项目", "ADODS_xjjzxm"}, {u"信仰", "ADODS_xy"},     {u"学历", "ADODS_xl"},
    {u"医疗保险", "ADODS_ylbx"},   {u"与老人关系", "ADODS_lrgx"}, {u"政治面貌", "ADODS_zzmm"},
    {u"职务", "ADODS_zw"},         {u"主要疾病", "ADODS_zyjb"},   {u"咨询方式", "ADODS_zxfs"},
    {u"咨询意向", "ADODS_zxyx"},   {u"自理情况", "ADODS_zlqk"},
};

QString table(int dictIndex)
{
    // Index 0 gives 本人成分 and 19 gives 自理情况; -1 or 20 gives empty text, which selectAllSql passes
    // on as empty SQL.
    if (dictIndex < 0 || dictIndex >= kCount)
        return QString();
    return QString::fromUtf16(kAll[dictIndex].table);
}

int indexOf(const QString &name)
{
    for (int i = 0; i < kCount; ++i) {
        if (name == QString::fromUtf16(kAll[i].table))
            return i;
    }
    return -1;
}

QString selectAllSql(int dictIndex)
{
    const QString t = table(dictIndex);
    return t.isEmpty() ? QString() : QStringLiteral("select * from [") + t + u']';
}

namespace {
// The table name comes from the fixed list above, never from the caller's text.
QString entriesSql(int dictIndex)
{
    return QStringLiteral("select [内容] from [") + table(dictIndex) + QStringLiteral("] order by [编号]");
}
}

QStringList entries(const QString &name)
{
    const int i = indexOf(name);
    if (i < 0)
        return {};
    std::unique_ptr<Dataset> own;
    // Without the data module a temporary dataset is used, which own keeps alive until the return.
    Dataset *list = nurvoDMForm ? nurvoDMForm->ADODS_list : (own = std::make_unique<Dataset>()).get();
    list->setSql(entriesSql(i));
    QStringList out;
    if (list->open()) {
        for (int r = 0; r < list->rowCount(); ++r)
            out.append(list->value(r, QStringLiteral("内容")).toString());
    }
    list->close();
    return out;
}

std::function<QStringList()> filler(const char *table)
{
    if (!table)
        return {};
    // The closure holds its own copy of the name and queries at each call, so changed entries show
    // up.
    return [name = QString::fromUtf8(table)] { return entries(name); };
}
}

bool FillDictionaryList(QComboBox *list, const QString &table, bool asCondition)
{
    // Tested first, so that an unknown name does not leave 所有 alone in the list.
    if (Dictionaries::indexOf(table) < 0)
        return false;
    if (asCondition)
        list->addItem(QStringLiteral("所有"));
    list->addItems(Dictionaries::entries(table));
    return true;
}
