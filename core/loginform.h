// The first window of the program: an operator picks a name, types the password, and the
// day's work starts.
#pragma once

#include "platform/formdialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TLoginForm : public FormDialog {
    Q_OBJECT
public:
    explicit TLoginForm(QWidget *parent = nullptr);
    ~TLoginForm() override;

    QLabel *Label1;
    QComboBox *ComboBox1;
    QLabel *Label2;
    QLineEdit *Edit1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

    void FormCreate();
    void ComboBox1Click(int index);
    void BitBtn1Click();
    void BitBtn2Click();
    void FormClose();

    bool loggedIn() const { return m_loggedIn; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    bool m_loggedIn = false;
    bool m_closed = false;
};

extern TLoginForm *LoginForm;

// Fills [生日提醒] with the active residents (first) and active staff born in the month,
// and leaves ADODS_srtx open on its first row.
bool RebuildBirthdayList(int month);
// Cancels the bed reservations 30 days or more past their planned check-in and frees their
// beds where the slot still holds that reservation.
bool CancelExpiredReservations();
