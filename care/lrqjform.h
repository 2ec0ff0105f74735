// The resident leave list "请假管理": the leaves of a date range, by name and state, with the
// editor, the report and the main window's tab "请假管理". Deleting an open leave brings the
// resident back.
#pragma once

#include "core/residenttab.h"
#include "platform/forms/recordlistwindow.h"

class TlrqjForm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TlrqjForm(QWidget *parent = nullptr);
    ~TlrqjForm() override;

    static RecordListSpec listSpec();
    // The tab of the selected resident's leaves, with the same editor.
    static ResidentTabSpec tabSpec(RecordEditor *editor);

    // The delete's rule and effects, the list's and the tab's alike: a settled leave is
    // refused; an open one brings the resident and the bed back first.
    static bool deletable(const Dataset &row);
    static bool deleteLeave(const Dataset &row);
    // The dashboard after a delete, when it shows the resident.
    static void afterLeaveDeleted();

protected:
    bool deleteAllowed(const Dataset &row) override { return deletable(row); }
    bool deleteEffects(const Dataset &row) override { return deleteLeave(row); }
    void afterDelete() override { afterLeaveDeleted(); }
};

extern TlrqjForm *lrqjForm;
