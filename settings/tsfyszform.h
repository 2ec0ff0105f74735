// The special-service price editor.
#pragma once

#include "settings/feeeditor.h"

class TtsfyszForm : public FeeEditorBase {
    Q_OBJECT
public:
    explicit TtsfyszForm(QWidget *parent = nullptr);
    ~TtsfyszForm() override;

protected:
    void reopenPage() override;
};

extern TtsfyszForm *tsfyszForm;
