// A year of the home through its windows: one delivered database, the clock moved on from the
// first settings to the restore of a backup, every step done as the staff do it and checked in
// the rows it leaves. Each step also takes one bad entry, which must cost nothing.
#include "admin/admindata.h"
#include "admin/backupform.h"
#include "admin/restoreform.h"
#include "admin/sjqlform.h"
#include "care/bltzsform.h"
#include "care/hljlsform.h"
#include "care/lrqjform.h"
#include "care/lrqjsform.h"
#include "care/sgjlsform.h"
#include "care/tsfwsform.h"
#include "charges/lrqfqdform.h"
#include "charges/lryhform.h"
#include "charges/xjjzform.h"
#include "charges/xjjzsform.h"
#include "inventory/hpdaform.h"
#include "inventory/spjthform.h"
#include "inventory/spxxform.h"
#include "schema/schema.h"
#include "settings/sjzdsform.h"
#include "settings/xjxmsform.h"
#include "staff/ygglform.h"
#include "staff/ygxxform.h"
#include "charges/yjform.h"
#include "core/loginform.h"
#include "core/mainform.h"
#include "core/mrtxform.h"
#include "core/nurvodmform.h"
#include "core/reloginform.h"
#include "core/rights.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/fields.h"
#include "platform/money.h"
#include "platform/report/dorvpreview.h"
#include "reception/zxjdform.h"
#include "residents/lrxxform.h"
#include "residents/xzfjform.h"
#include "settings/bedslots.h"
#include "settings/csfyszform.h"
#include "settings/fjszform.h"
#include "settings/hljbszform.h"
#include "settings/jdfyszform.h"
#include "settings/lcszform.h"
#include "settings/lyszform.h"
#include "settings/tsfyszform.h"
#include "settings/xtszform.h"
#include "admin/czszform.h"
#include "admin/gzrysingleform.h"
#include "tests/harness/program/programharness.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <map>
#include <memory>

namespace {
// The login that operatorWithRights creates. From her shift login on, checks of the recorded
// receptionist, handler and cashier compare against this name. kResident is not typed at
// admission: the admission record must propose it itself as the first contract number, and later
// steps look the resident up by it.
const QString kOperator = QStringLiteral("李文");
const QString kOperatorPassword = QStringLiteral("lw-2010");
const QString kResident = QStringLiteral("010001");

// Every row of a table, its columns joined, in the order they were written.
QStringList rowsOf(const QString &table)
{
    // Reads through the program's own connection, so it sees what the windows have just written.
    // The order by rowid makes two readings comparable line by line. A table that cannot be read
    // is reported by a warning and comes back as an empty list, the same value an empty table
    // gives.
    QSqlQuery q(Db::connection());
    if (!q.exec(QStringLiteral("select * from [%1] order by rowid").arg(table))) {
        qWarning("cannot read %s", qPrintable(table));
        return {};
    }
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        // Null is written as its own mark so that a change from null to empty text counts as a
        // change. The building row of the settings reads "01|颐年楼|": its third column holds empty
        // text, while a null there would end the row in "<null>".
        for (int c = 0; c < q.record().count(); ++c)
            cells << (q.isNull(c) ? QStringLiteral("<null>") : q.value(c).toString());
        rows << cells.join(u'|');
    }
    return rows;
}

using Snapshot = std::map<QString, QStringList>;

// The rows are kept as plain text with no query left open, so a snapshot stays valid and
// comparable when the database behind the connection is replaced, as the restore at the end of the
// year does.
Snapshot snapshot(const QStringList &tables)
{
    Snapshot s;
    for (const QString &t : tables)
        s[t] = rowsOf(t);
    return s;
}

// The tables whose rows differ between two snapshots.
QStringList changedTables(const Snapshot &before, const Snapshot &after)
{
    // Walks the tables of the earlier snapshot only, so both must be taken from the same list: a
    // table missing from the later one counts as changed, but one present only in the later is not
    // reported. The result comes in the map's sorted order, not in that of the list given.
    QStringList changed;
    for (const auto &[table, rows] : before) {
        const auto it = after.find(table);
        if (it == after.end() || it->second != rows)
            changed << table;
    }
    return changed;
}

// A bed slot as "state:occupant".
QString bed(ProgramHarness *h, const QString &room, int number)
{
    // SQL's || yields null as soon as one side is null, and that would arrive here as an empty
    // string without the colon. A result such as "空闲:" therefore also proves that the occupant
    // column holds empty text and not null.
    return h->scalar(QStringLiteral("select [%1]||':'||[%2] from [房间信息] where [房间]=:r")
                         .arg(BedSlots::stateField(number), BedSlots::occupantField(number)),
                     {{"r", room}})
        .toString();
}

// The row of a grid whose column shows the text; -1 when none.
int rowOf(QTableView *grid, int column, const QString &text)
{
    // Compares the displayed text exactly and stops at the first match, so the text must be unique
    // in that column for the row to be the intended one. Callers check for -1 before they build an
    // index from the result.
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        if (grid->model()->index(r, column).data().toString() == text)
            return r;
    return -1;
}

void clickCell(QTableView *grid, int row, int column)
{
    // The scroll has to come before visualRect is asked: the rectangle is in viewport coordinates,
    // and that of a row scrolled out of sight would put the click outside the visible area. The
    // click goes to the viewport because an item view takes its mouse events there, not on its
    // frame.
    const QModelIndex index = grid->model()->index(row, column);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// The settlement grid's lines as "kind|state|amount|description".
QStringList chargeLines(TyjForm *w)
{
    // Columns 1 to 4 are read and column 0 is left out. The line has the same shape as those of
    // paymentLines, so what the window offers and what the receipt has stored can be compared with
    // the same expected text.
    QStringList out;
    const QAbstractItemModel *m = w->DBGrid1->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 1; c < 5; ++c)
            cells << m->index(r, c).data().toString();
        out << cells.join(u'|');
    }
    return out;
}

// The description in column 4 serves as the key of a line. With two lines of the same description
// the first would be taken.
int lineRow(TyjForm *w, const QString &description)
{
    return rowOf(w->DBGrid1, 4, description);
}

void setLineState(TyjForm *w, const QString &description, const QString &state)
{
    // Writes the state through the model, column 2, as an edit in the grid would. The QVERIFY on
    // the row stops a write to row -1, but it leaves only this helper: the caller goes on, with
    // the failure recorded.
    QAbstractItemModel *m = w->DBGrid1->model();
    const int row = lineRow(w, description);
    QVERIFY2(row >= 0, qPrintable(description));
    QVERIFY(m->setData(m->index(row, 2), state));
}

// The summary band of the last receipt previewed.
QStringList receiptSummary()
{
    // The emptiness test must come first, because last() may not be called on an empty list. The
    // last page is read since the summary band stands at the end of the report. With no preview,
    // or one not yet prepared, the empty result makes a contains() check fail instead of crashing.
    const QList<TDorvPreview *> previews = TDorvPreview::openPreviews();
    if (previews.isEmpty() || !previews.last()->QRPreview1->prepared())
        return {};
    const PreparedReport *pages = previews.last()->QRPreview1->prepared();
    return pages->page(pages->pageCount()).texts(BandType::Summary);
}

// Presses the editor's OK. An editor that refused the entry stays open, and the operator gives up.
void pressOk(QDialog *editor, QAbstractButton *ok)
{
    // The click runs the whole save before it returns, so visibility straight afterwards tells
    // whether the entry was taken. This lets good and bad entries go through the same helper: an
    // accepted editor has closed itself and is left alone, a refused one is rejected so that the
    // command which opened it can return.
    ok->click();
    if (editor->isVisible())
        editor->reject();
}

void closePreviews()
{
    // Receipt previews stay open after a settlement. Deleting them when a step ends keeps
    // receiptSummary, which takes the last open one, from reading a receipt of an earlier step.
    for (TDorvPreview *p : TDorvPreview::openPreviews())
        delete p;
}
}

// Qt Test runs the private slots in the order of their declaration, so that order is the order of
// the story and cannot be changed freely. A later step relies on the rows, states and balances the
// earlier ones left: monthlySettlementPaidFromTheBank needs the 3000.00 of bankDeposit and the
// day's receipt number it used. For the same reason a step picked alone on the command line has no
// resident to work on.
class TestYearOfHome : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls init before and cleanup after the steps below, whereas initTestCase and
    // cleanupTestCase run once for the whole year.
    void init();
    void cleanup();

    void settings();
    void operatorWithRights();
    void enquiryReservesABedAndASecondDisplacesIt();
    void enquiryBecomesAnAdmission();
    void admissionPaymentDefersTheDepositAndWaivesAFee();
    void monthlySettlementWithAnAppendedMonth();
    void leaveAndReturn();
    void specialService();
    // Runs before bankDeposit although its body stands after it further down: the declaration
    // counts. It is the 8th of October here, and the deposit and the settlement follow on the
    // 10th.
    void arrearsList();
    void bankDeposit();
    void monthlySettlementPaidFromTheBank();
    void nursingAndAccidentRecords();
    void staffMember();
    void productInAndOut();
    void cashBookEntry();
    void departureAndItsSettlement();
    void backupCleanUpAndRestore();

private:
    // Runs the window's action when the menu, toolbar or tab command shows it.
    void inWindow(const QString &objectName, std::function<void(QDialog *)> action)
    {
        // The action has to be registered before the click or trigger that opens the window. An
        // action that opens a further window registers that window's action itself, before it
        // presses the button. A QVERIFY or QCOMPARE inside an action leaves just that action, not
        // the step.
        m_h->onWindow(objectName, std::move(action));
    }
    // Called before the window concerned is opened, because editors take their proposed dates from
    // the program's day: the leave editor shows 2010-08-25 and the departure editor 2010-11-20
    // without anything being typed.
    void day(int year, int month, int dayOfMonth) { m_h->setToday(QDate(year, month, dayOfMonth)); }
    void selectResident(const QString &contract)
    {
        // The tab commands act on the resident shown on the dashboard, so steps that use them
        // begin here. The label is compared because a search that finds nobody would otherwise let
        // the next command work on the wrong resident or on none.
        mainForm->Edit1->setText(contract);
        mainForm->BitBtn14->click();
        QCOMPARE(mainForm->dashboardLabel(25)->text(), contract);
    }
    // "换班登录" as that operator with that password; a refused one gives up.
    void shiftLogin(const QString &name, const QString &password)
    {
        // Setting a combo's index from code does not emit activated, the signal of a choice made
        // by a person, so the form's click handler is called by hand. The password is typed after
        // it. The button that opens the window comes last, once the action is waiting.
        inWindow(QStringLiteral("reloginForm"), [name, password](QDialog *d) {
            reloginForm->ComboBox1->setCurrentIndex(reloginForm->ComboBox1->findText(name));
            reloginForm->ComboBox1Click();
            Harness::typeText(reloginForm->Edit1, password);
            pressOk(d, reloginForm->BitBtn1);
        });
        mainForm->toolButton(QStringLiteral("ToolButton9"))->click();
    }
    // A bad entry: the message comes and none of the tables changes.
    void refused(const QStringList &tables, const QString &message, const std::function<void()> &entry)
    {
        // The messages are cleared before the entry so that the last one can only come from it,
        // and again afterwards so that later checks do not meet it. The tables are compared in
        // full, row by row, so an altered, added or lost row counts as well as a changed total.
        // Entries may run inside a window that is already open; the snapshots do not depend on it.
        const Snapshot before = snapshot(tables);
        m_h->clearMessages();
        entry();
        QCOMPARE(m_h->lastMessage(), message);
        QCOMPARE(changedTables(before, snapshot(tables)), QStringList());
        m_h->clearMessages();
    }
    QString residentRow(const QString &columns) const
    {
        // The argument is a piece of SQL placed into the query as it stands, which lets callers
        // join several columns with || and '|' into one comparable text. One null column makes the
        // whole text null and so empty, which fails the comparison.
        return m_h->scalar(QStringLiteral("select %1 from [老人信息] where [合同号]=:h").arg(columns), {{"h", kResident}})
            .toString();
    }
    // A payment line's kind, state, amount and description, in the order written.
    QStringList paymentLines(const QString &receipt) const
    {
        // Amounts pass through Money to get the two decimals the settlement grid shows, such as
        // 2000.00 for a stored 2000. A receipt without lines gives an empty list.
        QSqlQuery q(Db::connection());
        q.prepare(QStringLiteral("select [类型],[状态],[金额],[说明] from [老人缴费明细] where [缴费单号]=:n order by [编号]"));
        q.bindValue(QStringLiteral(":n"), receipt);
        q.exec();
        QStringList out;
        while (q.next())
            out << QStringList{q.value(0).toString(), q.value(1).toString(),
                               Money::fromVariantOrZero(q.value(2)).toString(), q.value(3).toString()}
                       .join(u'|');
        return out;
    }

    // Created in initTestCase and not in the constructor, so that a failure to set it up is
    // reported as a failed check, and reset in cleanupTestCase while the application object still
    // exists.
    std::unique_ptr<ProgramHarness> m_h;
    // Each step starts where the one before left the home: after a failure the rest would only
    // repeat it.
    QString m_brokenAt;
};

void TestYearOfHome::initTestCase()
{
    // Qt Test does not run the steps when this function fails, so a harness that could not be set
    // up is reported once, with its own error text, and not by every step.
    m_h = std::make_unique<ProgramHarness>();
    QVERIFY2(m_h->ok(), qPrintable(m_h->error()));
    // The delivered file as the home receives it: nothing but its delivered rows.
    QCOMPARE(m_h->count(QStringLiteral("[房间信息]")) + m_h->count(QStringLiteral("[老人信息]")), 0);
    QVERIFY(m_h->startAndLogin());
}

void TestYearOfHome::init()
{
    // A skip raised in init keeps the step itself from running, but cleanup is still called. That
    // is why cleanup sets the name only while it is empty: the first broken step stays the one
    // reported.
    if (!m_brokenAt.isEmpty())
        QSKIP(qPrintable(QStringLiteral("the year broke off at ") + m_brokenAt));
}

void TestYearOfHome::cleanup()
{
    // The unexpected windows are copied and cleared before they are compared, because a failing
    // QCOMPARE leaves the function and would carry them into the next step. The breaking step is
    // noted before that comparison too, and looks at the list itself: at that moment the test has
    // not yet been marked as failed because of it.
    closePreviews();
    const QStringList unexpected = m_h->unexpectedWindows;
    m_h->unexpectedWindows.clear();
    m_h->clearMessages();
    if ((QTest::currentTestFailed() || !unexpected.isEmpty()) && m_brokenAt.isEmpty())
        m_brokenAt = QString::fromLatin1(QTest::currentTestFunction());
    QCOMPARE(unexpected, QStringList());
}

void TestYearOfHome::cleanupTestCase()
{
    m_h.reset();
}

// The home as it opens: one building with two floors, a room of two beds on each, a nursing
// level and the fees of admission, of services and of the summer.
void TestYearOfHome::settings()
{
    // The tables against which most of the bad entries at the end of this step are compared. The
    // good entries come first, so those comparisons run over tables that already hold rows.
    const QStringList tariffs = {QStringLiteral("楼宇信息"), QStringLiteral("楼层信息"), QStringLiteral("房间信息"),
                                 QStringLiteral("护理级别信息"), QStringLiteral("初始费用信息"),
                                 QStringLiteral("特殊费用信息"), QStringLiteral("阶段费用信息")};
    // Nearly the whole step happens inside this action, while the settings window is open. Its
    // checks of the database come after the window has closed, and the check on shownWindows tells
    // a window that did not open from entries that went wrong.
    inWindow(QStringLiteral("xtszForm"), [&](QDialog *) {
        TxtszForm *w = xtszForm;
        inWindow(QStringLiteral("lyszForm"), [](QDialog *) {
            lyszForm->Edit1->setText(QStringLiteral("01"));
            lyszForm->Edit2->setText(QStringLiteral("颐年楼"));
            lyszForm->BitBtn1->click();
        });
        w->BitBtn1->click();
        // Floors need their building first: 0101 and 0102 are saved under building 01, as the
        // check "0101一层01,0102二层01" shows.
        for (const auto &[number, name] : {std::pair{"0101", "一层"}, std::pair{"0102", "二层"}}) {
            inWindow(QStringLiteral("lcszForm"), [number, name](QDialog *) {
                lcszForm->Edit1->setText(QString::fromUtf8(number));
                lcszForm->Edit2->setText(QString::fromUtf8(name));
                lcszForm->BitBtn1->click();
            });
            w->BitBtn4->click();
        }
        // The floor is chosen by its place in the list, so the rooms must come after both floors:
        // index 0 puts room 101 on 一层 and index 1 puts room 201 on 二层.
        for (const auto &[room, floorIndex] : {std::pair{"101", 0}, std::pair{"201", 1}}) {
            inWindow(QStringLiteral("fjszForm"), [room, floorIndex](QDialog *) {
                fjszForm->CheckBox1->setChecked(false);
                fjszForm->ComboBox2->setCurrentIndex(floorIndex);
                fjszForm->Edit1->setText(QString::fromUtf8(room));
                fjszForm->Edit2->setText(QStringLiteral("2"));
                fjszForm->BitBtn1->click();
            });
            w->BitBtn8->click();
        }
        // 200 + 300 + 600 + 400: a month of 1500.00, of which the bed is 600.00.
        inWindow(QStringLiteral("hljbszForm"), [](QDialog *) {
            hljbszForm->Edit1->setText(QStringLiteral("一级护理"));
            hljbszForm->CurrencyEdit1->setText(QStringLiteral("200"));
            hljbszForm->CurrencyEdit2->setText(QStringLiteral("300"));
            hljbszForm->CurrencyEdit3->setText(QStringLiteral("600"));
            hljbszForm->CurrencyEdit4->setText(QStringLiteral("400"));
            hljbszForm->BitBtn1->click();
        });
        w->BitBtn13->click();
        // The flag decides what later counts as deposit. 押金 is marked as refunded, so its 2000
        // enters the resident's deposit total and goes back as -2000.00 at departure; the 300 of
        // 床上用品 is charged on admission and does not return.
        for (const auto &[code, name, amount, refunded] :
             {std::tuple{"01", "押金", "2000", true}, std::tuple{"02", "床上用品", "300", false}}) {
            inWindow(QStringLiteral("csfyszForm"), [code, name, amount, refunded](QDialog *) {
                csfyszForm->Edit1->setText(QString::fromUtf8(code));
                csfyszForm->Edit2->setText(QString::fromUtf8(name));
                csfyszForm->CheckBox1->setChecked(refunded);
                csfyszForm->CurrencyEdit1->setText(QString::fromUtf8(amount));
                csfyszForm->BitBtn1->click();
            });
            w->BitBtn16->click();
        }
        // This price is the default of the service editor in September, where choosing 理发 must
        // show 20.00.
        inWindow(QStringLiteral("tsfyszForm"), [](QDialog *) {
            tsfyszForm->Edit1->setText(QStringLiteral("01"));
            tsfyszForm->Edit2->setText(QStringLiteral("理发"));
            tsfyszForm->CurrencyEdit1->setText(QStringLiteral("20"));
            tsfyszForm->BitBtn1->click();
        });
        w->BitBtn19->click();
        // July and August, 62 days for 62.00.
        inWindow(QStringLiteral("jdfyszForm"), [](QDialog *) {
            jdfyszForm->Edit1->setText(QStringLiteral("01"));
            jdfyszForm->Edit2->setText(QStringLiteral("防暑费"));
            jdfyszForm->DateEdit1->setIsoText(QStringLiteral("2010-07-01"));
            jdfyszForm->DateEdit2->setIsoText(QStringLiteral("2010-08-31"));
            jdfyszForm->CurrencyEdit1->setText(QStringLiteral("62"));
            jdfyszForm->BitBtn1->click();
        });
        w->BitBtn22->click();
        // The kinds of accident and the cash book's items are dictionaries.
        w->PageControl1->setCurrentIndex(6);
        // The page with the tree has to be current before this is used, since the click needs the
        // item's place on the screen. findItems without the recursive flag looks at top-level
        // items only, and exactly one must match. The caption is compared afterwards because the
        // same add button serves whichever dictionary is chosen.
        const auto chooseDictionary = [w](const QString &name) {
            const QList<QTreeWidgetItem *> found = w->TreeView2->findItems(name, Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            QTest::mouseClick(w->TreeView2->viewport(), Qt::LeftButton, {}, w->TreeView2->visualItemRect(found[0]).center());
            QCOMPARE(w->dictCaption, name);
        };
        chooseDictionary(QStringLiteral("事故类别"));
        inWindow(QStringLiteral("sjzdsForm"), [](QDialog *) {
            sjzdsForm->Edit1->setText(QStringLiteral("跌倒"));
            sjzdsForm->BitBtn1->click();
        });
        w->BitBtn25->click();
        // The choice changes which editor BitBtn25 opens: sjzdsForm for the kinds of accident
        // above, xjxmsForm here.
        chooseDictionary(QStringLiteral("现金记账项目"));
        inWindow(QStringLiteral("xjxmsForm"), [](QDialog *) {
            // The kind and the name are stored as one text, 收入-捐款. The cash book step in October
            // finds its item by that joined text, so renaming either part here breaks that step.
            xjxmsForm->ComboBox1->setCurrentIndex(xjxmsForm->ComboBox1->findText(QStringLiteral("收入")));
            xjxmsForm->Edit1->setText(QStringLiteral("捐款"));
            xjxmsForm->BitBtn1->click();
        });
        w->BitBtn25->click();

        // Bad entries of the settings, one of each kind.
        refused(tariffs, QStringLiteral("楼宇名称不能为空！"), [&] {
            // The code is filled in and only the name is left empty, so the refusal can be blamed
            // on the name. The editor stays open after a refusal and has to be rejected, or the
            // settings window behind it would not get control back.
            inWindow(QStringLiteral("lyszForm"), [](QDialog *d) {
                lyszForm->Edit1->setText(QStringLiteral("02"));
                lyszForm->Edit2->clear();
                lyszForm->BitBtn1->click();
                d->reject();
            });
            w->BitBtn1->click();
        });
        refused(tariffs, QStringLiteral("楼层名称不能为空！"), [&] {
            inWindow(QStringLiteral("lcszForm"), [](QDialog *d) {
                lcszForm->Edit1->setText(QStringLiteral("0103"));
                lcszForm->BitBtn1->click();
                d->reject();
            });
            w->BitBtn4->click();
        });
        refused(tariffs, QStringLiteral("房间床位数最少是1！"), [&] {
            // Zero is the nearest value below the smallest room of one bed. CheckBox1 is cleared
            // as for the good rooms, so that the bed count is what differs.
            inWindow(QStringLiteral("fjszForm"), [](QDialog *d) {
                fjszForm->CheckBox1->setChecked(false);
                fjszForm->Edit1->setText(QStringLiteral("102"));
                fjszForm->Edit2->setText(QStringLiteral("0"));
                fjszForm->BitBtn1->click();
                d->reject();
            });
            w->BitBtn8->click();
        });
        refused(tariffs, QStringLiteral("费用名称不能为空！"), [&] {
            inWindow(QStringLiteral("csfyszForm"), [](QDialog *d) {
                csfyszForm->Edit1->setText(QStringLiteral("03"));
                csfyszForm->CurrencyEdit1->setText(QStringLiteral("100"));
                csfyszForm->BitBtn1->click();
                d->reject();
            });
            w->BitBtn16->click();
        });
        refused(tariffs, QStringLiteral("费用编码不能为空！"), [&] {
            inWindow(QStringLiteral("tsfyszForm"), [](QDialog *d) {
                tsfyszForm->Edit2->setText(QStringLiteral("洗衣"));
                tsfyszForm->BitBtn1->click();
                d->reject();
            });
            w->BitBtn19->click();
        });
        refused({QStringLiteral("事故类别")}, QStringLiteral("项目名称不能为空！"), [&] {
            // The cash book's items were chosen last, so the accident kinds have to be chosen
            // again for the add button to open the right editor. This table is not among the
            // tariffs and is compared on its own. Two spaces count as an empty name.
            chooseDictionary(QStringLiteral("事故类别"));
            inWindow(QStringLiteral("sjzdsForm"), [](QDialog *d) {
                sjzdsForm->Edit1->setText(QStringLiteral("  "));
                sjzdsForm->BitBtn1->click();
                d->reject();
            });
            w->BitBtn25->click();
        });
        refused(tariffs, QStringLiteral("床位费不是有效的金额！"), [&] {
            // The amount is a number in words. The field takes the text as typed, and the refusal
            // comes when OK reads it as money, naming the field concerned.
            inWindow(QStringLiteral("hljbszForm"), [](QDialog *d) {
                hljbszForm->Edit1->setText(QStringLiteral("二级护理"));
                hljbszForm->CurrencyEdit3->setText(QStringLiteral("六百"));
                hljbszForm->BitBtn1->click();
                d->reject();
            });
            w->BitBtn13->click();
        });
        refused(tariffs, QStringLiteral("截止日期不能小于起始日期！"), [&] {
            // The end lies one day before the start, the closest pair of dates that is in the
            // wrong order.
            inWindow(QStringLiteral("jdfyszForm"), [](QDialog *d) {
                jdfyszForm->Edit1->setText(QStringLiteral("02"));
                jdfyszForm->Edit2->setText(QStringLiteral("取暖费"));
                jdfyszForm->DateEdit1->setIsoText(QStringLiteral("2010-12-01"));
                jdfyszForm->DateEdit2->setIsoText(QStringLiteral("2010-11-30"));
                jdfyszForm->BitBtn1->click();
                d->reject();
            });
            w->BitBtn22->click();
        });
        w->reject();
    });
    mainForm->toolButton(QStringLiteral("ToolButton11"))->click();
    QVERIFY(m_h->shownWindows.contains(QStringLiteral("xtszForm")));

    QCOMPARE(rowsOf(QStringLiteral("楼宇信息")), QStringList{"01|颐年楼|"});
    QCOMPARE(m_h->scalar("select group_concat([楼层编号]||[楼层名称]||[楼宇编号],',') from [楼层信息]").toString(),
             QStringLiteral("0101一层01,0102二层01"));
    QCOMPARE(m_h->scalar("select group_concat([房间]||[楼层]||[床位数],',') from [房间信息]").toString(),
             QStringLiteral("101一层2,201二层2"));
    // The room table has more bed columns than these rooms have beds. Both rooms were entered with
    // two, so slots 1 and 2 are free while slot 3 has an empty state as well as an empty occupant,
    // and reads ":".
    for (const QString room : {"101", "201"}) {
        QCOMPARE(bed(m_h.get(), room, 1), QStringLiteral("空闲:"));
        QCOMPARE(bed(m_h.get(), room, 2), QStringLiteral("空闲:"));
        QCOMPARE(bed(m_h.get(), room, 3), QStringLiteral(":"));
    }
    QCOMPARE(m_h->scalar("select [合计] from [护理级别信息] where [护理级别]='一级护理'").toString(), QStringLiteral("1500"));
    QCOMPARE(m_h->scalar("select group_concat([编码]||[项目]||[出院退款]||'/'||[金额],',') from [初始费用信息]").toString(),
             QStringLiteral("01押金1/2000,02床上用品0/300"));
    QCOMPARE(m_h->scalar("select [项目]||[价格] from [特殊费用信息]").toString(), QStringLiteral("理发20"));
    QCOMPARE(rowsOf(QStringLiteral("阶段费用信息")),
             QStringList{"01|防暑费|2010-07-01 00:00:00|2010-08-31 00:00:00|62|"});
    QCOMPARE(m_h->scalar("select group_concat([内容]) from [事故类别]").toString(), QStringLiteral("跌倒"));
    QCOMPARE(m_h->scalar("select group_concat([内容]) from [现金记账项目]").toString(), QStringLiteral("收入-捐款"));
}

// The receptionist gets her own login with every right but the clean-up, and works as herself
// from here on.
void TestYearOfHome::operatorWithRights()
{
    // Both tables are compared because a new operator also gets rows of rights: a refused one may
    // leave neither.
    const QStringList tables = {QStringLiteral("操作人员"), QStringLiteral("工作人员操作权限")};
    inWindow(QStringLiteral("czszForm"), [&](QDialog *) {
        TczszForm *w = czszForm;
        refused(tables, QStringLiteral("两次密码不同，请重新输入！"), [&] {
            inWindow(QStringLiteral("gzrysingleForm"), [](QDialog *d) {
                gzrysingleForm->Edit1->setText(kOperator);
                gzrysingleForm->Edit2->setText(kOperatorPassword);
                gzrysingleForm->Edit3->setText(QStringLiteral("lw-2011"));
                gzrysingleForm->BitBtn1->click();
                d->reject();
            });
            w->BitBtn1->click();
        });
        inWindow(QStringLiteral("gzrysingleForm"), [](QDialog *) {
            gzrysingleForm->Edit1->setText(kOperator);
            gzrysingleForm->Edit2->setText(kOperatorPassword);
            gzrysingleForm->Edit3->setText(kOperatorPassword);
            gzrysingleForm->BitBtn1->click();
        });
        w->BitBtn1->click();
        // The rights grid shows those of the operator who is current in the list. The clicks below
        // would grant rights to somebody else if the list stood on another row, so both the
        // dataset and the window are checked first.
        QVERIFY(adminData()->ADODS_gzry->locate(QStringLiteral("操作人员"), kOperator));
        QCOMPARE(w->shownOperator(), kOperator);
        Dataset *rights = adminData()->ADOQ_czqx;
        // The dataset's row number is used as the grid's row, which holds as long as the grid
        // shows the rows in the dataset's order. The clean-up is passed over by name, not by
        // position. Of the 53 functions this leaves 52 granted and one refused, the two counts
        // checked after the window closes.
        for (int row = 0; row < rights->rowCount(); ++row) {
            if (rights->value(row, QStringLiteral("系统功能名称")).toString() == QStringLiteral("数据清理"))
                continue;
            clickCell(w->DBGrid2, row, 3);
        }
        w->close();
    });
    QVERIFY(mainForm->runCommand(QStringLiteral("操作权限")));
    QCOMPARE(m_h->count("[工作人员操作权限]", "[操作人员]=:n and [操作权限]<>0", {{"n", kOperator}}), 52);
    QCOMPARE(m_h->count("[工作人员操作权限]", "[操作人员]=:n and [操作权限]=0 and [系统功能名称]='数据清理'",
                        {{"n", kOperator}}),
             1);

    // A wrong password keeps the administrator logged in.
    refused({QStringLiteral("操作人员")}, QStringLiteral("您输入的密码不正确，不能换班登录！"),
            [&] { shiftLogin(kOperator, QStringLiteral("lw-2011")); });
    QCOMPARE(currentOperator(), QStringLiteral("超级用户"));
    shiftLogin(kOperator, kOperatorPassword);
    QCOMPARE(currentOperator(), kOperator);
    // Hers is not the clean-up.
    QVERIFY(!mainForm->runCommand(QStringLiteral("数据清理")));
    QCOMPARE(m_h->lastMessage(), QStringLiteral("对不起，您无权进行数据清理操作！"));
}

// Two families ask for the same bed: the second reservation displaces the first.
void TestYearOfHome::enquiryReservesABedAndASecondDisplacesIt()
{
    const QStringList tables = {QStringLiteral("咨询接待"), QStringLiteral("房间信息")};
    // An enquiry reserving bed 1 of the room for the day planned.
    const auto enquire = [this](const QString &enquirer, const QString &elder, const QString &room, const QString &planned) {
        // The room picker opens from inside the enquiry editor, through its reserve button, so its
        // action is registered ahead of the editor's. The row is found by the room in column 2,
        // and the click on column 5 takes bed 1, which the editor then shows as "101-1" for room
        // 101.
        inWindow(QStringLiteral("xzfjForm"), [room](QDialog *d) {
            auto *picker = static_cast<TxzfjForm *>(d);
            const int row = rowOf(picker->DBGrid1, 2, room);
            QVERIFY(row >= 0);
            clickCell(picker->DBGrid1, row, 5);
        });
        inWindow(QStringLiteral("zxjdsForm"), [=](QDialog *d) {
            auto *e = static_cast<TzxjdsForm *>(d);
            e->Edit1->setText(enquirer);
            e->Edit2->setText(QStringLiteral("13900000000"));
            e->Edit3->setText(elder);
            e->reserveButton->click();
            QCOMPARE(e->Edit6->text() + u'-' + e->Edit7->text(), room + QStringLiteral("-1"));
            e->DateEdit2->setIsoText(planned);
            pressOk(d, e->BitBtn1);
        });
        zxjdForm->SpeedButton4->click();
    };

    day(2010, 5, 20);
    inWindow(QStringLiteral("zxjdForm"), [&](QDialog *d) {
        enquire(QStringLiteral("钱大"), QStringLiteral("钱老太"), QStringLiteral("101"), QStringLiteral("2010-06-10"));
        // The day the family plans to come is no date.
        refused(tables, QStringLiteral("如果预订了床位就必须输入计划入住时间！"), [&] {
            // June has 30 days, so the 31st counts as no date at all and the message asks for one.
            // A bed has been picked in the editor by then; the room table among those compared
            // shows that a bed is held only once the enquiry is saved.
            enquire(QStringLiteral("孙二"), QStringLiteral("孙老伯"), QStringLiteral("201"), QStringLiteral("2010-06-31"));
        });
        d->reject();
    });
    mainForm->menuAction(QStringLiteral("N10"))->trigger();
    // While a bed is reserved its occupant is the number of the enquiry, here 1. From admission on
    // it is the resident's contract number.
    QCOMPARE(bed(m_h.get(), "101", 1), QStringLiteral("预约:1"));
    QCOMPARE(m_h->count("[咨询接待]", "[编号]=1 and [状态]='咨询' and [老人]='钱老太' and [预约房间]='101' and [床号]='1' "
                                      "and [计划入住]='2010-06-10 00:00:00' and [接待人]=:o and [预约撤销]=0",
                        {{"o", kOperator}}),
             1);

    day(2010, 5, 25);
    // The yes answers the question whether the first family's reservation of bed 101-1 may be
    // cancelled. Bed 201-1 is free at this point, because the refused enquiry of the 20th took
    // nothing.
    m_h->answers = {true};
    inWindow(QStringLiteral("zxjdForm"), [&](QDialog *d) {
        enquire(QStringLiteral("王五"), QStringLiteral("王老伯"), QStringLiteral("101"), QStringLiteral("2010-06-01"));
        // The Suns reserve too, and never come.
        enquire(QStringLiteral("孙二"), QStringLiteral("孙老伯"), QStringLiteral("201"), QStringLiteral("2010-06-05"));
        d->reject();
    });
    mainForm->menuAction(QStringLiteral("N10"))->trigger();
    // The first message is read, not the last, since a second enquiry was saved after it. The day
    // it names is the 20th of May, when the first enquiry was made, and not the 10th of June
    // planned for moving in.
    QCOMPARE(m_h->messages.value(0).text, QStringLiteral("床位已被老人“钱老太”于2010年5月20日预订，是否撤销？"));
    QCOMPARE(bed(m_h.get(), "101", 1), QStringLiteral("预约:2"));
    QCOMPARE(bed(m_h.get(), "201", 1), QStringLiteral("预约:3"));
    // The displaced enquiry keeps its state 咨询 and is only marked as cancelled: "1咨询1" against
    // "2咨询0". It stays in the list as an enquiry without a bed.
    QCOMPARE(m_h->scalar("select group_concat([编号]||[状态]||[预约撤销],',') from [咨询接待]").toString(),
             QStringLiteral("1咨询1,2咨询0,3咨询0"));
}

// The day Mr Wang comes, his enquiry becomes his admission into the bed it held.
void TestYearOfHome::enquiryBecomesAnAdmission()
{
    day(2010, 6, 1);
    const QStringList tables = {QStringLiteral("老人信息"), QStringLiteral("老人亲属"), QStringLiteral("老人初始费"),
                                QStringLiteral("咨询接待"), QStringLiteral("房间信息")};
    inWindow(QStringLiteral("zxjdForm"), [&](QDialog *d) {
        auto *w = static_cast<TzxjdForm *>(d);
        // The admission is made from the enquiry that is current in the list, so number 2 is
        // located first. Number 1 asked for the same bed but no longer holds it.
        QVERIFY(w->list()->locate(QStringLiteral("编号"), 2));
        // The monthly fee typed is no number.
        refused(tables, QStringLiteral("月费用不是有效的金额！"), [&] {
            m_h->answers = {true};
            inWindow(QStringLiteral("lrxxForm"), [](QDialog *r) {
                // The nursing level is chosen first and the wrong fee typed second. Setting the
                // index from code does not emit activated, so the signal is sent by hand; it fills
                // in the level's fees and would overwrite a monthly fee typed earlier. The record
                // must stay open after the refusal and is then left by its own button.
                auto *record = static_cast<TlrxxForm *>(r);
                record->combo(9)->setCurrentIndex(record->combo(9)->findText(QStringLiteral("一级护理")));
                record->combo(9)->activated(record->combo(9)->currentIndex());
                record->CurrencyEdit2->setText(QStringLiteral("1500元"));
                record->BitBtn1->click();
                QVERIFY(record->isVisible());
                record->BitBtn3->click();
            });
            w->BitBtn1->click();
        });
        // The enquiry is located again so that the second attempt does not depend on where the
        // refused one left the list.
        QVERIFY(w->list()->locate(QStringLiteral("编号"), 2));
        m_h->answers = {true};
        inWindow(QStringLiteral("lrxxForm"), [this](QDialog *r) {
            auto *record = static_cast<TlrxxForm *>(r);
            // None of these values was typed in this record. The name and the bed come from
            // enquiry 2, the contract number is the program's own, and the date is the 1st of
            // June, which is both today and the day the family had planned.
            QCOMPARE(record->edit(1)->text(), kResident);
            QCOMPARE(record->edit(2)->text(), QStringLiteral("王老伯"));
            QCOMPARE(record->edit(21)->text() + u'-' + record->edit(22)->text(), QStringLiteral("101-1"));
            QCOMPARE(record->DateEdit1->isoText(), QStringLiteral("2010-06-01"));
            record->combo(9)->setCurrentIndex(record->combo(9)->findText(QStringLiteral("一级护理")));
            record->combo(9)->activated(record->combo(9)->currentIndex());
            QCOMPARE(record->CurrencyEdit1->text(), QStringLiteral("600.00"));
            QCOMPARE(record->CurrencyEdit2->text(), QStringLiteral("1500.00"));
            // Cleared here because the messages from opening the record are already in the list,
            // and the comparison below is meant for what saving asks.
            m_h->clearMessages();
            record->BitBtn1->click();
            QVERIFY(!record->isVisible());
            // The bed is his own enquiry's reservation, which the admission takes over.
            QCOMPARE(m_h->lastMessage(), QStringLiteral("床位已被老人“王老伯”于2010年5月25日预订，是否撤销？"));
        });
        w->BitBtn1->click();
        // An enquiry that has become an admission cannot be admitted a second time.
        QVERIFY(!w->BitBtn1->isEnabled());
        d->reject();
    });
    mainForm->menuAction(QStringLiteral("N10"))->trigger();

    // 1500.00 / 30 = 50.00 a day; the deposit counts only the refunded item.
    QCOMPARE(residentRow("[姓名]||'|'||[状态]||'|'||[顺序]||'|'||[护理级别]||'|'||[月费用]||'|'||[日费用]||'|'||[床位费]"
                         "||'|'||[押金合计]||'|'||[入住日期]||'|'||[初始费]||'|'||[办理人]"),
             QStringLiteral("王老伯|试住|1|一级护理|1500|50|600|2000|2010-06-01 00:00:00|0|") + kOperator);
    QCOMPARE(m_h->scalar("select group_concat([编码]||[项目]||[金额],',') from [老人初始费] where [合同号]='010001'").toString(),
             QStringLiteral("01押金2000,02床上用品300"));
    // The enquirer is his first relative.
    QCOMPARE(m_h->count("[老人亲属]", "[合同号]='010001' and [姓名]='王五' and [联系电话]='13900000000'"), 1);
    // The slot passes from the enquiry to the resident: "预约:2" becomes "试住:010001". From here its
    // state moves with his, to 使用 when he pays, 请假 while he is away, and 空闲 when he leaves.
    QCOMPARE(bed(m_h.get(), "101", 1), QStringLiteral("试住:010001"));
    // Taking over the reservation uses it up, so enquiry 2 is marked as cancelled as well, but its
    // state 入住 and its admission date set it apart from the displaced enquiry 1. With no
    // reservation left to lapse, the October login leaves this row and its bed alone.
    QCOMPARE(m_h->scalar("select [状态]||'|'||[预约撤销]||'|'||[入住登记] from [咨询接待] where [编号]=2").toString(),
             QStringLiteral("入住|1|2010-06-01 00:00:00"));
}

// Admitted on the first of the month: the deposit is owed for now, the bedding is given, and
// the rest of June is paid in cash.
void TestYearOfHome::admissionPaymentDefersTheDepositAndWaivesAFee()
{
    selectResident(kResident);
    // 30 days of June at 50.00 = 1500.00; with 2000.00 and 300.00 of initial fees, 3800.00 due.
    QCOMPARE(mainForm->Label50->text(), QStringLiteral("金额合计：3800.00"));
    inWindow(QStringLiteral("yjForm"), [](QDialog *d) {
        auto *w = static_cast<TyjForm *>(d);
        QCOMPARE(chargeLines(w), QStringList({"初始费用|交款|2000.00|押金", "初始费用|交款|300.00|床上用品",
                                              "入住费|交款|1500.00|2010年6月份剩余30天入住费"}));
        // Both states leave the sum to be paid now: 3800.00 - 2000.00 - 300.00 = 1500.00. They
        // differ later, since 挂账 comes back as due at the next settlement and 免除 does not.
        setLineState(w, QStringLiteral("押金"), QStringLiteral("挂账"));
        setLineState(w, QStringLiteral("床上用品"), QStringLiteral("免除"));
        QCOMPARE(w->CurrencyEdit1->text(), QStringLiteral("1500.00"));
        // Text set from code is not an edit by a person and does not emit textEdited, so the
        // change handler is called by hand. It has to run before OK for the window to take account
        // of the amount.
        w->CurrencyEdit3->setText(QStringLiteral("1500"));
        w->CurrencyEdit3Change();
        w->BitBtn1->click();
    });
    mainForm->tabButton(QStringLiteral("SpeedButton2"))->click();
    QCOMPARE(m_h->lastMessage(), QStringLiteral("老人确定缴费吗？"));

    // Paid through June: the first unpaid day is the first of July.
    QCOMPARE(residentRow("[状态]||'|'||[顺序]||'|'||[初始费]||'|'||[最后缴费时间]"),
             QStringLiteral("入住|2|1|2010-07-01 00:00:00"));
    QCOMPARE(bed(m_h.get(), "101", 1), QStringLiteral("使用:010001"));
    // A receipt number is the day as two digits each of year, month and day, followed by a serial
    // of four digits: 2010-06-01 and the first receipt give 1006010001. The lines that were
    // deferred or waived are stored under it too, with their state.
    QCOMPARE(paymentLines(QStringLiteral("1006010001")),
             QStringList({"初始费用|挂账|2000.00|押金", "初始费用|免除|300.00|床上用品",
                          "入住费|交款|1500.00|2010年6月份剩余30天入住费"}));
    QCOMPARE(m_h->count("[老人现金记账]", "[单号]='1006010001' and [类型]='入住缴费' and [实收金额]=1500 and [合同号]='010001'"),
             1);
    QVERIFY(receiptSummary().contains(QStringLiteral("实收：￥1500.00（壹仟伍佰元整）")));
    QCOMPARE(mainForm->dashboardLabel(28)->text(), QStringLiteral("入住"));
    // What stays pending is the deferred deposit.
    QCOMPARE(mainForm->Label50->text(), QStringLiteral("金额合计：2000.00"));
}

// Mid-July: the deposit owed since June, the summer fee and July, and August paid ahead.
void TestYearOfHome::monthlySettlementWithAnAppendedMonth()
{
    day(2010, 7, 15);
    selectResident(kResident);
    const QStringList tables = {QStringLiteral("老人缴费明细"), QStringLiteral("老人现金记账"), QStringLiteral("缴费单号"),
                                QStringLiteral("老人信息")};
    inWindow(QStringLiteral("yjForm"), [&](QDialog *d) {
        auto *w = static_cast<TyjForm *>(d);
        // The same window serves the admission, the periodic and the departure settlement,
        // depending on the tab button that opens it. The cash book tells them apart as 入住缴费, 月结缴费
        // and 出院结算.
        QCOMPARE(w->windowTitle(), QStringLiteral("费用结算"));
        // Paid to 2010-07-01, 14 days gone: no whole month, so July alone.
        QCOMPARE(chargeLines(w), QStringList({"初始费用|交款|2000.00|押金", "阶段性费用|交款|62.00|防暑费(2010.07.01 - 2010.08.31)",
                                              "入住费|交款|1500.00|2010年7月份入住费"}));
        // Appends the next whole month after the last one listed. It may be pressed before paying,
        // and the sum and the start of the next period move along with it.
        w->BitBtn2->click();
        QCOMPARE(chargeLines(w).value(3), QStringLiteral("入住费|交款|1500.00|2010年8月份入住费"));
        // 2000 + 62 + 1500 + 1500
        QCOMPARE(w->CurrencyEdit1->text(), QStringLiteral("5062.00"));
        // This day is what payment stores as the resident's 最后缴费时间, the first day not yet paid.
        // With July and August in the list it is the 1st of September.
        QCOMPARE(w->nextPeriodStart, QStringLiteral("2010-09-01"));
        refused(tables, QStringLiteral("优惠金额必须是数字！"), [&] {
            // The refusal happens inside the open settlement, which has to survive it with its
            // lines: the appended August must still be there when OK is pressed again, or the
            // receipt would not come to 5062. The discount is then set back to 0 and its change
            // handler called by hand, as setting the text is no edit.
            w->CurrencyEdit2->setText(QStringLiteral("五十"));
            w->BitBtn1->click();
            QVERIFY(w->isVisible());
        });
        w->CurrencyEdit2->setText(QStringLiteral("0"));
        w->CurrencyEdit2Change();
        w->BitBtn1->click();
    });
    mainForm->tabButton(QStringLiteral("SpeedButton3"))->click();

    QCOMPARE(paymentLines(QStringLiteral("1007150001")),
             QStringList({"初始费用|交款|2000.00|押金", "阶段性费用|交款|62.00|防暑费(2010.07.01 - 2010.08.31)",
                          "入住费|交款|1500.00|2010年7月份入住费", "入住费|交款|1500.00|2010年8月份入住费"}));
    // The deferred row is replaced by the paid one.
    QCOMPARE(paymentLines(QStringLiteral("1006010001")),
             QStringList({"初始费用|免除|300.00|床上用品", "入住费|交款|1500.00|2010年6月份剩余30天入住费"}));
    // Two months were paid at once, so the first unpaid day moves from the 1st of July to the 1st
    // of September in one step.
    QCOMPARE(residentRow("[最后缴费时间]"), QStringLiteral("2010-09-01 00:00:00"));
    // A periodic settlement is booked as settled up to yesterday, whatever months it paid.
    QCOMPARE(m_h->count("[老人现金记账]", "[单号]='1007150001' and [类型]='月结缴费' and [实收金额]=5062 and [现金付款]=5062 "
                                          "and [结算日期]='2010-07-14 00:00:00'"),
             1);
    // It is still the 15th of July, and with August paid ahead and the deposit settled nothing is
    // left to ask for.
    QCOMPARE(mainForm->Label50->text(), QStringLiteral("金额合计：0.00"));
}

// Ten days at home at the turn of August, both ends counted, seven of them in the summer stage.
void TestYearOfHome::leaveAndReturn()
{
    day(2010, 8, 25);
    selectResident(kResident);
    const QStringList tables = {QStringLiteral("老人请假"), QStringLiteral("老人信息"), QStringLiteral("房间信息")};
    // Opens the leave editor from the dashboard, checks that today is proposed as the start, and
    // replaces it with the text given, so the refused and the accepted entry differ in the date
    // alone.
    const auto goOnLeave = [this](const QString &start) {
        inWindow(QStringLiteral("lrqjsForm"), [start](QDialog *d) {
            QCOMPARE(lrqjsForm->DateEdit1->isoText(), QStringLiteral("2010-08-25"));
            lrqjsForm->DateEdit1->setIsoText(start);
            lrqjsForm->Edit3->setText(QStringLiteral("回家探亲"));
            pressOk(d, lrqjsForm->BitBtn1);
        });
        mainForm->tabButton(QStringLiteral("SpeedButton8"))->click();
    };
    refused(tables, QStringLiteral("请输入正确的报假日期！"), [&] { goOnLeave(QStringLiteral("2010-08-32")); });
    goOnLeave(QStringLiteral("2010-08-25"));
    QCOMPARE(m_h->count("[老人请假]", "[合同号]='010001' and [状态]='请假' and [报假日期]='2010-08-25 00:00:00' "
                                      "and [销假日期] is null and [办理人]=:o",
                        {{"o", kOperator}}),
             1);
    // 顺序 is a number that goes with the state: 试住 1, 入住 2, 请假 3, 结算 4 and 退住 5. The steps check
    // both together, because one changed without the other would leave the record contradicting
    // itself.
    QCOMPARE(residentRow("[状态]||[顺序]"), QStringLiteral("请假3"));
    QCOMPARE(bed(m_h.get(), "101", 1), QStringLiteral("请假:010001"));

    day(2010, 9, 3);
    inWindow(QStringLiteral("lrqjForm"), [&](QDialog *) {
        // The list opens on this month; the leave began in the last.
        lrqjForm->DateEdit1->setIsoText(QStringLiteral("2010-08-01"));
        lrqjForm->BitBtn2->click();
        QVERIFY(lrqjForm->list()->locate(QStringLiteral("合同号"), kResident));
        // Registered from inside the list window, since the editor opens only when that window's
        // button is pressed. The editor is the one that began the leave, now used to fill in the
        // day of return.
        inWindow(QStringLiteral("lrqjsForm"), [](QDialog *) {
            lrqjsForm->DateEdit2->setIsoText(QStringLiteral("2010-09-03"));
            lrqjsForm->BitBtn1->click();
        });
        lrqjForm->SpeedButton5->click();
    });
    mainForm->menuAction(QStringLiteral("N17"))->trigger();
    // From the 25th to the 31st of August are 7 days and to the 3rd of September 3 more. These 10
    // days are what the refund in October is reckoned from: 10 at 30.00 make 300.00.
    QCOMPARE(m_h->count("[老人请假]", "[状态]='已销假' and [销假日期]='2010-09-03 00:00:00' and [天数]='10'"), 1);
    QCOMPARE(residentRow("[状态]||[顺序]"), QStringLiteral("入住2"));
    QCOMPARE(bed(m_h.get(), "101", 1), QStringLiteral("使用:010001"));
}

void TestYearOfHome::specialService()
{
    day(2010, 9, 20);
    selectResident(kResident);
    // The price comes with the item; the operator may type another.
    const auto haircut = [this](const QString &amount) {
        inWindow(QStringLiteral("tsfwsForm"), [amount](QDialog *d) {
            tsfwsForm->ComboBox1->setCurrentIndex(tsfwsForm->ComboBox1->findText(QStringLiteral("理发")));
            // Choosing by index from code does not emit textActivated, so the signal is sent by
            // hand and brings the price. A price of the operator's own must be typed after it, or
            // it would be overwritten.
            emit tsfwsForm->ComboBox1->textActivated(QStringLiteral("理发"));
            QCOMPARE(tsfwsForm->CurrencyEdit1->text(), QStringLiteral("20.00"));
            // A null string means that the price is kept as it came, so the good entry passes
            // QString(). An empty but non-null string would be typed into the field.
            if (!amount.isNull())
                tsfwsForm->CurrencyEdit1->setText(amount);
            tsfwsForm->Edit2->setText(QStringLiteral("九月"));
            pressOk(d, tsfwsForm->BitBtn1);
        });
        mainForm->tabButton(QStringLiteral("SpeedButton34"))->click();
    };
    refused({QStringLiteral("老人特殊服务")}, QStringLiteral("请输入正确的金额！"), [&] { haircut(QStringLiteral("二十")); });
    haircut(QString());
    // The service is only noted here, with the state 新增 and no payment. The October settlement
    // charges it and turns the state into 已结算.
    QCOMPARE(m_h->count("[老人特殊服务]", "[合同号]='010001' and [服务项目]='理发' and [金额]=20 and [状态]='新增' "
                                          "and [说明]='九月' and [服务日期]='2010-09-20 00:00:00'"),
             1);
}

// The son puts 3000.00 into his father's account in cash, on the morning of the settlement.
void TestYearOfHome::bankDeposit()
{
    day(2010, 10, 10);
    selectResident(kResident);
    // 缴费单号 is compared too, because a refused deposit must not use up a receipt number. If it did,
    // the good deposit would not be 1010100001 and the settlement after it not 1010100002.
    const QStringList tables = {QStringLiteral("老人银行明细"), QStringLiteral("老人现金记账"), QStringLiteral("缴费单号"),
                                QStringLiteral("老人信息")};
    const auto deposit = [this](const QString &amount) {
        inWindow(QStringLiteral("lryhForm"), [amount](QDialog *) {
            // The two buttons choose a deposit, and cash as its means, which is what the bank row
            // records as 存款 and 现金.
            lryhForm->RadioButton1->setChecked(true);
            lryhForm->RadioButton3->setChecked(true);
            lryhForm->CurrencyEdit1->setText(amount);
            lryhForm->BitBtn1->click();
        });
        mainForm->tabButton(QStringLiteral("SpeedButton7"))->click();
    };
    refused(tables, QStringLiteral("存取金额不是有效的金额！"), [&] { deposit(QStringLiteral("三千")); });
    deposit(QStringLiteral("3000"));
    // The query needs no contract number, since there is a single resident in the table. The bad
    // entry before it must have left his balance untouched, or the sum would not be exactly
    // 3000.00.
    QCOMPARE(Money::fromVariantOrZero(m_h->scalar("select [老人余额] from [老人信息]")).toString(), QStringLiteral("3000.00"));
    QCOMPARE(m_h->scalar("select [清单类型]||'|'||[发生金额]||'|'||[剩余金额]||'|'||[结算方式] from [老人银行明细]").toString(),
             QStringLiteral("存款|3000|3000|现金"));
    QCOMPARE(m_h->count("[老人现金记账]", "[单号]='1010100001' and [类型]='老人银行' and [实收金额]=3000 and [现金付款]=3000"), 1);
}

// Before the October settlement the arrears list shows what has come due since September.
void TestYearOfHome::arrearsList()
{
    // A new day, the program started afresh: the reminders at login show what is owed.
    day(2010, 10, 8);
    // The program is stopped and started on the same database, so what has been entered so far is
    // still there. Starting and logging in are separate calls here, because the action for the
    // reminder window has to be registered before the login that shows it.
    m_h->stop();
    QCOMPARE(m_h->start(), QString());
    // The rows are gathered here and compared after the login. Were the comparison made inside the
    // action, a reminder window that did not open would go unnoticed; this way the list stays
    // empty and the comparison fails.
    QStringList reminded;
    inWindow(QStringLiteral("mrtxForm"), [&](QDialog *) {
        QCOMPARE(mrtxForm->PageControl1->currentWidget(), mrtxForm->TabSheet2);
        const QAbstractItemModel *m = mrtxForm->DBGrid2->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString();
            reminded << cells.join(u'|');
        }
        mrtxForm->BitBtn1->click();
    });
    QVERIFY(m_h->login(kOperator, kOperatorPassword));
    // The Suns' reservation, planned for 2010-06-05, lapsed long ago: the login frees the bed,
    // and only that one.
    QCOMPARE(bed(m_h.get(), "201", 1), QStringLiteral("空闲:"));
    QCOMPARE(m_h->scalar("select group_concat([编号]||[状态]||[预约撤销],',') from [咨询接待]").toString(),
             QStringLiteral("1咨询1,2入住1,3咨询1"));
    QCOMPARE(bed(m_h.get(), "101", 1), QStringLiteral("使用:010001"));
    // The service; the leave's refund of 10 days of (1500 - 600) / 30 = 300, and of its 7 days
    // in the 62-day stage of 62.00 = 7; one whole month (37 days) since the first of September.
    const QString where = QStringLiteral("010001|王老伯|男|颐年楼|101|1|");
    QCOMPARE(reminded, QStringList({"1|" + where + "20.00|理发 九月",
                                    "2|" + where + "-300.00|请假退入住费(2010.08.25 - 2010.09.03)",
                                    "3|" + where + "-7.00|请假退防暑费(2010.08.25 - 2010.08.31)",
                                    "4|" + where + "1500.00|从2010年09月份至今1个月入住费"}));

    // Gathered inside the window and compared outside it, as with the reminders. The menu's list
    // must give the same four amounts and descriptions as the reminder at login.
    QStringList shown;
    inWindow(QStringLiteral("lrqfqdForm"), [&](QDialog *d) {
        auto *w = static_cast<TlrqfqdForm *>(d);
        for (int r = 0; r < w->list()->rowCount(); ++r)
            shown << w->list()->value(r, QStringLiteral("老人")).toString() + u'|'
                    + Money::fromVariantOrZero(w->list()->value(r, QStringLiteral("欠费金额"))).toString() + u'|'
                    + w->list()->value(r, QStringLiteral("说明")).toString();
    });
    mainForm->menuAction(QStringLiteral("N29"))->trigger();
    QCOMPARE(shown, QStringList({"王老伯|20.00|理发 九月", "王老伯|-300.00|请假退入住费(2010.08.25 - 2010.09.03)",
                                 "王老伯|-7.00|请假退防暑费(2010.08.25 - 2010.08.31)",
                                 "王老伯|1500.00|从2010年09月份至今1个月入住费"}));
}

void TestYearOfHome::monthlySettlementPaidFromTheBank()
{
    day(2010, 10, 10);
    selectResident(kResident);
    inWindow(QStringLiteral("yjForm"), [](QDialog *d) {
        auto *w = static_cast<TyjForm *>(d);
        // 39 days since the first of September: one whole month, so September and October.
        QCOMPARE(chargeLines(w), QStringList({"特殊服务费|交款|20.00|理发 九月",
                                              "请假退款|交款|-300.00|请假退入住费(2010.08.25 - 2010.09.03)",
                                              "请假退款|交款|-7.00|请假退防暑费(2010.08.25 - 2010.08.31)",
                                              "入住费|交款|1500.00|2010年9月份入住费", "入住费|交款|1500.00|2010年10月份入住费"}));
        // 20 - 300 - 7 + 1500 + 1500
        QCOMPARE(w->CurrencyEdit1->text(), QStringLiteral("2713.00"));
        // The window shows the balance of his account, and 3000.00 covers the 2713.00 due. The
        // choice below makes the account pay: the cash book then has the whole sum under 老人银行 and
        // 0 under 现金付款.
        QCOMPARE(w->CurrencyEdit5->text(), QStringLiteral("3000.00"));
        w->RadioButton3->setChecked(true);
        w->BitBtn1->click();
    });
    mainForm->tabButton(QStringLiteral("SpeedButton3"))->click();
    // 3000 - 2713
    QCOMPARE(Money::fromVariantOrZero(m_h->scalar("select [老人余额] from [老人信息]")).toString(), QStringLiteral("287.00"));
    QCOMPARE(m_h->count("[老人银行明细]", "[清单类型]='消费' and [发生金额]=2713 and [剩余金额]=287"), 1);
    // The day's second receipt: the deposit drew the first.
    QCOMPARE(m_h->count("[老人现金记账]", "[单号]='1010100002' and [类型]='月结缴费' and [实收金额]=2713 and [老人银行]=2713 "
                                          "and [现金付款]=0"),
             1);
    // The settled service carries the number of the receipt that charged it. This and the leave's
    // state 已结算 are what keep the two from being charged or refunded again: the November
    // settlement lists neither.
    QCOMPARE(m_h->count("[老人特殊服务]", "[状态]='已结算' and [缴款单号]='1010100002'"), 1);
    QCOMPARE(m_h->count("[老人请假]", "[状态]='已结算'"), 1);
    QCOMPARE(residentRow("[最后缴费时间]"), QStringLiteral("2010-11-01 00:00:00"));
}

void TestYearOfHome::nursingAndAccidentRecords()
{
    day(2010, 10, 12);
    selectResident(kResident);
    // The date is set last and is the only difference between the two calls; the 32nd is in no
    // month, so the first is refused. The stored row is then compared in full, including its
    // number 1.
    const auto nursing = [this](const QString &date) {
        inWindow(QStringLiteral("hljlsForm"), [date](QDialog *d) {
            hljlsForm->Edit2->setText(QStringLiteral("良好"));
            hljlsForm->Memo1->setPlainText(QStringLiteral("按时服药"));
            hljlsForm->DateEdit1->setIsoText(date);
            pressOk(d, hljlsForm->BitBtn1);
        });
        mainForm->tabButton(QStringLiteral("SpeedButton12"))->click();
    };
    refused({QStringLiteral("老人护理")}, QStringLiteral("请输入正确的护理日期！"), [&] { nursing(QStringLiteral("2010-10-32")); });
    nursing(QStringLiteral("2010-10-12"));
    QCOMPARE(rowsOf(QStringLiteral("老人护理")), QStringList{"1|010001|2010-10-12 00:00:00|王老伯|良好|按时服药"});

    const auto accident = [this](const QString &time) {
        inWindow(QStringLiteral("sgjlsForm"), [time](QDialog *d) {
            // The kind of accident is the one entered in the settings in the first step; without
            // it findText would give -1 and nothing would be chosen. Only a time is typed: it is
            // joined to today's date, and 08:30:00 is stored as 2010-10-12 08:30:00.
            sgjlsForm->ComboBox1->setCurrentIndex(sgjlsForm->ComboBox1->findText(QStringLiteral("跌倒")));
            sgjlsForm->Edit2->setText(QStringLiteral("张护工"));
            sgjlsForm->Memo1->setPlainText(QStringLiteral("地面湿滑"));
            sgjlsForm->MaskEdit1->setText(time);
            pressOk(d, sgjlsForm->BitBtn1);
        });
        mainForm->tabButton(QStringLiteral("SpeedButton16"))->click();
    };
    refused({QStringLiteral("老人事故")}, QStringLiteral("请输入正确的时间（00:00:00至23:59:59）！"),
            [&] { accident(QStringLiteral("25:30:00")); });
    accident(QStringLiteral("08:30:00"));
    QCOMPARE(rowsOf(QStringLiteral("老人事故")), QStringList{"1|010001|王老伯|张护工|2010-10-12 08:30:00|跌倒|地面湿滑"});
}

void TestYearOfHome::staffMember()
{
    day(2010, 10, 15);
    inWindow(QStringLiteral("ygglForm"), [&](QDialog *) {
        // Adds a member from within the open staff list; name and editor are the same in both
        // calls, and only the salary differs. As the refused call leaves no row, the table ends
        // with exactly one member.
        const auto member = [this](const QString &salary) {
            inWindow(QStringLiteral("ygxxForm"), [salary](QDialog *d) {
                ygxxForm->Edit1->setText(QStringLiteral("张护工"));
                ygxxForm->CurrencyEdit1->setText(salary);
                pressOk(d, ygxxForm->BitBtn1);
            });
            ygglForm->SpeedButton4->click();
        };
        refused({QStringLiteral("员工信息")}, QStringLiteral("工资不是有效的金额！"), [&] { member(QStringLiteral("三千")); });
        member(QStringLiteral("3000"));
    });
    mainForm->menuAction(QStringLiteral("N30"))->trigger();
    // Only the name and the salary were typed. The state 在职 and today as the day of joining are
    // what the editor supplies.
    QCOMPARE(m_h->count("[员工信息]", "[姓名]='张护工' and [状态]='在职' and [入职日期]='2010-10-15 00:00:00' and [工资]=3000"), 1);
    QCOMPARE(m_h->count("[员工信息]"), 1);
}

// Twenty towels bought at 5.00, six given out at 8.00.
void TestYearOfHome::productInAndOut()
{
    day(2010, 10, 18);
    inWindow(QStringLiteral("hpdaForm"), [&](QDialog *) {
        // Enters the product with two prices, 5 for buying and 8 for giving out. The voucher step
        // does not type a price, so these are the ones its amounts are built on.
        const auto product = [this](const QString &purchasePrice) {
            inWindow(QStringLiteral("spxxForm"), [purchasePrice](QDialog *d) {
                spxxForm->Edit1->setText(QStringLiteral("P01"));
                spxxForm->Edit2->setText(QStringLiteral("毛巾"));
                spxxForm->Edit4->setText(QStringLiteral("条"));
                spxxForm->CurrencyEdit1->setText(purchasePrice);
                spxxForm->CurrencyEdit2->setText(QStringLiteral("8"));
                pressOk(d, spxxForm->BitBtn1);
            });
            hpdaForm->SpeedButton4->click();
        };
        refused({QStringLiteral("商品信息")}, QStringLiteral("预设进价不是有效的金额！"), [&] { product(QStringLiteral("五元")); });
        product(QStringLiteral("5"));
    });
    mainForm->menuAction(QStringLiteral("N34"))->trigger();

    // Both directions go through the same form, and the menu entry decides which: N35 brings goods
    // in and N36 gives them out, stored as 1 and 0 in 进退单.
    const auto voucher = [this](const QString &menu, const QString &quantity) {
        inWindow(QStringLiteral("spjthForm"), [quantity](QDialog *d) {
            // The button brings up the choice of products. Locating P01 makes it the current row,
            // and the double click is then sent for the grid's current index, so the order of
            // these steps decides which product goes on the voucher. The quantity is typed once
            // the product is there.
            spjthForm->SpeedButton1->click();
            QVERIFY(spjthForm->ADODS_xzsp->locate(QStringLiteral("商品编号"), QStringLiteral("P01")));
            emit spjthForm->DBGrid1->doubleClicked(spjthForm->DBGrid1->currentIndex());
            spjthForm->Edit1->setText(quantity);
            pressOk(d, spjthForm->BitBtn1);
        });
        mainForm->menuAction(menu)->trigger();
    };
    voucher(QStringLiteral("N35"), QStringLiteral("20"));
    refused({QStringLiteral("商品信息"), QStringLiteral("商品进退单")}, QStringLiteral("数量只能是0或正数，最多三位小数！"),
            [&] { voucher(QStringLiteral("N36"), QStringLiteral("六")); });
    voucher(QStringLiteral("N36"), QStringLiteral("6"));
    // 20 in and 6 out leave 14. The refused voucher compared 商品信息 as well as the vouchers, because
    // the stock is kept with the product and a half-done voucher could have moved it alone.
    QCOMPARE(m_h->scalar("select [库存数量] from [商品信息] where [商品编号]='P01'").toDouble(), 14.0);
    // The direction decides the price: 20 at the purchase price of 5 make 100, and 6 at the other
    // price of 8 make 48.
    QCOMPARE(m_h->scalar("select group_concat([进退单]||'/'||[数量]||'/'||[单价]||'/'||[总金额],',') from [商品进退单]").toString(),
             QStringLiteral("1/20/5/100,0/6/8/48"));
}

void TestYearOfHome::cashBookEntry()
{
    day(2010, 10, 20);
    // The receipt counter is compared here too: the refused donation may not draw a number.
    const QStringList tables = {QStringLiteral("老人现金记账"), QStringLiteral("缴费单号")};
    inWindow(QStringLiteral("xjjzForm"), [&](QDialog *) {
        const auto donation = [this](const QString &amount) {
            inWindow(QStringLiteral("xjjzsForm"), [amount](QDialog *d) {
                xjjzsForm->ComboBox1->setCurrentIndex(xjjzsForm->ComboBox1->findText(QStringLiteral("收入-捐款")));
                xjjzsForm->CurrencyEdit1->setText(amount);
                xjjzsForm->Edit2->setText(QStringLiteral("社会捐款"));
                pressOk(d, xjjzsForm->BitBtn1);
            });
            xjjzForm->SpeedButton4->click();
        };
        refused(tables, QStringLiteral("金额不是有效的金额！"), [&] { donation(QStringLiteral("五百")); });
        donation(QStringLiteral("500"));
    });
    mainForm->menuAction(QStringLiteral("N26"))->trigger();
    // The serial starts again with the day: the 10th of October reached 0002, and the first entry
    // of the 20th is 1010200001. Deposits, settlements and cash book entries draw from the same
    // sequence of numbers.
    QCOMPARE(m_h->count("[老人现金记账]", "[单号]='1010200001' and [类型]='现金记账' and [实收金额]=500 and [收款人]=:o "
                                          "and [说明]='社会捐款'",
                        {{"o", kOperator}}),
             1);
}

// He goes home on the 20th of November: the deposit goes back, twenty days of November are due.
void TestYearOfHome::departureAndItsSettlement()
{
    day(2010, 11, 20);
    selectResident(kResident);
    // The room table is among them because registering a departure frees the bed, and a refused
    // one must leave it occupied. A single space counts as no reason.
    const QStringList tables = {QStringLiteral("办理退住"), QStringLiteral("老人信息"), QStringLiteral("房间信息")};
    const auto registerDeparture = [this](const QString &reason) {
        inWindow(QStringLiteral("bltzsForm"), [reason](QDialog *d) {
            QCOMPARE(bltzsForm->ComboBox1->currentText(), QStringLiteral("退住"));
            QCOMPARE(bltzsForm->DateEdit1->isoText(), QStringLiteral("2010-11-20"));
            bltzsForm->Edit2->setText(reason);
            pressOk(d, bltzsForm->BitBtn1);
        });
        mainForm->tabButton(QStringLiteral("SpeedButton5"))->click();
    };
    refused(tables, QStringLiteral("请填写退住原因！"), [&] { registerDeparture(QStringLiteral(" ")); });
    registerDeparture(QStringLiteral("家属接回"));
    QCOMPARE(m_h->lastMessage(), QStringLiteral("退住后将不能返回原状态，老人确定退住吗？"));
    QCOMPARE(m_h->count("[办理退住]", "[合同号]='010001' and [退住类型]='退住' and [退住日期]='2010-11-20 00:00:00'"), 1);
    QCOMPARE(residentRow("[状态]||[顺序]||'|'||[出院日期]"), QStringLiteral("结算4|2010-11-20 00:00:00"));
    // The bed is free as soon as the departure is registered, before the money is settled. The
    // resident himself stays in 结算 until then.
    QCOMPARE(bed(m_h.get(), "101", 1), QStringLiteral("空闲:"));
    QCOMPARE(mainForm->dashboardLabel(28)->text(), QStringLiteral("结算"));
    // Negative means that the home owes him: the deposit of 2000.00 back, less 1000.00 for the
    // days in November.
    QCOMPARE(mainForm->Label50->text(), QStringLiteral("金额合计：-1000.00"));

    inWindow(QStringLiteral("yjForm"), [](QDialog *d) {
        auto *w = static_cast<TyjForm *>(d);
        // Paid to the first of November: 20 days at 50.00 = 1000.00; the refundable deposit back,
        // -2000.00; the home pays out 1000.00.
        QCOMPARE(chargeLines(w), QStringList({"初始费用|交款|-2000.00|退押金", "入住费|交款|1000.00|2010年11月1日到20日入住费"}));
        QCOMPARE(w->CurrencyEdit1->text(), QStringLiteral("-1000.00"));
        w->BitBtn1->click();
    });
    mainForm->tabButton(QStringLiteral("SpeedButton6"))->click();
    QCOMPARE(residentRow("[状态]||[顺序]"), QStringLiteral("退住5"));
    // The registration is kept only while the settlement is outstanding: one row after
    // registering, none once it is paid. What remains of the departure is on the resident's own
    // record, as 退住.
    QCOMPARE(m_h->count("[办理退住]"), 0);
    QCOMPARE(m_h->count("[老人现金记账]", "[单号]='1011200001' and [类型]='出院结算' and [实收金额]=-1000"), 1);
    QVERIFY2(receiptSummary().contains(QStringLiteral("实收：￥-1000.00（负壹仟元整）")), qPrintable(receiptSummary().join(u' ')));
    QCOMPARE(paymentLines(QStringLiteral("1011200001")),
             QStringList({"初始费用|交款|-2000.00|退押金", "入住费|交款|1000.00|2010年11月1日到20日入住费"}));
}

// The year closed: a backup, the clean-up for the new year, and the backup restored.
void TestYearOfHome::backupCleanUpAndRestore()
{
    day(2010, 12, 31);
    QTemporaryDir folder;
    // The backup window is given a folder, and the program chooses the file's name, so the path is
    // put together here to find the copy again for the restore.
    const QString copy = folder.filePath(QStringLiteral("nur.qvb"));
    // The tables are taken from the schema itself, so the comparison after the restore covers the
    // whole database and follows it when a table is added.
    const QStringList tables = Schema::tableNames();
    const auto backupTo = [this](const QString &path) {
        inWindow(QStringLiteral("backupForm"), [path](QDialog *d) {
            backupForm->Edit1->setText(path);
            backupForm->BitBtn1->click();
            if (d->isVisible())
                d->reject();
        });
        mainForm->menuAction(QStringLiteral("N46"))->trigger();
    };
    refused(tables, QStringLiteral("备份路径不能为空！"), [&] { backupTo(QStringLiteral(" ")); });
    QVERIFY(!QFile::exists(copy));
    backupTo(folder.path());
    QCOMPARE(m_h->lastMessage(), QStringLiteral("恭喜，您已经备份数据成功！"));
    QVERIFY(QFile::exists(copy));

    // The clean-up is the administrator's.
    shiftLogin(QStringLiteral("超级用户"), QString::fromLatin1(Harness::kSuperPassword));
    QCOMPARE(currentOperator(), QStringLiteral("超级用户"));

    // Taken after the backup, yet used as the measure of the restored file. This works because
    // nothing is entered between the two: a row written in that time would be missing from the
    // copy and show up as a difference at the end.
    const Snapshot beforeCleanUp = snapshot(tables);
    // Asked first; a cancel changes nothing.
    refused(tables, QStringLiteral("数据清理将删除所有老人及业务数据，确定清理吗？"), [&] {
        // The no is queued inside the entry, so it goes to the question this clean-up asks. The
        // window stays open after the cancel and is closed by the reject.
        m_h->answers = {false};
        inWindow(QStringLiteral("sjqlForm"), [](QDialog *d) {
            sjqlForm->BitBtn1->click();
            d->reject();
        });
        mainForm->menuAction(QStringLiteral("N49"))->trigger();
    });
    // No answer is queued this time, and the clean-up goes through: an unprepared question is
    // taken as confirmed.
    inWindow(QStringLiteral("sjqlForm"), [](QDialog *) { sjqlForm->BitBtn1->click(); });
    mainForm->menuAction(QStringLiteral("N49"))->trigger();
    QCOMPARE(m_h->lastMessage(), QStringLiteral("数据清理完毕！"));
    for (const QString table : {"老人信息", "老人缴费明细", "老人现金记账", "老人银行明细", "老人请假", "老人特殊服务", "咨询接待",
                                "商品进退单"})
        QVERIFY2(m_h->count(u'[' + table + u']') == 0, qPrintable(table));
    // The home itself stays: its rooms, now all free, its tariffs, its staff and its stock.
    QCOMPARE(bed(m_h.get(), "101", 1), QStringLiteral("空闲:"));
    // Compared by content and not by number of rows. 商品信息 in particular must be unchanged: the
    // vouchers are gone, but the 14 towels they led to remain as stock.
    for (const QString table : {"楼宇信息", "护理级别信息", "初始费用信息", "阶段费用信息", "员工信息", "商品信息", "操作人员"})
        QCOMPARE(rowsOf(table), beforeCleanUp.at(table));

    refused(tables, QStringLiteral("恢复文件名称不能为空！"), [&] {
        // The path is emptied explicitly, so that whatever the window may propose does not count.
        inWindow(QStringLiteral("restoreForm"), [](QDialog *d) {
            restoreForm->Edit1->setText(QString());
            restoreForm->BitBtn1->click();
            d->reject();
        });
        mainForm->menuAction(QStringLiteral("N47"))->trigger();
    });
    inWindow(QStringLiteral("restoreForm"), [&](QDialog *) {
        restoreForm->Edit1->setText(copy);
        restoreForm->BitBtn1->click();
    });
    mainForm->menuAction(QStringLiteral("N47"))->trigger();
    QCOMPARE(m_h->lastMessage(), QStringLiteral("恭喜，您已经恢复数据成功！"));
    // One comparison covers both directions: what the clean-up deleted is back, and what it left
    // alone was not altered or doubled by the restore.
    QCOMPARE(changedTables(beforeCleanUp, snapshot(tables)), QStringList());
    // The windows read the restored file: the resident, his payments, the receptionist's login.
    QCOMPARE(mainForm->dashboardLabel(25)->text(), QString());
    // After the restore the dashboard shows nobody, so he has to be looked up again before his
    // state and his payments can be read.
    selectResident(kResident);
    QCOMPARE(mainForm->dashboardLabel(28)->text(), QStringLiteral("退住"));
    // The payments tab: two admission lines left, four and five of the settlements, two at departure.
    QCOMPARE(mainForm->grid(8)->model()->rowCount(), 13);
    shiftLogin(kOperator, kOperatorPassword);
    QCOMPARE(currentOperator(), kOperator);
}

// Supplies main with a QApplication, which the windows need. The moc file is included below it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestYearOfHome)
#include "tst_yearofhome.moc"
