// Shows the pages of a prepared report, one at a time, at a zoom.
#pragma once

#include "platform/report/preparedreport.h"

#include <QScrollArea>
#include <memory>

class ReportPreview : public QScrollArea {
    Q_OBJECT
public:
    explicit ReportPreview(QWidget *parent = nullptr);

    void setPrepared(std::shared_ptr<const PreparedReport> prepared);
    const PreparedReport *prepared() const { return m_prepared.get(); }

    int pageCount() const { return m_prepared ? m_prepared->pageCount() : 0; }
    int pageNumber() const { return m_page; }
    // Kept within the first and the last page.
    void setPageNumber(int number);

    // Per cent of the paper's real size on this screen; never so small that the page vanishes.
    int zoom() const { return m_zoom; }
    void setZoom(int percent);
    void zoomToFitHeight();
    void zoomToFitWidth();

    // Screen pixels per millimetre of paper at the present zoom.
    double pixelsPerMm() const;

signals:
    void pageChanged(int number);
    void zoomChanged(int percent);

private:
    friend class ReportPageView;
    void updatePageView();
    double pixelsPerMmAt100() const;

    std::shared_ptr<const PreparedReport> m_prepared;
    QWidget *m_view;
    int m_page = 1;
    int m_zoom = 100;
};
