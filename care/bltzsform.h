// The departure editor "老人退住": registers the departure with its day, kind and reason, puts
// the resident into "结算" with the departure day, and frees the bed of a new registration.
#pragma once

#include "care/careeditor.h"

class DateEdit;
class QComboBox;

class TbltzsForm : public CareEditor {
    Q_OBJECT
public:
    explicit TbltzsForm(QWidget *parent = nullptr);
    ~TbltzsForm() override;

    DateEdit *DateEdit1;  // 退住日期
    QComboBox *ComboBox1; // 退住类型: "退住", "转院", "休假", "死亡"
    QLineEdit *Edit2;     // 说明, the reason
    // The resident as registered: from the picker, the dashboard's resident or the row.
    QString residentSex;
    QString admissionDate; // "yyyy-MM-dd"
    QString building;
    QString room;
    QString bed;

    // "办理退住" of the main window's pending charges: the selected resident's registration.
    void openForSelectedResident();

protected:
    QString keyField() const override { return QStringLiteral("合同号"); }
    void prepareNew() override;
    void loadRow(const Dataset &row) override;
    void picked(const PickedResident &resident) override;
    bool validate() override;
    bool write() override;
    void committed() override;
};

extern TbltzsForm *bltzsForm;
