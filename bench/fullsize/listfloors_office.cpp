#include "bench/fullsize/listfloors.h"

#include "bench/common/rows.h"
#include "bench/fullsize/home.h"
#include "platform/database.h"

#include <QElapsedTimer>
#include <QFormLayout>
#include <QLineEdit>
#include <QSize>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <optional>

namespace ListFloors {
namespace {
double since(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e6; }

// The first and the last day of the month so far, and the day after it, as the file holds days.
QString monthStart() { return FullSizeHome::kToday.addDays(1 - FullSizeHome::kToday.day()).toString(Qt::ISODate); }
QString today() { return FullSizeHome::kToday.toString(Qt::ISODate); }
QString tomorrow() { return FullSizeHome::kToday.addDays(1).toString(Qt::ISODate); }

// The columns a payment window shows of a resident; the rest of the record stays hidden.
const QString kResidentColumns = QStringLiteral(
    "[合同号],[状态],[姓名],[性别],[媒介渠道],[入住日期],[护理员],[楼宇],[房间],[床位],[月费用],[日费用],[押金合计],"
    "[床位费],[民族],[出生日期],[自理情况],[护理级别],[成分],[信仰],[身份证号],[户籍],[办理人],[出院日期]");

const QString kOperators = QStringLiteral("select [操作人员] from [操作人员]");
const QString kAllOperators = QStringLiteral("所有人员");

// A window of one grid and its drop-down lists: each list its fixed items, then a select's first column.
struct ListSpec {
    QStringList fixed;
    QString sql;
};

// A floor's work on its kept screen, timed; the screen goes off before and after, untimed,
// as a window is hidden between its openings.
double timed(const QString &name, const std::function<bool(Screen &, QString &)> &fill, QString &why)
{
    Screen &screen = keptScreen(name);
    screen.begin();
    QElapsedTimer t;
    t.start();
    if (!fill(screen, why))
        return -1;
    screen.show();
    const double ms = since(t);
    screen.hide();
    return ms;
}

bool lists(Screen &screen, const QList<ListSpec> &specs, QString &why)
{
    for (const ListSpec &l : specs) {
        if (l.sql.isEmpty())
            screen.list(l.fixed);
        else if (!screen.list(l.fixed, l.sql, {}, why))
            return false;
    }
    return true;
}

double window(const QString &sql, const QVariantList &binds, const QList<ListSpec> &specs, QString &why)
{
    return timed(sql, [&](Screen &screen, QString &failed) { return screen.grid(sql, binds, failed) && lists(screen, specs, failed); },
                 why);
}

Floor residentsIn(const QString &state, const QList<ListSpec> &lists = {})
{
    return {[state, lists](QString &why) {
        return window(QStringLiteral("select %1 from [老人信息] where [状态]=? order by [合同号]").arg(kResidentColumns), {state},
                      lists, why);
    }};
}

// Several selects, each into a grid of its own, on one screen; the first is compared.
Floor grids(const QList<std::pair<QString, QVariantList>> &selects)
{
    return {[selects](QString &why) {
        return timed(selects.value(0).first, [&](Screen &screen, QString &failed) {
            for (const auto &[sql, binds] : selects)
                if (!screen.grid(sql, binds, failed))
                    return false;
            return true;
        }, why);
    }};
}

// A form of captioned fields with nothing read, what a voucher window shows on opening, and
// its drop-down list where it has one.
double fields(QSize size, const QStringList &captions, const std::optional<ListSpec> &list, QString &why)
{
    return timed(captions.join(u' '), [&](Screen &screen, QString &failed) {
        if (!screen.made()) {
            screen.resize(size.width(), size.height());
            auto *form = new QWidget;
            auto *layout = new QFormLayout(form);
            for (const QString &caption : captions)
                layout->addRow(caption, new QLineEdit(form));
            screen.add(form);
        }
        return !list || lists(screen, {*list}, failed);
    }, why);
}

// Every page of the settings window as it opens: the buildings and floors in front; behind them
// the tree and rooms, the four tariffs, the dictionaries (the first in its grid, the other
// nineteen held) and the parameters.
Floor settings()
{
    return {[](QString &why) { return timed(QStringLiteral("settings"), [](Screen &screen, QString &failed) {
        QSqlQuery params(Db::connection());
        if (!params.exec(QStringLiteral("select [最多床位],[退费天数],[每日提醒] from [系统参数]")) || !params.next()) {
            failed = params.lastError().text();
            return false;
        }
        QStringList beds;
        for (int bed = 1; bed <= std::clamp(params.value(0).toInt(), 1, 8); ++bed)
            beds << QStringLiteral("r.[%1床]").arg(bed);
        const QString dictionaries[] = {
            QStringLiteral("部门"), QStringLiteral("房间类型"), QStringLiteral("房间朝向"), QStringLiteral("奖惩类型"),
            QStringLiteral("媒介渠道"), QStringLiteral("民族"), QStringLiteral("神智情况"), QStringLiteral("事故类别"),
            QStringLiteral("现金记账项目"), QStringLiteral("信仰"), QStringLiteral("学历"), QStringLiteral("医疗保险"),
            QStringLiteral("与老人关系"), QStringLiteral("政治面貌"), QStringLiteral("职务"), QStringLiteral("主要疾病"),
            QStringLiteral("咨询方式"), QStringLiteral("咨询意向"), QStringLiteral("自理情况")};
        QStringList held;
        for (int i = 0; i < int(std::size(dictionaries)); ++i)
            held << QStringLiteral("select %1,[编号],[内容] from [%2]").arg(i).arg(dictionaries[i]);
        for (const QString &sql :
             {QStringLiteral("select [楼宇编号],[楼宇名称],[说明] from [楼宇信息] order by [楼宇编号]"),
              QStringLiteral("select b.[楼宇名称],f.[楼层编号],f.[楼层名称],f.[主管护工],f.[说明] from [楼层信息] f "
                             "join [楼宇信息] b on b.[楼宇编号]=f.[楼宇编号] order by f.[楼层编号]"),
              QStringLiteral("select b.[楼宇名称],f.[楼层名称] from [楼宇信息] b left join [楼层信息] f on f.[楼宇编号]=b.[楼宇编号] "
                             "order by b.[楼宇编号],f.[楼层编号]"),
              QStringLiteral("select b.[楼宇名称],r.[楼层],r.[房间],r.[类型],r.[朝向],%1,r.[说明] from [房间信息] r "
                             "join [楼宇信息] b on b.[楼宇编号]=r.[楼宇编号] order by r.[房间]")
                  .arg(beds.join(u',')),
              QStringLiteral("select * from [护理级别信息]"), QStringLiteral("select * from [初始费用信息]"),
              QStringLiteral("select * from [特殊费用信息]"), QStringLiteral("select * from [阶段费用信息]"),
              QStringLiteral("select [内容] from [本人成分] order by [编号]"),
              held.join(QStringLiteral(" union all ")) + QStringLiteral(" order by 1,2")})
            if (!screen.grid(sql, {}, failed))
                return false;
        screen.list({params.value(1).toString(), params.value(0).toString(), params.value(2).toString()});
        return true;
    }, why); }};
}

// The arrears list: every row its rule needs read once, one select to a table, and the list
// written afresh in one transaction with the rows the program's scan gave, then shown.
class Arrears {
public:
    double run(QString &why)
    {
        if (m_rows.empty() && !takeProgramRows(why))
            return -1;
        return timed(QStringLiteral("arrears"), [this](Screen &screen, QString &failed) {
            QSqlQuery q(Db::connection());
            q.setForwardOnly(true);
            for (const char *sql : kNeeded) {
                if (!q.exec(QString::fromUtf8(sql))) {
                    failed = q.lastError().text();
                    return false;
                }
                int width = 0;
                Bench::readRows(q, width);
            }
            if (!write(failed))
                return false;
            screen.grid(m_shown, 8);
            return true;
        }, why);
    }

private:
    static constexpr const char *kNeeded[] = {
        "select [退费天数] from [系统参数]",
        "select [名称],[起始日期],[截止日期],[费用] from [阶段费用信息]",
        "select [合同号],[姓名],[性别],[楼宇],[房间],[床位],[入住日期],[出院日期],[最后缴费时间],[月费用],[日费用],[床位费] "
        "from [老人信息] "
        "where [状态] in ('入住','请假') order by [合同号]",
        "select m.[合同号],m.[编号],m.[类型],m.[金额],m.[说明],m.[费用名称],m.[状态] from [老人缴费明细] m "
        "join [老人信息] r on r.[合同号]=m.[合同号] and r.[状态] in ('入住','请假') "
        "where m.[状态]='挂账' or m.[费用名称] in (select [名称] from [阶段费用信息])",
        "select s.[合同号],s.[金额] from [老人特殊服务] s join [老人信息] r on r.[合同号]=s.[合同号] "
        "and r.[状态] in ('入住','请假') where s.[状态]='新增'",
        "select l.[合同号],l.[报假日期],l.[销假日期],l.[天数] from [老人请假] l join [老人信息] r on r.[合同号]=l.[合同号] "
        "and r.[状态] in ('入住','请假') where l.[状态]='已销假'"};

    bool takeProgramRows(QString &why)
    {
        QSqlQuery q(Db::connection());
        if (!q.exec(QStringLiteral("select [序号],[合同号],[老人],[性别],[楼宇],[房间],[床位],[欠费金额],[说明] from [老人欠费清单] "
                                   "order by [序号]"))) {
            why = q.lastError().text();
            return false;
        }
        int width = 0;
        m_rows = Bench::readRows(q, width);
        for (const QVariantList &row : m_rows)
            m_shown.push_back(row.mid(1));
        if (m_rows.empty())
            why = QStringLiteral("the program's list was empty");
        return !m_rows.empty();
    }

    bool write(QString &why) const
    {
        QSqlQuery q(Db::connection());
        bool ok = q.exec(QStringLiteral("begin")) && q.exec(QStringLiteral("delete from [老人欠费清单]"));
        ok = ok && q.prepare(QStringLiteral("insert into [老人欠费清单] ([序号],[合同号],[老人],[性别],[楼宇],[房间],[床位],"
                                            "[欠费金额],[说明]) values (?,?,?,?,?,?,?,?,?)"));
        for (std::size_t i = 0; ok && i < m_rows.size(); ++i) {
            for (int c = 0; c < 9; ++c)
                q.bindValue(c, m_rows[i][c]);
            ok = q.exec();
        }
        if (ok && q.exec(QStringLiteral("commit")))
            return true;
        why = q.lastError().text();
        q.exec(QStringLiteral("rollback"));
        return false;
    }

    std::vector<QVariantList> m_rows, m_shown;
};
}

const Table &office()
{
    static const Table floors = [] {
        const ListSpec operators{{kAllOperators}, kOperators};
        Table t;
        t[QStringLiteral("费用结算及续费")] =
            residentsIn(QStringLiteral("入住"), {{{QStringLiteral("入住"), QStringLiteral("请假")}, {}},
                                                {{QStringLiteral("所有"), QStringLiteral("男"), QStringLiteral("女")}, {}},
                                                {{QStringLiteral("所有")}, QStringLiteral("select [护理级别] from [护理级别信息]")},
                                                {{QStringLiteral("所有")}, QStringLiteral("select [内容] from [本人成分] order by [编号]")},
                                                {{QStringLiteral("所有")}, QStringLiteral("select [姓名] from [员工信息]")}});
        t[QStringLiteral("备用金缴费")] = residentsIn(QStringLiteral("试住"));
        t[QStringLiteral("入住缴费")] = residentsIn(QStringLiteral("试住"));
        t[QStringLiteral("退住结款")] = residentsIn(QStringLiteral("结算"));
        t[QStringLiteral("现金记账")] = {[operators](QString &why) {
            return window(QStringLiteral("select [类型],[收款日期],[结算日期],[老人],[收款人],[项目],[应收金额],[优惠金额],[实收金额],"
                                         "[现金付款],[刷卡付款],[老人银行],[转账付款],[说明] from [老人现金记账] "
                                         "where [收款日期]>=? and [收款日期]<? order by [收款日期]"),
                          {monthStart(), tomorrow()},
                          {{{QStringLiteral("所有类型"), QStringLiteral("入住缴费"), QStringLiteral("月结缴费"),
                             QStringLiteral("出院结算"), QStringLiteral("老人银行"), QStringLiteral("现金记账")},
                            {}},
                           operators},
                          why);
        }};
        t[QStringLiteral("老人银行")] = {[](QString &why) {
                                            return fields({820, 400}, {QStringLiteral("老人姓名："), QStringLiteral("合同号："),
                                                           QStringLiteral("房间位置："), QStringLiteral("存款人："),
                                                           QStringLiteral("日  期："), QStringLiteral("存款金额："),
                                                           QStringLiteral("操作员："), QStringLiteral("余  额：")},
                                                          ListSpec{{}, QStringLiteral("select [内容] from [与老人关系] order by [编号]")},
                                                          why);
                                        },
                                        QString()};
        t[QStringLiteral("老人银行清单")] = {[operators](QString &why) {
            return window(QStringLiteral("select [老人],[清单类型],[发生金额],[剩余金额],[结算方式],[存取款人],[与老人关系],[存取日期],"
                                         "[操作员],[操作时间] from [老人银行明细] where [操作时间]>=? and [操作时间]<=? "
                                         "order by [操作时间]"),
                          {monthStart() + QStringLiteral(" 00:00:00"), today() + QStringLiteral(" 23:59:59")},
                          {{{QStringLiteral("所有类型"), QStringLiteral("存款"), QStringLiteral("取款"), QStringLiteral("消费")}, {}},
                           operators},
                          why);
        }};
        t[QStringLiteral("缴费明细查询")] = {[operators](QString &why) {
            return window(QStringLiteral("select [缴费单号],[日期],[类型],[状态],[老人],[金额],[操作员],[说明] from [老人缴费明细] "
                                         "where [日期]>=? and [日期]<? order by [缴费单号]"),
                          {monthStart(), tomorrow()},
                          {{{QStringLiteral("所有类型"), QStringLiteral("初始费用"), QStringLiteral("入住费"),
                             QStringLiteral("阶段性费用"), QStringLiteral("特殊服务费"), QStringLiteral("请假退款")},
                            {}},
                           {{QStringLiteral("所有"), QStringLiteral("交款"), QStringLiteral("挂账"), QStringLiteral("免除")}, {}},
                           operators},
                          why);
        }};
        t[QStringLiteral("老人欠费清单")] = {[arrears = std::make_shared<Arrears>()](QString &why) { return arrears->run(why); }};
        t[QStringLiteral("员工管理")] = {[](QString &why) {
            return window(QStringLiteral("select [状态],[姓名],[身份证号],[性别],[出生日期],[入职日期],[部门],[职务],[所属楼宇],"
                                         "[健康状况],[婚姻],[电话],[学历],[专业],[所持证书],[职称],[工资],[外语水平],[备注] "
                                         "from [员工信息] order by [编号]"),
                          {},
                          {{{QStringLiteral("所有"), QStringLiteral("在职"), QStringLiteral("试用"), QStringLiteral("退休"),
                             QStringLiteral("离职")},
                            {}},
                           {{QStringLiteral("所有"), QStringLiteral("男"), QStringLiteral("女")}, {}},
                           {{QStringLiteral("所有")}, QStringLiteral("select [内容] from [学历] order by [编号]")},
                           {{QStringLiteral("所有"), QStringLiteral("未婚"), QStringLiteral("已婚"), QStringLiteral("离异")}, {}},
                           {{QStringLiteral("所有")}, QStringLiteral("select [内容] from [部门] order by [编号]")},
                           {{QStringLiteral("所有")}, QStringLiteral("select [内容] from [职务] order by [编号]")}},
                          why);
        }};
        t[QStringLiteral("员工请假")] = {[](QString &why) {
            return window(QStringLiteral("select [员工姓名],[请假日期],[销假日期],[请假事由],[说明],[操作员],[操作日期] from [员工请假] "
                                         "where [请假日期]>=? and [请假日期]<? order by [请假日期]"),
                          {monthStart(), tomorrow()}, {}, why);
        }};
        t[QStringLiteral("员工奖惩")] = {[](QString &why) {
            return window(QStringLiteral("select [员工姓名],[日期],[奖惩类型],[奖惩原因],[金额],[说明],[操作员],[操作日期] from [员工奖惩] "
                                         "where [日期]>=? and [日期]<? order by [日期]"),
                          {monthStart(), tomorrow()},
                          {{{QStringLiteral("所有类型")}, QStringLiteral("select [内容] from [奖惩类型] order by [编号]")}}, why);
        }};
        t[QStringLiteral("货品档案")] = {[](QString &why) {
            return window(QStringLiteral("select [商品编号],[商品名称],[规格型号],[单位],[库存数量],[预设进价],[预设出价],"
                                         "[库存数量]*[预设进价],[生产厂商],[备注] from [商品信息] order by [商品编号]"),
                          {}, {}, why);
        }};
        const Floor voucher{[](QString &why) {
                                return fields({392, 262}, {QStringLiteral("货品编号："), QStringLiteral("货品名称："), QStringLiteral("预设进价："),
                                               QStringLiteral("预设出价："), QStringLiteral("单    位："), QStringLiteral("库存数量："),
                                               QStringLiteral("数量："), QStringLiteral("单价："), QStringLiteral("总金额："),
                                               QStringLiteral("备注：")},
                                              std::nullopt, why);
                            },
                            QString()};
        t[QStringLiteral("入库管理")] = voucher;
        t[QStringLiteral("出库管理")] = voucher;
        const QString vouchers = QStringLiteral("select [开单日期],[商品编号],[商品名称],[单位],[单价],[数量],[总金额],[备注] "
                                                "from [商品进退单] where [开单日期]>=? and [开单日期]<? and [进退单]%1 "
                                                "order by [开单日期],[商品编号]");
        t[QStringLiteral("出入库统计")] = grids({{vouchers.arg(QStringLiteral("<>0")), {monthStart(), tomorrow()}},
                                                 {vouchers.arg(QStringLiteral("=0")), {monthStart(), tomorrow()}}});
        t[QStringLiteral("操作权限")] = grids(
            {{QStringLiteral("select [操作人员] from [操作人员] where [操作人员]<>'超级用户'"), {}},
             {QStringLiteral("select [系统功能类别],[系统功能名称],[操作权限] from [工作人员操作权限] where [操作人员]="
                             "(select [操作人员] from [操作人员] where [操作人员]<>'超级用户' order by rowid limit 1)"),
              {}}});
        t[QStringLiteral("系统设置")] = settings();
        return t;
    }();
    return floors;
}
}
