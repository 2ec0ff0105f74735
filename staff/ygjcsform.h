// The staff rewards and penalties editor "员工奖惩": who, when, which kind, why and how much.
#pragma once

#include "platform/fields.h"
#include "platform/forms/recordeditor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

class TygjcsForm : public RecordEditor {
    Q_OBJECT
public:
    explicit TygjcsForm(QWidget *parent = nullptr);
    ~TygjcsForm() override;

    QComboBox *ComboBox1;        // 员工姓名, the active staff
    DateEdit *DateEdit1;         // 日期
    QComboBox *ComboBox2;        // 奖惩类型
    QLineEdit *Edit1;            // 奖惩原因
    CurrencyEdit *CurrencyEdit1; // 金额, of either sign
    QPlainTextEdit *Memo1;       // 说明

protected:
    void prepareNew() override;
    void loadRow(const Dataset &row) override;
    void afterPrepare() override;
    bool validate() override;
    bool write() override;

private:
    void refillLists();
};

extern TygjcsForm *ygjcsForm;
