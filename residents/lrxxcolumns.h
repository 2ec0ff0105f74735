// Which control of the resident record window holds which column of [老人信息], shared by
// the opening that fills the controls and the save that writes them.
#pragma once

namespace ResidentColumns {
struct TextColumn {
    const char16_t *column;
    int edit;          // Edit<n>
    const char *param; // the save's parameter
};
inline constexpr TextColumn kTexts[] = {
    {u"姓名", 2, "xm"},       {u"卡号", 3, "kh"},       {u"身份证号", 4, "sfzh"}, {u"手机", 5, "sj"},
    {u"户籍", 6, "hj"},       {u"脉搏", 7, "mb"},       {u"血压", 8, "xya"},      {u"过敏药物", 9, "gmyw"},
    {u"主治医院", 10, "zzyy"}, {u"主治医师", 11, "zzys"}, {u"现在病史", 12, "xzbs"}, {u"医院电话", 13, "yydh"},
    {u"饮食特点", 14, "ystd"}, {u"性格心理", 15, "xgxl"}, {u"嗜好", 16, "sh"},       {u"特殊要求", 17, "tsyq"},
    {u"异常表现", 18, "ycbx"}, {u"说明", 23, "sm"},
};

struct ListColumn {
    const char16_t *column;
    int combo;                  // ComboBox<n>
    const char16_t *dictionary; // nullptr: not a dictionary list
    const char *param;
};
inline constexpr ListColumn kLists[] = {
    {u"媒介渠道", 1, u"媒介渠道", "mjqd"}, {u"信仰", 2, u"信仰", "xy"},         {u"民族", 3, u"民族", "mz"},
    {u"政治面貌", 4, u"政治面貌", "zzmm"}, {u"成分", 5, u"本人成分", "cf"},     {u"自理情况", 6, u"自理情况", "zlqk"},
    {u"神智", 7, u"神智情况", "sz"},       {u"主要疾病", 8, u"主要疾病", "zyjb"}, {u"护理级别", 9, nullptr, "hljb"},
    {u"护理员", 10, nullptr, "hly"},       {u"医疗保险", 11, u"医疗保险", "ylbx"},
};
constexpr int kFreeTextList = 8; // 主要疾病: typed, the dictionary only suggests
constexpr int kLevelList = 9;
constexpr int kCarerList = 10;
}
