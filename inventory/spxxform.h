// The product editor "商品信息": adds a product with stock 0, or changes one without touching
// its code or its stock.
#pragma once

#include "platform/fields.h"
#include "platform/forms/recordeditor.h"

#include <QLineEdit>

class TspxxForm : public RecordEditor {
    Q_OBJECT
public:
    explicit TspxxForm(QWidget *parent = nullptr);
    ~TspxxForm() override;

    QLineEdit *Edit1; // 商品编号
    QLineEdit *Edit2; // 商品名称
    QLineEdit *Edit3; // 规格型号
    QLineEdit *Edit4; // 单位
    CurrencyEdit *CurrencyEdit1; // 预设进价
    CurrencyEdit *CurrencyEdit2; // 预设出价
    QLineEdit *Edit5; // 生产厂商
    QLineEdit *Edit6; // 备注

protected:
    QString keyField() const override { return QStringLiteral("商品编号"); }
    void prepareNew() override;
    void loadRow(const Dataset &row) override;
    void afterPrepare() override;
    bool validate() override;
    bool write() override;
};

extern TspxxForm *spxxForm;
