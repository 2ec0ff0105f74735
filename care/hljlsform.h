// The nursing record editor "护理记录": a resident's state of health and the nursing and
// medication of a day; Enter in the memo starts a new line.
#pragma once

#include "care/careeditor.h"

class DateEdit;
class QPlainTextEdit;

class ThljlsForm : public CareEditor {
    Q_OBJECT
public:
    explicit ThljlsForm(QWidget *parent = nullptr);
    ~ThljlsForm() override;

    DateEdit *DateEdit1;   // 护理日期
    QLineEdit *Edit2;      // 健康情况
    QPlainTextEdit *Memo1; // 护理及用药情况

protected:
    void prepareNew() override;
    void loadRow(const Dataset &row) override;
    bool validate() override;
    bool write() override;
};

extern ThljlsForm *hljlsForm;
