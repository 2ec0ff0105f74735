// The nursing-level editor: a level's four monthly fees and their total.
#pragma once

#include "settings/editorframe.h"

class CurrencyEdit;
class QLineEdit;
class QPushButton;

class ThljbszForm : public FormDialog {
    Q_OBJECT
public:
    explicit ThljbszForm(QWidget *parent = nullptr);
    ~ThljbszForm() override;

    void BitBtn1Click();
    void BitBtn2Click();

    QLineEdit *Edit1;
    CurrencyEdit *CurrencyEdit1, *CurrencyEdit2, *CurrencyEdit3, *CurrencyEdit4;
    QLineEdit *Edit2;
    QPushButton *BitBtn1, *BitBtn2;
    bool isNew = false;
};

extern ThljbszForm *hljbszForm;
