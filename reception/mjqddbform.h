// The media channel comparison "媒介渠道对比": admissions or enquiries of a date range counted
// by channel and drawn as a pie, on screen and on an A4 page.
#pragma once

#include "platform/formdialog.h"
#include "reception/mediapie.h"

class DateEdit;
class QPushButton;
class QRadioButton;

// The slices of a date range, both days included: admissions by [入住日期] or enquiries by
// [咨询日期]; an empty and a missing channel make one slice with an empty label. Nothing
// when the query fails.
std::optional<QList<PieSlice>> ChannelSlices(bool admissions, const QDate &from, const QDate &to);

class TmjqddbForm : public FormDialog {
    Q_OBJECT
public:
    explicit TmjqddbForm(QWidget *parent = nullptr);
    ~TmjqddbForm() override;

    // The menu entry once its rights check has passed: this month so far, admissions, no pie.
    void open();

    DateEdit *DateEdit1;
    DateEdit *DateEdit2;
    QRadioButton *RadioButton1; // 入住情况
    QRadioButton *RadioButton2; // 咨询情况
    QPushButton *BitBtn1;       // 统计
    QPushButton *BitBtn2;       // 关闭
    QPushButton *printButton;   // 打印: the pie on an A4 page, through the print preview
    PieChartWidget *DBChart1;

    void BitBtn1Click();
    void BitBtn2Click();
    void printClick();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    static QString headingOf(const QString &from, const QString &to, bool admissions);
    // What the pie on the screen was counted for; empty until "统计".
    QString m_shownHeading;
};

extern TmjqddbForm *mjqddbForm;
