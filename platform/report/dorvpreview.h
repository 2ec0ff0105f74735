// The print preview window: every report's pages are shown, paged, zoomed and printed here.
#pragma once

#include "platform/report/preparedreport.h"
#include "platform/report/reportpreview.h"

#include <QList>
#include <QWidget>
#include <memory>

class QPushButton;
class QSlider;
class QToolBar;
class QToolButton;
class Report;

class TDorvPreview : public QWidget {
    Q_OBJECT
public:
    explicit TDorvPreview(QWidget *parent = nullptr);
    ~TDorvPreview() override;

    // A report's preview: a fresh window with the report's pages, shown maximised without
    // waiting; usable also while the modal window that asked for it stays open. It frees
    // itself when closed. Null when the report is null.
    static TDorvPreview *showReport(std::shared_ptr<Report> report);
    static TDorvPreview *showReport(std::shared_ptr<Report> report, PreparedReport pages);
    // The preview windows now on screen, oldest first.
    static QList<TDorvPreview *> openPreviews();

    void setReport(std::shared_ptr<Report> report, PreparedReport pages);
    Report *report() const { return m_report.get(); }

    int currentPage() const { return QRPreview1->pageNumber(); }
    int pageCount() const { return QRPreview1->pageCount(); }
    int zoom() const { return QRPreview1->zoom(); }

    QWidget *CoolBar1;
    QToolBar *ToolBar1;
    QToolButton *ToolButton1;
    QToolButton *ToolButton2;
    QToolButton *ToolButton3;
    QSlider *TrackBar1;
    QToolButton *ToolButton5;
    QToolButton *ToolButton6;
    QToolButton *ToolButton7;
    QToolButton *ToolButton8;
    QToolButton *ToolButton10;
    QToolButton *ToolButton11;
    QPushButton *BitBtn1;
    ReportPreview *QRPreview1;

    void FormCreate();
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void TrackBar1Change();
    void ToolButton5Click();
    void ToolButton6Click();
    void ToolButton7Click();
    void ToolButton8Click();
    void ToolButton10Click();
    void ToolButton11Click();
    void BitBtn1Click();

private:
    void syncSlider();
    // The printer set-up dialog; true when the operator accepted it.
    bool setUpPrinter();

    std::shared_ptr<Report> m_report;
};
