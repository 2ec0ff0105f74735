// The restore of the database from a backup file the operator chooses.
#pragma once

#include "admin/filechoiceform.h"

class QFileDialog;

class TrestoreForm : public FileChoiceForm {
    Q_OBJECT
public:
    explicit TrestoreForm(QWidget *parent = nullptr);
    ~TrestoreForm() override;

    QFileDialog *OpenDialog1;

    void BitBtn1Click() override; // 恢复
    void BitBtn2Click() override; // 选择文件
};

extern TrestoreForm *restoreForm;
