#include "platform/entryfilter.h"
#include "platform/fields.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/modal.h"
#include "tests/harness/harness.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

class TestEntry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Harness::failOnWarnings(); }
    void enterMovesToNextField();
    void currencyEditTakesOnlyMoney_data();
    void currencyEditTakesOnlyMoney();
    void currencyEditMarkFollowsText();
    void decimalEditTakesItsPlaces_data();
    void decimalEditTakesItsPlaces();
    void dateEditText_data();
    void dateEditText();
    void dateTypedOverSelection_data();
    void dateTypedOverSelection();
    void modalHandlerRunsInPlaceOfTheLoop();
    void fileCreationFallsBack();
};

void TestEntry::enterMovesToNextField()
{
    QDialog window;
    auto *layout = new QVBoxLayout(&window);
    auto *a = new QLineEdit;
    auto *disabled = new QLineEdit;
    disabled->setEnabled(false);
    auto *memo = new QPlainTextEdit;
    auto *combo = new QComboBox;
    combo->addItems({QStringLiteral("男"), QStringLiteral("女")});
    auto *b = new QLineEdit;
    auto *ok = new QPushButton(QStringLiteral("确定"));
    // Push buttons in a QDialog are autoDefault unless told otherwise, and Return in a line edit
    // would then click this one. Switched off, Enter is left to EnterMovesFocus.
    ok->setAutoDefault(false);
    // The button joins the window before the fields, so it comes first in the default tab order.
    // Enter in the last field therefore has to wrap round to reach it.
    layout->addWidget(ok);
    // The widgets were made without a parent; adding them to the layout makes the window their
    // owner, and it deletes them when it goes.
    for (QWidget *w : {static_cast<QWidget *>(a), static_cast<QWidget *>(disabled), static_cast<QWidget *>(memo),
                       static_cast<QWidget *>(combo), static_cast<QWidget *>(b)})
        layout->addWidget(w);
    EnterMovesFocus::install(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    // Focus is given only within an active window, so the checks on focusWidget() below need this
    // wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    a->setFocus();
    QTest::keyClick(a, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), memo); // the disabled field is passed over

    // Inside a memo Enter is a line break and the focus stays.
    QTest::keyClick(memo, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), memo);
    QCOMPARE(memo->toPlainText(), QStringLiteral("\n"));

    combo->setFocus();
    // The keypad's Enter is a different key code from Return and must move the focus too.
    QTest::keyClick(combo, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(QApplication::focusWidget(), b);

    // From the last field Enter reaches the OK button, and Enter there presses it.
    int pressed = 0;
    connect(ok, &QPushButton::clicked, [&pressed] { ++pressed; });
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), ok);
    QTest::keyClick(ok, Qt::Key_Return);
    // A count rather than a flag, so that a button pressed twice by one Enter would fail.
    QCOMPARE(pressed, 1);
}

// Nothing typed is dropped: what is no amount stays as typed, marked, and reads as nothing.
void TestEntry::currencyEditTakesOnlyMoney_data()
{
    // An empty value means that the field gives no amount. The negative column says whether the
    // field allows a minus, so "-5" appears twice with opposite results.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("negative");
    QTest::addColumn<QString>("value");
    QTest::newRow("cents") << "12.34" << false << "12.34";
    QTest::newRow("whole") << "7" << false << "7.00";
    QTest::newRow("leading point") << ".5" << false << "0.50";
    QTest::newRow("third decimal") << "1.234" << false << "";
    QTest::newRow("letters") << "1a2" << false << "";
    QTest::newRow("exponent") << "1e5" << false << "";
    QTest::newRow("minus not allowed") << "-5" << false << "";
    QTest::newRow("minus allowed") << "-5" << true << "-5.00";
    QTest::newRow("two points") << "1.2.3" << false << "";
    QTest::newRow("thirteen whole digits") << "1234567890123" << false << "";
    // QChar::isDigit counts full-width digits as digits, so this row holds the field to the ASCII
    // ones.
    QTest::newRow("full-width digits") << "１２" << false << "";
    QTest::newRow("point only") << "." << false << "";
    // An untouched field gives no amount either, but it is not an error and carries no mark.
    QTest::newRow("nothing typed") << "" << false << "";
}

// A decimal field of three places; with its keys limited, what is no digit, point or allowed
// minus is not typed at all.
void TestEntry::decimalEditTakesItsPlaces_data()
{
    // Here shown is the text left in the field and value the amount read from it, empty if there
    // is none.
    QTest::addColumn<bool>("limited");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("value");
    QTest::newRow("three places") << false << "1.234" << "1.234" << "1.234";
    QTest::newRow("a fourth place") << false << "1.2345" << "1.2345" << "";
    QTest::newRow("letters kept") << false << "1a" << "1a" << "";
    // The "a" is swallowed as it is typed, so the field holds "12" and reads as 12. Without the
    // limit, as in the row above, the letter stays and the field is marked.
    QTest::newRow("letters not typed") << true << "1a2" << "12" << "12";
    QTest::newRow("minus not typed") << true << "-2.5" << "2.5" << "2.5";
    // Limiting works key by key: a second point is an allowed key, so it is typed, and the text as
    // a whole then fails to read.
    QTest::newRow("two points typed") << true << "1.2.3" << "1.2.3" << "";
}

void TestEntry::decimalEditTakesItsPlaces()
{
    QFETCH(bool, limited);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, value);
    DecimalEdit edit;
    edit.setPlaces(3);
    if (limited)
        edit.limitKeys();
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.text(), shown);
    QCOMPARE(edit.value().has_value(), !value.isEmpty());
    // Amounts are compared, not their texts, so the way a value is written does not matter.
    if (edit.value())
        QCOMPARE(*edit.value(), *Money::parse(value));
    // No row leaves the field empty, so having no value and being marked go together here. The
    // currency test has such a row and must make an exception for it.
    QCOMPARE(edit.isMarked(), value.isEmpty());
}

void TestEntry::currencyEditTakesOnlyMoney()
{
    QFETCH(QString, typed);
    QFETCH(bool, negative);
    QFETCH(QString, value);
    CurrencyEdit edit;
    edit.setAllowNegative(negative);
    edit.clear();
    for (const QChar c : typed) {
        // keyClicks knows only ASCII: a full-width digit comes as a key event with its text.
        QKeyEvent key(QEvent::KeyPress, c.unicode() < 128 ? QTest::asciiToKey(char(c.unicode())) : Qt::Key_unknown,
                      Qt::NoModifier, QString(c));
        QApplication::sendEvent(&edit, &key);
    }
    QCOMPARE(edit.text(), typed);
    // The field keeps "7" as typed, while the amount read from it is written "7.00".
    QCOMPARE(edit.money() ? edit.money()->toString() : QString(), value);
    QCOMPARE(edit.isMarked(), !typed.isEmpty() && value.isEmpty());

    // Pasted over the whole text, the same.
    CurrencyEdit pasted;
    pasted.setAllowNegative(negative);
    QApplication::clipboard()->setText(typed);
    // With everything selected, the paste replaces the whole text. It must give the same text,
    // amount and mark as typing, though it does not come in key by key.
    pasted.selectAll();
    pasted.paste();
    QCOMPARE(pasted.text(), typed);
    QCOMPARE(pasted.money() ? pasted.money()->toString() : QString(), value);
    QCOMPARE(pasted.isMarked(), edit.isMarked());
}

void TestEntry::currencyEditMarkFollowsText()
{
    CurrencyEdit edit;
    QVERIFY(!edit.isMarked());
    edit.setText(QStringLiteral("-5"));
    QVERIFY(edit.isMarked());
    // Allowing a minus judges the text already there again: "-5" loses its mark without being
    // changed.
    edit.setAllowNegative(true);
    QVERIFY(!edit.isMarked());
    edit.setText(QStringLiteral("1e5"));
    QVERIFY(edit.isMarked());
    edit.setMoney(Money::fromCents(150));
    QCOMPARE(edit.text(), QStringLiteral("1.50"));
    QVERIFY(!edit.isMarked());
    // Shown with the field's places, more places rounded halves to even.
    const struct {
        int places;
        // Amounts are given as text because a binary double cannot hold 1.235 exactly, and the
        // half to be rounded would be lost.
        const char *value;
        const char *shown;
    } shownValues[] = {{2, "1.235", "1.24"}, {2, "1.225", "1.22"}, {2, "-0.005", "0.00"}, {3, "1.2", "1.200"},
                       {3, "0", "0.000"}, {3, "2.0015", "2.002"}, {0, "7.5", "8"}, {4, "-0.0001", "-0.0001"}};
    // With two places 1.235 goes up to 1.24 and 1.225 down to 1.22, each to the even last digit.
    // An amount that rounds to zero loses its minus: -0.005 shows as 0.00.
    for (const auto &row : shownValues) {
        DecimalEdit field;
        field.setPlaces(row.places);
        field.setValue(*Money::parse(QString::fromLatin1(row.value)));
        QCOMPARE(field.text(), QString::fromLatin1(row.shown));
    }
}

// An unreadable stored date leaves the field blank, whatever it showed before.
void TestEntry::dateEditText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("iso");
    QTest::newRow("stored form") << "2010-02-03 00:00:00" << "2010-02-03";
    QTest::newRow("date only") << "2011-12-31" << "2011-12-31";
    QTest::newRow("first day") << "1900-01-01" << "1900-01-01";
    QTest::newRow("last day") << "2199-12-31 00:00:00" << "2199-12-31";
    QTest::newRow("garbage") << "garbage" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("impossible day") << "2010-02-30" << "";
    QTest::newRow("before 1900") << "1899-12-31 00:00:00" << "";
    QTest::newRow("after 2199") << "2200-01-01" << "";
}

void TestEntry::dateEditText()
{
    QFETCH(QString, stored);
    QFETCH(QString, iso);
    DateEdit edit;
    // A known date goes in first, so a field that kept its old date on unreadable text would fail
    // the rows with an empty iso.
    edit.setIsoText(QStringLiteral("2008-08-08"));
    edit.setIsoText(stored);
    QCOMPARE(edit.isoText(), iso);
    QCOMPARE(edit.isBlank(), iso.isEmpty());
    QCOMPARE(edit.text().trimmed(), iso);
}

// A date typed from the start of the field, over the whole text or over the year selected on
// entering it, is the date typed, year and all. Text that gives no date stays as typed, is
// refused with a message on leaving, and keeps the focus; the date held is not changed.
void TestEntry::dateTypedOverSelection_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected"); // empty: refused
    QTest::newRow("another year") << "2026-12-26" << "2010-03-01" << "2010-03-01";
    QTest::newRow("same month") << "2026-03-26" << "2010-03-01" << "2010-03-01";
    // The month shown has no 31st, so the day must be judged against the typed December and not
    // the old February.
    QTest::newRow("end of a month") << "2026-02-10" << "1999-12-31" << "1999-12-31";
    // The 29th exists in the typed year but not in the year shown, 2026.
    QTest::newRow("leap day") << "2026-01-31" << "2012-02-29" << "2012-02-29";
    QTest::newRow("no leading zeros") << "2026-12-26" << "2027-1-5" << "2027-01-05";
    QTest::newRow("slashes") << "2026-12-26" << "2027/1/5" << "2027-01-05";
    QTest::newRow("points") << "2026-12-26" << "2027.1.5" << "2027-01-05";
    QTest::newRow("eight digits") << "2026-12-26" << "20270105" << "2027-01-05";
    QTest::newRow("slashes with zeros") << "2026-12-26" << "2027/01/15" << "2027-01-15";
    // Parts not typed are taken from the date shown: 2010 over 2026-12-26 keeps 12-26.
    QTest::newRow("year only keeps the rest") << "2026-12-26" << "2010" << "2010-12-26";
    // The day kept from the old date is 31, which February 2010 lacks, so it is cut to 28. A day
    // that was typed is not cut: 2010/2/30 below is refused.
    QTest::newRow("month cuts the day") << "2026-01-31" << "2010/2" << "2010-02-28";
    QTest::newRow("over the blank field") << "" << "2010-03-01" << "2010-03-01";
    // The \b arrives as a Backspace key: "2011" becomes "201", and the rest makes it 2010-01-02.
    // Correcting must not bring the old selection back.
    QTest::newRow("mended with backspace") << "2026-12-26" << "2011\b0-01-02" << "2010-01-02";
    QTest::newRow("no such month") << "2026-12-26" << "2010-13-01" << "";
    QTest::newRow("no such day") << "2026-12-26" << "2010/2/30" << "";
    QTest::newRow("no such day, eight digits") << "2026-12-26" << "20100230" << "";
    QTest::newRow("beyond 2199") << "2026-12-26" << "2200-01-01" << "";
    QTest::newRow("short year") << "2026-12-26" << "201" << "";
    QTest::newRow("seven digits") << "2026-12-26" << "2027015" << "";
    QTest::newRow("a letter") << "2026-12-26" << "2010x-03-01" << "";
    QTest::newRow("day first") << "2026-12-26" << "5/1/2027" << "";
}

void TestEntry::dateTypedOverSelection()
{
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QStringList messages;
    // Collects the text of each message and answers true in place of a person, so that refusals
    // can be counted.
    Messages::setScript([&messages](const Messages::Shown &m) {
        messages << m.text;
        return true;
    });
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit;
    auto *edit = new DateEdit;
    auto *after = new QLineEdit;
    layout->addWidget(before);
    layout->addWidget(edit);
    layout->addWidget(after);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Each row runs twice on the same field: first with the focus set and the whole text selected,
    // then entered by Tab, which brings the field's own selection.
    for (const bool tabbedIn : {false, true}) {
        messages.clear();
        edit->setIsoText(shown);
        if (tabbedIn) {
            before->setFocus();
            QTest::keyClick(before, Qt::Key_Tab);
        } else {
            edit->setFocus();
            edit->selectAll();
        }
        QCOMPARE(QApplication::focusWidget(), edit);
        QTest::keyClicks(edit, typed);
        // Leaving the field ends the typing, by Tab as by a click elsewhere, Enter or a button.
        if (tabbedIn)
            QTest::keyClick(edit, Qt::Key_Tab);
        else
            after->setFocus();
        if (!expected.isEmpty()) {
            QCOMPARE(messages, QStringList());
            QCOMPARE(QApplication::focusWidget(), after);
            QCOMPARE(edit->isoText(), expected);
            QCOMPARE(edit->text(), expected);
            continue;
        }
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().startsWith(QStringLiteral("“") + edit->text() + QStringLiteral("”不是日期")),
                 qPrintable(messages.first()));
        QCOMPARE(QApplication::focusWidget(), edit);
        QVERIFY(edit->holdsUnreadableText());
        // The field holds two things now: the unreadable text on show and, behind it, the last
        // good date, which isoText still gives.
        QCOMPARE(edit->isoText(), shown);
        // Told once, a click elsewhere leaves the field, the text kept; a save asks the window
        // first: the same message, nothing read from the field.
        QTest::mouseClick(after, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), after);
        QCOMPARE(messages.size(), 1);
        QVERIFY(edit->holdsUnreadableText());
        QCOMPARE(edit->isoText(), shown);
        // False tells the caller to stop: an unreadable field was found, the message was shown a
        // second time and the focus went back to it. True, as after Esc below, means that the save
        // may go on.
        QVERIFY(!DateEdit::refuseUnreadable(&window));
        QCOMPARE(messages.size(), 2);
        QCOMPARE(QApplication::focusWidget(), edit);
        // Esc gives the date held back.
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(!edit->holdsUnreadableText());
        QVERIFY(DateEdit::refuseUnreadable(&window));
        QCOMPARE(edit->text().trimmed(), shown);
    }
    Messages::setScript(nullptr);
}

void TestEntry::modalHandlerRunsInPlaceOfTheLoop()
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("someForm"));
    bool wasVisible = false;
    // The handler stands in for the event loop, so it has to close the dialog itself. The accept()
    // call supplies the result that exec returns.
    Modal::setHandler([&](QDialog *d) {
        wasVisible = d->isVisible();
        d->accept();
        return true;
    });
    QCOMPARE(Modal::exec(&dialog), int(QDialog::Accepted));
    // The dialog must already be on show when the handler is called, and be hidden again once exec
    // returns.
    QVERIFY(wasVisible);
    QVERIFY(!dialog.isVisible());
    Modal::setHandler(nullptr);
}

void TestEntry::fileCreationFallsBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Closed before it is copied and replaced, since Windows may refuse to replace a file that is
    // still open.
    f.close();
    // Some file systems record no time of creation, yet a valid time is expected here in any case.
    QVERIFY(Files::creationTime(path).isValid());
    QVERIFY(!Files::copy(path, path, false));
    QVERIFY(Files::copy(path, dir.filePath(QStringLiteral("b.txt")), false));
    // The target a.txt exists already, and the rename must still succeed with true as its last
    // argument. Afterwards a.txt is there and b.txt is gone.
    QVERIFY(Files::rename(dir.filePath(QStringLiteral("b.txt")), path, true));
    QVERIFY(Files::exists(path));
    QVERIFY(!Files::exists(dir.filePath(QStringLiteral("b.txt"))));
}

// Widgets and the clipboard need a full QApplication, which this macro creates.
QTEST_MAIN(TestEntry)
#include "tst_entry.moc"
