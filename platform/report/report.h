// A report: a layout, the rows it prints and the printer it prints on.
//   auto report = std::make_shared<Report>(std::make_shared<ModelReportSource>(model));
//   report->layout().band(BandType::Detail).addFieldCells(0, widths, fields, font);
//   report->layout().label("QRLabel13")->setText("记录数：" + QString::number(n));
//   TDorvPreview::showReport(report);   // prepares the pages now, shows them without waiting
#pragma once

#include "platform/report/preparedreport.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reportsource.h"

#include <memory>

class QPrinter;

class Report {
public:
    Report();
    explicit Report(std::shared_ptr<ReportSource> source);
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    ReportLayout &layout() { return m_layout; }
    const ReportLayout &layout() const { return m_layout; }
    void setSource(std::shared_ptr<ReportSource> source) { m_source = std::move(source); }
    const ReportSource *source() const { return m_source.get(); }

    // Reads every row now: the pages keep their texts when the rows are gone.
    PreparedReport prepare() const;

    // Set up for the layout's paper the first time it is asked for; keeps the operator's
    // printer and page choices afterwards. With no printer on the machine it writes PDF.
    QPrinter &printer();
    // Whether the printer has somewhere to send pages: a print device, or a chosen PDF file.
    bool printerHasDestination();
    // A PDF printer with no file yet is given one to offer the operator: the caption's name in
    // the home folder, one not taken. True when it was given one.
    bool offerPdfFile();
    // Forgets an offered file the operator did not take.
    void withdrawPdfFile();

    // Every page on the printer. A PDF always has the layout's own paper. A failed job leaves
    // the printer set up as the operator chose, ready for another try.
    bool print(const PreparedReport &pages, QString *error = nullptr);

private:
    void setOwnPaper(QPrinter &printer) const;
    void renewPrinter();

    ReportLayout m_layout;
    std::shared_ptr<ReportSource> m_source;
    std::unique_ptr<QPrinter> m_printer;
};
