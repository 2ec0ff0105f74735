// The cash-book editor "现金记账": one free entry of an income or expense item, for a resident
// or for none. An expense is always stored negative, an income positive, whatever was typed.
#pragma once

#include "platform/fields.h"
#include "platform/forms/recordeditor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

struct PickedResident;

class TxjjzsForm : public RecordEditor {
    Q_OBJECT
public:
    explicit TxjjzsForm(QWidget *parent = nullptr);
    ~TxjjzsForm() override;

    // What the resident picker hands back.
    void takeResident(const PickedResident &resident);
    void SpeedButton1Click();

    QLineEdit *Edit1;            // 老人姓名, filled by the picker
    QToolButton *SpeedButton1;   // 选择老人
    DateEdit *DateEdit1;
    QComboBox *ComboBox1;        // 项目内容
    CurrencyEdit *CurrencyEdit1; // 金额
    QLineEdit *Edit2;            // 说明
    QLabel *Label6;              // the note on expenses

    // The amount as stored: negative for an expense item ("支出..."), else positive.
    static Money signedAmount(const QString &item, Money typed);

protected:
    void prepareNew() override;
    void loadRow(const Dataset &row) override;
    void afterPrepare() override;
    bool validate() override;
    bool write() override;

private:
    void fillItems();
};

extern TxjjzsForm *xjjzsForm;
