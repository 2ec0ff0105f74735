// The bank list and the payment details query: their date ranges up to the start of the next
// day, literal conditions read by the database, and printouts whose lines follow the
// conditions while their totals cover the whole period.
#include "charges/jfmxcxform.h"
#include "charges/lryhqdform.h"
#include "core/mainform.h"
#include "platform/dataset.h"
#include "platform/report/dorvpreview.h"
#include "tests/harness/program/programharness.h"

#include "platform/fields.h"

#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

namespace {
// Takes the last of the open previews, so a test that prints twice reads its second print, and
// from it the last page, where the summary is expected. Without a preview or a prepared report the
// list is empty, and the caller's contains() fails instead of a null pointer being followed.
QStringList summaryTexts()
{
    const QList<TDorvPreview *> previews = TDorvPreview::openPreviews();
    if (previews.isEmpty() || !previews.last()->QRPreview1->prepared())
        return {};
    const PreparedReport *pages = previews.last()->QRPreview1->prepared();
    return pages->page(pages->pageCount()).texts(BandType::Summary);
}

QStringList column(RecordListWindow *w, const QString &field)
{
    QStringList out;
    for (int r = 0; r < w->list()->rowCount(); ++r)
        out << w->list()->value(r, field).toString();
    return out;
}
}

// init() logs in and writes the bank rows; run() opens a window by its menu command and hands it
// to the test's action. The action sets conditions, presses BitBtn2 to apply them and SpeedButton1
// to print. Where no dates are set, the expected rows are those from 2010-05-01 through
// 2010-05-20.
class TestBankList : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void bankListConditions_data();
    void bankListConditions();
    void bankTotalsCoverThePeriod();
    void paymentDetailsTotalsWithRefunds();

private:
    void run(const QString &command, const QString &window, std::function<void(RecordListWindow *)> action);
    ProgramHarness *h = nullptr;
};

void TestBankList::init()
{
    h = new ProgramHarness;
    QVERIFY2(h->ok(), qPrintable(h->error()));
    QVERIFY(h->startAndLogin());
    QVERIFY(h->exec("insert into [操作人员] ([操作人员],[操作密码]) values ('小王','')"));
    // Written as SQL tuples, so the doubled quote stores O'Neil. The times probe both ends of the
    // range: the 20th counts up to its last half second, midnight of the 21st does not.
    const char *rows[] = {
        "('张三','存款',100,'超级用户','2010-05-01 00:00:00')",
        "('O''Neil','取款',30.3,'超级用户','2010-05-10 12:00:00')",
        "('李*四','消费',20.2,'小王','2010-05-20 23:59:30')",
        "('王五','存款',5.5,'超级用户','2010-05-20 23:59:59.500')", // the last instant of the day
        "('赵六','存款',7,'超级用户','2010-05-21 00:00:00')",         // the next day
        "('钱七','存款',9,'超级用户','2010-04-30 23:59:59')",         // before the range
    };
    for (const char *r : rows)
        QVERIFY(h->exec(QStringLiteral("insert into [老人银行明细] ([老人],[清单类型],[发生金额],[操作员],[操作时间]) values ")
                        + QString::fromUtf8(r)));
    h->clearMessages();
}

void TestBankList::cleanup()
{
    for (TDorvPreview *p : TDorvPreview::openPreviews())
        delete p;
    delete h;
    h = nullptr;
}

// Runs the action while the window is up, then checks that it was shown; otherwise the checks
// inside the action would be skipped unnoticed. The cast is unchecked, so the window named must be
// a RecordListWindow.
void TestBankList::run(const QString &command, const QString &window, std::function<void(RecordListWindow *)> action)
{
    bool shown = false;
    h->onWindow(window, [&](QDialog *d) {
        shown = true;
        action(static_cast<RecordListWindow *>(d));
    });
    QVERIFY(mainForm->runCommand(command));
    QVERIFY(shown);
}

void TestBankList::bankListConditions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("op");
    QTest::addColumn<QStringList>("shown");
    // kind and op are positions in the two combo boxes, where 0 sets no condition. Position 2 of
    // the operators is 小王, the one added by init().
    QTest::newRow("the month so far") << "" << 0 << 0 << QStringList{"张三", "O'Neil", "李*四", "王五"};
    QTest::newRow("a quote") << "'" << 0 << 0 << QStringList{"O'Neil"};
    QTest::newRow("a star") << "*" << 0 << 0 << QStringList{"李*四"};
    QTest::newRow("deposits") << "" << 1 << 0 << QStringList{"张三", "王五"};
    QTest::newRow("operator") << "" << 0 << 2 << QStringList{"李*四"};
}

void TestBankList::bankListConditions()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(int, op);
    QFETCH(QStringList, shown);
    run(QStringLiteral("老人银行清单"), QStringLiteral("lryhqdForm"), [&](RecordListWindow *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("老人银行清单"));
        w->textCondition("Edit1")->setText(name);
        w->listCondition("ComboBox1")->setCurrentIndex(kind);
        w->listCondition("ComboBox2")->setCurrentIndex(op);
        w->BitBtn2->click();
        QCOMPARE(column(w, "老人"), shown);
    });
}

void TestBankList::bankTotalsCoverThePeriod()
{
    run(QStringLiteral("老人银行清单"), QStringLiteral("lryhqdForm"), [&](RecordListWindow *w) {
        // The deposit condition leaves two lines, 100 and 5.5, yet the print also gives the 30.30
        // withdrawn and the 20.20 spent in the rows filtered out.
        w->listCondition("ComboBox1")->setCurrentIndex(1);
        w->BitBtn2->click();
        w->SpeedButton1->click();
        const QStringList s = summaryTexts();
        QVERIFY2(s.contains(QStringLiteral("记录数：2")), qPrintable(s.join(u',')));
        // contains() on a string list compares whole entries, so the line must match with its
        // spaces.
        QVERIFY(s.contains(QStringLiteral("存款合计：105.50    取款合计：30.30    消费合计：20.20")));
        // An empty range prints totals of 0.
        w->DateEdit1->setDate(QDate(2009, 1, 1));
        w->DateEdit2->setDate(QDate(2009, 1, 31));
        // In SQL a sum over no rows is null, but the printout has to show 0.00.
        w->BitBtn2->click();
        w->SpeedButton1->click();
        QVERIFY(summaryTexts().contains(QStringLiteral("存款合计：0.00    取款合计：0.00    消费合计：0.00")));
    });
}

void TestBankList::paymentDetailsTotalsWithRefunds()
{
    // 0002 is a refund, stored as a negative payment: 1500 - 200.5 gives the 1299.50 below. 0005
    // lies on the 21st and is left out of both lines and totals.
    const char *rows[] = {
        "('0001','2010-05-02 00:00:00','入住费','交款','张三',1500,'超级用户')",
        "('0002','2010-05-03 00:00:00','请假退款','交款','张三',-200.5,'超级用户')",
        "('0003','2010-05-20 00:00:00','特殊服务费','挂账','李四',88.8,'小王')",
        "('0004','2010-05-04 00:00:00','阶段性费用','免除','王五',10,'超级用户')",
        "('0005','2010-05-21 00:00:00','入住费','交款','张三',999,'超级用户')",
    };
    for (const char *r : rows)
        QVERIFY(h->exec(QStringLiteral("insert into [老人缴费明细] ([缴费单号],[日期],[类型],[状态],[老人],[金额],[操作员]) values ")
                        + QString::fromUtf8(r)));
    run(QStringLiteral("缴费明细查询"), QStringLiteral("jfmxcxForm"), [&](RecordListWindow *w) {
        QCOMPARE(column(w, "缴费单号"), QStringList({"0001", "0002", "0003", "0004"}));
        w->textCondition("Edit1")->setText("张三");
        w->listCondition("ComboBox2")->setCurrentIndex(1);
        w->BitBtn2->click();
        QCOMPARE(column(w, "缴费单号"), QStringList({"0001", "0002"}));
        w->SpeedButton1->click();
        const QStringList s = summaryTexts();
        QVERIFY2(s.contains(QStringLiteral("记录数：2")), qPrintable(s.join(u',')));
        // 88.80 and 10.00 come from 李四 and 王五, whom the name condition has removed from the lines.
        QVERIFY(s.contains(QStringLiteral("交款合计：1299.50    挂账合计：88.80    免除合计：10.00")));
    });
}

QTEST_MAIN(TestBankList)
#include "tst_banklist.moc"
