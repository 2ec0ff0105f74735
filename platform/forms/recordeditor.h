// The frame of every record editor: form rows above "确定" / "取消", Enter moving on, the
// four fields its openers set, a check that refuses with a message and the focus on the
// field, and a write that runs in one transaction. The opener says what follows a save, so
// that no editor has to know who opened it.
#pragma once

#include "platform/formdialog.h"
#include "platform/messages.h"

#include <QFormLayout>
#include <QVariantMap>
#include <functional>

class Dataset;
class QPushButton;

class RecordEditor : public FormDialog {
    Q_OBJECT
public:
    // Where an editor was opened from.
    enum CallerMode { NoCaller = 0, FromList = 1, FromTab = 2 };

    RecordEditor(const QString &instanceName, const QString &caption, QWidget *parent = nullptr);

    // Set in full by every opener; they keep their values between uses.
    bool isNew = false;
    int recordNo = 0;
    QString contractNo;
    int callerMode = NoCaller;
    // Run after a save has been committed, before the editor closes.
    std::function<void()> afterSave;

    // Adding: the fields emptied by prepareNew, then shown modally.
    int openNew(const QString &contract, int caller, std::function<void()> refresh);
    // Changing the current row of a dataset: recordNo from its key, contractNo from [合同号].
    int openModify(const Dataset &row, int caller, std::function<void()> refresh);

    QPushButton *BitBtn1; // 确定
    QPushButton *BitBtn2; // 取消
    void BitBtn1Click();
    void BitBtn2Click();

    // Refuses a save: the message, the focus on the field; returns false for the check to return.
    static bool refuse(QWidget *field, const QString &text, Messages::Kind kind = Messages::Kind::Warning);
    // A date field left blank (or holding no date) is refused with the message.
    static bool requireDate(class DateEdit *field, const QString &text);
    // One statement with bound parameters on the program's connection; false (error shown) on failure.
    static bool run(const QString &sql, const QVariantMap &params);
    // A save: validate, then write in one transaction, then afterSave. False when nothing was saved.
    bool save();

protected:
    // The form rows; fields added to it follow each other in Enter and tab order, and the
    // editor opens with the cursor in the first that takes typing.
    QFormLayout *form() const { return m_form; }
    template <typename T>
    T *addField(const QString &objectName, const QString &label)
    {
        auto *w = new T(this);
        w->setObjectName(objectName);
        m_form->addRow(label, w);
        return w;
    }
    // The buttons below the form, Enter moving on; fixes the window at the size (or its own).
    void finishLayout(QSize client = QSize());

    // The key field that gives recordNo.
    virtual QString keyField() const { return QStringLiteral("编号"); }
    virtual void prepareNew() {}
    virtual void loadRow(const Dataset &row) { Q_UNUSED(row); }
    // Runs once the four fields and the controls are set, before showing (enabling by mode).
    virtual void afterPrepare() {}
    virtual bool validate() { return true; }
    // Runs inside the save's transaction; false rolls everything back.
    virtual bool write() = 0;
    // Runs once the save is committed, before afterSave: what the editor itself shows of it
    // elsewhere, whoever opened it.
    virtual void committed() {}

private:
    QFormLayout *m_form;
};
