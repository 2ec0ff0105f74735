// The grid look as drawn: pixels of a table view rendered offscreen.
#include "platform/grid/bedstatecolour.h"
#include "platform/grid/gridview.h"
#include "platform/gridroles.h"
#include "tests/harness/harness.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTableView>
#include <QTest>

namespace {

// Both colours are compared with rendered pixels for exact equality, so a change of shade in the
// grid look must be made here too.
const QColor orange(255, 150, 50);
const QColor lightGreen(50, 255, 50);

// None takes whatever fits no other ink: the line orange, the selection green and the middle tones
// at the edges of smoothed letters.
enum class Ink { None, Red, Green, Blue, Black, White };

// The first match wins, and darkness is judged before hue: (0, 80, 0) counts as Black, while (0,
// 128, 0) counts as Green.
Ink inkOf(QRgb p)
{
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    if (r > 200 && g > 200 && b > 200)
        return Ink::White;
    if (r < 90 && g < 90 && b < 90)
        return Ink::Black;
    // The last condition keeps the grid lines out: orange (255, 150, 50) is 105 above its green
    // and 205 above its blue, so it would otherwise pass for red text.
    if (r > g + 60 && r > b + 60 && !(r > 230 && g > 120 && g < 180))
        return Ink::Red;
    // Light green (50, 255, 50) would pass for green text by its margin of 205, so values within 7
    // of it in both red and green are turned away.
    if (g > r + 50 && g > b + 50 && !(qAbs(g - 255) < 8 && qAbs(r - 50) < 8))
        return Ink::Green;
    if (b > r + 60 && b > g + 60)
        return Ink::Blue;
    return Ink::None;
}

// Pixels of one ink inside a cell, its bottom and right edge left out.
int countInk(const QImage &img, const QRect &cell, Ink ink)
{
    int n = 0;
    // QRect's bottom() and right() are the last pixels inside the cell, so the strict comparisons
    // drop just the edge that linePixels() examines.
    for (int y = cell.top(); y < cell.bottom(); ++y)
        for (int x = cell.left(); x < cell.right(); ++x)
            n += inkOf(img.pixel(x, y)) == ink;
    return n;
}

// How many pixels of the cell's bottom and right edge are the line colour.
int linePixels(const QImage &img, const QRect &cell)
{
    int n = 0;
    for (int x = cell.left(); x <= cell.right(); ++x)
        n += QColor(img.pixel(x, cell.bottom())) == orange;
    // The bottom loop has already counted the corner, so this one stops a pixel above it.
    for (int y = cell.top(); y < cell.bottom(); ++y)
        n += QColor(img.pixel(cell.right(), y)) == orange;
    return n;
}

// The count linePixels() gives for an unbroken line, with the shared corner taken once: a 90 by 30
// cell has 90 + 30 - 1 = 119.
int edgeLength(const QRect &cell)
{
    return cell.width() + cell.height() - 1;
}

// A spot of background: right of any text, clear of the lines.
QColor backgroundOf(const QImage &img, const QRect &cell)
{
    return QColor(img.pixel(cell.right() - 3, cell.top() + cell.height() / 2));
}

} // namespace

// The tests of drawing set up the view with build(), place the current index, take a picture with
// render() or screen() and judge the pixels inside cell(). Qt Test calls init() and cleanup()
// around every data row, so no row sees the model or view of another.
class TestGridLook : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void selectedAndPlainCells_data();
    void selectedAndPlainCells();
    void movingCurrentRepaints_data();
    void movingCurrentRepaints();
    void checkBoxes_data();
    void checkBoxes();
    void checkBoxClick_data();
    void checkBoxClick();
    void bedColours_data();
    void bedColours();
    void textColourRules_data();
    void textColourRules();
    void struckAmounts();
    void columnLayout();
    void datesAndReceiptNumbersShownWhole_data();
    void datesAndReceiptNumbersShownWhole();

private:
    void build(const GridLookOptions &options);
    // grab() paints the viewport afresh, so the picture is complete even when the view never
    // scheduled a repaint; a test about repainting needs screen() instead.
    QImage render() { return m_view->viewport()->grab().toImage(); }
    // What is on the screen, as painted by the updates so far.
    QImage screen();
    // Row comes first here, whereas the QPoint test data holds column, then row. The rectangle is
    // in viewport coordinates, as are both pictures.
    QRect cell(int row, int column) const { return m_view->visualRect(m_model->index(row, column)); }

    QStandardItemModel *m_model = nullptr;
    QTableView *m_view = nullptr;
};

// Fields: 合同号 状态 姓名 顺序 1床 有效 金额
static const QStringList fields = {"合同号", "状态", "姓名", "顺序", "1床", "有效", "金额"};

void TestGridLook::initTestCase()
{
    Harness::failOnWarnings();
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}

void TestGridLook::init()
{
    m_model = new QStandardItemModel(4, fields.size());
    // The field names go under UserRole, apart from the visible heading, so columnLayout() can
    // change a title and still find columns by name afterwards.
    for (int c = 0; c < fields.size(); ++c)
        m_model->setHeaderData(c, Qt::Horizontal, fields[c], Qt::UserRole);
    // The colour tests examine rows 0 to 2 and park the current index on row 3. The amounts are
    // all alike so that struckAmounts() can compare ink counts between rows.
    const QList<QVariantList> rows = {
        {"A0001", "入住", "张三", 2, "使用", true, "100.00"},
        {"A0002", "结算", "李四", 4, "空闲", false, "100.00"},
        {"A0003", "试住", "王五", 1, "试住", true, "100.00"},
        {"A0004", "作废", "赵六", 9, "", false, "100.00"},
    };
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < fields.size(); ++c) {
            auto *item = new QStandardItem;
            item->setData(rows[r][c], Qt::EditRole);
            // Column 5 alone is typed Bool; even 顺序, whose values are integers, is declared as
            // text.
            item->setData(int(c == 5 ? QMetaType::Bool : QMetaType::QString), GridRoles::FieldType);
            m_model->setItem(r, c, item);
        }
    }
    m_view = new QTableView;
    m_view->setModel(m_model);
    m_view->resize(700, 200);
    for (int c = 0; c < fields.size(); ++c)
        m_view->setColumnWidth(c, 90);
}

void TestGridLook::cleanup()
{
    // The view goes first because it still refers to the model, which it does not own.
    delete m_view;
    delete m_model;
}

void TestGridLook::build(const GridLookOptions &options)
{
    applyGridLook(m_view, options);
    m_view->show();
    // Before the window is exposed nothing has been painted on the screen, so screen() would have
    // no content to read.
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
}

QImage TestGridLook::screen()
{
    // Twice: a relayout of the view schedules its repaint for later.
    for (int i = 0; i < 2; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // The grab covers the whole view with its headers; cutting out the viewport makes the
    // rectangles from cell() fit.
    const QImage whole = m_view->screen()->grabWindow(m_view->winId()).toImage();
    return whole.copy(QRect(m_view->viewport()->mapTo(m_view, QPoint(0, 0)), m_view->viewport()->size()));
}

void TestGridLook::selectedAndPlainCells_data()
{
    QTest::addColumn<bool>("wholeRows");
    QTest::addColumn<QPoint>("current"); // column, row
    QTest::addColumn<QPoint>("probe");
    QTest::addColumn<bool>("selected");

    QTest::newRow("current cell") << false << QPoint(0, 1) << QPoint(0, 1) << true;
    QTest::newRow("same row, cell mode") << false << QPoint(0, 1) << QPoint(2, 1) << false;
    QTest::newRow("same column, cell mode") << false << QPoint(0, 1) << QPoint(0, 0) << false;
    QTest::newRow("row mode, current cell") << true << QPoint(0, 1) << QPoint(0, 1) << true;
    QTest::newRow("row mode, far cell of the row") << true << QPoint(0, 1) << QPoint(6, 1) << true;
    QTest::newRow("row mode, other row") << true << QPoint(0, 1) << QPoint(0, 2) << false;
}

void TestGridLook::selectedAndPlainCells()
{
    QFETCH(bool, wholeRows);
    QFETCH(QPoint, current);
    QFETCH(QPoint, probe);
    QFETCH(bool, selected);

    build(GridLookOptions().selectRows(wholeRows));
    // Setting the current index through the view also selects, either the cell or its whole row
    // according to the selection behaviour.
    m_view->setCurrentIndex(m_model->index(current.y(), current.x()));
    const QImage img = render();
    const QRect r = cell(probe.y(), probe.x());

    if (selected) {
        QCOMPARE(backgroundOf(img, r), lightGreen);
        QVERIFY(countInk(img, r, Ink::Red) > 10);
        QCOMPARE(linePixels(img, r), 0);
        // The text starts 2 px right of and below the corner.
        int firstRed = r.right();
        // The search starts from the right edge, so a cell without any red would fail the upper
        // limit below.
        for (int y = r.top(); y < r.bottom(); ++y)
            for (int x = r.left(); x < r.right(); ++x)
                if (inkOf(img.pixel(x, y)) == Ink::Red)
                    firstRed = qMin(firstRed, x);
        QVERIFY2(firstRed >= r.left() + 2 && firstRed <= r.left() + 4, qPrintable(QString::number(firstRed - r.left())));
    } else {
        QCOMPARE(linePixels(img, r), edgeLength(r));
        QCOMPARE(countInk(img, r, Ink::Red), 0);
        QCOMPARE(backgroundOf(img, r), QColor(Qt::white));
    }
}

void TestGridLook::movingCurrentRepaints_data()
{
    QTest::addColumn<bool>("wholeRows");
    QTest::addColumn<QString>("how");
    QTest::newRow("cells, set in code") << false << "view";
    QTest::newRow("cells, arrow key") << false << "key";
    QTest::newRow("rows, set in code") << true << "view";
    QTest::newRow("rows, arrow key") << true << "key";
    // Moving only the current index leaves the selection alone.
    QTest::newRow("rows, current index only") << true << "current";
    // The same after the model was set anew, as binding a grid to another dataset does.
    QTest::newRow("rows, current index only, new model") << true << "rebound";
}

void TestGridLook::movingCurrentRepaints()
{
    QFETCH(bool, wholeRows);
    QFETCH(QString, how);

    build(GridLookOptions().selectRows(wholeRows));
    if (how == "rebound") {
        // Setting the model again gives the view a new selection model and discards the column
        // widths. Anything still tied to the first selection model would miss the move below.
        m_view->setModel(nullptr);
        m_view->setModel(m_model);
        for (int c = 0; c < fields.size(); ++c)
            m_view->setColumnWidth(c, 90);
    }
    m_view->setCurrentIndex(m_model->index(1, 2));
    QImage before = screen();
    QCOMPARE(backgroundOf(before, cell(1, 2)), lightGreen);
    QCOMPARE(linePixels(before, cell(2, 2)), edgeLength(cell(2, 2)));

    // Every branch moves from row 1 to row 2 in column 2. With NoUpdate the selection stays on row
    // 1, yet the checks below expect row 2 in green, so the look has to follow the current index.
    if (how == "key")
        QTest::keyClick(m_view, Qt::Key_Down);
    else if (how == "view")
        m_view->setCurrentIndex(m_model->index(2, 2));
    else // current index only
        m_view->selectionModel()->setCurrentIndex(m_model->index(2, 2), QItemSelectionModel::NoUpdate);
    // render() would repaint everything and hide a cell left stale, so this picture has to come
    // from the screen.
    const QImage after = screen();
    // In row mode both ends of the row are checked besides the current cell; in cell mode only
    // column 2 is affected.
    const QList<int> columns = wholeRows ? QList<int>{0, 2, 6} : QList<int>{2};
    for (int c : columns) {
        QCOMPARE(linePixels(after, cell(1, c)), edgeLength(cell(1, c)));
        QCOMPARE(backgroundOf(after, cell(1, c)), QColor(Qt::white));
        QCOMPARE(backgroundOf(after, cell(2, c)), lightGreen);
        QCOMPARE(linePixels(after, cell(2, c)), 0);
    }
}

void TestGridLook::checkBoxes_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("yes") << 0 << false << true;
    QTest::newRow("no") << 1 << false << false;
    QTest::newRow("yes, selected") << 0 << true << true;
    QTest::newRow("no, selected") << 1 << true << false;
}

void TestGridLook::checkBoxes()
{
    QFETCH(int, row);
    QFETCH(bool, selected);
    QFETCH(bool, ticked);

    build(GridLookOptions().withCheckBoxes());
    m_view->setCurrentIndex(m_model->index(selected ? row : 3, selected ? 5 : 0));
    const QImage img = render();
    const QRect r = cell(row, 5);

    // The box is square about the cell's middle; its inner part holds the tick or nothing.
    const QPoint mid = r.center();
    // With the middle at (500, 15) this spans 497 to 503 and 12 to 18, which is 49 pixels. It has
    // to stay inside the frame of the box, whose dark pixels would count as a tick.
    const QRect inner(mid.x() - 3, mid.y() - 3, 7, 7);
    int dark = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            dark += qGray(img.pixel(x, y)) < 128;
    // Up to 4 dark pixels of the 49 still mean an empty box.
    QCOMPARE(dark > 4, ticked);
    QCOMPARE(countInk(img, r, Ink::Red), 0); // no text, selected or not
    QCOMPARE(QColor(img.pixel(r.left() + 1, r.top() + 1)), selected ? lightGreen : QColor(Qt::white));
    QCOMPARE(linePixels(img, r), selected ? 0 : edgeLength(r));
}

void TestGridLook::checkBoxClick_data()
{
    QTest::addColumn<QStringList>("editable");
    // Row 0 starts as true, so true here means the click changed nothing and false means it
    // toggled the value.
    QTest::addColumn<bool>("after");
    QTest::newRow("read-only column") << QStringList() << true;
    QTest::newRow("another column editable") << QStringList{"状态"} << true;
    QTest::newRow("editable column") << QStringList{"有效"} << false;
}

void TestGridLook::checkBoxClick()
{
    QFETCH(QStringList, editable);
    QFETCH(bool, after);

    build(GridLookOptions().withCheckBoxes().editable(editable));
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, cell(0, 5).center());
    QCOMPARE(m_model->index(0, 5).data(Qt::EditRole).toBool(), after);
    // Whether or not the value flips, no editor widget may open over the cell.
    QVERIFY(!m_view->indexWidget(m_model->index(0, 5)));
}

void TestGridLook::bedColours_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QColor>("background");
    QTest::newRow("free") << "空闲" << QColor(0, 128, 0);
    QTest::newRow("in use") << "使用" << QColor(255, 0, 0);
    QTest::newRow("reserved") << "预约" << QColor(0, 0, 255);
    QTest::newRow("on leave") << "请假" << QColor(128, 0, 128);
    QTest::newRow("trial") << "试住" << QColor(255, 0, 255);
    QTest::newRow("no bed") << "" << QColor(255, 255, 255);
    QTest::newRow("unknown text") << "维修" << QColor(255, 255, 255);
    // One trailing space is enough to miss: the state is matched as a whole, not by its beginning.
    QTest::newRow("near miss") << "空闲 " << QColor(255, 255, 255);
}

void TestGridLook::bedColours()
{
    QFETCH(QString, state);
    QFETCH(QColor, background);

    QCOMPARE(BedStateColour(state), background);
    m_model->setData(m_model->index(0, 4), state, Qt::EditRole);
    build(GridLookOptions().rule(bedColoursRule({QStringLiteral("1床")})));
    m_view->setCurrentIndex(m_model->index(3, 0));
    const QImage img = render();
    const QRect r = cell(0, 4);
    QCOMPARE(backgroundOf(img, r), background);
    QCOMPARE(linePixels(img, r), edgeLength(r));
    // White writing can be counted only against a coloured background; on a white one the
    // background itself would count as White ink.
    if (!state.isEmpty() && background != QColor(Qt::white))
        QVERIFY(countInk(img, r, Ink::White) > 10);
    // Other columns keep the grid's own drawing.
    QCOMPARE(backgroundOf(img, cell(0, 3)), QColor(Qt::white));
}

void TestGridLook::textColourRules_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("ink");

    const int green = int(Ink::Green), black = int(Ink::Black), blue = int(Ink::Blue), red = int(Ink::Red);
    // Rows: 0 入住 (顺序 2), 1 结算 (顺序 4), 2 试住 (顺序 1).
    QTest::newRow("resident, active, contract") << "residents" << 0 << 0 << green;
    QTest::newRow("resident, active, name") << "residents" << 0 << 2 << green;
    QTest::newRow("resident, active, fourth column") << "residents" << 0 << 3 << black;
    QTest::newRow("resident, settled, contract") << "residents" << 1 << 0 << black;
    QTest::newRow("resident, settled, state") << "residents" << 1 << 1 << black;
    QTest::newRow("resident, trial, state") << "residents" << 2 << 1 << green;
    // Unlike the residents rule, this one colours a settled row too.
    QTest::newRow("picker, settled, contract") << "picker" << 1 << 0 << green;
    QTest::newRow("picker, fourth column") << "picker" << 1 << 3 << black;
    // Row states 入住/结算/试住 stand in for 挂账/免除/交款.
    QTest::newRow("state, first entry") << "states" << 0 << 1 << blue;
    QTest::newRow("state, second entry") << "states" << 1 << 1 << red;
    QTest::newRow("state, otherwise") << "states" << 2 << 1 << black;
    QTest::newRow("state, column not named") << "states" << 0 << 0 << black;
}

void TestGridLook::textColourRules()
{
    QFETCH(QString, rule);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, ink);

    // The state rule takes the field to read, the fields to colour, a colour for each state and
    // last the format for states not listed, which row 2 (试住) falls to.
    CellRule r = rule == "residents" ? activeResidentsRule()
               : rule == "picker"    ? pickerListRule()
                                     : stateColoursRule("状态", {"状态"},
                                                        {{"入住", QColor(0, 0, 255)}, {"结算", QColor(255, 0, 0)}},
                                                        {{}, QColor(0, 0, 0)});
    build(GridLookOptions().selectRows().rule(r));
    // Row 3 takes the selection, whose red text would upset the counts in rows 0 to 2.
    m_view->setCurrentIndex(m_model->index(3, 0));
    const QImage img = render();
    const QRect c = cell(row, column);
    const Ink expected = Ink(ink);
    QVERIFY(countInk(img, c, expected) > 5);
    // White is not in the list because the cell's own background is white.
    for (Ink other : {Ink::Green, Ink::Black, Ink::Blue, Ink::Red})
        if (other != expected)
            QCOMPARE(countInk(img, c, other), 0);
}

void TestGridLook::struckAmounts()
{
    // The same amount text, struck through in the deferred and waived rows only.
    build(GridLookOptions().rule(
        stateColoursRule("状态", {"金额"}, {{"入住", Qt::black, true}, {"结算", Qt::black, true}})));
    m_view->setCurrentIndex(m_model->index(3, 0));
    const QImage img = render();
    // Row 2 is in state 试住, which the rule does not list, so its plain amount serves as the
    // measure for the other two.
    const int plain = countInk(img, cell(2, 6), Ink::Black);
    QVERIFY(plain > 10);
    // The strike line must add more than 10 black pixels to the same digits.
    QVERIFY(countInk(img, cell(0, 6), Ink::Black) > plain + 10);
    QVERIFY(countInk(img, cell(1, 6), Ink::Black) > plain + 10);
}

void TestGridLook::columnLayout()
{
    build(GridLookOptions());
    m_view->setColumnHidden(4, true);
    // Entries apply by position and give title, width and whether to hide. The second hides column
    // 1, the empty ones leave columns 2 and 3 alone, and columns 5 and 6 lie beyond the list.
    layoutColumns(m_view, {{"合同", 60}, {QString(), 0, true}, {}, {}, {QString(), 35}}, true);
    QCOMPARE(m_model->headerData(0, Qt::Horizontal).toString(), QString("合同"));
    QCOMPARE(m_view->columnWidth(0), 60);
    QVERIFY(m_view->isColumnHidden(1));
    QCOMPARE(m_view->columnWidth(2), 90); // left as it was
    QVERIFY(!m_view->isColumnHidden(4));  // listed, so shown again
    QCOMPARE(m_view->columnWidth(4), 35);
    QVERIFY(m_view->isColumnHidden(5));   // after the list
    QCOMPARE(m_model->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));

    // Here entries find their columns by field name, so their order does not matter. 有效 comes back
    // from hidden with 50 px, and a name that matches no column must be passed over.
    layoutFields(m_view, {{"有效", 50}, {"金额", -1, true}, {"没有这个字段", 10}});
    QVERIFY(!m_view->isColumnHidden(5));
    QCOMPARE(m_view->columnWidth(5), 50);
    QVERIFY(m_view->isColumnHidden(6));
    QCOMPARE(fieldColumn(m_model, "没有这个字段"), -1);
}

void TestGridLook::datesAndReceiptNumbersShownWhole_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("widened");
    QTest::newRow("date") << "收款日期" << QString() << "2010-05-20" << true;
    // The field name says nothing here, so the title given in the layout has to mark the column as
    // a date.
    QTest::newRow("date by its title") << "rq" << "入住日期" << "2010-05-20" << true;
    QTest::newRow("date-time") << "操作时间" << QString() << "2010-05-20 10:00:00" << true;
    QTest::newRow("a date column holding a time") << "日期" << QString() << "2010-05-20 10:00:00" << true;
    QTest::newRow("receipt number") << "缴费单号" << QString() << "1005200001" << true;
    QTest::newRow("a date whose column does not say so") << "计划入住" << QString() << "2010-05-20" << true;
    // Digits alone are not enough to widen a column, as a comparison with the receipt number row
    // shows.
    QTest::newRow("digits of another kind") << "电话" << QString() << "13800000000" << false;
    QTest::newRow("other text keeps its width") << "姓名" << QString() << "欧阳长名字老人" << false;
}

void TestGridLook::datesAndReceiptNumbersShownWhole()
{
    QFETCH(QString, field);
    QFETCH(QString, title);
    QFETCH(QString, value);
    QFETCH(bool, widened);
    QStandardItemModel model(1, 2);
    model.setHeaderData(0, Qt::Horizontal, field, Qt::UserRole);
    model.setHeaderData(0, Qt::Horizontal, field);
    model.setItem(0, 0, new QStandardItem(value));
    QTableView view;
    view.setModel(&model);
    applyGridLook(&view);
    layoutColumns(&view, {{title, 30}, {QString(), 30}});
    if (widened) {
        // The delegate itself states the width the value needs, so the check follows the font and
        // style in use instead of a fixed number.
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.widget = &view;
        const int needs = view.itemDelegate()->sizeHint(option, model.index(0, 0)).width();
        QVERIFY2(view.columnWidth(0) >= needs, qPrintable(QStringLiteral("%1 < %2").arg(view.columnWidth(0)).arg(needs)));
    } else
        QCOMPARE(view.columnWidth(0), 30);
    // Column 1 holds no value and must keep its 30 px, so widening is decided column by column.
    QCOMPARE(view.columnWidth(1), 30);
}

// QTEST_MAIN supplies a main() with the QApplication that widgets need. The moc include follows
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestGridLook)
#include "tst_gridlook.moc"
