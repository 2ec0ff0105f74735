// The visitor register "来访登记": the visits of a date range, the editor that adds a visit
// and records its departure, and the report.
#pragma once

#include "platform/fields.h"
#include "platform/forms/recordeditor.h"
#include "platform/forms/recordlistwindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

class TlfdjForm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TlfdjForm(QWidget *parent = nullptr);
    ~TlfdjForm() override;

    static RecordListSpec listSpec();
    // The menu entry once its rights check has passed.
    void open();
};

class TlfdjsForm : public RecordEditor {
    Q_OBJECT
public:
    explicit TlfdjsForm(QWidget *parent = nullptr);
    ~TlfdjsForm() override;

    QLineEdit *Edit1;          // 受访老人
    QToolButton *SpeedButton1; // 选择老人
    QLineEdit *Edit2;          // 楼宇
    QLineEdit *Edit3;          // 房间号
    QComboBox *ComboBox1;      // 来访人
    QLineEdit *Edit4;          // 证件号
    QLineEdit *Edit5;          // 电话
    QLineEdit *Edit6;          // 来访人数
    DateEdit *DateEdit1;       // 来访时间
    QLineEdit *MaskEdit1;
    DateEdit *DateEdit2;       // 离开时间
    QLineEdit *MaskEdit2;
    QPlainTextEdit *Memo1;     // 备注

    void SpeedButton1Click();

protected:
    void prepareNew() override;
    void loadRow(const Dataset &row) override;
    void afterPrepare() override;
    bool validate() override;
    bool write() override;
};

extern TlfdjForm *lfdjForm;
extern TlfdjsForm *lfdjsForm;
