// The editor of a resident's care record: the record editor with the resident's name beside
// the picker button "选择老人", the picker's choice taken in its caller mode, and the name of
// the resident on the dashboard when the editor is opened from the main window's tab.
#pragma once

#include "platform/forms/recordeditor.h"

class QLineEdit;
class QToolButton;
struct PickedResident;

class CareEditor : public RecordEditor {
    Q_OBJECT
public:
    // pickerMode: the resident picker's caller mode; pickerOnModify: the picker may move a
    // changed record to another resident (from the list window only).
    CareEditor(const QString &instanceName, const QString &caption, int pickerMode, bool pickerOnModify,
               QWidget *parent = nullptr);
    ~CareEditor() override;

    QLineEdit *Edit1;          // 老人姓名, read-only
    QToolButton *SpeedButton1; // 选择老人
    void SpeedButton1Click();

protected:
    // The row of the resident's name and the picker button, where the form wants it.
    void addResidentRow(const QString &label = QStringLiteral("老人姓名："));
    // The name: empty from the list, the dashboard's resident from the tab.
    void prepareNew() override;
    // The picker enabled for a new record of the list (and its changes where allowed).
    void afterPrepare() override;
    // The choice of the picker: the name and the contract number, and what the mode adds.
    virtual void picked(const PickedResident &resident);

private:
    int m_pickerMode;
    bool m_pickerOnModify;
};
