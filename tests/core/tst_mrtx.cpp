// The daily reminders window: what "关闭" and the title bar write, and how it opens.
#include "core/mrtxform.h"
#include "core/nurvodmform.h"
#include "tests/harness/harness.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

// Each test runs on its own harness, data module and window, built in init and torn down in
// cleanup. The tests hand a callback to onWindow and then call showReminders, which returns only
// once the callback has closed the window. Checks on the open window therefore sit inside the
// callback, and checks on what was saved come after the call.
class TestMrtx : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void closeButtonSavesTheBox_data();
    void closeButtonSavesTheBox();
    void titleBarCloseSavesNothing();
    void opensOnThePageWithRows_data();
    void opensOnThePageWithRows();
    void gridsAreLaidOut();
    void pictureBlinks();

private:
    void addBirthday();
    void addArrears();
    // Read back from the table, so a test compares what was really written and not what the check
    // box shows.
    int remindersSetting() { return m_h->scalar(QStringLiteral("select [每日提醒] from [系统参数]")).toInt(); }

    Harness *m_h = nullptr;
    TmrtxForm *m_form = nullptr;
};

// The data module's global is set before the window is built, and cleanup deletes in the reverse
// order.
void TestMrtx::init()
{
    m_h = new Harness;
    QVERIFY2(m_h->ok(), qPrintable(m_h->error()));
    nurvoDMForm = new TnurvoDMForm;
    m_form = new TmrtxForm;
}

void TestMrtx::cleanup()
{
    delete m_form;
    delete nurvoDMForm;
    // Cleared so that no stale pointer survives until the next init.
    nurvoDMForm = nullptr;
    delete m_h;
}

// A failed QVERIFY in a helper leaves only the helper: the test is marked failed, but the calling
// function carries on.
void TestMrtx::addBirthday()
{
    QVERIFY(m_h->exec(QStringLiteral("insert into [生日提醒] values ('0001','老人','王秀英','女',80,'05-03')")));
}

void TestMrtx::addArrears()
{
    QVERIFY(m_h->exec(QStringLiteral("insert into [老人欠费清单] values (1,'0002','李建国','男','一号楼','101','1',350.5,'欠费')")));
}

// Setting before, tick on closing, setting after. The last row (1, ticked, 1) shows that the
// button writes the state of the box and doesn't just flip the stored value.
void TestMrtx::closeButtonSavesTheBox_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("after");
    QTest::newRow("unticked switches the reminders off") << 1 << false << 0;
    QTest::newRow("ticked switches them on") << 0 << true << 1;
    QTest::newRow("ticked keeps them on") << 1 << true << 1;
}

void TestMrtx::closeButtonSavesTheBox()
{
    QFETCH(int, before);
    QFETCH(bool, ticked);
    QFETCH(int, after);
    QVERIFY(m_h->exec(QStringLiteral("update [系统参数] set [每日提醒]=:v"), {{QStringLiteral("v"), before}}));
    addBirthday();
    // Must be in place before showReminders is called, because that call blocks while the window
    // is open.
    m_h->onWindow(QStringLiteral("mrtxForm"), [&](QDialog *) {
        // Ticked in every row, including the one whose stored setting is 0: the box doesn't
        // reflect the setting when the window opens.
        QCOMPARE(m_form->CheckBox1->isChecked(), true);
        m_form->CheckBox1->setChecked(ticked);
        m_form->BitBtn1->click();
    });
    QCOMPARE(m_form->showReminders(), int(QDialog::Accepted));
    QCOMPARE(remindersSetting(), after);
    // Both lists must be closed again once the window is gone.
    QVERIFY(!nurvoDMForm->ADODS_srtx->isOpen());
    QVERIFY(!nurvoDMForm->ADODS_lrqfqd->isOpen());
    QVERIFY(m_h->unexpectedWindows.isEmpty());
    QVERIFY(m_h->messages.isEmpty());
}

void TestMrtx::titleBarCloseSavesNothing()
{
    addBirthday();
    // The box is unticked and then ignored. The test never sets the setting itself, so the 1
    // expected below is the value the harness database starts with.
    m_h->onWindow(QStringLiteral("mrtxForm"), [&](QDialog *dialog) {
        m_form->CheckBox1->setChecked(false);
        dialog->close();
    });
    m_form->showReminders();
    QCOMPARE(remindersSetting(), 1);
    QVERIFY(!nurvoDMForm->ADODS_srtx->isOpen());
    QVERIFY(!nurvoDMForm->ADODS_lrqfqd->isOpen());
}

void TestMrtx::opensOnThePageWithRows_data()
{
    QTest::addColumn<bool>("birthdays");
    QTest::addColumn<bool>("arrears");
    QTest::addColumn<int>("page");
    QTest::newRow("birthdays only") << true << false << 0;
    QTest::newRow("both lists") << true << true << 0;
    QTest::newRow("arrears only") << false << true << 1;
}

// For "arrears only" page is 1, so the tab control is first put on 1 - 1 = 0 and has to move to 1.
// For the other two rows it starts on 1 and has to move to 0.
void TestMrtx::opensOnThePageWithRows()
{
    QFETCH(bool, birthdays);
    QFETCH(bool, arrears);
    QFETCH(int, page);
    if (birthdays)
        addBirthday();
    if (arrears)
        addArrears();
    // The login leaves the birthday list open after rebuilding it.
    QVERIFY(nurvoDMForm->ADODS_srtx->open());
    // A window left on the other page and unticked last time is prepared afresh.
    m_form->PageControl1->setCurrentIndex(1 - page);
    m_form->CheckBox1->setChecked(false);
    // Starting values that match no expected result, so the comparisons fail if the callback never
    // runs. The row counts are taken while the window is open, since both lists are closed by the
    // time showReminders returns.
    int shownPage = -1;
    bool shownTicked = false;
    int birthdayRows = -1;
    int arrearsRows = -1;
    m_h->onWindow(QStringLiteral("mrtxForm"), [&](QDialog *dialog) {
        shownPage = m_form->PageControl1->currentIndex();
        shownTicked = m_form->CheckBox1->isChecked();
        birthdayRows = m_form->DBGrid1->model()->rowCount();
        arrearsRows = m_form->DBGrid2->model()->rowCount();
        dialog->close();
    });
    m_form->showReminders();
    QCOMPARE(shownPage, page);
    QCOMPARE(shownTicked, true);
    QCOMPARE(birthdayRows, birthdays ? 1 : 0);
    QCOMPARE(arrearsRows, arrears ? 1 : 0);
}

void TestMrtx::gridsAreLaidOut()
{
    addBirthday();
    addArrears();
    m_h->onWindow(QStringLiteral("mrtxForm"), [&](QDialog *dialog) {
        // The contract number is hidden; type, name, sex, age, birthday shown at their widths.
        QTableView *births = m_form->DBGrid1;
        QVERIFY(births->isColumnHidden(0));
        // Starts at column 1, hence the c - 1 below: column 3 is checked against birthWidths[2],
        // which is 75.
        const int birthWidths[] = {80, 80, 75, 75, 80};
        for (int c = 1; c <= 5; ++c) {
            QVERIFY(!births->isColumnHidden(c));
            QCOMPARE(births->columnWidth(c), birthWidths[c - 1]);
        }
        // Row number, contract number and sex hidden.
        QTableView *debts = m_form->DBGrid2;
        // Indexed by column, with -1 for a hidden one. Columns 0, 1 and 3 must be hidden, and
        // column 8 must be 310 wide.
        const int debtWidths[] = {-1, -1, 70, -1, 70, 60, 50, 70, 310};
        for (int c = 0; c < 9; ++c) {
            QCOMPARE(debts->isColumnHidden(c), debtWidths[c] < 0);
            if (debtWidths[c] >= 0)
                QCOMPARE(debts->columnWidth(c), debtWidths[c]);
        }
        QCOMPARE(births->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("姓名"));
        QCOMPARE(births->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(debts->selectionBehavior(), QAbstractItemView::SelectRows);
        dialog->close();
    });
    QVERIFY(nurvoDMForm->ADODS_srtx->open());
    m_form->showReminders();
    // Exactly one window, and the expected one, was shown.
    QCOMPARE(m_h->shownWindows, QStringList{QStringLiteral("mrtxForm")});
}

// The timer's slot is called directly, so the test needn't wait 600 ms. The first state is read
// and not assumed: one call must invert it and a second must restore it.
void TestMrtx::pictureBlinks()
{
    QCOMPARE(m_form->Timer1->interval(), 600);
    QVERIFY(m_form->Timer1->isActive());
    // isHidden reports the label's own flag. isVisible would be false throughout, because the
    // window is never shown in this test.
    const bool hidden = m_form->Image1->isHidden();
    m_form->Timer1Timer();
    QCOMPARE(m_form->Image1->isHidden(), !hidden);
    m_form->Timer1Timer();
    QCOMPARE(m_form->Image1->isHidden(), hidden);
}

QTEST_MAIN(TestMrtx)
#include "tst_mrtx.moc"
