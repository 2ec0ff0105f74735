// The resident record window: a resident admitted or changed on five tabs, the relatives and
// the initial fee items edited in their scratch tables until "保存返回" writes them all.
#pragma once

#include "platform/formdialog.h"

#include <QString>
#include <QVector>
#include <functional>

class CurrencyEdit;
class DateEdit;
class Dataset;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

class TlrxxForm : public FormDialog {
    Q_OBJECT
public:
    enum CallerMode { NoCaller = 0, FromResidentList = 1, FromEnquiry = 2, FromMainWindow = 3 };

    explicit TlrxxForm(QWidget *parent = nullptr);
    ~TlrxxForm() override;

    // Set in full by every opener; nothing in the window resets them.
    int callerMode = NoCaller;
    bool isNew = false;
    bool initialFeesPaid = false;
    QString oldRoom;
    QString oldBed;
    int displacedEnquiryNo = 0;
    // The enquiry being admitted (caller mode 2), 0 otherwise.
    int enquiryNo = 0;
    // Run with the stored contract number once a save has been committed, before the window
    // closes: how the opener brings its view up to date.
    std::function<void(const QString &contract)> afterSave;
    // The resident's state once the last save was written ("试住" for a new or re-admitted one).
    QString stateAfterSave;

    QTabWidget *PageControl1;
    // Edit1 .. Edit24 as edit(n).
    QLineEdit *edit(int number) const { return m_edits.value(number); }
    // ComboBox1 .. ComboBox11 as combo(n).
    QComboBox *combo(int number) const { return m_combos.value(number); }
    DateEdit *DateEdit1;
    DateEdit *DateEdit2;
    CurrencyEdit *CurrencyEdit1;
    CurrencyEdit *CurrencyEdit2;
    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    QTableView *DBGrid1;
    QTableView *DBGrid2;
    QTableView *DBGrid3;
    QTableView *DBGrid4;
    QPushButton *BitBtn1; // 保存返回
    QPushButton *BitBtn2; // 选择床位
    QPushButton *BitBtn3; // 取消返回
    QPushButton *BitBtn4; // 增加 (relative)
    QPushButton *BitBtn5; // 修改
    QPushButton *BitBtn6; // 删除

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void ComboBox9Change();

    // Lays the four grids out over their datasets, the fee items editable unless paid.
    void layOutGrids();

    // The save of "保存返回" (lrxxsave.cpp): false when a check refused it or nothing was written.
    bool save();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    bool validate();
    bool checkChosenBed(const QString &contract);
    bool write(const QString &contract);
    void openRelativeEditor(bool adding);
    void checkAmount(int row);

    QVector<QLineEdit *> m_edits;
    QVector<QComboBox *> m_combos;
    QVector<QVariant> m_amounts; // each fee item's amount as last accepted
};

// "增加"/"修改" of the resident list (caller mode 1, the list's dataset for a change) and
// "添加老人"/"修改老人" of the main window (caller mode 3, the resident of Label25): the rights
// check, the window prepared for a new resident or the stored one, shown modally.
void OpenResidentRecord(bool isNew, int callerMode, const Dataset *list = nullptr,
                        std::function<void(const QString &contract)> afterSave = {});
// "咨询转入住": the enquiry (the dataset's current row) as a new admission in caller mode 2,
// its name, reserved bed, remark and enquirer taken over; the right "增加老人信息" asked.
void OpenResidentRecordForEnquiry(const Dataset &enquiry, std::function<void(const QString &contract)> afterSave = {});
