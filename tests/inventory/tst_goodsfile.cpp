// The goods list and the product editor: the save's refusals, the stock left alone by the
// editor, the literal quick search, the delete that takes the vouchers in one transaction,
// and the product report's count and sums.
#include "core/rights.h"
#include "inventory/hpdaform.h"
#include "inventory/spxxform.h"
#include "platform/report/dorvpreview.h"
#include "tests/harness/harness.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

// Each test registers its actions with onWindow and then calls showList(). That call runs the
// "hpdaForm" action while the list is modal, and the "spxxForm" action runs nested inside it
// whenever the list opens the editor. A failed QVERIFY or QCOMPARE in an action leaves only that
// action, so results that matter are often carried out in locals and compared after showList() has
// returned.
class TestGoodsFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void refusedSaveWritesNothing_data();
    void refusedSaveWritesNothing();
    void addTrimsAndStartsAtZeroKeepingTheSearch();
    void modifyLeavesCodeAndStock();
    void quickSearchMatchesLiterally_data();
    void quickSearchMatchesLiterally();
    void deleteTakesTheVouchersInOneTransaction();
    void printCountsAndSumsTheRowsShown();

private:
    void products();
    QStringList shownCodes() const;
    Harness *h = nullptr;
    ThpdaForm *list = nullptr;
    TspxxForm *editor = nullptr;
};

void TestGoodsFile::init()
{
    // The harness comes before the forms because it opens the connection and pins the clock.
    h = new Harness;
    QVERIFY2(h->ok(), qPrintable(h->error()));
    // Set by hand, since no login window is run in these tests.
    currentOperator() = kSuperOperator;
    list = new ThpdaForm;
    editor = new TspxxForm;
    list->setEditor(editor);
}

void TestGoodsFile::cleanup()
{
    // A preview stays open after the list window has closed, so it is deleted here, before the
    // forms and the database go.
    for (TDorvPreview *p : TDorvPreview::openPreviews())
        delete p;
    // The reverse of the order in init(): both forms are gone before the harness takes the
    // connection and the folder away.
    delete editor;
    delete list;
    delete h;
}

// Fills the tables with four products chosen for the searches: a quote occurs only in A01's model,
// a percent sign only in A02's, an underscore only in the code B_1. C01 shares A01's maker, 毛巾厂,
// so a search for 毛巾 that also looked at the maker would wrongly bring it up.
void TestGoodsFile::products()
{
    const QList<QStringList> rows = {
        {"A01", "毛巾", "大号'白", "条", "10", "2.5", "3", "毛巾厂"},
        {"A02", "香皂", "100%", "块", "2.5", "1.2", "2", ""},
        {"B_1", "牙刷", "软毛", "支", "0", "4", "5", ""},
        {"C01", "拖鞋", "42码", "双", "0.7", "10", "12", "毛巾厂"},
    };
    // The values are bound, not pasted into the statement, so the quote in A01's model does not
    // end the SQL string.
    for (const QStringList &r : rows)
        QVERIFY(h->exec("insert into [商品信息] ([商品编号],[商品名称],[规格型号],[单位],[库存数量],[预设进价],[预设出价],"
                        "[生产厂商]) values (:a,:b,:c,:d,:e,:f,:g,:h)",
                        {{"a", r[0]}, {"b", r[1]}, {"c", r[2]}, {"d", r[3]}, {"e", r[4].toDouble()},
                         {"f", r[5].toDouble()}, {"g", r[6].toDouble()}, {"h", r[7]}}));
    // Two vouchers for A01 and one for A02: the delete test needs several to remove and one
    // belonging to another product that must survive.
    for (const char *code : {"A01", "A01", "A02"})
        QVERIFY(h->exec("insert into [商品进退单] ([开单日期],[商品编号],[数量],[进退单]) values ('2010-05-02 00:00:00',:c,1,1)",
                        {{"c", QString::fromUtf8(code)}}));
}

// Reads the codes through the list's dataset, row by row, so the result follows the search in
// force and the order shown.
QStringList TestGoodsFile::shownCodes() const
{
    QStringList codes;
    for (int r = 0; r < list->list()->rowCount(); ++r)
        codes << list->list()->value(r, QStringLiteral("商品编号")).toString();
    return codes;
}

void TestGoodsFile::refusedSaveWritesNothing_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("kind");
    const int stop = int(Messages::Kind::Error);
    QTest::newRow("blank code") << "   " << "毛巾" << "1" << "商品编号不能为空！" << "Edit1" << stop;
    QTest::newRow("blank name") << "X9" << " " << "1" << "商品名称不能为空！" << "Edit2" << stop;
    // Equal to the stored A01 only once the blanks are trimmed; the next row is equal only when
    // case is ignored.
    QTest::newRow("code existing but for blanks") << "  A01 " << "毛巾" << "1" << "重复的商品编号！" << "Edit1" << stop;
    QTest::newRow("code existing in other case") << "a01" << "毛巾" << "1" << "重复的商品编号！" << "Edit1" << stop;
    // The only refusal shown as a warning. The text is put in with setText, so no key events
    // filter the comma on its way.
    QTest::newRow("pasted price") << "X9" << "毛巾" << "1,5" << "预设进价不是有效的金额！" << "CurrencyEdit1"
                                  << int(Messages::Kind::Warning);
}

void TestGoodsFile::refusedSaveWritesNothing()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, price);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(int, kind);
    products();
    // Set by the last statement of the editor's action. It therefore stays false if the editor
    // never opened, if a check before it failed, or if the refused save closed the window.
    bool stayed = false;
    h->onWindow("spxxForm", [&](QDialog *) {
        QVERIFY(editor->Edit1->isEnabled());
        QCOMPARE(editor->CurrencyEdit1->text(), QStringLiteral("0.00"));
        editor->Edit1->setText(code);
        editor->Edit2->setText(name);
        editor->CurrencyEdit1->setText(price);
        editor->BitBtn1->click();
        QCOMPARE(h->lastMessage(), message);
        QCOMPARE(int(h->messages.last().kind), kind);
        QCOMPARE(editor->focusWidget()->objectName(), focus);
        stayed = editor->isVisible();
    });
    // The click opens the editor modally, so the action above runs to its end before click()
    // returns.
    h->onWindow("hpdaForm", [&](QDialog *) { list->SpeedButton4->click(); });
    list->showList();
    QVERIFY(stayed);
    // Exactly one box: the refusal stops at the first problem and nothing further is reported. The
    // four products of the fixture are still the only ones.
    QCOMPARE(h->messages.size(), 1);
    QCOMPARE(h->count("商品信息"), 4);
}

void TestGoodsFile::addTrimsAndStartsAtZeroKeepingTheSearch()
{
    products();
    h->onWindow("spxxForm", [&](QDialog *) {
        editor->Edit1->setText(QStringLiteral(" D01 "));
        editor->Edit2->setText(QStringLiteral(" 脸盆 "));
        editor->Edit3->setText(QStringLiteral(" 中 "));
        editor->Edit4->setText(QStringLiteral(" 个"));
        editor->CurrencyEdit1->setText(QStringLiteral("8.5"));
        editor->CurrencyEdit2->setText(QStringLiteral("9"));
        editor->Edit5->setText(QStringLiteral("厂 "));
        editor->Edit6->setText(QStringLiteral(" 备 "));
        editor->BitBtn1->click();
    });
    QStringList afterSave;
    h->onWindow("hpdaForm", [&](QDialog *) {
        Harness::typeText(list->Edit1, QStringLiteral("毛巾"));
        QCOMPARE(shownCodes(), QStringList({"A01"}));
        list->SpeedButton4->click();
        // Read after the editor has closed, so it shows what the list displays once the save has
        // been taken in.
        afterSave = shownCodes();
        // D01 does not contain 毛巾, so the search has to be cleared before the new row can be
        // located. Its stock value is 0 × 8.5 = 0.
        list->Edit1->clear();
        QVERIFY(list->list()->locate(QStringLiteral("商品编号"), QStringLiteral("D01")));
        QCOMPARE(list->list()->value(QStringLiteral("库存总值")).toDouble(), 0.0);
    });
    list->showList();
    // The search stays in force after the save: the new product does not match it.
    QCOMPARE(afterSave, QStringList({"A01"}));
    // Every text was entered with blanks around it, and the comparison is exact, so a field saved
    // untrimmed would bring the count to 0.
    QCOMPARE(h->count("商品信息", "[商品编号]='D01' and [商品名称]='脸盆' and [规格型号]='中' and [单位]='个' and "
                                  "[库存数量]=0 and [预设进价]=8.5 and [预设出价]=9 and [生产厂商]='厂' and [备注]='备'"),
             1);
    QVERIFY(h->messages.isEmpty());
}

void TestGoodsFile::modifyLeavesCodeAndStock()
{
    products();
    h->onWindow("spxxForm", [&](QDialog *) {
        // An existing product opens with its code locked and its stored values filled in; the
        // price 1.2 is shown with two decimals.
        QVERIFY(!editor->isNew);
        QVERIFY(!editor->Edit1->isEnabled());
        QCOMPARE(editor->Edit1->text(), QStringLiteral("A02"));
        QCOMPARE(editor->Edit3->text(), QStringLiteral("100%"));
        QCOMPARE(editor->CurrencyEdit1->text(), QStringLiteral("1.20"));
        editor->Edit2->setText(QStringLiteral("香皂（新）"));
        editor->CurrencyEdit1->setText(QStringLiteral("1.5"));
        editor->BitBtn1->click();
    });
    QString shownStock;
    h->onWindow("hpdaForm", [&](QDialog *) {
        QVERIFY(list->list()->locate(QStringLiteral("商品编号"), QStringLiteral("A02")));
        // The signal is emitted directly instead of sending mouse events; locate() has just made
        // A02 the current row, whose index is passed.
        emit list->DBGrid1->doubleClicked(list->DBGrid1->currentIndex());
        // Located again so that the checks below do not depend on where the save left the current
        // row.
        QVERIFY(list->list()->locate(QStringLiteral("商品编号"), QStringLiteral("A02")));
        // Column 4 is the stock as the grid displays it, read from the view's model and not from
        // the dataset.
        shownStock = list->DBGrid1->model()->index(list->list()->currentRow(), 4).data().toString();
        // The value follows the new price with the stock unchanged: 2.5 × 1.5 = 3.75, where it was
        // 2.5 × 1.2 = 3 before.
        QCOMPARE(list->list()->value(QStringLiteral("库存总值")).toDouble(), 3.75);
    });
    list->showList();
    QCOMPARE(shownStock, QStringLiteral("2.5"));
    QCOMPARE(h->count("商品信息", "[商品编号]='A02' and [商品名称]='香皂（新）' and [预设进价]=1.5 and [库存数量]=2.5"), 1);
}

void TestGoodsFile::quickSearchMatchesLiterally_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");
    // Two blanks are trimmed to nothing, which means no search at all, so all four products are
    // shown.
    QTest::newRow("blank: all") << "  " << QStringList{"A01", "A02", "B_1", "C01"};
    QTest::newRow("quote in the model") << "'" << QStringList{"A01"};
    // Taken as an SQL LIKE wildcard, a percent sign or an underscore would match every product;
    // taken literally, each is found in one.
    QTest::newRow("percent") << "%" << QStringList{"A02"};
    QTest::newRow("underscore in the code") << "_" << QStringList{"B_1"};
    QTest::newRow("code in either case, trimmed") << " c0 " << QStringList{"C01"};
    QTest::newRow("name, not the maker") << "毛巾" << QStringList{"A01"};
}

void TestGoodsFile::quickSearchMatchesLiterally()
{
    QFETCH(QString, text);
    QFETCH(QStringList, codes);
    products();
    h->onWindow("hpdaForm", [&](QDialog *) {
        list->Edit1->setText(text);
        QCOMPARE(shownCodes(), codes);
        // Closes the list with the search still in place, so that the two checks after showList()
        // can tell that closing drops the filter and closes the dataset.
        list->SpeedButton3->click();
    });
    list->showList();
    QVERIFY(!list->list()->isFiltered());
    QVERIFY(!list->list()->isOpen());
}

void TestGoodsFile::deleteTakesTheVouchersInOneTransaction()
{
    products();
    h->onWindow("hpdaForm", [&](QDialog *) {
        QVERIFY(list->list()->locate(QStringLiteral("商品编号"), QStringLiteral("A01")));
        // The answer is queued before the click, because the question is asked and answered while
        // click() is running.
        h->answers = {false};
        list->SpeedButton6->click();
        QCOMPARE(h->messages.last().caption, QStringLiteral("删除"));
        QCOMPARE(h->lastMessage(), QStringLiteral("删除该货品相关单据将一并删除，确定删除吗？"));
        QCOMPARE(h->count("商品进退单", "[商品编号]='A01'"), 2);

        // A product that cannot be deleted keeps its vouchers too.
        QVERIFY(h->exec("create trigger keep before delete on [商品信息] when old.[商品编号]='A01' "
                        "begin select raise(abort, 'kept'); end"));
        h->answers = {true};
        list->SpeedButton6->click();
        QCOMPARE(h->messages.last().kind, Messages::Kind::Error);
        // The trigger aborts the delete of the product, and both vouchers must still be there: the
        // two deletes succeed or fail together.
        QCOMPARE(h->count("商品进退单", "[商品编号]='A01'"), 2);
        QCOMPARE(shownCodes(), QStringList({"A01", "A02", "B_1", "C01"}));

        QVERIFY(h->exec("drop trigger keep"));
        // The row is chosen afresh, so the last attempt does not rely on the selection left by the
        // failed one.
        QVERIFY(list->list()->locate(QStringLiteral("商品编号"), QStringLiteral("A01")));
        h->answers = {true};
        list->SpeedButton6->click();
        QCOMPARE(shownCodes(), QStringList({"A02", "B_1", "C01"}));
    });
    list->showList();
    QCOMPARE(h->count("商品信息", "[商品编号]='A01'"), 0);
    QCOMPARE(h->count("商品进退单", "[商品编号]='A01'"), 0);
    // A02's voucher shows that the delete was limited to the chosen product's code.
    QCOMPARE(h->count("商品进退单", "[商品编号]='A02'"), 1);
}

void TestGoodsFile::printCountsAndSumsTheRowsShown()
{
    products();
    QStringList title, header, summary, emptySummary;
    h->onWindow("hpdaForm", [&](QDialog *) {
        // Matches the codes A01 and A02 only, so the sums below differ from those of the full
        // list.
        list->Edit1->setText(QStringLiteral("A0"));
        list->SpeedButton1->click();
        // The newest preview is last in the list. The second print further down relies on this, as
        // the first preview is still open then.
        const PreparedReport *pages = TDorvPreview::openPreviews().last()->QRPreview1->prepared();
        title = pages->page(1).texts(BandType::Title);
        header = pages->page(1).texts(BandType::ColumnHeader);
        // Pages count from 1, and the summary is read from the last page, wherever the rows end.
        summary = pages->page(pages->pageCount()).texts(BandType::Summary);
        list->Edit1->setText(QStringLiteral("无此货品"));
        // Printing an empty list still gives a report, with a count of 0 and zero sums.
        list->SpeedButton1->click();
        const PreparedReport *empty = TDorvPreview::openPreviews().last()->QRPreview1->prepared();
        emptySummary = empty->page(1).texts(BandType::Summary);
    });
    list->showList();
    QCOMPARE(title, QStringList({"货品信息报表"}));
    QCOMPARE(header, QStringList({"商品编号", "商品名称", "规格型号", "单位", "库存数量", "预设进价", "预设出价", "库存总值"}));
    // A01 and A02: stock 10 + 2.5, value 10 × 2.5 + 2.5 × 1.2.
    QCOMPARE(summary, QStringList({"记录数：2", "--------", "--------", "----", "12.5", "--------", "--------", "28.00"}));
    QCOMPARE(emptySummary, QStringList({"记录数：0", "--------", "--------", "----", "0", "--------", "--------", "0.00"}));
}

QTEST_MAIN(TestGoodsFile)
#include "tst_goodsfile.moc"
