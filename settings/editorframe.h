// The frame every settings window shares: fixed size, only the system menu in the title bar,
// centred on the screen when shown; and the digits-only count field.
#pragma once

#include <QDialog>
#include <QLineEdit>

class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    SettingsDialog(const QString &instanceName, const QString &caption, QWidget *parent = nullptr);

protected:
    // Fixes the window at its laid-out size, or at the given client size.
    void fixSize(QSize client = QSize());
    void showEvent(QShowEvent *event) override;
};

// Only the digits 0-9; left empty, it becomes "1" when it loses the focus.
class DigitsEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DigitsEdit(QWidget *parent = nullptr);

protected:
    void focusOutEvent(QFocusEvent *event) override;
};

// Text of a line edit, trimmed as every save uses it.
QString trimmed(const QLineEdit *edit);

class QLabel;
// The title label of the dictionary editors: blue, bold, larger type.
void styleDictionaryTitle(QLabel *label);
