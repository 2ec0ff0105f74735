// Report layer: pagination, expressions, formats, paper sizes, fonts and the painted page.
#include "platform/report/report.h"
#include "platform/report/reportfonts.h"
#include "platform/report/reportformat.h"
#include "tests/harness/harness.h"

#include <QFile>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const ReportFont kFont = ReportFont::points(10.5);

// A list of n rows: 序号, 金额 (33.3 each, the sum a double gets wrong), 日期; 姓名 named by its title only.
std::shared_ptr<QStandardItemModel> makeModel(int rows)
{
    auto model = std::make_shared<QStandardItemModel>(rows, 4);
    const QStringList fields = {QStringLiteral("序号"), QStringLiteral("金额"), QStringLiteral("日期"), {}};
    for (int c = 0; c < 3; ++c)
        model->setHeaderData(c, Qt::Horizontal, fields[c], Qt::UserRole);
    model->setHeaderData(3, Qt::Horizontal, QStringLiteral("姓名"), Qt::DisplayRole);
    for (int r = 0; r < rows; ++r) {
        model->setData(model->index(r, 0), r + 1);
        model->setData(model->index(r, 1), 33.3);
        model->setData(model->index(r, 2), QStringLiteral("2010-05-%1 08:30:00").arg(r % 28 + 1, 2, 10, QChar(u'0')));
        model->setData(model->index(r, 3), QStringLiteral("老人%1").arg(r + 1));
    }
    return model;
}

// A4, margins 10 mm; title 30, column header 10, detail 20, summary 15, page footer 7.
// Rows end above 297 - 10 - 7 = 280 mm: 11 rows on page 1 (from 50 mm), 13 on later pages (from 20 mm).
struct ListReport {
    std::shared_ptr<QStandardItemModel> model;
    std::shared_ptr<Report> report;
};

ListReport makeListReport(int rows)
{
    ListReport list{makeModel(rows), nullptr};
    list.report = std::make_shared<Report>(std::make_shared<ModelReportSource>(list.model.get()));
    ReportLayout &layout = list.report->layout();
    layout.setCaption(QStringLiteral("老人信息"));
    layout.setMargins(QMarginsF(9, 10, 9, 10));
    ReportBand &title = layout.band(BandType::Title);
    title.setHeight(30);
    title.addLabel(QStringLiteral("QRLabel1"), QRectF(0, 5, 192, 10), QStringLiteral("老人基本信息"))
        .setFont(ReportFont::points(16, true, QStringLiteral("华文中宋"))).setAlign(ReportAlign::Center);
    ReportBand &header = layout.band(BandType::ColumnHeader);
    header.setHeight(10);
    header.addLabelCells(0, {20, 40, 40, 40}, {QStringLiteral("序号"), QStringLiteral("姓名"), QStringLiteral("金额"),
                                                QStringLiteral("日期")}, kFont);
    ReportBand &detail = layout.band(BandType::Detail);
    detail.setHeight(20);
    detail.addCount(QRectF(0, 0, 20, 20)).setFramed(true);
    detail.addField(QStringLiteral("姓名"), QRectF(20, 0, 40, 20)).setFramed(true);
    detail.addField(QStringLiteral("金额"), QRectF(60, 0, 40, 20), QStringLiteral("0.00")).setFramed(true);
    detail.addField(QStringLiteral("日期"), QRectF(100, 0, 40, 20), QStringLiteral("yyyy-MM-dd")).setFramed(true);
    ReportBand &summary = layout.band(BandType::Summary);
    summary.setHeight(15);
    summary.addLabel(QStringLiteral("QRLabel13"), QRectF(0, 0, 60, 15), QStringLiteral("记录数："));
    summary.addSum(QStringLiteral("金额"), QRectF(60, 0, 40, 15), QStringLiteral("0.00")).setText(QStringLiteral("合计：%1"));
    summary.addCount(QRectF(100, 0, 40, 15), QStringLiteral("共%1行"));
    ReportBand &footer = layout.band(BandType::PageFooter);
    footer.setHeight(7);
    footer.addPageNumber(QRectF(0, 0, 192, 7), QStringLiteral("第%1页 共%2页")).setAlign(ReportAlign::Center);
    return list;
}

int detailRows(const ReportPage &page)
{
    int rows = 0;
    for (const auto &op : page.ops)
        rows += op.band == BandType::Detail && op.kind == ReportPaintOp::Kind::Text && op.rect.left() < 10;
    return rows;
}

struct PdfFacts {
    QByteArray data;
    int pages = 0;
    QList<QSizeF> mediaBoxes;   // in points
};

PdfFacts readPdf(const QString &path)
{
    PdfFacts facts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return facts;
    facts.data = file.readAll();
    auto pages = QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])")).globalMatch(QString::fromLatin1(facts.data));
    while (pages.hasNext()) {
        pages.next();
        ++facts.pages;
    }
    auto boxes = QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*([\\d.]+)\\s+([\\d.]+)\\s+([\\d.]+)\\s+([\\d.]+)\\s*\\]"))
                     .globalMatch(QString::fromLatin1(facts.data));
    while (boxes.hasNext()) {
        const auto m = boxes.next();
        facts.mediaBoxes << QSizeF(m.captured(3).toDouble() - m.captured(1).toDouble(),
                                   m.captured(4).toDouble() - m.captured(2).toDouble());
    }
    return facts;
}

bool isInk(QRgb pixel)
{
    return qGray(pixel) < 160;
}

int inkIn(const QImage &image, const QRect &area)
{
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += isInk(image.pixel(x, y));
    return ink;
}

}

class TestReport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Harness::failOnWarnings(); }
    void pagination_data();
    void pagination();
    void bandTallerThanPage();
    void expressions();
    void formats_data();
    void formats();
    void modelSourceNamesColumns();
    void paperSizes_data();
    void paperSizes();
    void fontsHaveChineseGlyphs_data();
    void fontsHaveChineseGlyphs();
    void paintedCells();
    void pictureDrawnAtItsPlace();
};

void TestReport::pagination_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("rowsPerPage");
    QTest::addColumn<int>("summaryPage");

    QTest::newRow("empty") << 0 << QList<int>{0} << 1;
    QTest::newRow("one") << 1 << QList<int>{1} << 1;
    // 11 rows end at 270 mm: the 15 mm summary no longer fits above 280.
    QTest::newRow("page 1 full") << 11 << QList<int>{11, 0} << 2;
    QTest::newRow("summary fits") << 23 << QList<int>{11, 12} << 2;
    // 13 rows end exactly at 280 mm on page 2.
    QTest::newRow("page 2 exactly full") << 24 << QList<int>{11, 13, 0} << 3;
    QTest::newRow("three pages") << 30 << QList<int>{11, 13, 6} << 3;
}

void TestReport::pagination()
{
    QFETCH(int, rows);
    QFETCH(QList<int>, rowsPerPage);
    QFETCH(int, summaryPage);

    const ListReport list = makeListReport(rows);
    const PreparedReport prepared = list.report->prepare();
    QCOMPARE(prepared.pageCount(), int(rowsPerPage.size()));
    for (int n = 1; n <= prepared.pageCount(); ++n) {
        const ReportPage &page = prepared.page(n);
        QCOMPARE(detailRows(page), rowsPerPage[n - 1]);
        QCOMPARE(page.texts(BandType::Title), n == 1 ? QStringList{QStringLiteral("老人基本信息")} : QStringList{});
        QCOMPARE(page.texts(BandType::ColumnHeader).value(1), QStringLiteral("姓名"));
        QCOMPARE(page.texts(BandType::Summary).isEmpty(), n != summaryPage);
        QCOMPARE(page.texts(BandType::PageFooter),
                 QStringList{QStringLiteral("第%1页 共%2页").arg(n).arg(prepared.pageCount())});
    }
    // The footer sits at the bottom of every page, 297 - 10 - 7 mm down.
    for (const auto &op : prepared.page(prepared.pageCount()).ops)
        if (op.band == BandType::PageFooter)
            QCOMPARE(op.rect.top(), 280.0);
}

void TestReport::bandTallerThanPage()
{
    // Such a row cannot fit anywhere: it is printed once per page instead of paging on for ever.
    ListReport list = makeListReport(2);
    list.report->layout().band(BandType::Detail).setHeight(300);
    const PreparedReport prepared = list.report->prepare();
    QCOMPARE(prepared.pageCount(), 3);
    QCOMPARE(detailRows(prepared.page(1)), 1);
    QCOMPARE(detailRows(prepared.page(2)), 1);
    QCOMPARE(prepared.page(3).texts(BandType::Summary).value(1), QStringLiteral("合计：66.60"));
}

void TestReport::expressions()
{
    const ListReport list = makeListReport(24);
    list.report->layout().label(QStringLiteral("QRLabel13"))->setText(QStringLiteral("记录数：24"));
    const PreparedReport prepared = list.report->prepare();

    // 24 × 33.3 = 799.20 exactly (as doubles it is 799.1999…).
    QCOMPARE(prepared.page(3).texts(BandType::Summary),
             (QStringList{QStringLiteral("记录数：24"), QStringLiteral("合计：799.20"), QStringLiteral("共24行")}));
    // Row numbers run on across pages; fields are formatted.
    QCOMPARE(prepared.page(2).texts(BandType::Detail).mid(0, 4),
             (QStringList{QStringLiteral("12"), QStringLiteral("老人12"), QStringLiteral("33.30"), QStringLiteral("2010-05-12")}));
}

void TestReport::formats_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    QTest::newRow("money") << QVariant(12.5) << "0.00" << "12.50";
    QTest::newRow("money from text") << QVariant(QStringLiteral("-3.456")) << "0.00" << "-3.46";
    QTest::newRow("half to even down") << QVariant(0.125) << "0.00" << "0.12";
    QTest::newRow("half to even up") << QVariant(0.135) << "0.00" << "0.14";
    QTest::newRow("whole, half to even") << QVariant(2.5) << "0" << "2";
    QTest::newRow("whole, negative") << QVariant(-3.5) << "0" << "-4";
    QTest::newRow("grouped") << QVariant(1234567.5) << "#,##0.00" << "1,234,567.50";
    QTest::newRow("grouped small") << QVariant(999) << "#,##0.00" << "999.00";
    QTest::newRow("date of a stored moment") << QVariant(QStringLiteral("2010-05-20 08:30:00")) << "yyyy-MM-dd" << "2010-05-20";
    QTest::newRow("time") << QVariant(QStringLiteral("2010-05-20 08:30:00")) << "yy-MM-dd hh:mm" << "10-05-20 08:30";
    QTest::newRow("null") << QVariant() << "0.00" << "";
    QTest::newRow("unreadable number") << QVariant(QStringLiteral("无")) << "0.00" << "无";
    QTest::newRow("no format") << QVariant(12.5) << "" << "12.5";
}

void TestReport::formats()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(ReportFormat::value(value, format), expected);
}

void TestReport::modelSourceNamesColumns()
{
    const auto model = makeModel(2);
    const ModelReportSource source(model.get());
    QCOMPARE(source.rowCount(), 2);
    QCOMPARE(source.value(1, QStringLiteral("金额")).toDouble(), 33.3);
    QCOMPARE(source.value(1, QStringLiteral("姓名")).toString(), QStringLiteral("老人2"));
    QVERIFY(!source.value(0, QStringLiteral("无此字段")).isValid());
    QVERIFY(!source.value(2, QStringLiteral("姓名")).isValid());
}

void TestReport::paperSizes_data()
{
    QTest::addColumn<QSizeF>("paper");
    QTest::addColumn<QMarginsF>("margins");
    QTest::newRow("A4") << QSizeF(210, 297) << QMarginsF(9, 10, 9, 10);
    QTest::newRow("receipt") << QSizeF(210, 93) << QMarginsF(12, 5, 12, 5);
    QTest::newRow("voucher") << QSizeF(58, 84.8) << QMarginsF(3, 5, 3, 5);
}

void TestReport::paperSizes()
{
    QFETCH(QSizeF, paper);
    QFETCH(QMarginsF, margins);

    Report report;
    report.layout().setPaper(paper);
    report.layout().setMargins(margins);
    ReportBand &title = report.layout().band(BandType::Title);
    title.setHeight(10);
    title.addLabel(QStringLiteral("QRLabel1"), QRectF(0, 0, paper.width() - margins.left() - margins.right(), 10),
                   QStringLiteral("专用收据")).setFont(ReportFont::points(12, true)).setAlign(ReportAlign::Center);
    const PreparedReport prepared = report.prepare();

    // 10 pixels to the millimetre.
    const QImage image = prepared.image(1, 254);
    QCOMPARE(image.size(), QSize(qRound(paper.width() * 10), qRound(paper.height() * 10)));
    // The title is drawn inside its band, centred: ink in the middle, none in the margins.
    const int top = qRound(margins.top() * 10);
    QVERIFY(inkIn(image, QRect(image.width() / 2 - 50, top, 100, 100)) > 0);
    QCOMPARE(inkIn(image, QRect(0, 0, image.width(), top)), 0);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QString error;
    QVERIFY2(prepared.writePdf(path, &error), qPrintable(error));
    // Names and numbers of residents: for the owner's eyes only.
    QVERIFY(Harness::ownerOnly(path));
    const PdfFacts pdf = readPdf(path);
    QVERIFY(pdf.data.startsWith("%PDF-"));
    QCOMPARE(pdf.pages, 1);
    QVERIFY(!pdf.mediaBoxes.isEmpty());
    // In whole points (72 to the inch), as the writer rounds them.
    QCOMPARE(pdf.mediaBoxes.first(), QSizeF(qRound(paper.width() * 72 / 25.4), qRound(paper.height() * 72 / 25.4)));
    // The Chinese title stays text: its font travels with the file, with its map back to characters.
    QVERIFY(pdf.data.contains("CJK"));
    QVERIFY(pdf.data.contains("/FontFile"));
    QVERIFY(pdf.data.contains("/ToUnicode"));
}

void TestReport::fontsHaveChineseGlyphs_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("宋体") << QStringLiteral("宋体");
    QTest::newRow("华文中宋") << QStringLiteral("华文中宋");
    QTest::newRow("黑体") << QStringLiteral("黑体");
    QTest::newRow("unknown") << QStringLiteral("No Such Family");
}

void TestReport::fontsHaveChineseGlyphs()
{
    QFETCH(QString, family);
    const QRawFont raw = QRawFont::fromFont(ReportFonts::font(ReportFont::points(11, false, family), 4));
    QVERIFY(raw.isValid());
    for (char32_t c : {U'收', U'据', U'贰', U'￥'})
        QVERIFY2(raw.supportsCharacter(c), qPrintable(raw.familyName()));
}

void TestReport::paintedCells()
{
    // Three cells 20 mm wide: text cut at the cell's edge, text wrapped onto a second line, a right-aligned amount.
    Report report;
    report.layout().setPaper(QSizeF(100, 40));
    report.layout().setMargins(QMarginsF(10, 10, 10, 10));
    ReportBand &title = report.layout().band(BandType::Title);
    title.setHeight(20);
    const QString longText = QStringLiteral("很长很长很长很长很长很长的说明文字");
    title.addLabel(QStringLiteral("cut"), QRectF(0, 0, 20, 10), longText).setFont(kFont).setFramed(true);
    title.addLabel(QStringLiteral("wrap"), QRectF(30, 0, 20, 20), longText).setFont(kFont).setWordWrap(true);
    title.addLabel(QStringLiteral("amount"), QRectF(60, 0, 20, 10), QStringLiteral("8.00"))
        .setFont(kFont).setAlign(ReportAlign::Right);
    const QImage image = report.prepare().image(1, 254);

    // Cut: nothing drawn between the first cell (ends at 30 mm) and the second (starts at 40 mm).
    QCOMPARE(inkIn(image, QRect(305, 100, 90, 200)), 0);
    // Wrap: ink in the lower half of the second cell as well as in the upper half.
    QVERIFY(inkIn(image, QRect(400, 100, 200, 90)) > 0);
    QVERIFY(inkIn(image, QRect(400, 210, 200, 90)) > 0);
    // Right-aligned: the left half of the third cell stays blank, the right half has the figures.
    QCOMPARE(inkIn(image, QRect(700, 100, 95, 100)), 0);
    QVERIFY(inkIn(image, QRect(800, 100, 95, 100)) > 0);
    // The frame of the first cell: its left rule at 10 mm.
    QVERIFY(isInk(image.pixel(100, 150)));
}

void TestReport::pictureDrawnAtItsPlace()
{
    // A drawing that fills more than its area, placed in the title and in each of two detail rows.
    auto model = makeModel(2);
    Report report(std::make_shared<ModelReportSource>(model.get()));
    report.layout().setPaper(QSizeF(100, 60));
    report.layout().setMargins(QMarginsF(10, 10, 10, 10));
    QList<QRectF> areas;
    const ReportDrawing fill = [&areas](QPainter &painter, const QRectF &area) {
        areas << area;
        painter.fillRect(area.adjusted(-100, -100, 100, 100), Qt::red);
    };
    ReportBand &title = report.layout().band(BandType::Title);
    title.setHeight(20);
    title.addPicture(QStringLiteral("chart"), QRectF(20, 5, 30, 10), fill).setFramed(true);
    ReportBand &detail = report.layout().band(BandType::Detail);
    detail.setHeight(10);
    detail.addPicture({}, QRectF(0, 2, 10, 6), fill);
    const PreparedReport pages = report.prepare();
    QCOMPARE(pages.pageCount(), 1);
    const QImage image = pages.image(1, 254); // 10 pixels a millimetre

    // Each area in the page's pixels: the title's at 30/15 mm, the rows' at 10/32 and 10/42 mm.
    QCOMPARE(areas, QList<QRectF>({QRectF(300, 150, 300, 100), QRectF(100, 320, 100, 60), QRectF(100, 420, 100, 60)}));
    const QRgb red = qRgb(255, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    for (const QPoint &inside : {QPoint(305, 155), QPoint(595, 245), QPoint(150, 350), QPoint(150, 450)})
        QCOMPARE(image.pixel(inside), red);
    // Nothing beyond the areas: the drawing is clipped to them.
    for (const QPoint &outside : {QPoint(290, 200), QPoint(610, 200), QPoint(450, 140), QPoint(450, 260),
                                  QPoint(150, 400), QPoint(210, 350)})
        QCOMPARE(image.pixel(outside), white);
    // A framed picture gets its rule like any framed item, over the drawing.
    QCOMPARE(image.pixel(300, 200), qRgb(0, 0, 0));
}

QTEST_MAIN(TestReport)
#include "tst_report.moc"
