// The A4 list report that most record lists print: a centred title, a heading line at the left
// and the print time at the right, ruled column boxes, one ruled row a record, and a summary
// with the count and an optional sum, or a summary of several sums under their columns.
#pragma once

#include "platform/report/report.h"

#include <QDateTime>
#include <QList>
#include <QMarginsF>
#include <memory>
#include <optional>

class Dataset;
class TDorvPreview;

struct ListReportColumn {
    ListReportColumn(const QString &heading = QString(), const QString &field = QString(), double width = 20,
                     const QString &format = QString(), ReportAlign align = ReportAlign::Left)
        : heading(heading), field(field), width(width), format(format), align(align) {}
    QString heading;
    QString field;
    double width = 20;       // mm
    QString format;          // "0.00" for money, a date pattern, or empty
    ReportAlign align = ReportAlign::Left;
};

// One cell of a summary laid out under the columns: nothing, the count label moved there, the sum
// of the column's field, or a text (a dashed filler).
struct SummaryCell {
    enum class Kind { None, Count, Sum, Text };
    SummaryCell(Kind kind = Kind::None, const QString &text = QString(), const QString &format = QString())
        : kind(kind), text(text), format(format) {}
    Kind kind;
    QString text;
    QString format; // of a sum: "0.00"; empty, as the field reads
};

struct ListReportSpec {
    QString title;
    QList<ListReportColumn> columns;
    QMarginsF margins{10, 10, 10, 10};
    // The heading line (QRLabel2, left) and the print time (QRLabel3, right) under the title.
    bool headingLines = true;
    QString countName = QStringLiteral("QRLabel12");
    QString countText = QStringLiteral("记录数：%1");
    // A sum over the printed rows; no sum when the field is empty.
    QString sumField;
    QString sumText = QStringLiteral("金额合计：%1");
    // Where the sum stands; by default it ends at the right edge of its column.
    std::optional<QRectF> sumRect;
    double titleHeight = 20;
    double bodyPoints = 9;
    double headingPoints = 9;
    double rowHeight = 6;
    double headerHeight = 7;
};

class ListReport {
public:
    // The rows must outlive the preparation of the pages (the preview keeps only the pages).
    ListReport(const ListReportSpec &spec, const Dataset *rows);

    std::shared_ptr<Report> report() const { return m_report; }
    ReportItem *label(const QString &name) const { return m_report->layout().label(name); }
    ReportItem *heading() const { return label(QStringLiteral("QRLabel2")); }
    ReportItem *printTime() const { return label(QStringLiteral("QRLabel3")); }
    ReportItem *count() const { return label(m_countName); }

    // QRLabel2 as the caller words it; QRLabel3 "打印时间：" + the moment; the count label.
    void setHeading(const QString &text);
    void setPrintTime(const QDateTime &moment);
    void setCount(int rows);

    // A summary of several sums: a cell under each column, as the cells say. Framed, each cell
    // is a box and the box round the summary is as wide as the columns.
    void layOutSummary(const QList<SummaryCell> &cells, bool framed, const ReportFont &font);

    PreparedReport prepare() const { return m_report->prepare(); }
    TDorvPreview *preview();

    // The title centred (QRLabel1) and, with headingPoints, the heading line (QRLabel2, left)
    // and the print time (QRLabel3, right) under it: the top of every A4 report, lists or not.
    static ReportBand &addTitleBand(ReportLayout &layout, const QString &title, double height,
                                    std::optional<double> headingPoints);
    // "打印时间：" + the moment as "yyyy-mm-dd hh:nn".
    static QString printTimeText(const QDateTime &moment);
    // "统计日期：" + from + " 至 " + to: the heading of a list over a date range.
    static QString rangeHeading(const QString &from, const QString &to);
    // "合同号：" + contract + "  老人：" + name: the heading of a resident's records.
    static QString residentHeading(const QString &contract, const QString &name);

private:
    std::shared_ptr<Report> m_report;
    QList<ListReportColumn> m_columns;
    QString m_countName;
    QString m_countText;
};
