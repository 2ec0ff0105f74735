// The staff leave editor "员工请假": who, why, from when and, once back, until when.
#pragma once

#include "platform/fields.h"
#include "platform/forms/recordeditor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

class TygqjsForm : public RecordEditor {
    Q_OBJECT
public:
    explicit TygqjsForm(QWidget *parent = nullptr);
    ~TygqjsForm() override;

    QComboBox *ComboBox1;  // 员工姓名, the active staff
    QLineEdit *Edit1;      // 请假事由
    DateEdit *DateEdit1;   // 请假日期
    DateEdit *DateEdit2;   // 销假日期, blank while away
    QPlainTextEdit *Memo1; // 说明

protected:
    void prepareNew() override;
    void loadRow(const Dataset &row) override;
    void afterPrepare() override;
    bool validate() override;
    bool write() override;
};

extern TygqjsForm *ygqjsForm;
