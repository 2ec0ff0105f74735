// The leave editor "老人请假": a leave starts with its first day (the resident and the bed on
// leave) and ends with the day of return (the days counted, the resident and the bed back).
#pragma once

#include "care/careeditor.h"

class DateEdit;

class TlrqjsForm : public CareEditor {
    Q_OBJECT
public:
    explicit TlrqjsForm(QWidget *parent = nullptr);
    ~TlrqjsForm() override;

    QLineEdit *Edit2;    // 状态, shown only
    DateEdit *DateEdit1; // 报假日期
    DateEdit *DateEdit2; // 销假日期, empty while the leave is open
    QLineEdit *Edit3;    // 说明
    // Stored with a new leave: the picked resident's building and room (empty from the tab).
    QString building;
    QString room;

    // The days of a leave: whole days between its first day and the return, plus one.
    static int leaveDays(const QDate &start, const QDate &back);

protected:
    void prepareNew() override;
    void loadRow(const Dataset &row) override;
    void picked(const PickedResident &resident) override;
    bool validate() override;
    bool write() override;
    void committed() override;
};

extern TlrqjsForm *lrqjsForm;
