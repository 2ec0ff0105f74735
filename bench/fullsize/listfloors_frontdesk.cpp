/*
 * Maps the reception, resident and care commands to what each one reads and shows. All but two
 * entries are plain data: a select, its binds and its drop-down lists go to rows(), which runs
 * them on the screen kept for the command. The bed view and the media chart have callbacks of
 * their own, as one adds a tree to its grid and the other reads nothing. Building the table runs
 * no query; that waits until a floor's run is called.
 */
#include "bench/fullsize/listfloors.h"

#include "bench/fullsize/home.h"
#include "platform/database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTreeWidget>

namespace ListFloors {
namespace {
// Every room with the beds the home has set up, and beside them the buildings with their
// floors as the tree shows them. The number of beds is known since the login, as the
// program's is.
Floor bedView()
{
    return {[](const QString &command, QString &why) {
        // Built on the first run and kept for the process. This happens before timed() starts the
        // clock, so looking up the number of beds is not counted. If the select fails or finds no
        // row, the null value makes bedColumns() give 4.
        static const QString rooms = [] {
            QSqlQuery q(Db::connection());
            return roomsWithBeds(bedColumns(q.exec(QStringLiteral("select [最多床位] from [系统参数]")) && q.next() ? q.value(0) : QVariant()));
        }();
        return timed(command, [](Screen &screen, QString &failed) {
            if (!screen.grid(rooms, {}, failed))
                return false;
            // The kept screen holds the tree; the static pointer lets later runs find it and fill
            // it again.
            static QTreeWidget *tree = nullptr;
            if (!screen.made()) {
                tree = new QTreeWidget;
                screen.add(tree);
            }
            tree->clear();
            QSqlQuery q(Db::connection());
            q.setForwardOnly(true);
            if (!q.exec(buildingsWithFloors())) {
                failed = q.lastError().text();
                return false;
            }
            QTreeWidgetItem *building = nullptr;
            while (q.next()) {
                // Rows come sorted by building, so a new top item is needed only when the name
                // changes: A/1, A/2, B/1 gives A with two children and B with one.
                if (!building || building->text(0) != q.value(0).toString())
                    building = new QTreeWidgetItem(tree, {q.value(0).toString()});
                // A building without floors arrives as one row with a null floor and stays a bare
                // top item.
                if (!q.value(1).isNull())
                    new QTreeWidgetItem(building, {q.value(1).toString()});
            }
            tree->expandAll();
            return true;
        }, why);
    }};
}

Floor residentList()
{
    // Two commands share this select, yet each fills a screen of its own, because screens go by
    // the command's name.
    return rows(QStringLiteral("select %1 from [老人信息] order by [顺序], [合同号]").arg(residentColumns()), {},
                {careLevels(), dictionary(QStringLiteral("本人成分"), QStringLiteral("所有")), staffNames()});
}

// Residents present and staff at work born in the home's month: the residents by contract,
// then the staff in their table's order; the age in whole years of 365.25 days.
Floor birthdays()
{
    const QString today = FullSizeHome::kToday.toString(Qt::ISODate), month = FullSizeHome::kToday.toString(QStringLiteral("MM"));
    // Each half sits in a select of its own because SQLite takes no order by before a union all.
    // The four marks are bound as day, month, day, month. Someone born on 1935-06-20 is 31042 days
    // old on 2020-06-15; over 365.25 that is 84.99, cut to 84.
    return rows(QStringLiteral("select * from (select '老人', [姓名], [性别], cast(abs(julianday(?) - julianday([出生日期])) / 365.25 as integer), "
                               "substr([出生日期], 6, 5) from [老人信息] where [状态] in ('试住', '入住', '请假') "
                               "and substr([出生日期], 6, 2) = ? order by [合同号]) "
                               "union all select * from (select '员工', [姓名], [性别], "
                               "cast(abs(julianday(?) - julianday([出生日期])) / 365.25 as integer), substr([出生日期], 6, 5) "
                               "from [员工信息] where [状态] in ('试用', '在职') and substr([出生日期], 6, 2) = ? order by rowid)"),
                {today, month, today, month});
}
}

const Table &frontDesk()
{
    // Built on first use and never changed, so the pointers find() gives out stay valid. The
    // month's range is worked out once too, which holds because kToday is a constant.
    static const Table floors{
        {QStringLiteral("咨询接待"),
         rows(QStringLiteral("select [状态], [咨询日期], [咨询人], [关系], [老人], [性别], [年龄], [自理情况], [咨询方式], [咨询意向], "
                             "[媒介渠道], [计划入住], [预约房间], [床号], [入住登记], [接待人], [联系方式] from [咨询接待] order by [咨询日期]"),
              {},
              {dictionary(QStringLiteral("咨询意向"), QStringLiteral("所有")), dictionary(QStringLiteral("媒介渠道"), QStringLiteral("所有")),
               dictionary(QStringLiteral("自理情况"), QStringLiteral("所有")), dictionary(QStringLiteral("本人成分"), QStringLiteral("所有"))})},
        {QStringLiteral("来访登记"),
         rows(QStringLiteral("select [受访老人], [楼宇名称], [房间号], [来访人], [证件号码], [联系电话], [来访人数], [来访时间], [离开时间], "
                             "[备注], [操作员] from [来访登记] where [来访时间] >= ? and [来访时间] < ? order by [来访时间]"),
              thisMonth())},
        {QStringLiteral("床位查询"), bedView()},
        {QStringLiteral("老人查询"), residentList()},
        {QStringLiteral("入住管理"), residentList()},
        {QStringLiteral("请假管理"),
         rows(QStringLiteral("select [老人], [状态], [楼宇], [房间], [报假日期], [销假日期], [天数], [说明], [办理人], [操作日期], [退款日期], "
                             "[退款单号] from [老人请假] where [报假日期] >= ? and [报假日期] < ? order by [报假日期]"),
              thisMonth())},
        {QStringLiteral("特殊服务"),
         rows(QStringLiteral("select [服务日期], [老人], [状态], [服务项目], [金额], [说明], [操作员], [操作日期], [缴款日期], [缴款单号] "
                             "from [老人特殊服务] where [服务日期] >= ? and [服务日期] < ? order by [服务日期]"),
              thisMonth())},
        {QStringLiteral("办理退住"),
         rows(QStringLiteral("select [合同号], [姓名], [性别], [退住日期], [退住类型], [入住日期], [楼宇], [房间], [床位], [说明] "
                             "from [办理退住] order by [合同号]"))},
        {QStringLiteral("护理记录"),
         rows(QStringLiteral("select [日期], [老人], [健康情况], [护理及用药情况] from [老人护理] where [日期] >= ? and [日期] < ? order by [日期]"),
              thisMonth())},
        {QStringLiteral("事故记录"),
         rows(QStringLiteral("select [老人], [责任人], [时间], [事故类型], [事故原因] from [老人事故] where [时间] >= ? and [时间] < ? "
                             "order by [时间]"),
              thisMonth(), {dictionary(QStringLiteral("事故类别"), QStringLiteral("所有类型"))})},
        {QStringLiteral("生日提醒"), birthdays()},
        // The chart stays empty until "统计": an empty grid of its two columns, nothing read.
        {QStringLiteral("媒介渠道对比"),
         {[](const QString &command, QString &why) {
              // The empty grid still goes through timed(), so that making and showing the dialog
              // is measured.
              return timed(command, [](Screen &screen, QString &) {
                  screen.grid({}, 2);
                  return true;
              }, why);
          },
          QString()}},
    };
    return floors;
}
}
