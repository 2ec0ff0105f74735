/*
 * Lays a report's rows out into pages and looks after the printer they go to. prepare() runs a
 * one-shot Paginator, which reads the rows from the source, stacks bands down the page, breaks
 * pages by height and returns pages with their texts filled in. The other half works on a single
 * QPrinter, created on first use and kept in m_printer. offerPdfFile() and withdrawPdfFile() set
 * and clear its output file, and print() sends prepared pages to it, replacing it after a failure.
 */
#include "platform/report/report.h"

#include "platform/money.h"
#include "platform/report/reportformat.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>

namespace {

// Tolerance in millimetres for adding up band heights: 0.1 added three times already exceeds 0.3,
// and a band that fits exactly must not be pushed to the next page.
constexpr double kEpsilon = 1e-6;

// A pattern without %1 serves as a prefix: "Rows: " and "12" give "Rows: 12".
QString fillTemplate(const QString &pattern, const QString &value)
{
    if (!pattern.contains(QLatin1String("%1")))
        return pattern + value;
    QString text = pattern;
    return text.replace(QLatin1String("%1"), value);
}

QString sumText(Money amount, const QString &format)
{
    if (!format.isEmpty())
        return ReportFormat::money(amount, format);
    // No format: the shortest text of the value, as a general number shows.
    QString text = ReportFormat::money(amount, QStringLiteral("0.0000"));
    // Four decimals guarantee a point, which stops this loop: "12.5000" becomes "12.5", and
    // "100.0000" becomes "100." and not "1".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

// Good for one run: the counters are not reset and run() moves the pages out. It keeps a reference
// to the layout and a bare pointer to the source, so both must outlive it.
class Paginator {
public:
    Paginator(const ReportLayout &layout, const ReportSource *source) : m_layout(layout), m_source(source)
    {
        // The totals must be registered before any row is read, since run() adds up only the
        // fields found here. Two Sum items on one field share one entry, so a row is not added
        // twice.
        for (BandType type : {BandType::Title, BandType::PageHeader, BandType::ColumnHeader, BandType::Detail,
                              BandType::Summary, BandType::PageFooter}) {
            const ReportBand *band = layout.findBand(type);
            if (!band)
                continue;
            for (const auto &item : band->items())
                if (item->kind() == ReportItem::Kind::Sum)
                    m_sums.insert(item->field(), Money());
        }
    }

    std::vector<ReportPage> run()
    {
        // Without a source there are no rows, yet one page still comes out with its title,
        // headers, summary and footer.
        const int rows = m_source ? m_source->rowCount() : 0;
        const ReportBand *detail = m_layout.findBand(BandType::Detail);
        const ReportBand *summary = m_layout.findBand(BandType::Summary);

        // The first headers and title are placed before any row is read, so m_row is still -1 and
        // their fields stay empty.
        startPage(true);
        for (int row = 0; row < rows; ++row) {
            m_row = row;
            m_rowsSoFar = row + 1;
            for (auto it = m_sums.begin(); it != m_sums.end(); ++it)
                *it += Money::fromVariantOrZero(m_source->value(row, it.key()));
            // Rows without a printable detail band still count and add to the totals, so a summary
            // alone can report on them.
            if (!detail || detail->height() <= 0)
                continue;
            // A band taller than an empty page is printed anyway, rather than paging forever.
            if (m_y + detail->height() > limit() + kEpsilon && m_rowsOnPage > 0) {
                finishPage();
                startPage(false);
            }
            place(*detail, m_y);
            m_y += detail->height();
            ++m_rowsOnPage;
        }
        if (summary && summary->height() > 0) {
            // The summary is not split: it moves whole to a new page with the headers repeated,
            // unless the current page holds no detail rows.
            if (m_y + summary->height() > limit() + kEpsilon && m_rowsOnPage > 0) {
                finishPage();
                startPage(false);
            }
            place(*summary, m_y);
            m_y += summary->height();
        }
        finishPage();

        // The page count is known only now, so page-number texts were left pending by place() and
        // are filled in here: "%1/%2" on the second of three pages becomes "2/3".
        const QString count = QString::number(m_pages.size());
        for (const auto &pending : m_pageNumbers) {
            QString text = pending.pattern;
            text.replace(QLatin1String("%1"), QString::number(pending.page + 1));
            text.replace(QLatin1String("%2"), count);
            m_pages[pending.page].ops[pending.op].text = text;
        }
        return std::move(m_pages);
    }

private:
    // Page and op are kept as indexes because both vectors grow during layout, which would leave
    // pointers dangling.
    struct PendingPageNumber {
        std::size_t page;
        std::size_t op;
        QString pattern;
    };

    double footerHeight() const
    {
        const ReportBand *footer = m_layout.findBand(BandType::PageFooter);
        return footer ? footer->height() : 0;
    }
    // The lowest point bands may reach, which is also where the footer starts: paper 297 mm high
    // with a 10 mm bottom margin and an 8 mm footer gives 279.
    double limit() const
    {
        return m_layout.paper().height() - m_layout.margins().bottom() - footerHeight();
    }

    void startPage(bool first)
    {
        m_pages.emplace_back();
        m_y = m_layout.margins().top();
        m_rowsOnPage = 0;
        // This array fixes the order on paper, whatever order the bands were added in; the title
        // sits below the page header, on the first page only.
        const BandType order[] = {BandType::PageHeader, BandType::Title, BandType::ColumnHeader};
        for (BandType type : order) {
            if (type == BandType::Title && !first)
                continue;
            if (const ReportBand *band = m_layout.findBand(type)) {
                place(*band, m_y);
                m_y += band->height();
            }
        }
    }

    // Must run before the next startPage(), because place() writes to the last page. The footer
    // stands at limit() even when the rows end higher up.
    void finishPage()
    {
        if (const ReportBand *footer = m_layout.findBand(BandType::PageFooter))
            place(*footer, limit());
    }

    void place(const ReportBand &band, double top)
    {
        ReportPage &page = m_pages.back();
        // Item rectangles are relative to their band: an item at (20, 1) in a band placed at 50
        // with a 10 mm left margin lands at (30, 51).
        const QPointF offset(m_layout.margins().left(), top);
        for (const auto &item : band.items()) {
            ReportPaintOp op;
            op.band = band.type();
            op.rect = item->rect().translated(offset);
            op.font = item->font();
            op.align = item->align();
            op.wordWrap = item->wordWrap();
            op.boxed = item->framed();
            op.lineWidth = item->lineWidth();
            switch (item->kind()) {
            case ReportItem::Kind::Line:
                op.kind = ReportPaintOp::Kind::Line;
                page.ops.push_back(op);
                // Goes on with the next item, past the text handling and the frame below, so a
                // line or box does not get a second box.
                continue;
            case ReportItem::Kind::Box:
                op.kind = ReportPaintOp::Kind::Box;
                page.ops.push_back(op);
                continue;
            case ReportItem::Kind::Picture:
                op.drawing = item->drawing();
                break;
            case ReportItem::Kind::Label:
                op.text = item->text();
                break;
            case ReportItem::Kind::Field:
                // Outside the detail band a field shows the last row printed.
                if (m_source && m_row >= 0)
                    op.text = ReportFormat::value(m_source->value(m_row, item->field()), item->format());
                break;
            case ReportItem::Kind::Sum:
                // Totals and counts are those reached when the band is placed: still zero in the
                // title, complete in the summary.
                op.text = fillTemplate(item->text(), sumText(m_sums.value(item->field()), item->format()));
                break;
            case ReportItem::Kind::Count:
                op.text = fillTemplate(item->text(), QString::number(m_rowsSoFar));
                break;
            case ReportItem::Kind::PageNumber:
                // The op is pushed right after this switch, so the present size of ops is its
                // index; nothing may be pushed in between.
                m_pageNumbers.push_back({m_pages.size() - 1, page.ops.size(), item->text()});
                break;
            }
            op.kind = item->kind() == ReportItem::Kind::Picture ? ReportPaintOp::Kind::Picture : ReportPaintOp::Kind::Text;
            page.ops.push_back(op);
            // The frame is a second op on the same rectangle, drawn after the content and so on
            // top of it.
            if (item->framed()) {
                ReportPaintOp box = op;
                box.kind = ReportPaintOp::Kind::Box;
                box.text.clear();
                page.ops.push_back(box);
            }
        }
    }

    const ReportLayout &m_layout;
    const ReportSource *m_source;
    std::vector<ReportPage> m_pages;
    std::vector<PendingPageNumber> m_pageNumbers;
    QHash<QString, Money> m_sums;
    // Where the next band starts, in millimetres from the top of the paper.
    double m_y = 0;
    int m_row = -1;
    int m_rowsSoFar = 0;
    // Detail rows only; headers do not count, so the page-break tests can tell a page without
    // rows.
    int m_rowsOnPage = 0;
};

}

// Defined here, where QPrinter is a complete type, as destroying the unique_ptr member requires.
Report::Report() = default;
Report::Report(std::shared_ptr<ReportSource> source) : m_source(std::move(source)) {}
Report::~Report() = default;

PreparedReport Report::prepare() const
{
    return PreparedReport(m_layout.paper(), m_layout.caption(), Paginator(m_layout, m_source.get()).run());
}

QPrinter &Report::printer()
{
    // Caption and paper are taken from the layout at this moment; a later change to the layout
    // does not reach the printer by itself.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setFullPage(true);
        m_printer->setDocName(m_layout.caption());
        setOwnPaper(*m_printer);
    }
    return *m_printer;
}

void Report::setOwnPaper(QPrinter &printer) const
{
    const QSizeF paper = m_layout.paper();
    const QPageSize size = paper == ReportLayout::a4()
                               ? QPageSize(QPageSize::A4)
                               : QPageSize(paper, QPageSize::Millimeter, m_layout.caption(), QPageSize::ExactMatch);
    // No printer margins, because the pages already contain the layout's own.
    printer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF()));
}

bool Report::printerHasDestination()
{
    const QPrinter &p = printer();
    return p.outputFormat() != QPrinter::PdfFormat || !p.outputFileName().isEmpty();
}

bool Report::offerPdfFile()
{
    QPrinter &p = printer();
    if (p.outputFormat() != QPrinter::PdfFormat || !p.outputFileName().isEmpty())
        return false;
    QString name = m_layout.caption().trimmed();
    // Characters that file systems reserve become underscores: "Stock 3/4" gives "Stock 3_4".
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    if (name.isEmpty())
        name = QStringLiteral("report");
    const QDir home = QDir::home();
    QString path = home.filePath(name + QStringLiteral(".pdf"));
    // A taken name is numbered from 2: report.pdf, then report(2).pdf, then report(3).pdf. The
    // name is only checked here, and no file is created.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = home.filePath(QStringLiteral("%1(%2).pdf").arg(name).arg(n));
    p.setOutputFileName(path);
    return true;
}

void Report::withdrawPdfFile()
{
    QPrinter &p = printer();
    // An empty file name turns the printer back to the default device, if there is one.
    p.setOutputFileName(QString());
    // Has to come after the name is cleared, which may have switched the format. The printer then
    // has no destination again, so offerPdfFile() can make a new offer.
    p.setOutputFormat(QPrinter::PdfFormat);
}

bool Report::print(const PreparedReport &pages, QString *error)
{
    QPrinter &p = printer();
    if (p.outputFormat() == QPrinter::PdfFormat)
        setOwnPaper(p);
    if (pages.print(p, error))
        return true;
    // A job that could not start leaves the printer active for good, and it then refuses
    // every change of printer or file.
    renewPrinter();
    return false;
}

void Report::renewPrinter()
{
    // Relies on print() having created the printer. The old one stays alive while its settings are
    // copied.
    const QPrinter &old = *m_printer;
    auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (old.outputFormat() == QPrinter::NativeFormat) {
        fresh->setOutputFormat(QPrinter::NativeFormat);
        fresh->setPrinterName(old.printerName());
    } else {
        // An empty file name is not passed on, as setting it could turn the new printer to the
        // default device.
        fresh->setOutputFormat(QPrinter::PdfFormat);
        if (!old.outputFileName().isEmpty())
            fresh->setOutputFileName(old.outputFileName());
    }
    fresh->setFullPage(true);
    fresh->setDocName(old.docName());
    fresh->setPageLayout(old.pageLayout());
    fresh->setCopyCount(old.copyCount());
    fresh->setCollateCopies(old.collateCopies());
    fresh->setDuplex(old.duplex());
    fresh->setColorMode(old.colorMode());
    fresh->setPageOrder(old.pageOrder());
    // This destroys the old printer, so a reference obtained from printer() before a failed
    // print() is no longer valid.
    m_printer = std::move(fresh);
}
