// The special services list "特殊服务": the services of a date range, by name and state, with
// the editor, the report and the main window's tab "特殊服务" over the same records.
#pragma once

#include "core/residenttab.h"
#include "platform/forms/recordlistwindow.h"

class TtsfwForm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TtsfwForm(QWidget *parent = nullptr);
    ~TtsfwForm() override;

    static RecordListSpec listSpec();
    // The tab of the selected resident's services, with the same editor.
    static ResidentTabSpec tabSpec(RecordEditor *editor);
    // A settled service is not deleted: told, and false.
    static bool deletable(const Dataset &row);

protected:
    bool deleteAllowed(const Dataset &row) override { return deletable(row); }
};

extern TtsfwForm *tsfwForm;
