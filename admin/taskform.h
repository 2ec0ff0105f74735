// The frame the compaction and the clean-up windows share: one large button that starts
// the task, and a read-only note about it.
#pragma once

#include "platform/formdialog.h"

#include <QStringList>

class QPlainTextEdit;
class QPushButton;

class TaskForm : public FormDialog {
    Q_OBJECT
public:
    TaskForm(const QString &instanceName, const QString &caption, const QString &action, const QColor &actionColour,
             const QStringList &note, QSize client, QWidget *parent = nullptr);

    // The command: the window modally.
    void Open();

    QPushButton *BitBtn1;
    QPlainTextEdit *Memo1;

    virtual void BitBtn1Click() = 0;
};
