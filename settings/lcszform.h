// The floor editor.
#pragma once

#include "settings/editorframe.h"

class QComboBox;
class QLineEdit;

class TlcszForm : public RecordEditor {
    Q_OBJECT
public:
    explicit TlcszForm(QWidget *parent = nullptr);
    ~TlcszForm() override;

    // Holds building names; the number is found at the save.
    QComboBox *ComboBox1;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4;

protected:
    // Matches the where column of write's update.
    QString keyField() const override { return QStringLiteral("楼层编号"); }
    void prepareNew() override;
    void loadRow(const Dataset &row) override;
    bool validate() override;
    bool write() override;

private:
    // Set at the very end of validate, so after a refusal it still holds the value of an earlier
    // pass.
    QString m_buildingNumber; // of the chosen name, found by validate
};

extern TlcszForm *lcszForm;
