// The settlement window "费用结算": every payment of a resident passes here. The caller has
// written the charge list; the operator marks lines paid, deferred or waived, may grant a
// discount, chooses the payment kind and, for monthly payments, appends months.
#pragma once

#include "charges/paymentsave.h"
#include "platform/formdialog.h"

#include <QString>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class DatasetModel;

// What a caller hands over before the window shows (OpenSettlementWindow).
struct SettlementOpening {
    int mode = 0;
    QString contractNo;
    QString name;
    Money total;
    Money balance;      // [老人余额]
    Money monthlyFee;   // [月费用]
    QString paidThroughDate;
    QString nextPeriodStart;
    QString computedFromLastPaid;
    // Run after a saved payment, before the receipt: the caller's own list or the main window.
    std::function<void(const PaymentResult &)> afterSave;
};

class TyjForm : public FormDialog {
    Q_OBJECT
public:
    explicit TyjForm(QWidget *parent = nullptr);
    ~TyjForm() override;

    void FormCreate();
    void CurrencyEdit1Change();
    void CurrencyEdit2Change();
    void CurrencyEdit3Change();
    void DS_tmpjfmxStateChange();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void FormClose();

    // The fields every caller sets.
    int settlementMode = 0;
    Money monthlyFee;
    Money residentBalance;
    QString paidThroughDate;
    QString nextPeriodStart;

    QGroupBox *GroupBox1;
    QGroupBox *GroupBox2;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QLineEdit *CurrencyEdit1;
    QLineEdit *CurrencyEdit2;
    QLineEdit *CurrencyEdit3;
    QLineEdit *CurrencyEdit4;
    QLineEdit *CurrencyEdit5;
    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    QRadioButton *RadioButton3;
    QRadioButton *RadioButton4;
    QTabWidget *PageControl1;
    QTableView *DBGrid1;
    QTableView *DBGrid2;
    QTableView *DBGrid3;
    QLabel *Panel1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;

    // The state pick list of the mode ("挂账" left out for a departure).
    static QStringList statesOfMode(int mode);
    static QString captionOfMode(int mode);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class SettlementCallers;
    // OpenSettlementWindow, once the charge list is written: only the callers, behind their
    // rights checks, open the window.
    int open(const SettlementOpening &opening);
    void setAmount(QLineEdit *box, Money amount);
    PaymentRequest request() const;
    void closeDatasets();
    void showReceipt(const PaymentResult &result);
    void placeButtons();

    DatasetModel *m_charges = nullptr;
    QString m_computedFromLastPaid;
    std::function<void(const PaymentResult &)> m_afterSave;
};

extern TyjForm *yjForm;
