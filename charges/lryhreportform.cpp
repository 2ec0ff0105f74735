/*
 * Builds the slip as twelve stacked labels in the title band, named QRLabel1 to QRLabel12, which
 * setLines fills and lines reads back by the same names. The report is shared with the preview.
 */
#include "charges/lryhreportform.h"

#include "platform/report/dorvpreview.h"

namespace {
constexpr int kLines = 12;
QString labelName(int i) { return QStringLiteral("QRLabel%1").arg(i + 1); }
}

TlryhreportForm::TlryhreportForm() : m_report(std::make_shared<Report>())
{
    ReportLayout &l = m_report->layout();
    l.setPaper({58.0, 84.8});
    l.setMargins({3, 5, 3, 5});
    l.setCaption(QStringLiteral("老人银行单据"));
    ReportBand &title = l.band(BandType::Title);
    const double width = l.bodySize().width();
    double y = 0;
    for (int i = 0; i < kLines; ++i) {
        // The band comes to 7 + 11 × 5.8 = 70.8 mm, so a taller line has to be weighed against the
        // slip's length and margins.
        const double height = i == 0 ? 7.0 : 5.8;
        ReportItem &item = title.addLabel(labelName(i), QRectF(0, y, width, height));
        item.setFont(i == 0 ? ReportFont::points(11, true) : ReportFont::points(8));
        item.setAlign(i < 2 ? ReportAlign::Center : ReportAlign::Left);
        y += height;
    }
    title.setHeight(y);
}

void TlryhreportForm::setLines(const QStringList &lines)
{
    // A list shorter than twelve blanks the labels left over; entries past the twelfth are
    // dropped.
    for (int i = 0; i < kLines; ++i)
        m_report->layout().label(labelName(i))->setText(lines.value(i));
}

QStringList TlryhreportForm::lines() const
{
    QStringList out;
    for (int i = 0; i < kLines; ++i)
        out << m_report->layout().label(labelName(i))->text();
    return out;
}

TDorvPreview *TlryhreportForm::preview()
{
    return TDorvPreview::showReport(m_report);
}
