// The accident editor "事故记录": the kind, the moment to the second, the resident, the person
// held responsible (the resident's carer unless typed otherwise) and the cause.
#pragma once

#include "care/careeditor.h"

class DateEdit;
class QComboBox;
class QPlainTextEdit;

class TsgjlsForm : public CareEditor {
    Q_OBJECT
public:
    explicit TsgjlsForm(QWidget *parent = nullptr);
    ~TsgjlsForm() override;

    QComboBox *ComboBox1;  // 事故类型
    DateEdit *DateEdit1;   // 时间: the day
    QLineEdit *MaskEdit1;  // 时间: "hh:mm:ss"
    QLineEdit *Edit2;      // 责任人
    QPlainTextEdit *Memo1; // 事故原因

protected:
    void prepareNew() override;
    void loadRow(const Dataset &row) override;
    void picked(const PickedResident &resident) override;
    bool validate() override;
    bool write() override;

private:
    void fillKinds(const QString &selected);
    QTime typedTime() const;
};

extern TsgjlsForm *sgjlsForm;
