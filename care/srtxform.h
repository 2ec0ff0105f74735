// The birthday window "生日提醒": the residents and the active staff born in a month, built by
// the same rebuild as the login's reminders, printed and exported.
#pragma once

#include "platform/formdialog.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

class TsrtxForm : public FormDialog {
    Q_OBJECT
public:
    explicit TsrtxForm(QWidget *parent = nullptr);
    ~TsrtxForm() override;

    // The entry once its rights check passed: this month's list, shown modally.
    void open();

    QComboBox *ComboBox1; // 月份 "1".."12"
    QPushButton *BitBtn1; // 统计
    QPushButton *BitBtn2; // 打印
    QPushButton *BitBtn3; // 导出
    QPushButton *BitBtn4; // 退出
    QTableView *DBGrid1;
    QLabel *exportStatus;

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void done(int result) override;

private:
    void build(int month);
};

extern TsrtxForm *srtxForm;
