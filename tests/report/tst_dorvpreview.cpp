// The print preview window: zoom, paging, printing and several windows at once.
#include "platform/messages.h"
#include "platform/modal.h"
#include "platform/report/dorvpreview.h"
#include "platform/report/report.h"
#include "tests/harness/harness.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// A report of `pages` pages: one row to a page, its detail band as high as the paper inside the
// 10 mm margins.
std::shared_ptr<Report> makeReport(int pages, const QString &caption = QStringLiteral("老人信息"),
                                   const QSizeF &paper = ReportLayout::a4())
{
    auto model = std::make_shared<QStandardItemModel>(pages, 1);
    model->setHeaderData(0, Qt::Horizontal, QStringLiteral("姓名"), Qt::UserRole);
    for (int r = 0; r < pages; ++r)
        model->setData(model->index(r, 0), QStringLiteral("老人%1").arg(r + 1));
    auto report = std::make_shared<Report>(std::make_shared<ModelReportSource>(model));
    report->layout().setCaption(caption);
    report->layout().setPaper(paper);
    ReportBand &detail = report->layout().band(BandType::Detail);
    detail.setHeight(paper.height() - 20);
    detail.addField(QStringLiteral("姓名"), QRectF(0, 0, 30, 10)).setFramed(true);
    return report;
}

// Pages of a PDF file and the size of its first page in whole points.
std::pair<int, QSize> pdfPages(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {-1, {}};
    const QString text = QString::fromLatin1(file.readAll());
    auto pages = QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])")).globalMatch(text);
    int count = 0;
    for (; pages.hasNext(); pages.next())
        ++count;
    const auto box = QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)")).match(text);
    return {count, QSize(qRound(box.captured(1).toDouble()), qRound(box.captured(2).toDouble()))};
}

}

class TestDorvPreview : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensMaximisedAt66();
    void pageThatFitsShowsNoScrollBars();
    void sliderSetsTwiceItsPosition_data();
    void sliderSetsTwiceItsPosition();
    void zoomButtons();
    void printerSetup_data();
    void printerSetup();
    void noPrinterOffersPdfFile_data();
    void noPrinterOffersPdfFile();
    void printsAgainAfterAFailedPrint();
    void paging_data();
    void paging();
    void printsEveryPage_data();
    void printsEveryPage();
    void twoPreviewsCloseInAnyOrder_data();
    void twoPreviewsCloseInAnyOrder();
    void usableOverTheModalWindowThatAsked();

private:
    QStringList m_messages;
    // The home folder, where a PDF is offered.
    QTemporaryDir m_home;
};

void TestDorvPreview::initTestCase()
{
    Harness::failOnWarnings();
    qputenv("HOME", QFile::encodeName(m_home.path()));
}

void TestDorvPreview::init()
{
    m_messages.clear();
    Messages::setScript([this](const Messages::Shown &shown) {
        m_messages << shown.text;
        return true;
    });
}

void TestDorvPreview::cleanup()
{
    for (TDorvPreview *preview : TDorvPreview::openPreviews())
        preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Messages::setScript({});
    Modal::setHandler({});
}

void TestDorvPreview::opensMaximisedAt66()
{
    TDorvPreview *preview = TDorvPreview::showReport(makeReport(2));
    QVERIFY(preview);
    QCOMPARE(preview->windowTitle(), QStringLiteral("打印预览"));
    QVERIFY(preview->isMaximized());
    QVERIFY(!preview->isModal());
    // System menu and maximise button, no minimise button.
    QVERIFY(preview->windowFlags().testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(preview->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!preview->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QCOMPARE(preview->TrackBar1->value(), 33);
    QCOMPARE(preview->zoom(), 66);
    QCOMPARE(preview->currentPage(), 1);
    QCOMPARE(preview->pageCount(), 2);
    QCOMPARE(preview->ToolButton8->toolTip(), QStringLiteral("最后一页"));
    QCOMPARE(preview->TrackBar1->toolTip(), QStringLiteral("任意比例调节"));
}

// A receipt fits a maximised window at the first zoom: its first paint has no scroll bars.
void TestDorvPreview::pageThatFitsShowsNoScrollBars()
{
    TDorvPreview *preview = TDorvPreview::showReport(makeReport(1, QStringLiteral("收费单据"), QSizeF(210, 93)));
    QVERIFY(preview);
    auto *area = preview->findChild<QScrollArea *>();
    QVERIFY(area);
    QCoreApplication::processEvents();
    QVERIFY(area->widget()->width() <= area->viewport()->width());
    QVERIFY(area->widget()->height() <= area->viewport()->height());
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    QVERIFY(!area->verticalScrollBar()->isVisible());
}

void TestDorvPreview::sliderSetsTwiceItsPosition_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("zoom");
    QTest::newRow("half way") << 50 << 100;
    QTest::newRow("end") << 100 << 200;
    // Twice 0 would be no page at all: the least zoom is the first step's.
    QTest::newRow("start") << 0 << 2;
    QTest::newRow("odd") << 17 << 34;
}

void TestDorvPreview::sliderSetsTwiceItsPosition()
{
    QFETCH(int, position);
    QFETCH(int, zoom);
    TDorvPreview *preview = TDorvPreview::showReport(makeReport(1));
    preview->TrackBar1->setValue(position);
    QCOMPARE(preview->zoom(), zoom);
    // The paper is on the screen, white on the green.
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    const QImage shown = preview->QRPreview1->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int white = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            white += shown.pixel(x, y) == qRgb(255, 255, 255);
    // At least half of the page's area in view is paper (the rest: the box and the name).
    const double ppm = preview->QRPreview1->pixelsPerMm();
    const int inView = qMin(int(210 * ppm), shown.width()) * qMin(int(297 * ppm), shown.height());
    QVERIFY2(white >= inView / 2, qPrintable(QStringLiteral("%1 of %2").arg(white).arg(inView)));
}

void TestDorvPreview::zoomButtons()
{
    TDorvPreview *preview = TDorvPreview::showReport(makeReport(1));
    preview->resize(1000, 700);
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    QScrollBar *vertical = preview->QRPreview1->verticalScrollBar();
    QScrollBar *horizontal = preview->QRPreview1->horizontalScrollBar();

    preview->ToolButton1->click();
    QCOMPARE(vertical->maximum(), 0);               // the whole page height is in view
    QCOMPARE(preview->TrackBar1->value(), preview->zoom() / 2);

    preview->ToolButton2->click();
    QCOMPARE(horizontal->maximum(), 0);             // the page width is in view
    QVERIFY(vertical->maximum() > 0);               // an A4 page in a wide window: taller than it

    preview->ToolButton3->click();
    QCOMPARE(preview->zoom(), 100);
    QCOMPARE(preview->TrackBar1->value(), 50);
    // 100 % is the paper's size on this screen.
    QCOMPARE(preview->QRPreview1->pixelsPerMm(), preview->QRPreview1->logicalDpiY() / 25.4);
}

void TestDorvPreview::printerSetup_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

// The set-up is where the operator chooses the printer, not only the page; its choice stays
// with the report's printer, and Cancel changes nothing.
void TestDorvPreview::printerSetup()
{
    QFETCH(bool, accept);
    QTemporaryDir dir;
    auto report = makeReport(2);
    const QString path = dir.filePath(QStringLiteral("chosen.pdf"));
    report->printer().setOutputFormat(QPrinter::PdfFormat);
    report->printer().setOutputFileName(path);
    TDorvPreview *preview = TDorvPreview::showReport(report);

    QStringList shown;
    QPrinter *printerOfDialog = nullptr;
    bool offersPageRange = true;
    Modal::setHandler([&](QDialog *dialog) {
        shown << dialog->objectName();
        auto *setup = qobject_cast<QPrintDialog *>(dialog);
        if (!setup)
            return false;
        printerOfDialog = setup->printer();
        offersPageRange = setup->testOption(QAbstractPrintDialog::PrintPageRange);
        if (accept)
            setup->accept();
        else
            setup->reject();
        return true;
    });
    preview->ToolButton10->click();
    QCOMPARE(shown, QStringList{QStringLiteral("PrinterSetupDialog")});
    QCOMPARE(printerOfDialog, &report->printer());
    QVERIFY(!offersPageRange);

    preview->ToolButton11->click();
    QCOMPARE(m_messages, QStringList{});
    QCOMPARE(pdfPages(path).first, 2);
}

// The print-to-file choice of the set-up dialog, as the operator picks it, and its file name field.
struct PdfChoice {
    QComboBox *printers = nullptr;
    QLineEdit *file = nullptr;
    bool chosen() const { return printers && file && printers->currentIndex() == printers->count() - 1 && file->isEnabled(); }
};

PdfChoice pdfChoice(QDialog *dialog)
{
    PdfChoice choice{dialog->findChild<QComboBox *>(QStringLiteral("printers")),
                     dialog->findChild<QLineEdit *>(QStringLiteral("filename"))};
    return choice;
}

void TestDorvPreview::noPrinterOffersPdfFile_data()
{
    QTest::addColumn<QSizeF>("paper");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("sheet");   // points
    QTest::newRow("receipt") << QSizeF(210, 93) << QStringLiteral("收费单据") << QSize(595, 264);
    QTest::newRow("list") << ReportLayout::a4() << QStringLiteral("老人基本信息") << QSize(595, 842);
}

// No printer on this machine: "打印" opens the set-up on the PDF file, its name filled in, and
// the file has the report's own paper whatever the dialog's paper list proposes.
void TestDorvPreview::noPrinterOffersPdfFile()
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("this machine has a printer");
    QFETCH(QSizeF, paper);
    QFETCH(QString, caption);
    QFETCH(QSize, sheet);
    // A file of that name is there already: another is offered beside it.
    const QString taken = QDir(m_home.path()).filePath(caption + QStringLiteral(".pdf"));
    QFile(taken).open(QIODevice::WriteOnly);
    const QString offered = QDir(m_home.path()).filePath(caption + QStringLiteral("(2).pdf"));

    TDorvPreview *preview = TDorvPreview::showReport(makeReport(2, caption, paper));
    QStringList files;
    bool choseFile = false;
    Modal::setHandler([&](QDialog *dialog) {
        choseFile = pdfChoice(dialog).chosen();
        files << (pdfChoice(dialog).file ? pdfChoice(dialog).file->text() : QString());
        dialog->accept();
        return true;
    });
    preview->ToolButton11->click();
    QCOMPARE(m_messages, QStringList{});
    QVERIFY(choseFile);
    QCOMPARE(files, QStringList{offered});
    QCOMPARE(pdfPages(offered), std::make_pair(2, sheet));
    QCOMPARE(QFileInfo(taken).size(), 0);

    // The file chosen, "打印" prints there again without asking.
    QFile::remove(offered);
    preview->ToolButton11->click();
    QCOMPARE(files.size(), 1);
    QCOMPARE(pdfPages(offered), std::make_pair(2, sheet));
    QFile::remove(offered);
    QFile::remove(taken);
}

// A print that failed leaves the preview printing as before: to the file the operator then
// chooses in the set-up.
void TestDorvPreview::printsAgainAfterAFailedPrint()
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("this machine has a printer");
    QTemporaryDir dir;
    TDorvPreview *preview = TDorvPreview::showReport(makeReport(2, QStringLiteral("收费单据"), QSizeF(210, 93)));
    // The operator leaves the set-up with no file at all, and the job cannot start.
    Modal::setHandler([&](QDialog *dialog) {
        auto *setup = qobject_cast<QPrintDialog *>(dialog);
        setup->printer()->setOutputFileName(QString());
        setup->printer()->setOutputFormat(QPrinter::PdfFormat);
        setup->done(QDialog::Accepted);
        return true;
    });
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    preview->ToolButton11->click();
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.first().contains(QStringLiteral("打印")));

    const QString path = dir.filePath(QStringLiteral("again.pdf"));
    int shown = 0;
    Modal::setHandler([&](QDialog *dialog) {
        ++shown;
        PdfChoice choice = pdfChoice(dialog);
        if (!choice.printers || !choice.file)
            return false;
        choice.printers->setCurrentIndex(choice.printers->count() - 1);
        choice.file->setText(path);
        dialog->accept();
        return true;
    });
    preview->ToolButton10->click();
    QCOMPARE(shown, 1);
    preview->ToolButton11->click();
    QCOMPARE(shown, 1);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(pdfPages(path), std::make_pair(2, QSize(595, 264)));
}

void TestDorvPreview::paging_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("buttons");  // first, previous, next, last
    QTest::addColumn<QList<int>>("seen");

    QTest::newRow("one page: previous") << 1 << "p" << QList<int>{1};
    QTest::newRow("one page: next") << 1 << "n" << QList<int>{1};
    QTest::newRow("one page: last") << 1 << "l" << QList<int>{1};
    QTest::newRow("three pages") << 3 << "nnnplpf p" << QList<int>{2, 3, 3, 2, 3, 2, 1, 1};
}

void TestDorvPreview::paging()
{
    QFETCH(int, pages);
    QFETCH(QString, buttons);
    QFETCH(QList<int>, seen);

    TDorvPreview *preview = TDorvPreview::showReport(makeReport(pages));
    QCOMPARE(preview->pageCount(), pages);
    QList<int> pagesSeen;
    for (QChar c : buttons) {
        switch (c.unicode()) {
        case 'f': preview->ToolButton5->click(); break;
        case 'p': preview->ToolButton6->click(); break;
        case 'n': preview->ToolButton7->click(); break;
        case 'l': preview->ToolButton8->click(); break;
        default: continue;
        }
        pagesSeen << preview->currentPage();
    }
    QCOMPARE(pagesSeen, seen);
}

void TestDorvPreview::printsEveryPage_data()
{
    QTest::addColumn<QSizeF>("paper");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QSize>("sheet");   // points
    QTest::newRow("A4") << QSizeF(210, 297) << 3 << QSize(595, 842);
    // Wider than long, and still printed the way it is laid out.
    QTest::newRow("receipt") << QSizeF(210, 93) << 2 << QSize(595, 264);
    QTest::newRow("voucher") << QSizeF(58, 84.8) << 1 << QSize(164, 240);
}

void TestDorvPreview::printsEveryPage()
{
    QFETCH(QSizeF, paper);
    QFETCH(int, pages);
    QFETCH(QSize, sheet);
    QTemporaryDir dir;
    auto report = makeReport(pages, QStringLiteral("收费单据"), paper);
    report->printer().setOutputFormat(QPrinter::PdfFormat);
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    report->printer().setOutputFileName(path);
    TDorvPreview *preview = TDorvPreview::showReport(report);
    preview->ToolButton7->click();

    preview->ToolButton11->click();
    QCOMPARE(m_messages, QStringList{});
    QCOMPARE(pdfPages(path), std::make_pair(pages, sheet));
    QCOMPARE(preview->currentPage(), qMin(2, pages));
    QVERIFY(TDorvPreview::openPreviews().contains(preview));
}

void TestDorvPreview::twoPreviewsCloseInAnyOrder_data()
{
    QTest::addColumn<bool>("firstClosesFirst");
    QTest::newRow("first, then second") << true;
    QTest::newRow("second, then first") << false;
}

void TestDorvPreview::twoPreviewsCloseInAnyOrder()
{
    QFETCH(bool, firstClosesFirst);
    // The window made at start-up is never shown and is no open preview.
    TDorvPreview hidden;

    QPointer<TDorvPreview> first = TDorvPreview::showReport(makeReport(1, QStringLiteral("老人信息")));
    QPointer<TDorvPreview> second = TDorvPreview::showReport(makeReport(3, QStringLiteral("收费单据")));
    QCOMPARE(TDorvPreview::openPreviews(), (QList<TDorvPreview *>{first, second}));
    second->ToolButton8->click();

    QPointer<TDorvPreview> closing = firstClosesFirst ? first : second;
    QPointer<TDorvPreview> staying = firstClosesFirst ? second : first;
    closing->BitBtn1->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(closing.isNull());
    QCOMPARE(TDorvPreview::openPreviews(), QList<TDorvPreview *>{staying});
    // The other window keeps its own report and page.
    QCOMPARE(staying->pageCount(), firstClosesFirst ? 3 : 1);
    QCOMPARE(staying->currentPage(), firstClosesFirst ? 3 : 1);

    staying->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(staying.isNull());
    QCOMPARE(TDorvPreview::openPreviews(), QList<TDorvPreview *>{});
}

// A list window shown modally previews its report and stays open: the operator pages and
// closes the preview without closing the list first.
void TestDorvPreview::usableOverTheModalWindowThatAsked()
{
    QDialog list;
    list.setWindowModality(Qt::ApplicationModal);
    list.resize(300, 200);
    QPointer<TDorvPreview> preview;
    int pageAfterClick = 0;
    QTimer::singleShot(0, &list, [&] {
        preview = TDorvPreview::showReport(makeReport(3));
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        // Through the window system, where a blocked window loses its clicks.
        const auto click = [&](QWidget *button) {
            QTest::mouseClick(preview->windowHandle(), Qt::LeftButton, {},
                              button->mapTo(preview, button->rect().center()));
        };
        click(preview->ToolButton7);
        pageAfterClick = preview->currentPage();
        click(preview->BitBtn1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        list.reject();
    });
    list.exec();
    QCOMPARE(pageAfterClick, 2);
    QVERIFY(preview.isNull());
}

QTEST_MAIN(TestDorvPreview)
#include "tst_dorvpreview.moc"
