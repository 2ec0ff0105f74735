/*
 * Builds a complete sample database for a care home and keeps it on disk, so a later call with the
 * same version gets the finished file back. A generator first plans in memory who lived on which
 * bed and when, then writes tables for settings, residents, payments, records, enquiries, rooms,
 * staff and stock from that plan, so the rows agree with each other. The steps share one random
 * engine, the bed and stay lists and one error text. They must run in the order given, because
 * later steps read what earlier ones leave behind. The first SQL failure turns the remaining
 * writes into no-ops, and the transaction is then never committed.
 */
#include "bench/fullsize/home.h"

#include "schema/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <random>
#include <sqlite3.h>
#include <vector>

namespace FullSizeHome {
namespace {
constexpr int kBuildings = 3;
constexpr int kFloors = 5;
constexpr int kRoomsPerFloor = 5;
constexpr int kBedsPerRoom = 4;
// 3 × 5 × 5 × 4 gives 300 beds. Bed indexes run from 0 to 299 in building, floor, room and bed
// order, and the divisions further down depend on that layout.
constexpr int kBeds = kBuildings * kFloors * kRoomsPerFloor * kBedsPerRoom;
// The division drops a remainder, so the number of stays planned is a multiple of the bed count,
// equal to kResidents only when it divides evenly.
constexpr int kStaysPerBed = kResidents / kBeds;

// One prepared insert; the first failure of any of them is kept in the shared text.
class Insert {
public:
    // Holds a reference to the caller's error text, which must outlive this object. A failed
    // prepare records the message only if no earlier error is there, so the root cause is not
    // overwritten by later ones.
    Insert(sqlite3 *db, const char *sql, QString &why) : m_why(why)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK && m_why.isEmpty())
            m_why = QString::fromUtf8(sqlite3_errmsg(db));
    }
    // Finalizing here matters for order: the inserts are locals of the generator's methods, so no
    // statement is left open when generate() closes the connection.
    ~Insert() { sqlite3_finalize(m_statement); }
    Insert(const Insert &) = delete;
    Insert &operator=(const Insert &) = delete;

    // Writes one row from its arguments, in the order of the statement's question marks. The
    // caller must pass one argument for each mark: a missing one would keep the value of the
    // previous row, since a reset does not clear bindings.
    template <typename... Values>
    void operator()(const Values &...values)
    {
        // Once a failure is recorded, calls on every Insert sharing that text do nothing, so the
        // callers need no checks of their own.
        if (!m_statement || !m_why.isEmpty())
            return;
        // SQLite counts parameters from 1, so the counter is raised before use. A comma fold runs
        // strictly left to right, which keeps arguments and columns in step.
        int column = 0;
        (bind(++column, values), ...);
        if (sqlite3_step(m_statement) != SQLITE_DONE)
            m_why = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_statement)));
        // Makes the statement ready for the next row; without it the next round of binds would be
        // refused.
        sqlite3_reset(m_statement);
    }

private:
    void bind(int i, int v) { sqlite3_bind_int(m_statement, i, v); }
    void bind(int i, qint64 v) { sqlite3_bind_int64(m_statement, i, v); }
    void bind(int i, double v) { sqlite3_bind_double(m_statement, i, v); }
    // Lets a caller write nullptr for an SQL null. An empty literal "" goes to the text overload
    // instead and is stored as empty text, which is a different value.
    void bind(int i, std::nullptr_t) { sqlite3_bind_null(m_statement, i); }
    void bind(int i, const QString &v)
    {
        const QByteArray text = v.toUtf8();
        // The byte array dies when this function returns, before the statement is stepped, so
        // SQLite is told to take its own copy.
        sqlite3_bind_text(m_statement, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    void bind(int i, const char *v) { sqlite3_bind_text(m_statement, i, v, -1, SQLITE_TRANSIENT); }
    // Dates are stored as text with a midnight time, and an invalid date becomes null. That is how
    // an open stay gets an empty departure date without a special case at the call.
    void bind(int i, const QDate &v)
    {
        if (v.isValid())
            bind(i, v.toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
        else
            sqlite3_bind_null(m_statement, i);
    }

    sqlite3_stmt *m_statement = nullptr;
    QString &m_why;
};

struct Bed {
    QString building, room, floor;
    // Counted from 1 for display, while the index into the bed list counts from 0.
    int number = 0; // 1..kBedsPerRoom
};

struct Level {
    const char *name;
    double management, service, bed, board;
    // The monthly charge of a resident on this level. The four levels come to 1800, 2400, 3000 and
    // 3900.
    double total() const { return management + service + bed + board; }
};
const Level kLevels[] = {{"自理", 300, 400, 600, 500}, {"一级", 400, 900, 600, 500},
                         {"二级", 500, 1400, 600, 500}, {"特级", 600, 2200, 600, 500}};

struct InitialFee {
    const char *code, *item;
    bool refunded;
    double amount;
};
// The deposit has to stay first: the departure receipt pays back entry 0 by position. It is also
// the one entry marked as refunded.
const InitialFee kInitialFees[] = {{"01", "押金", true, 5000}, {"02", "床上用品", false, 600}, {"03", "体检费", false, 200}};

struct Service {
    const char *code, *item;
    double price;
};
const Service kServices[] = {{"01", "理发", 20},   {"02", "洗衣", 15},   {"03", "陪护", 120}, {"04", "代购药品", 35},
                             {"05", "洗澡", 30},   {"06", "按摩", 50},   {"07", "外出陪同", 80}, {"08", "营养餐", 25},
                             {"09", "测血糖", 10}, {"10", "康复训练", 60}};

// name() draws from exactly 30 surnames and 20 given names, so a change in either list's length
// needs its bound changed too. Each surname is one character, which is what lets other code take
// the first character of a full name as the family name.
const char *const kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙", "马", "朱", "胡",
                                 "郭", "何", "高", "林", "罗", "郑", "梁", "谢", "宋", "唐", "许", "韩", "冯", "邓", "曹"};
const char *const kGiven[] = {"秀英", "桂英", "玉兰", "淑珍", "建国", "国华", "志强", "明德", "德福", "秀兰", "凤英",
                              "文华", "永福", "金花", "春生", "树林", "宝珍", "长海", "玉珍", "世昌"};

// One admission, on one bed, from its admission to its departure (invalid while staying).
struct Stay {
    int bed = 0;
    QDate in, out;
    QString state, contract, name, sex, level;
    double monthly = 0;
    // Equal to the admission day for a trial stay and to the day after departure for an ended one.
    // payments() stops its monthly receipts before this day.
    QDate paidUntil; // the first day not paid for
    bool bankPayer = false;
};

class Generator {
public:
    Generator(sqlite3 *db, QString &why) : m_db(db), m_why(why) {}

    // Planning touches no table, so it can come before the transaction. enquiries() must precede
    // beds(), which shows the reservations it makes. Moving a step also changes its data, because
    // the draws come from one random sequence. After a failure the commit is skipped too, and
    // closing the connection rolls the work back.
    void run()
    {
        planStays();
        exec("begin");
        settings();
        operators();
        residents();
        payments();
        records();
        enquiries();
        beds();
        staffAndStock();
        exec("commit");
    }

private:
    // Runs a statement without parameters, under the same rule as Insert: skipped after a failure,
    // and its own failure is recorded.
    void exec(const char *sql)
    {
        if (m_why.isEmpty() && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            m_why = QString::fromUtf8(sqlite3_errmsg(m_db));
    }
    // Gives a value from 0 to n - 1; n must be above zero. An added or removed draw shifts the
    // values of the draws made after it.
    int below(int n) { return int(m_random() % unsigned(n)); }
    bool chance(int percent) { return below(100) < percent; }
    QString name() { return QString::fromUtf8(kSurnames[below(30)]) + QString::fromUtf8(kGiven[below(20)]); }

    // Each bed holds kStaysPerBed residents one after the other over the ten years; the
    // last one of nine beds in ten still lives there.
    void planStays()
    {
        // For each bed, the days between opening and today are split into gaps and stays. The gaps
        // are drawn first and taken off the span, and what remains is shared among the stays by
        // random weights.
        const int span = int(kOpened.daysTo(kToday));
        for (int b = 0; b < kBeds; ++b) {
            // Bed 137 shows the arithmetic: 137 / 100 is building 1, 137 / 20 % 5 is floor 1, 137
            // / 4 % 5 is room 4, counted from 0. Printed from 1, that gives room 2205 and floor
            // code 0202, and 137 % 4 + 1 makes it bed 2.
            const int building = b / (kBeds / kBuildings);
            const int floor = b / (kRoomsPerFloor * kBedsPerRoom) % kFloors;
            const int room = b / kBedsPerRoom % kRoomsPerFloor;
            static const char *const numerals[kBuildings] = {"一", "二", "三"};
            m_beds.push_back({QString::fromUtf8(numerals[building]) + QStringLiteral("号楼"),
                              QStringLiteral("%1%2%3").arg(building + 1).arg(floor + 1).arg(room + 1, 2, 10, QLatin1Char('0')),
                              QStringLiteral("%1%2").arg(building + 1, 2, 10, QLatin1Char('0')).arg(floor + 1, 2, 10, QLatin1Char('0')),
                              b % kBedsPerRoom + 1});
            const bool occupied = b % 10 != 0;
            std::vector<double> weights;
            std::vector<int> gaps;
            for (int s = 0; s < kStaysPerBed; ++s) {
                // Weights lie between 0.2 and just under 1.8, so the longest share on a bed is
                // less than nine times the shortest. Gaps are 3 to 27 days.
                weights.push_back(0.2 + (m_random() % 1000) / 625.0);
                gaps.push_back(3 + below(25));
            }
            // A bed meant to be empty today also stays empty for its last 20 to 219 days. A
            // lived-on bed has no such tail.
            const int idleTail = occupied ? 0 : 20 + below(200);
            int free = span - idleTail;
            for (int g : gaps)
                free -= g;
            double total = 0;
            for (double w : weights)
                total += w;
            QDate day = kOpened;
            for (int s = 0; s < kStaysPerBed; ++s) {
                Stay stay;
                stay.bed = b;
                day = day.addDays(gaps[std::size_t(s)]);
                stay.in = day;
                // A stay gets its share of the free days, but at least 20. With 1000 free days and
                // a weight of 1 in a total of 8 it lasts 125 days.
                day = day.addDays(std::max(20, int(free * weights[std::size_t(s)] / total)));
                const bool last = s == kStaysPerBed - 1;
                // Only the last stay of an occupied bed remains open. Its departure date is left
                // invalid, which the other methods read as still living here. The roll gives 4 in
                // 100 a trial stay, 8 a leave and the rest a normal stay.
                if (last && occupied) {
                    const int roll = below(100);
                    stay.state = roll < 4 ? QStringLiteral("试住") : roll < 12 ? QStringLiteral("请假") : QStringLiteral("入住");
                    // A trial stay is days old: it has not been paid for yet.
                    if (stay.state == QStringLiteral("试住"))
                        stay.in = std::max(stay.in, kToday.addDays(-3 - below(5)));
                } else {
                    // The 20-day minimum can push the dates beyond the planned span. This holds a
                    // departure before today, or before the idle tail, so that an ended stay is
                    // never found on a bed today.
                    day = std::min(day, kToday.addDays(-idleTail - 1));
                    stay.out = day;
                    const int roll = below(100);
                    stay.state = roll < 70 ? QStringLiteral("退住") : roll < 90 ? QStringLiteral("死亡") : QStringLiteral("转院");
                }
                m_stays.push_back(stay);
            }
        }
        // Contract numbers follow the order of admission, so the sort must come before they are
        // given out. It must also come before the per-bed lists are filled, since these hold
        // positions in the sorted vector. Reordering the stays later would break those lists.
        std::stable_sort(m_stays.begin(), m_stays.end(), [](const Stay &a, const Stay &b) { return a.in < b.in; });
        for (std::size_t i = 0; i < m_stays.size(); ++i) {
            Stay &s = m_stays[i];
            s.contract = QStringLiteral("%1").arg(10001 + int(i), 6, 10, QLatin1Char('0'));
            s.name = name();
            s.sex = chance(60) ? QStringLiteral("女") : QStringLiteral("男");
            const Level &level = kLevels[below(4)];
            s.level = QString::fromUtf8(level.name);
            s.monthly = level.total();
            s.bankPayer = chance(30);
            // If today falls in June, four in five of the settled residents are paid up to 1 July,
            // and the others to 1 June, 1 May or 1 April.
            if (s.state == QStringLiteral("试住"))
                s.paidUntil = s.in;
            else if (s.out.isValid())
                s.paidUntil = s.out.addDays(1);
            else // a fifth some months behind: the arrears list has them
                s.paidUntil = QDate(kToday.year(), kToday.month(), 1).addMonths(chance(80) ? 1 : -below(3));
            m_byBed[std::size_t(s.bed)].push_back(int(i));
        }
    }

    // Whoever lived on a bed that day; -1 when it stood empty.
    int stayOn(int bed, const QDate &day) const
    {
        // Both the admission day and the departure day count as lived on. Stays on one bed are
        // separated by gaps of at least three days, so the first match is the only one.
        for (int i : m_byBed[std::size_t(bed)]) {
            const Stay &s = m_stays[std::size_t(i)];
            if (s.in <= day && (!s.out.isValid() || day <= s.out))
                return i;
        }
        return -1;
    }
    // Someone living in the home that day, drawn at random.
    int anyStayOn(const QDate &day)
    {
        // Picks beds at random until one is occupied on that day, which favours no resident over
        // another. After 50 empty beds it falls back to the earliest admission, so the result is a
        // valid index even for the first days, when nobody has moved in yet.
        for (int tries = 0; tries < 50; ++tries)
            if (const int i = stayOn(below(kBeds), day); i >= 0)
                return i;
        return 0;
    }

    // Fills the lookup tables and prices. Several of these inserts name no columns, so the number
    // and order of their values must match the tables made by the schema.
    void settings()
    {
        Insert building(m_db, "insert into [楼宇信息] values (?,?,?)", m_why);
        Insert floor(m_db, "insert into [楼层信息] values (?,?,?,?,?)", m_why);
        for (int b = 0; b < kBuildings; ++b) {
            // The first bed of building b is bed b × 100; its building name serves for the whole
            // building.
            const Bed &first = m_beds[std::size_t(b * kBeds / kBuildings)];
            building(QStringLiteral("%1").arg(b + 1, 2, 10, QLatin1Char('0')), first.building, "");
            for (int f = 0; f < kFloors; ++f)
                floor(QStringLiteral("%1").arg(b + 1, 2, 10, QLatin1Char('0')),
                      QStringLiteral("%1%2").arg(b + 1, 2, 10, QLatin1Char('0')).arg(f + 1, 2, 10, QLatin1Char('0')),
                      QStringLiteral("%1层").arg(f + 1), name(), "");
        }
        Insert level(m_db, "insert into [护理级别信息] values (?,?,?,?,?,?,?)", m_why);
        for (const Level &l : kLevels)
            level(l.name, l.management, l.service, l.bed, l.board, l.total(), "");
        Insert initial(m_db, "insert into [初始费用信息] values (?,?,?,?,?)", m_why);
        for (const InitialFee &f : kInitialFees)
            initial(f.code, f.item, int(f.refunded), f.amount, "");
        Insert service(m_db, "insert into [特殊费用信息] values (?,?,?,?)", m_why);
        for (const Service &s : kServices)
            service(s.code, s.item, s.price, "");
        // A heating fee every winter.
        Insert stage(m_db, "insert into [阶段费用信息] values (?,?,?,?,?,?)", m_why);
        // One row for each winter, from 15 November to 15 March of the next year. The last year
        // started is the one before the current year.
        for (int y = kOpened.year(); y < kToday.year(); ++y)
            stage(QStringLiteral("%1").arg(y - kOpened.year() + 1, 2, 10, QLatin1Char('0')), QStringLiteral("%1年取暖费").arg(y),
                  QDate(y, 11, 15), QDate(y + 1, 3, 15), 450.0, "");
        const QList<std::pair<const char *, QStringList>> dictionaries = {
            {"本人成分", {"工人", "农民", "干部", "教师", "军人"}},
            {"部门", {"护理部", "后勤部", "财务部", "医务室", "行政部"}},
            {"房间类型", {"单人间", "双人间", "四人间"}},
            {"房间朝向", {"朝南", "朝北", "朝东", "朝西"}},
            {"奖惩类型", {"奖励", "处罚"}},
            {"媒介渠道", {"朋友介绍", "报纸", "网络", "电视", "路过"}},
            {"民族", {"汉族", "回族", "满族", "蒙古族"}},
            {"神智情况", {"清醒", "轻度痴呆", "重度痴呆"}},
            {"事故类别", {"跌倒", "烫伤", "走失", "噎食"}},
            {"现金记账项目", {"收入-捐赠", "收入-废品", "支出-水电", "支出-伙食", "支出-维修", "支出-办公"}},
            {"信仰", {"无", "佛教", "基督教"}},
            {"学历", {"小学", "初中", "高中", "大学"}},
            {"医疗保险", {"城镇职工", "城乡居民", "无"}},
            {"与老人关系", {"子", "女", "配偶", "孙", "侄"}},
            {"政治面貌", {"群众", "党员"}},
            {"职务", {"护理员", "护士", "医生", "厨师", "会计", "院长"}},
            {"主要疾病", {"高血压", "糖尿病", "冠心病", "脑梗"}},
            {"咨询方式", {"电话", "来访"}},
            {"咨询意向", {"近期入住", "了解情况"}},
            {"自理情况", {"自理", "半自理", "不能自理"}},
        };
        for (const auto &[table, entries] : dictionaries) {
            // A table name cannot be a bound parameter, so it is put into the SQL text and each
            // table gets its own statement. The names come from the list above and contain no
            // closing bracket, which would end the quoting early.
            Insert entry(m_db, QStringLiteral("insert into [%1] ([内容]) values (?)").arg(QString::fromUtf8(table)).toUtf8(), m_why);
            for (const QString &e : entries)
                entry(e);
        }
        // These are updates, so they count on the rows having been created with the schema. An
        // update that matches no row is not an error and would leave the settings unchanged
        // without notice.
        exec("update [系统参数] set [最多床位]=4, [退费天数]=5, [每日提醒]=1");
        exec("update [用户信息] set [用户名称]='福寿养老院', [联系电话]='0571-88888888'");
    }

    // Eight operators; the first may do everything, the others the functions of two menu groups.
    void operators()
    {
        Insert op(m_db, "insert into [操作人员] values (?,?)", m_why);
        // One execution writes a row for every function in the permission table, with a computed
        // last column of 1 or 0. It is 1 when the function's category is one of the two bound
        // groups or when the final flag is set, as it is for the first operator.
        Insert right(m_db, "insert into [工作人员操作权限] select ?, [系统功能类别], [系统功能名称], "
                           "[系统功能类别] in (?,?) or ? from [操作权限集合表]", m_why);
        const QStringList groups = {"接待管理", "老人管理", "收费管理", "护理员管理", "库存管理", "系统维护"};
        for (int i = 0; i < 8; ++i) {
            const QString who = QStringLiteral("操作员%1").arg(i + 1);
            op(who, "1234");
            // The groups wrap around: the sixth operator gets the last group and the first, and
            // the seventh and eighth repeat the pairs of the first two.
            right(who, groups[i % 6], groups[(i + 1) % 6], int(i == 0));
        }
    }

    // Writes each planned stay with two relatives, its initial fees and, once it has ended, its
    // departure. Constant texts fill the columns that do not vary.
    void residents()
    {
        Insert resident(m_db,
                        "insert into [老人信息] ([合同号],[状态],[姓名],[性别],[媒介渠道],[入住日期],[护理员],[楼宇],[房间],[床位],"
                        "[月费用],[日费用],[押金合计],[床位费],[民族],[出生日期],[自理情况],[护理级别],[身份证号],[户籍],[办理人],"
                        "[出院日期],[手机],[主要疾病],[老人余额],[最后缴费时间],[初始费],[顺序],[老人亲属]) "
                        "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", m_why);
        Insert relative(m_db, "insert into [老人亲属] ([合同号],[姓名],[关系],[联系电话],[住址]) values (?,?,?,?,?)", m_why);
        Insert initial(m_db, "insert into [老人初始费] values (?,?,?,?,?,?,?)", m_why);
        Insert departure(m_db, "insert into [办理退住] values (?,?,?,?,?,?,?,?,?,?)", m_why);
        const QStringList order = {"试住", "入住", "请假", "结算", "退住", "转院", "休假", "死亡", "作废"};
        for (const Stay &s : m_stays) {
            const Bed &bed = m_beds[std::size_t(s.bed)];
            // Days stop at 28, so the date is valid in every month.
            const QDate born(1925 + below(28), 1 + below(12), 1 + below(28));
            QStringList relatives;
            for (int k = 0; k < 2; ++k) {
                const QString who = s.name.left(1) + QString::fromUtf8(kGiven[below(20)]);
                const QString how = k ? QStringLiteral("女") : QStringLiteral("子");
                relative(s.contract, who, how, QStringLiteral("139%1").arg(below(100000000), 8, 10, QLatin1Char('0')),
                         QStringLiteral("杭州市西湖区"));
                // The resident's own row repeats the relatives as one text, built from the same
                // values as the relative rows so that the two agree.
                relatives << who + u'(' + how + u')';
            }
            const bool trial = s.state == QStringLiteral("试住");
            double deposits = 0;
            for (const InitialFee &f : kInitialFees) {
                // The paid flag is 0 for a trial stay, in line with payments(), which writes no
                // receipt for one. Only refunded fees count towards the deposit sum, so it comes
                // to 5000.
                initial(s.contract, f.code, f.item, int(f.refunded), f.amount, int(!trial), "");
                deposits += f.refunded ? f.amount : 0;
            }
            // The daily rate is the monthly one over 30 days, rounded to cents: 2400 gives 80. The
            // sort number is the state's place in the list above, counted from 1, so a trial stay
            // gets 1 and a death 8; a state absent from that list would give 0.
            resident(s.contract, s.state, s.name, s.sex, "朋友介绍", s.in, name(), bed.building, bed.room,
                     QString::number(bed.number), s.monthly, std::round(s.monthly / 30 * 100) / 100, deposits, 600.0, "汉族",
                     born, "半自理", s.level,
                     QStringLiteral("3301%1%2").arg(born.toString(QStringLiteral("yyyyMMdd"))).arg(below(10000), 4, 10, QLatin1Char('0')),
                     "浙江杭州", "操作员1", s.out,
                     QStringLiteral("138%1").arg(below(100000000), 8, 10, QLatin1Char('0')), "高血压",
                     s.bankPayer ? 2000.0 + below(5000) : 0.0, s.paidUntil, int(!trial), int(order.indexOf(s.state) + 1),
                     relatives.join(u' '));
            if (s.out.isValid())
                departure(s.contract, s.name, s.sex, s.out, s.state, s.in, bed.building, bed.room, QString::number(bed.number), "");
        }
    }

    // A receipt at the admission, one at the start of every month paid for, one at the
    // departure; the payment lines shared out over them to make the total.
    struct Receipt {
        int stay;
        QDate day, month; // month: the month paid for (monthly receipts)
        enum Kind { Admission, Monthly, Departure } kind;
    };

    // Lists the receipts first, sorts them by day, and only then numbers them and writes their
    // lines. The sorted list is also what makes the running bank balances and the last receipt of
    // each stay come out right.
    void payments()
    {
        std::vector<Receipt> receipts;
        for (std::size_t i = 0; i < m_stays.size(); ++i) {
            const Stay &s = m_stays[i];
            if (s.state == QStringLiteral("试住"))
                continue;
            receipts.push_back({int(i), s.in, s.in, Receipt::Admission});
            // Monthly receipts start with the month after admission, as the admission receipt
            // covers the rest of the first one. Someone admitted on 10 March and paid up to 1 June
            // gets receipts for April and May, each dated on one of the first five days.
            for (QDate m = QDate(s.in.year(), s.in.month(), 1).addMonths(1); m < s.paidUntil && (!s.out.isValid() || m <= s.out);
                 m = m.addMonths(1))
                receipts.push_back({int(i), m.addDays(below(5)), m, Receipt::Monthly});
            if (s.out.isValid())
                receipts.push_back({int(i), s.out, s.out, Receipt::Departure});
        }
        // Receipt numbers restart when the day changes, so unsorted receipts would produce the
        // same number twice.
        std::stable_sort(receipts.begin(), receipts.end(), [](const Receipt &a, const Receipt &b) { return a.day < b.day; });

        Insert number(m_db, "insert into [缴费单号] values (?,?)", m_why);
        Insert line(m_db, "insert into [老人缴费明细] ([合同号],[缴费单号],[日期],[类型],[状态],[老人],[金额],[操作员],[说明],[费用名称]) "
                          "values (?,?,?,?,?,?,?,?,?,?)", m_why);
        Insert cash(m_db, "insert into [老人现金记账] ([合同号],[单号],[类型],[收款日期],[结算日期],[老人],[收款人],[项目],[应收金额],"
                          "[优惠金额],[实收金额],[现金付款],[刷卡付款],[老人银行],[转账付款],[说明]) "
                          "values (?,?,?,?,?,?,?,?,?,0,?,?,0,?,0,'')", m_why);
        Insert bank(m_db, "insert into [老人银行明细] ([合同号],[老人],[清单类型],[发生金额],[剩余金额],[结算方式],[存取款人],[与老人关系],"
                          "[存取日期],[操作员],[操作时间]) values (?,?,?,?,?,?,?,?,?,?,?)", m_why);
        Insert service(m_db, "insert into [老人特殊服务] ([合同号],[服务日期],[老人],[状态],[服务项目],[金额],[说明],[操作员],[操作日期],"
                             "[缴款日期],[缴款单号]) values (?,?,?,?,?,?,'',?,?,?,?)", m_why);
        // The remainder goes to the first receipts, one line each: 10 lines over 4 receipts make
        // 3, 3, 2 and 2. There must be at least one receipt. The grand total is met only if a
        // share covers the fixed lines, of which an admission has four.
        const qint64 perReceipt = kPaymentLines / qint64(receipts.size());
        const qint64 extra = kPaymentLines % qint64(receipts.size());
        std::vector<std::size_t> lastOfStay(m_stays.size(), 0);
        // Later receipts overwrite earlier ones, which leaves the index of the last. Trial stays
        // keep 0, but they have no receipt that would look it up.
        for (std::size_t r = 0; r < receipts.size(); ++r)
            lastOfStay[std::size_t(receipts[r].stay)] = r;
        QDate day;
        int sequence = 0;
        std::vector<double> balance(m_stays.size(), 0.0);
        for (std::size_t r = 0; r < receipts.size(); ++r) {
            const Receipt &rc = receipts[r];
            const Stay &s = m_stays[std::size_t(rc.stay)];
            sequence = rc.day == day ? sequence + 1 : 1;
            day = rc.day;
            // The number is the date as six digits followed by the day's count in four, so the
            // third receipt of a day ends in 0003.
            const QString no = day.toString(QStringLiteral("yyMMdd")) + QStringLiteral("%1").arg(sequence, 4, 10, QLatin1Char('0'));
            const QString op = QStringLiteral("操作员%1").arg(1 + below(3));
            number(day, no);
            qint64 lines = perReceipt + (qint64(r) < extra ? 1 : 0);
            double total = 0;
            // Writes one payment line and uses up one of the receipt's share. Waived and deferred
            // lines are written as well but stay out of the total, which is the sum the cash book
            // and the bank account record.
            auto pay = [&](const QString &type, const QString &state, double amount, const QString &text) {
                line(s.contract, no, day, type, state, s.name, amount, op, text, text);
                if (state == QStringLiteral("交款"))
                    total += amount;
                --lines;
            };
            switch (rc.kind) {
            case Receipt::Admission:
                for (const InitialFee &f : kInitialFees)
                    pay(QStringLiteral("初始费用"), QStringLiteral("交款"), f.amount, QString::fromUtf8(f.item));
                // Admission on the 16th of a 31-day month leaves 16 days, the first one included.
                // At 2400 a month that is 16 × 2400 / 30 = 1280, with fractions cut off.
                pay(QStringLiteral("入住费"), QStringLiteral("交款"), std::trunc((s.in.daysInMonth() - s.in.day() + 1) * s.monthly / 30),
                    QStringLiteral("%1年%2月份剩余%3天入住费").arg(s.in.year()).arg(s.in.month()).arg(s.in.daysInMonth() - s.in.day() + 1));
                break;
            case Receipt::Monthly:
                pay(QStringLiteral("入住费"), QStringLiteral("交款"), s.monthly,
                    QStringLiteral("%1年%2月份入住费").arg(rc.month.year()).arg(rc.month.month()));
                if (rc.month.month() == 12)
                    pay(QStringLiteral("阶段性费用"), QStringLiteral("交款"), 450.0, QStringLiteral("%1年取暖费").arg(rc.month.year() - 1));
                break;
            case Receipt::Departure:
                pay(QStringLiteral("初始费用"), QStringLiteral("交款"), -kInitialFees[0].amount, QStringLiteral("退押金"));
                // Days after the departure day are paid back as a negative amount. Leaving on the
                // 20th of a 31-day month returns 11 days, which is 880 at 2400 a month.
                pay(QStringLiteral("入住费"), QStringLiteral("交款"), -std::trunc((s.out.daysInMonth() - s.out.day()) * s.monthly / 30),
                    QStringLiteral("退回%1天入住费").arg(s.out.daysInMonth() - s.out.day()));
                break;
            }
            // The month's special services, settled on this receipt; the last receipt of one
            // resident in five still living here leaves one deferred.
            const bool deferOne = lastOfStay[std::size_t(rc.stay)] == r && !s.out.isValid() && rc.stay % 5 == 0;
            // Fills up the receipt's share with random services; pay() lowers the count, so the
            // loop ends there. The deferred line is always the last one. Only the first service of
            // a receipt also gets a row in the service table.
            for (int k = 0; lines > 0; ++k) {
                const Service &sv = kServices[std::size_t(below(10))];
                const QString state = lines == 1 && deferOne ? QStringLiteral("挂账")
                                      : chance(1)                                 ? QStringLiteral("免除")
                                                                                  : QStringLiteral("交款");
                const QString item = QString::fromUtf8(sv.item);
                if (k == 0)
                    service(s.contract, rc.day.addDays(-3), s.name, "已结算", item, sv.price, op, rc.day, rc.day, no);
                pay(QStringLiteral("特殊服务费"), state, sv.price, item);
            }
            // Only monthly receipts are drawn from the bank account. The admission itself is paid
            // in cash and opens the account with 20000.
            const bool fromBank = s.bankPayer && rc.kind == Receipt::Monthly;
            if (s.bankPayer && rc.kind == Receipt::Admission) {
                balance[std::size_t(rc.stay)] = 20000;
                bank(s.contract, s.name, "存款", 20000.0, 20000.0, "现金", s.name.left(1) + QStringLiteral("子"), "子", day, op, day);
            }
            if (fromBank) {
                double &left = balance[std::size_t(rc.stay)];
                // A low balance is topped up before the charge, so the balances in the rows follow
                // one another. With 1500 left and 2700 due, the deposit row shows 11500 and the
                // spending row 8800. A single top-up is enough as long as a receipt stays below
                // 10000.
                if (left < total) {
                    bank(s.contract, s.name, "存款", 10000.0, left + 10000, "现金", s.name.left(1) + QStringLiteral("子"), "子", day,
                         op, day);
                    left += 10000;
                }
                left -= total;
                bank(s.contract, s.name, "消费", total, left, "", "", "", day, op, day);
            }
            const char *type = rc.kind == Receipt::Admission ? "入住缴费" : rc.kind == Receipt::Monthly ? "月结缴费" : "出院结算";
            const char *item = rc.kind == Receipt::Departure ? "出院结款" : type;
            cash(s.contract, no, type, day, day, s.name, op, item, total, total, fromBank ? 0.0 : total, fromBank ? total : 0.0);
            ++m_cashRows;
        }
        // The rest of the cash book: the home's own takings and spendings, day by day.
        const int span = int(kOpened.daysTo(kToday));
        const QStringList items = {"收入-捐赠", "收入-废品", "支出-水电", "支出-伙食", "支出-维修", "支出-办公"};
        // Each receipt wrote one cash row; these entries bring the book up to its planned size. If
        // the receipts already reach it, the loop does not run and the division by this number is
        // never made.
        const int rest = kCashBookRows - m_cashRows;
        for (int i = 0; i < rest; ++i) {
            // Spreads the entries evenly from the opening day to just before today. The product is
            // widened to 64 bits so that large row counts do not overflow it.
            const QDate d = kOpened.addDays(qint64(i) * span / rest);
            const QString it = items[below(6)];
            const double amount = 50 + below(5000);
            cash("", "", "现金记账", d, d, "", QStringLiteral("操作员%1").arg(1 + below(3)), it, amount, amount, amount, 0.0);
        }
    }

    // Leaves, open services, nursing and accident records, visitors.
    void records()
    {
        Insert leave(m_db, "insert into [老人请假] ([合同号],[老人],[状态],[楼宇],[房间],[报假日期],[销假日期],[天数],[天数1],[说明],"
                           "[办理人],[操作日期]) values (?,?,?,?,?,?,?,?,?,'','操作员1',?)", m_why);
        Insert service(m_db, "insert into [老人特殊服务] ([合同号],[服务日期],[老人],[状态],[服务项目],[金额],[说明],[操作员],[操作日期]) "
                             "values (?,?,?,'新增',?,?,'','操作员1',?)", m_why);
        for (const Stay &s : m_stays) {
            const Bed &bed = m_beds[std::size_t(s.bed)];
            const QDate end = s.out.isValid() ? s.out : kToday;
            // Starts 60 to 179 days into the stay and repeats every 150 to 269 days. A leave lasts
            // at most 17 days and must begin more than 30 days before the end, so it is over
            // before the resident departs.
            for (QDate from = s.in.addDays(60 + below(120)); from.addDays(30) < end; from = from.addDays(150 + below(120))) {
                const int days = 3 + below(15);
                leave(s.contract, s.name, "已结算", bed.building, bed.room, from, from.addDays(days), QString::number(days), days, from);
            }
            // What follows describes the present, so departed and trial residents are left out.
            if (s.out.isValid() || s.state == QStringLiteral("试住"))
                continue;
            if (s.state == QStringLiteral("请假")) {
                const QDate from = kToday.addDays(-2 - below(10));
                // A resident whose state is on leave needs a matching open leave, which has no
                // return date and a length of 0.
                leave(s.contract, s.name, "请假", bed.building, bed.room, from, nullptr, "", 0, from);
            } else if (chance(20)) {
                const QDate from = kToday.addDays(-20);
                leave(s.contract, s.name, "已销假", bed.building, bed.room, from, from.addDays(7), "7", 7, from);
            }
            for (int k = 0; k < 2; ++k) {
                const Service &sv = kServices[std::size_t(below(10))];
                const QDate d = kToday.addDays(-1 - below(10));
                service(s.contract, d, s.name, QString::fromUtf8(sv.item), sv.price, d);
            }
        }
        const int span = int(kOpened.daysTo(kToday));
        Insert nursing(m_db, "insert into [老人护理] ([合同号],[日期],[老人],[健康情况],[护理及用药情况]) values (?,?,?,?,?)", m_why);
        const QStringList health = {"血压正常，精神好", "血压偏高，已告知医生", "睡眠欠佳", "食欲一般", "情绪稳定"};
        for (int i = 0; i < kNursingRecords; ++i) {
            // Runs from the day after opening to yesterday. Picking the resident by that date
            // keeps a record within someone's stay whenever an occupied bed is found.
            const QDate d = kOpened.addDays(1 + qint64(i) * (span - 1) / kNursingRecords);
            const Stay &s = m_stays[std::size_t(anyStayOn(d))];
            nursing(s.contract, d, s.name, health[below(5)], "早：降压药一片\n晚：测血糖，按摩二十分钟");
        }
        Insert accident(m_db, "insert into [老人事故] ([合同号],[老人],[责任人],[时间],[事故类型],[事故原因]) values (?,?,?,?,?,?)", m_why);
        for (int i = 0; i < 2000; ++i) {
            const QDate d = kOpened.addDays(1 + qint64(i) * (span - 1) / 2000);
            const Stay &s = m_stays[std::size_t(anyStayOn(d))];
            accident(s.contract, s.name, name(), d, "跌倒", "夜间起床未开灯");
        }
        Insert visit(m_db, "insert into [来访登记] ([合同号],[受访老人],[楼宇名称],[房间号],[来访人],[证件号码],[联系电话],[来访人数],"
                           "[来访时间],[离开时间],[备注],[操作员]) values (?,?,?,?,?,?,?,?,?,?,'','操作员2')", m_why);
        for (int i = 0; i < 20000; ++i) {
            const QDate d = kOpened.addDays(1 + qint64(i) * (span - 1) / 20000);
            const Stay &s = m_stays[std::size_t(anyStayOn(d))];
            const Bed &bed = m_beds[std::size_t(s.bed)];
            // The visit times are passed as ready text, because binding a plain date would store
            // midnight.
            visit(s.contract, s.name, bed.building, bed.room, s.name.left(1) + QStringLiteral("子"), "", "13900000000",
                  QString::number(1 + below(3)), QDateTime(d, QTime(14, 0)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                  QDateTime(d, QTime(16, 0)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        }
    }

    // Most admissions came through an enquiry; the rest of the enquiries stayed enquiries, and
    // the newest of those hold beds left free.
    void enquiries()
    {
        struct Enquiry {
            QDate day;
            int stay = -1; // admitted as this stay
            int reservedBed = -1;
        };
        std::vector<Enquiry> list;
        const int admitted = kEnquiries * 6 / 10;
        for (int i = 0; i < admitted; ++i) {
            // Spreads the enquiries over the stays by admission order: 5 enquiries over 10 stays
            // pick 0, 2, 4, 6 and 8. With more enquiries than stays, some stays are picked more
            // than once.
            const int stay = int(std::size_t(i) * m_stays.size() / std::size_t(admitted));
            list.push_back({m_stays[std::size_t(stay)].in.addDays(-3 - below(25)), stay, -1});
        }
        const int span = int(kOpened.daysTo(kToday));
        std::vector<int> freeBeds;
        for (int b = 0; b < kBeds; ++b)
            if (stayOn(b, kToday) < 0)
                freeBeds.push_back(b);
        // A third of the beds empty today are reserved, rounded down, so the others still show as
        // free.
        const int reserved = int(freeBeds.size()) / 3;
        for (int i = admitted; i < kEnquiries; ++i) {
            const int k = i - admitted;
            // The last enquiries of this group hold the beds. With 40 of them and 10 reservations,
            // numbers 30 to 39 take free beds 0 to 9, one each, so no bed is held twice.
            const bool reserving = k >= kEnquiries - admitted - reserved;
            const QDate d = reserving ? kToday.addDays(-1 - below(10)) : kOpened.addDays(qint64(k) * span / (kEnquiries - admitted));
            list.push_back({d, -1, reserving ? freeBeds[std::size_t(k - (kEnquiries - admitted - reserved))] : -1});
        }
        std::stable_sort(list.begin(), list.end(), [](const Enquiry &a, const Enquiry &b) { return a.day < b.day; });
        Insert enquiry(m_db, "insert into [咨询接待] ([状态],[咨询日期],[咨询人],[关系],[老人],[性别],[年龄],[自理情况],[咨询方式],[咨询意向],"
                             "[媒介渠道],[计划入住],[预约房间],[床号],[入住登记],[接待人],[联系方式],[成分],[次数],[家庭住址],[备注],[楼宇],"
                             "[预约撤销]) values (?,?,?,'子',?,?,?,'半自理','电话','近期入住','朋友介绍',?,?,?,?,'操作员1',"
                             "'13900000000','工人',1,'杭州市',?,?,0)", m_why);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Enquiry &e = list[i];
            if (e.stay >= 0) {
                const Stay &s = m_stays[std::size_t(e.stay)];
                enquiry("入住", e.day, s.name.left(1) + QStringLiteral("子"), s.name, s.sex, QString::number(70 + below(25)), s.in,
                        "", "", s.in, "", "");
            } else if (e.reservedBed >= 0) {
                const Bed &bed = m_beds[std::size_t(e.reservedBed)];
                enquiry("咨询", e.day, name(), name(), "女", "80", kToday.addDays(3 + below(20)), bed.room, QString::number(bed.number),
                        nullptr, "", bed.building);
                // The number kept is the place in the sorted list, counted from 1, which is also
                // the order of insertion. It points to the right enquiry only if the table numbers
                // its rows the same way from 1.
                m_reservations.push_back({e.reservedBed, int(i) + 1});
            } else {
                enquiry("咨询", e.day, name(), name(), "男", "78", nullptr, "", "", nullptr, "", "");
            }
        }
    }

    // The rooms with their bed slots as the residents and reservations above leave them.
    void beds()
    {
        Insert room(m_db, "insert into [房间信息] values (?,?,?,'四人间','朝南',?,?,?,?,null,null,null,null,'',4,?,?,?,?,null,null,null,null)",
                    m_why);
        // The beds of a room are consecutive, so each step of four is one room and one row.
        for (int first = 0; first < kBeds; first += kBedsPerRoom) {
            QString slot[kBedsPerRoom], occupant[kBedsPerRoom];
            for (int k = 0; k < kBedsPerRoom; ++k) {
                slot[k] = QStringLiteral("空闲");
                if (const int i = stayOn(first + k, kToday); i >= 0) {
                    const Stay &s = m_stays[std::size_t(i)];
                    // A normal stay shows as in use, while trial and leave keep their own state.
                    // The occupant field holds a contract number here, but an enquiry number for a
                    // reserved bed.
                    slot[k] = s.state == QStringLiteral("入住") ? QStringLiteral("使用") : s.state;
                    occupant[k] = s.contract;
                }
                // Reservations exist only for beds found empty today, so this never replaces a
                // resident.
                for (const auto &[bed, number] : m_reservations)
                    if (bed == first + k) {
                        slot[k] = QStringLiteral("预约");
                        occupant[k] = QString::number(number);
                    }
            }
            const Bed &b = m_beds[std::size_t(first)];
            const QString building = QStringLiteral("%1").arg(first / (kBeds / kBuildings) + 1, 2, 10, QLatin1Char('0'));
            room(building, b.floor, b.room, slot[0], slot[1], slot[2], slot[3], occupant[0], occupant[1], occupant[2], occupant[3]);
        }
    }

    // Writes staff with their leaves and merits, then the stock movements and the products. It
    // takes only building names from the plan.
    void staffAndStock()
    {
        Insert staff(m_db, "insert into [员工信息] ([状态],[姓名],[身份证号],[性别],[出生日期],[入职日期],[部门],[职务],[所属楼宇],[电话],"
                           "[学历],[工资]) values (?,?,?,?,?,?,?,?,?,'13700000000','高中',?)", m_why);
        Insert away(m_db, "insert into [员工请假] ([员工姓名],[请假日期],[销假日期],[请假事由],[说明],[操作员],[操作日期]) "
                          "values (?,?,?,'事假','','操作员1',?)", m_why);
        Insert merit(m_db, "insert into [员工奖惩] ([员工姓名],[日期],[奖惩类型],[奖惩原因],[金额],[说明],[操作员],[操作日期]) "
                           "values (?,?,?,'考评',?,'','操作员1',?)", m_why);
        // The repeated entry is a weight: half of the staff are on average in that state.
        const QStringList states = {"在职", "在职", "在职", "试用", "退休", "离职"};
        QStringList names;
        for (int i = 0; i < 150; ++i) {
            // The running number makes each name unique, which matters because leaves and merits
            // refer to staff by name.
            const QString who = name() + QString::number(i);
            names << who;
            const QDate born(1960 + below(40), 1 + below(12), 1 + below(28));
            staff(states[below(6)], who, QStringLiteral("3301%1").arg(born.toString(QStringLiteral("yyyyMMdd"))), chance(70) ? "女" : "男",
                  born, kOpened.addDays(below(3000)), "护理部", "护理员", m_beds[std::size_t(below(kBeds))].building, 3000.0 + below(3000));
        }
        const int span = int(kOpened.daysTo(kToday));
        for (int i = 0; i < 3000; ++i) {
            const QDate d = kOpened.addDays(qint64(i) * span / 3000);
            away(names[below(150)], d, d.addDays(1 + below(5)), d);
        }
        for (int i = 0; i < 1000; ++i) {
            const QDate d = kOpened.addDays(qint64(i) * span / 1000);
            merit(names[below(150)], d, chance(70) ? "奖励" : "处罚", 100.0 + below(500), d);
        }
        Insert product(m_db, "insert into [商品信息] values (?,?,?,?,?,?,?,?,'')", m_why);
        Insert movement(m_db, "insert into [商品进退单] ([开单日期],[商品编号],[商品名称],[单位],[单价],[数量],[总金额],[备注],[进退单]) "
                              "values (?,?,?,?,?,?,?,'',?)", m_why);
        const QStringList goods = {"成人纸尿裤", "护理垫", "毛巾", "牙膏", "洗发水", "卫生纸", "床单", "手套", "口罩", "湿巾"};
        std::vector<double> stock(200, 0.0);
        for (int i = 0; i < 20000; ++i) {
            const int p = below(200);
            const QDate d = kOpened.addDays(qint64(i) * span / 20000);
            // Stock comes in by the hundred and goes out by the few, never below nothing.
            const bool in = stock[std::size_t(p)] < 10 || chance(20);
            const double count = in ? 100 : 1 + below(9);
            stock[std::size_t(p)] += in ? count : -count;
            // Price, code and name are derived from the index and must be worked out the same way
            // in the product loop below. Index 37 gives code SP0038, the eighth goods name with a
            // 4 after it, and a price of 22.
            const double price = 5 + p % 20;
            movement(d, QStringLiteral("SP%1").arg(p + 1, 4, 10, QLatin1Char('0')), goods[p % 10] + QString::number(p / 10 + 1), "件",
                     price, count, price * count, int(in));
        }
        // Products come after the movements because their rows carry the final stock.
        for (int p = 0; p < 200; ++p) {
            const double price = 5 + p % 20;
            product(QStringLiteral("SP%1").arg(p + 1, 4, 10, QLatin1Char('0')), goods[p % 10] + QString::number(p / 10 + 1), "标准", "件",
                    stock[std::size_t(p)], price, price * 1.2, "杭州日用品厂");
        }
    }

    sqlite3 *m_db;
    QString &m_why;
    // The seed is fixed, so a run does not depend on the clock or on the machine's state for its
    // draws.
    std::mt19937 m_random{20200615};
    std::vector<Bed> m_beds;
    std::vector<Stay> m_stays;
    // One list per bed, sized in advance so that a bed index can be used directly. The entries are
    // positions in the sorted stays.
    std::vector<std::vector<int>> m_byBed = std::vector<std::vector<int>>(kBeds);
    std::vector<std::pair<int, int>> m_reservations; // bed, enquiry number
    int m_cashRows = 0;
};

// Returns an empty text on success and otherwise the first error. On failure a partly made file
// can remain at the path; removing it is left to the caller.
QString generate(const QString &path)
{
    Schema::Options options;
    options.superPassword = kSuperPassword;
    if (const Schema::Result made = Schema::createDatabase(path, options); !made.error.isEmpty())
        return made.error;
    sqlite3 *db = nullptr;
    // The open flags do not include creation, so the file must come from the schema step before
    // it. A failed open can still hand back a handle, which is why it is closed on that path too.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return QStringLiteral("cannot open ") + path;
    }
    // A file thrown away on failure needs no journal while it is made.
    sqlite3_exec(db, "pragma synchronous=off; pragma journal_mode=memory", nullptr, nullptr, nullptr);
    QString why;
    // The generator is a temporary and is gone before the connection is closed. If it stopped
    // early, closing rolls back its open transaction.
    Generator(db, why).run();
    sqlite3_close(db);
    return why;
}
}

// Returns the path of the finished file, or an empty string with the reason in why. When the file
// is already there, why is left as it was.
QString cachedFile(const QString &folder, QString &why)
{
    // The version is part of the name, so changed generator output needs a new version number;
    // otherwise the old file is found and returned.
    const QString path = QDir(folder).filePath(QStringLiteral("fullsize-home-v%1.qvd").arg(kVersion));
    if (QFileInfo::exists(path))
        return path;
    QDir().mkpath(folder);
    // The data is built under a temporary name and renamed when complete, so an interrupted run
    // never leaves a half-made file under the final name. A leftover from such a run is removed
    // before starting.
    const QString making = path + QStringLiteral(".making");
    QFile::remove(making);
    why = generate(making);
    if (why.isEmpty() && !QFile::rename(making, path))
        why = QStringLiteral("cannot rename ") + making;
    if (!why.isEmpty()) {
        QFile::remove(making);
        return QString();
    }
    return path;
}
}
