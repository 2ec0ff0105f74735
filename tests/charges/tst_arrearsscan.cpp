// The arrears scan reads every resident's rows in one pass over each table; whatever a
// resident holds, its lines must be those the resident's own reads give.
#include "charges/feelinearrears.h"
#include "charges/feelinecalculator.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "tests/harness/harness.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>

// Compares two calculators over one randomly filled database: one reads a resident's rows as it
// goes, the other was told to prefetch them. fill() writes stages, residents and their rows from a
// seed, the data function supplies four seeds, and the test walks the residents and asks both
// calculators for their lines in three variants. The database must be filled before the prefetch,
// or rows read ahead would be missing from the second result.
class TestArrearsScan : public QObject {
    Q_OBJECT
private slots:
    void prefetchedRowsGiveTheSameLines_data();
    void prefetchedRowsGiveTheSameLines();
};

namespace {
QString day(const QDate &d) { return Dates::toDb(d); }

// Residents with random deferred lines, stage payments in any state, services and leaves in
// every state, amounts and dates now and then unreadable, rows of residents interleaved.
bool fill(quint32 seed)
{
    // The commit stands at the very end; a failed insert returns false before it, and the caller's
    // QVERIFY stops the test there. Values are drawn inside braced lists, which C++ evaluates left
    // to right, so one seed gives the same rows on each run and a failing seed can be replayed.
    Transaction t;
    QRandomGenerator rnd(seed);
    auto pick = [&rnd](const QStringList &from) { return from.at(int(rnd.bounded(quint32(from.size())))); };
    // Draws whole cents: with max 200 the result lies between 0 and 199.99. About one value in
    // twelve is a text that is no number, so both ways of reading have to treat bad amounts alike.
    auto amount = [&](int max) -> QVariant {
        return rnd.bounded(12) == 0 ? QVariant(QStringLiteral("坏")) : QVariant(double(rnd.bounded(max * 100)) / 100);
    };
    auto date = [&](const QDate &from, int span) -> QVariant {
        return rnd.bounded(15) == 0 ? QVariant(QStringLiteral("不是日期")) : QVariant(day(from.addDays(rnd.bounded(span))));
    };
    QSqlQuery q(Db::connection());
    for (int s = 0; s < 6; ++s) {
        // Six stages of four months follow one another without gaps: s = 4 gives 2010-05-01 to
        // 2010-08-31, from 2009 + 4 / 3 and 1 + (4 % 3) * 4.
        const QDate start(2009 + s / 3, 1 + (s % 3) * 4, 1);
        q.prepare("insert into [阶段费用信息] ([编码],[名称],[起始日期],[截止日期],[费用]) values (?,?,?,?,?)");
        for (const QVariant &v : {QVariant(QString::number(s)), QVariant(QStringLiteral("阶段%1").arg(s)), QVariant(day(start)),
                                  QVariant(day(start.addMonths(4).addDays(-1))), amount(200)})
            q.addBindValue(v);
        if (!q.exec())
            return false;
    }
    const QStringList states = {"入住", "请假", "入住", "结算"};
    const QStringList paymentStates = {"挂账", "交款", "免除", "挂账"};
    // The last name matches none of the six stages inserted, and two others are fee names, so
    // payments also point at stages that cannot be found.
    const QStringList names = {"阶段0", "阶段2", "阶段5", "特殊服务费", "入住费", "阶段9"};
    const QStringList serviceStates = {"新增", "已结算", "新增"};
    const QStringList leaveStates = {"已销假", "请假", "已结算", "已销假"};
    const int residents = 60;
    for (int r = 0; r < residents; ++r) {
        q.prepare("insert into [老人信息] ([合同号],[状态],[姓名],[性别],[楼宇],[房间],[床位],[入住日期],[最后缴费时间],"
                  "[月费用],[日费用],[床位费],[初始费],[顺序]) values (?,?,?,'女','一号楼','101','1',?,?,?,?,?,1,2)");
        for (const QVariant &v : {QVariant(QStringLiteral("0100%1").arg(r, 2, 10, QChar('0'))), QVariant(pick(states)),
                                  QVariant(QStringLiteral("老人%1").arg(r)), QVariant(day(QDate(2009, 1, 1))),
                                  date(QDate(2009, 6, 1), 300), amount(3000), amount(100), amount(800)})
            q.addBindValue(v);
        if (!q.exec())
            return false;
    }
    // The rows of all residents mixed, as days of work enter them.
    for (int i = 0; i < 900; ++i) {
        const QString hth = QStringLiteral("0100%1").arg(rnd.bounded(residents), 2, 10, QChar('0'));
        switch (rnd.bounded(3)) {
        case 0:
            q.prepare("insert into [老人缴费明细] ([合同号],[日期],[类型],[状态],[金额],[说明],[费用名称]) values (?,?,?,?,?,?,?)");
            for (const QVariant &v : {QVariant(hth), date(QDate(2009, 1, 1), 500), QVariant(pick({"阶段性费用", "特殊服务费", "入住费"})),
                                      QVariant(pick(paymentStates)), amount(500), QVariant(QStringLiteral("行%1").arg(i)),
                                      QVariant(pick(names))})
                q.addBindValue(v);
            break;
        case 1:
            q.prepare("insert into [老人特殊服务] ([合同号],[服务日期],[状态],[服务项目],[金额],[说明]) values (?,?,?,?,?,?)");
            for (const QVariant &v : {QVariant(hth), date(QDate(2010, 1, 1), 120), QVariant(pick(serviceStates)),
                                      QVariant(pick({"理发", "洗衣", "陪护"})), amount(80), QVariant(QStringLiteral("注%1").arg(i))})
                q.addBindValue(v);
            break;
        default: {
            // The days count is drawn apart from the two dates, so it may disagree with them,
            // while a readable end date lies 0 to 39 days after the start.
            const QDate from = QDate(2009, 1, 1).addDays(rnd.bounded(600));
            q.prepare("insert into [老人请假] ([合同号],[状态],[报假日期],[销假日期],[天数]) values (?,?,?,?,?)");
            for (const QVariant &v : {QVariant(hth), QVariant(pick(leaveStates)), QVariant(day(from)),
                                      date(from, 40), QVariant(QString::number(rnd.bounded(40)))})
                q.addBindValue(v);
        }
        }
        if (!q.exec())
            return false;
    }
    return t.commit();
}
}

void TestArrearsScan::prefetchedRowsGiveTheSameLines_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {1u, 7u, 2024u, 99991u})
        QTest::newRow(qPrintable(QString::number(seed))) << seed;
}

void TestArrearsScan::prefetchedRowsGiveTheSameLines()
{
    QFETCH(quint32, seed);
    Harness h;
    QVERIFY2(h.ok(), qPrintable(h.error()));
    QVERIFY(fill(seed));
    FeeLineCalculator own;
    FeeLineCalculator scan;
    QVERIFY(scan.PrefetchScanRows());
    int withLines = 0;
    QVERIFY(ForEachArrearsResident(Db::connection(), [&](const ResidentRecord &r) {
        for (FeeCalcVariant variant : {FeeCalcVariant::ArrearsScan, FeeCalcVariant::PeriodicSettlement,
                                       FeeCalcVariant::DepartureSettlement}) {
            const FeeLineResult expected = own.ComputeFeeLines(variant, r);
            const FeeLineResult got = scan.ComputeFeeLines(variant, r);
            // Two failed calculations do not pass as equal. A QVERIFY could not stand here, as it
            // leaves by a plain return and this lambda returns bool; the difference is therefore
            // logged and handed back as false.
            if (!expected.ok || !got.ok || got.lines != expected.lines || got.total != expected.total
                || got.periodCursor != expected.periodCursor) {
                qWarning("resident %s, variant %d differs", qPrintable(r.contractNo), int(variant));
                return false;
            }
            // Counts results with more than one line, so a resident can add up to 3; the check
            // below asks for more than 60 out of at most 180.
            withLines += expected.lines.size() > 1;
        }
        return true;
    }));
    // The fixture is no empty one: most residents have lines beyond their months.
    QVERIFY(withLines > 60);
    QVERIFY(h.messages.isEmpty());
}

QTEST_GUILESS_MAIN(TestArrearsScan)
#include "tst_arrearsscan.moc"
