// Nursing levels and the initial, special-service and stage fees through their pages and
// editors.
#include "settingsfixture.h"

#include "platform/fields.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTableView>

// Follows tariff records from the page buttons through their editors into the tables and grids. A
// test usually seeds rows by SQL, opens the window, registers a handler that fills in and saves
// the editor, and then clicks the page button that shows it. The handler has to be registered
// before the click, because it works while the editor is open. Messages, row counts and stored
// values are compared afterwards, and refused saves must leave the editor open and the tables
// unchanged.
class TestTariffs : public QObject {
    Q_OBJECT
private slots:
    // The check-box test counts dark pixels, so the style is fixed for the whole run and set
    // before the first fixture creates a window.
    void initTestCase() { QApplication::setStyle(QStyleFactory::create("Fusion")); }
    void init() { f = new SettingsFixture; }
    void cleanup() { delete f; }

    void levelTotalAtEverySave();
    void levelRefusals_data();
    void levelRefusals();
    void deleteLevel_data();
    void deleteLevel();
    void emptyPagesDoNothing();
    void initialFeeRefundFlag();
    void initialFeeGridShowsCheckBoxes();
    void feeRefusals_data();
    void feeRefusals();
    void sameNameDifferentCodes();
    void stageDates_data();
    void stageDates();
    void stageNameMustBeUnique_data();
    void stageNameMustBeUnique();
    void modifyKeepsCode();

private:
    // Replaced for each test and data row, so seeded tariffs, recorded messages and queued answers
    // don't carry over.
    SettingsFixture *f = nullptr;
};

void TestTariffs::levelTotalAtEverySave()
{
    TxtszForm *w = f->open();
    f->harness->onWindow("hljbszForm", [](QDialog *) {
        // The blanks around the name must be gone in the stored text compared below.
        hljbszForm->Edit1->setText(QStringLiteral("  一级护理 "));
        hljbszForm->CurrencyEdit1->setText(QStringLiteral("100"));
        hljbszForm->CurrencyEdit2->setText(QStringLiteral("200.10"));
        hljbszForm->CurrencyEdit3->setText(QStringLiteral("300.20"));
        hljbszForm->CurrencyEdit4->setText(QStringLiteral("399.70"));
        hljbszForm->Edit2->setText(QStringLiteral("半护理"));
        hljbszForm->BitBtn1->click();
    });
    w->BitBtn13->click();
    // 100 + 200.10 + 300.20 + 399.70 is exactly 1000. Comparing as text also catches a binary
    // rounding remainder, which would show up as extra digits.
    QCOMPARE(f->harness->scalar("select [护理级别]||'/'||[合计]||'/'||[说明] from [护理级别信息]").toString(),
             QStringLiteral("一级护理/1000/半护理"));
    QCOMPARE(w->DBGrid4->model()->rowCount(), 1);
    QCOMPARE(w->DBGrid4->columnWidth(6), 176);

    // A new handler for the second showing, this time opened for modifying the level just saved.
    f->harness->onWindow("hljbszForm", [](QDialog *) {
        // The name is fixed once the level exists; only the amounts and the remark can be edited.
        QVERIFY(!hljbszForm->Edit1->isEnabled());
        QCOMPARE(hljbszForm->CurrencyEdit4->text(), QStringLiteral("399.70"));
        hljbszForm->CurrencyEdit4->setText(QStringLiteral("449.70"));
        hljbszForm->BitBtn1->click();
    });
    w->BitBtn14->click();
    // The meal fee rose by 50, from 399.70 to 449.70, so the total must be worked out again at
    // this save: 1000 becomes 1050.
    QCOMPARE(f->harness->scalar("select [合计] from [护理级别信息]").toString(), QStringLiteral("1050"));
    QCOMPARE(f->harness->scalar("select [伙食费] from [护理级别信息]").toDouble(), 449.70);
}

// The focus column names the field at fault. In each row only one thing is wrong, so the message
// can't come from another check.
void TestTariffs::levelRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fee");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Three blanks count as an empty name, because the name is trimmed before it is tested.
    QTest::newRow("blanks only") << "   " << "1" << "护理级别名称不能为空！" << "Edit1";
    QTest::newRow("name exists") << "一级护理" << "1" << "护理级别名称不能重复！" << "Edit1";
    QTest::newRow("not an amount") << "二级护理" << "." << "床位费不是有效的金额！" << "CurrencyEdit3";
    // An ordinary number parser would read 1e5 as 100000; the field must neither convert it nor
    // drop the letter, and saving must refuse it.
    QTest::newRow("exponent kept as typed") << "二级护理" << "1e5" << "床位费不是有效的金额！" << "CurrencyEdit3";
    QTest::newRow("third decimal") << "二级护理" << "1.234" << "床位费不是有效的金额！" << "CurrencyEdit3";
}

void TestTariffs::levelRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, fee);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    // Gives the duplicate-name row its opponent, and is the single record that must remain in the
    // table after each refusal.
    f->harness->exec("insert into [护理级别信息] values('一级护理',1,1,1,1,4,'')");
    TxtszForm *w = f->open();
    f->harness->onWindow("hljbszForm", [&](QDialog *d) {
        hljbszForm->Edit1->setText(name);
        hljbszForm->CurrencyEdit3->setText(fee);
        hljbszForm->BitBtn1->click();
        // A refused save keeps the editor open with the focus on the faulty field, so the user can
        // correct it without retyping the rest.
        QVERIFY(d->isVisible());
        QCOMPARE(d->focusWidget()->objectName(), focus);
    });
    w->BitBtn13->click();
    QCOMPARE(f->messageTexts(), QStringList{message});
    QCOMPARE(f->harness->count("[护理级别信息]"), 1);
}

void TestTariffs::deleteLevel_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("left");
    QTest::newRow("OK deletes") << true << 1;
    QTest::newRow("Cancel keeps") << false << 2;
}

void TestTariffs::deleteLevel()
{
    QFETCH(bool, confirm);
    QFETCH(int, left);
    // The first level is the current row after opening and therefore the one the delete button
    // acts on; the second must survive either answer.
    f->harness->exec("insert into [护理级别信息] values('一级护理',1,1,1,1,4,''),('二级护理',2,2,2,2,8,'')");
    f->harness->exec("insert into [老人信息]([合同号],[护理级别],[月费用]) values('010001','一级护理',4)");
    TxtszForm *w = f->open();
    // The answer is queued before the click, since the question is asked and answered while the
    // click is being handled.
    f->harness->answers = {confirm};
    w->BitBtn15->click();
    QCOMPARE(f->messageTexts(), QStringList{"确定删除该收费标准吗？"});
    QCOMPARE(f->harness->count("[护理级别信息]"), left);
    QCOMPARE(f->harness->count("[护理级别信息]", "[护理级别]='二级护理'"), 1);
    QCOMPARE(w->DBGrid4->model()->rowCount(), left);
    // Deleting a level leaves residents alone: the text is the level name followed by the fee 4,
    // the same for OK and Cancel.
    QCOMPARE(f->harness->scalar("select [护理级别]||[月费用] from [老人信息]").toString(), QStringLiteral("一级护理4"));
}

// The modify and delete buttons of the pages must cope with tables that have no current row: no
// question, no error message and no editor.
void TestTariffs::emptyPagesDoNothing()
{
    TxtszForm *w = f->open();
    for (QPushButton *b : {w->BitBtn14, w->BitBtn15, w->BitBtn17, w->BitBtn18, w->BitBtn20, w->BitBtn21, w->BitBtn23,
                           w->BitBtn24, w->BitBtn2, w->BitBtn3, w->BitBtn5, w->BitBtn6, w->BitBtn9, w->BitBtn10})
        b->click();
    QVERIFY(f->harness->messages.isEmpty());
    QVERIFY(f->harness->shownWindows.isEmpty());
}

void TestTariffs::initialFeeRefundFlag()
{
    TxtszForm *w = f->open();
    f->harness->onWindow("csfyszForm", [](QDialog *) {
        // A new initial fee starts out refundable, so the first item is saved with the flag
        // without touching the box.
        QVERIFY(csfyszForm->CheckBox1->isChecked());
        csfyszForm->Edit1->setText(QStringLiteral("01"));
        csfyszForm->Edit2->setText(QStringLiteral("押金"));
        csfyszForm->CurrencyEdit1->setText(QStringLiteral("3000"));
        csfyszForm->BitBtn1->click();
    });
    w->BitBtn16->click();
    f->harness->onWindow("csfyszForm", [](QDialog *) {
        csfyszForm->Edit1->setText(QStringLiteral("02"));
        csfyszForm->Edit2->setText(QStringLiteral("床上用品"));
        csfyszForm->CheckBox1->setChecked(false);
        csfyszForm->CurrencyEdit1->setText(QStringLiteral("200"));
        csfyszForm->BitBtn1->click();
    });
    w->BitBtn16->click();
    // The deposit total counts only the refunded items.
    QCOMPARE(f->harness->scalar("select sum([金额]) from [初始费用信息] where [出院退款]<>0").toInt(), 3000);
    QCOMPARE(w->DBGrid5->model()->rowCount(), 2);
}

void TestTariffs::initialFeeGridShowsCheckBoxes()
{
    f->harness->exec("insert into [初始费用信息] values('01','押金',1,3000,''),('02','床上用品',0,200,'')");
    TxtszForm *w = f->open();
    // The grid lies on the page with index 3, which has to be the current one for its cells to be
    // laid out and painted.
    w->PageControl1->setCurrentIndex(3);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTableView *grid = w->DBGrid5;
    // Only the viewport is grabbed, without headers, because visualRect() gives cell positions in
    // viewport coordinates.
    const QImage img = grid->viewport()->grab().toImage();
    // A ticked box has dark ink in its middle; the text "1"/"0" is never drawn.
    auto inkInMiddle = [&](int row) {
        const QRect cell = grid->visualRect(grid->model()->index(row, 2));
        // A 5 by 5 square around the centre, two pixels to each side. It stays clear of the box
        // frame, which is dark whether or not the box is ticked.
        const QRect middle(cell.center() - QPoint(2, 2), QSize(5, 5));
        int dark = 0;
        for (int x = middle.left(); x <= middle.right(); ++x)
            for (int y = middle.top(); y <= middle.bottom(); ++y)
                dark += QColor(img.pixel(x, y)).lightness() < 128;
        // Each comparison adds 0 or 1, so the result is the number of dark pixels among the 25.
        return dark;
    };
    // Row 1 holds the item with flag 0 and must show an empty middle; row 0 has flag 1 and must
    // show the tick.
    QCOMPARE(inkInMiddle(1), 0);
    QVERIFY(inkInMiddle(0) > 0);
    w->hide();
}

// Codes are unique within each fee table. A lone blank counts as empty for the code as well as for
// the name.
void TestTariffs::feeRefusals_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Checked in the order code, name, duplicate code.
    QTest::newRow("initial: code and name empty") << "csfyszForm" << "" << "" << "费用编码不能为空！" << "Edit1";
    QTest::newRow("initial: name empty") << "csfyszForm" << "09" << " " << "费用名称不能为空！" << "Edit2";
    QTest::newRow("initial: code exists") << "csfyszForm" << "01" << "别的" << "费用编码不能重复！" << "Edit1";
    QTest::newRow("service: code exists, name differs") << "tsfyszForm" << "01" << "理发" << "费用编码不能重复！" << "Edit1";
    QTest::newRow("stage: code exists") << "jdfyszForm" << "01" << "供暖" << "费用编码不能重复！" << "Edit1";
    QTest::newRow("stage: code empty") << "jdfyszForm" << " " << "供暖" << "费用编码不能为空！" << "Edit1";
}

void TestTariffs::feeRefusals()
{
    QFETCH(QString, editor);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    // Code 01 is taken in each of the three tables, so one set of seeds serves every row, and
    // three records in total must remain.
    f->harness->exec("insert into [初始费用信息] values('01','押金',1,3000,'')");
    f->harness->exec("insert into [特殊费用信息] values('01','洗衣',10,'')");
    f->harness->exec("insert into [阶段费用信息] values('01','取暖费','2010-01-01 00:00:00','2010-02-01 00:00:00',50,'')");
    TxtszForm *w = f->open();
    f->harness->onWindow(editor, [&](QDialog *d) {
        // The three fee editors share this base, which holds the code, the name and the save
        // button, so one handler fits them all.
        auto *base = static_cast<FeeEditorBase *>(d);
        base->Edit1->setText(code);
        base->Edit2->setText(name);
        base->BitBtn1->click();
        QVERIFY(d->isVisible());
        QCOMPARE(d->focusWidget()->objectName(), focus);
    });
    // Picks the add button of the page that belongs to the editor; any name other than the first
    // two falls through to the stage fees.
    QPushButton *add = editor == "csfyszForm" ? w->BitBtn16 : editor == "tsfyszForm" ? w->BitBtn19 : w->BitBtn22;
    add->click();
    QCOMPARE(f->messageTexts(), QStringList{message});
    // Adding the three counts also catches a record that was saved to the wrong table.
    QCOMPARE(f->harness->count("[初始费用信息]") + f->harness->count("[特殊费用信息]") + f->harness->count("[阶段费用信息]"), 3);
}

// Service fees need only a unique code: the same name is accepted twice, unlike the stage fees in
// stageNameMustBeUnique().
void TestTariffs::sameNameDifferentCodes()
{
    TxtszForm *w = f->open();
    for (const QString code : {"01", "02"}) {
        // Registered again on each pass. It captures the loop variable by reference, which holds
        // because the click below runs it before the pass ends.
        f->harness->onWindow("tsfyszForm", [&](QDialog *) {
            tsfyszForm->Edit1->setText(code);
            tsfyszForm->Edit2->setText(QStringLiteral("理发"));
            tsfyszForm->CurrencyEdit1->setText(QStringLiteral("15.5"));
            tsfyszForm->BitBtn1->click();
        });
        w->BitBtn19->click();
    }
    QCOMPARE(f->harness->count("[特殊费用信息]", "[项目]='理发' and [价格]=15.5"), 2);
    QCOMPARE(w->DBGrid6->model()->rowCount(), 2);
}

// The two rows sit on either side of the limit: an end one day before the start is refused, an end
// equal to the start is a valid one-day stage.
void TestTariffs::stageDates_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<bool>("saved");
    QTest::newRow("end before start") << QDate(2010, 3, 1) << QDate(2010, 2, 28) << false;
    QTest::newRow("one day") << QDate(2010, 3, 1) << QDate(2010, 3, 1) << true;
}

void TestTariffs::stageDates()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(bool, saved);
    TxtszForm *w = f->open();
    f->harness->onWindow("jdfyszForm", [&](QDialog *d) {
        // A new stage starts and ends today.
        QCOMPARE(jdfyszForm->DateEdit1->isoText(), QStringLiteral("2010-05-20"));
        QCOMPARE(jdfyszForm->DateEdit2->isoText(), QStringLiteral("2010-05-20"));
        jdfyszForm->Edit1->setText(QStringLiteral("01"));
        jdfyszForm->Edit2->setText(QStringLiteral("取暖费"));
        jdfyszForm->DateEdit1->setDate(start);
        jdfyszForm->DateEdit2->setDate(end);
        jdfyszForm->CurrencyEdit1->setText(QStringLiteral("120"));
        jdfyszForm->BitBtn1->click();
        // The end date gets the focus, not the start date, although either could be changed to
        // resolve the conflict.
        if (!saved)
            QCOMPARE(d->focusWidget(), jdfyszForm->DateEdit2);
    });
    w->BitBtn22->click();
    QCOMPARE(f->messageTexts(), saved ? QStringList{} : QStringList{"截止日期不能小于起始日期！"});
    QCOMPARE(f->harness->count("[阶段费用信息]"), saved ? 1 : 0);
    // Both dates are stored with a midnight time, in the same text form as the rows seeded by SQL
    // elsewhere in these tests.
    if (saved)
        QCOMPARE(f->harness->scalar("select [起始日期]||'/'||[截止日期]||'/'||[费用] from [阶段费用信息]").toString(),
                 QStringLiteral("2010-03-01 00:00:00/2010-03-01 00:00:00/120"));
}

void TestTariffs::stageNameMustBeUnique_data()
{
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    QTest::newRow("adding a name another stage has") << true << "取暖费" << true;
    QTest::newRow("adding a new name") << true << "降温费" << false;
    QTest::newRow("renaming to another stage's name") << false << "取暖费" << true;
    // The record being modified must not count as its own duplicate, or no stage could be saved
    // again under an unchanged name.
    QTest::newRow("keeping its own name") << false << "水费" << false;
}

void TestTariffs::stageNameMustBeUnique()
{
    QFETCH(bool, adding);
    QFETCH(QString, name);
    QFETCH(bool, refused);
    f->harness->exec("insert into [阶段费用信息] values('01','取暖费','2009-11-01 00:00:00','2010-03-01 00:00:00',50,''),"
                     "('02','水费','2010-01-01 00:00:00','2010-02-01 00:00:00',20,'')");
    TxtszForm *w = f->open();
    // Rows count from zero, so this selects 02, the water fee, before the modify button reads the
    // current row. Adding needs no selection.
    if (!adding)
        settingsData()->ADODS_jdfyxx->setCurrentRow(1);
    f->harness->onWindow("jdfyszForm", [&](QDialog *d) {
        if (adding)
            jdfyszForm->Edit1->setText(QStringLiteral("03"));
        jdfyszForm->Edit2->setText(name);
        jdfyszForm->BitBtn1->click();
        // Covers both outcomes in one check: the editor stays open exactly when the save was
        // refused.
        QCOMPARE(d->isVisible(), refused);
        if (refused)
            QCOMPARE(d->focusWidget(), jdfyszForm->Edit2);
    });
    (adding ? w->BitBtn22 : w->BitBtn23)->click();
    // The message also names the code of the stage that holds the name, here 01 in both refused
    // rows.
    QCOMPARE(f->messageTexts(), refused ? QStringList{"阶段费用名称不能重复！编码为“01”的阶段费用已使用此名称。"} : QStringList{});
    // One record with this name in each of the four rows: no refused save added a second one, and
    // no accepted save overwrote the first.
    QCOMPARE(f->harness->count("[阶段费用信息]", "[名称]='取暖费'"), 1);
}

void TestTariffs::modifyKeepsCode()
{
    // The flag and the remark start as 1 and 旧, so both have to change for the final comparison to
    // hold.
    f->harness->exec("insert into [初始费用信息] values('01','押金',1,3000,'旧')");
    TxtszForm *w = f->open();
    f->harness->onWindow("csfyszForm", [](QDialog *) {
        QVERIFY(!csfyszForm->Edit1->isEnabled());
        QVERIFY(csfyszForm->CheckBox1->isChecked());
        // Compared as an amount and not as text, so the check doesn't depend on how the field
        // formats 3000.
        QCOMPARE(csfyszForm->CurrencyEdit1->money(), std::optional<Money>(Money::fromYuan(3000)));
        csfyszForm->CheckBox1->setChecked(false);
        csfyszForm->Edit3->setText(QStringLiteral("新"));
        csfyszForm->BitBtn1->click();
    });
    w->BitBtn17->click();
    // The text joins code 01, the cleared flag 0 and the new remark, which gives 010新; a changed
    // code or an unsaved flag would alter it.
    QCOMPARE(f->harness->scalar("select [编码]||[出院退款]||[说明] from [初始费用信息]").toString(), QStringLiteral("010新"));
}

QTEST_MAIN(TestTariffs)
#include "tst_tariffs.moc"
