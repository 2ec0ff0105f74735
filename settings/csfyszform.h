// The initial-fee editor.
#pragma once

#include "settings/feeeditor.h"

class QCheckBox;

class TcsfyszForm : public FeeEditorBase {
    Q_OBJECT
public:
    explicit TcsfyszForm(QWidget *parent = nullptr);
    ~TcsfyszForm() override;

    // Created by addBeforeAmount while build runs, so it exists before prepareNew, loadRow or
    // addParams uses it; its Qt parent deletes it.
    QCheckBox *CheckBox1;

protected:
    void addBeforeAmount() override;
    void prepareNew() override;
    void loadRow(const Dataset &row) override;
    void addParams(QVariantMap &params) const override;
};

extern TcsfyszForm *csfyszForm;
