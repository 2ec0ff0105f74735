// The special service editor "特殊服务": a service of the price list for a resident, its amount
// taken from the price list when the operator chooses the item.
#pragma once

#include "care/careeditor.h"

class CurrencyEdit;
class DateEdit;
class QComboBox;

class TtsfwsForm : public CareEditor {
    Q_OBJECT
public:
    explicit TtsfwsForm(QWidget *parent = nullptr);
    ~TtsfwsForm() override;

    DateEdit *DateEdit1;         // 服务日期
    QComboBox *ComboBox1;        // 服务内容
    CurrencyEdit *CurrencyEdit1; // 金额
    QLineEdit *Edit2;            // 说明
    // An item chosen by the operator: its price and note replace the amount and the note.
    void ComboBox1Change(const QString &item);

protected:
    void prepareNew() override;
    void loadRow(const Dataset &row) override;
    bool validate() override;
    bool write() override;

private:
    void fillItems(const QString &selected);
};

extern TtsfwsForm *tsfwsForm;
