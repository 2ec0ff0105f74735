// The clean-up of the business data: residents and everything recorded about them, the
// accounts, enquiries, visitors, stock movements, staff leave, rewards and penalties.
#pragma once

#include "admin/taskform.h"

class TsjqlForm : public TaskForm {
    Q_OBJECT
public:
    explicit TsjqlForm(QWidget *parent = nullptr);
    ~TsjqlForm() override;

    void BitBtn1Click() override; // 开始清理
};

// The tables the clean-up empties, in its order.
const QStringList &CleanedTables();
// Frees every bed, clears every occupant and empties the tables, all in one transaction:
// on a failure nothing has changed. True when committed.
bool CleanUpData();

extern TsjqlForm *sjqlForm;
