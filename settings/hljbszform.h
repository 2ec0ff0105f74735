// The nursing-level editor: a level's four monthly fees and their total.
#pragma once

#include "platform/money.h"
#include "settings/editorframe.h"

#include <array>

class CurrencyEdit;
class QLineEdit;

class ThljbszForm : public RecordEditor {
    Q_OBJECT
public:
    explicit ThljbszForm(QWidget *parent = nullptr);
    ~ThljbszForm() override;

    QLineEdit *Edit1;
    CurrencyEdit *CurrencyEdit1, *CurrencyEdit2, *CurrencyEdit3, *CurrencyEdit4;
    QLineEdit *Edit2;

protected:
    // The same column that write's update matches on.
    QString keyField() const override { return QStringLiteral("护理级别"); }
    void prepareNew() override;
    void loadRow(const Dataset &row) override;
    bool validate() override;
    bool write() override;

private:
    // The order pairs with kFeeFields and kFeeParams. The array copies the pointers, so it is
    // usable only after the constructor has set them.
    std::array<CurrencyEdit *, 4> fees() const { return {CurrencyEdit1, CurrencyEdit2, CurrencyEdit3, CurrencyEdit4}; }
    // write takes these without parsing again; they are current only after validate has returned
    // true.
    std::array<Money, 4> m_fees; // read by validate
};

extern ThljbszForm *hljbszForm;
