// The compaction of the database file.
#pragma once

#include "admin/taskform.h"

class TsjysForm : public TaskForm {
    Q_OBJECT
public:
    explicit TsjysForm(QWidget *parent = nullptr);
    ~TsjysForm() override;

    void BitBtn1Click() override; // 开始压缩
};

// Compacts the database under the wait window; the failure message is shown inside. True when done.
bool CompactDataFile();

extern TsjysForm *sjysForm;
