/*
 * Keeps the register of visits to residents: a list window described by listSpec, and an editor
 * for one visit. open attaches the editor to the list once and then shows the list. In the editor,
 * prepareNew sets up a blank visit arriving now and loadRow an existing one; validate checks the
 * fields, and write inserts or updates depending on isNew. write relies on validate having passed,
 * because it takes the dates and times without checking them again. The resident comes from a
 * separate picker, which hands its choice back through a callback registered in the editor's
 * constructor.
 */
#include "reception/lfdjform.h"

#include "core/rights.h"
#include "core/windowregistry.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dates.h"
#include "residents/xzlrform.h"
#include "settings/editorframe.h"

#include <QHBoxLayout>
#include <QLabel>

// Each points to the first window made of its class, and is null before that and after that window
// is destroyed.
TlfdjForm *lfdjForm = nullptr;
TlfdjsForm *lfdjsForm = nullptr;

namespace {
const QString kTimeFormat = QStringLiteral("HH:mm:ss");

QLineEdit *timeField(QWidget *owner, const char *object)
{
    auto *e = new QLineEdit(owner);
    e->setObjectName(QString::fromUtf8(object));
    // The mask allows digits only but does not demand them, so an untouched field reads "::" and
    // 99:99:99 can be typed. momentText is what turns such values away.
    e->setInputMask(QStringLiteral("00:00:00;_"));
    e->setMaximumWidth(80);
    return e;
}

// A date field and its time of day as one row.
QWidget *moment(QWidget *owner, DateEdit *date, QLineEdit *time)
{
    auto *row = new QWidget(owner);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    date->setParent(row);
    time->setParent(row);
    h->addWidget(date);
    h->addWidget(time);
    h->addStretch();
    return row;
}

// "yyyy-MM-dd HH:mm:ss" of the two fields; nothing when either holds no valid value.
std::optional<QString> momentText(const DateEdit *date, const QLineEdit *time)
{
    // A time such as 25:00:00 or one left half filled parses to an invalid QTime.
    const QTime t = QTime::fromString(time->text(), kTimeFormat);
    if (date->isBlank() || !t.isValid())
        return std::nullopt;
    return Dates::toDb(QDateTime(date->date(), t));
}

void showMoment(DateEdit *date, QLineEdit *time, const QDateTime &at)
{
    date->setDate(at.date());
    time->setText(at.time().toString(kTimeFormat));
}

QDateTime storedMoment(const QVariant &value)
{
    // The first 19 characters are exactly the pattern's length, so fractions of a second are
    // dropped. A value holding a date alone does not parse and gives an invalid moment.
    return QDateTime::fromString(value.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
}

RecordListSpec TlfdjForm::listSpec()
{
    RecordListSpec s;
    s.instanceName = QStringLiteral("lfdjForm");
    s.caption = QStringLiteral("来访登记");
    s.datasetName = QStringLiteral("ADOQ_lfdj");
    s.table = QStringLiteral("来访登记");
    s.dateField = QStringLiteral("来访时间");
    s.dateLabel = QStringLiteral("来访日期：");
    s.conditions = {ListCondition::typed({QStringLiteral("受访老人")}, QStringLiteral("受访老人："), QStringLiteral("Edit1")),
                    ListCondition::typed({QStringLiteral("来访人")}, QStringLiteral("来访人："), QStringLiteral("Edit2"))};
    // Two leading columns come before the eleven that get a width, which are as many as the export
    // fields below. With no captions given here, the position alone ties a width to its column.
    s.columns = {ColumnSpec(QString(), -1, true), ColumnSpec(QString(), -1, true)};
    for (int w : {70, 70, 60, 70, 90, 90, 60, 98, 98, 150, 70})
        s.columns.append(ColumnSpec(QString(), w));
    s.addCaption = QStringLiteral("来访");
    s.deleteQuestion = QStringLiteral("确定删除该来访信息吗？");
    s.report.title = QStringLiteral("来访登记报表");
    s.report.margins = QMarginsF(13, 10, 13, 10);
    s.report.rowHeight = 6.6;
    const QString momentFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    // The widths add up to 182.6, just within the 184 that side margins of 13 leave on paper 210
    // wide. Widening a column means narrowing another. The number of visitors, the remark and the
    // operator are exported but not printed.
    s.report.columns = {{QStringLiteral("受访老人"), QStringLiteral("受访老人"), 18.5},
                        {QStringLiteral("楼宇名称"), QStringLiteral("楼宇名称"), 18.5},
                        {QStringLiteral("房间号"), QStringLiteral("房间号"), 15.9},
                        {QStringLiteral("来访人"), QStringLiteral("来访人"), 18.5},
                        {QStringLiteral("证件号码"), QStringLiteral("证件号码"), 23.8},
                        {QStringLiteral("联系电话"), QStringLiteral("联系电话"), 23.8},
                        {QStringLiteral("来访时间"), QStringLiteral("来访时间"), 31.8, momentFormat},
                        {QStringLiteral("离开时间"), QStringLiteral("离开时间"), 31.8, momentFormat}};
    for (const char *field : {"受访老人", "楼宇名称", "房间号", "来访人", "证件号码", "联系电话", "来访人数", "来访时间",
                              "离开时间", "备注", "操作员"})
        s.exportColumns.append(ExportColumn(QString::fromUtf8(field)));
    return s;
}

// listSpec runs before the base class is constructed, so it must not use any state of the window.
TlfdjForm::TlfdjForm(QWidget *parent) : RecordListWindow(listSpec(), parent)
{
    if (!lfdjForm)
        lfdjForm = this;
}

TlfdjForm::~TlfdjForm()
{
    if (lfdjForm == this)
        lfdjForm = nullptr;
}

void TlfdjForm::open()
{
    // Later openings keep the editor already attached.
    if (!editor())
        setEditor(WindowRegistry::get<TlfdjsForm>(QStringLiteral("lfdjsForm")));
    showList();
}

TlfdjsForm::TlfdjsForm(QWidget *parent) : RecordEditor(QStringLiteral("lfdjsForm"), QStringLiteral("来访登记"), parent)
{
    auto *resident = new QWidget(this);
    auto *residentRow = new QHBoxLayout(resident);
    residentRow->setContentsMargins(0, 0, 0, 0);
    Edit1 = new QLineEdit(resident);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The name can only come from the picker, which also supplies the contract number; typing here
    // would let the two drift apart.
    Edit1->setReadOnly(true);
    Edit1->setStyleSheet(QStringLiteral("color: navy"));
    SpeedButton1 = new QToolButton(resident);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("…"));
    SpeedButton1->setToolTip(QStringLiteral("选择老人"));
    SpeedButton1->setAutoRaise(true);
    residentRow->addWidget(Edit1);
    residentRow->addWidget(SpeedButton1);
    form()->addRow(QStringLiteral("受访老人："), resident);
    Edit2 = addField<QLineEdit>(QStringLiteral("Edit2"), QStringLiteral("楼宇："));
    Edit3 = addField<QLineEdit>(QStringLiteral("Edit3"), QStringLiteral("房间号："));
    ComboBox1 = addField<QComboBox>(QStringLiteral("ComboBox1"), QStringLiteral("来访人："));
    ComboBox1->setEditable(true);
    Edit4 = addField<QLineEdit>(QStringLiteral("Edit4"), QStringLiteral("证件号："));
    Edit5 = addField<QLineEdit>(QStringLiteral("Edit5"), QStringLiteral("电话："));
    Edit6 = addField<QLineEdit>(QStringLiteral("Edit6"), QStringLiteral("来访人数："));
    DateEdit1 = new DateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    MaskEdit1 = timeField(this, "MaskEdit1");
    form()->addRow(QStringLiteral("来访时间："), moment(this, DateEdit1, MaskEdit1));
    DateEdit2 = new DateEdit(this);
    DateEdit2->setObjectName(QStringLiteral("DateEdit2"));
    MaskEdit2 = timeField(this, "MaskEdit2");
    form()->addRow(QStringLiteral("离开时间："), moment(this, DateEdit2, MaskEdit2));
    Memo1 = addField<QPlainTextEdit>(QStringLiteral("Memo1"), QStringLiteral("备注："));
    connect(SpeedButton1, &QToolButton::clicked, this, &TlfdjsForm::SpeedButton1Click);
    finishLayout(QSize(620, 348));
    // Runs when a resident is picked in visitor mode. It overwrites the name, building and room,
    // and keeps the contract number, which no field shows, for write to store.
    SetResidentPickerCaller(ResidentPickerMode::Visitor, [this](const PickedResident &r) {
        Edit1->setText(r.name);
        Edit2->setText(r.building);
        Edit3->setText(r.room);
        contractNo = r.contractNo;
        ComboBox1->clear();
        ComboBox1->addItems(r.relatives);
        // The first relative is offered as the visitor; with no relatives, -1 leaves no entry
        // selected. Another name can still be typed, as the box is editable.
        ComboBox1->setCurrentIndex(r.relatives.isEmpty() ? -1 : 0);
    });
    if (!lfdjsForm)
        lfdjsForm = this;
}

TlfdjsForm::~TlfdjsForm()
{
    // The callback captured this editor, so it has to be withdrawn before the editor is gone, or a
    // later pick would write into destroyed fields.
    SetResidentPickerCaller(ResidentPickerMode::Visitor, {});
    if (lfdjsForm == this)
        lfdjsForm = nullptr;
}

void TlfdjsForm::SpeedButton1Click()
{
    OpenResidentPicker(ResidentPickerStates(ResidentPickerMode::Visitor), ResidentPickerMode::Visitor);
}

void TlfdjsForm::prepareNew()
{
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6})
        e->clear();
    // Clearing removes the relatives of the resident picked before; the text in the edit line is
    // emptied separately.
    ComboBox1->clear();
    ComboBox1->setEditText(QString());
    Memo1->clear();
    showMoment(DateEdit1, MaskEdit1, Clock::now());
    // A new visit has no departure.
    DateEdit2->setIsoText(QString());
    MaskEdit2->clear();
    // The departure stays locked for a new visit, in step with validate, which does not ask for
    // it, and with the insert in write, which leaves the column out.
    DateEdit2->setEnabled(false);
    MaskEdit2->setEnabled(false);
}

void TlfdjsForm::loadRow(const Dataset &row)
{
    const QList<QPair<QLineEdit *, const char *>> texts = {{Edit1, "受访老人"}, {Edit2, "楼宇名称"}, {Edit3, "房间号"},
                                                           {Edit4, "证件号码"}, {Edit5, "联系电话"}, {Edit6, "来访人数"}};
    for (const auto &[edit, column] : texts)
        edit->setText(row.text(QString::fromUtf8(column)));
    // Only the stored visitor is shown; the list of relatives is filled again when a resident is
    // picked.
    ComboBox1->clear();
    ComboBox1->setEditText(row.text(QStringLiteral("来访人")));
    Memo1->setPlainText(row.text(QStringLiteral("备注")));
    const QDateTime arrived = storedMoment(row.value(QStringLiteral("来访时间")));
    DateEdit1->setIsoText(row.text(QStringLiteral("来访时间")));
    // An arrival that cannot be read leaves the time empty, so validate asks for it before the
    // record can be saved.
    MaskEdit1->setText(arrived.isValid() ? arrived.time().toString(kTimeFormat) : QString());
    // Confirming a visit without departure records the moment the editor was opened.
    const QVariant left = row.value(QStringLiteral("离开时间"));
    showMoment(DateEdit2, MaskEdit2, left.isNull() ? Clock::now() : storedMoment(left));
    // The same editor may have been locked here by prepareNew for a new visit.
    DateEdit2->setEnabled(true);
    MaskEdit2->setEnabled(true);
}

void TlfdjsForm::afterPrepare()
{
    // The resident's name is read-only, so typing can begin at the visitor.
    ComboBox1->setFocus();
}

bool TlfdjsForm::validate()
{
    // The checks run from the top of the form down and stop at the first failure, so one message
    // is shown at a time.
    if (Edit1->text().trimmed().isEmpty())
        return refuse(Edit1, QStringLiteral("请选择受访老人！"));
    if (ComboBox1->currentText().trimmed().isEmpty())
        return refuse(ComboBox1, QStringLiteral("来访人不能为空！"), Messages::Kind::Error);
    // The message is tied to the date when that is blank, otherwise to the time. The cast gives
    // both branches of the choice a common pointer type.
    if (!momentText(DateEdit1, MaskEdit1))
        return refuse(DateEdit1->isBlank() ? static_cast<QWidget *>(DateEdit1) : MaskEdit1,
                      QStringLiteral("请输入正确的来访时间！"));
    // Only an existing visit needs a departure. loadRow has filled in the present moment if none
    // was stored, so this fails only on a value that was emptied, mistyped or unreadable.
    if (!isNew && !momentText(DateEdit2, MaskEdit2))
        return refuse(DateEdit2->isBlank() ? static_cast<QWidget *>(DateEdit2) : MaskEdit2,
                      QStringLiteral("请输入正确的离开时间！"));
    return true;
}

bool TlfdjsForm::write()
{
    // These parameters are shared by both statements below, and their names must match the
    // placeholders there. The arrival is dereferenced directly, which is undefined behaviour if
    // momentText gives nothing.
    QVariantMap p{{QStringLiteral("hth"), contractNo.isEmpty() ? QStringLiteral("") : contractNo},
                  {QStringLiteral("sflr"), trimmed(Edit1)},
                  {QStringLiteral("lymc"), trimmed(Edit2)},
                  {QStringLiteral("fjh"), trimmed(Edit3)},
                  {QStringLiteral("lfr"), ComboBox1->currentText().trimmed()},
                  {QStringLiteral("zjhm"), trimmed(Edit4)},
                  {QStringLiteral("lxdh"), trimmed(Edit5)},
                  {QStringLiteral("lfrs"), trimmed(Edit6)},
                  {QStringLiteral("lfsj"), *momentText(DateEdit1, MaskEdit1)},
                  {QStringLiteral("bz"), Memo1->toPlainText().trimmed()}};
    if (isNew) {
        // The operator is recorded when the visit is entered; the update leaves that column as it
        // was.
        p.insert(QStringLiteral("czy"), currentOperator());
        return run(QStringLiteral("insert into [来访登记] ([合同号],[受访老人],[楼宇名称],[房间号],[来访人],[证件号码],[联系电话],"
                                  "[来访人数],[来访时间],[备注],[操作员]) values(:hth,:sflr,:lymc,:fjh,:lfr,:zjhm,:lxdh,:lfrs,"
                                  ":lfsj,:bz,:czy)"),
                   p);
    }
    // The departure and the record number belong to the update alone, and the number limits it to
    // the record being edited.
    p.insert({{QStringLiteral("lksj"), *momentText(DateEdit2, MaskEdit2)}, {QStringLiteral("bh"), recordNo}});
    return run(QStringLiteral("update [来访登记] set [合同号]=:hth,[受访老人]=:sflr,[楼宇名称]=:lymc,[房间号]=:fjh,[来访人]=:lfr,"
                              "[证件号码]=:zjhm,[联系电话]=:lxdh,[来访人数]=:lfrs,[来访时间]=:lfsj,[离开时间]=:lksj,[备注]=:bz "
                              "where [编号]=:bh"),
               p);
}
