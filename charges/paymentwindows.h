// The payment windows of the charges menu (initial fees, admission, periodic settlement,
// departure) and the pending-charges tab's payment buttons: each computes a resident's lines
// and hands them to the settlement window.
#pragma once

#include "platform/formdialog.h"

class Dataset;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

// A list of residents in the states a payment takes, with its action and "关闭".
class TPaymentListForm : public FormDialog {
    Q_OBJECT
public:
    TPaymentListForm(const QString &instanceName, const QString &caption, const QString &action, int mode,
                     Dataset *list, QWidget *parent = nullptr);

    // The menu entry, once its rights check has passed: the list read afresh, shown modally.
    virtual void openFromMenu();
    // "缴费", "月结", "结算" and a double click: the current row's charges to the settlement window.
    void BitBtn1Click();
    void BitBtn2Click();
    Dataset *list() const { return m_list; }

    QTableView *DBGrid1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

protected:
    void closeEvent(QCloseEvent *event) override;
    void addAbove(QWidget *panel);
    void layOut();

private:
    int m_mode;
    Dataset *m_list;
};

class TfyjsForm : public TPaymentListForm {
    Q_OBJECT
public:
    explicit TfyjsForm(QWidget *parent = nullptr);
    void openFromMenu() override;
    // "条件查询" and "清除条件".
    void QueryClick();
    void ClearClick();

    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QComboBox *ComboBox3;
    QComboBox *ComboBox4;
    QComboBox *ComboBox5;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QLineEdit *Edit3;
    QLineEdit *Edit4;
    QLineEdit *Edit5;
    // The ranges of [入住日期] and [出院日期], "yyyy-MM-dd"; empty: no bound.
    QLineEdit *DateEdit1;
    QLineEdit *DateEdit2;
    QLineEdit *DateEdit3;
    QLineEdit *DateEdit4;
    QPushButton *QueryButton;
    QPushButton *ClearButton;
};

// The widths of a payment window's resident grid: the first 24 columns, the rest hidden.
void LayOutResidentList(QTableView *view);

// Registers the windows, the menu commands and the pending tab's payment buttons.
void RegisterPaymentWindows();
