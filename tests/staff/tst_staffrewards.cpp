// Staff rewards and penalties in the running program: the kind list that filters at once and
// alone, the query with name and kind matched literally, the editor's checks in order, an
// amount of either sign or 0 stored exactly, a kind since removed, the delete and the report.
#include "platform/report/dorvpreview.h"
#include "staff/ygjcform.h"
#include "staff/ygjcsform.h"
#include "tests/staff/stafffixture.h"

#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using namespace stafffixture;

// Drives the staff reward list and its editor through their real controls, then checks what the
// list shows, what messages came up and what the table holds. Qt Test runs init and cleanup around
// each test and each data row, so every case starts from the same five seeded records and a fresh
// login. List steps run inside inList. Editor steps are handed to onWindow before the button that
// opens the editor is clicked. The tests share only the harness and the program's global form
// pointers.
class TestStaffRewards : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void menuAsksTheRightAndOpensOnThisMonth();
    void kindAppliesAtOnceAndAlone();
    void queryMatchesNameAndKindLiterally_data();
    void queryMatchesNameAndKindLiterally();
    void refusedSaveWritesNothing_data();
    void refusedSaveWritesNothing();
    void addStoresTheAmountExactlyWithTheOperator_data();
    void addStoresTheAmountExactlyWithTheOperator();
    void changeOfARemovedKindNeedsAKind();
    void deleteAsksFirst();
    void printHeadsWithTheRangeAndCountsWithoutTotal();

private:
    // Hides the fixture function of the same name, so the call inside must stay qualified. It sits
    // outside the private slots, otherwise Qt Test would treat it as a test of its own.
    void inList(const std::function<void()> &action)
    {
        stafffixture::inList(*h, QStringLiteral("ygjcForm"), QStringLiteral("员工奖惩"), action);
    }
    // Created anew by init and handed to finish by cleanup, so no test may keep it for the next
    // one.
    ProgramHarness *h = nullptr;
};

void TestStaffRewards::init()
{
    h = new ProgramHarness;
    QVERIFY2(h->ok(), qPrintable(h->error()));
    QVERIFY(seed(*h));
    // The names carry a quote, a percent sign, a star and an underscore to try literal matching.
    // 上月 lies one day before May, so the default range shows four of the five rows. 旧类型 stands for
    // a kind that is no longer offered.
    const QList<QStringList> records = {
        {"王'五", "2010-05-03 00:00:00", "奖励", "全勤", "200"},
        {"100%李", "2010-05-10 00:00:00", "罚款", "迟到", "-50"},
        {"王'五", "2010-05-15 00:00:00", "罚款", "早退", "30.5"},
        {"Ab*c", "2010-04-30 00:00:00", "奖励", "上月", "100"},
        {"张_三", "2010-05-18 00:00:00", "旧类型", "其他", "0"},
    };
    // Values are bound, so the quote in 王'五 needs no escaping here. The fixed operator 老王 and
    // operation date let the change test prove that both survive an edit.
    for (const QStringList &r : records)
        QVERIFY(h->exec("insert into [员工奖惩] ([员工姓名],[日期],[奖惩类型],[奖惩原因],[金额],[说明],[操作员],[操作日期]) "
                        "values (:a,:b,:c,:d,:e,'','老王','2010-04-01 00:00:00')",
                        {{"a", r[0]}, {"b", r[1]}, {"c", r[2]}, {"d", r[3]}, {"e", r[4].toDouble()}}));
    QVERIFY(h->startAndLogin());
    QVERIFY(ygjcForm && ygjcsForm);
    // Messages from starting and logging in are dropped, because the tests count messages from
    // zero.
    h->clearMessages();
}

void TestStaffRewards::cleanup()
{
    finish(h);
}

void TestStaffRewards::menuAsksTheRightAndOpensOnThisMonth()
{
    refusedByTheMenu(*h, QStringLiteral("员工奖惩"), QStringLiteral("ygjcForm"));
    inList([&] {
        QCOMPARE(ygjcForm->DateEdit1->isoText(), QStringLiteral("2010-05-01"));
        QCOMPARE(ygjcForm->DateEdit2->isoText(), QStringLiteral("2010-05-20"));
        // Rows come in date order, and 上月 of 2010-04-30 is missing because the range starts on
        // 2010-05-01.
        QCOMPARE(shown(ygjcForm, "奖惩原因"), QStringList({"全勤", "迟到", "早退", "其他"}));
        // "所有类型" plus 奖励 and 罚款. The stored 旧类型 adds no entry, though its row is listed above.
        QCOMPARE(ygjcForm->ComboBox1->count(), 3);
        QCOMPARE(ygjcForm->ComboBox1->currentText(), QStringLiteral("所有类型"));
        QVERIFY(ygjcForm->DBGrid1->isColumnHidden(0));
        QCOMPARE(ygjcForm->DBGrid1->columnWidth(6), 200);
    });
    QVERIFY(h->messages.isEmpty());
}

void TestStaffRewards::kindAppliesAtOnceAndAlone()
{
    inList([&] {
        // No query button is clicked here: choosing the kind alone has to refill the list.
        setControls(ygjcForm, "ComboBox1=罚款");
        QCOMPARE(shown(ygjcForm, "奖惩原因"), QStringList({"迟到", "早退"}));
        setControls(ygjcForm, "Edit1=王");
        ygjcForm->BitBtn2->click();
        // The button applies name and kind together: 罚款 leaves 迟到 and 早退, and 王 keeps only 早退.
        QCOMPARE(shown(ygjcForm, "奖惩原因"), QStringList({"早退"}));
        // The name of the last query is dropped by a new kind, and by "所有类型".
        setControls(ygjcForm, "ComboBox1=奖励");
        QCOMPARE(shown(ygjcForm, "奖惩原因"), QStringList({"全勤"}));
        setControls(ygjcForm, "ComboBox1=所有类型");
        // Had the name 王 been kept, only 全勤 and 早退 would appear, so four rows prove that it was
        // dropped.
        QCOMPARE(shown(ygjcForm, "奖惩原因"), QStringList({"全勤", "迟到", "早退", "其他"}));
        ygjcForm->SpeedButton3->click();
    });
    // The next entry starts with every kind again.
    inList([&] {
        QCOMPARE(ygjcForm->ComboBox1->currentIndex(), 0);
        QCOMPARE(ygjcForm->Edit1->text(), QString());
    });
}

// Conditions are control=value pairs split by semicolons and set from left to right. Reasons are
// the rows expected afterwards, in list order.
void TestStaffRewards::queryMatchesNameAndKindLiterally_data()
{
    QTest::addColumn<QString>("conditions");
    QTest::addColumn<QStringList>("reasons");
    QTest::newRow("quote") << "Edit1='" << QStringList{"全勤", "早退"};
    // As a wildcard, % would list all four May rows; taken literally it finds only 100%李.
    QTest::newRow("percent") << "Edit1=%" << QStringList{"迟到"};
    // As a wildcard, _ would match any name with a character in it. The blanks around it must be
    // trimmed, or 张_三 would not be found.
    QTest::newRow("underscore, trimmed") << "Edit1= _ " << QStringList{"其他"};
    QTest::newRow("name and kind") << "Edit1=王;ComboBox1=奖励" << QStringList{"全勤"};
    // The wider range lets 2010-04-30 in, and 上月 comes before 全勤 because the earlier date is
    // listed first.
    QTest::newRow("range widened") << "DateEdit1=2010-04-01;ComboBox1=奖励" << QStringList{"上月", "全勤"};
}

void TestStaffRewards::queryMatchesNameAndKindLiterally()
{
    QFETCH(QString, conditions);
    QFETCH(QStringList, reasons);
    inList([&] {
        setControls(ygjcForm, conditions);
        ygjcForm->BitBtn2->click();
        QCOMPARE(shown(ygjcForm, "奖惩原因"), reasons);
    });
    QVERIFY(h->messages.isEmpty());
}

// An index of -1 means nothing is chosen. The first two rows also leave later fields wrong, so the
// expected message shows which check runs first.
void TestStaffRewards::refusedSaveWritesNothing_data()
{
    QTest::addColumn<int>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no one chosen, first") << -1 << -1 << "" << "" << "x" << "请选择奖惩员工！" << "ComboBox1";
    QTest::newRow("no kind, before the reason") << 0 << -1 << " " << "2010-05-20" << "1" << "请选择奖惩类型！" << "ComboBox2";
    QTest::newRow("blank reason") << 0 << 1 << "  " << "2010-05-20" << "1" << "请输入奖惩原因！" << "Edit1";
    QTest::newRow("no date") << 0 << 1 << "迟到" << "" << "1" << "请输入正确的奖惩日期！" << "DateEdit1";
    QTest::newRow("amount no number") << 0 << 1 << "迟到" << "2010-05-20" << "1,5" << "金额不是有效的金额！"
                                      << "CurrencyEdit1";
}

void TestStaffRewards::refusedSaveWritesNothing()
{
    QFETCH(int, name);
    QFETCH(int, kind);
    QFETCH(QString, reason);
    QFETCH(QString, day);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    bool stayed = false;
    // Registered before the click that opens the editor, since the steps must be waiting when the
    // window appears.
    h->onWindow(QStringLiteral("ygjcsForm"), [&](QDialog *) {
        ygjcsForm->ComboBox1->setCurrentIndex(name);
        ygjcsForm->ComboBox2->setCurrentIndex(kind);
        ygjcsForm->Edit1->setText(reason);
        ygjcsForm->DateEdit1->setIsoText(day);
        ygjcsForm->CurrencyEdit1->setText(amount);
        ygjcsForm->BitBtn1->click();
        QCOMPARE(h->lastMessage(), message);
        QCOMPARE(h->messages.last().kind, Messages::Kind::Warning);
        QCOMPARE(ygjcsForm->focusWidget()->objectName(), focus);
        // A failed QCOMPARE leaves only this lambda, so stayed is still false then and the check
        // after inList fails as well. It also proves that a refusal keeps the editor open.
        stayed = ygjcsForm->isVisible();
    });
    inList([&] { ygjcForm->SpeedButton4->click(); });
    QVERIFY(stayed);
    QCOMPARE(h->messages.size(), 1);
    // Counts the whole table, the April row included, so it is one more than the list shows.
    QCOMPARE(h->count("员工奖惩"), 5);
}

// The stored column is compared as text, so the digits must agree exactly: 0 has to come back as
// "0", not as "0.00".
void TestStaffRewards::addStoresTheAmountExactlyWithTheOperator_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("nothing") << "0" << "0";
    QTest::newRow("a penalty as a negative") << "-50.5" << "-50.5";
    QTest::newRow("cents") << "0.1" << "0.1";
}

void TestStaffRewards::addStoresTheAmountExactlyWithTheOperator()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    h->onWindow(QStringLiteral("ygjcsForm"), [&](QDialog *) {
        TygjcsForm *e = ygjcsForm;
        QVERIFY(e->isNew);
        // 张_三 is retired and not offered, which leaves 王'五 at index 0 and 100%李 at index 1. The
        // kinds are 奖励 at 0 and 罚款 at 1.
        QCOMPARE(e->ComboBox1->count(), 2);
        QCOMPARE(e->ComboBox1->currentIndex(), -1);
        QCOMPARE(e->ComboBox2->count(), 2);
        QCOMPARE(e->ComboBox2->currentIndex(), -1);
        QCOMPARE(e->CurrencyEdit1->text(), QStringLiteral("0.00"));
        QCOMPARE(e->DateEdit1->isoText(), QStringLiteral("2010-05-20"));
        e->ComboBox1->setCurrentIndex(1);
        e->ComboBox2->setCurrentIndex(1);
        e->Edit1->setText(QStringLiteral(" 旷工 "));
        e->CurrencyEdit1->setText(typed);
        e->Memo1->setPlainText(QStringLiteral("  "));
        e->BitBtn1->click();
    });
    inList([&] {
        ygjcForm->SpeedButton4->click();
        // Today, 2010-05-20, is later than every seeded date, so the new row must be last. The
        // blanks typed around the reason are gone.
        QCOMPARE(shown(ygjcForm, "奖惩原因").last(), QStringLiteral("旷工"));
    });
    QVERIFY(h->messages.isEmpty());
    // The reason 旷工 occurs in no seeded row, so a count of 1 can only be the added record. The
    // blank memo must be stored as an empty text, and both dates at midnight.
    QCOMPARE(h->count("员工奖惩", "[员工姓名]='100%李' and [奖惩类型]='罚款' and [奖惩原因]='旷工' and [说明]='' "
                                  "and [日期]='2010-05-20 00:00:00' and [操作员]='超级用户' "
                                  "and [操作日期]='2010-05-20 00:00:00' and cast([金额] as text)=:je",
                      {{"je", stored}}),
             1);
}

// 张_三 has retired and the kind "旧类型" is no longer in the dictionary.
void TestStaffRewards::changeOfARemovedKindNeedsAKind()
{
    h->onWindow(QStringLiteral("ygjcsForm"), [&](QDialog *) {
        TygjcsForm *e = ygjcsForm;
        QVERIFY(!e->isNew);
        QCOMPARE(e->ComboBox1->currentIndex(), -1);
        QCOMPARE(e->ComboBox2->currentIndex(), -1);
        QCOMPARE(e->DateEdit1->isoText(), QStringLiteral("2010-05-18"));
        // The name is checked before the kind, so it has to be chosen first for the kind message
        // to appear.
        e->ComboBox1->setCurrentIndex(0);
        e->BitBtn1->click();
        QCOMPARE(h->lastMessage(), QStringLiteral("请选择奖惩类型！"));
        e->ComboBox2->setCurrentIndex(0);
        e->CurrencyEdit1->setText(QStringLiteral("12.34"));
        e->BitBtn1->click();
    });
    inList([&] {
        // The change button works on the current row, so the row has to be located first.
        QVERIFY(ygjcForm->list()->locate(QStringLiteral("奖惩原因"), QStringLiteral("其他")));
        ygjcForm->SpeedButton5->click();
    });
    QCOMPARE(h->messages.size(), 1);
    // The doubled quote is SQL escaping for 王'五. Operator and operation date still hold the seeded
    // values, so a change must not stamp them anew.
    QCOMPARE(h->count("员工奖惩", "[员工姓名]='王''五' and [奖惩类型]='奖励' and [奖惩原因]='其他' and [金额]=12.34 "
                                  "and [操作员]='老王' and [操作日期]='2010-04-01 00:00:00'"),
             1);
}

void TestStaffRewards::deleteAsksFirst()
{
    inList([&] {
        h->answers = {false};
        ygjcForm->SpeedButton6->click();
        QCOMPARE(h->lastMessage(), QStringLiteral("确定删除该奖惩记录吗？"));
        QCOMPARE(shown(ygjcForm, "奖惩原因").size(), 4);
        h->answers = {true};
        ygjcForm->SpeedButton6->click();
        // The current row on opening is the first one, so 全勤 is the record that goes after the
        // yes.
        QCOMPARE(shown(ygjcForm, "奖惩原因"), QStringList({"迟到", "早退", "其他"}));
    });
    QCOMPARE(h->count("员工奖惩"), 4);
}

void TestStaffRewards::printHeadsWithTheRangeAndCountsWithoutTotal()
{
    QStringList title, heads, amounts, summary;
    inList([&] {
        setControls(ygjcForm, "ComboBox1=罚款");
        ygjcForm->SpeedButton1->click();
        // The prepared pages are read while the list is still open, and the texts are copied out
        // for the comparisons below. Page numbers start at 1.
        const PreparedReport *pages = TDorvPreview::openPreviews().first()->QRPreview1->prepared();
        title = pages->page(1).texts(BandType::Title);
        heads = pages->page(1).texts(BandType::ColumnHeader);
        // Amounts are picked out by their decimal point, so no other detail text of these rows may
        // contain one. The stored 30.5 prints as 30.50.
        for (const QString &text : pages->page(1).texts(BandType::Detail))
            if (text.contains(u'.'))
                amounts << text;
        summary = pages->page(pages->pageCount()).texts(BandType::Summary);
    });
    QCOMPARE(title, QStringList({"员工奖惩报表", "统计日期：2010-05-01 至 2010-05-20", "打印时间：2010-05-20 09:00"}));
    QCOMPARE(heads, QStringList({"员工姓名", "日期", "奖惩类型", "奖惩原因", "金额", "说    明", "操作员"}));
    QCOMPARE(amounts, QStringList({"-50.00", "30.50"}));
    // The record count stands alone: a sum of -19.50 would show up here as a second text.
    QCOMPARE(summary, QStringList({"记录数：2"}));
}

QTEST_MAIN(TestStaffRewards)
#include "tst_staffrewards.moc"
