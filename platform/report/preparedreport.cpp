/*
 * Draws laid-out pages with QPainter and sends them to an image, a printer or a PDF file. The
 * three outputs share one path: each works out how many device pixels make a millimetre, opens a
 * painter on its device and hands its pages to paint(). They differ in scale and in how they
 * report failure, while the pages themselves stay unchanged.
 */
#include "platform/report/preparedreport.h"

#include "platform/files.h"
#include "platform/report/reportfonts.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

QStringList ReportPage::texts() const
{
    QStringList out;
    for (const auto &op : ops)
        if (op.kind == ReportPaintOp::Kind::Text)
            out << op.text;
    return out;
}

QStringList ReportPage::texts(BandType band) const
{
    QStringList out;
    for (const auto &op : ops)
        if (op.kind == ReportPaintOp::Kind::Text && op.band == band)
            out << op.text;
    return out;
}

// Text is centred vertically whatever the op says; an alignment other than Center or Right falls
// to the left.
static Qt::Alignment qtAlign(const ReportPaintOp &op)
{
    Qt::Alignment h = Qt::AlignLeft;
    if (op.align == ReportAlign::Center)
        h = Qt::AlignHCenter;
    else if (op.align == ReportAlign::Right)
        h = Qt::AlignRight;
    return h | Qt::AlignVCenter;
}

void PreparedReport::paint(QPainter &painter, int number, double pixelsPerMm, const QPointF &origin) const
{
    // An out-of-range number draws nothing, which also keeps page() from throwing through at().
    if (number < 1 || number > pageCount())
        return;
    const auto toDevice = [&](const QRectF &mm) {
        return QRectF(origin.x() + mm.x() * pixelsPerMm, origin.y() + mm.y() * pixelsPerMm,
                      mm.width() * pixelsPerMm, mm.height() * pixelsPerMm);
    };
    // Rules on whole device pixels, so that the shared edge of two boxes is one rule.
    const auto snapped = [&](const QRectF &mm) {
        // Edges are rounded, not sizes: at 4 pixels per mm an edge at 10.3 mm becomes pixel 41
        // both as the right of one box and as the left of the next.
        const QRectF r = toDevice(mm);
        return QRectF(QPointF(qRound(r.left()), qRound(r.top())), QPointF(qRound(r.right()), qRound(r.bottom())));
    };
    const double inset = 0.6 * pixelsPerMm;

    // Pen, font and brush are changed freely below; this pair of save and restore gives the caller
    // its painter back as it was.
    painter.save();
    for (const auto &op : page(number).ops) {
        switch (op.kind) {
        case ReportPaintOp::Kind::Text: {
            if (op.text.isEmpty())
                break;
            painter.setFont(ReportFonts::font(op.font, pixelsPerMm));
            painter.setPen(Qt::black);
            // The inset narrows the text area at left and right only; the clip still uses the full
            // rectangle.
            const double pad = op.boxed ? inset : 0;
            QRectF r = toDevice(op.rect).adjusted(pad, 0, -pad, 0);
            int flags = int(qtAlign(op));
            if (op.wordWrap)
                flags |= Qt::TextWordWrap;
            // drawText lets long text run out of its rectangle; the layout's cells cut it.
            painter.save();
            painter.setClipRect(toDevice(op.rect));
            painter.drawText(r, flags, op.text);
            painter.restore();
            break;
        }
        case ReportPaintOp::Kind::Picture: {
            // A missing drawing and an empty one both draw nothing, rather than being called.
            if (!op.drawing || !*op.drawing)
                break;
            const QRectF area = toDevice(op.rect);
            // The drawing starts from a known font, pen, brush and clip, and whatever it changes
            // is undone before the next op.
            painter.save();
            painter.setClipRect(area);
            painter.setFont(ReportFonts::font(op.font, pixelsPerMm));
            painter.setPen(Qt::black);
            painter.setBrush(Qt::NoBrush);
            (*op.drawing)(painter, area);
            painter.restore();
            break;
        }
        case ReportPaintOp::Kind::Line:
        case ReportPaintOp::Kind::Box: {
            QPen pen(Qt::black);
            // At least one device pixel: at 96 dpi a 0.2 mm rule would be only 0.76 pixels wide.
            pen.setWidthF(qMax(1.0, op.lineWidth * pixelsPerMm));
            // Square caps reach half a pen width past the ends, so lines meeting at a corner leave
            // no notch.
            pen.setCapStyle(Qt::SquareCap);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            const QRectF r = snapped(op.rect);
            if (op.kind == ReportPaintOp::Kind::Line)
                painter.drawLine(r.topLeft(), r.bottomRight());
            else
                painter.drawRect(r);
            break;
        }
        }
    }
    painter.restore();
}

QImage PreparedReport::image(int number, double dpi) const
{
    const double pixelsPerMm = dpi / 25.4;
    // At 96 dpi a sheet 210 mm wide gives 794 pixels. The lower bound of 1 avoids a null image, on
    // which no painter could start.
    QImage image(qMax(1, qRound(m_paper.width() * pixelsPerMm)), qMax(1, qRound(m_paper.height() * pixelsPerMm)),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(pixelsPerMm * 1000));
    image.setDotsPerMeterY(qRound(pixelsPerMm * 1000));
    // A new QImage holds undefined pixels, so it is filled first; a page number out of range
    // therefore yields a blank white sheet.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paint(painter, number, pixelsPerMm);
    return image;
}

static QPageSize pageSizeOf(const QSizeF &paper, const QString &name)
{
    // ExactMatch keeps a paper merely close to a standard size from being replaced by that size.
    return QPageSize(paper, QPageSize::Millimeter, name, QPageSize::ExactMatch);
}

bool PreparedReport::print(QPrinter &printer, QString *error) const
{
    // The layout places its own margins; the sheet is drawn from its very corner.
    printer.setFullPage(true);
    printer.setDocName(m_caption);
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("打印机无法开始打印，请检查打印机设置。");
        return false;
    }
    const double pixelsPerMm = printer.resolution() / 25.4;
    for (int n = 1; n <= pageCount(); ++n) {
        // The job opens on its first sheet, so a new one is asked for only from page 2 on; asking
        // earlier would put out a blank sheet.
        if (n > 1 && !printer.newPage()) {
            if (error)
                *error = QStringLiteral("打印中断：第%1页无法送往打印机。").arg(n);
            painter.end();
            return false;
        }
        paint(painter, n, pixelsPerMm);
    }
    // The job is handed to the printer system only here; a failure must not pass silently.
    if (!painter.end()) {
        if (error)
            *error = QStringLiteral("打印失败，请检查打印机设置。");
        return false;
    }
    return true;
}

bool PreparedReport::writePdf(const QString &path, QString *error) const
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so an early
    // return leaves an existing file at this path untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !Files::ownerOnly(file)) {
        if (error)
            *error = QStringLiteral("无法写入文件：%1").arg(path);
        return false;
    }
    {
        // The block makes painter and writer finish, in that order, before the file is committed.
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setTitle(m_caption);
        writer.setCreator(QStringLiteral("nurvo"));
        writer.setPageLayout(QPageLayout(pageSizeOf(m_paper, m_caption), QPageLayout::Portrait, QMarginsF()));
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            if (error)
                *error = QStringLiteral("无法写入文件：%1").arg(path);
            return false;
        }
        // Read back from the writer so that the scale follows the resolution set above: 1200 dpi
        // is about 47.2 pixels per mm.
        const double pixelsPerMm = writer.resolution() / 25.4;
        for (int n = 1; n <= pageCount(); ++n) {
            if (n > 1)
                writer.newPage();
            paint(painter, n, pixelsPerMm);
        }
        painter.end();
    }
    // Write errors met while painting also surface here, since commit() refuses a file that had
    // one.
    if (!file.commit()) {
        if (error)
            *error = QStringLiteral("无法写入文件：%1").arg(path);
        return false;
    }
    return true;
}
