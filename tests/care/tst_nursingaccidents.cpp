// Nursing and accident records through their windows: the memo's checks and inner lines, the
// accident's moment to the second and its range to the end of the last day, the kinds read
// from the dictionary, the carer as the responsible person, and the tabs.
#include "care/hljlform.h"
#include "care/hljlsform.h"
#include "care/sgjlform.h"
#include "care/sgjlsform.h"
#include "platform/fields.h"
#include "tests/care/carefixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest>

using namespace carefixture;

// Enters, changes, searches and prints nursing and accident records through their list windows,
// editors and dashboard tabs, and compares the stored rows. Handlers for the editor and picker are
// registered before the command or click that opens them, because everything they do happens
// inside that call. Records needed beforehand are inserted by SQL, which gets round the editor's
// checks and allows names, times and kinds it would refuse. The program is built anew for every
// function and data row.
class TestNursingAccidents : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void nursingRefusals_data();
    void nursingRefusals();
    void nursingKeepsTheInnerLines();
    void nursingListAndTab();
    void accidentRangeEndsAtTheNextDay_data();
    void accidentRangeEndsAtTheNextDay();
    void accidentConditionsAndReport();
    void accidentTimeIsChecked_data();
    void accidentTimeIsChecked();
    void carerIsTheResponsiblePerson();
    void removedKindMustBeChosenAgain();

private:
    void accident(const QString &moment, const QString &name, const QString &responsible, const QString &kind);
    std::unique_ptr<Program> p;
    Harness *h = nullptr;
};

// One resident is "入住" with a carer, the other is "请假" without one set here. The nursing tests
// pick the second, which also shows that a resident on leave can have nursing records; the
// accident tests need the carer of the first.
void TestNursingAccidents::init()
{
    p = std::make_unique<Program>();
    h = p->harness.get();
    QVERIFY(p->started);
    p->room(QStringLiteral("101"), {QStringLiteral("使用"), QStringLiteral("使用")});
    p->resident(QStringLiteral("010001"), QStringLiteral("王五"), QStringLiteral("入住"), QStringLiteral("101"), QStringLiteral("1"));
    p->resident(QStringLiteral("010002"), QStringLiteral("李四"), QStringLiteral("请假"), QStringLiteral("101"), QStringLiteral("2"));
    QVERIFY(h->exec(QStringLiteral("update [老人信息] set [护理员]='陈护' where [合同号]='010001'")));
    // The order of the two kinds matters: in the editor "跌倒" is index 0 and "烫伤" index 1, and the
    // tests choose by index.
    QVERIFY(h->exec(QStringLiteral("insert into [事故类别] ([编号],[内容]) values ('01','跌倒'),('02','烫伤')")));
}

void TestNursingAccidents::cleanup()
{
    closePreviews();
    p.reset();
}

// The contract is fixed at 010001 whatever name is passed, so a record can show one person's name
// under another's contract. The values are bound, so a quote in a name needs no doubling. A failed
// QVERIFY here leaves this helper but not the test that called it.
void TestNursingAccidents::accident(const QString &moment, const QString &name, const QString &responsible,
                                    const QString &kind)
{
    QVERIFY(h->exec(QStringLiteral("insert into [老人事故] ([合同号],[老人],[责任人],[时间],[事故类型],[事故原因]) "
                                   "values ('010001',:n,:r,:t,:k,'地滑')"),
                    {{"n", name}, {"r", responsible}, {"t", moment}, {"k", kind}}));
}

// One input is wrong per row. The last column is the object name of the field that must have the
// focus after the refusal. Blanks alone do not count as content, and in the memo neither do line
// breaks.
void TestNursingAccidents::nursingRefusals_data()
{
    QTest::addColumn<bool>("resident");
    QTest::addColumn<QString>("health");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no resident") << false << "好" << "服药" << "2010-05-20" << "请选择护理老人！" << "Edit1";
    QTest::newRow("no health") << true << "  " << "服药" << "2010-05-20" << "请输入健康情况！" << "Edit2";
    QTest::newRow("memo of blanks and line breaks") << true << "好" << " \n \n" << "2010-05-20"
                                                    << "请输入护理及用药情况！" << "Memo1";
    QTest::newRow("no date") << true << "好" << "服药" << "" << "请输入正确的护理日期！" << "DateEdit1";
}

void TestNursingAccidents::nursingRefusals()
{
    QFETCH(bool, resident);
    QFETCH(QString, health);
    QFETCH(QString, memo);
    QFETCH(QString, day);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    // Without a resident the picker is neither registered nor opened, so the editor's name field
    // stays empty.
    if (resident)
        pickWhenAsked(h, QStringLiteral("010002"));
    h->onWindow("hljlsForm", [&](QDialog *) {
        if (resident)
            hljlsForm->SpeedButton1->click();
        hljlsForm->Edit2->setText(health);
        hljlsForm->Memo1->setPlainText(memo);
        hljlsForm->DateEdit1->setIsoText(day);
        hljlsForm->BitBtn1->click();
        QCOMPARE(h->lastMessage(), message);
        QCOMPARE(hljlsForm->focusWidget()->objectName(), focus);
    });
    h->onWindow("hljlForm", [&](QDialog *) { hljlForm->SpeedButton4->click(); });
    QVERIFY(mainForm->runCommand(QStringLiteral("护理记录")));
    // Counted after both windows have closed, so a record saved on the way out would be noticed
    // too.
    QCOMPARE(h->count("老人护理"), 0);
}

// Shows where the memo is trimmed: at both ends, but not between its lines.
void TestNursingAccidents::nursingKeepsTheInnerLines()
{
    pickWhenAsked(h, QStringLiteral("010002"));
    h->onWindow("hljlsForm", [&](QDialog *) {
        hljlsForm->SpeedButton1->click();
        hljlsForm->Edit2->setText(QStringLiteral(" 良好 "));
        hljlsForm->Memo1->setFocus();
        hljlsForm->Memo1->setPlainText(QStringLiteral("  早：降压药"));
        // setPlainText() leaves the cursor at the start of the text. Without this move the new
        // line and the "x" would land before the first line.
        hljlsForm->Memo1->moveCursor(QTextCursor::End);
        // Enter inside the memo is a new line, not the next field.
        QTest::keyClick(hljlsForm->Memo1, Qt::Key_Return);
        QTest::keyClicks(hljlsForm->Memo1, "x ");
        QCOMPARE(hljlsForm->focusWidget(), hljlsForm->Memo1);
        hljlsForm->BitBtn1->click();
    });
    h->onWindow("hljlForm", [&](QDialog *) { hljlForm->SpeedButton4->click(); });
    QVERIFY(mainForm->runCommand(QStringLiteral("护理记录")));
    // The two leading blanks and the one typed after "x" are gone, while the line break made with
    // Enter is kept.
    QCOMPARE(h->scalar("select [护理及用药情况] from [老人护理]").toString(), QStringLiteral("早：降压药\nx"));
    QCOMPARE(h->count("老人护理", "[合同号]='010002' and [老人]='李四' and [健康情况]='良好' and [日期]='2010-05-20 00:00:00'"), 1);
}

// The rows are joined into the SQL as text, so the quote in 李四's is doubled. Two of the three
// belong to 010002, which the tab part relies on.
void TestNursingAccidents::nursingListAndTab()
{
    for (const char *row : {"('010001','2010-05-02 00:00:00','王五','好','a')", "('010002','2010-05-03 00:00:00','李四''s','好','b')",
                            "('010002','2010-05-04 00:00:00','李四','差','c')"})
        QVERIFY(h->exec(QStringLiteral("insert into [老人护理] ([合同号],[日期],[老人],[健康情况],[护理及用药情况]) values ")
                        + QString::fromUtf8(row)));
    h->onWindow("hljlForm", [&](QDialog *) {
        hljlForm->textCondition("Edit1")->setText(QStringLiteral("'"));
        hljlForm->BitBtn2->click();
        // The quote is searched for as a character and is found in one name.
        QCOMPARE(hljlForm->list()->rowCount(), 1);
        hljlForm->SpeedButton1->click();
    });
    QVERIFY(mainForm->runCommand(QStringLiteral("护理记录")));
    QCOMPARE(previewTexts(BandType::Title).value(0), QStringLiteral("老人护理报表"));
    QCOMPARE(previewTexts(BandType::Summary, true), QStringList({"记录数：1"}));

    // On the tab: the selected resident's records, newest first; the picker stays off.
    QVERIFY(select(QStringLiteral("010002")));
    // Row 0 is the record of 05-04, not that of 05-03. The tab's change and delete buttons below
    // work on this row.
    QCOMPARE(nurvoDMForm->ADOQ_mainlrhl->value(0, QStringLiteral("护理及用药情况")).toString(), QStringLiteral("c"));
    h->onWindow("hljlsForm", [&](QDialog *) {
        QVERIFY(!hljlsForm->SpeedButton1->isEnabled());
        QCOMPARE(hljlsForm->Edit2->text(), QStringLiteral("差"));
        hljlsForm->Edit2->setText(QStringLiteral("好转"));
        hljlsForm->BitBtn1->click();
    });
    mainForm->tabButton(QStringLiteral("SpeedButton13"))->click();
    QCOMPARE(nurvoDMForm->ADOQ_mainlrhl->value(0, QStringLiteral("健康情况")).toString(), QStringLiteral("好转"));
    h->answers = {true};
    mainForm->tabButton(QStringLiteral("SpeedButton14"))->click();
    QCOMPARE(h->lastMessage(), QStringLiteral("确定删除该护理记录吗？"));
    // 010002 had two records, and the deletion takes the changed one away; the record of 05-03
    // remains.
    QCOMPARE(h->count("老人护理", "[合同号]='010002'"), 1);
}

// The range runs from 2010-05-01 00:00:00 up to, but not including, 2010-05-21 00:00:00. Comparing
// with the last day's own midnight would drop an accident at 23:30 on the 20th, and including the
// next midnight would let in the fourth row.
void TestNursingAccidents::accidentRangeEndsAtTheNextDay_data()
{
    QTest::addColumn<QString>("moment");
    QTest::addColumn<bool>("listed");
    QTest::newRow("first day at midnight") << "2010-05-01 00:00:00" << true;
    QTest::newRow("last day at 23:30") << "2010-05-20 23:30:00" << true;
    QTest::newRow("last day, last second") << "2010-05-20 23:59:59" << true;
    QTest::newRow("the day after") << "2010-05-21 00:00:00" << false;
}

void TestNursingAccidents::accidentRangeEndsAtTheNextDay()
{
    QFETCH(QString, moment);
    QFETCH(bool, listed);
    accident(moment, QStringLiteral("王五"), QStringLiteral("陈护"), QStringLiteral("跌倒"));
    h->onWindow("sgjlForm", [&](QDialog *) {
        QCOMPARE(sgjlForm->list()->rowCount(), listed ? 1 : 0);
        // The field goes on showing the last day itself; the extra day belongs to the query and
        // must not reach the screen or the report's dates.
        QCOMPARE(sgjlForm->DateEdit2->isoText(), QStringLiteral("2010-05-20"));
    });
    QVERIFY(mainForm->runCommand(QStringLiteral("事故记录")));
}

// Three records differ in name, responsible person and kind, so that the conditions used below
// select different rows.
void TestNursingAccidents::accidentConditionsAndReport()
{
    accident(QStringLiteral("2010-05-02 08:00:00"), QStringLiteral("王五"), QStringLiteral("陈'护"), QStringLiteral("跌倒"));
    accident(QStringLiteral("2010-05-03 08:00:00"), QStringLiteral("王五"), QStringLiteral("100%赵"), QStringLiteral("烫伤"));
    accident(QStringLiteral("2010-05-04 08:00:00"), QStringLiteral("李四"), QStringLiteral("陈'护"), QStringLiteral("烫伤"));
    h->onWindow("sgjlForm", [&](QDialog *) {
        QComboBox *kinds = sgjlForm->listCondition("ComboBox1");
        // Two kinds from the dictionary and one entry before them, which moves each kind up by
        // one: "烫伤" is index 2 here but 1 in the editor.
        QCOMPARE(kinds->count(), 3);
        QCOMPARE(kinds->itemText(2), QStringLiteral("烫伤"));
        sgjlForm->textCondition("Edit2")->setText(QStringLiteral("'"));
        sgjlForm->BitBtn2->click();
        // The records of 05-02 and 05-04 have the quote in the responsible person's name.
        QCOMPARE(sgjlForm->list()->rowCount(), 2);
        kinds->setCurrentIndex(2); // at once, the kind alone
        // Now the records of 05-03 and 05-04. Only the latter also contains the quote still typed
        // in Edit2, so a count of 1 would mean that the text was applied as well.
        QCOMPARE(sgjlForm->list()->rowCount(), 2);
        sgjlForm->textCondition("Edit1")->setText(QStringLiteral("王"));
        sgjlForm->textCondition("Edit2")->setText(QStringLiteral("%"));
        sgjlForm->BitBtn2->click();
        // The record of 05-03 is the one with 王 in the name and a percent sign in the responsible
        // person.
        QCOMPARE(sgjlForm->list()->rowCount(), 1);
        sgjlForm->SpeedButton1->click();
    });
    QVERIFY(mainForm->runCommand(QStringLiteral("事故记录")));
    // value(1) gives an empty string when the band has fewer texts, so a missing line fails the
    // comparison and does not stop the program on a bad index.
    QCOMPARE(previewTexts(BandType::Title).value(1), QStringLiteral("统计日期：2010-05-01 至 2010-05-20"));
    QCOMPARE(previewTexts(BandType::Summary, true), QStringList({"记录数：1"}));
}

// The valid rows are the two ends of the day, the others an hour or a minute just out of range and
// a field left blank.
void TestNursingAccidents::accidentTimeIsChecked_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("saved");
    QTest::newRow("hour 25") << "25:00:00" << false;
    QTest::newRow("minute 60") << "12:60:00" << false;
    QTest::newRow("left blank") << "" << false;
    QTest::newRow("last second of the day") << "23:59:59" << true;
    QTest::newRow("midnight") << "00:00:00" << true;
}

void TestNursingAccidents::accidentTimeIsChecked()
{
    QFETCH(QString, time);
    QFETCH(bool, saved);
    pickWhenAsked(h, QStringLiteral("010001"));
    // The time is the last thing set before saving, with everything else filled in, so a refusal
    // can be due to nothing but the time.
    h->onWindow("sgjlsForm", [&](QDialog *) {
        sgjlsForm->ComboBox1->setCurrentIndex(0);
        sgjlsForm->SpeedButton1->click();
        sgjlsForm->Memo1->setPlainText(QStringLiteral("地滑"));
        sgjlsForm->MaskEdit1->setText(time);
        sgjlsForm->BitBtn1->click();
        if (!saved) {
            QCOMPARE(h->lastMessage(), QStringLiteral("请输入正确的时间（00:00:00至23:59:59）！"));
            QCOMPARE(sgjlsForm->focusWidget(), sgjlsForm->MaskEdit1);
        }
    });
    h->onWindow("sgjlForm", [&](QDialog *) { sgjlForm->SpeedButton4->click(); });
    QVERIFY(mainForm->runCommand(QStringLiteral("事故记录")));
    // The date part is today's, which the editor offers by itself. For a refused time this count
    // would be 0 even if the record were saved with another time, so the next line counts all
    // records.
    QCOMPARE(h->count("老人事故", "[时间]=:t and [事故类型]='跌倒' and [责任人]='陈护'", {{"t", "2010-05-20 " + time}}),
             saved ? 1 : 0);
    QCOMPARE(h->count("老人事故"), saved ? 1 : 0);
}

// The picker puts the resident's carer into 责任人, also in 修改; the tab's 增加 takes the
// dashboard's carer and the moment the editor opened.
void TestNursingAccidents::carerIsTheResponsiblePerson()
{
    // The record is given a name and a responsible person that do not fit its contract, so the
    // pick has something to replace in both.
    accident(QStringLiteral("2010-05-02 08:00:00"), QStringLiteral("李四"), QStringLiteral("旁人"), QStringLiteral("跌倒"));
    pickWhenAsked(h, QStringLiteral("010001"));
    h->onWindow("sgjlsForm", [&](QDialog *) {
        QCOMPARE(sgjlsForm->Edit2->text(), QStringLiteral("旁人"));
        QCOMPARE(sgjlsForm->MaskEdit1->text(), QStringLiteral("08:00:00"));
        QVERIFY(sgjlsForm->SpeedButton1->isEnabled());
        sgjlsForm->SpeedButton1->click();
        QCOMPARE(sgjlsForm->Edit2->text(), QStringLiteral("陈护"));
        sgjlsForm->BitBtn1->click();
    });
    h->onWindow("sgjlForm", [&](QDialog *) { sgjlForm->SpeedButton5->click(); });
    QVERIFY(mainForm->runCommand(QStringLiteral("事故记录")));
    // The pick replaces the name and the responsible person; the accident's moment stays as it was
    // stored.
    QCOMPARE(h->count("老人事故", "[合同号]='010001' and [老人]='王五' and [责任人]='陈护' and [时间]='2010-05-02 08:00:00'"), 1);

    // The clock has to be set before the tab button is clicked, because the editor takes its time
    // on opening.
    h->setNow(QDateTime(QDate(2010, 5, 20), QTime(14, 5, 9)));
    QVERIFY(select(QStringLiteral("010001")));
    h->onWindow("sgjlsForm", [&](QDialog *) {
        QCOMPARE(sgjlsForm->Edit1->text(), QStringLiteral("王五"));
        QCOMPARE(sgjlsForm->Edit2->text(), QStringLiteral("陈护"));
        QCOMPARE(sgjlsForm->MaskEdit1->text(), QStringLiteral("14:05:09"));
        QVERIFY(!sgjlsForm->SpeedButton1->isEnabled());
        sgjlsForm->ComboBox1->setCurrentIndex(1);
        sgjlsForm->Memo1->setPlainText(QStringLiteral("水热"));
        sgjlsForm->BitBtn1->click();
    });
    mainForm->tabButton(QStringLiteral("SpeedButton16"))->click();
    // The new accident of 05-20 stands before the one of 05-02, so the tab lists the newest first,
    // here with the seconds kept.
    QCOMPARE(nurvoDMForm->ADOQ_mainlrsg->value(0, QStringLiteral("时间")).toString(), QStringLiteral("2010-05-20 14:05:09"));
    mainForm->tabButton(QStringLiteral("SpeedButton21"))->click();
    // Both records are under 010001: the one changed in the list and the one added on the tab.
    QCOMPARE(previewTexts(BandType::Summary, true), QStringList({"记录数：2"}));
}

// "摔伤" is stored in the record but is not in the dictionary, so the editor selects nothing instead
// of falling back on the first kind. Saving is then refused, and the old kind stays in the record
// until someone chooses a current one.
void TestNursingAccidents::removedKindMustBeChosenAgain()
{
    accident(QStringLiteral("2010-05-02 08:00:00"), QStringLiteral("王五"), QStringLiteral("陈护"), QStringLiteral("摔伤"));
    h->onWindow("sgjlsForm", [&](QDialog *) {
        QCOMPARE(sgjlsForm->ComboBox1->currentIndex(), -1);
        sgjlsForm->BitBtn1->click();
        QCOMPARE(h->lastMessage(), QStringLiteral("请选择事故类型！"));
        QCOMPARE(sgjlsForm->focusWidget(), sgjlsForm->ComboBox1);
    });
    h->onWindow("sgjlForm", [&](QDialog *) { sgjlForm->SpeedButton5->click(); });
    QVERIFY(mainForm->runCommand(QStringLiteral("事故记录")));
    QCOMPARE(h->count("老人事故", "[事故类型]='摔伤'"), 1);
}

QTEST_MAIN(TestNursingAccidents)
#include "tst_nursingaccidents.moc"
