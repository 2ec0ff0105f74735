// Every report layout of the program rendered with typical rows: no text is drawn over a rule,
// and none runs out of its box.
#include "care/carereports.h"
#include "charges/accountqueries.h"
#include "charges/jfmxcxform.h"
#include "charges/lrqfqdreportform.h"
#include "charges/lryhqdform.h"
#include "charges/lryhreportform.h"
#include "charges/sfreportform.h"
#include "charges/xjjzreportform.h"
#include "inventory/spjthreportform.h"
#include "inventory/spxxreportform.h"
#include "platform/dataset.h"
#include "platform/report/reportfonts.h"
#include "platform/fields.h"
#include "platform/report/dorvpreview.h"
#include "reception/lfdjform.h"
#include "reception/mjqddbform.h"
#include "reception/zxjdform.h"
#include "residents/lrxxreportform.h"
#include "residents/pendingchargesreport.h"
#include "staff/staffreports.h"
#include "tests/harness/harness.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Both images of a text and the image of the rules are made at this resolution, so that their
// pixels can be compared one to one. A millimetre is 200 / 25.4, about 7.87 pixels.
constexpr double kDpi = 200;
constexpr double kPixelsPerMm = kDpi / 25.4;
constexpr int kRows = 3;

// qGray runs from 0 for black to 255 for white. Pixels at 160 or lighter count as paper, so the
// faint rim that antialiasing leaves around a letter or a rule raises no fault.
bool dark(QRgb pixel)
{
    return qGray(pixel) < 160;
}

// Rounds outwards to whole pixels, so that ink on a fractional edge still falls inside. A left
// edge at 10 mm is pixel 78.74 and becomes 78; a right edge at 70 mm is 551.18 and is taken out to
// 552.
QRect deviceRect(const QRectF &mm)
{
    return QRectF(mm.x() * kPixelsPerMm, mm.y() * kPixelsPerMm, mm.width() * kPixelsPerMm, mm.height() * kPixelsPerMm)
        .toAlignedRect();
}

// One text drawn alone over the area (device pixels) of the page.
QImage drawAlone(const QSizeF &paper, const ReportPaintOp &op, const QRect &area)
{
    // The image has the size of the area, not of the page, so an area may reach past the paper's
    // edge and text there is still seen.
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    ReportPage page;
    page.ops.push_back(op);
    std::vector<ReportPage> pages{page};
    const PreparedReport alone(paper, QString(), pages);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The negative offset brings the area's top left corner to pixel (0, 0) of the image. A caller
    // therefore adds the corner back to find the same pixel on the whole page.
    alone.paint(painter, 1, kPixelsPerMm, -QPointF(area.topLeft()));
    return image;
}

// The text's rectangle grown where the text would run on were it not cut: along its line away
// from where it is anchored (not at all when it wraps), and up and down.
QRectF roomBeyond(const ReportPaintOp &op)
{
    // The font is made at the scale of the drawing, so its metrics are in pixels and are divided
    // by kPixelsPerMm to match the rectangle. The extra 2 mm leave room for ink beyond the
    // measured advance or height.
    const QFontMetricsF metrics(ReportFonts::font(op.font, kPixelsPerMm));
    const double across = op.wordWrap ? 0 : metrics.horizontalAdvance(op.text) / kPixelsPerMm + 2;
    double down = metrics.height() / kPixelsPerMm + 2;
    if (op.wordWrap)
        down += metrics.boundingRect(QRectF(0, 0, op.rect.width() * kPixelsPerMm, 1e6), Qt::TextWordWrap, op.text)
                    .height() / kPixelsPerMm;
    // A left-aligned text 16 mm wide in a 10 mm box gets 0 on the left and 16 + 2 = 18 mm on the
    // right, a room of 28 mm. A right-aligned one gets the 18 mm on the left, and a centred one
    // gets them on both sides.
    const double left = op.align == ReportAlign::Left ? 0 : across;
    const double right = op.align == ReportAlign::Right ? 0 : across;
    return op.rect.adjusted(-left, -down, right, down);
}

// What is wrong with the pages: each text drawn over a rule or running out of its box.
QStringList faultsOf(const PreparedReport &report)
{
    // Two tests are made for each text that is not empty: its ink as printed against the ink of
    // the rules, then its ink in a larger rectangle against its own box. A report without pages
    // gives an empty list, so the caller must check the page count itself.
    QStringList faults;
    for (int n = 1; n <= report.pageCount(); ++n) {
        const ReportPage &page = report.page(n);
        // Lines and boxes are drawn without the texts, because on the full page a text's own ink
        // could not be told from a rule beneath it.
        ReportPage rulesOnly;
        for (const auto &op : page.ops)
            if (op.kind == ReportPaintOp::Kind::Line || op.kind == ReportPaintOp::Kind::Box)
                rulesOnly.ops.push_back(op);
        std::vector<ReportPage> rulePages{rulesOnly};
        const QImage rules = PreparedReport(report.paper(), QString(), rulePages).image(1, kDpi);

        for (const auto &op : page.ops) {
            if (op.kind != ReportPaintOp::Kind::Text || op.text.isEmpty())
                continue;
            const QString where = QStringLiteral("page %1 \"%2\"").arg(n).arg(op.text);

            // One pixel of tolerance on each side, about 0.13 mm, absorbs rounding and
            // antialiasing. The same box serves both tests.
            const QRect box = deviceRect(op.rect).adjusted(-1, -1, 1, 1);
            const QImage drawn = drawAlone(report.paper(), op, box);
            int crossed = 0;
            // Counts the pixels dark in both images. The bounds test comes before the rule pixel
            // is read, since a box near the paper's edge can reach outside the page image, where
            // QImage::pixel has no valid position.
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    crossed += dark(drawn.pixel(x, y)) && rules.rect().contains(box.x() + x, box.y() + y)
                               && dark(rules.pixel(box.x() + x, box.y() + y));
            if (crossed > 0)
                faults << where + QStringLiteral(" drawn over a rule");

            // A text drawn in its own rectangle shows nothing of what was cut off, so a copy is
            // drawn in the larger room. Alignment and wrapping stay as they were, and the text
            // therefore overflows in the direction it would on paper.
            ReportPaintOp uncut = op;
            uncut.rect = roomBeyond(op);
            const QRect room = deviceRect(uncut.rect);
            const QImage whole = drawAlone(report.paper(), uncut, room);
            // The box in the coordinates of the room's image: with the box at pixel 200 and the
            // room starting at 150, it begins at 50. Dark pixels outside it are the overflow.
            const QRect inside = box.translated(-room.topLeft());
            int outside = 0;
            for (int y = 0; y < whole.height(); ++y)
                for (int x = 0; x < whole.width(); ++x)
                    outside += dark(whole.pixel(x, y)) && !inside.contains(x, y);
            if (outside > 0)
                faults << where + QStringLiteral(" runs out of its box");
        }
    }
    return faults;
}

// A typical value of a column: dates, amounts, receipt numbers and names as they are printed.
QString sampleSql(const QString &field, const QString &format, int row)
{
    // The format is looked at before the field name, so a column 天数 with a format beginning with 0
    // gets 12345.67 and not '31'. The values are SQL literals: texts and dates carry their quotes,
    // numbers do not.
    if (format.contains(QLatin1String("yy")))
        return QStringLiteral("'2027-12-31 23:59:00'");
    if (format.startsWith(u'0') || format.startsWith(u'#'))
        return QStringLiteral("12345.67");
    static const QHash<QString, QString> known = {
        {QStringLiteral("缴费单号"), QStringLiteral("'1012310001'")}, {QStringLiteral("单号"), QStringLiteral("'1012310001'")},
        {QStringLiteral("合同号"), QStringLiteral("'010001'")},       {QStringLiteral("房间"), QStringLiteral("'1-1201'")},
        {QStringLiteral("天数"), QStringLiteral("'31'")},             {QStringLiteral("年龄"), QStringLiteral("'100'")},
        {QStringLiteral("性别"), QStringLiteral("'女'")},             {QStringLiteral("床位"), QStringLiteral("'8床'")},
        {QStringLiteral("数量"), QStringLiteral("1200")}};
    // This is the one value that differs from row to row: 1, 2 and 3 for rows 0, 1 and 2. A field
    // unknown to the table gets a short name.
    if (field == QStringLiteral("序号"))
        return QString::number(row + 1);
    return known.value(field, QStringLiteral("'王芳'"));
}

// kRows rows with the fields of the columns.
std::unique_ptr<Dataset> rowsOf(const QList<std::pair<QString, QString>> &fields)
{
    QStringList selects;
    for (int r = 0; r < kRows; ++r) {
        QStringList values;
        for (const auto &[field, format] : fields)
            values << sampleSql(field, format, r) + QStringLiteral(" as [%1]").arg(field);
        selects << QStringLiteral("select ") + values.join(u',');
    }
    auto rows = std::make_unique<Dataset>();
    // "union all" keeps equal rows apart. Without a 序号 column the selects are identical, and a
    // plain "union" would fold them into a single row.
    rows->setSql(selects.join(QStringLiteral(" union all ")));
    if (!rows->open())
        qWarning("fixture rows do not open");
    return rows;
}

std::unique_ptr<Dataset> rowsOf(const ListReportSpec &spec)
{
    // Takes field and format from the spec itself, so that a column added to a layout gets a
    // sample value without a change here.
    QList<std::pair<QString, QString>> fields;
    for (const ListReportColumn &c : spec.columns)
        fields << std::make_pair(c.field, c.format);
    return rowsOf(fields);
}

// The labels a list window fills before its preview.
void fillAsAList(ListReport &report, bool ofOneResident = false)
{
    // The four-character name and the full dates make the headings long, which is what tests their
    // boxes. The count agrees with the number of rows that rowsOf makes.
    report.setHeading(ofOneResident ? ListReport::residentHeading(QStringLiteral("010001"), QStringLiteral("欧阳明华"))
                                    : ListReport::rangeHeading(QStringLiteral("2027-01-01"), QStringLiteral("2027-12-31")));
    report.setPrintTime(QDateTime(QDate(2027, 12, 31), QTime(23, 59)));
    report.setCount(kRows);
}

using Build = std::function<PreparedReport()>;

PreparedReport listOf(const ListReportSpec &spec, const std::function<void(ListReport &)> &complete = {})
{
    // The report holds a bare pointer to the rows, so they are declared first and outlive it. What
    // "complete" sets comes after the common labels and before the pages are prepared.
    const auto rows = rowsOf(spec);
    ListReport report(spec, rows.get());
    fillAsAList(report);
    if (complete)
        complete(report);
    return report.prepare();
}

// A layout class of its own over rows of its spec's columns, filled as its window fills it.
template <typename Form, typename... Extra>
Build formOf(bool ofOneResident, Extra... extra)
{
    // Everything is captured by value, because the build runs in the test function, long after the
    // data function that made it has returned. The extra arguments follow the dataset in the
    // form's constructor.
    return Build([=] {
        const auto rows = rowsOf(Form::spec());
        Form report(rows.get(), extra...);
        fillAsAList(report, ofOneResident);
        return report.prepare();
    });
}

QString bankTotals(const QStringList &kinds)
{
    // Every kind gets the same six-digit amount, so three kinds give a totals line with three long
    // amounts.
    return TotalsText(kinds, QList<Money>(kinds.size(), Money::fromDouble(123456)));
}

}

// Lets a std::function travel through QTest::addColumn and QFETCH. A row can thus carry the recipe
// of a report, and the report is made when its row runs.
Q_DECLARE_METATYPE(Build)

class TestReportLayouts : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before the data functions, so the harness already stands when they ask
    // the forms for their specs and when the builds run later.
    void initTestCase() { m_h = std::make_unique<Harness>(); }
    void cleanupTestCase() { m_h.reset(); }
    void faultsAreFound_data();
    void faultsAreFound();
    void everyLayoutIsClean_data();
    void everyLayoutIsClean();

private:
    std::unique_ptr<Harness> m_h;
};

// The check itself: a heading struck through, a text cut at its edge, a wrapped text too tall.
void TestReportLayouts::faultsAreFound_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QStringList>("faults");
    // Wraps the labels and lines of a case into a one-band report. "fill" is copied into the
    // build, since the reference would no longer be valid when the build runs.
    const auto page = [](const std::function<void(ReportBand &)> &fill) {
        return Build([fill] {
            Report report;
            report.layout().setMargins(QMarginsF(10, 10, 10, 10));
            ReportBand &title = report.layout().band(BandType::Title);
            title.setHeight(60);
            fill(title);
            return report.prepare();
        });
    };
    const ReportFont font = ReportFont::points(9);
    // The framed label ends at 6 + 7 = 13 mm and the line lies at 14, a gap of nearly 8 pixels,
    // well beyond the one-pixel tolerance.
    QTest::newRow("clean") << page([font](ReportBand &b) {
        b.addLabel(QStringLiteral("a"), QRectF(0, 0, 60, 6), QStringLiteral("统计日期：2027-01-01")).setFont(font);
        b.addLabel(QStringLiteral("b"), QRectF(0, 6, 60, 7), QStringLiteral("金额")).setFont(font).setFramed(true);
        b.addLine(QPointF(0, 14), QPointF(100, 14));
    }) << QStringList();
    // The label covers 0 to 6 mm and the upper edge of the box runs through its middle at 3 mm. At
    // 60 mm the label is wide enough, so the overflow test must stay silent.
    QTest::newRow("struck through") << page([font](ReportBand &b) {
        b.addLabel(QStringLiteral("a"), QRectF(0, 0, 60, 6), QStringLiteral("统计日期")).setFont(font);
        b.addBox(QRectF(0, 3, 100, 10));
    }) << QStringList{QStringLiteral("page 1 \"统计日期\" drawn over a rule")};
    QTest::newRow("cut at the right") << page([font](ReportBand &b) {
        b.addLabel(QStringLiteral("a"), QRectF(0, 0, 10, 6), QStringLiteral("2027-12-31")).setFont(font);
    }) << QStringList{QStringLiteral("page 1 \"2027-12-31\" runs out of its box")};
    // A right-aligned text loses its beginning, so this case depends on roomBeyond growing to the
    // left.
    QTest::newRow("cut at the left") << page([font](ReportBand &b) {
        b.addLabel(QStringLiteral("a"), QRectF(20, 0, 10, 6), QStringLiteral("12345.67")).setFont(font).setAlign(ReportAlign::Right);
    }) << QStringList{QStringLiteral("page 1 \"12345.67\" runs out of its box")};
    // Sixteen points are about 5.6 mm, more than the 4 mm of the box, while its 80 mm leave the
    // width out of question.
    QTest::newRow("too low a box") << page([](ReportBand &b) {
        b.addLabel(QStringLiteral("a"), QRectF(0, 0, 80, 4), QStringLiteral("老人基本信息"))
            .setFont(ReportFont::points(16, true));
    }) << QStringList{QStringLiteral("page 1 \"老人基本信息\" runs out of its box")};
    // Eleven characters of 9 points, about 3.2 mm each, need some 35 mm and so wrap to at least
    // two lines in 20 mm. Two lines take more than 6.3 mm and overflow the box of 6.
    QTest::newRow("wrapped too tall") << page([font](ReportBand &b) {
        b.addLabel(QStringLiteral("a"), QRectF(0, 0, 20, 6), QStringLiteral("老人护理及用药情况说明")).setFont(font).setWordWrap(true);
    }) << QStringList{QStringLiteral("page 1 \"老人护理及用药情况说明\" runs out of its box")};
}

void TestReportLayouts::faultsAreFound()
{
    QFETCH(Build, build);
    QFETCH(QStringList, faults);
    // The lists must be equal, so a case fails as well when the check reports a second fault that
    // is not there.
    QCOMPARE(faultsOf(build()), faults);
}

void TestReportLayouts::everyLayoutIsClean_data()
{
    QTest::addColumn<Build>("build");
    // The spec is copied into the build, because the argument is often a temporary that is gone
    // when the row runs.
    const auto list = [](const ListReportSpec &spec) { return Build([spec] { return listOf(spec); }); };

    QTest::newRow("老人基本信息") << list(TlrxxreportForm::spec());
    // True gives the heading of one resident in place of the date range.
    QTest::newRow("老人待收费用表") << formOf<TdsfyreportForm>(true);
    QTest::newRow("咨询接待报表") << list(TzxjdForm::listSpec().report);
    QTest::newRow("来访登记报表") << list(TlfdjForm::listSpec().report);
    QTest::newRow("老人特殊服务报表") << list(CareReports::services());
    QTest::newRow("老人护理报表") << list(CareReports::nursing());
    QTest::newRow("老人事故报表") << list(CareReports::accidents());
    QTest::newRow("老人请假报表") << list(CareReports::leaves());
    QTest::newRow("老人办理退住报表") << list(CareReports::departures());
    QTest::newRow("月份生日提醒") << list(CareReports::birthdays(QStringLiteral("十二")));
    QTest::newRow("员工基本情况") << list(StaffReports::staffRegister());
    QTest::newRow("员工请假报表") << list(StaffReports::staffLeave());
    QTest::newRow("员工奖惩报表") << list(StaffReports::staffRewards());
    QTest::newRow("现金记账报表") << formOf<TxjjzreportForm>(false);
    QTest::newRow("老人欠费清单") << formOf<TlrqfqdreportForm>(false);
    QTest::newRow("老人银行清单报表") << Build([] {
        return listOf(TlryhqdForm::reportSpec(), [](ListReport &r) {
            SetBankTotals(r, bankTotals({QStringLiteral("存款"), QStringLiteral("取款"), QStringLiteral("消费")}));
        });
    });
    QTest::newRow("老人缴费明细查询报表") << Build([] {
        return listOf(TjfmxcxForm::reportSpec(), [](ListReport &r) {
            SetBankTotals(r, bankTotals({QStringLiteral("交款"), QStringLiteral("挂账"), QStringLiteral("免除")}));
        });
    });
    QTest::newRow("货品信息报表") << formOf<TspxxreportForm>(false);
    QTest::newRow("货品进库情况") << formOf<TspjthreportForm>(false, QStringLiteral("货品进库情况"));
    // Made by its window only: the pie of a year's admissions on an A4 page.
    QTest::newRow("媒介渠道对比") << Build([] {
        // The pages come from the preview that printing opens, so the dates are set first, then
        // the two clicks are made in turn. Without a prepared preview an empty report is returned,
        // which fails the page count check.
        TmjqddbForm window;
        window.DateEdit1->setIsoText(QStringLiteral("2027-01-01"));
        window.DateEdit2->setIsoText(QStringLiteral("2027-12-31"));
        window.BitBtn1Click();
        window.printClick();
        const QList<TDorvPreview *> previews = TDorvPreview::openPreviews();
        if (previews.isEmpty() || !previews.last()->QRPreview1->prepared())
            return PreparedReport();
        // The pages are copied before the previews are deleted. The loop runs over the list taken
        // above, which does not change while they go.
        const PreparedReport pages = *previews.last()->QRPreview1->prepared();
        for (TDorvPreview *preview : previews)
            delete preview;
        return pages;
    });
    QTest::newRow("专用收据") << Build([] {
        // Of these columns 金额 alone has a format and so gets 12345.67. 序号 counts up, and the
        // others get the name that stands for unknown fields.
        const auto rows = rowsOf({{QStringLiteral("序号"), QString()}, {QStringLiteral("状态"), QString()},
                                  {QStringLiteral("类型"), QString()}, {QStringLiteral("金额"), QStringLiteral("0.00")},
                                  {QStringLiteral("说明"), QString()}});
        TsfreportForm receipt(rows.get());
        receipt.fill(QStringLiteral("阳光老年公寓"), QStringLiteral("一号楼"), QStringLiteral("欧阳明华"), QStringLiteral("1-1201"),
                     QStringLiteral("010001"), Money::fromDouble(123456), QStringLiteral("李文"), QDate(2027, 12, 31));
        return receipt.report()->prepare();
    });
    QTest::newRow("老人银行单据") << Build([] {
        // The voucher has no dataset: its text is twelve finished lines, with amounts, date and
        // telephone number written out in full length.
        TlryhreportForm voucher;
        voucher.setLines({QStringLiteral("阳光老年公寓"), QStringLiteral("存款单据"), QStringLiteral("老人姓名:欧阳明华"),
                          QStringLiteral("合 同 号:010001"), QStringLiteral("房间位置:1-1201"),
                          QStringLiteral("存 款 人:欧阳红(女儿)"), QStringLiteral("存款金额:￥12345.67(现金)"),
                          QStringLiteral("现在余额:￥123456.78"), QStringLiteral("存款时间:27-12-31 23:59"),
                          QStringLiteral("收 款 人:李文"), QStringLiteral("地址:幸福路88号"), QStringLiteral("电话:010-12345678")});
        return voucher.report()->prepare();
    });
}

void TestReportLayouts::everyLayoutIsClean()
{
    QFETCH(Build, build);
    const PreparedReport pages = build();
    // faultsOf finds nothing in a report without pages, so this line keeps an empty report from
    // passing as a good one.
    QVERIFY(pages.pageCount() > 0);
    const QStringList faults = faultsOf(pages);
    // The faults are joined into one message, so that a single run names every text to be
    // corrected in the layout.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

QTEST_MAIN(TestReportLayouts)
#include "tst_reportlayouts.moc"
