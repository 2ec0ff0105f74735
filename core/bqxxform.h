// The about window: fixed texts about the software.
#pragma once

#include "platform/formdialog.h"

class QLabel;
class QPushButton;

class TbqxxForm : public FormDialog {
    Q_OBJECT
public:
    explicit TbqxxForm(QWidget *parent = nullptr);

    int runCommand();

    QLabel *Label1;
    QLabel *Label2;
    QPushButton *BitBtn1;

    void BitBtn1Click();
};

