// The stock voucher window: "货品入库" (voucherMode 1) or "货品出库" (voucherMode 2). A voucher and
// the stock change it makes are written together or not at all.
#pragma once

#include "inventory/stocknumbers.h"
#include "platform/fields.h"
#include "platform/forms/recordeditor.h"

class Dataset;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;

class TspjthForm : public RecordEditor {
    Q_OBJECT
public:
    explicit TspjthForm(QWidget *parent = nullptr);
    ~TspjthForm() override;

    enum Mode { StockIn = 1, StockOut = 2 };
    int voucherMode = 0;
    // The menu entries once their rights check has passed: the window emptied and shown.
    void open(int mode);
    void openStockIn() { open(StockIn); }
    void openStockOut() { open(StockOut); }

    QLineEdit *Edit3;          // 货品编号, filled only by taking a product
    QToolButton *SpeedButton1; // 选择货品
    QLabel *Label9;            // 货品名称
    QLabel *Label10;           // 预设进价
    QLabel *Label11;           // 预设出价
    QLabel *Label12;           // 单位
    QLabel *Label13;           // 库存数量 when the product was taken
    DecimalEdit *Edit1;        // 数量
    DecimalEdit *CurrencyEdit1; // 单价, three decimals
    CurrencyEdit *CurrencyEdit2; // 总金额, read-only
    QLineEdit *Edit2;          // 备注
    QWidget *Panel1;           // the product panel
    Dataset *ADODS_xzsp;
    QTableView *DBGrid1;
    QPushButton *BitBtn3;      // panel 确定
    QPushButton *BitBtn4;      // panel 取消

    void SpeedButton1Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void Edit1Exit();
    void CurrencyEdit1Change();

protected:
    void prepareNew() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool validate() override;
    bool write() override;

private:
    void showTotal();
    Money m_stockShown;
};

extern TspjthForm *spjthForm;
