// The visitor register through its windows: a visit registered through the resident picker
// with the relatives offered, its departure recorded by a change, the refusals, and the
// literal conditions over the date range with the report counting what is shown.
#include "platform/report/dorvpreview.h"
#include "reception/lfdjform.h"
#include "residents/xzlrform.h"
#include "tests/reception/receptionfixture.h"

#include <QPushButton>
#include <QToolButton>

using namespace receptionfixture;

// Drives the visitor register through its list and its editor, then checks the stored rows, the
// messages and the report text. The editor and the resident picker are opened from inside other
// windows, so their actions are handed to the harness first and run when the click that opens them
// comes. The list's own action runs at once, and the tests read what it collected after it has
// closed. Each test begins with one resident and two relatives, and cleanup fails it if the
// harness has noted an unexpected window.
class TestVisitors : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void visitRegisteredAndItsDepartureRecorded();
    void refusedSaveWritesNothing_data();
    void refusedSaveWritesNothing();
    void conditionsMatchLiterallyAndTheReportCountsTheRowsShown();

private:
    // Opens the register and runs the action on it before returning, so results captured by
    // reference can be checked on the next line.
    void inList(const std::function<void(TlfdjForm *)> &action);
    // Only prepares the action for the editor; call it before the click that opens that window,
    // once for each opening.
    void inEditor(const std::function<void(TlfdjsForm *)> &action);
    Reception *p = nullptr;
    ProgramHarness *h = nullptr;
};

void TestVisitors::init()
{
    p = new Reception;
    QVERIFY(p->started);
    h = p->harness.get();
    p->resident(QStringLiteral("010001"), QStringLiteral("赵六"), QStringLiteral("入住"), QStringLiteral("101"), QStringLiteral("1"));
    // These two names are what the editor must offer as visitors once the resident is picked; the
    // first becomes the preset one.
    for (const char *name : {"王五", "王小五"})
        QVERIFY(h->exec("insert into [老人亲属] ([合同号],[姓名]) values ('010001',:n)", {{"n", QString::fromUtf8(name)}}));
    h->clearMessages();
}

void TestVisitors::cleanup()
{
    // The report preview is still open after the list has closed, so it is deleted before the
    // program.
    for (TDorvPreview *preview : TDorvPreview::openPreviews())
        delete preview;
    QCOMPARE(h->unexpectedWindows, QStringList());
    delete p;
    p = nullptr;
}

void TestVisitors::inList(const std::function<void(TlfdjForm *)> &action)
{
    p->inWindow<TlfdjForm>(QStringLiteral("lfdjForm"), QStringLiteral("来访登记"), action);
}

void TestVisitors::inEditor(const std::function<void(TlfdjsForm *)> &action)
{
    // The action is captured by value because it runs after this function has returned. The cast
    // is unchecked and relies on the window name belonging to TlfdjsForm.
    h->onWindow(QStringLiteral("lfdjsForm"), [action](QDialog *d) { action(static_cast<TlfdjsForm *>(d)); });
}

void TestVisitors::visitRegisteredAndItsDepartureRecorded()
{
    h->setNow(QDateTime(QDate(2010, 5, 20), QTime(15, 20, 0)));
    // Answers the picker that SpeedButton1 opens inside the editor, by a double click on its
    // current row.
    h->onWindow(QStringLiteral("xzlrForm"), [](QDialog *) { xzlrForm->DBGrid1DblClick(); });
    inEditor([&](TlfdjsForm *e) {
        // A new visit has no departure yet: the field is blank and locked, and the stored value is
        // checked to be null below.
        QVERIFY(!e->DateEdit2->isEnabled() && e->DateEdit2->isBlank());
        QCOMPARE(e->DateEdit1->isoText() + u' ' + e->MaskEdit1->text(), QStringLiteral("2010-05-20 15:20:00"));
        e->SpeedButton1->click();
        QCOMPARE(e->Edit1->text() + u'|' + e->Edit2->text() + u'|' + e->Edit3->text() + u'|' + e->contractNo,
                 QStringLiteral("赵六|一号楼|101|010001"));
        QCOMPARE(e->ComboBox1->count(), 2);
        QCOMPARE(e->ComboBox1->currentText(), QStringLiteral("王五"));
        // The blanks and the line break around the text must be gone in the stored note, which is
        // compared as 带了水果.
        e->Memo1->setPlainText(QStringLiteral(" 带了水果\n "));
        e->BitBtn1->click();
    });
    inList([&](TlfdjForm *w) {
        w->SpeedButton4->click();
        QCOMPARE(w->list()->rowCount(), 1);
        QVERIFY(w->list()->value(QStringLiteral("离开时间")).isNull());
        // Opened at 15:20 and confirmed at 15:25: the departure is the moment of opening.
        h->setNow(QDateTime(QDate(2010, 5, 20), QTime(15, 20, 30)));
        inEditor([&](TlfdjsForm *e) {
            QVERIFY(e->DateEdit2->isEnabled());
            // The clock moves on while the editor is open, to tell the time of opening from the
            // time of confirming.
            h->setNow(QDateTime(QDate(2010, 5, 20), QTime(15, 25, 0)));
            e->BitBtn1->click();
        });
        w->SpeedButton5->click();
        // A stored departure is kept by the next change.
        inEditor([&](TlfdjsForm *e) {
            // The clock now stands at 15:25:00, so a departure filled in anew would show that
            // instead of 15:20:30.
            QCOMPARE(e->MaskEdit2->text(), QStringLiteral("15:20:30"));
            e->Edit6->setText(QStringLiteral("2"));
            e->BitBtn1->click();
        });
        w->SpeedButton5->click();
    });
    QVERIFY(h->messages.isEmpty());
    // One condition names all the fields, so the count is 1 only if a single row holds both the
    // first entry and the two later changes.
    QCOMPARE(h->count("来访登记", "[合同号]='010001' and [受访老人]='赵六' and [来访人]='王五' and [来访人数]='2' "
                                  "and [来访时间]='2010-05-20 15:20:00' and [离开时间]='2010-05-20 15:20:30' "
                                  "and [备注]='带了水果' and [操作员]='超级用户'"),
             1);
}

void TestVisitors::refusedSaveWritesNothing_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    // Each row spoils one field and leaves the rest valid, so the message can only come from that
    // field. A missing visitor is an error, the others are warnings.
    QTest::newRow("no resident") << "resident" << "请选择受访老人！" << int(Messages::Kind::Warning);
    QTest::newRow("no visitor") << "visitor" << "来访人不能为空！" << int(Messages::Kind::Error);
    QTest::newRow("impossible time") << "time" << "请输入正确的来访时间！" << int(Messages::Kind::Warning);
    QTest::newRow("no date") << "date" << "请输入正确的来访时间！" << int(Messages::Kind::Warning);
}

void TestVisitors::refusedSaveWritesNothing()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    QFETCH(int, icon);
    h->onWindow(QStringLiteral("xzlrForm"), [](QDialog *) { xzlrForm->DBGrid1DblClick(); });
    bool stayedOpen = false;
    inEditor([&](TlfdjsForm *e) {
        // The resident is picked before a field is spoilt, because picking also fills in the
        // visitor, which would undo the blank name set below.
        if (fault != "resident")
            e->SpeedButton1->click();
        // Two blanks instead of nothing: a name of spaces only has to be refused as well.
        if (fault == "visitor")
            e->ComboBox1->setEditText(QStringLiteral("  "));
        if (fault == "time")
            e->MaskEdit1->setText(QStringLiteral("25:61:00"));
        if (fault == "date")
            e->DateEdit1->setIsoText(QString());
        e->BitBtn1->click();
        // Noted between the refused save and the cancel, since afterwards the editor is closed in
        // either case.
        stayedOpen = e->isVisible();
        e->BitBtn2->click();
    });
    // In this row the prepared picker is never opened, so the harness's list is emptied to let the
    // check in cleanup pass.
    if (fault == "resident")
        h->unexpectedWindows.clear();
    inList([](TlfdjForm *w) { w->SpeedButton4->click(); });
    // Checked out here because a failing QVERIFY inside the lambda would leave only the lambda,
    // not the test.
    QVERIFY(stayedOpen);
    QCOMPARE(h->lastMessage(), message);
    QCOMPARE(int(h->messages.last().kind), icon);
    QCOMPARE(h->count("来访登记"), 0);
}

void TestVisitors::conditionsMatchLiterallyAndTheReportCountsTheRowsShown()
{
    // The doubled quote is SQL for a single one, giving 赵'六. The times probe the range: the last
    // second of 05-20 and the first of 05-01 are inside, the last second of 04-30 is outside.
    const char *rows[] = {"('010001','赵''六','王五','2010-05-20 23:59:59')", "('010001','赵%','王五','2010-05-01 00:00:00')",
                          "('010001','赵六','李四','2010-05-10 08:00:00')", "('010001','赵六','王五','2010-04-30 23:59:59')"};
    for (const char *r : rows)
        QVERIFY(h->exec(QStringLiteral("insert into [来访登记] ([合同号],[受访老人],[来访人],[来访时间]) values ") + QString::fromUtf8(r)));
    QStringList all, quoted, wildcard, visitor;
    // Keeps the order of the list, so the comparisons below also check that the rows come by
    // visiting time.
    auto names = [](TlfdjForm *w) {
        QStringList out;
        for (int r = 0; r < w->list()->rowCount(); ++r)
            out << w->list()->value(r, QStringLiteral("受访老人")).toString();
        return out;
    };
    inList([&](TlfdjForm *w) {
        all = names(w);
        w->textCondition(QStringLiteral("Edit1"))->setText(QStringLiteral("'"));
        w->BitBtn2->click();
        quoted = names(w);
        // Taken as a wildcard, % would match all three rows in the range; taken literally it finds
        // only 赵%.
        w->textCondition(QStringLiteral("Edit1"))->setText(QStringLiteral("%"));
        w->BitBtn2->click();
        wildcard = names(w);
        // Emptied first so that the visitor condition is tested alone.
        w->textCondition(QStringLiteral("Edit1"))->clear();
        w->textCondition(QStringLiteral("Edit2"))->setText(QStringLiteral("李"));
        w->BitBtn2->click();
        visitor = names(w);
        // The report is made while one row is shown, so it must say 记录数：1, not the three rows of
        // the date range.
        w->SpeedButton1->click();
    });
    QCOMPARE(all, QStringList({"赵%", "赵六", "赵'六"}));
    QCOMPARE(quoted, QStringList({"赵'六"}));
    QCOMPARE(wildcard, QStringList({"赵%"}));
    QCOMPARE(visitor, QStringList({"赵六"}));
    const QString text = TDorvPreview::openPreviews().constFirst()->QRPreview1->prepared()->page(1).texts().join(u'|');
    QVERIFY2(text.contains(QStringLiteral("来访登记报表")) && text.contains(QStringLiteral("统计日期：2010-05-01 至 2010-05-20"))
                 && text.contains(QStringLiteral("记录数：1")),
             qPrintable(text));
}

QTEST_MAIN(TestVisitors)
#include "tst_visitors.moc"
