// The nursing records list "护理记录": the records of a date range, by name, with the editor,
// the report and the main window's tab "护理记录" over the same records.
#pragma once

#include "core/residenttab.h"
#include "platform/forms/recordlistwindow.h"

class ThljlForm : public RecordListWindow {
    Q_OBJECT
public:
    explicit ThljlForm(QWidget *parent = nullptr);
    ~ThljlForm() override;

    static RecordListSpec listSpec();
    // The tab of the selected resident's records, with the same editor.
    static ResidentTabSpec tabSpec(RecordEditor *editor);
};

extern ThljlForm *hljlForm;
