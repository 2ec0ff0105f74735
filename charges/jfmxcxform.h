// The payment details query "缴费明细查询": the payment lines dated within the range, by
// resident, type, state and operator, read by the database; deferred and waived lines marked.
#pragma once

#include "platform/forms/recordlistwindow.h"

class TjfmxcxForm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TjfmxcxForm(QWidget *parent = nullptr);
    ~TjfmxcxForm() override;

    static RecordListSpec listSpec();
    // The report "老人缴费明细查询报表".
    static ListReportSpec reportSpec();

    QLineEdit *Edit1;     // 老人
    QComboBox *ComboBox1; // 类型
    QComboBox *ComboBox2; // 状态
    QComboBox *ComboBox3; // 收款人

protected:
    void fillReport(ListReport &report) override;
};

extern TjfmxcxForm *jfmxcxForm;
