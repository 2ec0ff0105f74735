// The staff list "员工管理": every member of staff, filtered in memory by state, name, sex,
// education, marriage, department, post and the ranges of birth and joining dates.
#pragma once

#include "platform/forms/recordlistwindow.h"

class DateEdit;
class QComboBox;
class QLineEdit;
class QPushButton;

class TygglForm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TygglForm(QWidget *parent = nullptr);
    ~TygglForm() override;

    static RecordListSpec listSpec();
    // The menu entry once its rights check has passed.
    void open();

    QComboBox *ComboBox1; // 状态
    QLineEdit *Edit1;     // 姓名
    QComboBox *ComboBox2; // 性别
    QComboBox *ComboBox3; // 学历
    QComboBox *ComboBox4; // 婚姻
    QComboBox *ComboBox5; // 部门
    QComboBox *ComboBox6; // 职务
    DateEdit *birthFrom;  // DateEdit1
    DateEdit *birthTo;    // DateEdit2
    DateEdit *joinFrom;   // DateEdit3
    DateEdit *joinTo;     // DateEdit4
    QPushButton *BitBtn1; // 清除条件

    // "清除条件": the controls only; the rows shown keep their conditions.
    void BitBtn1Click();
    // "条件查询": filters the rows read, without reading them again.
    void BitBtn2Click();

private:
    void layOutConditions();
};

extern TygglForm *ygglForm;
