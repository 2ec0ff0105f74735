// The arrears window "老人欠费清单": the rebuilt list, its search, print and export.
#pragma once

#include "platform/forms/recordlistwindow.h"

class TlrqfqdForm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TlrqfqdForm(QWidget *parent = nullptr);
    ~TlrqfqdForm() override;

    // Writes the rows shown as UTF-8 CSV; false with a message when the file cannot be written.
    bool exportTo(const QString &path);
    // The search: contract number, name, building, room or bed contain the text, literally.
    void Edit1Change() { applyConditions(0); }

    QLineEdit *Edit1;

protected:
    void fillReport(ListReport &report) override;
};

extern TlrqfqdForm *lrqfqdForm;

// The menu entry and navigation item "老人欠费清单" once the caller's rights check has passed:
// rebuild the list under the wait window, then show the window (made on demand) modally.
// Returns false, the window not shown, when the rebuild failed.
bool OpenArrearsList();
