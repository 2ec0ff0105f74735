// The one pattern of the three fee editors (initial, special-service and stage fees):
// code, name, amount and remark, checked in the order code, name, the editor's own check,
// duplicate code.
#pragma once

#include "settings/editorframe.h"

#include <QVariantMap>

class CurrencyEdit;
class QFormLayout;
class QLineEdit;
class QPushButton;

class FeeEditorBase : public FormDialog {
    Q_OBJECT
public:
    struct Table {
        QString insertSql;
        QString updateSql;
        QString duplicateSql;
        QString nameParam;   // "xm" or "mc"
        QString amountParam; // "je", "jg" or "fy"
        QString amountField; // [金额], [价格] or [费用]
        QString amountLabel; // as the refusal of a bad amount names it
    };

    FeeEditorBase(const QString &instanceName, const QString &caption, const Table &table, QWidget *parent);

    // Adding: empty fields, amount 0, the code enabled; modifying: the fields of a row.
    virtual void PrepareAdd();
    virtual void PrepareModify(const class Dataset &row);

    void BitBtn1Click();
    void BitBtn2Click();

    QLineEdit *Edit1, *Edit2;
    CurrencyEdit *CurrencyEdit1;
    QLineEdit *Edit3;
    QPushButton *BitBtn1, *BitBtn2;
    bool isNew = false;

protected:
    // Builds the form: code and name, then addMiddle, then the amount, the remark, the buttons.
    void build(const QString &nameLabel, const QString &amountLabel);
    virtual void addBeforeAmount(QFormLayout *) {}
    // The editor's own check after code and name; false stops the save.
    virtual bool checkOwn() { return true; }
    // Parameters beyond code, name, amount and remark.
    virtual void addParams(QVariantMap &) const {}
    // A check after the duplicate-code test; false stops the save.
    virtual bool checkAfterDuplicate() { return true; }
    virtual void reopenPage() = 0;

    Table m_table;
};
