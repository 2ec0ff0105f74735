// Handing the workstation to another operator without restarting the program.
#pragma once

#include "platform/formdialog.h"
#include <QString>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TreloginForm : public FormDialog {
    Q_OBJECT
public:
    explicit TreloginForm(QWidget *parent = nullptr);
    ~TreloginForm() override;

    // The command "换班登录": refills the operator list, chooses the first name, empties
    // the password and shows the window modally. Returns the modal result.
    int runCommand();
    void fillOperatorList();

    // Told the new operator after a successful re-login, so the main window updates its
    // status bar (the main window sets it).
    static std::function<void(const QString &operatorName)> operatorChanged;

    QLabel *Label1;
    QLabel *Label2;
    QComboBox *ComboBox1;
    QLineEdit *Edit1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

    void ComboBox1Click();
    void BitBtn1Click();
    void BitBtn2Click();
};

extern TreloginForm *reloginForm;
