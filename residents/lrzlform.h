// The resident list "老人资料": every resident in every state, narrowed by fourteen conditions,
// with the commands on whole resident records: add, change, void, delete, print and export.
#pragma once

#include "platform/forms/recordlistwindow.h"

class DateEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TlrzlForm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TlrzlForm(QWidget *parent = nullptr);
    ~TlrzlForm() override;

    // "入住管理" (with the record commands) and "老人查询" (without), once their right passed.
    void openList(bool recordCommands);
    // After a save of a record opened from here: the list read again, its conditions kept.
    void reopenAfterSave();

    // The kit's delete button is "删除" (SpeedButton7) here; SpeedButton6 is "作废".
    QToolButton *SpeedButton6;
    QToolButton *SpeedButton7;
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox4, *ComboBox5;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5;
    // 入院 from / to, 离院 from / to: a blank field is no condition.
    DateEdit *DateEdit1, *DateEdit2, *DateEdit3, *DateEdit4;
    QPushButton *BitBtn1; // 清除条件
    QPushButton *BitBtn2; // 条件查询
    QLabel *Label1;       // the states' legend

    void SpeedButton6Click(); // 作废
    void SpeedButton7Click(); // 删除
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void addRecord() override;
    void modifyRecord() override;
    bool deleteEffects(const Dataset &row) override;
    void fillReport(ListReport &report) override;
    void hideEvent(QHideEvent *event) override;

private:
    void layOutConditions();
    void applyDateBounds();
};

extern TlrzlForm *lrzlForm;
