// The stock movement statistics: the month so far on opening, both tabs searched literally, the
// counts and sums of each tab worked by hand, blank dates refused, and the report and export of
// the tab in front.
#include "core/rights.h"
#include "inventory/spjthcxform.h"
#include "inventory/stockstatistics.h"
#include "platform/dataset.h"
#include "platform/fields.h"
#include "platform/report/dorvpreview.h"
#include "tests/harness/harness.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// The tests work inside the "spjthcxForm" action, which runs while w->open() shows the window
// modally. The fixture holds vouchers on both sides of the month so far, and each expected sum can
// be worked out from its rows.
class TestStockStatistics : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensOnTheMonthSoFarStockInFirst();
    void searchFiltersBothTabs_data();
    void searchFiltersBothTabs();
    void rangeIncludesBothEnds();
    void blankDateRefused();
    void printsTheTabInFront();
    void exportsTheTabInFront();

private:
    QStringList codes(Dataset *rows) const;
    Harness *h = nullptr;
    TspjthcxForm *w = nullptr;
};

void TestStockStatistics::init()
{
    h = new Harness;
    QVERIFY2(h->ok(), qPrintable(h->error()));
    currentOperator() = kSuperOperator;
    w = new TspjthcxForm;
    // Today is 2010-05-20.
    const QList<QStringList> rows = {
        {"2010-04-30", "A01", "毛巾", "5", "2.5", "12.5", "1"},
        {"2010-05-01", "A01", "毛巾", "0.7", "2.5", "1.75", "1"},
        {"2010-05-10", "B_1", "香'皂", "0.1", "1.235", "0.12", "1"},
        {"2010-05-20", "C01", "牙刷", "2.5", "4", "10", "1"},
        {"2010-05-21", "A01", "毛巾", "1", "2.5", "2.5", "1"},
        {"2010-05-02", "A01", "毛巾", "0.8", "3", "2.4", "0"},
        {"2010-05-15", "C01", "牙刷", "1", "5", "5", "0"},
        {"2010-05-20", "B_1", "香'皂", "0.05", "2", "0.1", "0"},
    };
    // The binds are named because the row holds the quantity before the price while the statement
    // lists the price first. Each date is stored with a midnight time.
    for (const QStringList &r : rows)
        QVERIFY(h->exec("insert into [商品进退单] ([开单日期],[商品编号],[商品名称],[单位],[单价],[数量],[总金额],[备注],[进退单]) "
                        "values (:d,:c,:n,'个',:p,:q,:t,'',:in)",
                        {{"d", r[0] + " 00:00:00"}, {"c", r[1]}, {"n", r[2]}, {"q", r[3].toDouble()},
                         {"p", r[4].toDouble()}, {"t", r[5].toDouble()}, {"in", r[6].toInt()}}));
}

void TestStockStatistics::cleanup()
{
    // Previews outlive the window that opened them and are removed first; then the window goes,
    // and the harness with its connection last.
    for (TDorvPreview *p : TDorvPreview::openPreviews())
        delete p;
    delete w;
    delete h;
}

// Lists the product codes in dataset order, so a comparison checks the sorting by date as well as
// the selection.
QStringList TestStockStatistics::codes(Dataset *rows) const
{
    QStringList c;
    for (int r = 0; r < rows->rowCount(); ++r)
        c << rows->value(r, QStringLiteral("商品编号")).toString();
    return c;
}

void TestStockStatistics::opensOnTheMonthSoFarStockInFirst()
{
    // Collected while the window is open and compared in one go afterwards; an action that never
    // ran would leave it empty and fail.
    QStringList seen;
    h->onWindow("spjthcxForm", [&](QDialog *) {
        seen << w->DateEdit1->isoText() << w->DateEdit2->isoText() << QString::number(w->PageControl1->currentIndex())
             << codes(w->ADOQ_spjk).join(u',') << codes(w->ADOQ_spck).join(u',') << w->Label1->text() << w->Label2->text();
        QVERIFY(w->DBGrid1->isColumnHidden(0));
        QVERIFY(w->DBGrid2->isColumnHidden(9));
        QCOMPARE(w->DBGrid2->columnWidth(8), 172);
        // Row 1 is the B_1 voucher of 10 May. Its quantity is shown without padding and its price
        // keeps three decimals, while its total is held to two: 0.1 × 1.235 is entered as 0.12.
        QCOMPARE(w->DBGrid1->model()->index(1, 6).data().toString(), QStringLiteral("0.1"));
        QCOMPARE(w->DBGrid1->model()->index(1, 5).data().toString(), QStringLiteral("1.235"));
        // The member and the child found by object name must be the same button.
        QCOMPARE(w->findChild<QPushButton *>(QStringLiteral("BitBtn1")), w->BitBtn1);
        QCOMPARE(w->BitBtn1->text(), QStringLiteral("查询"));
        // Leaves a search in force and the second tab in front, so that the next opening has
        // something to reset.
        w->Edit1->setText(QStringLiteral("毛巾"));
        w->BitBtn1->click();
        w->PageControl1->setCurrentIndex(1);
    });
    w->open();
    // 0.7 + 0.1 + 2.5 and 1.75 + 0.12 + 10; 0.8 + 1 + 0.05 and 2.40 + 5 + 0.10.
    QCOMPARE(seen, QStringList({"2010-05-01", "2010-05-20", "0", "A01,B_1,C01", "A01,C01,B_1",
                                "记录数：3    数量合计：3.3    金额合计：11.87",
                                "记录数：3    数量合计：1.85    金额合计：7.50"}));
    // Opened again: the search gone, stock in in front.
    h->onWindow("spjthcxForm", [&](QDialog *) {
        QCOMPARE(w->Edit1->text(), QString());
        QCOMPARE(w->PageControl1->currentIndex(), 0);
        // Three rows again: with the search for 毛巾 still applied there would be one.
        QCOMPARE(w->ADOQ_spck->rowCount(), 3);
        // Closes the window; the checks after open() then find the dataset closed and its filter
        // removed.
        w->SpeedButton3->click();
    });
    w->open();
    QVERIFY(!w->ADOQ_spck->isOpen());
    QVERIFY(!w->ADOQ_spck->isFiltered());
}

// Each row gives one text with the codes and totals expected on both tabs, since a single search
// serves the two. The opening range stays in force as well.
void TestStockStatistics::searchFiltersBothTabs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("inTotals");
    QTest::addColumn<QString>("outTotals");
    QTest::newRow("quote in the name") << "'" << "B_1" << "B_1" << "记录数：1    数量合计：0.1    金额合计：0.12"
                                       << "记录数：1    数量合计：0.05    金额合计：0.10";
    QTest::newRow("underscore in the code") << "_" << "B_1" << "B_1" << "记录数：1    数量合计：0.1    金额合计：0.12"
                                            << "记录数：1    数量合计：0.05    金额合计：0.10";
    // Only the A01 voucher of 1 May counts as stock in, giving 0.7 and 1.75; those of 30 April and
    // 21 May match the text but not the dates.
    QTest::newRow("code in either case, trimmed") << " a0 " << "A01" << "A01"
                                                  << "记录数：1    数量合计：0.7    金额合计：1.75"
                                                  << "记录数：1    数量合计：0.8    金额合计：2.40";
    QTest::newRow("name") << "牙刷" << "C01" << "C01" << "记录数：1    数量合计：2.5    金额合计：10.00"
                          << "记录数：1    数量合计：1    金额合计：5.00";
    // As a wildcard this would match every voucher. No code or name contains it, so both tabs are
    // empty and the totals read zero.
    QTest::newRow("percent matches nothing") << "%" << "" << "" << "记录数：0    数量合计：0    金额合计：0.00"
                                             << "记录数：0    数量合计：0    金额合计：0.00";
}

void TestStockStatistics::searchFiltersBothTabs()
{
    QFETCH(QString, text);
    QFETCH(QString, in);
    QFETCH(QString, out);
    QFETCH(QString, inTotals);
    QFETCH(QString, outTotals);
    h->onWindow("spjthcxForm", [&](QDialog *) {
        // The stock-out tab is brought forward first, to show that searching leaves the chosen tab
        // alone while refilling both.
        w->PageControl1->setCurrentIndex(1);
        w->Edit1->setText(text);
        w->BitBtn1->click();
        QCOMPARE(w->PageControl1->currentIndex(), 1);
        QCOMPARE(codes(w->ADOQ_spjk).join(u','), in);
        QCOMPARE(codes(w->ADOQ_spck).join(u','), out);
        QCOMPARE(w->Label1->text(), inTotals);
        QCOMPARE(w->Label2->text(), outTotals);
    });
    w->open();
}

void TestStockStatistics::rangeIncludesBothEnds()
{
    h->onWindow("spjthcxForm", [&](QDialog *) {
        w->DateEdit1->setIsoText(QStringLiteral("2010-04-30"));
        w->DateEdit2->setIsoText(QStringLiteral("2010-05-21"));
        w->BitBtn1->click();
        // All five stock-in vouchers appear, including the ones dated on the first and last day.
        QCOMPARE(codes(w->ADOQ_spjk), QStringList({"A01", "A01", "B_1", "C01", "A01"}));
        // 5 + 0.7 + 0.1 + 2.5 + 1 and 12.5 + 1.75 + 0.12 + 10 + 2.5.
        QCOMPARE(w->Label1->text(), QStringLiteral("记录数：5    数量合计：9.3    金额合计：26.87"));
        // Both ends are now 21 May. A range of one day still finds that day's stock-in voucher,
        // while the last stock-out voucher is from the 20th.
        w->DateEdit1->setIsoText(QStringLiteral("2010-05-21"));
        w->BitBtn1->click();
        QCOMPARE(codes(w->ADOQ_spjk), QStringList({"A01"}));
        QCOMPARE(codes(w->ADOQ_spck), QStringList());
    });
    w->open();
    // Asks for the totals without the window; false selects stock out. 0.8 + 1 + 0.05 = 1.85 and
    // 2.4 + 5 + 0.1 = 7.5 over three vouchers.
    const std::optional<StockTotals> out = StockStatistics::totals(QDate(2010, 5, 1), QDate(2010, 5, 20), false);
    QVERIFY(out);
    // The expected amounts are parsed from text, so the comparison is between decimal amounts and
    // not rounded doubles.
    QVERIFY(*out == (StockTotals{3, *Money::parse("1.85"), *Money::parse("7.5")}));
}

void TestStockStatistics::blankDateRefused()
{
    h->onWindow("spjthcxForm", [&](QDialog *) {
        // Each date is blanked in turn while the other stays filled, so the focus check shows
        // which field was found blank.
        for (DateEdit *field : {w->DateEdit1, w->DateEdit2}) {
            field->setIsoText(QString());
            w->Edit1->setText(QStringLiteral("毛巾"));
            w->BitBtn1->click();
            QCOMPARE(h->lastMessage(), QStringLiteral("请输入正确的日期！"));
            QCOMPARE(w->focusWidget(), field);
            // The refused search must change nothing: had 毛巾 been applied, one stock-in row would
            // remain instead of three.
            QCOMPARE(w->ADOQ_spjk->rowCount(), 3);
            w->SpeedButton1->click();
            // One message from the search and one from the print button, which refuses a blank
            // date too and opens no preview.
            QCOMPARE(h->messages.size(), 2);
            QVERIFY(TDorvPreview::openPreviews().isEmpty());
            // Emptied so that the count of two holds on the second pass, and the field is filled
            // again so that only the other one is blank then.
            h->clearMessages();
            field->setIsoText(QStringLiteral("2010-05-10"));
        }
    });
    w->open();
}

void TestStockStatistics::printsTheTabInFront()
{
    QList<QStringList> printed;
    h->onWindow("spjthcxForm", [&](QDialog *) {
        // No search follows this change. The heading takes the date from the field, while the rows
        // stay those of the last search, so the voucher of 21 May is not among the three counted.
        w->DateEdit2->setIsoText(QStringLiteral("2010-05-31")); // printed as typed
        // Stock out is printed first. Each pass adds four lists, so 0 to 3 belong to stock out, 4
        // to 7 to stock in, and the empty summary below is the ninth.
        for (int tab : {1, 0}) {
            w->PageControl1->setCurrentIndex(tab);
            w->SpeedButton1->click();
            const PreparedReport *pages = TDorvPreview::openPreviews().last()->QRPreview1->prepared();
            printed << pages->page(1).texts(BandType::Title) << pages->page(1).texts(BandType::ColumnHeader)
                    << pages->page(1).texts(BandType::Detail).mid(0, 8)
                    << pages->page(pages->pageCount()).texts(BandType::Summary);
        }
        // The stock-in tab is in front at this point, and its report is still made when no row
        // matches.
        w->Edit1->setText(QStringLiteral("无此货品"));
        w->BitBtn1->click();
        w->SpeedButton1->click();
        printed << TDorvPreview::openPreviews().last()->QRPreview1->prepared()->page(1).texts(BandType::Summary);
    });
    w->open();
    const QStringList header = {"开单日期", "商品编号", "商品名称", "单位", "数量", "单价", "总金额", "备    注"};
    const QString heading = QStringLiteral("统计日期：2010-05-01 至 2010-05-31");
    const QString time = QStringLiteral("打印时间：2010-05-20 09:00:00    ");
    QCOMPARE(printed.size(), 9);
    QCOMPARE(printed[0], QStringList({"货品出库情况", heading, time}));
    QCOMPARE(printed[1], header);
    // The first detail row, cut to the report's eight columns: the price has three decimals, the
    // total two, and the blank remark still takes its place.
    QCOMPARE(printed[2], QStringList({"2010-05-02", "A01", "毛巾", "个", "0.8", "3.000", "2.40", ""}));
    QCOMPARE(printed[3], QStringList({"记录数：3", "--------", "--------", "----", "1.85", "----", "7.50", "-----------------"}));
    QCOMPARE(printed[4], QStringList({"货品进库情况", heading, time}));
    QCOMPARE(printed[7], QStringList({"记录数：3", "--------", "--------", "----", "3.3", "----", "11.87", "-----------------"}));
    QCOMPARE(printed[8], QStringList({"记录数：0", "--------", "--------", "----", "0", "----", "0.00", "-----------------"}));
}

void TestStockStatistics::exportsTheTabInFront()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.csv");
    // The save dialog is answered by the same hook as the other windows. It opens during the
    // export click, so its action has to be registered before w->open().
    h->onWindow("SaveDialog1", [&](QDialog *d) {
        static_cast<QFileDialog *>(d)->selectFile(path);
        d->accept();
    });
    h->onWindow("spjthcxForm", [&](QDialog *) {
        // With this tab in front, C0 finds the single stock-out voucher of 15 May; the stock-in
        // tab has one too, but dated the 20th, so the date in the file tells them apart.
        w->PageControl1->setCurrentIndex(1);
        w->Edit1->setText(QStringLiteral("C0"));
        w->BitBtn1->click();
        w->SpeedButton2->click();
        QVERIFY(w->exportStatus->text().contains(QStringLiteral("已导出 1 行")));
    });
    w->open();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Three bytes are skipped ahead of the header, the length of a UTF-8 byte order mark;
    // otherwise the first heading would not compare equal.
    const QStringList lines = QString::fromUtf8(file.readAll().mid(3)).split(QStringLiteral("\r\n"));
    // The price stands before the quantity here, the other way round from the printed report.
    QCOMPARE(lines.value(0), QStringLiteral("开单日期,商品编号,商品名称,单位,单价,数量,总金额,备注"));
    QVERIFY2(lines.value(1).startsWith(QStringLiteral("2010-05-15")) && lines.value(1).contains(QStringLiteral(",C01,牙刷,")),
             qPrintable(lines.value(1)));
    // The total keeps two decimals, and the comma after it is followed by the empty remark.
    QVERIFY(lines.value(1).endsWith(QStringLiteral(",5.00,")));
    // The header, one row, and the empty piece that split() yields after the closing line break.
    QCOMPARE(lines.size(), 3);
}

QTEST_MAIN(TestStockStatistics)
#include "tst_stockstatistics.moc"
