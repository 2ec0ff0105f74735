// Special services through their windows: the list with its literal conditions and report
// totals, the editor with the picker and the price list, settled services, and the main
// window's tab for the selected resident.
#include "care/tsfwform.h"
#include "care/tsfwsform.h"
#include "core/rights.h"
#include "platform/fields.h"
#include "tests/care/carefixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace carefixture;

// Each test function and data row runs on a program newly built in init(), holding four services.
// The windows are modal to the test: a handler is set with onWindow first, then the command or
// click opens the window and the handler works in it, so what is checked after runCommand is what
// the closed windows left in the database, the previews and the message list.
class TestServices : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void conditionsMatchLiterally_data();
    void conditionsMatchLiterally();
    void reportTotalsTheRowsShown();
    void addFromTheListTakesThePickedResidentAndThePrice();
    void refusedSaves_data();
    void refusedSaves();
    void modifyKeepsTheStoredAmountSettledIsReadOnly();
    void tabAddsForTheSelectedResident();
    void tabRereadsTheStateBeforeActing();

private:
    // Writes a service row straight into the table, past the editor and its checks.
    void service(const QString &contract, const QString &day, const QString &name, const QString &state,
                 const QString &amount);
    // Reads the global tsfwForm, so call it only from a handler of that window.
    QStringList shownNames() const;
    std::unique_ptr<Program> p;
    // Borrowed from p and invalid once cleanup() resets p; init() sets it again before the next
    // test.
    Harness *h = nullptr;
};

void TestServices::init()
{
    p = std::make_unique<Program>();
    h = p->harness.get();
    QVERIFY(p->started);
    p->room(QStringLiteral("101"), {QStringLiteral("使用"), QStringLiteral("试住")});
    // The quote in this name runs through the tests: where a value is bound it stands as it is,
    // but in a condition written as SQL text it has to be doubled, as in '王''五'.
    p->resident(QStringLiteral("010001"), QStringLiteral("王'五"), QStringLiteral("入住"), QStringLiteral("101"), QStringLiteral("1"));
    p->resident(QStringLiteral("010002"), QStringLiteral("李四"), QStringLiteral("试住"), QStringLiteral("101"), QStringLiteral("2"));
    // Inserted with 02 before 01, so that a list in [编码] order can be told from one in insertion
    // order.
    QVERIFY(h->exec(QStringLiteral("insert into [特殊费用信息] ([编码],[项目],[价格],[说明]) values "
                                   "('02','洗澡',12.5,'每次'),('01','理发',20,'男女同价')")));
    // Three services of May and one of April, not in date order. The name “100%李” stands on a row
    // of contract 010002, whose resident is 李四: the list searches the name stored with the
    // service, while the tab goes by the contract.
    service("010001", "2010-05-03 00:00:00", "王'五", "新增", "10");
    service("010002", "2010-05-20 00:00:00", "100%李", "已结算", "20.5");
    service("010002", "2010-05-12 00:00:00", "李四", "新增", "2.25");
    service("010001", "2010-04-30 00:00:00", "上月的", "新增", "4");
}

void TestServices::cleanup()
{
    closePreviews();
    p.reset();
}

void TestServices::service(const QString &contract, const QString &day, const QString &name, const QString &state,
                           const QString &amount)
{
    // The values are bound, so quote and percent sign reach the table unchanged. Only a settled
    // row gets a receipt number.
    QVERIFY(h->exec(QStringLiteral("insert into [老人特殊服务] ([合同号],[服务日期],[老人],[状态],[服务项目],[金额],[说明],"
                                   "[缴款单号]) values (:h,:d,:n,:s,'理发',:a,'',:r)"),
                    {{"h", contract}, {"d", day}, {"n", name}, {"s", state}, {"a", amount},
                     {"r", state == QStringLiteral("已结算") ? QStringLiteral("1005200001") : QString()}}));
}

QStringList TestServices::shownNames() const
{
    QStringList names;
    // The names come in the order of the list, so comparing them checks the sorting too.
    for (int r = 0; r < tsfwForm->list()->rowCount(); ++r)
        names << tsfwForm->list()->value(r, QStringLiteral("老人")).toString();
    return names;
}

void TestServices::conditionsMatchLiterally_data()
{
    // Index 0 of the state leaves it open, 1 keeps 新增 and 2 keeps 已结算.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("quote") << "'" << 0 << QStringList{"王'五"};
    // Taken as a wildcard, “%” would match all three names of the month; taken literally it finds
    // one.
    QTest::newRow("percent") << "%" << 0 << QStringList{"100%李"};
    // “李” is also part of “100%李”, but that service is settled and the state drops it.
    QTest::newRow("name and state together") << "李" << 1 << QStringList{"李四"};
    QTest::newRow("nothing typed, settled") << "" << 2 << QStringList{"100%李"};
}

void TestServices::conditionsMatchLiterally()
{
    QFETCH(QString, text);
    QFETCH(int, state);
    QFETCH(QStringList, names);
    h->onWindow("tsfwForm", [&](QDialog *) {
        // The month so far: the service of April is not in it.
        QCOMPARE(shownNames(), QStringList({"王'五", "李四", "100%李"}));
        tsfwForm->textCondition("Edit1")->setText(text);
        tsfwForm->listCondition("ComboBox1")->setCurrentIndex(state);
        // The button applies the typed text; the state alone needs no click, as the report test
        // shows.
        tsfwForm->BitBtn2->click();
        QCOMPARE(shownNames(), names);
        tsfwForm->SpeedButton3->click();
    });
    // Opens the list; the handler set above runs before this returns.
    QVERIFY(mainForm->runCommand(QStringLiteral("特殊服务")));
    QCOMPARE(h->unexpectedWindows, QStringList());
}

void TestServices::reportTotalsTheRowsShown()
{
    h->onWindow("tsfwForm", [&](QDialog *) {
        tsfwForm->listCondition("ComboBox1")->setCurrentIndex(1); // 新增, at once
        tsfwForm->SpeedButton1->click();
    });
    QVERIFY(mainForm->runCommand(QStringLiteral("特殊服务")));
    // The period runs from the first of the month to the program's today, 2010-05-20.
    QCOMPARE(previewTexts(BandType::Title),
             QStringList({"老人特殊服务报表", "统计日期：2010-05-01 至 2010-05-20", "打印时间：2010-05-20 09:00"}));
    // 10 + 2.25 = 12.25. The settled 20.5 is filtered out by the state and the 4 of April by the
    // period.
    QCOMPARE(previewTexts(BandType::Summary, true), QStringList({"记录数：2", "金额合计：12.25"}));
}

void TestServices::addFromTheListTakesThePickedResidentAndThePrice()
{
    QStringList offered;
    // Answers the picker with 010002 and notes in offered the resident states it was opened for,
    // which are compared at the end.
    pickWhenAsked(h, QStringLiteral("010002"), &offered);
    // Set before the list's handler, because the click on SpeedButton4 inside that one opens the
    // editor.
    h->onWindow("tsfwsForm", [&](QDialog *) {
        QVERIFY(tsfwsForm->SpeedButton1->isEnabled());
        QCOMPARE(tsfwsForm->ComboBox1->currentIndex(), -1);
        QCOMPARE(tsfwsForm->ComboBox1->itemText(0), QStringLiteral("理发")); // in [编码] order
        tsfwsForm->SpeedButton1->click();
        QCOMPARE(tsfwsForm->Edit1->text(), QStringLiteral("李四"));
        tsfwsForm->ComboBox1->setCurrentIndex(1);
        // Setting the index in code does not emit textActivated, which Qt keeps for a choice by
        // the user. The test emits it itself, since price and note are filled in on that signal.
        emit tsfwsForm->ComboBox1->textActivated(QStringLiteral("洗澡"));
        QCOMPARE(tsfwsForm->CurrencyEdit1->text(), QStringLiteral("12.50"));
        QCOMPARE(tsfwsForm->Edit2->text(), QStringLiteral("每次"));
        // The price of 12.50 is only a proposal: the 13 typed over it is what must be stored.
        tsfwsForm->CurrencyEdit1->setText(QStringLiteral("13"));
        tsfwsForm->BitBtn1->click();
        QCOMPARE(h->lastMessage(), QString());
    });
    h->onWindow("tsfwForm", [&](QDialog *) {
        // “李” matches two services before the add, 李四 and 100%李, and three after it.
        tsfwForm->textCondition("Edit1")->setText(QStringLiteral("李"));
        tsfwForm->BitBtn2->click();
        tsfwForm->SpeedButton4->click();
        // Read again with the condition kept: the new service is listed.
        QCOMPARE(shownNames().size(), 3);
        QCOMPARE(shownNames().count(QStringLiteral("李四")), 2);
    });
    QVERIFY(mainForm->runCommand(QStringLiteral("特殊服务")));
    QCOMPARE(offered, QStringList({"入住", "试住", "请假"}));
    // A new service takes today's date and the logged-in operator. Its payment date is null, but
    // its receipt number is an empty string.
    QCOMPARE(h->count("老人特殊服务", "[合同号]='010002' and [服务日期]='2010-05-20 00:00:00' and [老人]='李四' and "
                      "[状态]='新增' and [服务项目]='洗澡' and [金额]=13 and [说明]='每次' and [操作员]='超级用户' and "
                      "[操作日期]='2010-05-20 00:00:00' and [缴款日期] is null and [缴款单号]=''"),
             1);
    QVERIFY(h->messages.isEmpty());
}

void TestServices::refusedSaves_data()
{
    // Each row spoils one input and leaves the others good, so the message can only come from that
    // one. Item -1 means nothing chosen.
    QTest::addColumn<bool>("resident");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no resident") << false << 0 << "2010-05-20" << "1" << "请选择服务老人！" << "Edit1";
    QTest::newRow("no item") << true << -1 << "2010-05-20" << "1" << "请选择服务项目！" << "ComboBox1";
    QTest::newRow("no date") << true << 0 << "" << "1" << "请输入正确的服务日期！" << "DateEdit1";
    QTest::newRow("amount not a number") << true << 0 << "2010-05-20" << "12.x" << "请输入正确的金额！" << "CurrencyEdit1";
}

void TestServices::refusedSaves()
{
    QFETCH(bool, resident);
    QFETCH(int, item);
    QFETCH(QString, day);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    const int before = h->count("老人特殊服务");
    // The picker is answered only in the rows that open it.
    if (resident)
        pickWhenAsked(h, QStringLiteral("010001"));
    h->onWindow("tsfwsForm", [&](QDialog *) {
        if (resident)
            tsfwsForm->SpeedButton1->click();
        tsfwsForm->ComboBox1->setCurrentIndex(item);
        tsfwsForm->DateEdit1->setIsoText(day);
        tsfwsForm->CurrencyEdit1->setText(amount);
        tsfwsForm->BitBtn1->click();
        QCOMPARE(h->lastMessage(), message);
        QCOMPARE(h->messages.last().kind, Messages::Kind::Warning);
        // This is the window's own focus widget, so the check holds even when the window is not
        // the active one.
        QCOMPARE(tsfwsForm->focusWidget()->objectName(), focus);
        QVERIFY(tsfwsForm->isVisible());
    });
    h->onWindow("tsfwForm", [&](QDialog *) { tsfwForm->SpeedButton4->click(); });
    QVERIFY(mainForm->runCommand(QStringLiteral("特殊服务")));
    QCOMPARE(h->count("老人特殊服务"), before);
}

void TestServices::modifyKeepsTheStoredAmountSettledIsReadOnly()
{
    h->onWindow("tsfwsForm", [&](QDialog *) {
        QCOMPARE(tsfwsForm->ComboBox1->currentText(), QStringLiteral("理发"));
        // The list price of 理发 is 20; showing 10.00 proves that opening a record does not fetch
        // the price again.
        QCOMPARE(tsfwsForm->CurrencyEdit1->text(), QStringLiteral("10.00"));
        QVERIFY(tsfwsForm->SpeedButton1->isEnabled());
        tsfwsForm->Edit2->setText(QStringLiteral("改过"));
        tsfwsForm->BitBtn1->click();
    });
    h->onWindow("tsfwForm", [&](QDialog *) {
        // locate makes the row current, and the buttons for change and delete act on the current
        // row.
        QVERIFY(tsfwForm->list()->locate(QStringLiteral("老人"), QStringLiteral("王'五")));
        tsfwForm->SpeedButton5->click();
        QVERIFY(tsfwForm->list()->locate(QStringLiteral("老人"), QStringLiteral("100%李")));
        // Set only after the first editor has closed, so the settled service gets checks of its
        // own.
        h->onWindow("tsfwsForm", [&](QDialog *) {
            QVERIFY(!tsfwsForm->BitBtn1->isEnabled());
            tsfwsForm->BitBtn2->click();
        });
        tsfwForm->SpeedButton5->click();
        tsfwForm->SpeedButton6->click();
        QCOMPARE(h->lastMessage(), QStringLiteral("已结算的服务记录不允许删除！"));
    });
    QVERIFY(mainForm->runCommand(QStringLiteral("特殊服务")));
    QCOMPARE(h->count("老人特殊服务", "[老人]='王''五' and [金额]=10 and [说明]='改过'"), 1);
    QCOMPARE(h->count("老人特殊服务", "[老人]='100%李'"), 1);
    // The refused delete is the only message; the change was saved without one.
    QCOMPARE(h->messages.size(), 1);
}

void TestServices::tabAddsForTheSelectedResident()
{
    QVERIFY(select(QStringLiteral("010002")));
    // Both services of the contract, the one stored under another name included.
    QCOMPARE(nurvoDMForm->ADOQ_maintsfw->rowCount(), 2);
    h->onWindow("tsfwsForm", [&](QDialog *) {
        QCOMPARE(tsfwsForm->callerMode, int(RecordEditor::FromTab));
        QCOMPARE(tsfwsForm->Edit1->text(), QStringLiteral("李四"));
        QVERIFY(!tsfwsForm->SpeedButton1->isEnabled());
        tsfwsForm->ComboBox1->setCurrentIndex(0);
        emit tsfwsForm->ComboBox1->textActivated(QStringLiteral("理发"));
        tsfwsForm->BitBtn1->click();
    });
    mainForm->tabButton(QStringLiteral("SpeedButton34"))->click();
    // The tab has read its rows again by itself after the editor closed.
    QCOMPARE(nurvoDMForm->ADOQ_maintsfw->rowCount(), 3);
    QCOMPARE(h->count("老人特殊服务", "[合同号]='010002' and [服务项目]='理发' and [金额]=20 and [状态]='新增'"), 1);
    QCOMPARE(mainForm->DBGrid3->columnWidth(5), 120);
    mainForm->tabButton(QStringLiteral("SpeedButton37"))->click();
    QCOMPARE(previewTexts(BandType::Title).value(1), QStringLiteral("合同号：010002  老人：李四"));
    // 20.5 + 2.25 + 20 = 42.75: the tab's report counts settled and new services alike.
    QCOMPARE(previewTexts(BandType::Summary, true), QStringList({"记录数：3", "金额合计：42.75"}));
}

// The dashboard still shows "入住" after the resident left by another way: the tab reads the
// state again, shows it, and refuses.
void TestServices::tabRereadsTheStateBeforeActing()
{
    QVERIFY(select(QStringLiteral("010001")));
    // Written behind the window's back, so dashboard and buttons still stand as for “入住” and the
    // click gets through.
    QVERIFY(h->exec(QStringLiteral("update [老人信息] set [状态]='退住',[顺序]=5 where [合同号]='010001'")));
    mainForm->tabButton(QStringLiteral("SpeedButton34"))->click();
    QCOMPARE(h->lastMessage(), QStringLiteral("该老人当前状态为“退住”，不能进行此操作！"));
    QCOMPARE(mainForm->dashboardLabel(28)->text(), QStringLiteral("退住"));
    // The refusal also brings the buttons into line with the state just read.
    QVERIFY(!mainForm->tabButton(QStringLiteral("SpeedButton34"))->isEnabled());
    QVERIFY(!h->shownWindows.contains(QStringLiteral("tsfwsForm")));
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// below.
QTEST_MAIN(TestServices)
#include "tst_services.moc"
