// The cash-book item editor: "收入" or "支出", "-", the item.
#pragma once

#include "settings/editorframe.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TxjxmsForm : public FormDialog {
    Q_OBJECT
public:
    explicit TxjxmsForm(QWidget *parent = nullptr);
    ~TxjxmsForm() override;

    void BitBtn1Click();
    void BitBtn2Click();

    QLabel *Label1, *Label2, *Label3;
    QComboBox *ComboBox1;
    QLineEdit *Edit1;
    QPushButton *BitBtn1, *BitBtn2;
    bool isNew = false;
};

extern TxjxmsForm *xjxmsForm;
