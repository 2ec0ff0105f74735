// The building editor.
#pragma once

#include "settings/editorframe.h"

class QLineEdit;

class TlyszForm : public RecordEditor {
    Q_OBJECT
public:
    explicit TlyszForm(QWidget *parent = nullptr);
    ~TlyszForm() override;

    // Number, name and remark, in that order; only the number gets locked.
    QLineEdit *Edit1, *Edit2, *Edit3;

protected:
    // Floor and room rows hold this column too, to point at their building.
    QString keyField() const override { return QStringLiteral("楼宇编号"); }
    void prepareNew() override;
    void loadRow(const Dataset &row) override;
    bool validate() override;
    bool write() override;
};

extern TlyszForm *lyszForm;
