// The building editor.
#pragma once

#include "settings/editorframe.h"

class QLineEdit;
class QPushButton;

class TlyszForm : public FormDialog {
    Q_OBJECT
public:
    explicit TlyszForm(QWidget *parent = nullptr);
    ~TlyszForm() override;

    void BitBtn1Click();
    void BitBtn2Click();

    QLineEdit *Edit1, *Edit2, *Edit3;
    QPushButton *BitBtn1, *BitBtn2;
    bool isNew = false;
};

extern TlyszForm *lyszForm;
