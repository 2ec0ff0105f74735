// The generic dictionary item editor.
#pragma once

#include "settings/editorframe.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TsjzdsForm : public FormDialog {
    Q_OBJECT
public:
    explicit TsjzdsForm(QWidget *parent = nullptr);
    ~TsjzdsForm() override;

    void BitBtn1Click();
    void BitBtn2Click();

    QLabel *Label1, *Label2;
    QLineEdit *Edit1;
    QPushButton *BitBtn1, *BitBtn2;
    int dictIndex = 0;
    bool isNew = false;
};

extern TsjzdsForm *sjzdsForm;
