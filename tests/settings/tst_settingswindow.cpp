// The settings window as a whole: opening through the registry, its pages, the system
// parameters, Enter order and closing.
#include "settingsfixture.h"

#include "core/windowregistry.h"
#include "settings/roomgrid.h"
#include "settings/settingswindows.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

// Exercises the settings window end to end on a fresh SettingsFixture per test or data row: SQL
// seeds the tables, f->open() or the registry command brings up the window, and widgets are driven
// directly. Results are read back from the messages, the database, the in-memory bed maximum and
// the datasets. Editors and windows that open during a click are handled by a callback given to
// harness->onWindow() beforehand. The window registry outlives a fixture, so the tests that fill
// it also clear it.
class TestSettingsWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { f = new SettingsFixture; }
    // Qt Test runs this after each test function and data row even when a check failed and
    // returned early, so the fixture is freed on that path too.
    void cleanup() { delete f; }

    void commandOpensWindowOnFirstPage();
    void registersEveryWindow();
    void parameters_data();
    void parameters();
    void parametersWithoutTheirRow();
    void savedMaximumAppliesToNextGrids();
    void enterOrderOnParameterPage();
    void enterOrderInEditors_data();
    void enterOrderInEditors();
    void closeBoxClosesDatasets();

private:
    // Valid only between init() and cleanup(); a pointer or widget taken from it must not be kept
    // for the next test.
    SettingsFixture *f = nullptr;
};

void TestSettingsWindow::commandOpensWindowOnFirstPage()
{
    // Starts from an empty registry, so a command found below can only come from
    // RegisterSettingsWindows().
    WindowRegistry::clear();
    RegisterSettingsWindows();
    QVERIFY(WindowRegistry::hasCommand(QStringLiteral("系统设置")));
    // These values differ from the 4, 5 and 1 that the refused saves in parameters() leave in
    // place, so the fields can match only if opening reads the table again.
    f->harness->exec("update [系统参数] set [最多床位]=6,[退费天数]=3,[每日提醒]=0");
    f->harness->exec("insert into [楼宇信息] values('A1','松鹤楼','')");
    // Moves off the first page beforehand; otherwise index 0 inside the handler would hold even if
    // opening did not reset the page.
    xtszForm->PageControl1->setCurrentIndex(5);
    QStringList pages;
    // Must be set before run(), which shows the window. A failed check in the lambda returns from
    // the lambda only, not from the test.
    f->harness->onWindow("xtszForm", [&](QDialog *d) {
        auto *w = static_cast<TxtszForm *>(d);
        for (int i = 0; i < w->PageControl1->count(); ++i)
            pages << w->PageControl1->tabText(i);
        QCOMPARE(w->PageControl1->currentIndex(), 0);
        QCOMPARE(w->Edit2->text(), QStringLiteral("6"));
        QCOMPARE(w->Edit1->text(), QStringLiteral("3"));
        QVERIFY(!w->CheckBox1->isChecked());
        // The one building inserted above; the row shows that the grid was filled on opening.
        QCOMPARE(w->DBGrid1->model()->rowCount(), 1);
        QCOMPARE(w->DBGrid1->columnWidth(2), 293);
        QCOMPARE(w->DBGrid2->columnWidth(4), 171);
        QCOMPARE(w->DBGrid5->columnWidth(4), 253);
        QCOMPARE(w->DBGrid7->columnWidth(0), 90);
        QCOMPARE(w->size(), QSize(760, 546));
        w->BitBtn12->click();
    });
    QVERIFY(WindowRegistry::run(QStringLiteral("系统设置")));
    // The titles were gathered inside the handler. Had it not run, the list would be empty and
    // this comparison would fail.
    QCOMPARE(pages, (QStringList{"楼宇设置", "房间设置", "月收费标准设置", "入住初始费设置", "特殊服务费设置",
                                 "阶段性费用设置", "数据字典", "系统参数"}));
    QVERIFY(!settingsData()->ADODS_lyxx->isOpen());
    QVERIFY(f->harness->unexpectedWindows.isEmpty());
    // A failed check above returns before this line, so a test that uses the registry can't count
    // on its predecessor having emptied it.
    WindowRegistry::clear();
}

void TestSettingsWindow::registersEveryWindow()
{
    WindowRegistry::clear();
    RegisterSettingsWindows();
    for (const QString name : {"xtszForm", "lyszForm", "lcszForm", "fjszForm", "hljbszForm", "csfyszForm", "tsfyszForm",
                               "jdfyszForm", "sjzdsForm", "xjxmsForm"})
        QVERIFY2(WindowRegistry::isRegistered(name), qPrintable(name));
    WindowRegistry::clear();
}

// A refused row expects the untouched values 4 and 5 in the last two columns. A saved row expects
// what the table holds afterwards, which can differ from the typed text.
void TestSettingsWindow::parameters_data()
{
    QTest::addColumn<QString>("beds");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("storedBeds");
    QTest::addColumn<int>("storedDays");
    // The kinds travel as int because the column is declared as int; parameters() casts the
    // recorded kind in the same way.
    const int error = int(Messages::Kind::Error), warning = int(Messages::Kind::Warning);
    const QString saved = QStringLiteral("系统参数保存成功！");
    QTest::newRow("0 beds refused") << "0" << "5" << "房间床位数最少是1！" << error << 4 << 5;
    QTest::newRow("9 beds refused") << "9" << "5" << "房间床位数最多是8，如有特殊需求请和开发商联系！" << warning << 4 << 5;
    // 8 is the highest accepted count and 9 the first one refused. A successful save is also
    // reported with the Warning kind.
    QTest::newRow("8 beds saved") << "8" << "5" << saved << warning << 8 << 5;
    QTest::newRow("empty beds saved as 1") << "" << "5" << saved << warning << 1 << 5;
    QTest::newRow("empty days saved as 1") << "3" << "" << saved << warning << 3 << 1;
    // Zero and empty are different inputs for the days: 0 is stored as 0, while the empty field in
    // the row before becomes 1.
    QTest::newRow("0 days saved") << "3" << "0" << saved << warning << 3 << 0;
}

void TestSettingsWindow::parameters()
{
    QFETCH(QString, beds);
    QFETCH(QString, days);
    QFETCH(QString, message);
    QFETCH(int, kind);
    QFETCH(int, storedBeds);
    QFETCH(int, storedDays);
    TxtszForm *w = f->open();
    w->PageControl1->setCurrentIndex(7);
    w->Edit2->setText(beds);
    w->Edit1->setText(days);
    // Unticked in each row, so the reminder flag shows whether the update ran: 0 after a save,
    // still 1 after a refusal.
    w->CheckBox1->setChecked(false);
    w->BitBtn11->click();
    QCOMPARE(f->messageTexts(), QStringList{message});
    // Indexing is fine here because the comparison before it returns unless exactly one message
    // was recorded.
    QCOMPARE(int(f->harness->messages[0].kind), kind);
    QCOMPARE(f->harness->scalar("select [最多床位] from [系统参数]").toInt(), storedBeds);
    QCOMPARE(f->harness->scalar("select [退费天数] from [系统参数]").toInt(), storedDays);
    const bool written = message == QStringLiteral("系统参数保存成功！");
    QCOMPARE(f->harness->scalar("select [每日提醒] from [系统参数]").toInt(), written ? 0 : 1);
    // The maximum held in memory must follow the table in both outcomes: 8 after saving 8, still 4
    // after 9 was refused.
    QCOMPARE(maxBedsPerRoom(), storedBeds);
    QCOMPARE(w->PageControl1->currentIndex(), 7);
    // The window's own focusWidget() is asked, which works without the window being shown or
    // active.
    if (!written)
        QCOMPARE(w->focusWidget(), w->Edit2);
}

void TestSettingsWindow::parametersWithoutTheirRow()
{
    // A database that lost its one parameter row: the update writes nothing and says so.
    f->harness->exec("delete from [系统参数]");
    TxtszForm *w = f->open();
    w->Edit2->setText(QStringLiteral("6"));
    w->BitBtn11->click();
    QCOMPARE(f->messageTexts(), QStringList{"系统参数表中没有记录，系统参数没有保存！"});
    QCOMPARE(int(f->harness->messages[0].kind), int(Messages::Kind::Error));
    // The typed 6 reached no row, so the maximum in memory must stay at 4 and not run ahead of the
    // database.
    QCOMPARE(maxBedsPerRoom(), 4);
}

void TestSettingsWindow::savedMaximumAppliesToNextGrids()
{
    f->building("A1", "松鹤楼");
    f->floor("A1", "F1", "一层");
    f->room("A1", "一层", "101", {"空闲", "空闲", "空闲", "空闲", "空闲", "空闲"});
    // Set before the window opens, so the room page builds its grid for six beds.
    setMaxBedsPerRoom(6);
    TxtszForm *w = f->open();
    w->Edit2->setText(QStringLiteral("3"));
    w->BitBtn11->click();
    // The open page keeps its columns until its grid is reopened; every grid opened
    // afterwards shows 3.
    QVERIFY(!w->DBGrid3->isColumnHidden(10));
    QTableView picker;
    OpenRoomGrid(&picker);
    QVERIFY(!picker.isColumnHidden(7));
    QVERIFY(picker.isColumnHidden(8));
    // A 6-bed room saved afterwards raises it again; the parameter page still shows 3.
    f->harness->onWindow("fjszForm", [](QDialog *) { fjszForm->BitBtn1->click(); });
    w->BitBtn9->click();
    // The raise must reach both the memory and the table, or the two would disagree at the next
    // start.
    QCOMPARE(maxBedsPerRoom(), 6);
    QCOMPARE(f->harness->scalar("select [最多床位] from [系统参数]").toInt(), 6);
    QCOMPARE(w->Edit2->text(), QStringLiteral("3"));
}

void TestSettingsWindow::enterOrderOnParameterPage()
{
    TxtszForm *w = f->open();
    w->PageControl1->setCurrentIndex(7);
    w->show();
    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // checks need this wait.
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->Edit2->setFocus();
    QWidget *order[] = {w->Edit2, w->Edit1, w->CheckBox1};
    // Two Enters for three controls: the last one is only checked for having received the focus.
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(QApplication::focusWidget(), order[i]);
        QTest::keyClick(order[i], Qt::Key_Return);
    }
    QCOMPARE(QApplication::focusWidget(), order[2]);
    // An emptied count becomes 1 when it loses the focus.
    w->Edit2->setFocus();
    w->Edit2->clear();
    QTest::keyClick(w->Edit2, Qt::Key_Return);
    QCOMPARE(w->Edit2->text(), QStringLiteral("1"));
    // Only digits are taken.
    w->Edit1->clear();
    // The letter and the minus sign are dropped one by one as they are typed, leaving 12. Real key
    // events are needed, since setText() bypasses a validator.
    QTest::keyClicks(w->Edit1, QStringLiteral("1a-2"));
    QCOMPARE(w->Edit1->text(), QStringLiteral("12"));
    w->hide();
}

// Each list holds object names in the order Enter should visit them, starting at the field that
// gets the focus first and ending at BitBtn1.
void TestSettingsWindow::enterOrderInEditors_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("building") << "lyszForm" << QStringList{"Edit1", "Edit2", "Edit3", "BitBtn1"};
    QTest::newRow("floor") << "lcszForm" << QStringList{"ComboBox1", "Edit1", "Edit2", "Edit3", "Edit4", "BitBtn1"};
    QTest::newRow("room") << "fjszForm"
                          << QStringList{"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4", "Edit1", "Edit2", "Edit3",
                                         "CheckBox1", "BitBtn1"};
    QTest::newRow("level") << "hljbszForm"
                           << QStringList{"Edit1", "CurrencyEdit1", "CurrencyEdit2", "CurrencyEdit3", "CurrencyEdit4",
                                          "Edit2", "BitBtn1"};
    QTest::newRow("initial fee") << "csfyszForm" << QStringList{"Edit1", "Edit2", "CheckBox1", "CurrencyEdit1", "Edit3", "BitBtn1"};
    // Enter leaves a date field too.
    QTest::newRow("stage fee") << "jdfyszForm"
                               << QStringList{"Edit1", "Edit2", "DateEdit1", "DateEdit2", "CurrencyEdit1", "Edit3", "BitBtn1"};
    QTest::newRow("cash-book item") << "xjxmsForm" << QStringList{"ComboBox1", "Edit1", "BitBtn1"};
}

void TestSettingsWindow::enterOrderInEditors()
{
    QFETCH(QString, editor);
    QFETCH(QStringList, order);
    f->building("A1", "松鹤楼");
    f->open();
    fjszForm->PrepareAdd();
    QWidget *window = nullptr;
    // The editors are looked up by object name among the fixture's windows; a misspelt name leaves
    // the pointer null and stops the test at the check below.
    for (QWidget *w : f->windows)
        if (w->objectName() == editor)
            window = w;
    QVERIFY(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window));
    window->findChild<QWidget *>(order[0])->setFocus();
    QStringList visited;
    for (int i = 0; i < order.size(); ++i) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        visited << focus->objectName();
        // No Enter is sent to the last control, BitBtn1, because that could press it and start a
        // save. A list of four names thus takes three key presses.
        if (i + 1 < order.size())
            QTest::keyClick(focus, Qt::Key_Return);
    }
    QCOMPARE(visited, order);
    window->hide();
}

void TestSettingsWindow::closeBoxClosesDatasets()
{
    f->building("A1", "松鹤楼");
    f->room("A1", "", "101", {"空闲"});
    TxtszForm *w = f->open();
    // No building has this name, so the filter hides the only room. The zero row count that
    // follows proves the filter is in force before the window closes.
    SetRoomTreeFilter(QStringLiteral("别的楼"));
    QCOMPARE(nurvoDMForm->ADODS_fjxx->rowCount(), 0);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->close();
    QVERIFY(!w->isVisible());
    TsettingsData *d = settingsData();
    // Closing has to reach the datasets of the other pages, the room dataset in nurvoDMForm and a
    // dictionary dataset as well, not just the page on view.
    for (Dataset *ds : {d->ADODS_lyxx, d->ADODS_lcxx, d->ADODS_hljbxx, d->ADODS_csfyxx, d->ADODS_tsfyxx, d->ADODS_jdfyxx,
                        nurvoDMForm->ADODS_fjxx, d->dictionary(19)})
        QVERIFY2(!ds->isOpen(), qPrintable(ds->name()));
    QTableView grid;
    OpenRoomGrid(&grid);
    // The room is back, so the filter set above did not survive the closing and can't empty a grid
    // opened later.
    QCOMPARE(grid.model()->rowCount(), 1);
}

QTEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
