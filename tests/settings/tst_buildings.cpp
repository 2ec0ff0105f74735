// Buildings and floors through the settings window and its two editors.
#include "settingsfixture.h"

#include "settings/roomgrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

// Drives the building and floor pages by pressing the settings window's own buttons and then
// compares the tables, the grids, the tree and the messages. Most tests seed rows, open the
// window, register with onWindow what to do inside the editor, and click the button that brings
// the editor up. The handler and any queued answers must be in place before that click, because
// the checks that follow it count on the editor being finished. init and cleanup run around each
// data row too, so no row sees what another one saved.
class TestBuildings : public QObject {
    Q_OBJECT
private slots:
    void init() { f = new SettingsFixture; }
    void cleanup() { delete f; }

    void addBuildingAndFloorShowEverywhere();
    void buildingRefusals_data();
    void buildingRefusals();
    void floorRefusals_data();
    void floorRefusals();
    void renameShowsInEveryGridAndTree();
    void deleteBuilding_data();
    void deleteBuilding();
    void deleteFloorKeepsItsRooms();
    void sameNameBuildingsShareFloorsInTree();

private:
    SettingsFixture *f = nullptr;
};

// The second half builds on the first: the floor editor can offer 松鹤楼 only because the building
// editor has just saved it.
void TestBuildings::addBuildingAndFloorShowEverywhere()
{
    TxtszForm *w = f->open();
    f->harness->onWindow("lyszForm", [](QDialog *) {
        Harness::typeText(lyszForm->Edit1, QStringLiteral(" A1 "));
        Harness::typeText(lyszForm->Edit2, QStringLiteral("松鹤楼"));
        lyszForm->Edit3->setText(QStringLiteral("南院"));
        lyszForm->BitBtn1->click();
    });
    w->BitBtn1->click();
    // The number was typed as " A1 ", so this lookup finds the row only if it was stored trimmed.
    // A Null in either joined column would turn the whole result into Null and fail the
    // comparison.
    QCOMPARE(f->harness->scalar("select [楼宇名称]||'/'||[说明] from [楼宇信息] where [楼宇编号]='A1'").toString(),
             QStringLiteral("松鹤楼/南院"));
    QCOMPARE(w->DBGrid1->model()->rowCount(), 1);
    QCOMPARE(w->TreeView1->topLevelItemCount(), 1);

    f->harness->onWindow("lcszForm", [](QDialog *) {
        // A failing check in a handler returns from the handler alone. The failure is recorded,
        // but the test goes on after the click.
        QCOMPARE(lcszForm->ComboBox1->currentText(), QStringLiteral("松鹤楼"));
        lcszForm->Edit1->setText(QStringLiteral("F1"));
        lcszForm->Edit2->setText(QStringLiteral("一层"));
        lcszForm->Edit3->setText(QStringLiteral("王护工"));
        lcszForm->BitBtn1->click();
    });
    w->BitBtn4->click();
    QCOMPARE(f->harness->scalar("select [楼宇编号]||'/'||[楼层名称]||'/'||[主管护工] from [楼层信息]").toString(),
             QStringLiteral("A1/一层/王护工"));
    // The floor table holds the building's number, A1, while the grid shows its name in column 0.
    QCOMPARE(w->DBGrid2->model()->index(0, 0).data().toString(), QStringLiteral("松鹤楼"));
    QCOMPARE(w->TreeView1->topLevelItem(0)->child(0)->text(0), QStringLiteral("一层"));
    QVERIFY(f->harness->messages.isEmpty());
    QVERIFY(f->harness->unexpectedWindows.isEmpty());
}

void TestBuildings::buildingRefusals_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("blank number") << "   " << "松鹤楼" << "楼宇编号不能为空！" << "Edit1";
    QTest::newRow("blank name") << "A2" << "  " << "楼宇名称不能为空！" << "Edit2";
    QTest::newRow("both blank: number first") << "" << "" << "楼宇编号不能为空！" << "Edit1";
    QTest::newRow("number exists") << "A1" << "新楼" << "楼宇编号不能重复！" << "Edit1";
    QTest::newRow("number exists, other case") << "a1" << "新楼" << "楼宇编号不能重复！" << "Edit1";
}

// A1 is seeded for every row: it is what the two duplicate rows collide with, and it makes the
// final count of 1 mean that nothing was added.
void TestBuildings::buildingRefusals()
{
    QFETCH(QString, number);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    f->building("A1", "松鹤楼");
    TxtszForm *w = f->open();
    // Starts false and is checked outside the handler, so the test also fails if the editor never
    // came up.
    bool stayedOpen = false;
    f->harness->onWindow("lyszForm", [&](QDialog *d) {
        lyszForm->Edit1->setText(number);
        lyszForm->Edit2->setText(name);
        lyszForm->BitBtn1->click();
        stayedOpen = d->isVisible();
        // focusWidget gives the child that last asked for the focus inside this window, so the
        // check does not depend on the window being the active one.
        QCOMPARE(d->focusWidget()->objectName(), focus);
    });
    w->BitBtn1->click();
    QVERIFY(stayedOpen);
    // Comparing the whole list also proves that a single message appeared. With both fields blank,
    // the check of the number therefore has to end the save before the name is looked at.
    QCOMPARE(f->messageTexts(), QStringList{message});
    QCOMPARE(f->harness->messages[0].kind, Messages::Kind::Error);
    QCOMPARE(f->harness->count("[楼宇信息]"), 1);
}

void TestBuildings::floorRefusals_data()
{
    QTest::addColumn<bool>("withBuilding");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // The one row without seeded buildings. The building box is then empty, and that is reported
    // although the number and the name are both filled in.
    QTest::newRow("no building exists") << false << "F9" << "九层" << "所属楼宇不能为空！" << "ComboBox1";
    QTest::newRow("blank number") << true << " " << "九层" << "楼层编号不能为空！" << "Edit1";
    QTest::newRow("blank name") << true << "F9" << "" << "楼层名称不能为空！" << "Edit2";
    // Floor numbers are unique over every building, not only within one.
    QTest::newRow("number of another building's floor") << true << "F1" << "一层" << "楼层编号不能重复！" << "Edit1";
}

void TestBuildings::floorRefusals()
{
    QFETCH(bool, withBuilding);
    QFETCH(QString, number);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    if (withBuilding) {
        f->building("A1", "松鹤楼");
        f->building("B1", "翠柏楼");
        f->floor("A1", "F1", "一层");
    }
    TxtszForm *w = f->open();
    // 1 when the buildings are seeded, because F1 comes with them, and 0 otherwise, so the final
    // check compares with this and not with a fixed number.
    const int before = f->harness->count("[楼层信息]");
    f->harness->onWindow("lcszForm", [&](QDialog *d) {
        // Chooses the second building, B1, which has no floor of its own. In the last data row the
        // number F1 therefore collides with a floor of A1.
        if (withBuilding)
            lcszForm->ComboBox1->setCurrentIndex(1);
        lcszForm->Edit1->setText(number);
        lcszForm->Edit2->setText(name);
        lcszForm->BitBtn1->click();
        QVERIFY(d->isVisible());
        QCOMPARE(d->focusWidget()->objectName(), focus);
    });
    w->BitBtn4->click();
    QCOMPARE(f->messageTexts(), QStringList{message});
    QCOMPARE(f->harness->count("[楼层信息]"), before);
}

void TestBuildings::renameShowsInEveryGridAndTree()
{
    f->building("A1", "松鹤楼");
    f->floor("A1", "F1", "一层");
    f->room("A1", "一层", "101", {"空闲"});
    f->harness->exec("insert into [老人信息]([合同号],[楼宇]) values('010001','松鹤楼')");
    TxtszForm *w = f->open();
    f->harness->onWindow("lyszForm", [](QDialog *) {
        // Floors and rooms refer to their building by number, so the number is locked while
        // modifying. The name is stored once, which is why one save changes what all three grids
        // show.
        QVERIFY(!lyszForm->Edit1->isEnabled());
        QCOMPARE(lyszForm->Edit1->text(), QStringLiteral("A1"));
        lyszForm->Edit2->setText(QStringLiteral("长寿楼"));
        lyszForm->BitBtn1->click();
    });
    w->BitBtn2->click();
    const QString renamed = QStringLiteral("长寿楼");
    // The name is column 1 in the building grid but column 0 in the floor and room grids, where it
    // stands in for the number.
    QCOMPARE(w->DBGrid1->model()->index(0, 1).data().toString(), renamed);
    QCOMPARE(w->DBGrid2->model()->index(0, 0).data().toString(), renamed);
    QCOMPARE(w->DBGrid3->model()->index(0, 0).data().toString(), renamed);
    QCOMPARE(w->TreeView1->topLevelItem(0)->text(0), renamed);
    // Other records hold the name as text and keep the old one.
    QCOMPARE(f->harness->scalar("select [楼宇] from [老人信息]").toString(), QStringLiteral("松鹤楼"));
}

void TestBuildings::deleteBuilding_data()
{
    QTest::addColumn<QStringList>("beds102");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("buildingsLeft");
    const QString ask = QStringLiteral("此楼宇所属的楼层及房间信息将一起删除！真的要删除吗？");
    QTest::newRow("a reserved bed refuses and names the room")
        << QStringList{"空闲", "预约"} << true << QStringList{"该楼宇中有房间“102”正在使用，不能删除！"} << 2;
    QTest::newRow("a bed on leave refuses") << QStringList{"请假"} << true
                                            << QStringList{"该楼宇中有房间“102”正在使用，不能删除！"} << 2;
    QTest::newRow("all free: asked, then everything goes") << QStringList{"空闲", "空闲"} << true << QStringList{ask} << 1;
    QTest::newRow("cancelled: nothing goes") << QStringList{"空闲"} << false << QStringList{ask} << 2;
}

// The rows are laid out to catch a delete that reaches too far or looks too little. Room 102 lies
// on the second floor behind the free room 101, so the search for a used bed must go past the
// first room. B1 also has a floor called 一层, with a room in use: it must neither block the delete
// of A1 nor vanish with it.
void TestBuildings::deleteBuilding()
{
    QFETCH(QStringList, beds102);
    QFETCH(bool, confirm);
    QFETCH(QStringList, messages);
    QFETCH(int, buildingsLeft);
    f->building("A1", "松鹤楼");
    f->building("B1", "翠柏楼");
    f->floor("A1", "F1", "一层");
    f->floor("A1", "F2", "二层");
    f->floor("B1", "F3", "一层");
    f->room("A1", "一层", "101", {"空闲", ""});
    f->room("A1", "二层", "102", beds102);
    f->room("B1", "一层", "201", {"使用"});
    TxtszForm *w = f->open();
    // A refusal comes without a question, so in the first two data rows this answer is not used.
    f->harness->answers = {confirm};
    w->BitBtn3->click(); // the first building, A1
    QCOMPARE(f->messageTexts(), messages);
    QCOMPARE(f->harness->count("[楼宇信息]"), buildingsLeft);
    // A1 owns two of the three floors and two of the three rooms, so a delete leaves 1 of each,
    // and a refused or cancelled one leaves 3.
    const bool deleted = buildingsLeft == 1;
    QCOMPARE(f->harness->count("[楼层信息]"), deleted ? 1 : 3);
    QCOMPARE(f->harness->count("[房间信息]"), deleted ? 1 : 3);
    QCOMPARE(w->DBGrid1->model()->rowCount(), buildingsLeft);
    QCOMPARE(w->DBGrid2->model()->rowCount(), deleted ? 1 : 3);
    QCOMPARE(w->DBGrid3->model()->rowCount(), deleted ? 1 : 3);
}

// A room holds its floor's name as text, so removing the floor row leaves room 101 in the table
// and in the grid, still marked 一层.
void TestBuildings::deleteFloorKeepsItsRooms()
{
    f->building("A1", "松鹤楼");
    f->floor("A1", "F1", "一层");
    f->floor("A1", "F2", "二层");
    f->room("A1", "一层", "101", {"空闲"});
    TxtszForm *w = f->open();
    f->harness->answers = {true};
    w->BitBtn6->click();
    QCOMPARE(f->messageTexts(), QStringList{"确定删除该楼层吗？"});
    QCOMPARE(f->harness->count("[楼层信息]"), 1);
    QCOMPARE(w->DBGrid3->model()->rowCount(), 1);
    // The room editor no longer offers the deleted floor.
    fjszForm->PrepareAdd();
    QCOMPARE(fjszForm->ComboBox2->count(), 1);
    QCOMPARE(fjszForm->ComboBox2->itemText(0), QStringLiteral("二层"));
}

void TestBuildings::sameNameBuildingsShareFloorsInTree()
{
    f->building("A1", "同名楼");
    f->building("B1", "同名楼");
    f->floor("A1", "F1", "一层");
    f->floor("B1", "F2", "二层");
    // This tree belongs to no window and is filled before open is called, so FillBuildingTree must
    // work from the database alone.
    QTreeWidget tree;
    FillBuildingTree(&tree);
    QCOMPARE(tree.topLevelItemCount(), 2);
    for (int i = 0; i < 2; ++i) {
        QTreeWidgetItem *node = tree.topLevelItem(i);
        // Either building has one floor of its own, yet both nodes show two. Floors are matched to
        // a node by the building's name, so F1 and F2 appear under both.
        QCOMPARE(node->childCount(), 2);
        QVERIFY(node->isExpanded());
        // The user role holds the kind of image as a number, which tells a building node from a
        // floor node without comparing pictures.
        QCOMPARE(node->data(0, Qt::UserRole).toInt(), int(BuildingImage));
        QCOMPARE(node->child(1)->data(0, Qt::UserRole).toInt(), int(FloorImage));
    }
    // The floor editor takes the number of the first building the name finds.
    TxtszForm *w = f->open();
    f->harness->onWindow("lcszForm", [](QDialog *) {
        lcszForm->ComboBox1->setCurrentIndex(1);
        lcszForm->Edit1->setText(QStringLiteral("F3"));
        lcszForm->Edit2->setText(QStringLiteral("三层"));
        lcszForm->BitBtn1->click();
    });
    w->BitBtn4->click();
    QCOMPARE(f->harness->scalar("select [楼宇编号] from [楼层信息] where [楼层编号]='F3'").toString(), QStringLiteral("A1"));
}

// The test class is declared in a .cpp file, so the generated moc file has to be included after
// it. Without that include the code behind Q_OBJECT would be missing at link time.
QTEST_MAIN(TestBuildings)
#include "tst_buildings.moc"
