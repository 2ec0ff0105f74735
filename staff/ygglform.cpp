/*
 * Shows the staff table in a list window and narrows it in memory. listSpec() describes the query,
 * conditions, columns, report and export for the base window; the constructor then fetches the
 * condition controls by object name and adds four date fields of its own. BitBtn2Click() turns
 * whatever is set in both kinds of control into one filter on the rows already read.
 */
#include "staff/ygglform.h"

#include "platform/dataset.h"
#include "platform/dates.h"
#include "platform/fields.h"
#include "platform/forms/conditiongroup.h"
#include "settings/dictionaries.h"
#include "staff/stafflists.h"
#include "staff/staffreports.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TygglForm *ygglForm = nullptr;

namespace {
const QString kAll = QStringLiteral("所有");

// "所有" goes in first, so index 0 means no condition, and BitBtn2Click() takes only an index above
// 0 as a choice. Lists with fixed words pass them in items; the others name the dictionary that
// fills them.
ListCondition listOf(const char *field, const char *label, const char *object, const QStringList &items,
                     const char *dictionary = nullptr)
{
    return ListCondition::choice(QString::fromUtf8(field), QString::fromUtf8(label), QString::fromUtf8(object),
                                 QStringList{kAll} + items, Dictionaries::filler(dictionary), 70);
}

// The fields the condition lists compare, in the order of the lists.
const char *const kListFields[] = {"状态", "性别", "学历", "婚姻", "部门", "职务"};
}

RecordListSpec TygglForm::listSpec()
{
    RecordListSpec s;
    s.instanceName = QStringLiteral("ygglForm");
    s.caption = QStringLiteral("员工管理");
    s.maximised = true;
    s.datasetName = QStringLiteral("ADODS_ygxx");
    s.sql = QStringLiteral("select * from [员工信息] order by [编号]");
    s.table = QStringLiteral("员工信息");
    // Position and object name both matter: layOutConditions() places these by index, from 0 for
    // 状态 to 6 for 职务, and the constructor looks them up by name.
    s.conditions = {listOf("状态", "状态：", "ComboBox1", {"在职", "试用", "退休", "离职"}),
                    ListCondition::typed({QStringLiteral("姓名")}, QStringLiteral("姓名："), QStringLiteral("Edit1"), 80),
                    listOf("性别", "性别：", "ComboBox2", {"男", "女"}),
                    listOf("学历", "学历：", "ComboBox3", {}, "学历"),
                    listOf("婚姻", "婚姻：", "ComboBox4", {"未婚", "已婚", "离异"}),
                    listOf("部门", "部门：", "ComboBox5", {}, "部门"),
                    listOf("职务", "职务：", "ComboBox6", {}, "职务")};
    // [编号], then the columns in table order; the last three hidden.
    s.columns = {ColumnSpec(QString(), -1, true), {QString(), 50}, {QString(), 70}, {QString(), 120}, {QString(), 50},
                 {QString(), 70}, {QString(), 70}, {QString(), 60}, {QString(), 60}, {QString(), 70},
                 {QString(), 60}, {QString(), 50}, {QString(), 80}, {QString(), 70}, {QString(), 80},
                 {QString(), 80}, {QString(), 70}, {QString(), 60}, {QString(), 70}, {QString(), 150},
                 ColumnSpec(QString(), -1, true), ColumnSpec(QString(), -1, true), ColumnSpec(QString(), -1, true)};
    s.addCaption = QStringLiteral("增加");
    s.deleteQuestion = QStringLiteral("确定删除该员工信息吗？");
    s.report = StaffReports::staffRegister();
    // The export names its fields itself, so it also carries the last three columns, which the
    // grid hides. Only 工资 gets true as its last value.
    for (const char *field : {"状态", "姓名", "身份证号", "性别", "出生日期", "入职日期", "部门", "职务", "所属楼宇",
                              "健康状况", "婚姻", "电话", "学历", "专业", "所持证书", "职称", "工资", "外语水平", "备注",
                              "毕业院校", "户籍所在地", "通讯地址"})
        s.exportColumns.append({QString::fromUtf8(field), QString(), qstrcmp(field, "工资") == 0});
    return s;
}

TygglForm::TygglForm(QWidget *parent) : RecordListWindow(listSpec(), parent)
{
    ComboBox1 = listCondition(QStringLiteral("ComboBox1"));
    Edit1 = textCondition(QStringLiteral("Edit1"));
    ComboBox2 = listCondition(QStringLiteral("ComboBox2"));
    ComboBox3 = listCondition(QStringLiteral("ComboBox3"));
    ComboBox4 = listCondition(QStringLiteral("ComboBox4"));
    ComboBox5 = listCondition(QStringLiteral("ComboBox5"));
    ComboBox6 = listCondition(QStringLiteral("ComboBox6"));
    int n = 0;
    // The loop runs over the addresses of the members, so each new field lands in its own member.
    // The order gives the names: birthFrom becomes DateEdit1, joinTo DateEdit4.
    for (DateEdit **field : {&birthFrom, &birthTo, &joinFrom, &joinTo}) {
        *field = new DateEdit(this);
        (*field)->setObjectName(QStringLiteral("DateEdit%1").arg(++n));
        (*field)->setIsoText(QString());
    }
    BitBtn1 = new QPushButton(QStringLiteral("清除条件"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // In a dialog Enter can press an auto-default button, which here would empty the conditions.
    BitBtn1->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TygglForm::BitBtn1Click);
    BitBtn2->setText(QStringLiteral("条件查询"));
    // The query filters the rows read, with the date ranges the kit's conditions lack.
    disconnect(BitBtn2, &QPushButton::clicked, this, nullptr);
    // Connected after the disconnect, which drops every link from this signal to the window and
    // would take this one with it.
    connect(BitBtn2, &QPushButton::clicked, this, &TygglForm::BitBtn2Click);
    layOutConditions();
    // The first window made keeps the global pointer; a later one leaves it alone.
    if (!ygglForm)
        ygglForm = this;
}

TygglForm::~TygglForm()
{
    // Only the window the pointer names may clear it, so destroying another instance does not lose
    // the first.
    if (ygglForm == this)
        ygglForm = nullptr;
}

void TygglForm::layOutConditions()
{
    // The kit lays its conditions out in one row; the nine of this list go into a group box.
    ConditionGroup group(conditionBar(), this);
    // 状态 姓名 性别 学历 婚姻 部门, the two ranges, 职务.
    for (int i = 0; i < 6; ++i)
        group.placePair(i);
    group.placeRange(QStringLiteral("生日："), birthFrom, birthTo);
    group.placeRange(QStringLiteral("入职："), joinFrom, joinTo);
    group.placePair(6);
    group.placeRow({BitBtn1, BitBtn2}, false);
    group.finish();
}

void TygglForm::open()
{
    // The dates are not among the conditions of the spec, so they are blanked here before the list
    // is opened.
    for (DateEdit *field : {birthFrom, birthTo, joinFrom, joinTo})
        field->setIsoText(QString());
    StaffLists::open(this, QStringLiteral("ygxxForm"));
}

void TygglForm::BitBtn1Click()
{
    resetConditions();
    for (DateEdit *field : {birthFrom, birthTo, joinFrom, joinTo})
        field->setIsoText(QString());
}

void TygglForm::BitBtn2Click()
{
    Dataset *rows = list();
    // The old filter goes first, so that a search with nothing set ends up showing every row.
    rows->clearFilter();
    QList<Dataset::Condition> equal;
    const QList<QComboBox *> lists = {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5, ComboBox6};
    // Each list is compared with the field at the same index in kListFields, so both must keep one
    // order. The test also passes over -1, a list without a choice.
    for (int i = 0; i < lists.size(); ++i)
        if (lists[i]->currentIndex() > 0)
            equal.append({QString::fromUtf8(kListFields[i]), lists[i]->currentText(), true});
    if (const QString name = Edit1->text().trimmed(); !name.isEmpty())
        equal.append({QStringLiteral("姓名"), name, false});
    // One date range to test. An invalid QDate marks an open end, and the column index is looked
    // up once here instead of for every row.
    struct Range {
        int column;
        QDate from, to;
    };
    QList<Range> ranges;
    // A range with both ends blank is not added at all, so it cannot exclude anyone. With only the
    // start given, say 1980-01-01, everyone born on that day or later stays.
    auto addRange = [&](const QString &field, DateEdit *from, DateEdit *to) {
        if (!from->isBlank() || !to->isBlank())
            ranges.append({rows->fieldIndex(field), from->isBlank() ? QDate() : from->date(),
                           to->isBlank() ? QDate() : to->date()});
    };
    addRange(QStringLiteral("出生日期"), birthFrom, birthTo);
    addRange(QStringLiteral("入职日期"), joinFrom, joinTo);
    if (equal.isEmpty() && ranges.isEmpty()) {
        layoutGrid();
        return;
    }
    // Without list or name conditions this stays an empty function, which must not be called; the
    // filter tests it before use.
    const Dataset::Filter listed = equal.isEmpty() ? Dataset::Filter() : Dataset::conditions(equal);
    // Both values are captured by copy, because the filter is still used by the dataset after this
    // method has returned.
    rows->setFilter([listed, ranges](const Dataset &ds, int row) {
        if (listed && !listed(ds, row))
            return false;
        for (const Range &r : ranges) {
            // A date not given is outside every range.
            const std::optional<QDate> day = Dates::parseDate(ds.sourceValue(row, r.column));
            // Both ends count as inside: with an end of 1980-12-31 that day passes and 1981-01-01
            // does not. Every range must hold, so one failure drops the row.
            if (!day || (r.from.isValid() && *day < r.from) || (r.to.isValid() && *day > r.to))
                return false;
        }
        return true;
    });
    layoutGrid();
}
