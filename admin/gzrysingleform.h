// A new operator: name, password and its confirmation.
#pragma once

#include "platform/forms/recordeditor.h"

class QLineEdit;

class TgzrysingleForm : public RecordEditor {
    Q_OBJECT
public:
    explicit TgzrysingleForm(QWidget *parent = nullptr);
    ~TgzrysingleForm() override;

    // Empties the fields and shows the editor modally; afterSave runs once the operator is stored.
    int OpenNew(std::function<void()> refresh);

    QLineEdit *Edit1; // 操作人员
    QLineEdit *Edit2; // 操作密码
    QLineEdit *Edit3; // 确认密码

protected:
    void prepareNew() override;
    bool validate() override;
    bool write() override;
};

// Stores a new operator with every function of the master list, none granted; first clears
// rights rows a former operator of that name left behind, and writes the pending rights of
// the operators window. Run inside the caller's transaction.
bool AddOperator(const QString &name, const QString &password);

extern TgzrysingleForm *gzrysingleForm;
