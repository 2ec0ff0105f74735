// The special-service price editor.
#pragma once

#include "settings/feeeditor.h"

// Adds no fields or checks to the base; only statements and labels differ.
class TtsfyszForm : public FeeEditorBase {
    Q_OBJECT
public:
    explicit TtsfyszForm(QWidget *parent = nullptr);
    ~TtsfyszForm() override;
};

extern TtsfyszForm *tsfyszForm;
