// What the settings editors share beyond the record editor frame: the digits-only count
// field, the texts they store and the building list they offer.
#pragma once

#include "platform/forms/recordeditor.h"

#include <QLineEdit>

class Dataset;
class QComboBox;
class QFormLayout;
class QLabel;

// Only the digits 0-9; left empty, it becomes "1" when it loses the focus.
class DigitsEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DigitsEdit(QWidget *parent = nullptr);

protected:
    void focusOutEvent(QFocusEvent *event) override;
};

// The trimmed text of a field as a save stores it, never Null: a list with nothing chosen
// gives a null QString, which would be bound as Null.
QString trimmed(const QLineEdit *edit);
QString trimmed(const QComboBox *list);

// Ends a form that is given more height than it needs: the spare height below its rows,
// the buttons at the foot.
void addFormStretch(QFormLayout *form);

// The title label of the dictionary editors: blue, bold, larger type.
void styleDictionaryTitle(QLabel *label);

// Fills the list with every building name, in [楼宇编号] order.
void fillBuildingNames(QComboBox *list);
// Chooses the item of exactly this text; none when there is no such item.
void selectText(QComboBox *list, const QString &text);

// Adds an item to an open dictionary, or changes its current item, to the text in [内容];
// false (the change dropped) when the dataset refuses.
bool storeDictionaryItem(Dataset *rows, bool adding, const QString &text);
