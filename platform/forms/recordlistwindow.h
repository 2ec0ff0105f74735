// The list window that most record lists are: a toolbar (add, 修改, 删除, 打印, 导出, 退出), a
// bar of conditions over a date range, and a read-only grid laid out by column position. A
// window is made from its description; a class of its own adds only what differs.
#pragma once

#include "platform/dataset.h"
#include "platform/forms/exportrows.h"
#include "platform/formdialog.h"
#include "platform/grid/gridview.h"
#include "platform/report/listreport.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QToolButton>
#include <functional>

class DateEdit;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class RecordEditor;

// A condition of the list's bar: a text box (the field contains the trimmed text, literally)
// or a drop-down list (the field equals the entry; the first entry means no condition).
struct ListCondition {
    enum class Kind { Contains, Equals };
    Kind kind = Kind::Contains;
    QStringList fields;  // several: any of them may contain the text
    QString label;       // "老人姓名："
    QString objectName;  // "Edit1", "ComboBox1"
    QStringList items;   // a drop-down's fixed entries, the first meaning "all"
    // Entries read at every opening, after the first entry of items.
    std::function<QStringList()> fill;
    // Applied alone as soon as it changes, dropping the other conditions until "查询".
    bool immediate = false;
    int width = 100;

    // A text box: the rows where one of the fields contains its text.
    static ListCondition typed(const QStringList &fields, const QString &label, const QString &objectName,
                               int width = 100);
    // A drop-down over one field; the first of the items means "all".
    static ListCondition choice(const QString &field, const QString &label, const QString &objectName,
                                const QStringList &items, std::function<QStringList()> fill = {}, int width = 100);
};

struct RecordListSpec {
    QString instanceName;
    QString caption;
    QSize size{852, 566};
    // Shown maximised, at the size above when restored.
    bool maximised = false;
    QString datasetName;     // "ADOQ_lrtsfw"
    // The select; empty: "select * from [table] where [dateField]>=:time1 and
    // [dateField]<:time2 order by [dateField]".
    QString sql;
    QString table;
    QString keyField = QStringLiteral("编号");
    // The date range; no range when empty. The range ends at the start of the day after
    // DateEdit2, for dates and date-times alike.
    QString dateField;
    QString dateLabel;       // "服务日期："
    // Conditions applied by the database (lists that can span years), else on the rows read.
    bool conditionsInSql = false;
    QList<ListCondition> conditions;
    bool queryButton = true; // "查询" (BitBtn2)
    QList<ColumnSpec> columns;
    // The toolbar: empty add caption means no add, modify and delete buttons.
    QString addCaption;
    bool canModify = true;
    bool canDelete = true;
    QString addRight, modifyRight, deleteRight; // rights' function names, empty: no check
    // The object names of add, 修改, 删除, 打印, 导出 and 退出, for a list whose toolbar names its
    // buttons otherwise; the members keep the kit's names.
    QStringList toolbarNames = {QStringLiteral("SpeedButton4"), QStringLiteral("SpeedButton5"),
                                QStringLiteral("SpeedButton6"), QStringLiteral("SpeedButton1"),
                                QStringLiteral("SpeedButton2"), QStringLiteral("SpeedButton3")};
    QString deleteQuestion;  // "确定删除该服务记录吗？"
    ListReportSpec report;
    // The heading of the report: the date range, unless this gives another.
    bool reportHeading = true;
    QList<ExportColumn> exportColumns;
};

// A list of one table's rows within a date range, narrowed by one condition.
RecordListSpec DatedListSpec(const QString &instanceName, const QString &caption, const QString &datasetName,
                             const QString &table, const QString &dateField, const QString &dateLabel,
                             const ListCondition &condition);

class RecordListWindow : public FormDialog {
    Q_OBJECT
public:
    explicit RecordListWindow(const RecordListSpec &spec, QWidget *parent = nullptr);
    ~RecordListWindow() override;

    const RecordListSpec &spec() const { return m_spec; }
    // The rows shown: the window's own dataset, or one the caller gave.
    Dataset *list() const { return m_list; }
    void setList(Dataset *dataset);
    void setEditor(RecordEditor *editor) { m_editor = editor; }
    RecordEditor *editor() const { return m_editor; }

    // The entry once its rights check passed: this month so far, the conditions reset, the
    // window shown modally.
    void showList();
    // Opens the rows of the range (when the list has one), keeping the conditions in force.
    bool openRange(const QDate &from, const QDate &to);
    // Opens again over the dates the fields show now (after a save).
    bool reopen();
    void layoutGrid();
    // Empties the text boxes and puts the lists on their first entry.
    void resetConditions();

    QToolButton *SpeedButton4 = nullptr; // add
    QToolButton *SpeedButton5 = nullptr; // 修改
    QToolButton *SpeedButton6 = nullptr; // 删除
    QToolButton *SpeedButton1;           // 打印
    QToolButton *SpeedButton2;           // 导出
    QToolButton *SpeedButton3;           // 退出
    DateEdit *DateEdit1 = nullptr;
    DateEdit *DateEdit2 = nullptr;
    QPushButton *BitBtn2 = nullptr;      // 查询
    QTableView *DBGrid1;
    QLineEdit *textCondition(const QString &objectName) const;
    QComboBox *listCondition(const QString &objectName) const;
    // Where the last export went.
    QLabel *exportStatus;

    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void BitBtn2Click();
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    // The bar of conditions, for a window that adds its own controls.
    QHBoxLayout *conditionBar() const { return m_bar; }
    // Applies the conditions in force (all, or the one immediate condition).
    void applyConditions(int onlyCondition = -1);
    virtual void addRecord();
    virtual void modifyRecord();
    // A refusal of the delete, told to the operator; true lets it go on.
    virtual bool deleteAllowed(const Dataset &row) { Q_UNUSED(row); return true; }
    // Writes that go with the delete, in its transaction.
    virtual bool deleteEffects(const Dataset &row) { Q_UNUSED(row); return true; }
    // Runs once the delete is committed.
    virtual void afterDelete() {}
    virtual void fillReport(ListReport &report);

private:
    void conditionChanged(int index);
    QString selectSql() const;

    RecordListSpec m_spec;
    Dataset *m_ownList;
    QPointer<Dataset> m_list;
    RecordEditor *m_editor = nullptr;
    QHBoxLayout *m_bar;
    QList<QWidget *> m_conditionControls;
    bool m_resetting = false;
    QDate m_from, m_to;
};
