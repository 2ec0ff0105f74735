// The room editor: a room with its one to eight bed slots.
#pragma once

#include "settings/editorframe.h"

class DigitsEdit;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class TfjszForm : public FormDialog {
    Q_OBJECT
public:
    explicit TfjszForm(QWidget *parent = nullptr);
    ~TfjszForm() override;

    // The openers of the settings window's room page.
    void PrepareAdd();
    // False (and the message shown) when a bed of the current room is in use.
    bool PrepareModify();

    void ComboBox1Change();
    void BitBtn1Click();
    void BitBtn2Click();

    QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox4;
    QLineEdit *Edit1;
    DigitsEdit *Edit2;
    QLineEdit *Edit3;
    QCheckBox *CheckBox1;
    QPushButton *BitBtn1, *BitBtn2;
    bool isNew = false;

private:
    void fillBuildings();
    int m_fullHeight = 0;
};

extern TfjszForm *fjszForm;

// The in-use test of modifying and deleting: whether a bed of the room list's current row
// is neither free nor absent.
bool CurrentRoomHasBedInUse();
