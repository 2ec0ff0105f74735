// The cash book "现金记账": every receipt of the home within the dates, by resident, kind and
// operator, read by the database. Only free entries (类型 "现金记账") are changed or deleted.
// Its toolbar is named SpeedButton1 to SpeedButton6 from 增加 to 退出; the kit's members
// SpeedButton4, 5, 6, 1, 2, 3 hold them in that order.
#pragma once

#include "core/residenttab.h"
#include "platform/forms/recordlistwindow.h"

class TxjjzForm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TxjjzForm(QWidget *parent = nullptr);
    ~TxjjzForm() override;

    static RecordListSpec listSpec();
    // The main window's tab of the selected resident's free entries, changed through the editor.
    static ResidentTabSpec tabSpec(RecordEditor *editor);
    // The menu entry once its rights check has passed.
    void open();
    // 修改 and 删除 only on a free entry.
    void updateButtons();

    QLineEdit *Edit1;     // 老人
    QComboBox *ComboBox1; // 类型
    QComboBox *ComboBox2; // 收款人

protected:
    void modifyRecord() override;
    bool deleteAllowed(const Dataset &row) override;
    void fillReport(ListReport &report) override;
};

extern TxjjzForm *xjjzForm;

// Whether the row is a free entry of the cash-book editor.
bool IsFreeCashEntry(const Dataset &row);
