// The institution that uses the system: its name heads the main window and the receipts.
#pragma once

#include "platform/formdialog.h"
#include <QString>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TuserinfoForm : public FormDialog {
    Q_OBJECT
public:
    explicit TuserinfoForm(QWidget *parent = nullptr);
    ~TuserinfoForm() override;

    // The command "用户信息": the super operator only; reads the one row of [用户信息]
    // into the fields and shows the window modally. Returns the modal result (Rejected
    // when refused).
    int runCommand();

    // The name printed on receipts; set by the login and by "确定".
    QString institutionName;

    // Told the new name after "确定" saved it, so the main window updates its caption
    // and status bar (the main window sets it).
    static std::function<void(const QString &institution)> institutionChanged;

    QGroupBox *GroupBox1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label5;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QLineEdit *Edit3;
    QLineEdit *Edit4;
    QLineEdit *Edit5;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

    void BitBtn1Click();
    void BitBtn2Click();
};

extern TuserinfoForm *userinfoForm;
