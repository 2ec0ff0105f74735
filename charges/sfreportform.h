// The receipt "专用收据" of a payment: 210 mm x 93 mm, every line of the charge list with its
// state, their sum, and the amount received in figures and in capitals.
#pragma once

#include "platform/money.h"
#include "platform/report/report.h"

#include <QDate>
#include <QString>
#include <memory>

class Dataset;
class TDorvPreview;

class TsfreportForm {
public:
    // The rows must stay readable until the pages are prepared (the preview keeps its pages).
    explicit TsfreportForm(const Dataset *chargeList);

    // QRLabel1..5, 12, 14, 15 as the payment fills them.
    void fill(const QString &institution, const QString &building, const QString &name, const QString &room,
              const QString &contractNo, Money paid, const QString &operatorName, const QDate &day);
    // "实收：￥" + A + "（" + A in capitals + "）".
    static QString receivedText(Money paid);

    std::shared_ptr<Report> report() const { return m_report; }
    ReportItem *label(const char *name) const;
    // The preview hook: a fresh preview window with the prepared pages.
    TDorvPreview *QuickRep1Preview();

private:
    std::shared_ptr<Report> m_report;
};
