// A new operator: name, password and its confirmation.
#pragma once

#include "platform/formdialog.h"

class QLineEdit;
class QPushButton;

class TgzrysingleForm : public FormDialog {
    Q_OBJECT
public:
    explicit TgzrysingleForm(QWidget *parent = nullptr);
    ~TgzrysingleForm() override;

    // Empties the fields and shows the editor modally.
    int OpenNew();

    QLineEdit *Edit1; // 操作人员
    QLineEdit *Edit2; // 操作密码
    QLineEdit *Edit3; // 确认密码
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

    void BitBtn1Click();
    void BitBtn2Click();
};

// Stores a new operator with every function of the master list, none granted, in one
// transaction that first clears rights rows a former operator of that name left behind.
// The pending rights of the operators window are written in the same transaction.
bool AddOperator(const QString &name, const QString &password);

extern TgzrysingleForm *gzrysingleForm;
