// The staff rewards and penalties list "员工奖惩": the records dated within the range, by name
// and kind; choosing a kind filters at once.
#pragma once

#include "platform/forms/recordlistwindow.h"

class TygjcForm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TygjcForm(QWidget *parent = nullptr);
    ~TygjcForm() override;

    static RecordListSpec listSpec();
    // The menu entry once its rights check has passed.
    void open();

    QLineEdit *Edit1;     // 员工姓名
    QComboBox *ComboBox1; // 奖惩类型
};

extern TygjcForm *ygjcForm;
