// The goods list "货品档案": the products with their stock and stock value, a quick search,
// add, change, delete (with the product's vouchers), print and export.
#pragma once

#include "platform/forms/recordlistwindow.h"

class TspxxForm;

class ThpdaForm : public RecordListWindow {
    Q_OBJECT
public:
    explicit ThpdaForm(QWidget *parent = nullptr);
    ~ThpdaForm() override;

    static RecordListSpec listSpec();
    // The menu entry once its rights check has passed.
    void open();

    QLineEdit *Edit1; // 货品快速查询
    // Asks, then deletes the product and its vouchers in one transaction.
    void SpeedButton6Click();

private:
    void SpeedButton1Click();
};

extern ThpdaForm *hpdaForm;
