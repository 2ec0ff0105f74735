// A main-window tab bound to a record editor: the selected resident, the editor opened for
// that resident, the tab refreshed after a save, delete and print on the tab's rows.
#include "core/mainform.h"
#include "core/nurvodmform.h"
#include "core/residenttab.h"
#include "core/rights.h"
#include "platform/report/dorvpreview.h"
#include "tests/forms/servicefixture.h"
#include "tests/harness/program/programharness.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace servicefixture;

// Uses the special services tab as the example. Every test starts logged in with the tab bound but
// no resident selected; select chooses one.
class TestResidentTab : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void everyButtonNeedsASelectedResident();
    void addForTheSelectedResidentRefreshesTheTab();
    void doubleClickModifiesDeleteAsks();
    void printHeadsWithTheResident();
    void rightsComeFirst();
    void stateCheckStopsTheRecordButtons();

private:
    void select(const QString &contract, const QString &name);
    ProgramHarness *h = nullptr;
    ServiceEditor *editor = nullptr;
    ResidentTabSpec spec;
};

// The login comes before the spec is filled in, since the spec takes its dataset from nurvoDMForm.
// Binding comes last, when the spec is complete.
void TestResidentTab::init()
{
    h = new ProgramHarness(false);
    QVERIFY2(h->ok(), qPrintable(h->error()));
    QVERIFY(h->startAndLoginWithoutReminders());
    // Two services for 010005, worth 5 and 6, and one of 7 for another resident, which must not
    // show up in the first one's rows or totals.
    for (const char *row : {"('010005','2010-05-10 00:00:00','张三','新增',5)", "('010005','2010-05-12 00:00:00','张三','新增',6)",
                            "('010006','2010-05-11 00:00:00','李四','新增',7)"})
        QVERIFY(h->exec(QStringLiteral("insert into [老人特殊服务] ([合同号],[服务日期],[老人],[状态],[金额]) values ")
                        + QString::fromUtf8(row)));
    editor = new ServiceEditor;
    // The spec is a member and outlives a single test, so it is reset here. Otherwise callbacks
    // set by an earlier test would remain, pointing at locals that no longer exist.
    spec = ResidentTabSpec();
    spec.tab = QStringLiteral("特殊服务");
    spec.grid = 3;
    spec.dataset = nurvoDMForm->ADOQ_maintsfw;
    spec.table = QStringLiteral("老人特殊服务");
    spec.editor = editor;
    spec.deleteQuestion = QStringLiteral("确定删除该服务记录吗？");
    spec.report = servicesSpec().report;
    BindResidentTab(spec);
}

void TestResidentTab::cleanup()
{
    // Printing leaves its preview open, so previews are removed while the harness still exists.
    for (TDorvPreview *p : TDorvPreview::openPreviews())
        delete p;
    delete h;
    delete editor;
    h = nullptr;
}

// What selecting a resident on the dashboard leaves behind, as far as the tab reads it.
void TestResidentTab::select(const QString &contract, const QString &name)
{
    // ReopenResidentTab receives only the contract number; the name reaches the main window
    // through its label.
    mainForm->dashboardLabel(25)->setText(contract);
    mainForm->dashboardLabel(26)->setText(name);
    ReopenResidentTab(spec, contract);
}

// Nothing is selected here. The buttons stay enabled and answer with a warning, and no window
// opens.
void TestResidentTab::everyButtonNeedsASelectedResident()
{
    for (const char *button : {"SpeedButton34", "SpeedButton35", "SpeedButton36", "SpeedButton37"}) {
        h->clearMessages();
        QVERIFY(mainForm->tabButton(QString::fromLatin1(button))->isEnabled());
        mainForm->tabButton(QString::fromLatin1(button))->click();
        QCOMPARE(h->messages.size(), 1);
        QCOMPARE(h->lastMessage(), QStringLiteral("请首先选择老人！"));
        QCOMPARE(h->messages.last().kind, Messages::Kind::Warning);
    }
    QCOMPARE(h->unexpectedWindows, QStringList());
}

void TestResidentTab::addForTheSelectedResidentRefreshesTheTab()
{
    select(QStringLiteral("010005"), QStringLiteral("张三"));
    QCOMPARE(spec.dataset->rowCount(), 2);
    // Registered before the click, because the click opens the editor and the callback has to fill
    // it in and save.
    h->onWindow("tsfwsForm", [&](QDialog *) {
        QVERIFY(editor->isNew);
        QCOMPARE(editor->contractNo, QStringLiteral("010005"));
        QCOMPARE(editor->callerMode, int(RecordEditor::FromTab));
        editor->Edit1->setText(QStringLiteral("张三"));
        editor->DateEdit1->setIsoText(QStringLiteral("2010-05-19"));
        editor->BitBtn1->click();
    });
    mainForm->tabButton(QStringLiteral("SpeedButton34"))->click();
    QCOMPARE(h->messages.size(), 0);
    // Newest first, the new row at the top, the grid laid out again.
    QCOMPARE(spec.dataset->rowCount(), 3);
    // 2010-05-19 is later than the two prepared dates, 05-10 and 05-12, so the new row comes
    // first. The date is stored with a midnight time.
    QCOMPARE(spec.dataset->value(0, QStringLiteral("服务日期")).toString(), QStringLiteral("2010-05-19 00:00:00"));
    QVERIFY(mainForm->grid(3)->isColumnHidden(0));
    QCOMPARE(mainForm->grid(3)->columnWidth(5), 120);
    // Counts in the database as well, so the result doesn't rest on the tab's dataset alone.
    QCOMPARE(h->count("老人特殊服务", "[合同号]='010005'"), 3);
}

void TestResidentTab::doubleClickModifiesDeleteAsks()
{
    select(QStringLiteral("010005"), QStringLiteral("张三"));
    int recordNo = 0;
    h->onWindow("tsfwsForm", [&](QDialog *) {
        QVERIFY(!editor->isNew);
        // Kept so that the change can be looked up by record number after the editor has closed.
        recordNo = editor->recordNo;
        editor->Edit2->setText(QStringLiteral("改"));
        editor->BitBtn1->click();
    });
    QTableView *grid = mainForm->grid(3);
    // Emitting the signal stands in for the mouse. Row 0 is one of the resident's two services.
    emit grid->doubleClicked(grid->model()->index(0, 2));
    QCOMPARE(h->scalar("select [说明] from [老人特殊服务] where [编号]=:b", {{"b", recordNo}}).toString(), QStringLiteral("改"));

    // The answer is queued before the click, since the question comes up during it.
    h->answers = {true};
    mainForm->tabButton(QStringLiteral("SpeedButton36"))->click();
    QCOMPARE(h->lastMessage(), QStringLiteral("确定删除该服务记录吗？"));
    // One of two rows is left, which also shows that the edit above changed a row and didn't add
    // one.
    QCOMPARE(h->count("老人特殊服务", "[合同号]='010005'"), 1);
    QCOMPARE(spec.dataset->rowCount(), 1);
}

void TestResidentTab::printHeadsWithTheResident()
{
    select(QStringLiteral("010005"), QStringLiteral("张三"));
    mainForm->tabButton(QStringLiteral("SpeedButton37"))->click();
    const PreparedReport *pages = TDorvPreview::openPreviews().first()->QRPreview1->prepared();
    // mid(1, 1) takes only the second title text, the line that names the resident.
    QCOMPARE(pages->page(1).texts(BandType::Title).mid(1, 1), QStringList({"合同号：010005  老人：张三"}));
    // 5 + 6 = 11.00 over two records. With the other resident's 7 it would be 18.00 over three.
    QCOMPARE(pages->page(1).texts(BandType::Summary), QStringList({"记录数：2", "金额合计：11.00"}));
}

// No resident is selected either, yet the only message is about rights, so that check comes before
// the one for a resident.
void TestResidentTab::rightsComeFirst()
{
    currentOperator() = QStringLiteral("无权者");
    mainForm->tabButton(QStringLiteral("SpeedButton34"))->click();
    QCOMPARE(h->messages.size(), 1);
    QCOMPARE(h->lastMessage(), QStringLiteral("对不起，您无权进行增加特殊服务！"));
}

// A tab that asks before acting: refused, no editor and no delete; allowed, the delete's
// follow-up runs once it is committed.
void TestResidentTab::stateCheckStopsTheRecordButtons()
{
    QStringList asked;
    // Captured by reference, so setting it to true later changes the answer without binding again.
    bool allow = false;
    int deleted = 0;
    spec.mayAct = [&](const QString &caption) {
        asked << caption;
        return allow;
    };
    spec.afterDelete = [&] {
        ++deleted;
        QCOMPARE(h->count("老人特殊服务", "[合同号]='010005'"), 1);
    };
    // init bound the tab before these callbacks were set, so it is bound again with them.
    BindResidentTab(spec);
    select(QStringLiteral("010005"), QStringLiteral("张三"));
    for (const char *button : {"SpeedButton34", "SpeedButton35", "SpeedButton36"})
        mainForm->tabButton(QString::fromLatin1(button))->click();
    mainForm->tabButton(QStringLiteral("SpeedButton37"))->click();
    // Each record button asked exactly once, in click order, even after the second binding. Print,
    // clicked last, didn't ask.
    QCOMPARE(asked, QStringList({"增加", "修改", "删除"}));
    QVERIFY(!h->shownWindows.contains(QStringLiteral("tsfwsForm")));
    QCOMPARE(h->count("老人特殊服务", "[合同号]='010005'"), 2);
    allow = true;
    h->answers = {true};
    mainForm->tabButton(QStringLiteral("SpeedButton36"))->click();
    // Exactly one: the refused delete earlier didn't trigger the follow-up.
    QCOMPARE(deleted, 1);
}

QTEST_MAIN(TestResidentTab)
#include "tst_residenttab.moc"
