// The room editor: a room with its one to eight bed slots.
#pragma once

#include "settings/editorframe.h"

class DigitsEdit;
class QCheckBox;
class QComboBox;
class QLineEdit;

class TfjszForm : public RecordEditor {
    Q_OBJECT
public:
    explicit TfjszForm(QWidget *parent = nullptr);
    ~TfjszForm() override;

    // Adding: the lists filled, the first building and its first floor chosen.
    void PrepareAdd();

    void ComboBox1Change();
    // A save; adding with "保存后继续添加" ticked keeps the editor open for the next room.
    void BitBtn1Click();

    QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox4;
    QLineEdit *Edit1;
    DigitsEdit *Edit2;
    QLineEdit *Edit3;
    QCheckBox *CheckBox1;

protected:
    QString keyField() const override { return QStringLiteral("房间"); }
    void prepareNew() override { PrepareAdd(); }
    void loadRow(const Dataset &row) override;
    bool validate() override;
    // The room row, its free beds and a raised maximum of the system parameters.
    bool write() override;

private:
    void fillLists();
    int m_fullHeight = 0;
    // Found by validate.
    QString m_buildingNumber;
    int m_beds = 1;
};

extern TfjszForm *fjszForm;

// The in-use test of modifying and deleting: whether a bed of the room list's current row
// is neither free nor absent.
bool CurrentRoomHasBedInUse();
