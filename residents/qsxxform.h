// The relative editor of the resident record window: one relative of the scratch list, added
// (isNew) or changed, written to the scratch table at once.
#pragma once

#include "platform/forms/recordeditor.h"

class QComboBox;
class QLineEdit;

class TqsxxForm : public RecordEditor {
    Q_OBJECT
public:
    explicit TqsxxForm(QWidget *parent = nullptr);

    QLineEdit *Edit1; // 姓名
    QComboBox *ComboBox1; // 关系
    QLineEdit *Edit2; // 联系电话
    QLineEdit *Edit3; // 身份证号
    QLineEdit *Edit4; // 工作单位
    QLineEdit *Edit5; // 住址
    QLineEdit *Edit6; // 备注

protected:
    bool validate() override;
    bool write() override;
};
