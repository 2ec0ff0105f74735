// The introduction window: a fixed text about what the system does.
#pragma once

#include <QDialog>

class QPushButton;
class QTextBrowser;

class TxtjsForm : public QDialog {
    Q_OBJECT
public:
    explicit TxtjsForm(QWidget *parent = nullptr);
    ~TxtjsForm() override;

    int runCommand();

    QTextBrowser *Memo1;
    QPushButton *BitBtn1;

    void BitBtn1Click();
};

extern TxtjsForm *xtjsForm;
