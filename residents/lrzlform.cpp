/*
 * Describes the resident list window in one spec, then reshapes the window that the base class
 * builds from it: a void button goes in beside delete, and the condition bar is regrouped with
 * four date fields. A query runs in two stages: the listed conditions narrow the rows in the
 * database, then the date bounds filter the rows that came back. Add and change are handed to the
 * record window, with a callback that reads the list again. Void and delete also release the bed,
 * and afterwards reset the dashboard if it shows that resident.
 */
#include "residents/lrzlform.h"

#include "core/nurvodmform.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/dates.h"
#include "platform/fields.h"
#include "platform/forms/conditiongroup.h"
#include "platform/forms/formrights.h"
#include "platform/messages.h"
#include "residents/lrxxform.h"
#include "residents/lrxxreportform.h"
#include "residents/residentbeds.h"
#include "residents/residentgrid.h"
#include "residents/residentpanel.h"
#include "settings/dictionaries.h"
#include "staff/staffnames.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// Points to the first window built while it was null; only that window's destructor clears it, so
// a second instance neither takes it over nor resets it.
TlrzlForm *lrzlForm = nullptr;

namespace {
const QString kAll = QStringLiteral("所有");
const QString kKey = QStringLiteral("合同号");

// Everything recorded about a resident, deleted with the resident in this order.
const char *const kResidentTables[] = {"办理退住", "来访登记", "老人初始费", "老人护理", "老人缴费明细", "老人亲属",
                                       "老人请假", "老人事故", "老人特殊服务", "老人现金记账", "老人银行明细"};

// The object name given here is the one the constructor later passes to listCondition, so the two
// must stay the same.
ListCondition pick(const char *field, const char *label, const char *object, const QStringList &items,
                   std::function<QStringList()> fill = {})
{
    return ListCondition::choice(QString::fromUtf8(field), QString::fromUtf8(label), QString::fromLatin1(object), items,
                                 std::move(fill), 90);
}

ListCondition typed(const char *field, const char *label, const char *object)
{
    return ListCondition::typed({QString::fromUtf8(field)}, QString::fromUtf8(label), QString::fromLatin1(object), 90);
}

RecordListSpec residentList()
{
    RecordListSpec s;
    s.instanceName = QStringLiteral("lrzlForm");
    s.caption = QStringLiteral("老人资料");
    s.size = QSize(1000, 640);
    s.maximised = true;
    s.datasetName = QStringLiteral("ADODS_lrxx");
    // Voiding writes 9 into 顺序, so a voided resident sorts after those with a lower number; within
    // one number the contract number decides.
    s.sql = QStringLiteral("select * from [老人信息] order by [顺序],[合同号]");
    s.table = QStringLiteral("老人信息");
    s.keyField = kKey;
    // Ten thousand residents over the years: the database reads only the rows asked for.
    s.conditionsInSql = true;
    // The level, component and carer lists start with 所有 alone and name a function as the source
    // of their other entries; state and sex are fixed lists.
    s.conditions = {
        pick("状态", "状态：", "ComboBox1",
             {kAll, QStringLiteral("试住"), QStringLiteral("入住"), QStringLiteral("请假"), QStringLiteral("结算"),
              QStringLiteral("退住"), QStringLiteral("转院"), QStringLiteral("休假"), QStringLiteral("死亡"),
              QStringLiteral("作废")}),
        pick("性别", "性别：", "ComboBox2", {kAll, QStringLiteral("男"), QStringLiteral("女")}),
        pick("护理级别", "级别：", "ComboBox3", {kAll}, NursingLevelNames),
        pick("成分", "成分：", "ComboBox4", {kAll}, [] { return Dictionaries::entries(QStringLiteral("本人成分")); }),
        pick("护理员", "护理员：", "ComboBox5", {kAll}, Staff::allNames),
        typed("姓名", "姓名：", "Edit1"),
        typed("老人亲属", "亲属：", "Edit2"),
        typed("合同号", "合同号：", "Edit3"),
        typed("房间", "房间号：", "Edit4"),
        typed("户籍", "户籍：", "Edit5"),
    };
    s.columns = ResidentGridColumns();
    s.addCaption = QStringLiteral("增加");
    // The record window asks 增加老人信息 / 修改老人信息 itself.
    s.deleteRight = QStringLiteral("删除老人信息");
    s.deleteQuestion = QStringLiteral("删除该老人其相关信息将一起删除！真的要删除吗？");
    s.report = TlrxxreportForm::spec();
    s.reportHeading = false;
    // The order here is the order of the exported columns. The four amounts are recognised by
    // name: 押金合计 gets the money flag, 出院日期 does not. A new amount column has to be added to the
    // test as well.
    for (const char *field : {"合同号", "状态", "姓名", "性别", "媒介渠道", "入住日期", "护理员", "楼宇", "房间", "床位",
                              "月费用", "日费用", "押金合计", "床位费", "民族", "出生日期", "自理情况", "护理级别", "成分",
                              "信仰", "身份证号", "户籍", "办理人", "出院日期"}) {
        const QString name = QString::fromUtf8(field);
        const bool money = name == QStringLiteral("月费用") || name == QStringLiteral("日费用")
                           || name == QStringLiteral("押金合计") || name == QStringLiteral("床位费");
        s.exportColumns.append({name, QString(), money});
    }
    return s;
}

DateEdit *dateField(QWidget *parent, const QString &object)
{
    auto *field = new DateEdit(parent);
    field->setObjectName(object);
    return field;
}
}

TlrzlForm::TlrzlForm(QWidget *parent) : RecordListWindow(residentList(), parent)
{
    // The base constructor has already created these controls from the spec; they are looked up by
    // object name.
    ComboBox1 = listCondition(QStringLiteral("ComboBox1"));
    ComboBox2 = listCondition(QStringLiteral("ComboBox2"));
    ComboBox3 = listCondition(QStringLiteral("ComboBox3"));
    ComboBox4 = listCondition(QStringLiteral("ComboBox4"));
    ComboBox5 = listCondition(QStringLiteral("ComboBox5"));
    Edit1 = textCondition(QStringLiteral("Edit1"));
    Edit2 = textCondition(QStringLiteral("Edit2"));
    Edit3 = textCondition(QStringLiteral("Edit3"));
    Edit4 = textCondition(QStringLiteral("Edit4"));
    Edit5 = textCondition(QStringLiteral("Edit5"));

    // The kit's delete becomes 删除 (SpeedButton7), with 作废 before it.
    SpeedButton7 = RecordListWindow::SpeedButton6;
    // This class's own SpeedButton6 hides the base member, so the qualified name above is what
    // reaches the delete button. It gives up its object name before the new button takes that
    // name.
    SpeedButton7->setObjectName(QStringLiteral("SpeedButton7"));
    SpeedButton6 = new QToolButton(this);
    SpeedButton6->setObjectName(QStringLiteral("SpeedButton6"));
    SpeedButton6->setText(QStringLiteral("作废"));
    SpeedButton6->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    SpeedButton6->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    SpeedButton6->setAutoRaise(true);
    SpeedButton6->setMinimumWidth(SpeedButton7->minimumWidth());
    // Finds the row of buttons by looking for the delete button in each nested layout. Items that
    // are not box layouts cast to null and are skipped. Inserting at the delete button's index
    // moves that button one place along.
    for (int i = 0; i < layout()->count(); ++i) {
        auto *strip = qobject_cast<QBoxLayout *>(layout()->itemAt(i)->layout());
        if (strip && strip->indexOf(SpeedButton7) >= 0) {
            strip->insertWidget(strip->indexOf(SpeedButton7), SpeedButton6);
            break;
        }
    }
    // The base's own connection is cut first. SpeedButton7Click calls the base delete itself, so
    // with both connected one click would start the deletion twice.
    disconnect(SpeedButton7, &QToolButton::clicked, this, nullptr);
    connect(SpeedButton6, &QToolButton::clicked, this, &TlrzlForm::SpeedButton6Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &TlrzlForm::SpeedButton7Click);

    // A double-click changes the row only where 修改 is offered.
    disconnect(DBGrid1, &QTableView::doubleClicked, this, nullptr);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] {
        if (SpeedButton5->isEnabled())
            SpeedButton5Click();
    });
    applyGridLook(DBGrid1, GridLookOptions().selectRows().rule(activeResidentsRule()));

    BitBtn2 = RecordListWindow::BitBtn2;
    BitBtn2->setText(QStringLiteral("条件查询"));
    // Cut for the same reason as the delete button: the handler of this class runs the base query
    // and then adds the date bounds.
    disconnect(BitBtn2, &QPushButton::clicked, this, nullptr);
    connect(BitBtn2, &QPushButton::clicked, this, &TlrzlForm::BitBtn2Click);
    BitBtn1 = new QPushButton(QStringLiteral("清除条件"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TlrzlForm::BitBtn1Click);
    DateEdit1 = dateField(this, QStringLiteral("DateEdit1"));
    DateEdit2 = dateField(this, QStringLiteral("DateEdit2"));
    DateEdit3 = dateField(this, QStringLiteral("DateEdit3"));
    DateEdit4 = dateField(this, QStringLiteral("DateEdit4"));
    // Needs both buttons and all four date fields to exist already, because it places them in the
    // group box.
    layOutConditions();

    if (!lrzlForm)
        lrzlForm = this;
}

TlrzlForm::~TlrzlForm()
{
    if (lrzlForm == this)
        lrzlForm = nullptr;
}

// The kit's single bar becomes the group box "查询条件": the lists, the text boxes, the dates.
void TlrzlForm::layOutConditions()
{
    ConditionGroup group(conditionBar(), this, {BitBtn1, BitBtn2});
    QGroupBox *box = group.box();
    box->setObjectName(QStringLiteral("GroupBox1"));
    // The widgets taken from the bar are placed two at a time; 20 of them give pairs 0 to 9.
    for (int n = 0; n < group.taken().size() / 2; ++n)
        group.placePair(n);
    group.placeRange(QStringLiteral("入院："), DateEdit1, DateEdit2);
    group.placeRange(QStringLiteral("离院："), DateEdit3, DateEdit4);
    group.placeRow({BitBtn1, BitBtn2}, false);

    Label1 = new QLabel(QStringLiteral("   状态说明：试住=观察期未交费；作废=观察期离院；结算=退住未结款；请假=暂离保留床位；"
                                       "休假=离假仅保留备用金。"),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: navy;"));
    auto *main = qobject_cast<QBoxLayout *>(layout());
    // Both widgets go in front of the grid: with the grid at index 2, the box takes 2, the legend
    // 3, and the grid ends at 4.
    const int at = main->indexOf(DBGrid1);
    main->insertWidget(at, box);
    main->insertWidget(at + 1, Label1);
}

void TlrzlForm::openList(bool recordCommands)
{
    for (DateEdit *field : {DateEdit1, DateEdit2, DateEdit3, DateEdit4})
        field->setIsoText(QString());
    // SpeedButton5 also governs the double-click on the grid, so opening without record commands
    // blocks that way into a record too.
    for (QToolButton *b : {SpeedButton4, SpeedButton5, SpeedButton6, SpeedButton7})
        b->setEnabled(recordCommands);
    showList();
}

void TlrzlForm::reopenAfterSave()
{
    reopen();
}

void TlrzlForm::addRecord()
{
    // A new record has no source row, hence the null dataset; modifyRecord passes the list so that
    // the record window can work from it. Both callbacks ignore the contract number they receive.
    OpenResidentRecord(true, TlrxxForm::FromResidentList, nullptr, [this](const QString &) { reopenAfterSave(); });
}

void TlrzlForm::modifyRecord()
{
    OpenResidentRecord(false, TlrxxForm::FromResidentList, list(), [this](const QString &) { reopenAfterSave(); });
}

void TlrzlForm::BitBtn1Click()
{
    resetConditions();
    // The date fields are not among the spec's conditions, so they are emptied separately from
    // resetConditions.
    for (DateEdit *field : {DateEdit1, DateEdit2, DateEdit3, DateEdit4})
        field->setIsoText(QString());
}

void TlrzlForm::BitBtn2Click()
{
    // The query has to come first: the date bounds are set as a filter on the rows it returns.
    RecordListWindow::BitBtn2Click();
    applyDateBounds();
}

// The four date bounds, inclusive, on the rows the database gave; an empty date fails them.
void TlrzlForm::applyDateBounds()
{
    // One filled-in date field: the column it tests, the day, and whether that day is the lower or
    // the upper limit.
    struct Bound {
        int column;
        QDate day;
        bool from;
    };
    Dataset *rows = list();
    QList<Bound> bounds;
    const QList<std::tuple<DateEdit *, const char *, bool>> fields = {
        {DateEdit1, "入住日期", true}, {DateEdit2, "入住日期", false}, {DateEdit3, "出院日期", true}, {DateEdit4, "出院日期", false}};
    for (const auto &[field, name, from] : fields)
        if (!field->isBlank())
            bounds.append({rows->fieldIndex(QString::fromUtf8(name)), field->date(), from});
    if (bounds.isEmpty())
        return;
    // The bounds are copied into the filter, so editing a date field later changes nothing until
    // the next query. A row must meet all of them: with admission from 1 March to 31 March, a row
    // of 31 March stays and one of 1 April goes.
    rows->setFilter([bounds](const Dataset &ds, int row) {
        for (const Bound &b : bounds) {
            const auto day = Dates::parseDate(ds.sourceValue(row, b.column));
            if (!day || (b.from ? *day < b.day : *day > b.day))
                return false;
        }
        return true;
    });
}

// Only a trial resident with 初始费 at zero can be voided, and the user is asked only after the
// right, the selection and both of these conditions have been checked.
void TlrzlForm::SpeedButton6Click()
{
    if (!FormRights::require(QStringLiteral("作废老人信息")))
        return;
    Dataset *rows = list();
    if (!rows->isOpen() || rows->isEmpty())
        return;
    if (rows->text(QStringLiteral("状态")) != QStringLiteral("试住"))
        return Messages::warning(QStringLiteral("只有为试住状态的老人信息才能作废！"));
    if (rows->value(QStringLiteral("初始费")).toInt() != 0)
        return Messages::warning(QStringLiteral("老人已交过保证金，请办理退住！"));
    if (!Messages::question(QStringLiteral("确定将该老人信息作废吗？")))
        return;
    // Read before the row is edited, because the bed release and the dashboard check still need
    // them after the post.
    const QString contract = rows->text(kKey);
    const QString room = rows->text(QStringLiteral("房间"));
    const QString bed = rows->text(QStringLiteral("床位"));
    bool voided = false;
    {
        Transaction t;
        // The chain stops at the first step that fails, so commit is reached only when the new
        // state, the sort number and the bed release have all succeeded. The transaction object
        // ends with this block, before the list is read again.
        voided = t.active() && rows->edit() && rows->setValue(QStringLiteral("状态"), QStringLiteral("作废"))
                 && rows->setValue(QStringLiteral("顺序"), 9) && rows->post() && ReleaseBedOf(room, bed, contract)
                 && t.commit();
    }
    if (!voided) {
        // What the database holds is what the grid shows again.
        reopen();
        return;
    }
    // Reached only after the commit; it resets the dashboard only when this contract is the one
    // shown there.
    ForgetShownResident(contract);
}

// Handles what hangs on the resident row, not the row itself. The first statement that fails
// returns false and skips the rest. The bed is released last, through the same shared ADOQ_change
// dataset. Table names come from the constant array, while the contract number is bound as a
// parameter.
bool TlrzlForm::deleteEffects(const Dataset &row)
{
    const QString contract = row.text(kKey);
    Dataset *change = nurvoDMForm->ADOQ_change;
    for (const char *table : kResidentTables) {
        change->close();
        change->setSql(QStringLiteral("delete from [%1] where [合同号]=:hth").arg(QString::fromUtf8(table)));
        change->setParam(QStringLiteral("hth"), contract);
        if (!change->exec())
            return false;
    }
    return ReleaseBedOf(row.text(QStringLiteral("房间")), row.text(QStringLiteral("床位")), contract);
}

void TlrzlForm::SpeedButton7Click()
{
    Dataset *rows = list();
    // Taken before the base delete runs, since afterwards the current row may be gone or another
    // one. It is empty when nothing is selected.
    const QString contract = rows->isOpen() && !rows->isEmpty() ? rows->text(kKey) : QString();
    RecordListWindow::SpeedButton6Click();
    if (contract.isEmpty())
        return;
    Dataset *one = nurvoDMForm->ADOQ_lrxxhth;
    // The outcome of the delete is learned by asking the database, which also covers a declined
    // question. The dashboard is reset only on a definite answer that no row is left; a query
    // without an answer leaves it alone.
    const auto stillThere = one->hasRows({{QStringLiteral("hth"), contract}});
    if (stillThere && !*stillThere)
        ForgetShownResident(contract);
}

// Adds nothing to the report; the override is deliberately empty.
void TlrzlForm::fillReport(ListReport &)
{
}

void TlrzlForm::hideEvent(QHideEvent *event)
{
    // However the window goes, the list is closed and unfiltered: each opening reads afresh.
    list()->clearFilter();
    list()->clearSqlConditions();
    list()->close();
    RecordListWindow::hideEvent(event);
}
