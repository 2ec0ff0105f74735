// The stage-fee editor.
#pragma once

#include "settings/feeeditor.h"

class DateEdit;

class TjdfyszForm : public FeeEditorBase {
    Q_OBJECT
public:
    explicit TjdfyszForm(QWidget *parent = nullptr);
    ~TjdfyszForm() override;

    // DateEdit1 is the start and DateEdit2 the end; both are unset until addBeforeAmount has run.
    DateEdit *DateEdit1, *DateEdit2;

protected:
    void addBeforeAmount() override;
    void prepareNew() override;
    void loadRow(const Dataset &row) override;
    // Compares the two date fields without asking the database.
    bool checkOwn() override;
    // Also returns false when its query fails.
    bool checkAfterDuplicate() override;
    void addParams(QVariantMap &params) const override;
};

extern TjdfyszForm *jdfyszForm;
