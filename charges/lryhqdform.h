// The bank list "老人银行清单": every resident-bank movement written within the dates, by
// resident, kind and operator, read by the database; printed with the period's totals by kind.
#pragma once

#include "core/residenttab.h"
#include "platform/forms/recordlistwindow.h"

class TlryhqdForm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TlryhqdForm(QWidget *parent = nullptr);
    ~TlryhqdForm() override;

    static RecordListSpec listSpec();
    // The report "老人银行清单报表", also the printout of the main window's bank tab.
    static ListReportSpec reportSpec();
    // The main window's tab of the selected resident's movements; its printout totals every
    // movement of the resident by kind.
    static ResidentTabSpec tabSpec();

    QLineEdit *Edit1;     // 老人
    QComboBox *ComboBox1; // 类型
    QComboBox *ComboBox2; // 操作员

protected:
    void fillReport(ListReport &report) override;
};

// The report's line of totals, "存款合计：...", placed in its summary.
void SetBankTotals(ListReport &report, const QString &text);

extern TlryhqdForm *lryhqdForm;
