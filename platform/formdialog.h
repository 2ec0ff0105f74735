// The frame most windows of the program share: a dialog named as its instance, with its
// caption, only the system menu in the title bar, centred on the screen when shown.
#pragma once

#include <QDialog>
#include <QList>

class QLayout;
class QPushButton;

class FormDialog : public QDialog {
    Q_OBJECT
public:
    FormDialog(const QString &instanceName, const QString &caption, QWidget *parent = nullptr);
    void setVisible(bool visible) override;

protected:
    // The fields above, the buttons in a row at the foot on the right.
    void layOutWithButtons(QLayout *fields, const QList<QPushButton *> &buttons);
    // Fixes the window at its laid-out size, or at the given client size, when it is first
    // shown.
    void fixSize(QSize client = QSize());
    void showEvent(QShowEvent *event) override;

private:
    QSize m_client;
    bool m_sizePending = false;
};
