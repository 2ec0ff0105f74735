// The cash-book item editor: "收入" or "支出", "-", the item.
#pragma once

#include "settings/editorframe.h"

class QComboBox;
class QLabel;
class QLineEdit;

// Opened by the settings window for the dictionary at Dictionaries::kCashBookItems; the other
// dictionaries share sjzdsForm, which is told beforehand which one to edit.
class TxjxmsForm : public RecordEditor {
    Q_OBJECT
public:
    explicit TxjxmsForm(QWidget *parent = nullptr);
    ~TxjxmsForm() override;

    QLabel *Label1, *Label2, *Label3;
    QComboBox *ComboBox1;
    QLineEdit *Edit1;

protected:
    void prepareNew() override;
    void loadRow(const Dataset &row) override;
    bool validate() override;
    bool write() override;
};

extern TxjxmsForm *xjxmsForm;
