// The introduction window: a fixed text about what the system does.
#pragma once

#include "platform/formdialog.h"

class QPushButton;
class QTextBrowser;

class TxtjsForm : public FormDialog {
    Q_OBJECT
public:
    explicit TxtjsForm(QWidget *parent = nullptr);

    int runCommand();

    QTextBrowser *Memo1;
    QPushButton *BitBtn1;

    void BitBtn1Click();
};

