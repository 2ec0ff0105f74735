/*
 * Lays out a payment receipt over the rows of a charge list and fills in its texts. The
 * constructor builds the four bands once and leaves the payment's own labels without text; fill
 * finds them by name and sets them, and the preview then shows the same shared report. So fill has
 * to run before QuickRep1Preview.
 */
#include "charges/sfreportform.h"

#include "charges/chinesecapitals.h"
#include "platform/dates.h"
#include "platform/report/dorvpreview.h"

namespace {
// Widths in millimetres, shared by the heading and detail cells so that they line up. They add up
// to 185.2, within the 186 that 210 mm paper leaves between two margins of 12.
const std::vector<double> kColumns = {13.2, 18.5, 26.5, 18.5, 108.5};
}

TsfreportForm::TsfreportForm(const Dataset *chargeList)
    : m_report(std::make_shared<Report>(std::make_shared<DatasetReportSource>(chargeList)))
{
    ReportLayout &layout = m_report->layout();
    layout.setCaption(QStringLiteral("收费单据"));
    layout.setPaper(QSizeF(210, 93));
    layout.setMargins(QMarginsF(12, 5, 12, 5));
    const ReportFont body = ReportFont::points(11);
    // Read after the paper and margins are set, because the title and the right-hand labels are
    // sized from it.
    const double width = layout.bodySize().width();

    ReportBand &title = layout.band(BandType::Title);
    title.setHeight(15.9);
    title.addLabel(QStringLiteral("QRLabel1"), QRectF(0, 0, width, 9))
        .setFont(ReportFont::points(16, true, QStringLiteral("华文中宋")))
        .setAlign(ReportAlign::Center);
    const struct {
        const char *name;
        double x;
    } heads[] = {{"QRLabel2", 0}, {"QRLabel3", 58.2}, {"QRLabel4", 105.8}, {"QRLabel5", 153.5}};
    // Each label reaches to the left edge of the next one, and the last to the edge of the body:
    // QRLabel3 runs from 58.2 to 105.8 and is 47.6 wide. Moving one x therefore resizes its left
    // neighbour too.
    for (int i = 0; i < 4; ++i) {
        const double right = i < 3 ? heads[i + 1].x : width;
        title.addLabel(QString::fromLatin1(heads[i].name), QRectF(heads[i].x, 10.6, right - heads[i].x, 5.3)).setFont(body);
    }

    ReportBand &header = layout.band(BandType::ColumnHeader);
    header.setHeight(6.6);
    header.addLabelCells(0, kColumns,
                         {QStringLiteral("序号"), QStringLiteral("状态"), QStringLiteral("收费项目"), QStringLiteral("金额"),
                          QStringLiteral("说        明")},
                         body);

    ReportBand &detail = layout.band(BandType::Detail);
    detail.setHeight(6.6);
    detail.addFieldCells(0, kColumns,
                         {QStringLiteral("序号"), QStringLiteral("状态"), QStringLiteral("类型"), QStringLiteral("金额"),
                          QStringLiteral("说明")},
                         body);
    // Amounts as money: two decimals.
    for (const auto &item : detail.items())
        if (item->kind() == ReportItem::Kind::Field && item->field() == QStringLiteral("金额"))
            item->setFormat(QStringLiteral("0.00"));

    // The positions repeat sums of kColumns: the first three widths make 58.2, where the amount
    // column starts, and its 18.5 more make 76.7, where the last column starts. A change to
    // kColumns has to be carried over here by hand, or the total no longer stands under the
    // amounts.
    ReportBand &summary = layout.band(BandType::Summary);
    summary.setHeight(14.8);
    summary.addLabel(QStringLiteral("QRLabel11"), QRectF(0, 0, 58.2, 6.6), QStringLiteral("合    计"))
        .setFont(body)
        .setFramed(true)
        .setAlign(ReportAlign::Center);
    summary.addSum(QStringLiteral("金额"), QRectF(58.2, 0, 18.5, 6.6), QStringLiteral("0.00")).setFont(body).setFramed(true);
    summary.addLabel(QStringLiteral("QRLabel12"), QRectF(76.7, 0, 108.5, 6.6)).setFont(body).setFramed(true);
    summary.addLabel(QStringLiteral("QRLabel13"), QRectF(0, 8.5, 79.9, 5.3), QStringLiteral("交款人：")).setFont(body);
    summary.addLabel(QStringLiteral("QRLabel14"), QRectF(79.9, 8.5, 51.9, 5.3)).setFont(body);
    summary.addLabel(QStringLiteral("QRLabel15"), QRectF(131.8, 8.5, width - 131.8, 5.3)).setFont(body);
}

// The names fill passes must be those the constructor gave the labels.
ReportItem *TsfreportForm::label(const char *name) const
{
    return m_report->layout().label(QString::fromLatin1(name));
}

QString TsfreportForm::receivedText(Money paid)
{
    return QStringLiteral("实收：￥") + paid.toString() + QStringLiteral("（") + AmountToChineseCapitals(0, paid)
           + QStringLiteral("）");
}

void TsfreportForm::fill(const QString &institution, const QString &building, const QString &name,
                         const QString &room, const QString &contractNo, Money paid, const QString &operatorName,
                         const QDate &day)
{
    label("QRLabel1")->setText(institution + QStringLiteral("专用收据"));
    label("QRLabel2")->setText(QStringLiteral("楼宇名称：") + building);
    label("QRLabel3")->setText(QStringLiteral("老人姓名：") + name);
    label("QRLabel4")->setText(QStringLiteral("房间号：") + room);
    label("QRLabel5")->setText(QStringLiteral("合同号：") + contractNo);
    // The amount received comes from the caller, while the sum beside it is added up from the
    // rows; the two are not compared here.
    label("QRLabel12")->setText(receivedText(paid));
    label("QRLabel14")->setText(QStringLiteral("收款人：") + operatorName);
    label("QRLabel15")->setText(QStringLiteral("收款日期：") + Dates::chinese(day));
}

TDorvPreview *TsfreportForm::QuickRep1Preview()
{
    return TDorvPreview::showReport(m_report);
}
