/*
 * Lists the enquiries, filters them, edits them and passes them on to admission. The list window
 * filters rows already read and starts the admission; the editor saves an enquiry and may reserve
 * a bed for it. A reservation lives in two places, the enquiry's room and bed columns and the
 * room's slot holding the enquiry's number, and write(), deleteEffects() and BitBtn1Click() each
 * have to respect both. When one enquiry takes over another's bed, the loser is marked in [预约撤销]
 * and no longer has a claim on the slot.
 */
#include "reception/zxjdform.h"

#include "core/nurvodmform.h"
#include "core/rights.h"
#include "core/windowregistry.h"
#include "core/bedslots.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dates.h"
#include "platform/forms/conditiongroup.h"
#include "platform/messages.h"
#include "reception/reservedbed.h"
#include "residents/lrxxform.h"
#include "residents/xzfjform.h"
#include "settings/dictionaries.h"
#include "settings/editorframe.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <tuple>

TzxjdForm *zxjdForm = nullptr;
TzxjdsForm *zxjdsForm = nullptr;

namespace {
// Only an entry of the condition lists. The two constants below are values of the [状态] column,
// written to it and compared with it.
const QString kAll = QStringLiteral("所有");
const QString kEnquiry = QStringLiteral("咨询");
const QString kAdmitted = QStringLiteral("入住");

ListCondition textOf(const char *field, const char *label, const char *object)
{
    return ListCondition::typed({QString::fromUtf8(field)}, QString::fromUtf8(label), QString::fromUtf8(object), 70);
}

// "所有" is put in front of the items, so position 0 means no restriction; BitBtn4Click() depends on
// that. Without a dictionary the list offers just the fixed items.
ListCondition listOf(const char *field, const char *label, const char *object, const QStringList &items,
                     const char *dictionary = nullptr)
{
    return ListCondition::choice(QString::fromUtf8(field), QString::fromUtf8(label), QString::fromUtf8(object),
                                 QStringList{kAll} + items, Dictionaries::filler(dictionary), 70);
}

// The day of a stored date ("yyyy-MM-dd ..."), invalid for Null or anything unreadable.
QDate dayOf(const QVariant &stored)
{
    // Cut to ten characters because the format has to match the whole text; with a time behind the
    // day the parse would fail.
    return QDate::fromString(stored.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}
}

// Static, because the constructor needs the result for its base class, before the window itself
// exists.
RecordListSpec TzxjdForm::listSpec()
{
    RecordListSpec s;
    s.instanceName = QStringLiteral("zxjdForm");
    s.caption = QStringLiteral("咨询接待");
    s.datasetName = QStringLiteral("ADODS_zxjd");
    s.sql = TnurvoDMForm::fixedSql(QStringLiteral("ADODS_zxjd"));
    s.table = QStringLiteral("咨询接待");
    // In the order of the condition table: the lists, then the two texts.
    s.conditions = {listOf("状态", "状态：", "ComboBox1", {"咨询", "入住"}),
                    listOf("咨询意向", "咨询意向：", "ComboBox2", {}, "咨询意向"),
                    listOf("媒介渠道", "媒介渠道：", "ComboBox3", {}, "媒介渠道"),
                    listOf("自理情况", "自理情况：", "ComboBox4", {}, "自理情况"),
                    listOf("成分", "老人成分：", "ComboBox5", {}, "本人成分"),
                    textOf("咨询人", "咨询人：", "Edit1"),
                    textOf("老人", "老人：", "Edit2")};
    // These columns carry no name and go by position: 0 to 17 here, 18 to 23 in the loop after. A
    // new column in the statement has to be given its width at the same place.
    const int widths[] = {-1, 40, 65, 60, 40, 60, 40, 40, 65, 65, 65, 65, 65, 60, 40, 65, 60, 100};
    for (int w : widths)
        s.columns.append(ColumnSpec(QString(), w, w < 0));
    for (int i = 18; i <= 23; ++i)
        s.columns.append(ColumnSpec(QString(), -1, true));
    s.addCaption = QStringLiteral("接待");
    s.deleteQuestion = QStringLiteral("确定删除该咨询信息吗？");
    s.reportHeading = false;
    s.report.title = QStringLiteral("咨询接待报表");
    s.report.headingLines = false;
    s.report.columns = {{QStringLiteral("状态"), QStringLiteral("状态"), 12},
                        {QStringLiteral("咨询日期"), QStringLiteral("咨询日期"), 20, QStringLiteral("yyyy-MM-dd")},
                        {QStringLiteral("咨询人"), QStringLiteral("咨询人"), 16},
                        {QStringLiteral("关系"), QStringLiteral("关系"), 12},
                        {QStringLiteral("老人姓名"), QStringLiteral("老人"), 16},
                        {QStringLiteral("性别"), QStringLiteral("性别"), 10},
                        {QStringLiteral("年龄"), QStringLiteral("年龄"), 10},
                        {QStringLiteral("自理情况"), QStringLiteral("自理情况"), 18},
                        {QStringLiteral("咨询意向"), QStringLiteral("咨询意向"), 20},
                        {QStringLiteral("媒介渠道"), QStringLiteral("媒介渠道"), 20},
                        {QStringLiteral("联系方式"), QStringLiteral("联系方式"), 30}};
    // [编号] and [预约撤销] are left out of the export, although the code below reads both from the
    // rows.
    for (const char *field : {"状态", "咨询日期", "咨询人", "关系", "老人", "性别", "年龄", "自理情况", "咨询方式",
                              "咨询意向", "媒介渠道", "计划入住", "预约房间", "床号", "入住登记", "接待人", "联系方式",
                              "成分", "次数", "家庭住址", "备注", "楼宇"})
        s.exportColumns.append(ExportColumn(QString::fromUtf8(field)));
    return s;
}

// The base class has already built the condition fields from listSpec(); they are fetched here by
// the object names given there, so a name changed in one place must change in the other. The
// dates, the box and the extra buttons are made here.
TzxjdForm::TzxjdForm(QWidget *parent) : RecordListWindow(listSpec(), parent)
{
    ComboBox1 = listCondition(QStringLiteral("ComboBox1"));
    ComboBox2 = listCondition(QStringLiteral("ComboBox2"));
    ComboBox3 = listCondition(QStringLiteral("ComboBox3"));
    ComboBox4 = listCondition(QStringLiteral("ComboBox4"));
    ComboBox5 = listCondition(QStringLiteral("ComboBox5"));
    Edit1 = textCondition(QStringLiteral("Edit1"));
    Edit2 = textCondition(QStringLiteral("Edit2"));
    int n = 0;
    // Goes through the addresses of the members, so each pass fills one and names it DateEdit1 to
    // DateEdit4. They start blank, which means no limit.
    for (DateEdit **field : {&DateEdit1, &DateEdit2, &DateEdit3, &DateEdit4}) {
        *field = new DateEdit(this);
        (*field)->setObjectName(QStringLiteral("DateEdit%1").arg(++n));
        (*field)->setIsoText(QString());
    }
    CheckBox1 = new QCheckBox(QStringLiteral("有效预订"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    BitBtn3 = new QPushButton(QStringLiteral("清除条件"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setAutoDefault(false);
    connect(BitBtn3, &QPushButton::clicked, this, &TzxjdForm::BitBtn3Click);
    // The kit's query button, worded and wired for this list's conditions.
    BitBtn4 = RecordListWindow::BitBtn2;
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    BitBtn4->setText(QStringLiteral("条件查询"));
    // Removes every connection from this button's click to the window, so that BitBtn4Click()
    // alone answers it. It has to come before the connect below, which it would otherwise undo.
    disconnect(BitBtn4, &QPushButton::clicked, this, nullptr);
    connect(BitBtn4, &QPushButton::clicked, this, &TzxjdForm::BitBtn4Click);
    BitBtn1 = new QPushButton(QStringLiteral("咨询转入住"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TzxjdForm::BitBtn1Click);
    // Comes after all the fields and buttons exist, as the layout places them.
    layOutConditions();

    GridLookOptions look = GridLookOptions().selectRows();
    // A reservation shows in teal while the enquiry is open.
    look.rule(textColourWhen(
        [](const GridRow &row) { return row.text(QStringLiteral("状态")) == kEnquiry && !row.text(QStringLiteral("预约房间")).isEmpty(); },
        {QStringLiteral("老人"), QStringLiteral("咨询意向"), QStringLiteral("预约房间"), QStringLiteral("床号")},
        QColor(0, 128, 128)));
    applyGridLook(DBGrid1, look);
    // Whatever moves the list (opening, a save, a query, a click) sets "咨询转入住" again.
    connect(list(), &Dataset::reset, this, &TzxjdForm::setConvertButton);
    connect(list(), &Dataset::currentRowChanged, this, &TzxjdForm::setConvertButton);
    // The first instance becomes the global one, and the destructor clears it only for that
    // instance.
    if (!zxjdForm)
        zxjdForm = this;
}

TzxjdForm::~TzxjdForm()
{
    if (zxjdForm == this)
        zxjdForm = nullptr;
}

// The numbers are positions in listSpec()'s conditions: 0 is the state, 1 to 4 the dictionary
// lists, 5 and 6 the texts. A condition inserted there shifts them.
void TzxjdForm::layOutConditions()
{
    ConditionGroup group(conditionBar(), this, {BitBtn4});
    // 状态, 咨询人, 老人, then the four dictionary lists.
    group.placePair(0);
    group.placePair(5);
    group.placePair(6);
    for (int i = 1; i <= 4; ++i)
        group.placePair(i);
    group.placeRange(QStringLiteral("咨询日期："), DateEdit1, DateEdit2);
    group.placeRange(QStringLiteral("计划入住："), DateEdit3, DateEdit4);
    group.placeRow({CheckBox1, BitBtn3, BitBtn4, BitBtn1}, true);
    group.finish();
}

// The editor is fetched from the registry at the first opening and kept for later ones. The dates
// and the box are not among listSpec()'s conditions and are therefore reset here, before the list
// is shown.
void TzxjdForm::open()
{
    if (!editor())
        setEditor(WindowRegistry::get<TzxjdsForm>(QStringLiteral("zxjdsForm")));
    for (DateEdit *field : {DateEdit1, DateEdit2, DateEdit3, DateEdit4})
        field->setIsoText(QString());
    CheckBox1->setChecked(false);
    showList();
}

// Disabled only while the current row is an admitted enquiry. On a closed or empty list the button
// stays enabled, and BitBtn1Click() returns without doing anything.
void TzxjdForm::setConvertButton()
{
    const Dataset *rows = list();
    BitBtn1->setEnabled(!(rows->isOpen() && !rows->isEmpty() && rows->text(QStringLiteral("状态")) == kAdmitted));
}

// resetConditions() deals with the conditions of listSpec(); the four dates and the box were added
// by the constructor and have to be reset by hand.
void TzxjdForm::BitBtn3Click()
{
    resetConditions();
    for (DateEdit *field : {DateEdit1, DateEdit2, DateEdit3, DateEdit4})
        field->setIsoText(QString());
    CheckBox1->setChecked(false);
}

// Filters the rows already read, without a new query. The fields are first collected into two
// lists, column conditions in parts and date limits in bounds, and one filter then demands all of
// them. With nothing entered no filter is set, and clearFilter() has brought back the full list.
void TzxjdForm::BitBtn4Click()
{
    Dataset *rows = list();
    rows->clearFilter();
    QList<Dataset::Condition> parts;
    const QList<QPair<QComboBox *, const char *>> lists = {
        {ComboBox1, "状态"}, {ComboBox2, "咨询意向"}, {ComboBox3, "媒介渠道"}, {ComboBox4, "自理情况"}, {ComboBox5, "成分"}};
    // Position 0 is "所有" and -1 an empty choice; neither restricts the list.
    for (const auto &[combo, field] : lists)
        if (combo->currentIndex() > 0)
            parts.append({QString::fromUtf8(field), combo->currentText(), true});
    const QList<QPair<QLineEdit *, const char *>> texts = {{Edit1, "咨询人"}, {Edit2, "老人"}};
    for (const auto &[edit, field] : texts)
        if (const QString t = edit->text().trimmed(); !t.isEmpty())
            parts.append({QString::fromUtf8(field), t, false});
    // One end of a date range on one column: the first day allowed when from is true, the last day
    // allowed otherwise.
    struct Bound {
        int column;
        QDate day;
        bool from;
    };
    QList<Bound> bounds;
    // Looked up once here, so the filter needs no search by name for each row.
    const int enquiryDay = rows->fieldIndex(QStringLiteral("咨询日期"));
    const int plannedDay = rows->fieldIndex(QStringLiteral("计划入住"));
    const QList<std::tuple<DateEdit *, int, bool>> dates = {
        {DateEdit1, enquiryDay, true}, {DateEdit2, enquiryDay, false}, {DateEdit3, plannedDay, true}, {DateEdit4, plannedDay, false}};
    for (const auto &[field, column, from] : dates)
        if (!field->isBlank())
            bounds.append({column, field->date(), from});
    // "有效预订" means three things at once: a planned day of today or later, a reserved room, and an
    // enquiry still open. The day joins the other limits; room and state are tested at the end of
    // the filter.
    const bool valid = CheckBox1->isChecked();
    if (valid)
        bounds.append({plannedDay, Clock::today(), true});
    if (!parts.isEmpty() || !bounds.isEmpty()) {
        // With only dates entered there are no column conditions and equal stays an empty
        // function, which the filter tests before calling it.
        const Dataset::Filter equal = parts.isEmpty() ? Dataset::Filter() : Dataset::conditions(parts);
        const int roomColumn = rows->fieldIndex(QStringLiteral("预约房间"));
        const int stateColumn = rows->fieldIndex(QStringLiteral("状态"));
        // Captures copies, because the filter outlives this method; changing the fields afterwards
        // has no effect until the next query.
        rows->setFilter([=](const Dataset &ds, int row) {
            if (equal && !equal(ds, row))
                return false;
            for (const Bound &b : bounds) {
                // Both ends are included: with limits on the 3rd and the 5th, those two days pass
                // and the 6th fails. A row without a readable date fails as soon as its column has
                // a limit.
                const QDate day = dayOf(ds.sourceValue(row, b.column));
                if (!day.isValid() || (b.from ? day < b.day : day > b.day))
                    return false;
            }
            if (valid && (ds.sourceValue(row, roomColumn).toString().isEmpty()
                          || ds.sourceValue(row, stateColumn).toString() != kEnquiry))
                return false;
            return true;
        });
    }
    // The filter may have changed the current row or left none, so the button is set again.
    layoutGrid();
    setConvertButton();
}

// Frees the bed when its enquiry is deleted. Without a room there is nothing to free. With [预约撤销]
// set, another enquiry has taken the bed over, and the slot is not this one's to free. False comes
// back only when the release itself failed.
bool TzxjdForm::deleteEffects(const Dataset &row)
{
    const QString room = row.text(QStringLiteral("预约房间"));
    if (room.isEmpty() || row.value(QStringLiteral("预约撤销")).toBool())
        return true;
    return ReservedBed::release(room, row.text(QStringLiteral("床号")), row.value(QStringLiteral("编号")).toInt());
}

void TzxjdForm::BitBtn1Click()
{
    Dataset *rows = list();
    if (!rows->isOpen() || rows->isEmpty())
        return;
    // Kept as a plain number, since the handler below needs it after the list has been read again.
    const int number = rows->value(QStringLiteral("编号")).toInt();
    // The stored state decides, not the row as last read.
    Query enquiry;
    enquiry.setSql(TnurvoDMForm::fixedSql(QStringLiteral("ADOQ_zxjdbhxx")));
    enquiry.setParam(QStringLiteral("bh"), number);
    if (!enquiry.open() || enquiry.isEmpty())
        return;
    if (enquiry.text(QStringLiteral("状态")) == kAdmitted) {
        Messages::warning(QStringLiteral("该老人已经入住！"));
        return;
    }
    const QString room = enquiry.text(QStringLiteral("预约房间")).trimmed();
    // An enquiry without a reserved room skips this test and goes to the admission as it is.
    if (!room.isEmpty() && !ReservedBed::exists(room, enquiry.text(QStringLiteral("床号")))) {
        // A reserved room or bed removed since: the admission starts without a bed, to be chosen.
        Messages::warning(QStringLiteral("该房间床位不存在，请选择其它！"));
        // Reads the same enquiry into the same Query, with room, bed and building replaced by
        // empty texts under their usual names, so the admission finds the columns it would
        // otherwise read. The stored enquiry is not changed.
        enquiry.setSql(QStringLiteral("select [编号],[状态],[咨询日期],[咨询人],[关系],[老人],[性别],[年龄],[自理情况],"
                                      "[咨询方式],[咨询意向],[媒介渠道],[计划入住],'' as [预约房间],'' as [床号],[入住登记],"
                                      "[接待人],[联系方式],[成分],[次数],[家庭住址],[备注],'' as [楼宇],[预约撤销] "
                                      "from [咨询接待] where [编号]=:bh"));
        enquiry.setParam(QStringLiteral("bh"), number);
        if (!enquiry.open() || enquiry.isEmpty())
            return;
    }
    // The handler reads the list anew and looks the enquiry up by its key, as its position may
    // have moved; then the button follows the state now stored.
    OpenResidentRecordForEnquiry(enquiry, [this, number](const QString &) {
        reopen();
        list()->locate(QStringLiteral("编号"), number);
        setConvertButton();
    });
}

// ---------------------------------------------------------------------------------------

TzxjdsForm::TzxjdsForm(QWidget *parent) : RecordEditor(QStringLiteral("zxjdsForm"), QStringLiteral("咨询接待"), parent)
{
    // The enquirer and the elder side by side: one above the other, with the enquiry below, the
    // window is taller than many screens.
    auto *people = new QHBoxLayout;
    // Added first, so the two boxes stand on top; the row is still empty and is filled by the
    // group() calls with beside set to true.
    form()->addRow(people);
    // Makes a titled box and returns its form layout for the fields. The box goes into the shared
    // upper row or into a form row of its own.
    auto group = [this, people](const QString &title, bool beside = false) {
        auto *box = new QGroupBox(title, this);
        auto *rows = new QFormLayout(box);
        if (beside)
            people->addWidget(box);
        else
            form()->addRow(box);
        return rows;
    };
    // Each call below creates the widget, stores it in its member and passes it on within one
    // expression; the object name repeats the member's name.
    auto field = [this](QFormLayout *rows, QWidget *w, const char *object, const char *label) {
        w->setObjectName(QString::fromUtf8(object));
        rows->addRow(QString::fromUtf8(label), w);
    };
    QFormLayout *enquirer = group(QStringLiteral("咨询人信息"), true);
    field(enquirer, Edit1 = new QLineEdit(this), "Edit1", "姓名：");
    field(enquirer, ComboBox1 = new QComboBox(this), "ComboBox1", "与老人关系：");
    field(enquirer, DateEdit1 = new DateEdit(this), "DateEdit1", "咨询日期：");
    field(enquirer, Edit2 = new QLineEdit(this), "Edit2", "联系方式：");
    field(enquirer, Edit10 = new QLineEdit(this), "Edit10", "状态：");
    Edit10->setReadOnly(true);
    QFormLayout *elder = group(QStringLiteral("老人信息："), true);
    field(elder, Edit3 = new QLineEdit(this), "Edit3", "姓名：");
    // Creates both radio buttons into the members. write() stores "男" when the first is checked
    // and "女" otherwise.
    QWidget *sex = SexChoice(this, RadioButton1, RadioButton2);
    elder->addRow(QStringLiteral("性别："), sex);
    field(elder, Edit4 = new QLineEdit(this), "Edit4", "年龄：");
    field(elder, ComboBox2 = new QComboBox(this), "ComboBox2", "自理情况：");
    field(elder, ComboBox3 = new QComboBox(this), "ComboBox3", "成分：");
    QFormLayout *enquiry = group(QStringLiteral("咨询情况"));
    field(enquiry, ComboBox4 = new QComboBox(this), "ComboBox4", "咨询方式：");
    field(enquiry, ComboBox5 = new QComboBox(this), "ComboBox5", "咨询意向：");
    field(enquiry, ComboBox6 = new QComboBox(this), "ComboBox6", "媒介渠道：");
    field(enquiry, Edit5 = new DigitsEdit(this), "Edit5", "次数：");
    auto *bed = new QWidget(this);
    auto *bedRow = new QHBoxLayout(bed);
    bedRow->setContentsMargins(0, 0, 0, 0);
    Edit6 = new QLineEdit(bed);
    Edit6->setObjectName(QStringLiteral("Edit6"));
    Edit7 = new QLineEdit(bed);
    Edit7->setObjectName(QStringLiteral("Edit7"));
    // Room and bed cannot be typed. They come from the picker together with the building and the
    // displaced enquiry, and a typed room would not match those two.
    for (QLineEdit *e : {Edit6, Edit7})
        e->setReadOnly(true);
    reserveButton = new QPushButton(QStringLiteral("预约床位"), bed);
    // Carries the object name BitBtn2; the base editor's own button of that name is renamed
    // BitBtn3 further down, so the two do not clash.
    reserveButton->setObjectName(QStringLiteral("BitBtn2"));
    reserveButton->setAutoDefault(false);
    bedRow->addWidget(Edit6);
    bedRow->addWidget(new QLabel(QStringLiteral("床位："), bed));
    bedRow->addWidget(Edit7);
    bedRow->addWidget(reserveButton);
    enquiry->addRow(QStringLiteral("预定房间："), bed);
    field(enquiry, DateEdit2 = new DateEdit(this), "DateEdit2", "计划入住：");
    field(enquiry, Edit8 = new QLineEdit(this), "Edit8", "家庭住址：");
    field(enquiry, Edit9 = new QLineEdit(this), "Edit9", "备注：");
    connect(reserveButton, &QPushButton::clicked, this, &TzxjdsForm::BitBtn2Click);
    finishLayout(QSize(460, 640));
    BitBtn1->setText(QStringLiteral("保存返回"));
    BitBtn3 = RecordEditor::BitBtn2;
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setText(QStringLiteral("放弃返回"));
    // Receives the picker's choice. Its four values describe one bed and are always set together:
    // room and bed in the fields, building for write(), and the displaced enquiry's number for
    // validate() and write(), 0 meaning none.
    SetBedPickerCaller(BedPickerMode::EnquiryEditor, [this](const BedChoice &choice) {
        Edit6->setText(choice.room);
        Edit7->setText(QString::number(choice.bed));
        building = choice.building;
        displacedEnquiryNo = choice.displacedEnquiryNo;
    });
    if (!zxjdsForm)
        zxjdsForm = this;
}

TzxjdsForm::~TzxjdsForm()
{
    // The registered function holds a pointer to this editor, so it must be withdrawn before the
    // editor is gone.
    SetBedPickerCaller(BedPickerMode::EnquiryEditor, {});
    if (zxjdsForm == this)
        zxjdsForm = nullptr;
}

// Runs at each opening, so changes in the dictionaries show up. Each list is emptied first, or its
// entries would pile up.
void TzxjdsForm::refillLists()
{
    const QList<QPair<QComboBox *, QString>> dictionaries = {
        {ComboBox1, QStringLiteral("与老人关系")}, {ComboBox2, QStringLiteral("自理情况")},
        {ComboBox3, QStringLiteral("本人成分")},   {ComboBox4, QStringLiteral("咨询方式")},
        {ComboBox5, QStringLiteral("咨询意向")},   {ComboBox6, QStringLiteral("媒介渠道")}};
    for (const auto &[list, table] : dictionaries) {
        list->clear();
        FillDictionaryList(list, table);
    }
}

// Besides the defaults this resets the reservation state. Left over from the last enquiry,
// reservedRoomAtOpen would keep reserving() false, and displacedEnquiryNo would let validate()
// accept a bed held by an unrelated enquiry.
void TzxjdsForm::prepareNew()
{
    refillLists();
    // An empty dictionary has no first entry, so its list is left without a choice.
    for (QComboBox *list : {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5, ComboBox6})
        list->setCurrentIndex(list->count() > 0 ? 0 : -1);
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4, Edit6, Edit7, Edit8, Edit9})
        e->clear();
    Edit5->setText(QStringLiteral("1"));
    Edit10->setText(kEnquiry);
    RadioButton1->setChecked(true);
    DateEdit1->setDate(Clock::today());
    DateEdit2->setIsoText(QString());
    building.clear();
    reservedRoomAtOpen.clear();
    displacedEnquiryNo = 0;
    m_viewOnly = false;
}

// Fills the lists before choosing in them, as selectText() needs the entries in place. Several
// columns differ in name from their dictionary: [关系] is filled from "与老人关系", [成分] from "本人成分".
void TzxjdsForm::loadRow(const Dataset &row)
{
    refillLists();
    // A value no longer in its dictionary leaves the list without a choice.
    const QList<QPair<QComboBox *, const char *>> lists = {{ComboBox1, "关系"},     {ComboBox2, "自理情况"},
                                                           {ComboBox3, "成分"},     {ComboBox4, "咨询方式"},
                                                           {ComboBox5, "咨询意向"}, {ComboBox6, "媒介渠道"}};
    for (const auto &[list, column] : lists)
        selectText(list, row.text(QString::fromUtf8(column)));
    const QList<QPair<QLineEdit *, const char *>> texts = {{Edit1, "咨询人"},   {Edit2, "联系方式"}, {Edit3, "老人"},
                                                           {Edit4, "年龄"},     {Edit6, "预约房间"}, {Edit7, "床号"},
                                                           {Edit8, "家庭住址"}, {Edit9, "备注"},     {Edit10, "状态"}};
    for (const auto &[edit, column] : texts)
        edit->setText(row.text(QString::fromUtf8(column)));
    // Goes through a number, so a Null count shows as 0 and not as an empty field.
    Edit5->setText(QString::number(row.value(QStringLiteral("次数")).toInt()));
    // Whatever is not exactly "男", Null included, selects the second button and would be saved as
    // "女".
    const bool male = row.text(QStringLiteral("性别")) == QStringLiteral("男");
    RadioButton1->setChecked(male);
    RadioButton2->setChecked(!male);
    DateEdit1->setIsoText(row.text(QStringLiteral("咨询日期")));
    DateEdit2->setIsoText(row.text(QStringLiteral("计划入住")));
    building = row.text(QStringLiteral("楼宇"));
    // The room as stored, kept apart from Edit6, which the picker can overwrite; reserving()
    // compares the two.
    reservedRoomAtOpen = row.text(QStringLiteral("预约房间"));
    displacedEnquiryNo = 0;
    m_viewOnly = row.text(QStringLiteral("状态")) == kAdmitted;
}

// Relies on m_viewOnly and reservedRoomAtOpen, which prepareNew() and loadRow() both set.
void TzxjdsForm::afterPrepare()
{
    // An enquiry reserves once in its life; an admitted one can only be viewed.
    BitBtn1->setEnabled(!m_viewOnly);
    reserveButton->setEnabled(!m_viewOnly && reservedRoomAtOpen.isEmpty());
    Edit1->setFocus();
}

// The choice does not come back from this call but through the function registered in the
// constructor.
void TzxjdsForm::BitBtn2Click()
{
    OpenBedPicker(BedPickerMode::EnquiryEditor);
}

// True when this save would make the first reservation: opened without a room and now showing
// "203". Opened with "203" already stored it is false, so saving again leaves the slot alone.
bool TzxjdsForm::reserving() const
{
    return reservedRoomAtOpen.isEmpty() && !Edit6->text().trimmed().isEmpty();
}

// Tests the fields first and reads the database last, and then only for a new reservation. The
// first refusal ends the check.
bool TzxjdsForm::validate()
{
    if (Edit1->text().trimmed().isEmpty())
        return refuse(Edit1, QStringLiteral("咨询人姓名不能为空！"), Messages::Kind::Error);
    if (Edit2->text().trimmed().isEmpty())
        return refuse(Edit2, QStringLiteral("联系方式不能为空！"), Messages::Kind::Error);
    if (Edit3->text().trimmed().isEmpty())
        return refuse(Edit3, QStringLiteral("老人姓名不能为空！"), Messages::Kind::Error);
    if (!Edit6->text().trimmed().isEmpty() && DateEdit2->isBlank())
        return refuse(DateEdit2, QStringLiteral("如果预订了床位就必须输入计划入住时间！"));
    if (!requireDate(DateEdit1, QStringLiteral("请输入正确的咨询日期！")))
        return false;
    if (!reserving())
        return true;
    // The chosen bed as it stands now: removed or taken since the picker showed it, it is refused.
    const std::optional<ReservedBed::Slot> slot = ReservedBed::read(Edit6->text(), Edit7->text());
    if (!slot || slot->state.isEmpty())
        return refuse(reserveButton, QStringLiteral("该房间床位不存在，请选择其它！"));
    // A bed reserved by someone else passes only if the picker named that very enquiry. With
    // displacedEnquiryNo 17, a slot showing "17" is accepted; if it shows "23" by now, the bed is
    // refused.
    const bool displaced = slot->state == QStringLiteral("预约") && displacedEnquiryNo != 0
                           && slot->occupant.trimmed() == QString::number(displacedEnquiryNo);
    if (slot->state != QStringLiteral("空闲") && !displaced)
        return refuse(reserveButton, QStringLiteral("该房间床位已被其它老人使用，请选择其它！"));
    return true;
}

// Saves in up to three steps: the enquiry's row, the mark on a displaced enquiry, and the room's
// slot. The row comes first because the slot stores its number, which a new enquiry gets only from
// the insert. A failing step returns false, and the later ones do not run.
bool TzxjdsForm::write()
{
    if (Edit5->text().trimmed().isEmpty())
        Edit5->setText(QStringLiteral("1"));
    // The values both statements use, keyed by parameter name. A blank planned date is stored as
    // Null, which the date filter of the list then treats as no date.
    QVariantMap p{{QStringLiteral("zxrq"), Dates::toDb(DateEdit1->date())},
                  {QStringLiteral("zxr"), trimmed(Edit1)},
                  {QStringLiteral("gx"), trimmed(ComboBox1)},
                  {QStringLiteral("lr"), trimmed(Edit3)},
                  {QStringLiteral("xb"), RadioButton1->isChecked() ? QStringLiteral("男") : QStringLiteral("女")},
                  {QStringLiteral("nl"), trimmed(Edit4)},
                  {QStringLiteral("zlqk"), trimmed(ComboBox2)},
                  {QStringLiteral("zxfs"), trimmed(ComboBox4)},
                  {QStringLiteral("zxyx"), trimmed(ComboBox5)},
                  {QStringLiteral("mjqd"), trimmed(ComboBox6)},
                  {QStringLiteral("jhrz"), DateEdit2->isBlank() ? QVariant() : QVariant(Dates::toDb(DateEdit2->date()))},
                  {QStringLiteral("yyfj"), trimmed(Edit6)},
                  {QStringLiteral("ch"), trimmed(Edit7)},
                  {QStringLiteral("lxfs"), trimmed(Edit2)},
                  {QStringLiteral("cf"), trimmed(ComboBox3)},
                  {QStringLiteral("cs"), Edit5->text().trimmed().toInt()},
                  {QStringLiteral("jtzz"), trimmed(Edit8)},
                  {QStringLiteral("bz"), trimmed(Edit9)},
                  {QStringLiteral("ly"), building.isEmpty() ? QStringLiteral("") : building}};
    Query q;
    if (isNew) {
        // State and receptionist are written once, at the insert. The update leaves them alone,
        // along with [入住登记] and [预约撤销], so editing cannot change them.
        p.insert({{QStringLiteral("zt"), kEnquiry}, {QStringLiteral("jdr"), currentOperator()}});
        q.setSql(QStringLiteral("insert into [咨询接待] ([状态],[咨询日期],[咨询人],[关系],[老人],[性别],[年龄],[自理情况],"
                                "[咨询方式],[咨询意向],[媒介渠道],[计划入住],[预约房间],[床号],[入住登记],[接待人],[联系方式],"
                                "[成分],[次数],[家庭住址],[备注],[楼宇],[预约撤销]) values(:zt,:zxrq,:zxr,:gx,:lr,:xb,:nl,"
                                ":zlqk,:zxfs,:zxyx,:mjqd,:jhrz,:yyfj,:ch,null,:jdr,:lxfs,:cf,:cs,:jtzz,:bz,:ly,0)"));
    } else {
        p.insert(QStringLiteral("bh"), recordNo);
        q.setSql(QStringLiteral("update [咨询接待] set [咨询日期]=:zxrq,[咨询人]=:zxr,[关系]=:gx,[老人]=:lr,[性别]=:xb,"
                                "[年龄]=:nl,[自理情况]=:zlqk,[咨询方式]=:zxfs,[咨询意向]=:zxyx,[媒介渠道]=:mjqd,"
                                "[计划入住]=:jhrz,[预约房间]=:yyfj,[床号]=:ch,[联系方式]=:lxfs,[成分]=:cf,[次数]=:cs,"
                                "[家庭住址]=:jtzz,[备注]=:bz,[楼宇]=:ly where [编号]=:bh"));
    }
    // Sets whatever p holds, so a key added above needs its placeholder in the statement, in both
    // if it is shared.
    for (auto it = p.begin(); it != p.end(); ++it)
        q.setParam(it.key(), it.value());
    if (!q.exec())
        return false;
    // The key the database gave, never the largest number: an autonumber is never reused.
    const int number = isNew ? q.lastInsertId().toInt() : recordNo;
    // The fields have not changed since validate(), so the answer is the same as there; without a
    // new reservation the work ends here.
    if (!reserving())
        return true;
    // The mark keeps deleteEffects() from trying to free the bed when the displaced enquiry is
    // deleted later.
    if (displacedEnquiryNo != 0
        && !run(QStringLiteral("update [咨询接待] set [预约撤销]=:yyqx where [编号]=:bh"),
                {{QStringLiteral("yyqx"), true}, {QStringLiteral("bh"), displacedEnquiryNo}}))
        return false;
    // The slot holds the enquiry's number as text, the form in which validate() and
    // ReservedBed::release() compare it. Without a valid bed number no slot is touched, and the
    // save still succeeds.
    const std::optional<int> bed = BedSlots::bedNumber(trimmed(Edit7));
    return !bed || BedSlots::setStateAndOccupant(trimmed(Edit6), *bed, QStringLiteral("预约"), QString::number(number));
}
