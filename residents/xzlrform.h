// The resident picker "选择老人": the one window in which an editor of another subsystem chooses
// the resident its record is about. It writes nothing; the caller mode's taker gets the choice.
#pragma once

#include "platform/formdialog.h"
#include "platform/money.h"

#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ResidentPickerMode {
constexpr int SpecialService = 1; // tsfwsForm, "入住", "试住", "请假"
constexpr int Leave = 2;          // lrqjsForm, "入住"
constexpr int Visitor = 3;        // lfdjsForm, "入住", "试住", "请假"
constexpr int Departure = 4;      // bltzsForm, "入住", "试住"
constexpr int Nursing = 5;        // hljlsForm, "入住", "试住", "请假"
constexpr int Accident = 6;       // sgjlsForm, "入住", "试住", "请假"
constexpr int ResidentBank = 7;   // lryhForm, "入住", "试住", "请假", "结算"
constexpr int CashBook = 8;       // xjjzsForm, "入住", "试住", "请假"
}

// The chosen resident as the caller modes take it; an empty column is empty text. What each
// mode's window shows of it: every mode the name and the contract number; 2 building and room;
// 3 building, room and the relatives; 4 sex, admission date, building, room and bed; 6 the
// carer; 7 the room position, the balance and the relatives.
struct PickedResident {
    int callerMode = 0;
    QString name;
    QString contractNo;
    QString sex;
    QString admissionDate; // "yyyy-MM-dd"
    QString building;
    QString room;
    QString bed;           // as stored in [床位]
    QString carer;
    QString roomPosition;  // building + " " + room + "-" + bed + "床"
    Money balance;         // [老人余额]
    QStringList relatives; // the [姓名] of the resident's relatives, modes 3 and 7
};
using ResidentHandBack = std::function<void(const PickedResident &)>;

// Where the choice of a caller mode goes; each caller sets its own when it is made and clears
// it (an empty function) when it goes. A mode without one hands nothing back.
void SetResidentPickerCaller(int mode, ResidentHandBack handBack);

// The states a caller mode offers, in its order ("入住" first); empty outside 1..8.
QStringList ResidentPickerStates(int mode);

// Prepares the picker for the states and the caller mode (the lists filled, the conditions
// cleared, the list showing the residents in "入住") and shows it modally. True when a
// resident was handed back.
bool OpenResidentPicker(const QStringList &states, int callerMode);

class TxzlrForm : public FormDialog {
    Q_OBJECT
public:
    explicit TxzlrForm(QWidget *parent = nullptr);
    ~TxzlrForm() override;

    int callerMode = 0;
    // The last resident handed back by this opening; callerMode 0 when none.
    PickedResident chosen;

    QGroupBox *GroupBox1;
    QComboBox *ComboBox1; // 状态
    QComboBox *ComboBox2; // 性别
    QComboBox *ComboBox3; // 级别
    QComboBox *ComboBox4; // 护理员
    QLineEdit *Edit1;     // 姓名
    QLineEdit *Edit2;     // 亲属
    QLineEdit *Edit3;     // 房间
    QLineEdit *Edit4;     // 合同号
    QPushButton *BitBtn1; // 清除条件
    QPushButton *BitBtn2; // 条件查询
    QTableView *DBGrid1;

    void BitBtn1Click();
    void BitBtn2Click();
    void DBGrid1DblClick();
    void FormClose();

protected:
    void hideEvent(QHideEvent *event) override;
};

extern TxzlrForm *xzlrForm;
