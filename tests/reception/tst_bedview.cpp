// The bed occupancy view through its window: the bed colours read back from the rendered
// grid, the bed columns the system parameter allows, the tree's building and floor filters,
// and what a click on each kind of bed tells.
#include "core/bedslots.h"
#include "core/nurvodmform.h"
#include "reception/cwzlform.h"
#include "tests/reception/receptionfixture.h"

#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QTreeWidget>

using namespace receptionfixture;

class TestBedView : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void bedsAreDrawnInTheirStatesColours();
    void columnsAtTheirWidths();
    void treeNarrowsToABuildingOrOneFloorOfIt();
    void clickTellsWhoHoldsTheBed_data();
    void clickTellsWhoHoldsTheBed();

private:
    void inView(const std::function<void(TcwzlForm *)> &action);
    Reception *p = nullptr;
    ProgramHarness *h = nullptr;
};

void TestBedView::init()
{
    p = new Reception;
    QVERIFY(p->started);
    h = p->harness.get();
    h->clearMessages();
}

void TestBedView::cleanup()
{
    QCOMPARE(h->unexpectedWindows, QStringList());
    delete p;
    p = nullptr;
}

void TestBedView::inView(const std::function<void(TcwzlForm *)> &action)
{
    p->inWindow<TcwzlForm>(QStringLiteral("cwzlForm"), QStringLiteral("床位查询"), action);
}

void TestBedView::bedsAreDrawnInTheirStatesColours()
{
    QCOMPARE(maxBedsPerRoom(), 4);
    p->room(QStringLiteral("103"), {"使用", "预约", "请假", "试住", "使用"});
    p->room(QStringLiteral("104"), {"空闲", "旧状态", "", ""});
    const QList<QPair<QString, QColor>> expected = {
        {"103-1", QColor(255, 0, 0)},   {"103-2", QColor(0, 0, 255)},     {"103-3", QColor(128, 0, 128)},
        {"103-4", QColor(255, 0, 255)}, {"104-1", QColor(0, 128, 0)},     {"104-2", QColor(255, 255, 255)},
        {"104-3", QColor(255, 255, 255)}};
    inView([&](TcwzlForm *w) {
        QTableView *grid = w->DBGrid1;
        // Bed columns 1 to 4 only, whatever a room holds in its fifth bed.
        for (int bed = 1; bed <= 8; ++bed)
            QCOMPARE(grid->isColumnHidden(4 + bed), bed > 4);
        QVERIFY(grid->isColumnHidden(14) && grid->isColumnHidden(15) && grid->isColumnHidden(22));
        grid->selectionModel()->clear();
        grid->setCurrentIndex(QModelIndex());
        const QImage image = grid->viewport()->grab().toImage();
        for (const auto &[bed, colour] : expected) {
            const int row = rowOf(grid, 2, bed.section(u'-', 0, 0));
            const QRect cell = grid->visualRect(grid->model()->index(row, 4 + bed.section(u'-', 1).toInt()));
            QVERIFY2(!cell.isEmpty(), qPrintable(bed));
            // A corner of the cell, clear of the text and of the lines at the bottom and right.
            QCOMPARE(QColor(image.pixel(cell.topLeft() + QPoint(2, 2))), colour);
        }
        // A room's own columns keep the grid's drawing.
        const QRect roomCell = grid->visualRect(grid->model()->index(rowOf(grid, 2, "103"), 2));
        QCOMPARE(QColor(image.pixel(roomCell.topLeft() + QPoint(2, 2))), grid->palette().color(QPalette::Base));
    });
}

void TestBedView::columnsAtTheirWidths()
{
    // Widths as shown: a header's least section size must not widen the narrow bed columns.
    QList<int> shown;
    inView([&](TcwzlForm *w) {
        for (int c = 0; c < w->DBGrid1->model()->columnCount(); ++c)
            if (!w->DBGrid1->isColumnHidden(c))
                shown << w->DBGrid1->columnWidth(c);
    });
    QCOMPARE(shown, QList<int>({65, 45, 65, 55, 55, 35, 35, 35, 35, 150}));
}

void TestBedView::treeNarrowsToABuildingOrOneFloorOfIt()
{
    h->exec("insert into [楼宇信息] values('02','二号楼',''),('03','三号楼''s','')");
    h->exec("insert into [楼层信息] values('02','0201','一层','','')");
    for (const char *sql : {"insert into [房间信息] ([楼宇编号],[楼层],[房间],[1床]) values ('02','一层','201','空闲')",
                            "insert into [房间信息] ([楼宇编号],[楼层],[房间],[1床]) values ('03','','301','空闲')"})
        h->exec(QString::fromUtf8(sql));
    QStringList floor, building, quoted, all;
    auto rooms = [] {
        QStringList out;
        for (int r = 0; r < nurvoDMForm->ADODS_fjxx->rowCount(); ++r)
            out << nurvoDMForm->ADODS_fjxx->value(r, 2).toString();
        return out;
    };
    auto click = [](QTreeWidget *tree, QTreeWidgetItem *node) {
        tree->setCurrentItem(node);
        emit tree->itemClicked(node, 0);
    };
    inView([&](TcwzlForm *w) {
        QTreeWidget *tree = w->TreeView1;
        QCOMPARE(tree->topLevelItemCount(), 3);
        all = rooms();
        click(tree, tree->topLevelItem(0)->child(0)); // 一号楼 一层
        floor = rooms();
        click(tree, tree->topLevelItem(1));
        building = rooms();
        click(tree, tree->topLevelItem(2)); // a building without floors, a quote in its name
        quoted = rooms();
    });
    QCOMPARE(all, QStringList({"101", "102", "201", "301"}));
    QCOMPARE(floor, QStringList({"101"}));
    QCOMPARE(building, QStringList({"201"}));
    QCOMPARE(quoted, QStringList({"301"}));
    // Closed and opened again, the view lists every room.
    inView([&](TcwzlForm *) { all = rooms(); });
    QCOMPARE(all.size(), 4);
    QVERIFY(h->messages.isEmpty());
}

void TestBedView::clickTellsWhoHoldsTheBed_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("occupant");
    QTest::addColumn<QString>("message"); // empty: no message
    QTest::newRow("reserved") << "预约" << "7" << "床位号：103-3  预约\n赵六,男,78,工人";
    QTest::newRow("reserved by a deleted enquiry") << "预约" << "99" << "床位号：103-3  预约\n,,,";
    QTest::newRow("in use, 80 years and a day") << "使用" << "010001" << "床位号：103-3  使用\n钱七,女,80岁,汉族,干部\n护理员：孙护士";
    QTest::newRow("no such resident") << "试住" << "019999" << "床位号：103-3  试住\n";
    QTest::newRow("a state of its own") << "旧状态" << "" << "床位号：103-3  旧状态\n";
    QTest::newRow("free") << "空闲" << "" << "";
    QTest::newRow("no bed") << "" << "" << "";
}

void TestBedView::clickTellsWhoHoldsTheBed()
{
    QFETCH(QString, state);
    QFETCH(QString, occupant);
    QFETCH(QString, message);
    h->exec("insert into [咨询接待] ([编号],[状态],[老人],[性别],[年龄],[成分]) values (7,'咨询','赵六','男','78','工人')");
    h->exec("insert into [老人信息] ([合同号],[姓名],[性别],[出生日期],[民族],[成分],[护理员],[状态],[顺序]) values "
            "('010001','钱七','女','1930-05-19 00:00:00','汉族','干部','孙护士','入住',2)");
    p->room(QStringLiteral("103"), {"空闲", "空闲", state, "空闲"}, {"", "", occupant, ""});
    inView([&](TcwzlForm *w) {
        clickCell(w->DBGrid1, rowOf(w->DBGrid1, 2, "103"), 7);
        // A click on a column that is no bed tells nothing.
        clickCell(w->DBGrid1, rowOf(w->DBGrid1, 2, "103"), 2);
    });
    QCOMPARE(h->messages.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(h->lastMessage(), message);
        QCOMPARE(h->messages.last().kind, Messages::Kind::Warning);
    }
}

QTEST_MAIN(TestBedView)
#include "tst_bedview.moc"
