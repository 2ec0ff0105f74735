/*
 * Empties the business tables and frees the rooms after a confirmation. BitBtn1Click asks, then
 * runs CleanUpData under the wait window; the dashboard is reset after a commit, since the data
 * behind it is gone. Room rows are kept and updated, while the tables in CleanedTables lose their
 * rows.
 */
#include "admin/sjqlform.h"

#include "admin/programconnection.h"
#include "admin/ysgcform.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/messages.h"

TsjqlForm *sjqlForm = nullptr;

TsjqlForm::TsjqlForm(QWidget *parent)
    : TaskForm(QStringLiteral("sjqlForm"), QStringLiteral("数据清理"), QStringLiteral("开始清理"), Qt::red,
               {QStringLiteral("    "), QStringLiteral("    系统数据只能清理一次，请慎重使"),
                QStringLiteral("用本功能。本功能清除老人信息、老人"), QStringLiteral("银行、现金记账、老人请假、老人事故"),
                QStringLiteral("、特殊服务、缴费明细等信息，系统各"), QStringLiteral("项基本档案各项数据不在清理范围，继"),
                QStringLiteral("续保留。如需清除请用户自行删除。")},
               QSize(224, 175), parent)
{
    if (!sjqlForm)
        sjqlForm = this;
}

TsjqlForm::~TsjqlForm()
{
    if (sjqlForm == this)
        sjqlForm = nullptr;
}

const QStringList &CleanedTables()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid while
    // the program runs.
    static const QStringList tables = {
        QStringLiteral("办理退住"), QStringLiteral("缴费单号"), QStringLiteral("来访登记"), QStringLiteral("老人初始费"),
        QStringLiteral("老人护理"), QStringLiteral("老人缴费明细"), QStringLiteral("老人亲属"), QStringLiteral("老人请假"),
        QStringLiteral("老人事故"), QStringLiteral("老人特殊服务"), QStringLiteral("老人现金记账"), QStringLiteral("老人信息"),
        QStringLiteral("老人银行明细"), QStringLiteral("商品进退单"), QStringLiteral("员工奖惩"), QStringLiteral("员工请假"),
        QStringLiteral("咨询接待"),
    };
    return tables;
}

bool CleanUpData()
{
    // Each early return below leaves this transaction uncommitted, which is what undoes the steps
    // already run.
    Transaction t;
    if (!t.active())
        return false;
    Query q;
    // One Query serves every statement: the text is replaced first, then its parameters are set by
    // name.
    auto run = [&q](const QString &sql, const QVariantMap &params = {}) {
        q.setSql(sql);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.setParam(it.key(), it.value());
        return q.exec();
    };
    QVariantMap empty;
    // Gives ht1 to ht8, matching the eight 合同 columns of the update, which has no where clause and
    // so reaches every room.
    for (int slot = 1; slot <= 8; ++slot)
        empty.insert(QStringLiteral("ht%1").arg(slot), QStringLiteral(""));
    if (!run(QStringLiteral("update [房间信息] set [合同1]=:ht1,[合同2]=:ht2,[合同3]=:ht3,[合同4]=:ht4,"
                            "[合同5]=:ht5,[合同6]=:ht6,[合同7]=:ht7,[合同8]=:ht8"),
             empty))
        return false;
    // An empty or Null slot is no bed and stays as it is; every bed becomes free.
    for (int slot = 1; slot <= 8; ++slot)
        if (!run(QStringLiteral("update [房间信息] set [%1床]=:zt1 where [%1床]<>:zt2").arg(slot),
                 {{QStringLiteral("zt1"), QStringLiteral("空闲")}, {QStringLiteral("zt2"), QStringLiteral("")}}))
            return false;
    // A table name cannot be a bound parameter, so it is put into the text; the names come from
    // the fixed list above.
    for (const QString &table : CleanedTables())
        if (!run(QStringLiteral("Delete From [%1]").arg(table)))
            return false;
    // A commit that fails gives false as well, so true means the deletions are stored.
    return t.commit();
}

void TsjqlForm::BitBtn1Click()
{
    // Every resident and every account goes: one click is not enough for that.
    if (!Messages::question(QStringLiteral("数据清理将删除所有老人及业务数据，确定清理吗？")))
        return;
    const bool done = ShowWaitWindow(QStringLiteral("清理数据"), QStringLiteral("正在清理，请稍候......"), false, [] {
        if (!CleanUpData())
            return false;
        ResetMainDashboard();
        return true;
    });
    if (!done)
        return;
    Messages::warning(QStringLiteral("数据清理完毕！"));
    accept();
}
