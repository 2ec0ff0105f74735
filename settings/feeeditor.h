// The one pattern of the three fee editors (initial, special-service and stage fees):
// code, name, amount and remark, checked in the order code, name, the editor's own check,
// duplicate code.
#pragma once

#include "platform/money.h"
#include "settings/editorframe.h"

#include <QVariantMap>

class CurrencyEdit;
class QLineEdit;

class FeeEditorBase : public RecordEditor {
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

    QLineEdit *Edit1, *Edit2;
    CurrencyEdit *CurrencyEdit1;
    QLineEdit *Edit3;

protected:
    // Builds the form: code and name, then addBeforeAmount, then the amount and the remark;
    // the window fixed at the client size.
    void build(const QString &nameLabel, const QString &amountLabel, QSize client);
    virtual void addBeforeAmount() {}

    QString keyField() const override { return QStringLiteral("编码"); }
    // Adding: empty fields, amount 0, the code enabled; modifying: the fields of a row.
    void prepareNew() override;
    void loadRow(const Dataset &row) override;
    bool validate() override;
    bool write() override;

    // The editor's own check after code and name; false stops the save.
    virtual bool checkOwn() { return true; }
    // A check after the duplicate-code test; false stops the save.
    virtual bool checkAfterDuplicate() { return true; }
    // Parameters beyond code, name, amount and remark.
    virtual void addParams(QVariantMap &) const {}

    Table m_table;

private:
    Money m_amount; // read by validate
};
