// The stage-fee editor.
#pragma once

#include "settings/feeeditor.h"

class DateEdit;

class TjdfyszForm : public FeeEditorBase {
    Q_OBJECT
public:
    explicit TjdfyszForm(QWidget *parent = nullptr);
    ~TjdfyszForm() override;

    void PrepareAdd() override;
    void PrepareModify(const Dataset &row) override;

    DateEdit *DateEdit1, *DateEdit2;

protected:
    void addBeforeAmount(QFormLayout *form) override;
    bool checkOwn() override;
    bool checkAfterDuplicate() override;
    void addParams(QVariantMap &params) const override;
    void reopenPage() override;
};

extern TjdfyszForm *jdfyszForm;
