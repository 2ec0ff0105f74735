// The logged-in operator changes the own password.
#pragma once

#include "platform/formdialog.h"
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class TchangemmForm : public FormDialog {
    Q_OBJECT
public:
    explicit TchangemmForm(QWidget *parent = nullptr);

    // The command "更改密码": empties the three fields, targets the current operator and
    // shows the window modally. Returns the modal result.
    int runCommand();

    // Whose password "确定" changes.
    QString targetOperator;

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QLineEdit *Edit3;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

    void BitBtn1Click();
    void BitBtn2Click();
};

