// The initial-fee editor.
#pragma once

#include "settings/feeeditor.h"

class QCheckBox;

class TcsfyszForm : public FeeEditorBase {
    Q_OBJECT
public:
    explicit TcsfyszForm(QWidget *parent = nullptr);
    ~TcsfyszForm() override;

    void PrepareAdd() override;
    void PrepareModify(const Dataset &row) override;

    QCheckBox *CheckBox1;

protected:
    void addBeforeAmount(QFormLayout *form) override;
    void addParams(QVariantMap &params) const override;
    void reopenPage() override;
};

extern TcsfyszForm *csfyszForm;
