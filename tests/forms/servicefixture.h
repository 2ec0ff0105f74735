// A list of services and its editor, made from the record-window kit for the kit's tests.
#pragma once

#include "platform/dataset.h"
#include "platform/dates.h"
#include "platform/fields.h"
#include "platform/forms/recordeditor.h"
#include "platform/forms/recordlistwindow.h"

#include <QLineEdit>

namespace servicefixture {
// Builds the description that the test's ServicesList hands to RecordListWindow. The tests find
// the window by tsfwForm and its condition fields by Edit1 and ComboBox1, so a name changed here
// must change there too.
inline RecordListSpec servicesSpec()
{
    RecordListSpec s;
    s.instanceName = QStringLiteral("tsfwForm");
    s.caption = QStringLiteral("特殊服务");
    s.datasetName = QStringLiteral("ADOQ_lrtsfw");
    s.table = QStringLiteral("老人特殊服务");
    s.dateField = QStringLiteral("服务日期");
    s.dateLabel = QStringLiteral("服务日期：");
    ListCondition name;
    // The kind stays at its default, unlike state below. The tests expect it to match anywhere in
    // the name: 张 finds both 张*三 and 100%张.
    name.fields = {QStringLiteral("老人")};
    name.label = QStringLiteral("老人姓名：");
    name.objectName = QStringLiteral("Edit1");
    ListCondition state;
    state.kind = ListCondition::Kind::Equals;
    state.fields = {QStringLiteral("状态")};
    state.label = QStringLiteral("状态：");
    state.objectName = QStringLiteral("ComboBox1");
    // The tests pick by index, so the order matters: 0 leaves the state open and shows all five
    // rows in range, 1 selects 新增.
    state.items = {QStringLiteral("所有状态"), QStringLiteral("新增"), QStringLiteral("已结算")};
    // Picking a state filters at once, without a click on BitBtn2.
    state.immediate = true;
    s.conditions = {name, state};
    s.columns = {ColumnSpec(QString(), -1, true), ColumnSpec(QString(), -1, true), {QString(), 70}, {QString(), 70}};
    s.addCaption = QStringLiteral("服务");
    s.addRight = QStringLiteral("增加特殊服务");
    s.modifyRight = QStringLiteral("修改特殊服务");
    s.deleteRight = QStringLiteral("删除特殊服务");
    s.deleteQuestion = QStringLiteral("确定删除该服务记录吗？");
    s.report.title = QStringLiteral("老人特殊服务报表");
    s.report.sumField = QStringLiteral("金额");
    s.report.columns = {{QStringLiteral("服务日期"), QStringLiteral("服务日期"), 21.2, QStringLiteral("yyyy-MM-dd")},
                        {QStringLiteral("老人姓名"), QStringLiteral("老人"), 21.2},
                        {QStringLiteral("金额"), QStringLiteral("金额"), 15.9, QStringLiteral("0.00"), ReportAlign::Right},
                        {QStringLiteral("说    明"), QStringLiteral("说明"), 45}};
    // The export test compares the header line literally, so this order shows up there as
    // 老人,金额,说明.
    s.exportColumns = {{QStringLiteral("老人")}, {QStringLiteral("金额"), QString(), true}, {QStringLiteral("说明")}};
    return s;
}

class ServiceEditor : public RecordEditor {
public:
    // The tests wait for the editor under tsfwsForm, one letter away from the list's tsfwForm.
    // finishLayout() comes after the last addField().
    ServiceEditor() : RecordEditor(QStringLiteral("tsfwsForm"), QStringLiteral("特殊服务"))
    {
        Edit1 = addField<QLineEdit>(QStringLiteral("Edit1"), QStringLiteral("老人姓名："));
        DateEdit1 = addField<DateEdit>(QStringLiteral("DateEdit1"), QStringLiteral("服务日期："));
        CurrencyEdit1 = addField<CurrencyEdit>(QStringLiteral("CurrencyEdit1"), QStringLiteral("金额："));
        Edit2 = addField<QLineEdit>(QStringLiteral("Edit2"), QStringLiteral("说明："));
        finishLayout();
    }
    QLineEdit *Edit1, *Edit2;
    DateEdit *DateEdit1;
    CurrencyEdit *CurrencyEdit1;
    // A second statement that fails, to show that the first is not kept.
    bool failAfterInsert = false;
    // What followed the last saves, in order: "committed", then the opener's refresh.
    QStringList events;

protected:
    // One editor object serves several openings, so what the last one left must go. The amount set
    // here passes validate(): a test saves with only Edit1 filled in.
    void prepareNew() override
    {
        Edit1->clear();
        Edit2->clear();
        CurrencyEdit1->setMoney(Money());
    }
    void loadRow(const Dataset &row) override
    {
        Edit1->setText(row.text(QStringLiteral("老人")));
        Edit2->setText(row.text(QStringLiteral("说明")));
        CurrencyEdit1->setMoney(Money::fromVariantOrZero(row.value(QStringLiteral("金额"))));
        DateEdit1->setIsoText(row.text(QStringLiteral("服务日期")));
    }
    bool validate() override
    {
        if (Edit1->text().trimmed().isEmpty())
            return refuse(Edit1, QStringLiteral("请选择服务老人！"));
        // An entry such as 1e5 gives no money. write() dereferences money() without a check of its
        // own, so this one has to come before it.
        if (!CurrencyEdit1->money())
            return refuse(CurrencyEdit1, QStringLiteral("金额不是有效的金额！"));
        return true;
    }
    bool write() override
    {
        // One map serves both statements, though neither uses all of it: the insert has no :bh,
        // the update no :hth and no :fwrq. run() must therefore accept names that its statement
        // lacks.
        const QVariantMap params{{QStringLiteral("hth"), contractNo},
                                 {QStringLiteral("fwrq"), Dates::toDb(DateEdit1->date())},
                                 {QStringLiteral("lr"), Edit1->text().trimmed()},
                                 {QStringLiteral("je"), CurrencyEdit1->money()->toSql()},
                                 {QStringLiteral("sm"), Edit2->text().trimmed()},
                                 {QStringLiteral("bh"), recordNo}};
        // A new row starts as 新增, the state that the list's second item selects and that
        // ServicesList lets be deleted.
        const bool ok = isNew ? run(QStringLiteral("insert into [老人特殊服务] ([合同号],[服务日期],[老人],[状态],[金额],[说明]) "
                                                   "values(:hth,:fwrq,:lr,'新增',:je,:sm)"),
                                    params)
                              : run(QStringLiteral("update [老人特殊服务] set [老人]=:lr,[金额]=:je,[说明]=:sm where [编号]=:bh"),
                                    params);
        if (!ok)
            return false;
        // With the flag off no second statement runs and the result is true. With it on, false is
        // returned after the first statement has succeeded, so removing that row is left to the
        // caller of write().
        return !failAfterInsert || run(QStringLiteral("insert into [no such table] values (1)"), {});
    }
    // Nothing else here appends to events; the word for the refresh is added by a test to its own
    // copy.
    void committed() override { events << QStringLiteral("committed"); }
};
}

