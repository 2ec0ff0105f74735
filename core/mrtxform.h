// The daily reminders shown after a login: birthdays of the month and residents in arrears.
#pragma once

#include "platform/formdialog.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimer;
class QWidget;

class TmrtxForm : public FormDialog {
    Q_OBJECT
public:
    explicit TmrtxForm(QWidget *parent = nullptr);
    ~TmrtxForm() override;

    // What the login does when a list has rows: lays the grids out over the freshly
    // opened ADODS_srtx and ADODS_lrqfqd, ticks the box, picks the page and shows the
    // window modally. Returns the modal result.
    int showReminders();
    void layOutGrids();

    QLabel *Image1;
    QTabWidget *PageControl1;
    QWidget *TabSheet1;
    QWidget *TabSheet2;
    QTableView *DBGrid1;
    QTableView *DBGrid2;
    QCheckBox *CheckBox1;
    QPushButton *BitBtn1;
    QTimer *Timer1;

    void BitBtn1Click();
    void FormClose();
    void Timer1Timer();

protected:
    void done(int result) override;
};

extern TmrtxForm *mrtxForm;
