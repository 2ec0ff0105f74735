// The relative editor of the resident record window: one relative of the scratch list, added
// or changed, written to the scratch table at once.
#pragma once

#include "platform/formdialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TqsxxForm : public FormDialog {
    Q_OBJECT
public:
    explicit TqsxxForm(QWidget *parent = nullptr);

    // True: "确定" appends a relative; false: it changes the scratch list's current one.
    bool isNew = false;

    QLineEdit *Edit1; // 姓名
    QComboBox *ComboBox1; // 关系
    QLineEdit *Edit2; // 联系电话
    QLineEdit *Edit3; // 身份证号
    QLineEdit *Edit4; // 工作单位
    QLineEdit *Edit5; // 住址
    QLineEdit *Edit6; // 备注
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

    void BitBtn1Click();
    void BitBtn2Click();
};
