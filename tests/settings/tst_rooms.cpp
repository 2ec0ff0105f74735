// Rooms and bed slots: the room editor, the room page's deletes and tree filter, the room
// grid's layout and bed colours, and the statements that write one bed.
#include "settingsfixture.h"

#include "settings/roomgrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>

// Follows a room's eight bed slots from the editor into the table and on to the painted cells of
// the grid. init gives a test one building with two floors and two small dictionaries, so the
// editor's boxes have something to offer. Rooms then come either from the fixture as ready rows or
// through addRoom, which goes through the editor. The largest bed count exists twice, stored in
// [系统参数] and held in the program, and it decides how many bed columns the grid shows. Two tests
// make one statement fail with a database trigger and check that nothing of the operation remains.
class TestRooms : public QObject {
    Q_OBJECT
private slots:
    // bedColoursOnScreen reads single pixels, so one fixed style is used on every platform. A
    // native style may paint cells and text differently.
    void initTestCase() { QApplication::setStyle(QStyleFactory::create("Fusion")); }
    void init();
    void cleanup() { delete f; }

    void newRoomSlots_data();
    void newRoomSlots();
    void modifyKeepsOccupants_data();
    void modifyKeepsOccupants();
    void refusals_data();
    void refusals();
    void emptyBedCountSavesOne();
    void bedCountRaisesMaximum_data();
    void bedCountRaisesMaximum();
    void roomSaveIsAllOrNothing();
    void buildingDeleteIsAllOrNothing();
    void bedInUse_data();
    void bedInUse();
    void deleteFreeRoom();
    void continueAdding();
    void treeFilter_data();
    void treeFilter();
    void gridLayout();
    void bedColoursOnScreen();
    void bedStatements();
    void heldBedsPerRoom_data();
    void heldBedsPerRoom();

private:
    // Opens the room editor to add, lets fill change it, and presses "确定".
    void addRoom(const std::function<void()> &fill);
    QStringList bedStates(const QString &room);

    SettingsFixture *f = nullptr;
};

// The order of these rows matters. New rooms start with the first floor and the first type, and
// several tests choose index 1 to get 二层 or 朝北.
void TestRooms::init()
{
    f = new SettingsFixture;
    f->building("A1", "松鹤楼");
    f->floor("A1", "F1", "一层");
    f->floor("A1", "F2", "二层");
    f->harness->exec("insert into [房间类型]([内容]) values('单间'),('套间')");
    f->harness->exec("insert into [房间朝向]([内容]) values('朝南'),('朝北')");
}

void TestRooms::addRoom(const std::function<void()> &fill)
{
    // A grid without a model means that the window has not been prepared in this test, so it is
    // opened first. Otherwise the window is used as it stands.
    TxtszForm *w = xtszForm->DBGrid3->model() ? xtszForm : f->open();
    f->harness->onWindow("fjszForm", [&](QDialog *) {
        // Unticked so that the editor closes after a successful save. This comes before fill,
        // which can still change it.
        fjszForm->CheckBox1->setChecked(false);
        fill();
        fjszForm->BitBtn1->click();
    });
    w->BitBtn8->click();
}

// Returns eight entries whatever the room's bed count. Slots are numbered from 1, so bed 1 is at
// index 0 of the list.
QStringList TestRooms::bedStates(const QString &room)
{
    QStringList out;
    for (int bed = 1; bed <= 8; ++bed)
        out << f->slot(room, bed);
    return out;
}

void TestRooms::newRoomSlots_data()
{
    QTest::addColumn<QString>("beds");
    QTest::addColumn<QStringList>("expected");
    const QString free = QStringLiteral("空闲");
    // 1 and 8 are the ends of the allowed range. Slots up to the count become 空闲 and the rest are
    // stored as an empty text.
    QTest::newRow("1") << "1" << QStringList{free, "", "", "", "", "", "", ""};
    QTest::newRow("3") << "3" << QStringList{free, free, free, "", "", "", "", ""};
    QTest::newRow("8") << "8" << QStringList{free, free, free, free, free, free, free, free};
}

void TestRooms::newRoomSlots()
{
    QFETCH(QString, beds);
    QFETCH(QStringList, expected);
    addRoom([&] {
        // The editor must preselect the first floor and the first type by itself. A failed check
        // leaves this lambda only, and addRoom still presses the save button.
        QCOMPARE(fjszForm->ComboBox1->currentText(), QStringLiteral("松鹤楼"));
        QCOMPARE(fjszForm->ComboBox2->currentText(), QStringLiteral("一层"));
        QCOMPARE(fjszForm->ComboBox3->currentText(), QStringLiteral("单间"));
        fjszForm->ComboBox4->setCurrentIndex(1);
        fjszForm->Edit1->setText(QStringLiteral(" 101 "));
        fjszForm->Edit2->setText(beds);
        fjszForm->Edit3->setText(QStringLiteral("靠电梯"));
    });
    QVERIFY(f->harness->messages.isEmpty());
    QCOMPARE(bedStates("101"), expected);
    // The number was entered as " 101 ", and bedStates has already found it as 101, so it is
    // stored trimmed. One Null among the joined columns would make this whole text Null.
    QCOMPARE(f->harness->scalar("select [楼宇编号]||[楼层]||[类型]||[朝向]||[说明]||[床位数] from [房间信息]").toString(),
             QStringLiteral("A1一层单间朝北靠电梯") + beds);
    // Occupants are '' and never Null.
    QCOMPARE(f->harness->count("[房间信息]", "[合同1]='' and [合同2]='' and [合同3]='' and [合同4]='' and [合同5]='' "
                                            "and [合同6]='' and [合同7]='' and [合同8]=''"),
             1);
}

void TestRooms::modifyKeepsOccupants_data()
{
    QTest::addColumn<QString>("beds");
    QTest::addColumn<QStringList>("expected");
    const QString free = QStringLiteral("空闲");
    // Slots 3 and 4 lose their state when the count shrinks to 2. Going up to 6 instead fills
    // slots 5 and 6 with 空闲.
    QTest::newRow("4 to 2") << "2" << QStringList{free, free, "", "", "", "", "", ""};
    QTest::newRow("4 to 6") << "6" << QStringList{free, free, free, free, free, free, "", ""};
}

void TestRooms::modifyKeepsOccupants()
{
    QFETCH(QString, beds);
    QFETCH(QStringList, expected);
    f->room("A1", "二层", "201", {"空闲", "空闲", "空闲", "空闲"});
    // Slot 3 is given an occupant's text although its bed is free. With the count cut to 2 the
    // slot lies outside the room, and the text must still be there, so a modify may change the
    // states but not the occupant columns.
    f->harness->exec("update [房间信息] set [合同3]='旧住户'");
    TxtszForm *w = f->open();
    f->harness->onWindow("fjszForm", [&](QDialog *d) {
        QVERIFY(!fjszForm->Edit1->isEnabled());
        // isHidden reports that the box itself was hidden, whereas isVisible would also be false
        // if just the window were not shown.
        QVERIFY(fjszForm->CheckBox1->isHidden());
        QCOMPARE(fjszForm->ComboBox2->currentText(), QStringLiteral("二层"));
        QCOMPARE(fjszForm->Edit2->text(), QStringLiteral("4"));
        fjszForm->Edit2->setText(beds);
        fjszForm->BitBtn1->click();
        QVERIFY(!d->isVisible());
    });
    w->BitBtn9->click();
    QCOMPARE(bedStates("201"), expected);
    QCOMPARE(f->harness->scalar("select [合同3] from [房间信息]").toString(), QStringLiteral("旧住户"));
}

void TestRooms::refusals_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("beds");
    QTest::addColumn<bool>("noFloor");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("focus");
    const int error = int(Messages::Kind::Error), warning = int(Messages::Kind::Warning);
    QTest::newRow("blank room number") << "  " << "2" << false << "房间号不能为空！" << error << "Edit1";
    QTest::newRow("no floor chosen") << "102" << "2" << true << "所属楼层不能为空！" << error << "ComboBox2";
    // Room numbers are unique over all buildings.
    QTest::newRow("room number exists") << "101" << "2" << false << "房间号不能重复！" << error << "Edit1";
    QTest::newRow("0 beds") << "102" << "0" << false << "房间床位数最少是1！" << error << "Edit2";
    // The two limits differ in kind: 0 beds is an error, 9 beds a warning. Both keep the room from
    // being saved and put the focus back on the bed count.
    QTest::newRow("9 beds") << "102" << "9" << false << "房间床位数最多是8，如有特殊需求请和开发商联系！" << warning << "Edit2";
}

void TestRooms::refusals()
{
    QFETCH(QString, room);
    QFETCH(QString, beds);
    QFETCH(bool, noFloor);
    QFETCH(QString, message);
    QFETCH(int, kind);
    QFETCH(QString, focus);
    f->building("B1", "翠柏楼");
    // Room 101 belongs to B1, while the editor adds to A1, so the duplicate row shows that the
    // check looks beyond the chosen building.
    f->room("B1", "", "101", {"空闲"});
    TxtszForm *w = f->open();
    f->harness->onWindow("fjszForm", [&](QDialog *d) {
        fjszForm->CheckBox1->setChecked(false);
        // The editor preselects a floor, so the missing choice has to be made by clearing the box
        // with -1.
        if (noFloor)
            fjszForm->ComboBox2->setCurrentIndex(-1);
        fjszForm->Edit1->setText(room);
        fjszForm->Edit2->setText(beds);
        fjszForm->BitBtn1->click();
        QVERIFY(d->isVisible());
        QCOMPARE(d->focusWidget()->objectName(), focus);
    });
    w->BitBtn8->click();
    QCOMPARE(f->messageTexts(), QStringList{message});
    QCOMPARE(int(f->harness->messages[0].kind), kind);
    // The one row left is the seeded room, so none of the refused saves got through.
    QCOMPARE(f->harness->count("[房间信息]"), 1);
}

// An empty count is not refused as "0" is. It is saved as 1, and the first slot is set to match.
void TestRooms::emptyBedCountSavesOne()
{
    addRoom([] {
        fjszForm->Edit1->setText(QStringLiteral("101"));
        fjszForm->Edit2->clear();
    });
    QCOMPARE(f->harness->scalar("select [床位数] from [房间信息]").toInt(), 1);
    QCOMPARE(f->slot("101", 1), QStringLiteral("空闲"));
}

void TestRooms::bedCountRaisesMaximum_data()
{
    QTest::addColumn<QString>("beds");
    QTest::addColumn<int>("maximum");
    // The maximum only grows here: 8 is above the 4 set by the fixture and replaces it, while 3 is
    // below and leaves it at 4.
    QTest::newRow("8 beds raise 4 to 8") << "8" << 8;
    QTest::newRow("3 beds change nothing") << "3" << 4;
}

void TestRooms::bedCountRaisesMaximum()
{
    QFETCH(QString, beds);
    QFETCH(int, maximum);
    addRoom([&] {
        fjszForm->Edit1->setText(QStringLiteral("101"));
        fjszForm->Edit2->setText(beds);
    });
    // The stored and the held maximum are checked separately, because a save that changed just one
    // of them would leave the grid and the database apart.
    QCOMPARE(f->harness->scalar("select [最多床位] from [系统参数]").toInt(), maximum);
    QCOMPARE(maxBedsPerRoom(), maximum);
    // The grid was reopened after the save: bed columns 1..maximum are shown.
    QTableView *grid = xtszForm->DBGrid3;
    // Bed n is in grid column 4 + n, so bed 1 is column 5 and bed 8 is column 12. With a maximum
    // of 4, columns 9 to 12 are hidden.
    for (int bed = 1; bed <= 8; ++bed)
        QCOMPARE(grid->isColumnHidden(4 + bed), bed > maximum);
}

void TestRooms::roomSaveIsAllOrNothing()
{
    // The parameter update is the last of the three statements: failing there must take the
    // room row and its slots with it.
    QVERIFY(f->harness->exec("create trigger refuse before update on [系统参数] begin select raise(abort,'refused'); end"));
    addRoom([] {
        fjszForm->Edit1->setText(QStringLiteral("101"));
        // The count must be above 4. Otherwise the maximum would not need raising, and the trigger
        // on the parameter table would have nothing to stop.
        fjszForm->Edit2->setText(QStringLiteral("6"));
    });
    QCOMPARE(f->harness->count("[房间信息]"), 0);
    // The held maximum must stay at 4 too, so it may change only once the database has accepted
    // the whole save.
    QCOMPARE(maxBedsPerRoom(), 4);
    QCOMPARE(f->harness->messages.size(), 1); // the database error
}

void TestRooms::buildingDeleteIsAllOrNothing()
{
    f->room("A1", "一层", "101", {"空闲"});
    // Makes the deletion of the rooms fail. The floors and the building must then still be there,
    // whichever of the deletes was run first.
    QVERIFY(f->harness->exec("create trigger refuse before delete on [房间信息] begin select raise(abort,'refused'); end"));
    TxtszForm *w = f->open();
    w->BitBtn3->click();
    QCOMPARE(f->harness->count("[楼层信息]"), 2);
    QCOMPARE(f->harness->count("[楼宇信息]"), 1);
    QCOMPARE(w->DBGrid1->model()->rowCount(), 1);
}

void TestRooms::bedInUse_data()
{
    QTest::addColumn<QStringList>("beds");
    QTest::addColumn<bool>("inUse");
    // One bed that is neither free nor blank is enough: the free first bed does not make up for
    // the reserved second one.
    QTest::newRow("reserved only") << QStringList{"空闲", "预约"} << true;
    QTest::newRow("trial") << QStringList{"试住"} << true;
    QTest::newRow("free and absent") << QStringList{"空闲", ""} << false;
}

void TestRooms::bedInUse()
{
    QFETCH(QStringList, beds);
    QFETCH(bool, inUse);
    f->room("A1", "一层", "101", beds);
    TxtszForm *w = f->open();
    // Closes the editor without saving where it does open. In the rows with a bed in use it must
    // not open, which shownWindows confirms.
    f->harness->onWindow("fjszForm", [](QDialog *d) { d->reject(); });
    w->BitBtn9->click();
    QCOMPARE(f->harness->shownWindows.contains("fjszForm"), !inUse);
    // Declines the question in the free row, so the room count stays at 1 in every row. Where a
    // bed is in use the refusal comes before any question.
    f->harness->answers = {false};
    w->BitBtn10->click();
    const QStringList expected = inUse ? QStringList{"该房间有床位正在使用，不能修改！", "该房间有床位正在使用，不能删除！"}
                                       : QStringList{"确定删除该房间吗？"};
    QCOMPARE(f->messageTexts(), expected);
    QCOMPARE(f->harness->count("[房间信息]"), 1);
}

void TestRooms::deleteFreeRoom()
{
    f->room("A1", "一层", "101", {"空闲"});
    f->room("A1", "一层", "102", {"空闲"});
    TxtszForm *w = f->open();
    // No answer is queued and the room is still deleted, so the harness agrees to a question by
    // default. The row acted on is the first one, 101.
    w->BitBtn10->click();
    QCOMPARE(f->harness->scalar("select [房间] from [房间信息]").toString(), QStringLiteral("102"));
    QCOMPARE(w->DBGrid3->model()->rowCount(), 1);
}

void TestRooms::continueAdding()
{
    TxtszForm *w = f->open();
    QStringList stillOpen;
    f->harness->onWindow("fjszForm", [&](QDialog *d) {
        QVERIFY(fjszForm->CheckBox1->isVisible());
        // With the box ticked a save keeps the editor open, confirms with a message and clears the
        // room number alone. Floor, bed count and note are set once here and must carry over to
        // all three rooms.
        fjszForm->CheckBox1->setChecked(true);
        fjszForm->ComboBox2->setCurrentIndex(1);
        fjszForm->Edit2->setText(QStringLiteral("2"));
        fjszForm->Edit3->setText(QStringLiteral("新装修"));
        for (const QString room : {"301", "302", "303"}) {
            // Checked at the start of each round, so it covers the fresh editor as well as the
            // clearing after 301 and after 302.
            QVERIFY(fjszForm->Edit1->text().isEmpty());
            fjszForm->Edit1->setText(room);
            fjszForm->BitBtn1->click();
            if (d->isVisible())
                stillOpen << room;
        }
        QCOMPARE(d->focusWidget(), fjszForm->Edit1);
    });
    w->BitBtn8->click();
    QCOMPARE(stillOpen, (QStringList{"301", "302", "303"}));
    QCOMPARE(f->messageTexts(), (QStringList{"房间号：301已添加成功！", "房间号：302已添加成功！", "房间号：303已添加成功！"}));
    // Counts by the carried-over values: a field reset between two saves would leave fewer than 3
    // matching rooms.
    QCOMPARE(f->harness->count("[房间信息]", "[楼层]='二层' and [床位数]=2 and [说明]='新装修'"), 3);
    QCOMPARE(w->DBGrid3->model()->rowCount(), 3);
}

void TestRooms::treeFilter_data()
{
    QTest::addColumn<int>("building");
    QTest::addColumn<int>("floor"); // -1: the building node
    QTest::addColumn<QStringList>("rooms");
    // Room 103 is on 拆除层, which has no floor row and thus no node. The building node filters by
    // building alone and so still lists it.
    QTest::newRow("building node: also a room of a floor no longer listed") << 0 << -1 << QStringList{"101", "102", "103"};
    QTest::newRow("floor node") << 0 << 0 << QStringList{"101"};
    // Read as a pattern, O'Neil%楼 would also match O'Neil楼, since % can stand for nothing, and
    // room 301 of C1 would appear. Just 201 may be listed, so the name has to be compared
    // literally.
    QTest::newRow("name with a quote and %") << 1 << -1 << QStringList{"201"};
    QTest::newRow("floor with a quote") << 1 << 0 << QStringList{"201"};
    // This floor is called % and has no rooms. Taken as a wildcard it would match 一'层 and bring up
    // 201.
    QTest::newRow("floor named like a wildcard") << 1 << 1 << QStringList{};
}

void TestRooms::treeFilter()
{
    QFETCH(int, building);
    QFETCH(int, floor);
    QFETCH(QStringList, rooms);
    f->building("B1", "O'Neil%楼");
    f->building("C1", "O'Neil楼");
    f->floor("B1", "F5", "一'层");
    f->floor("B1", "F6", "%");
    f->room("A1", "一层", "101", {"空闲"});
    f->room("A1", "二层", "102", {"空闲"});
    f->room("A1", "拆除层", "103", {"空闲"});
    f->room("B1", "一'层", "201", {"空闲"});
    // Has the same floor name as room 201, so the floor filter must look at the building as well.
    f->room("C1", "一'层", "301", {"空闲"});
    TxtszForm *w = f->open();
    QTreeWidgetItem *node = w->TreeView1->topLevelItem(building);
    if (floor >= 0)
        node = node->child(floor);
    // The tree's page must be in front and the window shown before the click, or the node would
    // have no place on screen to hit.
    w->PageControl1->setCurrentIndex(1);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTest::mouseClick(w->TreeView1->viewport(), Qt::LeftButton, {}, w->TreeView1->visualItemRect(node).center());
    QStringList shown;
    for (int r = 0; r < w->DBGrid3->model()->rowCount(); ++r)
        shown << w->DBGrid3->model()->index(r, 2).data().toString();
    QCOMPARE(shown, rooms);
    // The filter survives a reopening of the grid, and is gone after the window closes.
    OpenRoomGrid(w->DBGrid3);
    // Reopening has to keep the filter, because a save in the room editor reopens this grid as
    // well.
    QCOMPARE(w->DBGrid3->model()->rowCount(), rooms.size());
    w->BitBtn12->click();
    QVERIFY(!w->isVisible());
    f->open();
    // All five rooms are back, so preparing the window again starts without the earlier choice in
    // the tree.
    QCOMPARE(w->DBGrid3->model()->rowCount(), 5);
}

void TestRooms::gridLayout()
{
    f->room("A1", "一层", "9", {"空闲"});
    f->room("A1", "一层", "10", {"空闲", "空闲", "空闲", "空闲"});
    // The number 无此楼 matches no building row. The grid takes the building's name from that table,
    // so the room drops out of the list.
    f->harness->exec("insert into [房间信息]([楼宇编号],[房间]) values('无此楼','999')");
    // Set before the grid is opened, since opening is what decides which bed columns are visible.
    setMaxBedsPerRoom(2);
    QTableView grid;
    OpenRoomGrid(&grid);
    // Room numbers sort as text; a room of no building is not listed.
    QCOMPARE(grid.model()->rowCount(), 2);
    QCOMPARE(grid.model()->index(0, 2).data().toString(), QStringLiteral("10"));
    QCOMPARE(grid.model()->columnCount(), 23);
    // The first five columns describe the room, and the two of width 35 are beds 1 and 2, the
    // number allowed by the maximum above.
    const QList<int> widths{65, 45, 65, 55, 55, 35, 35};
    for (int c = 0; c < widths.size(); ++c) {
        QVERIFY(!grid.isColumnHidden(c));
        QCOMPARE(grid.columnWidth(c), widths[c]);
    }
    // Columns 7 to 12 are beds 3 to 8. They stay in the model and are merely hidden, so column
    // positions do not shift with the maximum.
    for (int c = 7; c <= 12; ++c)
        QVERIFY(grid.isColumnHidden(c));
    QCOMPARE(grid.columnWidth(13), 150);
    for (int c = 14; c <= 22; ++c)
        QVERIFY(grid.isColumnHidden(c));
    QCOMPARE(grid.selectionBehavior(), QAbstractItemView::SelectItems);
    // A filter its caller set stays in force across the next reopening.
    nurvoDMForm->ADODS_fjxx->setFilter(Dataset::conditions({{QStringLiteral("房间"), QStringLiteral("9"), true}}));
    OpenRoomGrid(&grid);
    QCOMPARE(grid.model()->rowCount(), 1);
    QCOMPARE(grid.model()->index(0, 2).data().toString(), QStringLiteral("9"));
}

void TestRooms::bedColoursOnScreen()
{
    // Five states and a blank sixth slot. Bed 7 is not in the list at all, and both it and the
    // blank one are expected to be white.
    f->room("A1", "一层", "101", {"空闲", "使用", "预约", "请假", "试住", ""});
    setMaxBedsPerRoom(8);
    TxtszForm *w = f->open();
    w->PageControl1->setCurrentIndex(1);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTableView *grid = w->DBGrid3;
    // Puts the current cell on the room number, so that no highlight or focus frame lies over the
    // bed cells being measured.
    grid->setCurrentIndex(grid->model()->index(0, 2));
    const QImage img = grid->viewport()->grab().toImage();
    const QList<QColor> expected{QColor(0, 128, 0), QColor(255, 0, 0), QColor(0, 0, 255), QColor(128, 0, 128),
                                 QColor(255, 0, 255), QColor(255, 255, 255), QColor(255, 255, 255)};
    for (int bed = 1; bed <= expected.size(); ++bed) {
        const QRect cell = grid->visualRect(grid->model()->index(0, 4 + bed));
        // Samples near the right edge at half height, away from the text and clear of the grid
        // line.
        const QColor spot(img.pixel(cell.right() - 3, cell.top() + cell.height() / 2));
        QCOMPARE(spot, expected[bed - 1]);
        QCOMPARE(BedStateColour(grid->model()->index(0, 4 + bed).data().toString()), expected[bed - 1]);
        // The state's text is drawn in white on the colour.
        if (bed <= 5) {
            // Looks for one pure white pixel inside the cell, leaving out the border. Smoothed
            // letter edges are blends of two colours, so a single full match is enough. Blank beds
            // are skipped, as their white background would pass without any text.
            bool white = false;
            for (int x = cell.left() + 1; x < cell.right() - 1 && !white; ++x)
                for (int y = cell.top() + 1; y < cell.bottom() - 1 && !white; ++y)
                    white = QColor(img.pixel(x, y)) == Qt::white;
            QVERIFY2(white, qPrintable(QStringLiteral("bed %1").arg(bed)));
        }
    }
    w->hide();
}

void TestRooms::bedStatements()
{
    // The bed number becomes part of the column names, while state, occupant and room stay
    // parameters. That makes the range check on the number necessary before any text is built.
    QCOMPARE(BedSlots::setStateAndOccupantSql(3), QStringLiteral("update [房间信息] set [3床]=:zt,[合同3]=:ht where [房间]=:fj"));
    // 0 and 9 lie just outside the slots, and the result is an empty text instead of a statement
    // naming a column that does not exist.
    QVERIFY(BedSlots::setStateSql(0).isEmpty());
    QVERIFY(BedSlots::setStateSql(9).isEmpty());
    QCOMPARE(BedSlots::bedNumber(QStringLiteral("8")), std::optional<int>(8));
    // The whole text must be one digit from 1 to 8. "1'" is refused despite its valid first
    // character, and "10" despite starting with 1.
    for (const QString bad : {"0", "9", "1'", "10", ""})
        QCOMPARE(BedSlots::bedNumber(bad), std::optional<int>());
    f->room("A1", "一层", "101", {"空闲", "空闲"});
    QVERIFY(BedSlots::setStateAndOccupant(QStringLiteral("101"), 2, QStringLiteral("预约"), QStringLiteral("7")));
    QVERIFY(BedSlots::setState(QStringLiteral("101"), 1, QStringLiteral("请假")));
    // A bed out of range is reported as false, and the states read back afterwards show the two
    // earlier writes and nothing else.
    QVERIFY(!BedSlots::setState(QStringLiteral("101"), 9, QStringLiteral("使用")));
    QCOMPARE(bedStates("101").mid(0, 3), (QStringList{"请假", "预约", ""}));
    QCOMPARE(f->harness->scalar("select [合同2] from [房间信息]").toString(), QStringLiteral("7"));
}

void TestRooms::heldBedsPerRoom_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("held");
    QTest::newRow("0") << QVariant(0) << 1;
    QTest::newRow("-3") << QVariant(-3) << 1;
    QTest::newRow("6") << QVariant(6) << 6;
    // Numbers are brought into the range 1 to 8, so 12 becomes 8, and 0 and -3 become 1.
    QTest::newRow("12") << QVariant(12) << 8;
    QTest::newRow("null") << QVariant() << 4;
    // Text that is no number falls back to 4, as Null does. Treating it as 0 would have given 1,
    // so a failed conversion is kept apart from a real zero.
    QTest::newRow("text") << QVariant("many") << 4;
}

void TestRooms::heldBedsPerRoom()
{
    QFETCH(QVariant, stored);
    QFETCH(int, held);
    // The leading :: is needed because this test method has the same name and would hide the free
    // function.
    QCOMPARE(::heldBedsPerRoom(stored), held);
    f->harness->exec("update [系统参数] set [最多床位]=:v", {{"v", stored}});
    // Sends the same value through the database, so reading the stored setting has to follow the
    // same limits and the same fallback.
    QCOMPARE(readMaxBedsPerRoom(), held);
}

QTEST_MAIN(TestRooms)
#include "tst_rooms.moc"
