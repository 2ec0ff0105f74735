// The frame most windows of the program share: a dialog named as its instance, with its
// caption, only the system menu in the title bar, centred on the screen when shown.
#pragma once

#include <QDialog>

class FormDialog : public QDialog {
    Q_OBJECT
public:
    FormDialog(const QString &instanceName, const QString &caption, QWidget *parent = nullptr);

protected:
    // Fixes the window at its laid-out size, or at the given client size.
    void fixSize(QSize client = QSize());
    void showEvent(QShowEvent *event) override;
};
