/*
 * Runs the resident record window for a new admission, an admission from an enquiry or a stored
 * resident. An opener checks the right, settles the contract number, fills the controls through
 * prepare and the scratch tables through fillScratchTables, and ends in showPrepared, which sets
 * the window's state, binds the grids and shows it modally. Relatives and initial fees are edited
 * as scratch copies, through datasets that nurvoDMForm owns and hideEvent closes. The order of
 * these steps matters, because the lists must be filled before a value is chosen and the fee rows
 * must be open before their amounts are remembered.
 */
#include "residents/lrxxform.h"

#include "core/mainform.h"
#include "core/nurvodmform.h"
#include "core/rights.h"
#include "core/windowregistry.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/datasetmodel.h"
#include "platform/entryfilter.h"
#include "platform/fields.h"
#include "platform/grid/gridview.h"
#include "platform/messages.h"
#include "platform/modal.h"
#include "residents/contractnumber.h"
#include "residents/lrxxcolumns.h"
#include "residents/qsxxform.h"
#include "residents/xzfjform.h"
#include "settings/dictionaries.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace ResidentColumns;

namespace {
// Stands in for the contract number in the payment and care queries of a new resident. A drawn
// number has six digits, so this text can never equal one.
const QString kNoResident = QStringLiteral("XXXYYYZZZ");
// The scratch tables have no key of their own: rows are edited by their rowid, kept after
// the columns the grids lay out by position.
const QString kRelativesSql = QStringLiteral("select *,rowid as [rowid] from [临时老人亲属] order by rowid");
const QString kFeeItemsSql = QStringLiteral("select *,rowid as [rowid] from [临时初始费] order by rowid");
const QString kAmount = QStringLiteral("金额");
const QString kValid = QStringLiteral("有效");

// Points a scratch dataset at its query and names rowid as the key for its updates. It stays
// closed on return: fillScratchTables first replaces the rows and then opens it.
void openScratch(Dataset *scratch, const QString &sql, const QString &table)
{
    scratch->close();
    scratch->setSql(sql);
    scratch->setUpdateTable(table, {QStringLiteral("rowid")});
}

// Appends the first column of each row to the list. Existing entries stay, so the caller clears
// the list first; a failed query adds nothing.
void fillFrom(QComboBox *list, const QString &sql)
{
    Query rows;
    rows.setSql(sql);
    if (!rows.open())
        return;
    for (int r = 0; r < rows.rowCount(); ++r)
        list->addItem(rows.value(r, 0).toString());
}

// findText gives -1 when no entry matches, so a stored value that has left the list shows as no
// choice instead of as some other entry.
void choose(QComboBox *list, const QString &text)
{
    list->setCurrentIndex(list->findText(text, Qt::MatchExactly));
}

QLineEdit *readOnly(QLineEdit *e)
{
    e->setReadOnly(true);
    QPalette p = e->palette();
    p.setColor(QPalette::Text, QColor(0, 0, 128));
    e->setPalette(p);
    return e;
}
}

TlrxxForm::TlrxxForm(QWidget *parent) : FormDialog(QStringLiteral("lrxxForm"), QStringLiteral("老人详细信息"), parent)
{
    // One slot more than there are controls, so that Edit<n> and ComboBox<n> sit at index n, the
    // numbering that kTexts and kLists use. Slot 0 holds no control.
    m_edits.resize(25);
    m_combos.resize(12);
    for (int n = 1; n <= 24; ++n) {
        m_edits[n] = new QLineEdit(this);
        m_edits[n]->setObjectName(QStringLiteral("Edit%1").arg(n));
    }
    for (int n = 1; n <= 11; ++n) {
        m_combos[n] = new QComboBox(this);
        m_combos[n]->setObjectName(QStringLiteral("ComboBox%1").arg(n));
    }
    m_combos[kFreeTextList]->setEditable(true);
    // These are filled by the openers and the bed picker, not typed: contract number, operator,
    // building, room, bed and state.
    for (int n : {1, 19, 20, 21, 22, 24})
        readOnly(m_edits[n]);
    DateEdit1 = new DateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit2 = new DateEdit(this);
    DateEdit2->setObjectName(QStringLiteral("DateEdit2"));
    CurrencyEdit1 = new CurrencyEdit(this);
    CurrencyEdit1->setObjectName(QStringLiteral("CurrencyEdit1"));
    CurrencyEdit2 = new CurrencyEdit(this);
    CurrencyEdit2->setObjectName(QStringLiteral("CurrencyEdit2"));
    RadioButton1 = new QRadioButton(QStringLiteral("男"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("女"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // Tab "老人信息": a top strip and five group boxes.
    auto *record = new QWidget;
    auto *recordLayout = new QVBoxLayout(record);
    auto *strip = new QHBoxLayout;
    strip->addWidget(new QLabel(QStringLiteral("合同号：")));
    strip->addWidget(m_edits[1]);
    strip->addWidget(new QLabel(QStringLiteral("状态：")));
    strip->addWidget(m_edits[24]);
    strip->addWidget(new QLabel(QStringLiteral("媒介渠道：")));
    strip->addWidget(m_combos[1]);
    recordLayout->addLayout(strip);
    // Gives the box and its form together: the rows go into the form now, while the box is placed
    // in the grid further down, which also gives it its parent.
    auto group = [](const QString &caption) {
        auto *box = new QGroupBox(caption);
        return std::pair{box, new QFormLayout(box)};
    };
    auto [basic, basicForm] = group(QStringLiteral("基本情况"));
    basicForm->addRow(QStringLiteral("姓名："), m_edits[2]);
    auto *sex = new QHBoxLayout;
    sex->addWidget(RadioButton1);
    sex->addWidget(RadioButton2);
    basicForm->addRow(QStringLiteral("性别："), sex);
    basicForm->addRow(QStringLiteral("出生日期："), DateEdit2);
    basicForm->addRow(QStringLiteral("民族："), m_combos[3]);
    basicForm->addRow(QStringLiteral("身份证号："), m_edits[4]);
    basicForm->addRow(QStringLiteral("户籍："), m_edits[6]);
    basicForm->addRow(QStringLiteral("卡号："), m_edits[3]);
    basicForm->addRow(QStringLiteral("手机："), m_edits[5]);
    basicForm->addRow(QStringLiteral("信仰："), m_combos[2]);
    basicForm->addRow(QStringLiteral("政治面貌："), m_combos[4]);
    basicForm->addRow(QStringLiteral("本人成分："), m_combos[5]);
    basicForm->addRow(QStringLiteral("医疗保险："), m_combos[11]);
    auto [health, healthForm] = group(QStringLiteral("健康状况"));
    healthForm->addRow(QStringLiteral("自理情况："), m_combos[6]);
    healthForm->addRow(QStringLiteral("神智："), m_combos[7]);
    healthForm->addRow(QStringLiteral("脉搏："), m_edits[7]);
    healthForm->addRow(QStringLiteral("血压："), m_edits[8]);
    healthForm->addRow(QStringLiteral("过敏药物："), m_edits[9]);
    healthForm->addRow(QStringLiteral("主要疾病："), m_combos[8]);
    healthForm->addRow(QStringLiteral("主治医院："), m_edits[10]);
    healthForm->addRow(QStringLiteral("主治医师："), m_edits[11]);
    healthForm->addRow(QStringLiteral("医院电话："), m_edits[13]);
    healthForm->addRow(QStringLiteral("现在病史："), m_edits[12]);
    auto [recent, recentForm] = group(QStringLiteral("老人近况"));
    recentForm->addRow(QStringLiteral("饮食特点："), m_edits[14]);
    recentForm->addRow(QStringLiteral("性格心理："), m_edits[15]);
    recentForm->addRow(QStringLiteral("嗜好："), m_edits[16]);
    recentForm->addRow(QStringLiteral("特殊要求："), m_edits[17]);
    recentForm->addRow(QStringLiteral("异常表现："), m_edits[18]);
    auto [admin, adminForm] = group(QStringLiteral("管理信息"));
    adminForm->addRow(QStringLiteral("入住日期："), DateEdit1);
    adminForm->addRow(QStringLiteral("护理级别："), m_combos[kLevelList]);
    adminForm->addRow(QStringLiteral("床位标准："), CurrencyEdit1);
    adminForm->addRow(QStringLiteral("月费用："), CurrencyEdit2);
    adminForm->addRow(QStringLiteral("护理员："), m_combos[kCarerList]);
    adminForm->addRow(QStringLiteral("办理人："), m_edits[19]);
    adminForm->addRow(QStringLiteral("楼宇："), m_edits[20]);
    adminForm->addRow(QStringLiteral("房间："), m_edits[21]);
    adminForm->addRow(QStringLiteral("床位："), m_edits[22]);
    auto [other, otherForm] = group(QStringLiteral("其它说明"));
    otherForm->addRow(m_edits[23]);
    auto *boxes = new QGridLayout;
    // Basic and administrative data take both rows at the sides; health and recent condition share
    // the middle column.
    boxes->addWidget(basic, 0, 0, 2, 1);
    boxes->addWidget(health, 0, 1);
    boxes->addWidget(recent, 1, 1);
    boxes->addWidget(admin, 0, 2, 2, 1);
    recordLayout->addLayout(boxes);
    recordLayout->addWidget(other);
    PageControl1->addTab(record, QStringLiteral("老人信息"));

    auto grid = [this](const char *name) {
        auto *g = new QTableView(this);
        g->setObjectName(QString::fromLatin1(name));
        return g;
    };
    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a Qt dialog respond to Enter by default. Here Enter moves the focus, so
        // it must not press a button on the way.
        b->setAutoDefault(false);
        return b;
    };
    DBGrid1 = grid("DBGrid1");
    DBGrid2 = grid("DBGrid2");
    DBGrid3 = grid("DBGrid3");
    DBGrid4 = grid("DBGrid4");
    BitBtn4 = button("BitBtn4", QStringLiteral("增加"));
    BitBtn5 = button("BitBtn5", QStringLiteral("修改"));
    BitBtn6 = button("BitBtn6", QStringLiteral("删除"));
    auto *relatives = new QWidget;
    auto *relativesLayout = new QVBoxLayout(relatives);
    auto *relativeButtons = new QHBoxLayout;
    for (QPushButton *b : {BitBtn4, BitBtn5, BitBtn6})
        relativeButtons->addWidget(b);
    relativeButtons->addStretch();
    relativesLayout->addLayout(relativeButtons);
    relativesLayout->addWidget(DBGrid1);
    PageControl1->addTab(relatives, QStringLiteral("亲属信息"));
    auto *fees = new QWidget;
    auto *feesLayout = new QVBoxLayout(fees);
    feesLayout->addWidget(DBGrid2);
    auto *note = new QLabel(QStringLiteral("注：有效的初始费在“备用金缴费”或“入住缴费”中收取。"));
    note->setStyleSheet(QStringLiteral("color: red"));
    feesLayout->addWidget(note);
    PageControl1->addTab(fees, QStringLiteral("入住初始费"));
    PageControl1->addTab(DBGrid3, QStringLiteral("缴费情况"));
    PageControl1->addTab(DBGrid4, QStringLiteral("护理记录"));

    BitBtn1 = button("BitBtn1", QStringLiteral("保存返回"));
    BitBtn2 = button("BitBtn2", QStringLiteral("选择床位"));
    BitBtn3 = button("BitBtn3", QStringLiteral("取消返回"));
    auto *pageLayout = new QVBoxLayout;
    pageLayout->addWidget(PageControl1);
    layOutWithButtons(pageLayout, {BitBtn1, BitBtn2, BitBtn3});

    connect(BitBtn1, &QPushButton::clicked, this, &TlrxxForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TlrxxForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TlrxxForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TlrxxForm::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TlrxxForm::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TlrxxForm::BitBtn6Click);
    // A double click does the same as BitBtn5: the dataset's current row decides which relative is
    // edited, not the clicked index.
    connect(DBGrid1, &QTableView::doubleClicked, this, &TlrxxForm::BitBtn5Click);
    // Only the operator's choice fills the fees: an opener choosing the stored level does not.
    connect(m_combos[kLevelList], &QComboBox::activated, this, &TlrxxForm::ComboBox9Change);
    // The strip above the record holds the number, the state and a pick list: the window
    // opens in the name, the first thing typed. Enter leaves the grids too.
    EnterMovesFocus::install(this, m_edits[2], true);
    fixSize();

    // The picker returns its choice through this callback, which only changes the window: the
    // three place fields and displacedEnquiryNo. The callback holds the window's pointer, so the
    // destructor has to withdraw it.
    SetBedPickerCaller(BedPickerMode::ResidentRecord, [this](const BedChoice &choice) {
        m_edits[20]->setText(choice.building);
        m_edits[21]->setText(choice.room);
        m_edits[22]->setText(QString::number(choice.bed));
        displacedEnquiryNo = choice.displacedEnquiryNo;
    });
}

TlrxxForm::~TlrxxForm()
{
    // Without this the registered callback would keep a pointer to a destroyed window.
    SetBedPickerCaller(BedPickerMode::ResidentRecord, {});
}

// Binds the four datasets to their grids. showPrepared calls it on each opening, after the scratch
// tables are open and initialFeesPaid is set, because the remembered amounts and the editable fee
// columns are taken from them.
void TlrxxForm::layOutGrids()
{
    Dataset *relatives = nurvoDMForm->ADODS_tmplrqs;
    Dataset *fees = nurvoDMForm->ADODS_tmpcsf;
    bindGrid(DBGrid1, relatives);
    applyGridLook(DBGrid1, GridLookOptions().selectRows());
    // The specs go by position: the seven copied columns of a relative, then the time stamp and
    // the rowid. A change of the scratch table's columns must be followed here.
    layoutColumns(DBGrid1, {ColumnSpec({}, 70), ColumnSpec({}, 70), ColumnSpec({}, 90), ColumnSpec({}, 120),
                            ColumnSpec({}, 120), ColumnSpec({}, 150), ColumnSpec({}, 180), ColumnSpec({}, -1, true),
                            ColumnSpec({}, -1, true)});
    DatasetModel *feeModel = bindGrid(DBGrid2, fees);
    // Once the initial fees are paid no field is listed as editable; before that the amount, the
    // valid mark and the note are. The model and the grid look get the same list so that they
    // agree.
    const QStringList editable = initialFeesPaid ? QStringList() : QStringList{kAmount, kValid, QStringLiteral("说明")};
    feeModel->setEditableFields(editable);
    applyGridLook(DBGrid2, GridLookOptions().withCheckBoxes().editable(editable));
    layoutColumns(DBGrid2, {ColumnSpec({}, 60), ColumnSpec({}, 130), ColumnSpec({}, 60), ColumnSpec({}, 60),
                            ColumnSpec({}, 50), ColumnSpec({}, 218), ColumnSpec({}, -1, true), ColumnSpec({}, -1, true)});
    // Remembers the last accepted amount of each fee row by row number, so that checkAmount has
    // something to restore. This relies on rows keeping their positions while the window is open;
    // no button here adds or removes a fee item.
    m_amounts.clear();
    for (int r = 0; r < fees->rowCount(); ++r)
        m_amounts.append(fees->value(r, kAmount));
    // The model is the connection's context, so the connection ends when that model is destroyed.
    connect(fees, &Dataset::rowChanged, feeModel, [this](int row) { checkAmount(row); });
    bindGrid(DBGrid3, nurvoDMForm->ADOQ_lrjfmx);
    applyGridLook(DBGrid3, GridLookOptions().selectRows());
    layoutFields(DBGrid3, {FieldSpec(QStringLiteral("编号"), -1, true), FieldSpec(QStringLiteral("合同号"), -1, true),
                           FieldSpec(QStringLiteral("缴费单号"), -1, true), FieldSpec(QStringLiteral("日期"), 80),
                           FieldSpec(QStringLiteral("类型"), 80), FieldSpec(QStringLiteral("状态"), 60),
                           FieldSpec(QStringLiteral("老人"), -1, true), FieldSpec(kAmount, 80),
                           FieldSpec(QStringLiteral("操作员"), -1, true), FieldSpec(QStringLiteral("说明"), 279),
                           FieldSpec(QStringLiteral("费用名称"), -1, true)});
    bindGrid(DBGrid4, nurvoDMForm->ADOQ_lrhl);
    applyGridLook(DBGrid4, GridLookOptions().selectRows());
    layoutColumns(DBGrid4, {ColumnSpec({}, -1, true), ColumnSpec({}, -1, true), ColumnSpec({}, 81),
                            ColumnSpec({}, -1, true), ColumnSpec({}, 150), ColumnSpec({}, 350)});
}

// The amount check of the fee items: what is not an amount is refused and the amount comes back.
void TlrxxForm::checkAmount(int row)
{
    Dataset *fees = nurvoDMForm->ADODS_tmpcsf;
    // Only rows present when the grids were laid out have a remembered amount; for another row
    // there is nothing to go back to.
    if (row < 0 || row >= m_amounts.size())
        return;
    const QVariant now = fees->value(row, kAmount);
    const std::optional<Money> amount = Money::fromVariant(now);
    // An accepted amount becomes the one a later bad entry falls back to: with 500 changed to 600
    // and then to "abc", 600 comes back.
    if (amount) {
        m_amounts[row] = now;
        return;
    }
    Messages::warning(QStringLiteral("当前输入内容不是金额，请重新输入！"));
    // The bad entry has already reached the dataset, so undoing it takes an edit and a post of its
    // own, on the changed row and not on whichever row is current.
    if (fees->setCurrentRow(row) && fees->edit()) {
        fees->setValue(kAmount, m_amounts[row]);
        fees->post();
    }
}

// Copies the bed fee and the total of the chosen care level into the two money fields, replacing
// what was there. With no level chosen, a failed query or no match, both fields keep their
// amounts.
void TlrxxForm::ComboBox9Change()
{
    const QString level = m_combos[kLevelList]->currentText().trimmed();
    if (level.isEmpty())
        return;
    Query found;
    found.setSql(TnurvoDMForm::fixedSql(QStringLiteral("ADOQ_hljbxx")));
    found.setParam(QStringLiteral("hljb"), level);
    if (!found.open() || found.isEmpty())
        return;
    CurrencyEdit1->setMoney(Money::fromVariantOrZero(found.value(QStringLiteral("床位费"))));
    CurrencyEdit2->setMoney(Money::fromVariantOrZero(found.value(QStringLiteral("合计"))));
}

// Prepares the relative editor for adding or for changing the current row, and shows it. It writes
// nothing itself; isNew tells the editor which of the two cases it has.
void TlrxxForm::openRelativeEditor(bool adding)
{
    auto *editor = WindowRegistry::get<TqsxxForm>(QStringLiteral("qsxxForm"));
    Dataset *relatives = nurvoDMForm->ADODS_tmplrqs;
    // Changing needs a current row, while adding also works on an empty list.
    if (!editor || (!adding && (!relatives->isOpen() || relatives->isEmpty())))
        return;
    // The list is refilled before choose runs, since only an entry already in it can be selected.
    editor->ComboBox1->clear();
    FillDictionaryList(editor->ComboBox1, QStringLiteral("与老人关系"));
    QLineEdit *fields[] = {editor->Edit1, editor->Edit2, editor->Edit3, editor->Edit4, editor->Edit5, editor->Edit6};
    if (adding) {
        editor->ComboBox1->setCurrentIndex(editor->ComboBox1->count() > 0 ? 0 : -1);
        for (QLineEdit *e : fields)
            e->clear();
    } else {
        choose(editor->ComboBox1, relatives->text(QStringLiteral("关系")));
        // Runs parallel to fields: index 1, for example, puts 联系电话 into Edit2. Both arrays must
        // keep the same order.
        const char16_t *columns[] = {u"姓名", u"联系电话", u"身份证号", u"工作单位", u"住址", u"备注"};
        for (int i = 0; i < 6; ++i)
            fields[i]->setText(relatives->text(QString::fromUtf16(columns[i])));
    }
    editor->isNew = adding;
    Modal::exec(editor);
}

void TlrxxForm::BitBtn4Click()
{
    openRelativeEditor(true);
}

void TlrxxForm::BitBtn5Click()
{
    openRelativeEditor(false);
}

void TlrxxForm::BitBtn6Click()
{
    Dataset *relatives = nurvoDMForm->ADODS_tmplrqs;
    if (!relatives->isOpen() || relatives->isEmpty())
        return;
    // This removes the row from the scratch copy; the click does not touch [老人亲属].
    if (Messages::question(QStringLiteral("确定删除该人员吗？")))
        relatives->remove();
}

void TlrxxForm::BitBtn2Click()
{
    OpenBedPicker(BedPickerMode::ResidentRecord);
}

void TlrxxForm::BitBtn1Click()
{
    // When save fails the window stays open, with the entries still in it.
    if (save())
        accept();
}

void TlrxxForm::BitBtn3Click()
{
    reject();
}

// Saving, cancelling and closing by the title bar all hide the window, so this one place closes
// the shared datasets for each of them.
void TlrxxForm::hideEvent(QHideEvent *event)
{
    for (Dataset *d : {nurvoDMForm->ADODS_tmplrqs, nurvoDMForm->ADODS_tmpcsf, nurvoDMForm->ADOQ_lrjfmx, nurvoDMForm->ADOQ_lrhl})
        d->close();
    FormDialog::hideEvent(event);
}

namespace {
// The lists, the controls and the scratch tables for a new resident or the stored one.
void prepare(TlrxxForm *w, const Dataset *resident)
{
    // A null resident means a new record. stored then gives empty text for every column, which
    // lets the loops below serve both cases.
    const bool isNew = !resident;
    auto stored = [resident](const QString &column) { return resident ? resident->text(column) : QString(); };
    // A list comes from its dictionary, from the care levels or from the employees. For a stored
    // resident the whole employee table is offered, so that choose still finds a carer whom the
    // statement for new residents may leave out.
    for (const ListColumn &list : kLists) {
        QComboBox *box = w->combo(list.combo);
        box->clear();
        if (list.dictionary)
            FillDictionaryList(box, QString::fromUtf16(list.dictionary));
        else if (list.combo == kLevelList)
            fillFrom(box, QStringLiteral("select [护理级别] from [护理级别信息]"));
        else
            fillFrom(box, isNew ? TnurvoDMForm::fixedSql(QStringLiteral("ADODS_yxygxx"))
                                : QStringLiteral("select [姓名] from [员工信息]"));
        // The typed list takes the stored text even if the dictionary lacks it. For a new resident
        // the dictionary lists start on their first entry, while care level and carer start with
        // no choice.
        if (list.combo == kFreeTextList)
            box->setEditText(stored(QString::fromUtf16(list.column)));
        else if (!isNew)
            choose(box, stored(QString::fromUtf16(list.column)));
        else
            box->setCurrentIndex(list.dictionary && box->count() > 0 ? 0 : -1);
    }
    for (const TextColumn &text : kTexts)
        w->edit(text.edit)->setText(stored(QString::fromUtf16(text.column)));
    // A new record is signed with the current operator; a stored one keeps the person who handled
    // it, whoever opens it now.
    w->edit(19)->setText(isNew ? currentOperator() : stored(QStringLiteral("办理人")));
    w->edit(20)->setText(stored(QStringLiteral("楼宇")));
    w->edit(21)->setText(stored(QStringLiteral("房间")));
    w->edit(22)->setText(stored(QStringLiteral("床位")));
    w->edit(24)->setText(isNew ? QStringLiteral("试住") : stored(QStringLiteral("状态")));
    if (isNew) {
        w->DateEdit1->setIsoText(Dates::isoDate(Clock::today()));
        w->DateEdit2->setIsoText(Dates::isoDate(Clock::today()));
    } else {
        w->DateEdit1->setIsoText(resident->text(QStringLiteral("入住日期")));
        w->DateEdit2->setIsoText(resident->text(QStringLiteral("出生日期")));
    }
    // A new record starts as male. A stored one is male only when the text is exactly 男, so an
    // empty value selects the other button.
    const bool male = isNew || stored(QStringLiteral("性别")) == QStringLiteral("男");
    w->RadioButton1->setChecked(male);
    w->RadioButton2->setChecked(!male);
    // resident is null for a new record, so isNew has to be tested before its value is read.
    w->CurrencyEdit1->setMoney(isNew ? Money() : Money::fromVariantOrZero(resident->value(QStringLiteral("床位费"))));
    w->CurrencyEdit2->setMoney(isNew ? Money() : Money::fromVariantOrZero(resident->value(QStringLiteral("月费用"))));
}

// Replaces the rows of both scratch tables with those of one contract and opens the four datasets
// behind the grids. The copied columns carry no contract number, so rows left from an earlier
// opening could not be told apart; the tables are therefore emptied before they are filled.
void fillScratchTables(const QString &contract, bool isNew)
{
    // Taken once, so that all rows copied in this opening carry the same time.
    const QString now = Dates::toDb(Clock::now());
    Dataset *relatives = nurvoDMForm->ADODS_tmplrqs;
    openScratch(relatives, kRelativesSql, QStringLiteral("临时老人亲属"));
    Query clear;
    clear.setSql(QStringLiteral("delete from [临时老人亲属]"));
    clear.exec();
    // A new resident has no stored relatives. The table stays empty here, and
    // OpenResidentRecordForEnquiry adds the enquirer afterwards.
    if (!isNew) {
        Query copy;
        // The values are matched to the scratch table by position, with the time last. Copying in
        // the order of [编号] also gives the rowid order by which the grid's query sorts.
        copy.setSql(QStringLiteral("insert into [临时老人亲属] select [姓名],[关系],[联系电话],[身份证号],[工作单位],[住址],"
                                   "[备注],:sj from [老人亲属] where [合同号]=:hth order by [编号]"));
        copy.setParam(QStringLiteral("hth"), contract);
        copy.setParam(QStringLiteral("sj"), now);
        copy.exec();
    }
    relatives->open();
    Dataset *fees = nurvoDMForm->ADODS_tmpcsf;
    openScratch(fees, kFeeItemsSql, QStringLiteral("临时初始费"));
    clear.setSql(QStringLiteral("delete from [临时初始费]"));
    clear.exec();
    Query copy;
    // A new resident receives the standard fee items, each marked valid by the constant 1. A
    // stored resident receives the items saved under the contract with their own marks, and only
    // that statement has a contract parameter to set.
    if (isNew) {
        copy.setSql(QStringLiteral("insert into [临时初始费] select [编码],[项目],[出院退款],[金额],1,[说明],:sj "
                                   "from [初始费用信息] order by [编码]"));
    } else {
        copy.setSql(QStringLiteral("insert into [临时初始费] select [编码],[项目],[出院退款],[金额],[有效],[说明],:sj "
                                   "from [老人初始费] where [合同号]=:hth order by [编码]"));
        copy.setParam(QStringLiteral("hth"), contract);
    }
    copy.setParam(QStringLiteral("sj"), now);
    copy.exec();
    fees->open();
    for (Dataset *detail : {nurvoDMForm->ADOQ_lrjfmx, nurvoDMForm->ADOQ_lrhl}) {
        // Closed before the parameter changes, so that opening runs the query for this contract.
        detail->close();
        detail->setParam(QStringLiteral("hth"), isNew ? kNoResident : contract);
        detail->open();
    }
}
}

namespace {
// The preparation every opener ends with: the fields, the scratch tables, the grids, the
// buttons by state, the first tab; then the window is shown.
void showPrepared(TlrxxForm *w, const QString &contract, int callerMode, const Dataset *resident,
                  std::function<void(const QString &)> afterSave)
{
    const bool isNew = !resident;
    w->edit(1)->setText(contract);
    const QString state = isNew ? QStringLiteral("试住") : resident->text(QStringLiteral("状态"));
    w->callerMode = callerMode;
    w->isNew = isNew;
    // Has to be set before layOutGrids, which decides from it whether the fee items can be edited.
    w->initialFeesPaid = !isNew && resident->value(QStringLiteral("初始费")).toBool();
    // The room and bed at opening are kept apart because the picker overwrites the fields. They
    // are empty for each new record, even when an enquiry has already put its reserved bed into
    // the fields.
    w->oldRoom = isNew ? QString() : resident->text(QStringLiteral("房间"));
    w->oldBed = isNew ? QString() : resident->text(QStringLiteral("床位"));
    // Clears what an earlier opening left; the picker's callback sets it again only if a bed is
    // chosen this time.
    w->displacedEnquiryNo = 0;
    w->afterSave = std::move(afterSave);
    w->layOutGrids();
    // In these four states neither saving nor choosing a bed is possible. In 结算 the record can
    // still be saved, but its bed can no longer be changed.
    const bool viewOnly = QStringList{QStringLiteral("退住"), QStringLiteral("转院"), QStringLiteral("死亡"),
                                      QStringLiteral("作废")}
                              .contains(state);
    w->BitBtn1->setEnabled(!viewOnly);
    w->BitBtn2->setEnabled(!viewOnly && state != QStringLiteral("结算"));
    w->PageControl1->setCurrentIndex(0);
    Modal::exec(w);
}
}

// Takes a new resident, the current row of the caller's list, or the resident shown on the
// dashboard, who is read from the database by contract number. Each refusal returns before the
// controls or the scratch tables are changed.
void OpenResidentRecord(bool isNew, int callerMode, const Dataset *list, std::function<void(const QString &)> afterSave)
{
    const QString right = isNew ? QStringLiteral("增加老人信息") : QStringLiteral("修改老人信息");
    if (!RequireRight(right, right))
        return;
    auto *w = WindowRegistry::get<TlrxxForm>(QStringLiteral("lrxxForm"));
    if (!w)
        return;
    const Dataset *resident = nullptr;
    // Declared outside the branch because resident may point to it until the end of the function.
    Query stored;
    if (!isNew && callerMode == TlrxxForm::FromResidentList) {
        if (!list || !list->isOpen() || list->isEmpty())
            return;
        resident = list;
    } else if (!isNew) {
        // The label's text is used as the contract number. A missing main window counts as no
        // resident chosen.
        const QString shown = mainForm ? mainForm->dashboardLabel(25)->text() : QString();
        if (shown.isEmpty()) {
            Messages::warning(QStringLiteral("请首先选择老人！"));
            return;
        }
        stored.setSql(TnurvoDMForm::fixedSql(QStringLiteral("ADOQ_lrxxhth")));
        stored.setParam(QStringLiteral("hth"), shown);
        if (!stored.open() || stored.isEmpty())
            return;
        resident = &stored;
    }
    QString contract;
    if (isNew) {
        // The number is drawn before anything is filled. A refusal has already been shown by
        // NextContractNumber, so none is added here.
        const std::optional<QString> next = NextContractNumber();
        if (!next)
            return;
        contract = *next;
    } else {
        contract = resident->text(QStringLiteral("合同号"));
    }
    prepare(w, resident);
    fillScratchTables(contract, isNew);
    // Removes the number that an earlier admission from an enquiry may have left in the window.
    w->enquiryNo = 0;
    showPrepared(w, contract, callerMode, resident, std::move(afterSave));
}

// Opens the window as a new admission with the data of the enquiry's current row filled in. It
// needs the same right as any new resident and draws a number in the same way.
void OpenResidentRecordForEnquiry(const Dataset &enquiry, std::function<void(const QString &)> afterSave)
{
    const QString right = QStringLiteral("增加老人信息");
    if (!RequireRight(right, right))
        return;
    auto *w = WindowRegistry::get<TlrxxForm>(QStringLiteral("lrxxForm"));
    if (!w || !enquiry.isOpen() || enquiry.isEmpty())
        return;
    const std::optional<QString> contract = NextContractNumber();
    if (!contract)
        return;
    // Comes before the enquiry's values, because prepare resets the fields and fills the lists
    // that choose searches. A value missing from its list replaces the default first entry with no
    // choice.
    prepare(w, nullptr);
    w->edit(2)->setText(enquiry.text(QStringLiteral("老人")));
    w->edit(20)->setText(enquiry.text(QStringLiteral("楼宇")));
    w->edit(21)->setText(enquiry.text(QStringLiteral("预约房间")));
    w->edit(22)->setText(enquiry.text(QStringLiteral("床号")));
    w->edit(23)->setText(enquiry.text(QStringLiteral("备注")));
    choose(w->combo(1), enquiry.text(QStringLiteral("媒介渠道")));
    choose(w->combo(5), enquiry.text(QStringLiteral("成分")));
    choose(w->combo(6), enquiry.text(QStringLiteral("自理情况")));
    const bool male = enquiry.text(QStringLiteral("性别")) == QStringLiteral("男");
    w->RadioButton1->setChecked(male);
    w->RadioButton2->setChecked(!male);
    // Empties the relatives, so it has to run before the enquirer is inserted.
    fillScratchTables(*contract, true);
    Query enquirer;
    // The values follow the column order of the scratch table: the enquirer's name, relation and
    // phone come first and the time last.
    enquirer.setSql(QStringLiteral("insert into [临时老人亲属] values(:xm,:gx,:lxdh,'','','','',:sj)"));
    enquirer.setParam(QStringLiteral("xm"), enquiry.text(QStringLiteral("咨询人")));
    enquirer.setParam(QStringLiteral("gx"), enquiry.text(QStringLiteral("关系")));
    enquirer.setParam(QStringLiteral("lxdh"), enquiry.text(QStringLiteral("联系方式")));
    enquirer.setParam(QStringLiteral("sj"), Dates::toDb(Clock::now()));
    enquirer.exec();
    // fillScratchTables opened this dataset before the enquirer's row existed, so it is opened
    // again after the insert and before the grids are laid out.
    nurvoDMForm->ADODS_tmplrqs->open();
    w->enquiryNo = enquiry.value(QStringLiteral("编号")).toInt();
    // Passing no resident makes this a new record: state 试住, no old room or bed, and initial fees
    // that can still be edited.
    showPrepared(w, *contract, TlrxxForm::FromEnquiry, nullptr, std::move(afterSave));
}
