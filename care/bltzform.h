// The departure registrations "办理退住": every resident whose departure is registered and not
// yet settled, with the editor and the report. There is no delete: the departure settlement
// ("退住结款", the settlement window's mode 8) takes the resident on from here and removes
// the registration.
#pragma once

#include "platform/forms/recordlistwindow.h"

class TbltzForm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TbltzForm(QWidget *parent = nullptr);
    ~TbltzForm() override;

    static RecordListSpec listSpec();
};

extern TbltzForm *bltzForm;
