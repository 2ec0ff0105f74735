// The resident bank "老人银行": one deposit or withdrawal of a resident, booked with its receipt
// number, its cash-book row, the movement and the new balance in one transaction, then printed
// as a voucher. "查看明细" lists the resident's movements, newest first.
#pragma once

#include "platform/fields.h"
#include "platform/formdialog.h"
#include "platform/money.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

class Dataset;
class QTableView;
struct PickedResident;

class TlryhForm : public FormDialog {
    Q_OBJECT
public:
    explicit TlryhForm(QWidget *parent = nullptr);
    ~TlryhForm() override;

    // The main toolbar: any resident, chosen in the window.
    void openFromToolbar();
    // The main window's bank tab: the selected resident preset, named and placed as the
    // dashboard shows him, his balance and relatives read afresh.
    void openForResident(const QString &contract, const QString &name, const QString &roomPosition);
    // What the resident picker hands back.
    void takeResident(const PickedResident &resident);

    Money balanceBefore;
    int callerMode = 0;

    QRadioButton *RadioButton1; // 存款
    QRadioButton *RadioButton2; // 取款
    QRadioButton *RadioButton3; // 现金
    QRadioButton *RadioButton4; // 刷卡
    QRadioButton *RadioButton5; // 转账
    QLineEdit *Edit1;           // 老人姓名
    QToolButton *SpeedButton1;  // 选择老人
    QLineEdit *Edit2;           // 合同号
    QLineEdit *Edit3;           // 房间位置
    QLabel *Label4;             // 存款人 / 取款人
    QComboBox *ComboBox1;       // the resident's relatives
    DateEdit *DateEdit1;
    QComboBox *ComboBox2;       // 与老人关系
    QLabel *Label7;             // 存款金额 / 取款金额
    CurrencyEdit *CurrencyEdit1;
    QLineEdit *Edit4;           // 操作员
    CurrencyEdit *CurrencyEdit2; // the balance after this movement
    QPushButton *BitBtn1;       // 确定
    QPushButton *BitBtn2;       // 查看明细
    QPushButton *BitBtn3;       // 取消

    void SpeedButton1Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void showBalance();

private:
    void prepare();
    bool validate();
    bool write(const QString &receiptNo, Money newBalance);
    void printVoucher();
};

class TlryhmxForm : public FormDialog {
    Q_OBJECT
public:
    explicit TlryhmxForm(QWidget *parent = nullptr);
    ~TlryhmxForm() override;
    // The contract's movements, newest first, shown modally.
    void showMovements(const QString &contract);
    void done(int result) override;

    Dataset *ADOQ_lryhmx;
    QTableView *DBGrid1;
};

extern TlryhForm *lryhForm;
extern TlryhmxForm *lryhmxForm;
