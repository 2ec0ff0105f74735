// Choosing the input method of the Chinese text fields; it applies from the next start.
#pragma once

#include "platform/formdialog.h"
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

// The INI file beside the program: its name with the extension replaced by ".INI".
QString InputMethodIniPath();
// A key of section "nurvo", its text as written (no list or escape syntax); empty when
// the file, the section or the key is missing.
QString ReadIniValue(const QString &key);
// Why the INI file cannot be taken, naming it: a folder in its place, a file that cannot be
// read, or text that is not UTF-8. Empty when it is missing or readable.
QString IniFileProblem();
// "Input" of section "nurvo"; empty text when the file, the section or the key is missing.
QString ReadInputMethodName();
// Writes "Input" of section "nurvo", keeping the rest of the file. False when it cannot.
bool WriteInputMethodName(const QString &name);
// The engines the running fcitx5 or IBus reports over D-Bus; none without either.
QStringList InstalledInputMethods();

class TsrfForm : public FormDialog {
    Q_OBJECT
public:
    explicit TsrfForm(QWidget *parent = nullptr);

    // The command "输入法": shows the window modally as it was left.
    int runCommand();

    QLabel *Label1;
    QLabel *Label2;
    // Shown while no input-method framework answers: there is nothing to choose then.
    QLabel *Label3;
    QComboBox *ComboBox1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

    void BitBtn1Click();
    void BitBtn2Click();

private:
    // An empty list is asked again: the framework may have started since.
    void refreshEngines();
};

// What the window says when neither fcitx5 nor IBus answers.
extern const QString kNoInputMethodFramework;

