#include "charges/lrqfqdreportform.h"

#include "platform/report/dorvpreview.h"

#include <vector>

TlrqfqdreportForm::TlrqfqdreportForm(const Dataset *rows)
    : m_report(std::make_shared<Report>(std::make_shared<DatasetReportSource>(rows)))
{
    ReportLayout &layout = m_report->layout();
    layout.setPaper(ReportLayout::a4());
    layout.setMargins(QMarginsF(10, 10, 10, 10));
    layout.setCaption(QStringLiteral("老人欠费清单"));
    const double width = layout.bodySize().width();

    ReportBand &title = layout.band(BandType::Title);
    title.setHeight(14);
    title.addLabel(QStringLiteral("QRLabel1"), QRectF(0, 2, width, 10), QStringLiteral("老人欠费清单"))
        .setFont(ReportFont::points(16, true))
        .setAlign(ReportAlign::Center);

    const std::vector<double> widths{22, 22, 12, 22, 18, 12, 22, width - 130};
    const ReportFont font = ReportFont::points(10);
    ReportBand &header = layout.band(BandType::ColumnHeader);
    header.setHeight(8);
    header.addLabelCells(0, widths, {QStringLiteral("合同号"), QStringLiteral("老人"), QStringLiteral("性别"),
                                     QStringLiteral("楼宇"), QStringLiteral("房间"), QStringLiteral("床位"),
                                     QStringLiteral("欠费金额"), QStringLiteral("说    明")},
                         ReportFont::points(10, true));

    ReportBand &detail = layout.band(BandType::Detail);
    detail.setHeight(7);
    const QStringList fields{QStringLiteral("合同号"), QStringLiteral("老人"), QStringLiteral("性别"),
                             QStringLiteral("楼宇"), QStringLiteral("房间"), QStringLiteral("床位")};
    detail.addFieldCells(0, {22, 22, 12, 22, 18, 12}, fields, font);
    detail.addField(QStringLiteral("欠费金额"), QRectF(108, 0, 22, 7), QStringLiteral("0.00"))
        .setFont(font)
        .setAlign(ReportAlign::Right)
        .setFramed(true);
    detail.addField(QStringLiteral("说明"), QRectF(130, 0, width - 130, 7)).setFont(font).setFramed(true);

    ReportBand &summary = layout.band(BandType::Summary);
    summary.setHeight(9);
    QRLabel9 = &summary.addLabel(QStringLiteral("QRLabel9"), QRectF(0, 1, 80, 7), QStringLiteral("记录数：0")).setFont(font);
    summary.addSum(QStringLiteral("欠费金额"), QRectF(100, 1, width - 100, 7), QStringLiteral("0.00"))
        .setText(QStringLiteral("欠费合计：%1"))
        .setFont(font)
        .setAlign(ReportAlign::Right);
}

TDorvPreview *TlrqfqdreportForm::QuickRep1Preview()
{
    return TDorvPreview::showReport(m_report);
}
