// The stock movement statistics "货品出入库统计": the vouchers of a date range, stock in and stock
// out on two tabs, a literal search over both, the counts and sums of each tab, and the report
// and export of the tab in front.
#pragma once

#include "platform/forms/recordlistwindow.h"

class QLabel;
class QPushButton;
class QTabWidget;

class TspjthcxForm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TspjthcxForm(QWidget *parent = nullptr);
    ~TspjthcxForm() override;

    // The menu entry once its rights check has passed: this month so far, stock in in front.
    void open();

    Dataset *ADOQ_spjk; // 入库货品
    Dataset *ADOQ_spck; // 出库货品
    QTabWidget *PageControl1;
    QWidget *TabSheet1;
    QWidget *TabSheet2;
    QTableView *DBGrid2;
    QLineEdit *Edit1;   // 货品查询
    QPushButton *BitBtn1; // 查询: the kit's query button under this window's name
    QLabel *Label1;     // the counts and sums of the stock in shown
    QLabel *Label2;     // the same of the stock out

    // The list of the tab in front.
    Dataset *front() const;
    // "查询": both lists read again over the dates shown, both filtered by the search text.
    void BitBtn1Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void done(int result) override;

private:
    // Reads the stock out (and the stock in unless told not to) and the totals of both.
    void openBoth(const QDate &from, const QDate &to, bool readStockIn = true);
};

extern TspjthcxForm *spjthcxForm;
