// The generic dictionary item editor.
#pragma once

#include "settings/editorframe.h"

class QLabel;
class QLineEdit;

class TsjzdsForm : public RecordEditor {
    Q_OBJECT
public:
    explicit TsjzdsForm(QWidget *parent = nullptr);
    ~TsjzdsForm() override;

    // The dictionary the next opening edits, with its caption as the title.
    void setDictionary(int index, const QString &caption);

    QLabel *Label1, *Label2;
    QLineEdit *Edit1;
    int dictIndex = 0;

protected:
    void prepareNew() override;
    void loadRow(const Dataset &row) override;
    bool validate() override;
    bool write() override;
};

extern TsjzdsForm *sjzdsForm;
