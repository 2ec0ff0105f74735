// The frame the backup and the restore windows share: a red title, one path field, and the
// action, choose and cancel buttons.
#pragma once

#include "platform/formdialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The default folder of the backup and the restore: "backup" in the program folder.
QString DefaultBackupFolder();

class FileChoiceForm : public FormDialog {
    Q_OBJECT
public:
    FileChoiceForm(const QString &instanceName, const QString &caption, const QString &fieldLabel,
                   const QString &action, const QString &choose, QWidget *parent = nullptr);

    // The command: the default folder in the field, then the window modally.
    void Open();

    QLabel *Label1;
    QLabel *Label2;
    QLineEdit *Edit1;
    QPushButton *BitBtn1; // the action
    QPushButton *BitBtn2; // choose
    QPushButton *BitBtn3; // 取消

    virtual void BitBtn1Click() = 0;
    virtual void BitBtn2Click() = 0;
    void BitBtn3Click();
};
