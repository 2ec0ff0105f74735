/*
 * Shows the resident list under a set of search conditions and passes the double-clicked resident
 * to whichever caller registered for the current mode. OpenResidentPicker fills the boxes, resets
 * the conditions, reopens the shared dataset with a first filter and runs the form modally; its
 * answer comes from chosen, which the double-click fills. BitBtn2Click rebuilds the filter from
 * the conditions without reopening the list. Hiding the form closes the dataset, so the row has to
 * be copied into a PickedResident before the form is accepted.
 */
#include "residents/xzlrform.h"

#include "core/nurvodmform.h"
#include "core/windowregistry.h"
#include "platform/dataset.h"
#include "platform/datasetmodel.h"
#include "platform/dates.h"
#include "platform/grid/gridview.h"
#include "platform/modal.h"
#include "residents/residentgrid.h"
#include "staff/staffnames.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Points at the first form constructed while it was null. Further forms leave it alone, and only
// the form it points at resets it.
TxzlrForm *xzlrForm = nullptr;

namespace {
QHash<int, ResidentHandBack> &handBacks()
{
    // Created on first use, so callers can register before the picker window exists.
    static QHash<int, ResidentHandBack> all;
    return all;
}

Dataset *pickerList() { return nurvoDMForm->ADODS_xzlr; }

QStringList relativesOf(const QString &contract)
{
    QStringList names;
    // The query object is shared, so it is closed before the new contract number is set and again
    // after the names are copied.
    Dataset *q = nurvoDMForm->ADOQ_lrqshth;
    q->close();
    q->setParam(QStringLiteral("hth"), contract);
    // A query that does not open gives an empty list, just like a resident without relatives.
    if (q->open())
        for (int r = 0; r < q->rowCount(); ++r)
            names.append(q->value(r, QStringLiteral("姓名")).toString());
    q->close();
    return names;
}

PickedResident pickedFrom(const Dataset &row, int mode)
{
    auto text = [&row](const char *field) {
        const QVariant v = row.value(QString::fromUtf8(field));
        return v.isNull() ? QString() : v.toString();
    };
    PickedResident p;
    p.callerMode = mode;
    p.name = text("姓名");
    p.contractNo = text("合同号");
    p.sex = text("性别");
    // A missing or unreadable admission date leaves the field empty.
    if (const auto day = Dates::parseDate(row.value(QStringLiteral("入住日期"))))
        p.admissionDate = Dates::isoDate(*day);
    p.building = text("楼宇");
    p.room = text("房间");
    p.bed = text("床位");
    p.carer = text("护理员");
    // Building "A", room "101" and bed "2" give "A 101-2床". Empty parts leave their separators in
    // place.
    p.roomPosition = p.building + u' ' + p.room + u'-' + p.bed + QStringLiteral("床");
    p.balance = Money::fromVariantOrZero(row.value(QStringLiteral("老人余额")));
    // The extra query runs only for the two modes that take relatives; for the others the list
    // stays empty.
    if (mode == ResidentPickerMode::Visitor || mode == ResidentPickerMode::ResidentBank)
        p.relatives = relativesOf(p.contractNo);
    return p;
}

QComboBox *pickList(QWidget *parent, const QString &object)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(object);
    // With typing disabled the current text can only be one of the items, or empty when the box
    // has none. BitBtn2Click relies on this when it uses the text as a filter value.
    box->setEditable(false);
    return box;
}

QLineEdit *textBox(QWidget *parent, const QString &object)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(object);
    return edit;
}
}

void SetResidentPickerCaller(int mode, ResidentHandBack handBack)
{
    // One entry per mode: registering again replaces the earlier receiver, and an empty function
    // removes it whoever set it.
    if (handBack)
        handBacks().insert(mode, std::move(handBack));
    else
        handBacks().remove(mode);
}

QStringList ResidentPickerStates(int mode)
{
    const QString in = QStringLiteral("入住"), trial = QStringLiteral("试住"), leave = QStringLiteral("请假");
    switch (mode) {
    case ResidentPickerMode::Leave:
        return {in};
    case ResidentPickerMode::Departure:
        return {in, trial};
    case ResidentPickerMode::ResidentBank:
        return {in, trial, leave, QStringLiteral("结算")};
    case ResidentPickerMode::SpecialService:
    case ResidentPickerMode::Visitor:
    case ResidentPickerMode::Nursing:
    case ResidentPickerMode::Accident:
    case ResidentPickerMode::CashBook:
        return {in, trial, leave};
    default:
        return {};
    }
}

bool OpenResidentPicker(const QStringList &states, int callerMode)
{
    auto *picker = WindowRegistry::get<TxzlrForm>(QStringLiteral("xzlrForm"));
    if (!picker)
        return false;
    picker->ComboBox1->clear();
    picker->ComboBox1->addItems(states);
    // "所有" has to stay at index 0, because BitBtn2Click takes only an index above 0 as a
    // condition.
    for (auto [box, names] : {std::pair{picker->ComboBox3, NursingLevelNames()}, std::pair{picker->ComboBox4, Staff::allNames()}}) {
        box->clear();
        box->addItem(QStringLiteral("所有"));
        box->addItems(names);
    }
    // Comes after the filling so that every box ends on its first entry. It also removes text and
    // a sex chosen in an earlier search.
    picker->BitBtn1Click();
    Dataset *list = pickerList();
    list->close();
    list->clearFilter();
    list->open();
    // This fixed state has to agree with the first entry of ComboBox1, which is selected at this
    // point. The lists from ResidentPickerStates begin with "入住" for that reason; another order
    // would show one state in the box and rows of another.
    list->setFilter(Dataset::conditions({{QStringLiteral("状态"), QStringLiteral("入住"), true}}));
    layoutColumns(picker->DBGrid1, ResidentGridColumns());
    picker->callerMode = callerMode;
    // A fresh PickedResident has callerMode 0, which the return below reads as no choice. The mode
    // passed in must therefore not be 0, or a real choice would look like none.
    picker->chosen = PickedResident();
    Modal::exec(picker);
    return picker->chosen.callerMode != 0;
}

TxzlrForm::TxzlrForm(QWidget *parent) : FormDialog(QStringLiteral("xzlrForm"), QStringLiteral("选择老人"), parent)
{
    GroupBox1 = new QGroupBox(QStringLiteral("查询条件"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setStyleSheet(QStringLiteral("QGroupBox { color: blue; }"));
    ComboBox1 = pickList(GroupBox1, QStringLiteral("ComboBox1"));
    ComboBox2 = pickList(GroupBox1, QStringLiteral("ComboBox2"));
    ComboBox2->addItems({QStringLiteral("所有"), QStringLiteral("男"), QStringLiteral("女")});
    ComboBox3 = pickList(GroupBox1, QStringLiteral("ComboBox3"));
    ComboBox4 = pickList(GroupBox1, QStringLiteral("ComboBox4"));
    Edit1 = textBox(GroupBox1, QStringLiteral("Edit1"));
    Edit2 = textBox(GroupBox1, QStringLiteral("Edit2"));
    Edit3 = textBox(GroupBox1, QStringLiteral("Edit3"));
    Edit4 = textBox(GroupBox1, QStringLiteral("Edit4"));
    BitBtn1 = new QPushButton(QStringLiteral("清除条件"), GroupBox1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("条件查询"), GroupBox1);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Push buttons in a dialog are auto-default, so Enter in a text field would otherwise press
    // one of them.
    for (QPushButton *b : {BitBtn1, BitBtn2})
        b->setAutoDefault(false);

    auto *conditions = new QGridLayout(GroupBox1);
    const QList<QPair<const char *, QWidget *>> cells = {
        {"状态", ComboBox1}, {"性别", ComboBox2}, {"房间", Edit3}, {"姓名", Edit1},
        {"亲属", Edit2},     {"级别", ComboBox3}, {"合同号", Edit4}, {"护理员", ComboBox4},
    };
    // Four label and field pairs fill a row. Index 5, "级别", lands in row 1 with its label in
    // column 2 and its box in column 3. Columns 0 to 7 are then taken, which puts the buttons in
    // column 8.
    for (int i = 0; i < cells.size(); ++i) {
        auto *label = new QLabel(QString::fromUtf8(cells[i].first), GroupBox1);
        label->setBuddy(cells[i].second);
        conditions->addWidget(label, i / 4, (i % 4) * 2);
        conditions->addWidget(cells[i].second, i / 4, (i % 4) * 2 + 1);
    }
    conditions->addWidget(BitBtn1, 0, 8);
    conditions->addWidget(BitBtn2, 1, 8);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    if (nurvoDMForm)
        bindGrid(DBGrid1, pickerList());
    applyGridLook(DBGrid1, GridLookOptions().selectRows().rule(pickerListRule()));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(DBGrid1, 1);
    connect(BitBtn1, &QPushButton::clicked, this, &TxzlrForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TxzlrForm::BitBtn2Click);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TxzlrForm::DBGrid1DblClick);
    fixSize(QSize(562, 448));
    if (!xzlrForm)
        xzlrForm = this;
}

TxzlrForm::~TxzlrForm()
{
    if (xzlrForm == this)
        xzlrForm = nullptr;
}

void TxzlrForm::BitBtn1Click()
{
    // An empty box has no entry 0, so it gets -1, Qt's index for no selection. The filter is not
    // touched here: the rows shown stay the same until the next search.
    for (QComboBox *box : {ComboBox1, ComboBox2, ComboBox3, ComboBox4})
        box->setCurrentIndex(box->count() ? 0 : -1);
    for (QLineEdit *edit : {Edit1, Edit2, Edit3, Edit4})
        edit->clear();
}

void TxzlrForm::BitBtn2Click()
{
    Dataset *list = pickerList();
    // The old filter goes first, so a search never adds to the previous one, and a search without
    // conditions shows the whole list.
    list->clearFilter();
    QList<Dataset::Condition> all;
    // The state box gets no "所有" entry from its callers' lists, so its text counts even at index
    // 0.
    if (!ComboBox1->currentText().isEmpty())
        all.append({QStringLiteral("状态"), ComboBox1->currentText(), true});
    const QList<QPair<QComboBox *, const char *>> lists = {
        {ComboBox2, "性别"}, {ComboBox3, "护理级别"}, {ComboBox4, "护理员"}};
    // Index 0 is "所有" and -1 an empty box; neither restricts the list.
    for (const auto &[box, field] : lists)
        if (box->currentIndex() > 0)
            all.append({QString::fromUtf8(field), box->currentText(), true});
    const QList<QPair<QLineEdit *, const char *>> texts = {
        {Edit1, "姓名"}, {Edit2, "老人亲属"}, {Edit3, "房间"}, {Edit4, "合同号"}};
    // The text is trimmed, so " 101 " searches for "101" and blanks alone add no condition.
    for (const auto &[edit, field] : texts)
        if (const QString text = edit->text().trimmed(); !text.isEmpty())
            all.append({QString::fromUtf8(field), text, false});
    if (!all.isEmpty())
        list->setFilter(Dataset::conditions(all));
}

void TxzlrForm::DBGrid1DblClick()
{
    Dataset *list = pickerList();
    if (!list->isOpen() || list->isEmpty())
        return;
    // Reads the dataset's current row. This has to happen before accept, which hides the form and
    // so closes the list through FormClose.
    chosen = pickedFrom(*list, callerMode);
    if (const ResidentHandBack handBack = handBacks().value(callerMode))
        handBack(chosen);
    accept();
}

void TxzlrForm::FormClose()
{
    // However the picker goes, the next opening starts from the whole list.
    if (!nurvoDMForm)
        return;
    pickerList()->clearFilter();
    pickerList()->close();
}

void TxzlrForm::hideEvent(QHideEvent *event)
{
    FormClose();
    FormDialog::hideEvent(event);
}
