/*
 * Keeps the name of the working operator and decides whether that operator may use a function.
 * RequireRight is the central check: the built-in operator passes at once, others are looked up by
 * operator and function name through a shared dataset of the data module. RequireWindowRight only
 * adds the wording, and the record windows reach the same check through FormRights, installed
 * during static initialisation.
 */
#include "core/rights.h"

#include "core/nurvodmform.h"
#include "platform/forms/formrights.h"
#include "platform/messages.h"

namespace {
// The record windows of every subsystem ask the one rights check of the program.
const bool kFormRightsInstalled = (FormRights::install(&RequireRight), true);
}

QString &currentOperator()
{
    // Created at the first call and shared by all callers; the reference lets the login windows
    // assign the name directly. It is empty until then.
    static QString name;
    return name;
}

bool IsSuperOperator()
{
    return currentOperator() == kSuperOperator;
}

const QStringList &RightsFunctionNames()
{
    static const QStringList names = {
        QStringLiteral("咨询接待"), QStringLiteral("来访登记"), QStringLiteral("床位查询"),
        QStringLiteral("老人查询"), QStringLiteral("入住管理"), QStringLiteral("请假管理"),
        QStringLiteral("特殊服务"), QStringLiteral("办理退住"), QStringLiteral("护理记录"),
        QStringLiteral("事故记录"), QStringLiteral("生日提醒"), QStringLiteral("媒介渠道对比"),
        QStringLiteral("费用结算及续费"), QStringLiteral("备用金缴费"), QStringLiteral("入住缴费"),
        QStringLiteral("退住结款"), QStringLiteral("现金记账"), QStringLiteral("老人银行"),
        QStringLiteral("老人银行清单"), QStringLiteral("缴费明细查询"), QStringLiteral("老人欠费清单"),
        QStringLiteral("员工管理"), QStringLiteral("员工请假"), QStringLiteral("员工奖惩"),
        QStringLiteral("货品档案"), QStringLiteral("入库管理"), QStringLiteral("出库管理"),
        QStringLiteral("出入库统计"), QStringLiteral("系统设置"), QStringLiteral("操作权限"),
        QStringLiteral("数据备份"), QStringLiteral("数据恢复"), QStringLiteral("数据压缩"),
        QStringLiteral("数据清理"),
        QStringLiteral("增加老人信息"), QStringLiteral("修改老人信息"), QStringLiteral("作废老人信息"),
        QStringLiteral("删除老人信息"),
        QStringLiteral("增加请假记录"), QStringLiteral("修改请假记录"), QStringLiteral("删除请假记录"),
        QStringLiteral("增加特殊服务"), QStringLiteral("修改特殊服务"), QStringLiteral("删除特殊服务"),
        QStringLiteral("增加护理记录"), QStringLiteral("修改护理记录"), QStringLiteral("删除护理记录"),
        QStringLiteral("增加事故记录"), QStringLiteral("修改事故记录"), QStringLiteral("删除事故记录"),
        QStringLiteral("增加现金记账"), QStringLiteral("修改现金记账"), QStringLiteral("删除现金记账"),
    };
    return names;
}

bool RequireRight(const QString &functionName, const QString &wording)
{
    if (IsSuperOperator())
        return true;
    // Refusal is the starting point: without the data module, after a failed query or with no
    // matching row, it stays false.
    bool granted = false;
    if (nurvoDMForm) {
        Dataset *q = nurvoDMForm->ADOQ_findgzqx;
        // The dataset is shared, so it is closed and given its SQL and both parameters afresh at
        // each check, then closed again.
        q->close();
        q->setSql(TnurvoDMForm::fixedSql(QStringLiteral("ADOQ_findgzqx")));
        q->setParam(QStringLiteral("czry"), currentOperator());
        q->setParam(QStringLiteral("gnmc"), functionName);
        if (q->open() && q->rowCount() > 0) {
            q->first();
            const QVariant v = q->value(QStringLiteral("操作权限"));
            // A null counts as refused, as does 0; a stored 1 or -1 grants the right.
            granted = !v.isNull() && v.toInt() != 0;
        }
        q->close();
    }
    if (!granted)
        Messages::error(QStringLiteral("对不起，您无权进行") + wording + QStringLiteral("！"));
    return granted;
}

bool RequireWindowRight(const QString &functionName)
{
    // For "床位查询" the refusal reads "对不起，您无权进行床位查询操作！".
    return RequireRight(functionName, functionName + QStringLiteral("操作"));
}
