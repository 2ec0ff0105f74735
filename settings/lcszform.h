// The floor editor.
#pragma once

#include "settings/editorframe.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TlcszForm : public FormDialog {
    Q_OBJECT
public:
    explicit TlcszForm(QWidget *parent = nullptr);
    ~TlcszForm() override;

    void BitBtn1Click();
    void BitBtn2Click();

    QComboBox *ComboBox1;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4;
    QPushButton *BitBtn1, *BitBtn2;
    bool isNew = false;
};

extern TlcszForm *lcszForm;
