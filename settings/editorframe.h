// What the settings windows share beyond the common window frame: the digits-only count
// field and a few small helpers.
#pragma once

#include "platform/formdialog.h"

#include <QLineEdit>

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
