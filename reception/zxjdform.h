// Enquiries "咨询接待": the list with its twelve conditions and "咨询转入住", the editor with
// the reservation of a bed through the bed picker, and the report.
#pragma once

#include "platform/fields.h"
#include "platform/forms/recordeditor.h"
#include "platform/forms/recordlistwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

class TzxjdsForm;

class TzxjdForm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TzxjdForm(QWidget *parent = nullptr);
    ~TzxjdForm() override;

    static RecordListSpec listSpec();
    // The menu entry once its rights check has passed.
    void open();

    QComboBox *ComboBox1; // 状态
    QLineEdit *Edit1;     // 咨询人
    QLineEdit *Edit2;     // 老人
    QComboBox *ComboBox2; // 咨询意向
    QComboBox *ComboBox3; // 媒介渠道
    QComboBox *ComboBox4; // 自理情况
    QComboBox *ComboBox5; // 老人成分
    DateEdit *DateEdit1;  // 咨询日期 from
    DateEdit *DateEdit2;  // 咨询日期 to
    DateEdit *DateEdit3;  // 计划入住 from
    DateEdit *DateEdit4;  // 计划入住 to
    QCheckBox *CheckBox1; // 有效预订
    QPushButton *BitBtn3; // 清除条件
    QPushButton *BitBtn4; // 条件查询
    QPushButton *BitBtn1; // 咨询转入住

    void BitBtn3Click();
    void BitBtn4Click();
    // "咨询转入住" (the admission of the current enquiry).
    void BitBtn1Click();
    // Enabled unless the current enquiry is admitted.
    void setConvertButton();

protected:
    bool deleteEffects(const Dataset &row) override;

private:
    void layOutConditions();
};

class TzxjdsForm : public RecordEditor {
    Q_OBJECT
public:
    explicit TzxjdsForm(QWidget *parent = nullptr);
    ~TzxjdsForm() override;

    // Set by every opener; the bed picker writes building and displacedEnquiryNo.
    QString building;
    QString reservedRoomAtOpen;
    int displacedEnquiryNo = 0;

    QLineEdit *Edit1;     // 咨询人
    QComboBox *ComboBox1; // 与老人关系
    DateEdit *DateEdit1;  // 咨询日期
    QLineEdit *Edit2;     // 联系方式
    QLineEdit *Edit10;    // 状态
    QLineEdit *Edit3;     // 老人
    QRadioButton *RadioButton1; // 男
    QRadioButton *RadioButton2; // 女
    QLineEdit *Edit4;     // 年龄
    QComboBox *ComboBox2; // 自理情况
    QComboBox *ComboBox3; // 成分
    QComboBox *ComboBox4; // 咨询方式
    QComboBox *ComboBox5; // 咨询意向
    QComboBox *ComboBox6; // 媒介渠道
    QLineEdit *Edit5;     // 次数
    QLineEdit *Edit6;     // 预定房间
    QLineEdit *Edit7;     // 床位
    DateEdit *DateEdit2;  // 计划入住
    QLineEdit *Edit8;     // 家庭住址
    QLineEdit *Edit9;     // 备注
    QPushButton *reserveButton; // "预约床位" (BitBtn2 of the window)
    QPushButton *BitBtn3;       // "放弃返回" (the frame's cancel)

    // "预约床位": the bed picker for an enquiry.
    void BitBtn2Click();

protected:
    void prepareNew() override;
    void loadRow(const Dataset &row) override;
    void afterPrepare() override;
    bool validate() override;
    bool write() override;

private:
    void refillLists();
    bool reserving() const;
    bool m_viewOnly = false;
};

extern TzxjdForm *zxjdForm;
extern TzxjdsForm *zxjdsForm;
