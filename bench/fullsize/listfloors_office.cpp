/*
 * Maps the charges, staff, stock and settings commands to their floors, and measures the login.
 * Simple windows are selects handed to rows(); others fill several grids, a form or the settings
 * pages through timed(). The arrears list is worked out by Arrears::compute(), which both its own
 * command and LoginFloor::run() use, and is written by replaceLists() in one transaction. Both
 * read the program's stored list before overwriting it, then compare their first result with it.
 * Arrears go by kToday while the login's birthdays and expiries go by Clock::now(), so the two
 * must stand on the same day.
 */
#include "bench/fullsize/listfloors.h"

#include "bench/common/rows.h"
#include "bench/fullsize/home.h"
#include "core/mainform.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/password.h"

#include <QElapsedTimer>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QGridLayout>
#include <QFormLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QSize>
#include <QSqlError>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <optional>

namespace ListFloors {
namespace {
double since(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e6; }

// The month so far as times: from its first day's start to the end of the home's day.
QVariantList thisMonthsTimes()
{
    const QVariantList days = thisMonth();
    // Gives 2020-06-01 00:00:00 and 2020-06-15 23:59:59. The end is the last second of the day
    // itself, so the select that uses it compares with <= and not with the < that goes with
    // thisMonth().
    return {days[0].toString() + QStringLiteral(" 00:00:00"), FullSizeHome::kToday.toString(Qt::ISODate) + QStringLiteral(" 23:59:59")};
}

ListSpec operators()
{
    return {{QStringLiteral("所有人员")}, QStringLiteral("select [操作人员] from [操作人员]")};
}

// A list of fixed items alone.
ListSpec fixed(const QStringList &items)
{
    return {items, {}};
}

Floor residentsIn(const QString &state, const QList<ListSpec> &lists = {})
{
    // The state is bound to the select's one mark, while the column list goes into the text
    // through arg().
    return rows(QStringLiteral("select %1 from [老人信息] where [状态]=? order by [合同号]").arg(residentColumns()), {state}, lists);
}

// Several selects, each into a grid of its own, on one screen; the first is compared.
Floor grids(const QList<std::pair<QString, QVariantList>> &selects)
{
    // The outer callback keeps a copy of the selects because it is run long after this call. The
    // inner one may hold references, since timed() finishes with it before returning.
    return {[selects](const QString &command, QString &why) {
        return timed(command, [&](Screen &screen, QString &failed) {
            for (const auto &[sql, binds] : selects)
                if (!screen.grid(sql, binds, failed))
                    return false;
            return true;
        }, why);
    }};
}

// A form of captioned fields with nothing read, what a voucher window shows on opening, and
// its drop-down list where it has one; it has no grid to compare.
Floor fields(QSize size, const QStringList &captions, const std::optional<ListSpec> &list = std::nullopt)
{
    return {[=](const QString &command, QString &why) {
                return timed(command, [&](Screen &screen, QString &failed) {
                    // The form is built only before the screen has first been shown; later runs
                    // reuse its empty fields and only refill the list.
                    if (!screen.made()) {
                        screen.resize(size.width(), size.height());
                        auto *form = new QWidget;
                        auto *layout = new QFormLayout(form);
                        for (const QString &caption : captions)
                            layout->addRow(caption, new QLineEdit(form));
                        screen.add(form);
                    }
                    // With no list there is nothing left that could fail, so the fill succeeds
                    // without touching the database.
                    return !list || lists(screen, {*list}, failed);
                }, why);
            },
            QString()};
}

// Every page of the settings window as it opens: the buildings and floors in front; behind them
// the tree and rooms, the four tariffs, the dictionaries (the first in its grid, the other
// nineteen held) and the parameters.
Floor settings()
{
    return {[](const QString &command, QString &why) { return timed(command, [](Screen &screen, QString &failed) {
        // This query stays on its one row for the whole fill: the bed count is taken for the
        // rooms' select below and all three values go into the list at the end.
        QSqlQuery params(Db::connection());
        if (!params.exec(QStringLiteral("select [最多床位],[退费天数],[每日提醒] from [系统参数]")) || !params.next()) {
            failed = params.lastError().text();
            return false;
        }
        const QString dictionaries[] = {
            QStringLiteral("部门"), QStringLiteral("房间类型"), QStringLiteral("房间朝向"), QStringLiteral("奖惩类型"),
            QStringLiteral("媒介渠道"), QStringLiteral("民族"), QStringLiteral("神智情况"), QStringLiteral("事故类别"),
            QStringLiteral("现金记账项目"), QStringLiteral("信仰"), QStringLiteral("学历"), QStringLiteral("医疗保险"),
            QStringLiteral("与老人关系"), QStringLiteral("政治面貌"), QStringLiteral("职务"), QStringLiteral("主要疾病"),
            QStringLiteral("咨询方式"), QStringLiteral("咨询意向"), QStringLiteral("自理情况")};
        QStringList held;
        // The dictionaries become one select joined by union all, read in a single query. The
        // leading number keeps them apart and in this order: 部门 gives rows starting with 0, 房间类型
        // rows starting with 1, and "order by 1,2" then sorts by dictionary and by [编号] within it.
        for (int i = 0; i < int(std::size(dictionaries)); ++i)
            held << QStringLiteral("select %1,[编号],[内容] from [%2]").arg(i).arg(dictionaries[i]);
        // The order of the selects is the order of the grids on the screen. The buildings must
        // come first, because only the first grid is noted in lastShown() for the comparison.
        for (const QString &sql :
             {QStringLiteral("select [楼宇编号],[楼宇名称],[说明] from [楼宇信息] order by [楼宇编号]"),
              QStringLiteral("select b.[楼宇名称],f.[楼层编号],f.[楼层名称],f.[主管护工],f.[说明] from [楼层信息] f "
                             "join [楼宇信息] b on b.[楼宇编号]=f.[楼宇编号] order by f.[楼层编号]"),
              buildingsWithFloors(), roomsWithBeds(bedColumns(params.value(0))), QStringLiteral("select * from [护理级别信息]"),
              QStringLiteral("select * from [初始费用信息]"),
              QStringLiteral("select * from [特殊费用信息]"), QStringLiteral("select * from [阶段费用信息]"),
              dictionary(QStringLiteral("本人成分")).sql, held.join(QStringLiteral(" union all ")) + QStringLiteral(" order by 1,2")})
            if (!screen.grid(sql, {}, failed))
                return false;
        // The parameters stand in a drop-down list as fixed items, so showing them costs no
        // further query.
        screen.list({params.value(1).toString(), params.value(0).toString(), params.value(2).toString()});
        return true;
    }, why); }};
}

// What a goods voucher window shows on opening.
Floor voucher()
{
    return fields({392, 262}, {QStringLiteral("货品编号："), QStringLiteral("货品名称："), QStringLiteral("预设进价："),
                               QStringLiteral("预设出价："), QStringLiteral("单    位："), QStringLiteral("库存数量："),
                               QStringLiteral("数量："), QStringLiteral("单价："), QStringLiteral("总金额："), QStringLiteral("备注：")});
}

// The month's vouchers of one kind (`kind` the test on [进退单]).
QString vouchers(const QString &kind)
{
    // kind carries its operator with it, as in "<>0" or "=0", and goes into the text; the two
    // marks left are the ends of the date range.
    return QStringLiteral("select [开单日期],[商品编号],[商品名称],[单位],[单价],[数量],[总金额],[备注] from [商品进退单] "
                          "where [开单日期]>=? and [开单日期]<? and [进退单]%1 order by [开单日期],[商品编号]")
        .arg(kind);
}

// A scratch list written afresh: the table emptied and the rows inserted, all their columns.
struct Replacement {
    QString table;
    QStringList columns;
    // Borrowed, not owned: the rows must outlive the call to replaceLists() that reads them.
    const std::vector<QVariantList> *rows;
};

Replacement arrearsList(const std::vector<QVariantList> &rows)
{
    // These nine columns stand in the order in which compute() lays out a row, because values are
    // bound by position. A column added or moved here needs the same change there and in
    // difference().
    return {QStringLiteral("老人欠费清单"),
            {QStringLiteral("序号"), QStringLiteral("合同号"), QStringLiteral("老人"), QStringLiteral("性别"), QStringLiteral("楼宇"),
             QStringLiteral("房间"), QStringLiteral("床位"), QStringLiteral("欠费金额"), QStringLiteral("说明")},
            &rows};
}

// The lists replaced in one transaction, with the other writes that go with them.
bool replaceLists(const QList<Replacement> &lists, QString &why, const std::function<bool(QSqlQuery &)> &also = {})
{
    QSqlQuery q(Db::connection());
    // The other writes go first, inside the same transaction, so either they and the lists are all
    // stored or none is. Once ok is false, the steps below are passed over and control falls
    // through to the rollback.
    bool ok = q.exec(QStringLiteral("begin")) && (!also || also(q));
    for (const Replacement &list : lists) {
        ok = ok && q.exec(QStringLiteral("delete from [%1]").arg(list.table));
        // The insert is prepared once for each table and only bound again for each row. A list of
        // three columns a, b, c would give "([a],[b],[c]) values (?,?,?)".
        ok = ok && q.prepare(QStringLiteral("insert into [%1] ([%2]) values (%3)")
                                 .arg(list.table, list.columns.join(QStringLiteral("],[")),
                                      QStringList(list.columns.size(), QStringLiteral("?")).join(u',')));
        // An empty list leaves its table emptied, as the delete has run and this loop has nothing
        // to insert.
        for (std::size_t i = 0; ok && i < list.rows->size(); ++i) {
            for (int c = 0; c < list.columns.size(); ++c)
                q.bindValue(c, (*list.rows)[i].value(c));
            ok = q.exec();
        }
    }
    if (ok && q.exec(QStringLiteral("commit")))
        return true;
    // The error text is taken before the rollback, which runs on the same query and would replace
    // it. A commit that fails ends up here too.
    why = q.lastError().text();
    q.exec(QStringLiteral("rollback"));
    return false;
}

// The arrears list computed from its rule with selects and code of its own: every row the
// rule needs read once, one select to a table, the lines worked out by resident, the list
// written afresh in one transaction and shown. The first run is checked against the rows the
// program's scan left.
class Arrears {
public:
    // The program's rows must be read first, because the timed part deletes them when it writes
    // its own list. Reading them and comparing them are both outside the time.
    double run(const QString &command, QString &why)
    {
        std::vector<QVariantList> program;
        if (!m_checked && !read(QStringLiteral("select [序号],[合同号],[老人],[性别],[楼宇],[房间],[床位],[欠费金额],[说明] "
                                                "from [老人欠费清单] order by [序号]"),
                                program, why))
            return -1;
        std::vector<QVariantList> rows;
        const double ms = timed(command, [&](Screen &screen, QString &failed) {
            if (!compute(rows, failed) || !write(rows, failed))
                return false;
            std::vector<QVariantList> shown;
            shown.reserve(rows.size());
            // The first value, the serial number, is stored but not shown, which turns nine
            // columns into eight.
            for (const QVariantList &row : rows)
                shown.push_back(row.mid(1));
            screen.grid(std::move(shown), 8);
            return true;
        }, why);
        if (ms >= 0 && !m_checked) {
            // Set before the result is known: from now on the table holds the floor's own rows, so
            // a later comparison would say nothing about the program.
            m_checked = true;
            if (const QString differs = difference(program, rows); !differs.isEmpty()) {
                why = differs;
                return -1;
            }
        }
        return ms;
    }

    struct Stage {
        QString name;
        QDate from, to;
        double fee;
    };
    struct Leave {
        QDate from, to;
        double days;
    };
    // What one resident's payments, services and leaves come to, gathered before any line is
    // written, so that compute() needs no query for each resident.
    struct Lines {
        std::vector<std::pair<double, QString>> deferred;
        // The names of fees found in the resident's payment lines, whatever their state. A stage
        // fee named here is not charged again, and one that was deferred shows up once, as a
        // deferred line.
        QSet<QString> charged;
        double services = 0;
        int serviceCount = 0;
        // The text of the service read last; it is used only when there is exactly one.
        QString oneService;
        std::vector<Leave> leaves;
    };

    // Only the first ten characters count, so a stored time of day is dropped. Text that is no
    // date gives an invalid QDate, which compute() tests for on the last payment.
    static QDate day(const QVariant &v) { return QDate::fromString(v.toString().left(10), Qt::ISODate); }
    static QString dotted(const QDate &d) { return d.toString(QStringLiteral("yyyy.MM.dd")); }
    // Whole yuan toward zero, the money's four decimals kept from drifting below a whole amount.
    static double whole(double v) { return std::trunc(std::round(v * 10000) / 10000); }

    static bool read(const QString &sql, std::vector<QVariantList> &rows, QString &why)
    {
        QSqlQuery q(Db::connection());
        q.setForwardOnly(true);
        if (!q.exec(sql)) {
            why = q.lastError().text();
            return false;
        }
        int width = 0;
        rows = Bench::readRows(q, width);
        return true;
    }

    // Reads the six inputs whole, groups them by contract number and then writes each resident's
    // lines in contract order. Within a resident the order is deferred payments, stage fees,
    // special services, leave refunds, stage refunds and the months unpaid. difference() compares
    // row by row, so this order is part of the result. It is static and touches only its
    // arguments, which lets the login use it without an Arrears object.
    static bool compute(std::vector<QVariantList> &out, QString &why)
    {
        // The same two states as in the residents' own select below, so that what is gathered from
        // the other tables belongs to residents who get lines.
        const QString living = QStringLiteral("r.[合同号]=x.[合同号] and r.[状态] in ('入住','请假')");
        std::vector<QVariantList> params, stageRows, residents, payments, services, leaves;
        // The reads are chained, so the first that fails ends the work with its error left in why.
        if (!read(QStringLiteral("select [退费天数] from [系统参数]"), params, why) ||
            !read(QStringLiteral("select [名称],[起始日期],[截止日期],[费用] from [阶段费用信息] order by [编码]"), stageRows, why) ||
            !read(QStringLiteral("select [合同号],[姓名],[性别],[楼宇],[房间],[床位],[入住日期],[最后缴费时间],[月费用],[床位费] "
                                 "from [老人信息] where [状态] in ('入住','请假') order by [合同号]"),
                  residents, why) ||
            !read(QStringLiteral("select x.[合同号],x.[状态],x.[金额],x.[说明],x.[费用名称] from [老人缴费明细] x join [老人信息] r on %1 "
                                 "where x.[状态]='挂账' or x.[费用名称] in (select [名称] from [阶段费用信息]) "
                                 "order by x.[合同号],x.[编号]")
                      .arg(living),
                  payments, why) ||
            !read(QStringLiteral("select x.[合同号],x.[服务项目],x.[金额],x.[说明] from [老人特殊服务] x join [老人信息] r on %1 "
                                 "where x.[状态]='新增'")
                      .arg(living),
                  services, why) ||
            !read(QStringLiteral("select x.[合同号],x.[报假日期],x.[销假日期],x.[天数] from [老人请假] x join [老人信息] r on %1 "
                                 "where x.[状态]='已销假' order by x.[合同号],x.[报假日期],x.[编号]")
                      .arg(living),
                  leaves, why))
            return false;
        // Without a parameter row the limit is 0, and every leave of zero days or more then earns
        // a refund.
        const double refundDays = params.empty() ? 0 : params[0].value(0).toDouble();
        std::vector<Stage> stages;
        for (const QVariantList &r : stageRows)
            stages.push_back({r[0].toString(), day(r[1]), day(r[2]), r[3].toDouble()});
        QHash<QString, Lines> by;
        for (const QVariantList &r : payments) {
            Lines &l = by[r[0].toString()];
            // The select brings deferred lines and lines named after a stage fee; only the
            // deferred ones are owed, while the name is noted for both.
            if (r[1].toString() == QStringLiteral("挂账"))
                l.deferred.emplace_back(r[2].toDouble(), r[3].toString());
            l.charged.insert(r[4].toString());
        }
        for (const QVariantList &r : services) {
            Lines &l = by[r[0].toString()];
            l.services += r[2].toDouble();
            l.oneService = r[1].toString() + QLatin1Char(' ') + r[3].toString();
            ++l.serviceCount;
        }
        for (const QVariantList &r : leaves)
            by[r[0].toString()].leaves.push_back({day(r[1]), day(r[2]), r[3].toDouble()});

        const QDate today = FullSizeHome::kToday;
        const QString servicesUntil = QStringLiteral("截止%1年%2月%3日特殊服务费").arg(today.year()).arg(today.month()).arg(today.day());
        out.clear();
        for (const QVariantList &r : residents) {
            // A resident with nothing gathered gets an empty Lines here. An insertion can move a
            // QHash's entries, so nothing may be added to the hash while this reference is in use.
            const Lines &l = by[r[0].toString()];
            const QDate admitted = day(r[6]), lastPaid = day(r[7]);
            const double monthly = r[8].toDouble(), bedFee = r[9].toDouble();
            auto line = [&](double amount, const QString &text) {
                // The serial number runs on over all residents: the row is built before it is
                // appended, so the first one gets 0 + 1.
                out.push_back({qlonglong(out.size() + 1), r[0], r[1], r[2], r[3], r[4], r[5], amount, text});
            };
            for (const auto &[amount, text] : l.deferred)
                line(amount, text);
            for (const Stage &s : stages) {
                if (l.charged.contains(s.name))
                    continue;
                // The stage has begun before today and the resident was admitted by its last day.
                // A stage that has already ended still counts as long as no payment line names it.
                if (today > s.from && admitted <= s.to) {
                    // Admitted partway, the resident owes a share by days, both ends included. For
                    // a fee of 900 from 1 to 30 June and admission on 11 June, that is 20 of 30
                    // days, or 600. Admission on or before the first day owes the full fee.
                    if (admitted > s.from)
                        line(whole(s.fee * (admitted.daysTo(s.to) + 1) / (s.from.daysTo(s.to) + 1)),
                             QStringLiteral("%1(%2 - %3)").arg(s.name, dotted(admitted), dotted(s.to)));
                    else
                        line(s.fee, QStringLiteral("%1(%2 - %3)").arg(s.name, dotted(s.from), dotted(s.to)));
                } else if (s.from.year() == today.year() && s.from.month() == today.month()) {
                    // Reached, for one, by a stage that starts today or later in the current
                    // month: on 15 June, one starting on 20 June is already charged in full.
                    line(s.fee, QStringLiteral("%1(%2 - %3)").arg(s.name, dotted(s.from), dotted(s.to)));
                }
            }
            // A single service is listed under its own name and remark; several are added up into
            // one line with the text that names the day.
            if (l.serviceCount > 0)
                line(l.services, l.serviceCount == 1 ? l.oneService : servicesUntil);
            // Leaves shorter than the limit give nothing. The bed fee is kept out of the refund:
            // with 3000 a month, a bed fee of 1200 and 10 days away, 1800 * 10 / 30 gives a line
            // of -600. The divisor is 30 whatever the month.
            for (const Leave &v : l.leaves)
                if (v.days >= refundDays)
                    line(-whole((monthly - bedFee) * v.days / 30),
                         QStringLiteral("请假退入住费(%1 - %2)").arg(dotted(v.from), dotted(v.to)));
            for (const Leave &v : l.leaves)
                for (const Stage &s : stages) {
                    // Stages that share no day with the leave are skipped; one common day is
                    // enough to go on. The amount goes by the leave's stored days over the stage's
                    // length, while the dates in the text are those of the overlap. The limit of
                    // days for refunds plays no part here.
                    if (s.from > v.to || v.from > s.to)
                        continue;
                    line(-whole(s.fee * v.days / (s.from.daysTo(s.to) + 1)),
                         QStringLiteral("请假退%1(%2 - %3)").arg(s.name, dotted(std::max(v.from, s.from)), dotted(std::min(v.to, s.to))));
                }
            if (lastPaid.isValid() && today >= lastPaid) {
                // Only full periods of 30.4375 days count. Last paid on 2020-03-10, 97 days before
                // 2020-06-15, gives 3.19, cut to 3, so 3000 a month makes 9000. Under one period
                // there is still a line, with an amount of 0; without a valid date there is none.
                const int months = int(lastPaid.daysTo(today) / 30.4375);
                line(monthly * months, QStringLiteral("从%1年%2月份至今%3个月入住费")
                                           .arg(lastPaid.year(), 4, 10, QLatin1Char('0'))
                                           .arg(lastPaid.month(), 2, 10, QLatin1Char('0'))
                                           .arg(months));
            }
        }
        return true;
    }

    static bool write(const std::vector<QVariantList> &rows, QString &why) { return replaceLists({arrearsList(rows)}, why); }

    // Where the floor's rows part from the program's, or nothing when they agree.
    static QString difference(const std::vector<QVariantList> &program, const std::vector<QVariantList> &floor)
    {
        // Only the rows both lists have are compared here, and the first that differs is reported.
        // A difference in length alone is caught after the loop.
        for (std::size_t i = 0; i < std::min(program.size(), floor.size()); ++i) {
            const QVariantList &a = program[i], &b = floor[i];
            // Amounts may differ by less than half a cent, since they can be stored and read back
            // in another form. The other eight columns must agree as text, so column 7 is passed
            // over in the loop.
            bool same = std::abs(a[7].toDouble() - b[7].toDouble()) < 0.005;
            for (int c = 0; same && c < 9; ++c)
                same = c == 7 || a[c].toString() == b[c].toString();
            if (!same)
                return QStringLiteral("arrears row %1: program %2 %3 %4, floor %5 %6 %7")
                    .arg(i + 1)
                    .arg(a[1].toString(), a[7].toString(), a[8].toString(), b[1].toString(), b[7].toString(), b[8].toString());
        }
        // Reached when the shared rows all agree; the list that has more rows than the other still
        // counts as a difference.
        return program.size() == floor.size() ? QString()
                                              : QStringLiteral("arrears rows %1 vs %2").arg(program.size()).arg(floor.size());
    }

private:
    bool m_checked = false;
};
}

// The main window is declared before its child dialog, so the dialog is destroyed first. The other
// way round, the parent would try to delete a member that is not on the heap.
struct LoginFloor::Windows {
    QMainWindow main;
    QDialog reminders{&main};
    Bench::Rows birthdays, arrears;
    // A deque again, since each tab's view is given the address of its model while more are still
    // being added.
    std::deque<Bench::Rows> tabs;
    QCheckBox *remind = nullptr;
};

// Both are defined here, where Windows is complete, because the unique_ptr needs its full type to
// destroy it.
LoginFloor::LoginFloor() = default;
LoginFloor::~LoginFloor() = default;

// The main window as the program has it made before a login, outside the time: the menu and
// toolbar of its commands, the dashboard's labels, the tabs' grids empty with their columns.
void LoginFloor::make(const QList<int> &tabColumns)
{
    // Without this the new windows would be built while the old ones still exist, as an assignment
    // frees the old object last.
    m.reset();
    m = std::make_unique<Windows>();
    QMainWindow &w = m->main;
    std::map<QString, QMenu *> groups;
    // The menus must exist before the commands are walked, and they stand in the order of
    // MenuGroups().
    for (const QString &group : MenuGroups())
        groups[group] = w.menuBar()->addMenu(group);
    QToolBar *tools = w.addToolBar(QString());
    for (const MainCommand &c : MainCommands()) {
        // A command whose group is not among the menus gets no entry there, but can still get a
        // button on the toolbar.
        if (const auto g = groups.find(c.menuGroup); g != groups.end())
            g->second->addAction(c.name);
        if (!c.toolButton.isEmpty())
            tools->addAction(c.name);
    }
    auto *central = new QWidget(&w);
    auto *layout = new QVBoxLayout(central);
    auto *dashboard = new QGridLayout;
    // Six labels to a row: the last, number 22, lands in row 3, column 4, both counted from 0.
    for (int i = 0; i < 23; ++i)
        dashboard->addWidget(new QLabel(central), i / 6, i % 6);
    layout->addLayout(dashboard);
    auto *pages = new QTabWidget(central);
    for (int columns : tabColumns) {
        Bench::Rows &empty = m->tabs.emplace_back();
        // The column count is set directly and no rows are given, so the view has its headers'
        // worth of columns and no data.
        empty.columns = columns;
        auto *grid = new QTableView;
        grid->setModel(&empty);
        pages->addTab(grid, QString::number(columns));
    }
    layout->addWidget(pages, 1);
    w.setCentralWidget(central);
    // run() finds these labels again among the status bar's children and writes to the first two,
    // so at least two must be made here.
    for (int i = 0; i < 3; ++i)
        w.statusBar()->addWidget(new QLabel(&w));
    w.resize(1024, 700);
    auto *both = new QVBoxLayout(&m->reminders);
    // Both models are attached while empty; run() only replaces their rows, and the views
    // themselves are never made again within a login.
    for (Bench::Rows *rows : {&m->birthdays, &m->arrears}) {
        auto *grid = new QTableView(&m->reminders);
        grid->setModel(rows);
        both->addWidget(grid);
    }
    m->remind = new QCheckBox(QStringLiteral("软件启动显示提醒窗口"), &m->reminders);
    both->addWidget(m->remind);
    m->reminders.resize(800, 600);
}

// A run goes through fixed stages: the program's lists are saved on the first run, the windows are
// made, and then the clock covers the password, the names, expired reservations, the lists, one
// transaction and the painting. The comparison comes last, after the clock has been read. Any
// early return gives -1.
double LoginFloor::run(const QString &operatorName, const QString &password, const QList<int> &tabColumns, QString &why)
{
    std::vector<QVariantList> programBirthdays, programArrears;
    // The program's lists have to be read now, since the transaction further down writes over both
    // tables.
    if (!m_checked && (!Arrears::read(QStringLiteral("select * from [生日提醒] order by rowid"), programBirthdays, why) ||
                       !Arrears::read(QStringLiteral("select * from [老人欠费清单] order by [序号]"), programArrears, why)))
        return -1;
    make(tabColumns);
    QElapsedTimer t;
    t.start();
    QSqlQuery q(Db::connection());
    q.prepare(QStringLiteral("select [操作密码] from [操作人员] where [操作人员]=?"));
    q.addBindValue(operatorName);
    // A query that fails, an operator who is not in the table and a wrong password all end the
    // same way, before anything has been shown or written.
    if (!q.exec() || !q.next() || !PasswordMatches(q.value(0).toString(), password)) {
        why = QStringLiteral("the floor's login was refused");
        return -1;
    }
    std::vector<QVariantList> home, params;
    if (!Arrears::read(QStringLiteral("select [用户名称] from [用户信息]"), home, why) ||
        !Arrears::read(QStringLiteral("select [最多床位],[退费天数],[每日提醒] from [系统参数]"), params, why) || params.empty())
        return -1;
    // A home without a stored name is accepted and leaves the name in the titles empty.
    const QString name = home.empty() ? QString() : home[0].value(0).toString();
    m->main.setWindowTitle(QStringLiteral("Velmaro养老院管理系统5.0版     用户名称：") + name);
    // The labels are taken in the order in which make() added them: operator first, then the home.
    const QList<QLabel *> status = m->main.statusBar()->findChildren<QLabel *>();
    status.value(0)->setText(QStringLiteral(" 操作人员：") + operatorName);
    status.value(1)->setText(QStringLiteral(" 本软件使用单位：") + name);
    m->main.show();

    // Reservations whose planned day lies 30 days back or more: each is cancelled and its bed freed.
    const QDateTime now = Clock::now();
    // With the clock on 2020-06-15, a planned day of 2020-05-16 plus 30 days is that very day and
    // expires; 2020-05-17 stays. Reservations without a room or a planned day, and those already
    // cancelled, are left out.
    q.prepare(QStringLiteral("select [编号],[预约房间],[床号] from [咨询接待] where [状态]='咨询' and [预约房间]<>'' and not [预约撤销] "
                             "and [计划入住]<>'' and date([计划入住],'+30 days')<=?"));
    q.addBindValue(now.date().toString(Qt::ISODate));
    std::vector<QVariantList> expired;
    if (!q.exec()) {
        why = q.lastError().text();
        return -1;
    }
    int width = 0;
    // The rows are held in memory because the updates come later, inside the transaction with the
    // lists.
    expired = Bench::readRows(q, width);

    std::vector<QVariantList> birthdays, arrears;
    const bool remind = params[0].value(2).toBool();
    // With the daily reminder off, neither list is worked out, and with no entries in lists both
    // tables stay as they are.
    if (remind) {
        const QString month = QStringLiteral("%1").arg(now.date().month(), 2, 10, QLatin1Char('0'));
        auto born = [&](const QString &sql, bool residents) {
            QSqlQuery b(Db::connection());
            b.setForwardOnly(true);
            b.prepare(sql);
            b.addBindValue(month);
            if (!b.exec()) {
                why = b.lastError().text();
                return false;
            }
            while (b.next()) {
                // The residents' select starts with the contract number and the staff's does not,
                // so name, sex and birth date stand at 1, 2, 3 or at 0, 1, 2.
                const int at = residents ? 1 : 0;
                const QString birth = b.value(at + 2).toString();
                const QDateTime birthday(QDate::fromString(birth.left(10), Qt::ISODate), QTime(0, 0));
                // The age counts from midnight of the birth date to now and is cut to whole years
                // of 365.25 days, the rule the birthday window's SQL follows too.
                const int age = int(std::abs(birthday.msecsTo(now) / 86400000.0) / 365.25);
                // Six values in the order of birthdayList's columns below. Staff have no contract
                // number and get an empty text; the last value is month and day, 06-20 for
                // 1935-06-20.
                birthdays.push_back({residents ? b.value(0).toString() : QString(),
                                     residents ? QStringLiteral("老人") : QStringLiteral("员工"), b.value(at), b.value(at + 1), age,
                                     birth.mid(5, 5)});
            }
            return true;
        };
        // Residents must come before staff, because the check at the end compares the rows by
        // position. The arrears follow only if both selects worked.
        if (!born(QStringLiteral("select [合同号],[姓名],[性别],[出生日期] from [老人信息] where [状态] in ('试住','入住','请假') "
                                 "and substr([出生日期],6,2)=? order by [合同号]"),
                  true) ||
            !born(QStringLiteral("select [姓名],[性别],[出生日期] from [员工信息] where [状态] in ('试用','在职') "
                                 "and substr([出生日期],6,2)=?"),
                  false) ||
            !Arrears::compute(arrears, why))
            return -1;
    }
    const Replacement birthdayList{QStringLiteral("生日提醒"),
                                   {QStringLiteral("合同号"), QStringLiteral("类型"), QStringLiteral("姓名"), QStringLiteral("性别"),
                                    QStringLiteral("年龄"), QStringLiteral("生日")},
                                   &birthdays};
    QList<Replacement> lists;
    // Left empty otherwise, in which case replaceLists() has only the cancellations to carry out.
    if (remind)
        lists = {birthdayList, arrearsList(arrears)};
    // Run by replaceLists() after its begin and on its query, so returning false rolls back every
    // cancellation along with the lists.
    const auto cancel = [&expired](QSqlQuery &w) {
        for (const QVariantList &e : expired) {
            w.prepare(QStringLiteral("update [咨询接待] set [预约撤销]=1 where [编号]=?"));
            w.addBindValue(e[0]);
            if (!w.exec())
                return false;
            // Text that is no number gives 0. Outside 1 to 8 there is no bed column to free, yet
            // the reservation stays cancelled and the loop goes on with the next one.
            const int bed = e[2].toString().toInt();
            if (bed < 1 || bed > 8)
                continue;
            // The bed number picks the columns and cannot be bound as a value. arg() fills both
            // places at once: bed 3 sets [3床] and clears [合同3].
            w.prepare(QStringLiteral("update [房间信息] set [%1床]='空闲',[合同%1]='' where [房间]=?").arg(bed));
            w.addBindValue(e[1]);
            if (!w.exec())
                return false;
        }
        return true;
    };
    // With no list to write and no reservation expired, no transaction is opened at all.
    if ((!lists.isEmpty() || !expired.empty()) && !replaceLists(lists, why, cancel))
        return -1;
    if (!birthdays.empty() || !arrears.empty()) {
        // The birthdays are passed as a copy because the check below still reads them; the
        // shortened arrears rows are not needed again and are moved.
        m->birthdays.replace(birthdays, 6);
        std::vector<QVariantList> shown;
        shown.reserve(arrears.size());
        for (const QVariantList &row : arrears)
            shown.push_back(row.mid(1));
        m->arrears.replace(std::move(shown), 8);
        m->remind->setChecked(true);
        m->reminders.show();
    }
    // The main window and the reminders, where shown, get their paint events here, before the
    // clock is read.
    QCoreApplication::processEvents();
    const double ms = since(t);
    // Only the dialog is hidden; the main window stays up until make() replaces it on the next
    // run.
    m->reminders.hide();
    if (!m_checked) {
        // Set before comparing, because the tables now hold this run's own lists and could not
        // serve for a second check.
        m_checked = true;
        if (QString differs = Arrears::difference(programArrears, arrears); !differs.isEmpty()) {
            why = differs;
            return -1;
        }
        // Running to the longer of the two lists makes a row that only one side has count as a
        // difference. Values are compared as text, so a number and its stored text agree.
        for (std::size_t i = 0; i < std::max(birthdays.size(), programBirthdays.size()); ++i)
            if (i >= birthdays.size() || i >= programBirthdays.size() ||
                QVariant(birthdays[i]).toStringList() != QVariant(programBirthdays[i]).toStringList()) {
                why = QStringLiteral("birthday row %1 differs").arg(i + 1);
                return -1;
            }
    }
    return ms;
}

// Built on first use and then kept, so the one Arrears object shared into its entry remembers
// between runs that it has been checked. The stock statistics show two grids of the same month,
// vouchers with [进退单] other than 0 and those with 0, and the first is the one compared. The rights
// window shows the rights of the first operator by rowid who is not 超级用户.
const Table &office()
{
    static const Table floors{
        {QStringLiteral("费用结算及续费"),
         residentsIn(QStringLiteral("入住"), {fixed({QStringLiteral("入住"), QStringLiteral("请假")}),
                                             fixed({QStringLiteral("所有"), QStringLiteral("男"), QStringLiteral("女")}), careLevels(),
                                             dictionary(QStringLiteral("本人成分"), QStringLiteral("所有")), staffNames()})},
        {QStringLiteral("备用金缴费"), residentsIn(QStringLiteral("试住"))},
        {QStringLiteral("入住缴费"), residentsIn(QStringLiteral("试住"))},
        {QStringLiteral("退住结款"), residentsIn(QStringLiteral("结算"))},
        {QStringLiteral("现金记账"),
         rows(QStringLiteral("select [类型],[收款日期],[结算日期],[老人],[收款人],[项目],[应收金额],[优惠金额],[实收金额],[现金付款],"
                             "[刷卡付款],[老人银行],[转账付款],[说明] from [老人现金记账] where [收款日期]>=? and [收款日期]<? "
                             "order by [收款日期]"),
              thisMonth(),
              {fixed({QStringLiteral("所有类型"), QStringLiteral("入住缴费"), QStringLiteral("月结缴费"), QStringLiteral("出院结算"),
                      QStringLiteral("老人银行"), QStringLiteral("现金记账")}),
               operators()})},
        {QStringLiteral("老人银行"),
         fields({820, 400},
                {QStringLiteral("老人姓名："), QStringLiteral("合同号："), QStringLiteral("房间位置："), QStringLiteral("存款人："),
                 QStringLiteral("日  期："), QStringLiteral("存款金额："), QStringLiteral("操作员："), QStringLiteral("余  额：")},
                dictionary(QStringLiteral("与老人关系")))},
        {QStringLiteral("老人银行清单"),
         rows(QStringLiteral("select [老人],[清单类型],[发生金额],[剩余金额],[结算方式],[存取款人],[与老人关系],[存取日期],[操作员],"
                             "[操作时间] from [老人银行明细] where [操作时间]>=? and [操作时间]<=? order by [操作时间]"),
              thisMonthsTimes(),
              {fixed({QStringLiteral("所有类型"), QStringLiteral("存款"), QStringLiteral("取款"), QStringLiteral("消费")}), operators()})},
        {QStringLiteral("缴费明细查询"),
         rows(QStringLiteral("select [缴费单号],[日期],[类型],[状态],[老人],[金额],[操作员],[说明] from [老人缴费明细] "
                             "where [日期]>=? and [日期]<? order by [缴费单号]"),
              thisMonth(),
              {fixed({QStringLiteral("所有类型"), QStringLiteral("初始费用"), QStringLiteral("入住费"), QStringLiteral("阶段性费用"),
                      QStringLiteral("特殊服务费"), QStringLiteral("请假退款")}),
               fixed({QStringLiteral("所有"), QStringLiteral("交款"), QStringLiteral("挂账"), QStringLiteral("免除")}), operators()})},
        {QStringLiteral("老人欠费清单"),
         {[arrears = std::make_shared<Arrears>()](const QString &command, QString &why) { return arrears->run(command, why); }}},
        {QStringLiteral("员工管理"),
         rows(QStringLiteral("select [状态],[姓名],[身份证号],[性别],[出生日期],[入职日期],[部门],[职务],[所属楼宇],[健康状况],[婚姻],"
                             "[电话],[学历],[专业],[所持证书],[职称],[工资],[外语水平],[备注] from [员工信息] order by [编号]"),
              {},
              {fixed({QStringLiteral("所有"), QStringLiteral("在职"), QStringLiteral("试用"), QStringLiteral("退休"), QStringLiteral("离职")}),
               fixed({QStringLiteral("所有"), QStringLiteral("男"), QStringLiteral("女")}),
               dictionary(QStringLiteral("学历"), QStringLiteral("所有")),
               fixed({QStringLiteral("所有"), QStringLiteral("未婚"), QStringLiteral("已婚"), QStringLiteral("离异")}),
               dictionary(QStringLiteral("部门"), QStringLiteral("所有")), dictionary(QStringLiteral("职务"), QStringLiteral("所有"))})},
        {QStringLiteral("员工请假"),
         rows(QStringLiteral("select [员工姓名],[请假日期],[销假日期],[请假事由],[说明],[操作员],[操作日期] from [员工请假] "
                             "where [请假日期]>=? and [请假日期]<? order by [请假日期]"),
              thisMonth())},
        {QStringLiteral("员工奖惩"),
         rows(QStringLiteral("select [员工姓名],[日期],[奖惩类型],[奖惩原因],[金额],[说明],[操作员],[操作日期] from [员工奖惩] "
                             "where [日期]>=? and [日期]<? order by [日期]"),
              thisMonth(), {dictionary(QStringLiteral("奖惩类型"), QStringLiteral("所有类型"))})},
        {QStringLiteral("货品档案"),
         rows(QStringLiteral("select [商品编号],[商品名称],[规格型号],[单位],[库存数量],[预设进价],[预设出价],[库存数量]*[预设进价],"
                             "[生产厂商],[备注] from [商品信息] order by [商品编号]"))},
        {QStringLiteral("入库管理"), voucher()},
        {QStringLiteral("出库管理"), voucher()},
        {QStringLiteral("出入库统计"), grids({{vouchers(QStringLiteral("<>0")), thisMonth()}, {vouchers(QStringLiteral("=0")), thisMonth()}})},
        {QStringLiteral("操作权限"),
         grids({{QStringLiteral("select [操作人员] from [操作人员] where [操作人员]<>'超级用户'"), {}},
                {QStringLiteral("select [系统功能类别],[系统功能名称],[操作权限] from [工作人员操作权限] where [操作人员]="
                                "(select [操作人员] from [操作人员] where [操作人员]<>'超级用户' order by rowid limit 1)"),
                 {}}})},
        {QStringLiteral("系统设置"), settings()},
    };
    return floors;
}
}
