// The record-window kit as a list of services: date range, literal conditions, the editor's
// refusals and its one transaction, delete, print and export.
#include "core/rights.h"
#include "platform/dataset.h"
#include "platform/dates.h"
#include "platform/fields.h"
#include "platform/forms/recordeditor.h"
#include "platform/forms/recordlistwindow.h"
#include "platform/report/dorvpreview.h"
#include "platform/report/listreport.h"
#include "platform/report/reportlayout.h"
#include "tests/forms/servicefixture.h"
#include "tests/harness/harness.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace servicefixture;

namespace {
// The window under test: the kit's list with the services spec, a rule that settled rows stay, and
// a count of finished deletions.
class ServicesList : public RecordListWindow {
public:
    explicit ServicesList(bool conditionsInSql = false) : RecordListWindow(inSql(conditionsInSql)) {}
    // Static because the constructor calls it for the argument of the base class, when no
    // ServicesList exists yet.
    static RecordListSpec inSql(bool on)
    {
        RecordListSpec s = servicesSpec();
        s.conditionsInSql = on;
        return s;
    }

protected:
    // Asked before the confirmation question, so a settled row brings only this warning. The
    // override shows the reason itself, and false ends the deletion.
    bool deleteAllowed(const Dataset &row) override
    {
        if (row.text(QStringLiteral("状态")) == QStringLiteral("已结算")) {
            Messages::warning(QStringLiteral("已结算的服务记录不允许删除！"));
            return false;
        }
        return true;
    }
    // Runs only for a deletion that went through: answering no to the question leaves the count at
    // 0.
    void afterDelete() override { ++deleted; }

public:
    int deleted = 0;
};

}

// Qt Test runs the private slots as tests, with init() before and cleanup() after each of them,
// and again for each row of a _data function. No test therefore sees the rows, messages or windows
// of another.
class TestRecordKit : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void rangeEndsAtTheNextDay_data();
    void rangeEndsAtTheNextDay();
    void conditionsMatchLiterally_data();
    void conditionsMatchLiterally();
    void immediateListDropsTheTextUntilQuery_data();
    void immediateListDropsTheTextUntilQuery();
    void blankRangeIsRefused();
    void refusedSaveWritesNothingAndStaysOpen();
    void saveRefreshesTheListKeepingItsConditions();
    void committedComesBeforeTheRefresh();
    void failedWriteLeavesNothing();
    void modifyAndDelete();
    void rightsRefused();
    void printCountsAndSumsTheRowsShown();
    void exportQuotesFormulasAndAsksBeforeReplacing();
    void summaryOfSeveralSums();
    void csvCells_data();
    void csvCells();

private:
    // These helpers are declared outside the slots section, otherwise Qt Test would run them as
    // tests of their own.
    void services();
    QStringList shownNames();
    Harness *h = nullptr;
    ServicesList *list = nullptr;
    ServiceEditor *editor = nullptr;
};

// The harness comes first, since the windows work on the database it sets up. The list gets the
// editor last, as its add and modify buttons open it.
void TestRecordKit::init()
{
    h = new Harness;
    QVERIFY2(h->ok(), qPrintable(h->error()));
    // Set anew for each test because rightsRefused() changes this shared value to an operator
    // without rights.
    currentOperator() = kSuperOperator;
    list = new ServicesList;
    editor = new ServiceEditor;
    list->setEditor(editor);
}

void TestRecordKit::cleanup()
{
    // The print test leaves its preview open, so previews go first, while the list and the harness
    // still exist.
    for (TDorvPreview *p : TDorvPreview::openPreviews())
        delete p;
    // The reverse of the order in init(): editor, list, harness.
    delete editor;
    delete list;
    delete h;
    h = nullptr;
}

// Today is 2010-05-20: the list opens on 2010-05-01 to 2010-05-20.
void TestRecordKit::services()
{
    // Five rows lie in the opening range; 明天的 is a day too late and 上月的 a day too early. The names
    // carry characters that mean something in SQL or in LIKE patterns. Insertion order differs
    // from date order, so the expected lists, which run by date, also check the sorting. The
    // numbers in 编号 follow insertion, 1 to 7.
    const QList<QStringList> rows = {
        {"010001", "2010-05-01 00:00:00", "王'五", "新增", "10", "理发"},
        {"010002", "2010-05-20 00:00:00", "100%张", "已结算", "20.5", "洗澡"},
        {"010003", "2010-05-21 00:00:00", "明天的", "新增", "1", ""},
        {"010004", "2010-05-12 00:00:00", "[李]", "新增", "2", ""},
        {"010005", "2010-05-10 00:00:00", "张*三", "新增", "5.25", "=cmd|' /C calc'!A0"},
        {"010006", "2010-05-15 00:00:00", "Ab_c", "新增", "3", "+1"},
        {"010007", "2010-04-30 00:00:00", "上月的", "新增", "4", ""},
    };
    // The values are bound, not pasted into the statement, so the quote in 王'五 needs no escaping.
    for (const QStringList &r : rows)
        QVERIFY(h->exec("insert into [老人特殊服务] ([合同号],[服务日期],[老人],[状态],[金额],[说明]) values (:a,:b,:c,:d,:e,:f)",
                        {{"a", r[0]}, {"b", r[1]}, {"c", r[2]}, {"d", r[3]}, {"e", r[4]}, {"f", r[5]}}));
}

// Reads the rows after filtering, in the order shown, and only from the member list. A test with a
// second window has to loop over that one itself.
QStringList TestRecordKit::shownNames()
{
    QStringList names;
    for (int r = 0; r < list->list()->rowCount(); ++r)
        names << list->list()->value(r, QStringLiteral("老人")).toString();
    return names;
}

// The edges of a range that includes midnight of its first day and stops just before midnight
// after its last. An end written as "up to 23:59:59" would lose the row with the fraction of a
// second.
void TestRecordKit::rangeEndsAtTheNextDay_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("shown");
    QTest::newRow("first day at midnight") << "2010-05-01 00:00:00" << true;
    QTest::newRow("day before, last second") << "2010-04-30 23:59:59" << false;
    QTest::newRow("last day, last second") << "2010-05-20 23:59:59" << true;
    QTest::newRow("last day, fraction of a second later") << "2010-05-20 23:59:59.900" << true;
    QTest::newRow("next day at midnight") << "2010-05-21 00:00:00" << false;
}

void TestRecordKit::rangeEndsAtTheNextDay()
{
    QFETCH(QString, stored);
    QFETCH(bool, shown);
    // services() is not called here, so this is the only row and the count can be just 1 or 0.
    QVERIFY(h->exec("insert into [老人特殊服务] ([服务日期],[老人]) values (:d,'甲')", {{"d", stored}}));
    // The handler does its work while the window is open, so it has to be registered before
    // showList().
    h->onWindow("tsfwForm", [&](QDialog *) { QCOMPARE(list->list()->rowCount(), shown ? 1 : 0); });
    list->showList();
    QCOMPARE(list->DateEdit1->isoText(), QStringLiteral("2010-05-01"));
    QCOMPARE(list->DateEdit2->isoText(), QStringLiteral("2010-05-20"));
    QCOMPARE(h->unexpectedWindows, QStringList());
}

// Expected names are in date order. Taken as wildcards, % and _ would each match all five rows in
// range; taken literally, each finds one.
void TestRecordKit::conditionsMatchLiterally_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("blank: all of the range") << "  " << QStringList{"王'五", "张*三", "[李]", "Ab_c", "100%张"};
    QTest::newRow("quote") << "'" << QStringList{"王'五"};
    QTest::newRow("percent") << "%" << QStringList{"100%张"};
    QTest::newRow("underscore") << "_" << QStringList{"Ab_c"};
    QTest::newRow("asterisk") << "*" << QStringList{"张*三"};
    QTest::newRow("bracket") << "[" << QStringList{"[李]"};
    QTest::newRow("one character, trimmed") << " 张 " << QStringList{"张*三", "100%张"};
    // Two rules in one: a matches A, while _ still stands only for itself.
    QTest::newRow("letters in either case") << "ab_" << QStringList{"Ab_c"};
    // 明天的 does contain this text, but its date, 2010-05-21, is past the end of the range.
    QTest::newRow("outside the range") << "明天" << QStringList{};
}

void TestRecordKit::conditionsMatchLiterally()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    services();
    // The same rows whether the rows read are filtered or the database leaves them out.
    ServicesList inSql(true);
    // Both windows get the same text and must show the same names in the same order. shownNames()
    // reads only the member list, hence the loop inside.
    for (ServicesList *l : {list, &inSql}) {
        h->onWindow("tsfwForm", [&](QDialog *) {
            l->textCondition("Edit1")->setText(text);
            l->BitBtn2->click();
            QStringList shown;
            for (int r = 0; r < l->list()->rowCount(); ++r)
                shown << l->list()->value(r, QStringLiteral("老人")).toString();
            QCOMPARE(shown, names);
            l->SpeedButton3->click();
        });
        l->showList();
        // Closing drops the conditions: the next opening shows the whole range again.
        QVERIFY(!l->list()->isFiltered());
        // The filter and the conditions in the statement are checked separately, as each way of
        // applying a condition leaves its own trace.
        QVERIFY(l->list()->sqlConditions().isEmpty());
        QVERIFY(!l->list()->isOpen());
    }
}

void TestRecordKit::immediateListDropsTheTextUntilQuery()
{
    QFETCH(bool, inSql);
    services();
    // init() builds the list with the conditions outside the statement, so it is replaced to run
    // both ways. The new one needs the editor again, and cleanup() deletes it through the same
    // pointer.
    delete list;
    list = new ServicesList(inSql);
    list->setEditor(editor);
    h->onWindow("tsfwForm", [&](QDialog *) {
        Harness::typeText(list->textCondition("Edit1"), QStringLiteral("张"));
        QComboBox *state = list->listCondition("ComboBox1");
        state->setCurrentIndex(1); // 新增, the name not applied
        // Of the five rows in range only the settled 100%张 is missing. Had the typed 张 been
        // applied too, 张*三 alone would be left.
        QCOMPARE(shownNames(), QStringList({"王'五", "张*三", "[李]", "Ab_c"}));
        list->BitBtn2->click();
        // Now both conditions count: 张 matches 张*三 and 100%张, and 新增 rules out the second.
        QCOMPARE(shownNames(), QStringList({"张*三"}));
        state->setCurrentIndex(0);
        // Going back to all states also drops the name that the query had applied; with it there
        // would be two rows, not five.
        QCOMPARE(shownNames().size(), 5);
    });
    list->showList();
    // The second opening of the same window must start with an empty name and the first state,
    // whatever the last one ended with.
    h->onWindow("tsfwForm", [&](QDialog *) {
        QCOMPARE(list->textCondition("Edit1")->text(), QString());
        QCOMPARE(list->listCondition("ComboBox1")->currentIndex(), 0);
    });
    list->showList();
}

void TestRecordKit::immediateListDropsTheTextUntilQuery_data()
{
    QTest::addColumn<bool>("inSql");
    QTest::newRow("rows read, then filtered") << false;
    QTest::newRow("conditions in the statement") << true;
}

// A date field emptied by the operator: 查询 and 打印 say so, and the list stays as it was.
void TestRecordKit::blankRangeIsRefused()
{
    services();
    h->onWindow("tsfwForm", [&](QDialog *) {
        list->DateEdit2->setIsoText(QString());
        list->BitBtn2->click();
        QCOMPARE(h->lastMessage(), QStringLiteral("请输入正确的日期！"));
        QCOMPARE(list->focusWidget(), list->DateEdit2);
        list->SpeedButton1->click();
        // One message for the query and one for the print, and no preview behind the second.
        QCOMPARE(h->messages.size(), 2);
        QVERIFY(TDorvPreview::openPreviews().isEmpty());
        QCOMPARE(shownNames().size(), 5);
        list->SpeedButton3->click();
    });
    list->showList();
}

void TestRecordKit::refusedSaveWritesNothingAndStaysOpen()
{
    services();
    const int before = h->count("老人特殊服务");
    bool stillOpen = false;
    // Registered before the list's handler because it runs inside it: the click on SpeedButton4
    // there opens the editor. Three saves follow, each with one thing wrong, so that each message
    // can be tied to its cause.
    h->onWindow("tsfwsForm", [&](QDialog *) {
        // The amount is valid and the name still blank, so only the name can be the reason for the
        // refusal.
        editor->CurrencyEdit1->setText(QStringLiteral("12"));
        editor->BitBtn1->click();
        QCOMPARE(h->lastMessage(), QStringLiteral("请选择服务老人！"));
        QCOMPARE(h->messages.last().kind, Messages::Kind::Warning);
        QCOMPARE(editor->focusWidget(), editor->Edit1);
        editor->Edit1->setText(QStringLiteral("乙"));
        // A date being typed that gives none stops the save before any other check.
        editor->DateEdit1->setFocus();
        editor->DateEdit1->selectAll();
        // There is no month 13. The text has to stay as typed, so that the operator can correct
        // it.
        QTest::keyClicks(editor->DateEdit1, "2010/13/1");
        editor->BitBtn1->click();
        QVERIFY(h->lastMessage().startsWith(QStringLiteral("“2010/13/1”不是日期")));
        QCOMPARE(editor->focusWidget(), editor->DateEdit1);
        QCOMPARE(editor->DateEdit1->text(), QStringLiteral("2010/13/1"));
        // Escape gives up the typed text; otherwise the date would stop the next save before the
        // amount is looked at.
        QTest::keyClick(editor->DateEdit1, Qt::Key_Escape);
        editor->CurrencyEdit1->setText(QStringLiteral("1e5"));
        editor->BitBtn1->click();
        QCOMPARE(h->lastMessage(), QStringLiteral("金额不是有效的金额！"));
        QCOMPARE(editor->focusWidget(), editor->CurrencyEdit1);
        // Kept in a variable that starts as false and is checked after the list has closed. A
        // handler that never ran, or that a failed check left early, then fails the test as well.
        stillOpen = editor->isVisible() && editor->result() != QDialog::Accepted;
        QCOMPARE(editor->Edit1->text(), QStringLiteral("乙"));
    });
    h->onWindow("tsfwForm", [&](QDialog *) { list->SpeedButton4->click(); });
    list->showList();
    QVERIFY(stillOpen);
    QCOMPARE(h->count("老人特殊服务"), before);
}

void TestRecordKit::saveRefreshesTheListKeepingItsConditions()
{
    services();
    // Opened by the list's add button, the editor has to know that the record is new, has no
    // number yet and comes from a list.
    h->onWindow("tsfwsForm", [&](QDialog *) {
        QVERIFY(editor->isNew);
        QCOMPARE(editor->recordNo, 0);
        QCOMPARE(editor->callerMode, int(RecordEditor::FromList));
        editor->Edit1->setText(QStringLiteral("张新"));
        editor->DateEdit1->setIsoText(QStringLiteral("2010-05-18"));
        editor->CurrencyEdit1->setText(QStringLiteral("7.5"));
        editor->BitBtn1->click();
    });
    h->onWindow("tsfwForm", [&](QDialog *) {
        list->textCondition("Edit1")->setText(QStringLiteral("张"));
        list->BitBtn2->click();
        // The range as the fields show it now, not as last queried.
        list->DateEdit1->setIsoText(QStringLiteral("2010-05-11"));
        list->SpeedButton4->click();
        // The range is now 2010-05-11 to 2010-05-20 and the name still 张. The new row of the 18th
        // and 100%张 of the 20th fit; 张*三 of the 10th has dropped out.
        QCOMPARE(shownNames(), QStringList({"张新", "100%张"}));
    });
    list->showList();
    QCOMPARE(h->count("老人特殊服务", "[老人]='张新' and [服务日期]='2010-05-18 00:00:00' and [金额]=7.5"), 1);
    QVERIFY(h->messages.isEmpty());
    QCOMPARE(editor->events, QStringList({"committed"}));
}

// The editor's own follow-up runs once the save is in the database, before the opener's refresh.
void TestRecordKit::committedComesBeforeTheRefresh()
{
    QStringList seen;
    // The callback plays the opener's refresh. It copies events at that moment, so "committed" is
    // in seen only if the editor's follow-up ran earlier, and the count shows that the row can
    // already be read.
    editor->afterSave = [&] {
        seen = editor->events;
        seen << QStringLiteral("refresh");
        QCOMPARE(h->count("老人特殊服务", "[老人]='丁'"), 1);
    };
    h->onWindow("tsfwsForm", [&](QDialog *) {
        editor->Edit1->setText(QStringLiteral("丁"));
        editor->BitBtn1->click();
    });
    // Opened directly, without the list window, so nothing but the callback follows the save.
    editor->openNew(QString(), RecordEditor::NoCaller, editor->afterSave);
    QCOMPARE(seen, QStringList({"committed", "refresh"}));
}

void TestRecordKit::failedWriteLeavesNothing()
{
    services();
    const int before = h->count("老人特殊服务");
    // The name is filled in and the blank amount is accepted, so validate() passes and the failure
    // comes from write().
    editor->failAfterInsert = true;
    h->onWindow("tsfwsForm", [&](QDialog *) {
        editor->Edit1->setText(QStringLiteral("丙"));
        editor->BitBtn1->click();
        QVERIFY(editor->isVisible());
    });
    h->onWindow("tsfwForm", [&](QDialog *) { list->SpeedButton4->click(); });
    list->showList();
    // Exactly one message, and an error where a refused entry gives a warning.
    QCOMPARE(h->messages.size(), 1);
    QCOMPARE(h->messages.first().kind, Messages::Kind::Error);
    QCOMPARE(h->count("老人特殊服务"), before);
    QCOMPARE(h->count("老人特殊服务", "[老人]='丙'"), 0);
    // committed() must not run for a save that was undone.
    QCOMPARE(editor->events, QStringList());
}

void TestRecordKit::modifyAndDelete()
{
    services();
    h->onWindow("tsfwsForm", [&](QDialog *) {
        QVERIFY(!editor->isNew);
        QCOMPARE(editor->contractNo, QStringLiteral("010005"));
        QCOMPARE(editor->Edit1->text(), QStringLiteral("张*三"));
        editor->Edit2->setText(QStringLiteral("改过"));
        editor->BitBtn1->click();
    });
    h->onWindow("tsfwForm", [&](QDialog *) {
        // The buttons work on the current row, so each step first moves to the row it means.
        QVERIFY(list->list()->locate(QStringLiteral("老人"), QStringLiteral("张*三")));
        list->SpeedButton5->click();
        // The save has refreshed the list, so the row is looked up again before its new text is
        // read.
        QVERIFY(list->list()->locate(QStringLiteral("老人"), QStringLiteral("张*三")));
        QCOMPARE(list->list()->text(QStringLiteral("说明")), QStringLiteral("改过"));

        QVERIFY(list->list()->locate(QStringLiteral("老人"), QStringLiteral("100%张")));
        list->SpeedButton6->click(); // settled: refused before any question
        QCOMPARE(h->lastMessage(), QStringLiteral("已结算的服务记录不允许删除！"));

        QVERIFY(list->list()->locate(QStringLiteral("老人"), QStringLiteral("[李]")));
        // The reply to the coming question. The first round declines and nothing may be deleted;
        // the second accepts the same question for the same row.
        h->answers = {false};
        list->SpeedButton6->click();
        QCOMPARE(h->lastMessage(), QStringLiteral("确定删除该服务记录吗？"));
        QCOMPARE(list->deleted, 0);
        h->answers = {true};
        list->SpeedButton6->click();
        QCOMPARE(list->deleted, 1);
        QCOMPARE(shownNames(), QStringList({"王'五", "张*三", "Ab_c", "100%张"}));
    });
    list->showList();
    // The first row still has its own text, so the update changed only the record with the
    // editor's number.
    QCOMPARE(h->count("老人特殊服务", "[编号]=1 and [说明]='理发'"), 1);
    QCOMPARE(h->count("老人特殊服务", "[老人]='张*三' and [说明]='改过'"), 1);
    QCOMPARE(h->count("老人特殊服务", "[老人]='[李]'"), 0);
    QCOMPARE(h->count("老人特殊服务", "[老人]='100%张'"), 1);
}

// An operator without the record rights: each button refused with its wording, nothing opened.
void TestRecordKit::rightsRefused()
{
    services();
    currentOperator() = QStringLiteral("无权者");
    h->onWindow("tsfwForm", [&](QDialog *) {
        list->SpeedButton4->click();
        QCOMPARE(h->lastMessage(), QStringLiteral("对不起，您无权进行增加特殊服务！"));
        QCOMPARE(h->messages.last().kind, Messages::Kind::Error);
        list->SpeedButton5->click();
        QCOMPARE(h->lastMessage(), QStringLiteral("对不起，您无权进行修改特殊服务！"));
        list->SpeedButton6->click();
        QCOMPARE(h->lastMessage(), QStringLiteral("对不起，您无权进行删除特殊服务！"));
    });
    list->showList();
    // The refusal has to come before the editor opens, not when it saves.
    QVERIFY(!h->shownWindows.contains(QStringLiteral("tsfwsForm")));
    // All seven rows from services() are still there and none was added.
    QCOMPARE(h->count("老人特殊服务"), 7);
}

void TestRecordKit::printCountsAndSumsTheRowsShown()
{
    services();
    QStringList title, summary;
    h->onWindow("tsfwForm", [&](QDialog *) {
        list->listCondition("ComboBox1")->setCurrentIndex(1);
        // The rows stay those of the last query. 明天的 of the 21st lies within the range in the
        // title but is not counted; with its 1 the total would be 21.25.
        list->DateEdit2->setIsoText(QStringLiteral("2010-05-31")); // printed as typed, not as queried
        list->SpeedButton1->click();
        // Pages count from 1, so the summary, which follows the last row, is on page pageCount().
        const PreparedReport *pages = TDorvPreview::openPreviews().first()->QRPreview1->prepared();
        title = pages->page(1).texts(BandType::Title);
        summary = pages->page(pages->pageCount()).texts(BandType::Summary);
    });
    list->showList();
    h->setNow(QDateTime(QDate(2010, 5, 20), QTime(9, 0)));
    QCOMPARE(title, QStringList({"老人特殊服务报表", "统计日期：2010-05-01 至 2010-05-31", "打印时间：2010-05-20 09:00"}));
    // 10 + 2 + 5.25 + 3 over the four 新增 rows shown.
    QCOMPARE(summary, QStringList({"记录数：4", "金额合计：20.25"}));
}

void TestRecordKit::exportQuotesFormulasAndAsksBeforeReplacing()
{
    services();
    QTemporaryDir dir;
    const QString path = dir.filePath("services.csv");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // A file already at the chosen path is what brings up the question about replacing it. Its old
    // content would show in the comparison at the end if it were not replaced.
    old.write("old");
    old.close();
    QString proposed;
    // Serves both exports below. The dialog arrives as a plain QDialog and is cast back to choose
    // the path; the folder it proposed is noted before that.
    h->onWindow("SaveDialog1", [&](QDialog *d) {
        auto *dialog = static_cast<QFileDialog *>(d);
        proposed = dialog->directory().absolutePath();
        dialog->selectFile(path);
        d->accept();
    });
    h->onWindow("tsfwForm", [&](QDialog *) {
        list->textCondition("Edit1")->setText(QStringLiteral("张*"));
        list->BitBtn2->click();
        // The first export is declined, so no status may appear. It had 张*三 on show and the second
        // has Ab_c, so the content of the file tells which of them wrote it.
        h->answers = {false};
        list->SpeedButton2->click();
        QVERIFY(!list->exportStatus->isVisible());
        list->textCondition("Edit1")->setText(QStringLiteral("Ab"));
        list->BitBtn2->click();
        h->answers = {true};
        list->SpeedButton2->click();
        QVERIFY(list->exportStatus->isVisible());
        QVERIFY(list->exportStatus->text().contains(path));
    });
    list->showList();
    QCOMPARE(proposed, QDir::homePath());
    // One question for each export and no other message.
    QCOMPARE(h->messages.size(), 2);
    QVERIFY(h->messages.first().text.contains(path));
    QVERIFY(QFile(path).open(QIODevice::ReadOnly));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The first three bytes are left out of the comparison. The amount 3 is written as 3.00
    // without quotes, while the text +1 gets an apostrophe and quotes so that a spreadsheet does
    // not read it as a formula. Lines end in CR LF.
    QCOMPARE(QString::fromUtf8(file.readAll().mid(3)), QStringLiteral("老人,金额,说明\r\nAb_c,3.00,\"'+1\"\r\n"));
    // The file it replaced let others read it; the export does not.
    QVERIFY(Harness::ownerOnly(path));
}

// A summary of several sums, one cell under each column.
void TestRecordKit::summaryOfSeveralSums()
{
    services();
    // A dataset of its own instead of the list's, so all seven rows count, whatever their date or
    // state.
    Dataset rows(QStringLiteral("rows"));
    rows.setSql(QStringLiteral("select * from [老人特殊服务] order by [编号]"));
    QVERIFY(rows.open());
    ListReportSpec spec;
    spec.title = QStringLiteral("合计");
    spec.columns = {{QStringLiteral("老人"), QStringLiteral("老人"), 40}, {QStringLiteral("说明"), QStringLiteral("说明"), 30},
                    {QStringLiteral("状态"), QStringLiteral("状态"), 20}, {QStringLiteral("金额"), QStringLiteral("金额"), 30},
                    {QStringLiteral("编号"), QStringLiteral("编号"), 20}};
    ListReport report(spec, &rows);
    // One cell for each column, in the same order. None prints nothing, so five cells give four
    // texts. The amount is formatted as 0.00 and gives 45.75; the sum of 编号 has no format and
    // gives 28.
    report.layOutSummary({{SummaryCell::Kind::Count}, {SummaryCell::Kind::None}, {SummaryCell::Kind::Text, "--"},
                          {SummaryCell::Kind::Sum, QString(), QStringLiteral("0.00")}, {SummaryCell::Kind::Sum}},
                         true, ReportFont::points(9));
    report.setCount(rows.rowCount());
    const PreparedReport pages = report.prepare();
    // 10 + 20.5 + 1 + 2 + 5.25 + 3 + 4, and the numbers 1 to 7.
    QCOMPARE(pages.page(pages.pageCount()).texts(BandType::Summary), QStringList({"记录数：7", "--", "45.75", "28"}));
    // The box round the summary as wide as the columns, a framed cell under each column that has one.
    const ReportBand &summary = report.report()->layout().band(BandType::Summary);
    QStringList cells;
    // Each item becomes left+width, with # if it is framed, so that position and frame are
    // compared in one string.
    for (const auto &item : summary.items())
        cells << QStringLiteral("%1+%2%3").arg(item->rect().left()).arg(item->rect().width()).arg(item->framed() ? "#" : "");
    // The column widths 40, 30, 20, 30 and 20 add up to 140 and put the left edges at 0, 40, 70,
    // 90 and 120. Nothing starts at 40, because the second cell is None.
    QCOMPARE(cells, QStringList({"0+140", "0+40#", "70+20#", "90+30#", "120+20#"}));
}

void TestRecordKit::csvCells_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isText");
    QTest::addColumn<QString>("cell");
    QTest::newRow("plain") << "张三" << true << "张三";
    QTest::newRow("a comma") << "a,b" << true << "\"a,b\"";
    // The quote inside is doubled and the cell is then wrapped in quotes, so 5" becomes "5""".
    QTest::newRow("a quote") << "5\"" << true << "\"5\"\"\"";
    // From here to the carriage return, text whose first character could start a formula, or is a
    // tab or carriage return, gets an apostrophe in front and quotes around it.
    QTest::newRow("formula") << "=1+1" << true << "\"'=1+1\"";
    QTest::newRow("plus") << "+86" << true << "\"'+86\"";
    QTest::newRow("minus") << "-2" << true << "\"'-2\"";
    QTest::newRow("at") << "@SUM(A1)" << true << "\"'@SUM(A1)\"";
    QTest::newRow("tab") << "\t=1" << true << "\"'\t=1\"";
    QTest::newRow("carriage return") << "\r=1" << true << "\"'\r=1\"";
    // Only the first character counts: a tab further in changes nothing.
    QTest::newRow("a tab inside") << "a\tb" << true << "a\tb";
    // Not marked as text, so the minus sign stays bare and the cell remains a number.
    QTest::newRow("a negative number") << "-3.00" << false << "-3.00";
}

void TestRecordKit::csvCells()
{
    QFETCH(QString, text);
    QFETCH(bool, isText);
    QFETCH(QString, cell);
    // csvCell() is static and is tested without a window.
    QCOMPARE(ExportRows::csvCell(text, isText), cell);
}


// Supplies main() with an application object, which the widgets need. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestRecordKit)
#include "tst_recordkit.moc"
