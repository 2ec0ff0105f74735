// The staff editor "员工信息": one member of staff, 22 columns, written by insert or update.
#pragma once

#include "platform/fields.h"
#include "platform/forms/recordeditor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

class TygxxForm : public RecordEditor {
    Q_OBJECT
public:
    explicit TygxxForm(QWidget *parent = nullptr);
    ~TygxxForm() override;

    QLineEdit *Edit1;         // 员工姓名
    QComboBox *ComboBox1;     // 状态
    QLineEdit *Edit2;         // 身份证号
    QRadioButton *RadioButton1; // 男
    QRadioButton *RadioButton2; // 女
    DateEdit *DateEdit1;      // 出生日期
    QComboBox *ComboBox2;     // 婚姻状况
    QLineEdit *Edit3;         // 健康状况
    QComboBox *ComboBox3;     // 所属楼宇
    QComboBox *ComboBox4;     // 部门
    QComboBox *ComboBox5;     // 职务
    QComboBox *ComboBox6;     // 学历
    QLineEdit *Edit4;         // 毕业院校
    QLineEdit *Edit5;         // 专业
    QLineEdit *Edit6;         // 职称
    QLineEdit *Edit7;         // 外语水平
    QLineEdit *Edit8;         // 所持证书
    DateEdit *DateEdit2;      // 入职日期
    CurrencyEdit *CurrencyEdit1; // 工资
    QLineEdit *Edit9;         // 户籍所在地
    QLineEdit *Edit10;        // 联系电话
    QLineEdit *Edit11;        // 通讯地址
    QLineEdit *Edit12;        // 备注

protected:
    void prepareNew() override;
    void loadRow(const Dataset &row) override;
    void afterPrepare() override;
    bool validate() override;
    bool write() override;

private:
    // The building and dictionary lists, read afresh at every opening.
    void refillLists();
};

extern TygxxForm *ygxxForm;
