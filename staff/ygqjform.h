// The staff leave list "员工请假": the leaves that begin within the dates, by name.
#pragma once

#include "platform/forms/recordlistwindow.h"

class TygqjForm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TygqjForm(QWidget *parent = nullptr);
    ~TygqjForm() override;

    static RecordListSpec listSpec();
    // The menu entry once its rights check has passed.
    void open();

    QLineEdit *Edit1; // 员工姓名
};

extern TygqjForm *ygqjForm;
