/*
 * Holds the datasets that the windows share, together with the fixed SQL most of them run. The
 * constructor creates each one as a direct child and looks its text up by name in a single table;
 * it opens none of them. A user of a dataset supplies its parameters, if it has any, and opens it.
 * Connecting and disconnecting both close every child dataset first, so no rows are carried from
 * one database to the next.
 */
#include "core/nurvodmform.h"

#include "platform/database.h"

#include <QHash>

// The constructor does not set this pointer, so whoever creates the module has to assign it.
// TmrtxForm tests it for null in its constructor and in FormClose.
TnurvoDMForm *nurvoDMForm = nullptr;

namespace {
// In this table the ADOQ_ texts all take parameters and the ADODS_ texts take none. ADOQ_fjbhxx,
// for example, needs :fj before it is opened, while ADODS_lymc can be opened as it stands.
const QHash<QString, QString> &sqlTable()
{
    // Built on the first call and kept for the rest of the run. The key must equal the name that
    // the constructor looks up, letter case included. Some texts are deliberately narrow: a status
    // condition written here decides which rows every user of that dataset sees, so changing one
    // affects all of them.
    static const QHash<QString, QString> table = {
        {QStringLiteral("ADOQ_findgzqx"), QStringLiteral("select [操作权限] from [工作人员操作权限] where [操作人员]=:czry and [系统功能名称]=:gnmc")},
        {QStringLiteral("ADODS_xtcs"), QStringLiteral("select * from [系统参数]")},
        {QStringLiteral("ADODS_listzxjd"), QStringLiteral("select * from [咨询接待] where [状态]='咨询' and ([预约房间]<>'') and (not [预约撤销])")},
        {QStringLiteral("ADODS_srtx"), QStringLiteral("select * from [生日提醒]")},
        {QStringLiteral("ADODS_yxlrxx"), QStringLiteral("select [合同号],[姓名],[性别],[出生日期] from [老人信息] where [状态]='试住' or [状态]='入住' or [状态]='请假' order by [合同号]")},
        {QStringLiteral("ADODS_yxygxx"), QStringLiteral("select [姓名],[性别],[出生日期] from [员工信息] where [状态]='试用' or [状态]='在职'")},
        {QStringLiteral("ADODS_lrqfqd"), QStringLiteral("select * from [老人欠费清单]")},
        {QStringLiteral("ADODS_jflr"), QStringLiteral("select * from [老人信息] where [状态]='入住' or [状态]='请假' order by [合同号]")},
        {QStringLiteral("ADOQ_lrgzmx"), QStringLiteral("select * from [老人缴费明细] where [合同号]=:hth and [状态]='挂账' order by [编号]")},
        {QStringLiteral("ADODS_listjdfy"), QStringLiteral("select * from [阶段费用信息] order by [编码]")},
        {QStringLiteral("ADOQ_lrjfmxmc"), QStringLiteral("select * from [老人缴费明细] where [合同号]=:hth and [费用名称]=:fymc")},
        {QStringLiteral("ADOQ_lrjffw"), QStringLiteral("select [服务日期],[老人],[服务项目],[金额],[说明] from [老人特殊服务] where [合同号]=:hth and [状态]='新增' order by [服务日期]")},
        {QStringLiteral("ADOQ_lrjfqj"), QStringLiteral("select [老人],[楼宇],[房间],[报假日期],[销假日期],[天数],[说明] from [老人请假] where [合同号]=:hth and [状态]='已销假' order by [报假日期]")},
        {QStringLiteral("ADODS_tmpjfmx1"), QStringLiteral("select * from [临时缴费明细1] ")},
        {QStringLiteral("ADOQ_maintsfw"), QStringLiteral("select * from [老人特殊服务] where [合同号]=:hth order by [服务日期] DESC")},
        {QStringLiteral("ADOQ_mainlrqj"), QStringLiteral("select * from [老人请假] where [合同号]=:hth order by [报假日期] DESC")},
        {QStringLiteral("ADOQ_mainlrhl"), QStringLiteral("select * from [老人护理] where [合同号]=:hth order by [日期] DESC")},
        {QStringLiteral("ADOQ_mainlrsg"), QStringLiteral("select * from [老人事故] where [合同号]=:hth order by [时间] DESC")},
        {QStringLiteral("ADOQ_mainxjjz"), QStringLiteral("select * from [老人现金记账] where [合同号]=:hth and [类型]='现金记账' order by [收款日期] DESC")},
        {QStringLiteral("ADOQ_maincsf"), QStringLiteral("select * from [老人初始费] where [合同号]=:hth order by [编码]")},
        {QStringLiteral("ADOQ_mainlrjf"), QStringLiteral("select * from [老人缴费明细] where [合同号]=:hth order by [日期] DESC")},
        {QStringLiteral("ADOQ_mainlrqs"), QStringLiteral("select * from [老人亲属] where [合同号]=:hth order by [编号]")},
        {QStringLiteral("ADOQ_mainlryh"), QStringLiteral("select * from [老人银行明细] where [合同号]=:hth order by [操作时间] DESC")},
        {QStringLiteral("ADODS_listlrxx"), QStringLiteral("select * from [老人信息] order by [顺序],[合同号]")},
        {QStringLiteral("ADODS_xzlr"), QStringLiteral("select * from [老人信息] order by [顺序],[合同号]")},
        {QStringLiteral("ADOQ_lrxxhth"), QStringLiteral("select * from [老人信息] where [合同号]=:hth")},
        {QStringLiteral("ADODS_lymc"), QStringLiteral("select [楼宇名称] from [楼宇信息] order by [楼宇编号]")},
        {QStringLiteral("ADOQ_fjbhxx"), QStringLiteral("select * from [房间信息] where [房间]=:fj")},
        {QStringLiteral("ADOQ_hljbxx"), QStringLiteral("select * from [护理级别信息] where [护理级别]=:hljb")},
        {QStringLiteral("ADODS_tmplrqs"), QStringLiteral("select * from [临时老人亲属]")},
        {QStringLiteral("ADODS_tmpcsf"), QStringLiteral("select * from [临时初始费]")},
        {QStringLiteral("ADODS_listcsfy"), QStringLiteral("select * from [初始费用信息] order by [编码]")},
        {QStringLiteral("ADODS_maxhth"), QStringLiteral("select max([合同号]) from [老人信息]")},
        {QStringLiteral("ADOQ_lrcsf"), QStringLiteral("select * from [老人初始费] where [合同号]=:hth order by [编码]")},
        {QStringLiteral("ADOQ_lrjfmx"), QStringLiteral("select * from [老人缴费明细] where [合同号]=:hth order by [日期]")},
        {QStringLiteral("ADOQ_lrhl"), QStringLiteral("select * from [老人护理] where [合同号]=:hth order by [日期]")},
        {QStringLiteral("ADOQ_lrqshth"), QStringLiteral("select * from [老人亲属] where [合同号]=:hth")},
        {QStringLiteral("ADODS_tmpjfmx"), QStringLiteral("select * from [临时缴费明细] ")},
        {QStringLiteral("ADODS_zxjd"), QStringLiteral("select * from [咨询接待] order by [咨询日期]")},
        {QStringLiteral("ADOQ_zxjdbhxx"), QStringLiteral("select * from [咨询接待] where [编号]=:bh")},
    };
    // Returning a reference is sound because the static table outlives every caller.
    return table;
}
}

QString TnurvoDMForm::fixedSql(const QString &name)
{
    // An unknown name raises no error: value returns an empty string. A key misspelt in the
    // constructor would therefore leave that dataset without SQL. ADODS_list is a name with no
    // entry.
    return sqlTable().value(name);
}

TnurvoDMForm::TnurvoDMForm(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("nurvoDMForm"));
    // ADOQ_change and ADODS_list get no SQL here, so their user has to set a text before opening
    // them.
    ADOQ_change = new Dataset(QStringLiteral("ADOQ_change"), this);
    ADODS_list = new Dataset(QStringLiteral("ADODS_list"), this);
    // The pattern for the rest: the same name serves as member, dataset name and table key, and
    // the three must be kept in step. Passing this as parent makes the module own the dataset and
    // lets closeAll find it.
    ADOQ_findgzqx = new Dataset(QStringLiteral("ADOQ_findgzqx"), this);
    ADOQ_findgzqx->setSql(fixedSql(QStringLiteral("ADOQ_findgzqx")));
    ADODS_xtcs = new Dataset(QStringLiteral("ADODS_xtcs"), this);
    ADODS_xtcs->setSql(fixedSql(QStringLiteral("ADODS_xtcs")));
    // Lists consultations that are still open, have a room reserved and are not cancelled. A null
    // room fails the SQL comparison too, so such rows are left out.
    ADODS_listzxjd = new Dataset(QStringLiteral("ADODS_listzxjd"), this);
    ADODS_listzxjd->setSql(fixedSql(QStringLiteral("ADODS_listzxjd")));
    // This query and ADODS_lrqfqd read their tables without a filter, so the reminder window shows
    // whatever rows those tables hold.
    ADODS_srtx = new Dataset(QStringLiteral("ADODS_srtx"), this);
    ADODS_srtx->setSql(fixedSql(QStringLiteral("ADODS_srtx")));
    // Counts residents on trial, admitted or on leave. ADODS_jflr below leaves out those on trial
    // (试住), so the two lists can differ in length.
    ADODS_yxlrxx = new Dataset(QStringLiteral("ADODS_yxlrxx"), this);
    ADODS_yxlrxx->setSql(fixedSql(QStringLiteral("ADODS_yxlrxx")));
    ADODS_yxygxx = new Dataset(QStringLiteral("ADODS_yxygxx"), this);
    ADODS_yxygxx->setSql(fixedSql(QStringLiteral("ADODS_yxygxx")));
    ADODS_lrqfqd = new Dataset(QStringLiteral("ADODS_lrqfqd"), this);
    ADODS_lrqfqd->setSql(fixedSql(QStringLiteral("ADODS_lrqfqd")));
    ADODS_jflr = new Dataset(QStringLiteral("ADODS_jflr"), this);
    ADODS_jflr->setSql(fixedSql(QStringLiteral("ADODS_jflr")));
    // Only entries still marked 挂账 for one contract; ADOQ_lrjfmxmc reads the same table by fee
    // name, whatever the status.
    ADOQ_lrgzmx = new Dataset(QStringLiteral("ADOQ_lrgzmx"), this);
    ADOQ_lrgzmx->setSql(fixedSql(QStringLiteral("ADOQ_lrgzmx")));
    ADODS_listjdfy = new Dataset(QStringLiteral("ADODS_listjdfy"), this);
    ADODS_listjdfy->setSql(fixedSql(QStringLiteral("ADODS_listjdfy")));
    ADOQ_lrjfmxmc = new Dataset(QStringLiteral("ADOQ_lrjfmxmc"), this);
    ADOQ_lrjfmxmc->setSql(fixedSql(QStringLiteral("ADOQ_lrjfmxmc")));
    // Takes only services still marked 新增, whereas ADOQ_lrjfqj takes only leaves already marked
    // 已销假.
    ADOQ_lrjffw = new Dataset(QStringLiteral("ADOQ_lrjffw"), this);
    ADOQ_lrjffw->setSql(fixedSql(QStringLiteral("ADOQ_lrjffw")));
    ADOQ_lrjfqj = new Dataset(QStringLiteral("ADOQ_lrjfqj"), this);
    ADOQ_lrjfqj->setSql(fixedSql(QStringLiteral("ADOQ_lrjfqj")));
    ADODS_tmpjfmx1 = new Dataset(QStringLiteral("ADODS_tmpjfmx1"), this);
    ADODS_tmpjfmx1->setSql(fixedSql(QStringLiteral("ADODS_tmpjfmx1")));
    // The nine ADOQ_main datasets from here to ADOQ_mainlryh each take :hth, so moving to another
    // resident means setting it on each and reopening. Seven sort newest first; ADOQ_maincsf sorts
    // by code and ADOQ_mainlrqs by number.
    ADOQ_maintsfw = new Dataset(QStringLiteral("ADOQ_maintsfw"), this);
    ADOQ_maintsfw->setSql(fixedSql(QStringLiteral("ADOQ_maintsfw")));
    ADOQ_mainlrqj = new Dataset(QStringLiteral("ADOQ_mainlrqj"), this);
    ADOQ_mainlrqj->setSql(fixedSql(QStringLiteral("ADOQ_mainlrqj")));
    ADOQ_mainlrhl = new Dataset(QStringLiteral("ADOQ_mainlrhl"), this);
    ADOQ_mainlrhl->setSql(fixedSql(QStringLiteral("ADOQ_mainlrhl")));
    ADOQ_mainlrsg = new Dataset(QStringLiteral("ADOQ_mainlrsg"), this);
    ADOQ_mainlrsg->setSql(fixedSql(QStringLiteral("ADOQ_mainlrsg")));
    // The one ADOQ_main query with a second condition: other types in the same table do not
    // appear.
    ADOQ_mainxjjz = new Dataset(QStringLiteral("ADOQ_mainxjjz"), this);
    ADOQ_mainxjjz->setSql(fixedSql(QStringLiteral("ADOQ_mainxjjz")));
    ADOQ_maincsf = new Dataset(QStringLiteral("ADOQ_maincsf"), this);
    ADOQ_maincsf->setSql(fixedSql(QStringLiteral("ADOQ_maincsf")));
    ADOQ_mainlrjf = new Dataset(QStringLiteral("ADOQ_mainlrjf"), this);
    ADOQ_mainlrjf->setSql(fixedSql(QStringLiteral("ADOQ_mainlrjf")));
    ADOQ_mainlrqs = new Dataset(QStringLiteral("ADOQ_mainlrqs"), this);
    ADOQ_mainlrqs->setSql(fixedSql(QStringLiteral("ADOQ_mainlrqs")));
    ADOQ_mainlryh = new Dataset(QStringLiteral("ADOQ_mainlryh"), this);
    ADOQ_mainlryh->setSql(fixedSql(QStringLiteral("ADOQ_mainlryh")));
    // Has the same SQL as ADODS_xzlr, but each is a dataset of its own, so opening or closing one
    // leaves the other alone.
    ADODS_listlrxx = new Dataset(QStringLiteral("ADODS_listlrxx"), this);
    ADODS_listlrxx->setSql(fixedSql(QStringLiteral("ADODS_listlrxx")));
    ADODS_xzlr = new Dataset(QStringLiteral("ADODS_xzlr"), this);
    ADODS_xzlr->setSql(fixedSql(QStringLiteral("ADODS_xzlr")));
    ADOQ_lrxxhth = new Dataset(QStringLiteral("ADOQ_lrxxhth"), this);
    ADOQ_lrxxhth->setSql(fixedSql(QStringLiteral("ADOQ_lrxxhth")));
    // Has no entry in the table either; its SQL must be set before it is opened.
    ADODS_fjxx = new Dataset(QStringLiteral("ADODS_fjxx"), this);
    ADODS_lymc = new Dataset(QStringLiteral("ADODS_lymc"), this);
    ADODS_lymc->setSql(fixedSql(QStringLiteral("ADODS_lymc")));
    ADOQ_fjbhxx = new Dataset(QStringLiteral("ADOQ_fjbhxx"), this);
    ADOQ_fjbhxx->setSql(fixedSql(QStringLiteral("ADOQ_fjbhxx")));
    ADOQ_hljbxx = new Dataset(QStringLiteral("ADOQ_hljbxx"), this);
    ADOQ_hljbxx->setSql(fixedSql(QStringLiteral("ADOQ_hljbxx")));
    ADODS_tmplrqs = new Dataset(QStringLiteral("ADODS_tmplrqs"), this);
    ADODS_tmplrqs->setSql(fixedSql(QStringLiteral("ADODS_tmplrqs")));
    ADODS_tmpcsf = new Dataset(QStringLiteral("ADODS_tmpcsf"), this);
    ADODS_tmpcsf->setSql(fixedSql(QStringLiteral("ADODS_tmpcsf")));
    ADODS_listcsfy = new Dataset(QStringLiteral("ADODS_listcsfy"), this);
    // An aggregate without grouping returns one row even from an empty table, and its value is
    // then null. A reader has to allow for that before deriving a number from it.
    ADODS_listcsfy->setSql(fixedSql(QStringLiteral("ADODS_listcsfy")));
    ADODS_maxhth = new Dataset(QStringLiteral("ADODS_maxhth"), this);
    ADODS_maxhth->setSql(fixedSql(QStringLiteral("ADODS_maxhth")));
    ADOQ_lrcsf = new Dataset(QStringLiteral("ADOQ_lrcsf"), this);
    ADOQ_lrcsf->setSql(fixedSql(QStringLiteral("ADOQ_lrcsf")));
    // Reads the same rows as ADOQ_mainlrjf but oldest first; ADOQ_lrhl stands in the same relation
    // to ADOQ_mainlrhl.
    ADOQ_lrjfmx = new Dataset(QStringLiteral("ADOQ_lrjfmx"), this);
    ADOQ_lrjfmx->setSql(fixedSql(QStringLiteral("ADOQ_lrjfmx")));
    ADOQ_lrhl = new Dataset(QStringLiteral("ADOQ_lrhl"), this);
    ADOQ_lrhl->setSql(fixedSql(QStringLiteral("ADOQ_lrhl")));
    ADOQ_lrqshth = new Dataset(QStringLiteral("ADOQ_lrqshth"), this);
    ADOQ_lrqshth->setSql(fixedSql(QStringLiteral("ADOQ_lrqshth")));
    // Reads a different table from ADODS_tmpjfmx1, so rows put in one do not show in the other.
    ADODS_tmpjfmx = new Dataset(QStringLiteral("ADODS_tmpjfmx"), this);
    ADODS_tmpjfmx->setSql(fixedSql(QStringLiteral("ADODS_tmpjfmx")));
    ADODS_zxjd = new Dataset(QStringLiteral("ADODS_zxjd"), this);
    ADODS_zxjd->setSql(fixedSql(QStringLiteral("ADODS_zxjd")));
    ADOQ_zxjdbhxx = new Dataset(QStringLiteral("ADOQ_zxjdbhxx"), this);
    ADOQ_zxjdbhxx->setSql(fixedSql(QStringLiteral("ADOQ_zxjdbhxx")));
}

// Closes the datasets before the database is switched. The callback goes to Db::open and its
// result comes back unchanged. Nothing is reopened here, whatever the outcome, so users must open
// the datasets they need again.
QString TnurvoDMForm::connectDatabase(const QString &path, const QString &databasePassword,
                                      const std::function<void()> &whilePasswordIsChecked)
{
    closeAll();
    return Db::open(path, databasePassword, whilePasswordIsChecked);
}

void TnurvoDMForm::disconnectDatabase()
{
    // The datasets go first, so none is still open when the connection is closed.
    closeAll();
    Db::close();
}

bool TnurvoDMForm::connected() const
{
    // Asks Db each time instead of keeping a flag, so it cannot disagree with the connection.
    return Db::isOpen();
}

void TnurvoDMForm::closeAll()
{
    // Covers any dataset created with this module as its direct parent, so a new one needs no
    // registration here. One parented elsewhere, or deeper down, is not closed.
    for (Dataset *ds : findChildren<Dataset *>(Qt::FindDirectChildrenOnly))
        ds->close();
}
