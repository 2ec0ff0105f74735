// The media channel comparison through its window: the slices counted per channel over the
// inclusive range (every state, an empty and a missing channel as one), read back from the
// pixels of the screen drawing and of the A4 report's page, and a pie replaced, never added.
#include "platform/report/dorvpreview.h"
#include "reception/mjqddbform.h"
#include "tests/reception/receptionfixture.h"

#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QtMath>

using namespace receptionfixture;

// Counts residents or enquiries per media channel in the comparison window and checks the pie on
// the screen, on the report page and after repeated counts. Each test starts from a new program
// holding the rows that init inserts, works the window inside a lambda and copies out what it
// needs before that window closes. For the two drawings, sliceMiddles works out where each slice
// should lie and samples one pixel there, so the order, share and colour of the slices are tested
// together.
class TestMediaChannels : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void slicesOnTheScreen();
    void printedThroughThePreview();
    void enquiriesReplaceThePieAndClosingEmptiesIt();

private:
    void inWindow(const std::function<void(TmjqddbForm *)> &action);
    Reception *p = nullptr;
    // Borrowed from p, so it is valid only between init and cleanup.
    ProgramHarness *h = nullptr;
};

namespace {
// Puts labels, counts and order into one string such as 报纸=1;电视=3, so a single comparison covers
// the whole pie. No slices give an empty string.
QString described(const QList<PieSlice> &slices)
{
    QStringList out;
    for (const PieSlice &s : slices)
        out << s.label + u'=' + QString::number(s.count);
    return out.join(u';');
}

// The colour in the middle of each slice, as drawn into the area of the image.
QList<QColor> sliceMiddles(const QImage &image, const QRectF &area, const QList<PieSlice> &slices)
{
    int total = 0;
    for (const PieSlice &s : slices)
        total += s.count;
    const QRectF pie = MediaPie::pieRect(area);
    QList<QColor> out;
    int done = 0;
    for (const PieSlice &s : slices) {
        // Angles start at twelve o'clock (90 degrees) and fall clockwise. With counts 2, 2 and 1
        // the first slice runs from 90 to -54, so its middle is at 18 degrees; the others are at
        // -126 and -234.
        const double from = 90 - 360.0 * done / total;
        done += s.count;
        const double to = 90 - 360.0 * done / total;
        const double middle = qDegreesToRadians((from + to) / 2);
        // The sine is negated because y grows downwards in an image. A distance of 0.3 of the
        // width is 60 % of the radius, away from both the centre, where the slices meet, and the
        // rim.
        const QPointF at = pie.center() + QPointF(std::cos(middle), -std::sin(middle)) * pie.width() * 0.3;
        out << QColor(image.pixel(at.toPoint()));
    }
    return out;
}
}

void TestMediaChannels::init()
{
    p = new Reception;
    QVERIFY(p->started);
    h = p->harness.get();
    // The first two rows sit on the ends of the range 2010-05-01 to 2010-05-20 and the last is one
    // day early, so five of the six count.
    const QList<QStringList> residents = {{"010001", "报纸", "2010-05-01 00:00:00", "入住"},
                                          {"010002", "报纸", "2010-05-20 00:00:00", "作废"},
                                          {"010003", "电视", "2010-05-10 00:00:00", "退住"},
                                          {"010004", "", "2010-05-11 00:00:00", "入住"},
                                          {"010005", "NULL", "2010-05-12 00:00:00", "试住"},
                                          {"010006", "电视", "2010-04-30 00:00:00", "入住"}};
    // The text NULL only marks a missing channel here; it is bound as a null value, not stored as
    // text.
    for (const QStringList &r : residents)
        QVERIFY(h->exec("insert into [老人信息] ([合同号],[媒介渠道],[入住日期],[状态]) values (:h,:m,:d,:s)",
                        {{"h", r[0]}, {"m", r[1] == "NULL" ? QVariant() : QVariant(r[1])}, {"d", r[2]}, {"s", r[3]}}));
    for (const char *channel : {"电视", "电视", "电视", "报纸"})
        QVERIFY(h->exec("insert into [咨询接待] ([咨询人],[媒介渠道],[咨询日期],[状态]) values ('王五',:m,'2010-05-20 00:00:00','入住')",
                        {{"m", QString::fromUtf8(channel)}}));
    h->clearMessages();
}

void TestMediaChannels::cleanup()
{
    // A preview outlives the comparison window that opened it, so it is removed here, before the
    // program behind it goes.
    for (TDorvPreview *preview : TDorvPreview::openPreviews())
        delete preview;
    QCOMPARE(h->unexpectedWindows, QStringList());
    delete p;
    p = nullptr;
}

// The action has to be finished when this returns: the lambdas fill locals by reference and the
// tests read them straight afterwards.
void TestMediaChannels::inWindow(const std::function<void(TmjqddbForm *)> &action)
{
    p->inWindow<TmjqddbForm>(QStringLiteral("mjqddbForm"), QStringLiteral("媒介渠道对比"), action);
}

void TestMediaChannels::slicesOnTheScreen()
{
    QList<PieSlice> slices;
    QImage screen;
    QRectF screenArea;
    inWindow([&](TmjqddbForm *w) {
        QCOMPARE(w->DateEdit1->isoText() + u'|' + w->DateEdit2->isoText(), QStringLiteral("2010-05-01|2010-05-20"));
        QVERIFY(w->RadioButton1->isChecked());
        QVERIFY(w->DBChart1->slices().isEmpty());
        w->BitBtn1->click();
        slices = w->DBChart1->slices();
        screen = w->DBChart1->grab().toImage();
        screenArea = QRectF(w->DBChart1->rect());
    });
    QCOMPARE(described(slices), QStringLiteral("=2;报纸=2;电视=1"));
    QCOMPARE(MediaPie::markText(slices[0], 5), QStringLiteral("（无渠道） 40.0%"));
    QCOMPARE(MediaPie::markText(slices[2], 5), QStringLiteral("电视 20.0%"));
    const QList<QColor> expected = {MediaPie::sliceColour(0), MediaPie::sliceColour(1), MediaPie::sliceColour(2)};
    QCOMPARE(sliceMiddles(screen, screenArea, slices), expected);
    QVERIFY(h->messages.isEmpty());
}

void TestMediaChannels::printedThroughThePreview()
{
    // The page carries the print time, so the clock is set before anything is printed.
    h->setNow(QDateTime(QDate(2010, 5, 20), QTime(16, 45, 0)));
    inWindow([&](TmjqddbForm *w) {
        w->BitBtn1->click();
        // Changed after "统计": the page still names what the pie was counted for.
        w->DateEdit2->setIsoText(QStringLiteral("2010-05-15"));
        w->RadioButton2->setChecked(true);
        w->printButton->click();
    });
    QCOMPARE(TDorvPreview::openPreviews().size(), 1);
    const PreparedReport *pages = TDorvPreview::openPreviews().constFirst()->QRPreview1->prepared();
    QCOMPARE(pages->pageCount(), 1);
    QCOMPARE(pages->paper(), ReportLayout::a4());
    QCOMPARE(pages->page(1).texts().join(u'|'),
             QStringLiteral("媒介渠道对比图|统计日期：2010-05-01 至 2010-05-20  入住情况|打印时间：2010-05-20 16:45"));
    // Without a picture on the page this stays empty, 0/0 is not a number, and the 4:3 check below
    // fails.
    QRectF chart;
    for (const ReportPaintOp &op : pages->page(1).ops)
        if (op.kind == ReportPaintOp::Kind::Picture)
            chart = op.rect;
    // Report positions are in millimetres and the page is rendered at 150 dpi, so 100 mm becomes
    // about 590 pixels.
    const double px = 150 / 25.4;
    QCOMPARE(chart.width() / chart.height(), 4.0 / 3);
    const QList<PieSlice> slices = {{QString(), 2}, {QStringLiteral("报纸"), 2}, {QStringLiteral("电视"), 1}};
    const QList<QColor> expected = {MediaPie::sliceColour(0), MediaPie::sliceColour(1), MediaPie::sliceColour(2)};
    const QRectF area(chart.x() * px, chart.y() * px, chart.width() * px, chart.height() * px);
    QCOMPARE(sliceMiddles(pages->image(1, 150), area, slices), expected);
}

void TestMediaChannels::enquiriesReplaceThePieAndClosingEmptiesIt()
{
    QStringList seen;
    inWindow([&](TmjqddbForm *w) {
        w->RadioButton2->setChecked(true);
        w->BitBtn1->click();
        // The second count must give the same pie; adding to the first would double the counts or
        // repeat the slices.
        w->BitBtn1->click();
        seen << described(w->DBChart1->slices());
        // A choice or a date changed without "统计" leaves the pie as it is.
        w->RadioButton1->setChecked(true);
        w->DateEdit1->setIsoText(QStringLiteral("2010-05-20"));
        seen << described(w->DBChart1->slices());
        // One day: the rows of that day.
        w->BitBtn1->click();
        // Of the residents only 010002 moved in on 2010-05-20, hence the single 报纸=1.
        seen << described(w->DBChart1->slices());
        w->BitBtn2->click();
    });
    inWindow([&](TmjqddbForm *w) { seen << described(w->DBChart1->slices()); });
    QCOMPARE(seen, QStringList({"报纸=1;电视=3", "报纸=1;电视=3", "报纸=1", ""}));
}

QTEST_MAIN(TestMediaChannels)
#include "tst_mediachannels.moc"
