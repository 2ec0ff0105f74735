/*
 * Edits the price of one special service, keyed by its code. The work is done in FeeEditorBase,
 * which gets the statements here.
 */
#include "settings/tsfyszform.h"

TtsfyszForm *tsfyszForm = nullptr;

// "xm" and "jg" must match the name and price parameters in both the insert and the update.
TtsfyszForm::TtsfyszForm(QWidget *parent)
    : FeeEditorBase(QStringLiteral("tsfyszForm"), QStringLiteral("特殊费用设置"),
                    {QStringLiteral("insert into [特殊费用信息] ([编码],[项目],[价格],[说明]) values(:bm,:xm,:jg,:sm)"),
                     QStringLiteral("update [特殊费用信息] set [项目]=:xm,[价格]=:jg,[说明]=:sm where [编码]=:bm"),
                     QStringLiteral("select * from [特殊费用信息] where [编码]=:bm"), QStringLiteral("xm"),
                     QStringLiteral("jg"), QStringLiteral("价格"), QStringLiteral("价格")},
                    parent)
{
    tsfyszForm = this;
    build(QStringLiteral("项目："), QStringLiteral("价格："), QSize(248, 230));
}

TtsfyszForm::~TtsfyszForm()
{
    if (tsfyszForm == this)
        tsfyszForm = nullptr;
}
