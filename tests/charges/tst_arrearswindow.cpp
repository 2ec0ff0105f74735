// The arrears list as the operator meets it: the wait window, the list window, search, print, export.
#include "admin/ysgcform.h"
#include "charges/lrqfqdform.h"
#include "charges/lrqfqdreportform.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/dates.h"
#include "platform/report/dorvpreview.h"
#include "tests/harness/harness.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// Drives the arrears list through its real windows on a database of a few residents, with today
// fixed at 2010-07-15. init() builds a fresh harness, residents() supplies the shared rows, and
// cleanup() takes the windows down before the harness. A test registers a handler for a window
// name first and then calls OpenArrearsList(), because the handler runs while the window is up and
// copies what it sees into locals that are compared afterwards. A failed QVERIFY or QCOMPARE
// inside a handler or helper leaves just that function, so the test body goes on.
class TestArrearsWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void waitWindowTextsAndRestore();
    void listWindowAfterRebuild();
    void search_data();
    void search();
    void printAndExportFollowTheSearch();
    void emptyListPrintsZero();
    void failedScanShowsNoWindowAndKeepsTheList();

private:
    void residents();
    QStringList shownContracts(TlrqfqdForm *w);
    Harness *h = nullptr;
};

void TestArrearsWindow::init()
{
    h = new Harness;
    QVERIFY2(h->ok(), qPrintable(h->error()));
    h->setToday(QDate(2010, 7, 15));
}

// Previews and the list window go before the harness they were opened under. A print leaves its
// preview open, so the previews are collected here; deleting a null lrqfqdForm does nothing.
void TestArrearsWindow::cleanup()
{
    for (TDorvPreview *p : TDorvPreview::openPreviews())
        delete p;
    delete lrqfqdForm;
    delete h;
    h = nullptr;
}

// Three residents chosen so that searches overlap: 203 is the room of 010002 and part of the
// contract number 010203, and one name holds a percent sign. One fee is given as text. With the
// deferred 200 of 010001 they yield four list rows.
void TestArrearsWindow::residents()
{
    const QString sql = QStringLiteral(
        "insert into [老人信息] ([合同号],[状态],[姓名],[性别],[楼宇],[房间],[床位],[最后缴费时间],[月费用],[初始费]) "
        "values (:h,:s,:n,:x,:b,:r,:bed,:l,:m,1)");
    QVERIFY(h->exec(sql, {{"h", "010001"}, {"s", "入住"}, {"n", "张三"}, {"x", "男"}, {"b", "一号楼"}, {"r", "101"},
                          {"bed", "1"}, {"l", Dates::toDb(QDate(2010, 5, 1))}, {"m", 1500}}));
    QVERIFY(h->exec(sql, {{"h", "010002"}, {"s", "请假"}, {"n", "李%四"}, {"x", "女"}, {"b", "二号楼"}, {"r", "203"},
                          {"bed", "2"}, {"l", Dates::toDb(QDate(2010, 7, 1))}, {"m", 1200}}));
    QVERIFY(h->exec(sql, {{"h", "010203"}, {"s", "入住"}, {"n", "王五"}, {"x", "男"}, {"b", "一号楼"}, {"r", "105"},
                          {"bed", "3"}, {"l", Dates::toDb(QDate(2010, 6, 1))}, {"m", "1000.5"}}));
    QVERIFY(h->exec("insert into [老人缴费明细] ([合同号],[状态],[类型],[金额],[说明],[费用名称]) "
                    "values ('010001','挂账','入住费',200,'2010年4月份入住费','2010年4月份入住费')"));
}

// Reads the grid's own model, so the result is what the filter leaves on screen, in screen order.
// The field's index serves as the column number, which holds as long as the grid keeps the
// dataset's column order.
QStringList TestArrearsWindow::shownContracts(TlrqfqdForm *w)
{
    QStringList out;
    auto *model = w->DBGrid1->model();
    const int col = w->list()->fieldIndex(QStringLiteral("合同号"));
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->index(r, col).data().toString();
    return out;
}

// Each call shows its own texts; the window goes and the arrow comes back, also after a failure.
void TestArrearsWindow::waitWindowTextsAndRestore()
{
    struct Seen {
        bool visible = false;
        QString caption, text;
        bool hourglass = false;
    } seen;
    // Makes a job that notes the window's state while it runs and then returns the given result;
    // afterwards the window is hidden and there would be nothing to see. Both pointers are tested
    // first, as there may be no form yet and overrideCursor() is null without an override.
    auto look = [&seen](bool result) {
        return [&seen, result] {
            seen.visible = ysgcForm && ysgcForm->isVisible();
            seen.caption = ysgcForm ? ysgcForm->windowTitle() : QString();
            seen.text = ysgcForm ? ysgcForm->Panel1->text() : QString();
            seen.hourglass = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            return result;
        };
    };
    // The job's own result comes back, here false, and the third argument decides on the
    // hourglass. Qt stacks override cursors, so a missing restore would still show in the null
    // check below.
    QVERIFY(!ShowWaitWindow("正在统计", "正在统计，请稍候......", true, look(false)));
    QVERIFY(seen.visible);
    QCOMPARE(seen.caption, QStringLiteral("正在统计"));
    QCOMPARE(seen.text, QStringLiteral("正在统计，请稍候......"));
    QVERIFY(seen.hourglass);
    QVERIFY(!ysgcForm->isVisible());
    QVERIFY(!QApplication::overrideCursor());

    QVERIFY(ShowWaitWindow("清理数据", "正在清理，请稍候......", false, look(true)));
    QCOMPARE(seen.caption, QStringLiteral("清理数据"));
    QCOMPARE(seen.text, QStringLiteral("正在清理，请稍候......"));
    QVERIFY(!seen.hourglass);
    QVERIFY(!ysgcForm->isVisible());
    QCOMPARE(ysgcForm->size(), QSize(292, 46));
}

// The list comes up rebuilt, on its first row, the row number hidden and the search box empty.
void TestArrearsWindow::listWindowAfterRebuild()
{
    residents();
    // Created ahead with a search text left in it, to show that opening the list starts with an
    // empty box and the full list.
    auto *stale = new TlrqfqdForm;
    stale->Edit1->setText("203");
    QStringList rows;
    h->onWindow("lrqfqdForm", [&](QDialog *d) {
        auto *w = static_cast<TlrqfqdForm *>(d);
        rows = shownContracts(w);
        QCOMPARE(w->Edit1->text(), QString());
        QCOMPARE(w->list()->currentRow(), 0);
        QVERIFY(w->DBGrid1->isColumnHidden(w->list()->fieldIndex("序号")));
        QCOMPARE(w->DBGrid1->columnWidth(w->list()->fieldIndex("说明")), 310);
        QCOMPARE(w->DBGrid1->columnWidth(w->list()->fieldIndex("欠费金额")), 80);
        w->SpeedButton3->click();
    });
    QVERIFY(OpenArrearsList());
    QCOMPARE(h->unexpectedWindows, QStringList());
    // 010001: deferred + 2 months; 010002: 0 months; 010203: 1 month (44 days).
    QCOMPARE(rows, QStringList({"010001", "010001", "010002", "010203"}));
    // The inner select puts the rows in list order before they are joined. A resident with 0
    // months due still gets a row, which is why 010002 appears.
    QCOMPARE(h->scalar("select group_concat([说明], ';') from (select [说明] from [老人欠费清单] order by [序号])").toString(),
             QStringLiteral("2010年4月份入住费;从2010年05月份至今2个月入住费;从2010年07月份至今0个月入住费;从2010年06月份至今1个月入住费"));
    QVERIFY(!stale->list()->isOpen());
    QVERIFY(!stale->list()->isFiltered());
    QVERIFY(!ysgcForm->isVisible());
    QVERIFY(!QApplication::overrideCursor());
}

// Contract number, name, building, room or bed contain the text, taken literally.
void TestArrearsWindow::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("blank shows all") << "  " << QStringList{"010001", "010001", "010002", "010203"};
    QTest::newRow("room, and a contract number containing it") << "203" << QStringList{"010002", "010203"};
    QTest::newRow("building") << "二号楼" << QStringList{"010002"};
    QTest::newRow("building of two residents") << "一号楼" << QStringList{"010001", "010001", "010203"};
    // As a LIKE wildcard it would match the four rows; taken literally it fits the name 李%四 alone.
    QTest::newRow("percent is an ordinary character") << "%" << QStringList{"010002"};
    QTest::newRow("quote matches nothing") << "'" << QStringList{};
    QTest::newRow("not searched: the description") << "入住费" << QStringList{};
}

void TestArrearsWindow::search()
{
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    residents();
    QStringList rows;
    h->onWindow("lrqfqdForm", [&](QDialog *d) {
        auto *w = static_cast<TlrqfqdForm *>(d);
        // No button is pressed afterwards: the filter has to follow the text itself.
        Harness::typeText(w->Edit1, text);
        rows = shownContracts(w);
    });
    QVERIFY(OpenArrearsList());
    QCOMPARE(rows, shown);
}

void TestArrearsWindow::printAndExportFollowTheSearch()
{
    residents();
    QTemporaryDir dir;
    const QString path = dir.filePath("list.csv");
    QStringList summary, detail;
    // Registered before the list is opened, since the export click inside the list window's
    // handler brings up this dialog.
    h->onWindow("SaveDialog1", [&](QDialog *d) {
        static_cast<QFileDialog *>(d)->selectFile(path);
        d->accept();
    });
    h->onWindow("lrqfqdForm", [&](QDialog *d) {
        auto *w = static_cast<TlrqfqdForm *>(d);
        w->Edit1->setText("一号楼");
        w->SpeedButton1->click();
        const QList<TDorvPreview *> previews = TDorvPreview::openPreviews();
        QCOMPARE(previews.size(), 1);
        const PreparedReport *pages = previews.first()->QRPreview1->prepared();
        QVERIFY(pages);
        // Pages count from 1. The summary is looked up on the last page, the first records on page
        // 1.
        summary = pages->page(pages->pageCount()).texts(BandType::Summary);
        detail = pages->page(1).texts(BandType::Detail);
        w->SpeedButton2->click();
    });
    QVERIFY(OpenArrearsList());
    QVERIFY(h->messages.isEmpty());
    // 200 + 3000 + 1000.50 over the three rows of 一号楼.
    QCOMPARE(summary, QStringList({"记录数：3", "欠费合计：4200.50"}));
    // A record has eight cells, so the first eight texts are the first record.
    QCOMPARE(detail.mid(0, 8), QStringList({"010001", "张三", "男", "一号楼", "101", "1", "200.00", "2010年4月份入住费"}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file starts with the UTF-8 byte order mark; its three bytes are cut off before the text
    // is compared.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(QString::fromUtf8(bytes.mid(3)),
             QStringLiteral("合同号,老人,性别,楼宇,房间,床位,欠费金额,说明\r\n"
                            "010001,张三,男,一号楼,101,1,200.00,2010年4月份入住费\r\n"
                            "010001,张三,男,一号楼,101,1,3000.00,从2010年05月份至今2个月入住费\r\n"
                            "010203,王五,男,一号楼,105,3,1000.50,从2010年06月份至今1个月入住费\r\n"));
}

// Nobody in "入住" or "请假": an empty grid, and a printout of 0 rows summing to 0.
void TestArrearsWindow::emptyListPrintsZero()
{
    QVERIFY(h->exec("insert into [老人信息] ([合同号],[状态],[姓名],[最后缴费时间],[月费用]) values ('010001','试住','王五',:l,1500)",
                    {{"l", Dates::toDb(QDate(2010, 5, 1))}}));
    // Starts at -1 so that a handler that did not run cannot pass for an empty grid.
    int rows = -1;
    QStringList summary;
    h->onWindow("lrqfqdForm", [&](QDialog *d) {
        auto *w = static_cast<TlrqfqdForm *>(d);
        rows = w->DBGrid1->model()->rowCount();
        w->SpeedButton1->click();
        const QList<TDorvPreview *> previews = TDorvPreview::openPreviews();
        QCOMPARE(previews.size(), 1);
        const PreparedReport *pages = previews.first()->QRPreview1->prepared();
        QVERIFY(pages);
        summary = pages->page(pages->pageCount()).texts(BandType::Summary);
    });
    QVERIFY(OpenArrearsList());
    QCOMPARE(rows, 0);
    QCOMPARE(summary, QStringList({"记录数：0", "欠费合计：0.00"}));
}

// A statement failing halfway: the error box, no list window, the wait window gone, the arrow
// back, and the list of the last good rebuild still whole.
void TestArrearsWindow::failedScanShowsNoWindowAndKeepsTheList()
{
    residents();
    h->onWindow("lrqfqdForm", [](QDialog *) {});
    QVERIFY(OpenArrearsList());
    QCOMPARE(h->count("[老人欠费清单]"), 4);
    // Renaming the leaves table makes a statement of the next scan fail. The four old rows can
    // survive that if emptying and refilling the list are undone together.
    QVERIFY(h->exec("alter table [老人请假] rename to [老人请假旧]"));
    // Forgets the window of the first, successful call, so the comparison below sees the second
    // call alone.
    h->shownWindows.clear();
    QVERIFY(!OpenArrearsList());
    QCOMPARE(h->shownWindows, QStringList());
    QCOMPARE(h->messages.size(), 1);
    QCOMPARE(h->messages.first().kind, Messages::Kind::Error);
    QVERIFY(!ysgcForm->isVisible());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(h->count("[老人欠费清单]"), 4);
}

QTEST_MAIN(TestArrearsWindow)
#include "tst_arrearswindow.moc"
