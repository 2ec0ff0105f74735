// The accident records list "事故记录": the accidents of a date range, by name, responsible
// person and kind, with the editor, the report and the main window's tab "事故记录".
#pragma once

#include "core/residenttab.h"
#include "platform/forms/recordlistwindow.h"

class TsgjlForm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TsgjlForm(QWidget *parent = nullptr);
    ~TsgjlForm() override;

    static RecordListSpec listSpec();
    // The tab of the selected resident's accidents, with the same editor.
    static ResidentTabSpec tabSpec(RecordEditor *editor);
};

extern TsgjlForm *sgjlForm;
