/*
 * Runs the settlement of a resident's charges, from showing the prepared charge list to saving the
 * payment and previewing the receipt. open() fills the boxes and adapts tabs, buttons and state
 * choices to the mode. Each change to a charge line makes the amount due be summed again from the
 * scratch table, which in turn resets discount, received amount and change. Saving gathers the
 * boxes and lines into one request, has it checked and confirmed, and stores it. The charge
 * datasets belong to the shared data module, so they must stay open until the receipt has been
 * prepared and are closed on leaving.
 */
#include "charges/yjform.h"

#include "charges/feeline.h"
#include "charges/sfreportform.h"
#include "core/nurvodmform.h"
#include "core/rights.h"
#include "core/userinfoform.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/datasetmodel.h"
#include "platform/dates.h"
#include "platform/grid/gridview.h"
#include "platform/messages.h"
#include "platform/modal.h"

#include <QCloseEvent>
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

TyjForm *yjForm = nullptr;

namespace {
// Only lines marked 交款 count towards the amount due; deferred (挂账) and waived (免除) lines stay in
// the list but add nothing.
const QString kDueSql = QStringLiteral("select sum([金额]) from [临时缴费明细] where [状态]='交款'");
const QString kPaid = QStringLiteral("交款");

// Modes 5 to 8 repeat the behaviour of 1 to 4, so each of these tests names a mode together with
// the one four higher. Mode 0, the value before open(), satisfies none of them.
bool hasMonthsToAppend(int mode) { return mode == 2 || mode == 3 || mode == 6 || mode == 7; }
bool showsTabs(int mode) { return mode == 3 || mode == 4 || mode == 7 || mode == 8; }
bool isAdmission(int mode) { return mode == 2 || mode == 6; }

// The buttons' row: fixed left edges, as the operator finds 缴费保存 and 放弃返回 in every mode.
constexpr int kButtonWidth = 100;
constexpr int kAppendLeft = 170;
// Right edge of the widest arrangement: the last button starts at 290 and is 100 wide, which ends
// at 390. A new left edge or button width must be carried over here, or the balance box may
// overlap the buttons.
constexpr int kButtonsRight = 390;

// The left edges of 缴费保存 and 放弃返回; where 追加月费用 is offered it stands between them.
std::pair<int, int> buttonLefts(int mode)
{
    // With three buttons the row runs 50-150, 170-270 and 290-390, leaving gaps of 20. With two it
    // runs 90-190 and 250-350.
    return hasMonthsToAppend(mode) ? std::pair{50, 290} : std::pair{90, 250};
}

QLineEdit *moneyBox(QWidget *parent, const char *name, bool readOnly, const QString &style)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(readOnly);
    box->setAlignment(Qt::AlignRight);
    box->setStyleSheet(style);
    if (readOnly)
        box->setFrame(false);
    return box;
}

// Text that is not an amount counts as zero. Where that difference matters, as for the discount on
// saving, the caller must parse the box itself.
Money boxAmount(const QLineEdit *box) { return Money::parse(box->text().trimmed()).value_or(Money()); }
}

TyjForm::TyjForm(QWidget *parent) : FormDialog(QStringLiteral("yjForm"), QStringLiteral("费用结算"), parent)
{
    GroupBox1 = new QGroupBox(QStringLiteral("结算信息"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *info = new QGridLayout(GroupBox1);
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(GroupBox1);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    for (QLineEdit *e : {Edit1, Edit2}) {
        e->setReadOnly(true);
        e->setStyleSheet(QStringLiteral("color: navy;"));
    }
    CurrencyEdit1 = moneyBox(GroupBox1, "CurrencyEdit1", true, QStringLiteral("color: red; font-weight: bold;"));
    CurrencyEdit2 = moneyBox(GroupBox1, "CurrencyEdit2", false, QStringLiteral("font-weight: bold;"));
    CurrencyEdit3 = moneyBox(GroupBox1, "CurrencyEdit3", false, QStringLiteral("font-weight: bold;"));
    CurrencyEdit4 = moneyBox(GroupBox1, "CurrencyEdit4", true, QStringLiteral("color: blue; font-weight: bold;"));
    const QList<QPair<QString, QLineEdit *>> boxes = {
        {QStringLiteral("合同号："), Edit1},        {QStringLiteral("老人："), Edit2},
        {QStringLiteral("应收："), CurrencyEdit1}, {QStringLiteral("优惠："), CurrencyEdit2},
        {QStringLiteral("实收："), CurrencyEdit3}, {QStringLiteral("找零："), CurrencyEdit4}};
    // Two label and box pairs stand in each row: columns 0 and 2 take the labels, 1 and 3 the
    // boxes. For i = 3 (优惠) the label goes to row 1, column 2 and its box to column 3.
    for (int i = 0; i < boxes.size(); ++i) {
        info->addWidget(new QLabel(boxes[i].first, GroupBox1), i / 2, (i % 2) * 2);
        info->addWidget(boxes[i].second, i / 2, (i % 2) * 2 + 1);
    }

    GroupBox2 = new QGroupBox(QStringLiteral("支付方式"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *kinds = new QVBoxLayout(GroupBox2);
    RadioButton1 = new QRadioButton(QStringLiteral("现金"), GroupBox2);
    RadioButton2 = new QRadioButton(QStringLiteral("刷卡"), GroupBox2);
    RadioButton3 = new QRadioButton(QStringLiteral("老人银行"), GroupBox2);
    RadioButton4 = new QRadioButton(QStringLiteral("转账"), GroupBox2);
    int n = 0;
    for (QRadioButton *r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) {
        r->setObjectName(QStringLiteral("RadioButton%1").arg(++n));
        kinds->addWidget(r);
    }

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto makeGrid = [this](const char *name) {
        auto *view = new QTableView;
        view->setObjectName(QString::fromLatin1(name));
        return view;
    };
    DBGrid1 = makeGrid("DBGrid1");
    DBGrid2 = makeGrid("DBGrid2");
    DBGrid3 = makeGrid("DBGrid3");
    PageControl1->addTab(DBGrid1, QStringLiteral("缴费明细"));
    PageControl1->addTab(DBGrid2, QStringLiteral("特殊费用明细"));
    auto *leavePage = new QWidget;
    auto *leaveLayout = new QVBoxLayout(leavePage);
    leaveLayout->setContentsMargins(0, 0, 0, 0);
    leaveLayout->addWidget(DBGrid3, 1);
    Panel1 = new QLabel(QStringLiteral("    注：只显示已销假的记录"), leavePage);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setStyleSheet(QStringLiteral("color: red;"));
    leaveLayout->addWidget(Panel1);
    PageControl1->addTab(leavePage, QStringLiteral("请假情况"));

    BitBtn1 = new QPushButton(QStringLiteral("缴费保存"), this);
    BitBtn2 = new QPushButton(QStringLiteral("追加月费用"), this);
    BitBtn3 = new QPushButton(QStringLiteral("放弃返回"), this);
    n = 0;
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3}) {
        b->setObjectName(QStringLiteral("BitBtn%1").arg(++n));
        // In a Qt dialog an auto-default button can be pressed by the Enter key, so without this
        // Enter in an amount box could start a save.
        b->setAutoDefault(false);
    }
    CurrencyEdit5 = moneyBox(this, "CurrencyEdit5", true, QStringLiteral("color: red; font-weight: bold;"));
    CurrencyEdit5->setEnabled(false);

    auto *top = new QHBoxLayout;
    top->addWidget(GroupBox1, 1);
    top->addWidget(GroupBox2);
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3})
        b->setFixedWidth(kButtonWidth);
    auto *foot = new QHBoxLayout;
    // Room for the buttons, which placeButtons() puts at the left edges of the mode.
    foot->addSpacerItem(new QSpacerItem(kButtonsRight, BitBtn1->sizeHint().height(), QSizePolicy::Fixed, QSizePolicy::Fixed));
    foot->addStretch();
    foot->addWidget(new QLabel(QStringLiteral("老人银行余额："), this));
    foot->addWidget(CurrencyEdit5);
    auto *all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(PageControl1, 1);
    all->addLayout(foot);
    resize(626, 402);
    placeButtons();

    // textEdited fires for the operator's typing but not for setText(). The handlers can therefore
    // fill each other's boxes without setting off a chain of further changes; with textChanged,
    // writing the received amount would run its handler too.
    connect(CurrencyEdit2, &QLineEdit::textEdited, this, [this] { CurrencyEdit2Change(); });
    connect(CurrencyEdit3, &QLineEdit::textEdited, this, [this] { CurrencyEdit3Change(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });

    // The grids are bound once, here. open() uses the data module and m_charges without testing
    // them, so the data module must exist before this window is constructed.
    if (nurvoDMForm) {
        Dataset *charges = nurvoDMForm->ADODS_tmpjfmx;
        // The operator's state choices are posted into the scratch table as they are made.
        charges->setUpdateTable(QStringLiteral("临时缴费明细"), {QStringLiteral("序号")});
        m_charges = bindGrid(DBGrid1, charges);
        applyGridLook(DBGrid1, GridLookOptions()
                                   .editable({QStringLiteral("状态")})
                                   .rule(stateColoursRule(QStringLiteral("状态"), {QStringLiteral("状态")},
                                                          {{QStringLiteral("挂账"), Qt::blue}, {QStringLiteral("免除"), Qt::red}},
                                                          {QString(), Qt::black})));
        m_charges->setEditableFields({QStringLiteral("状态")});
        // Both an edited state and an appended month go through the same recalculation, so neither
        // BitBtn2Click() nor the grid has to update the amount due itself.
        connect(charges, &Dataset::rowChanged, this, [this] { DS_tmpjfmxStateChange(); });
        connect(charges, &Dataset::rowInserted, this, [this] { DS_tmpjfmxStateChange(); });
        bindGrid(DBGrid2, nurvoDMForm->ADOQ_lrjffw);
        bindGrid(DBGrid3, nurvoDMForm->ADOQ_lrjfqj);
        for (QTableView *view : {DBGrid2, DBGrid3})
            applyGridLook(view, GridLookOptions().selectRows());
    }
    FormCreate();
    // The first instance becomes the global one, and the destructor clears the pointer only if it
    // still refers to that instance.
    if (!yjForm)
        yjForm = this;
}

TyjForm::~TyjForm()
{
    if (yjForm == this)
        yjForm = nullptr;
}

void TyjForm::FormCreate()
{
    settlementMode = 0;
    monthlyFee = Money();
    residentBalance = Money();
    paidThroughDate.clear();
    nextPeriodStart.clear();
}

QStringList TyjForm::statesOfMode(int mode)
{
    if (mode == 4 || mode == 8)
        return {QStringLiteral("交款"), QStringLiteral("免除")};
    return {QStringLiteral("交款"), QStringLiteral("挂账"), QStringLiteral("免除")};
}

QString TyjForm::captionOfMode(int mode)
{
    // Folds modes 1 to 8 onto four captions: mode 6 gives (6 - 1) % 4 = 1, 入住交款, the same as mode
    // 2. For mode 0 the remainder is -1 in C++, which falls to the default.
    switch ((mode - 1) % 4) {
    case 0: return QStringLiteral("入住初始费用");
    case 1: return QStringLiteral("入住交款");
    case 2: return QStringLiteral("费用结算");
    default: return QStringLiteral("退住结款");
    }
}

void TyjForm::setAmount(QLineEdit *box, Money amount)
{
    box->setText(amount.toString());
}

// The caller must have written the charge list beforehand. The same window can be opened
// repeatedly, so each box, the payment kind, the pick list and the visible tabs are set anew and
// nothing carries over from the previous resident. Returns the result of the modal run.
int TyjForm::open(const SettlementOpening &o)
{
    Dataset *charges = nurvoDMForm->ADODS_tmpjfmx;
    if (!charges->isOpen())
        charges->open();
    charges->first();
    layoutFields(DBGrid1, {{QStringLiteral("序号"), 40}, {QStringLiteral("类型"), 100}, {QStringLiteral("状态"), 60},
                           {QStringLiteral("金额"), 60}, {QStringLiteral("说明"), 293},
                           {QStringLiteral("原编号"), -1, true}, {QStringLiteral("费用名称"), -1, true}});
    // The queries for special charges and leave are touched only in the modes that show their
    // tabs.
    if (showsTabs(o.mode)) {
        nurvoDMForm->ADOQ_lrjffw->first();
        nurvoDMForm->ADOQ_lrjfqj->first();
        layoutColumns(DBGrid2, {{QString(), 70}, {QString(), 70}, {QString(), 120}, {QString(), 60}, {QString(), 233}});
        layoutColumns(DBGrid3, {{QString(), 70}, {QString(), 70}, {QString(), 50}, {QString(), 70}, {QString(), 70},
                                {QString(), 50}, {QString(), 171}});
    }
    Edit1->setText(o.contractNo);
    Edit2->setText(o.name);
    setAmount(CurrencyEdit1, o.total);
    setAmount(CurrencyEdit2, Money());
    // With no discount yet, the received amount starts equal to the total and the change at zero.
    setAmount(CurrencyEdit3, o.total);
    setAmount(CurrencyEdit4, Money());
    setAmount(CurrencyEdit5, o.balance);
    RadioButton1->setChecked(true);
    m_charges->setPickList(QStringLiteral("状态"), statesOfMode(o.mode));
    residentBalance = o.balance;
    monthlyFee = o.monthlyFee;
    paidThroughDate = o.paidThroughDate;
    nextPeriodStart = o.nextPeriodStart;
    m_computedFromLastPaid = o.computedFromLastPaid;
    m_afterSave = o.afterSave;

    PageControl1->setTabVisible(1, showsTabs(o.mode));
    PageControl1->setTabVisible(2, showsTabs(o.mode));
    BitBtn2->setVisible(hasMonthsToAppend(o.mode));
    setWindowTitle(captionOfMode(o.mode));
    // Must be set before placeButtons(), which reads the mode from this member to choose the left
    // edges.
    settlementMode = o.mode;
    placeButtons();
    PageControl1->setCurrentIndex(0);
    return Modal::exec(this);
}

// The buttons lie in no layout; this puts them at fixed left edges along the bottom. With a height
// of 402, a bottom margin of 9 and a button 24 high, y is 402 - 9 - 24 = 369. The margin counts as
// zero while the window has no layout.
void TyjForm::placeButtons()
{
    const auto [save, back] = buttonLefts(settlementMode);
    const int margin = layout() ? layout()->contentsMargins().bottom() : 0;
    const int y = height() - margin - BitBtn1->sizeHint().height();
    BitBtn1->move(save, y);
    BitBtn2->move(kAppendLeft, y);
    BitBtn3->move(back, y);
}

// No layout moves the buttons, so they have to follow the bottom edge by hand after each change of
// size.
void TyjForm::resizeEvent(QResizeEvent *event)
{
    FormDialog::resizeEvent(event);
    placeButtons();
}

// A new amount due discards the discount and any received amount already typed. Marking a line 挂账
// after entering a discount of 20 therefore puts the discount back to zero, and it must be entered
// again.
void TyjForm::CurrencyEdit1Change()
{
    setAmount(CurrencyEdit2, Money());
    CurrencyEdit3->setText(CurrencyEdit1->text());
    setAmount(CurrencyEdit4, Money());
}

// Received follows from due less discount: 500 due with a discount of 20 gives 480. While the
// discount is unreadable it counts as zero and its text is left as typed; BitBtn1Click() refuses
// such text on saving.
void TyjForm::CurrencyEdit2Change()
{
    const auto discount = Money::parse(CurrencyEdit2->text().trimmed());
    setAmount(CurrencyEdit3, boxAmount(CurrencyEdit1) - discount.value_or(Money()));
    setAmount(CurrencyEdit4, Money());
}

// Change is received - due + discount. With 500 due and a discount of 20, receiving 500 gives 20
// back, while receiving 400 shows -80, the amount still lacking. Unreadable text leaves the last
// change standing.
void TyjForm::CurrencyEdit3Change()
{
    const auto received = Money::parse(CurrencyEdit3->text().trimmed());
    if (!received)
        return;
    setAmount(CurrencyEdit4, *received - boxAmount(CurrencyEdit1) + boxAmount(CurrencyEdit2));
}

// Sums in the database rather than over the grid, so only lines already posted to the scratch
// table count. The shared list dataset is closed before its statement is replaced and again
// afterwards.
void TyjForm::DS_tmpjfmxStateChange()
{
    Dataset *sum = nurvoDMForm->ADODS_list;
    sum->close();
    sum->setSql(kDueSql);
    Money due;
    if (sum->open() && !sum->isEmpty())
        due = Money::fromVariantOrZero(sum->value(0, 0));
    sum->close();
    setAmount(CurrencyEdit1, due);
    CurrencyEdit1Change();
}

// Adds one further month as a paid line and moves the start of the next period on, so repeated
// clicks append consecutive months.
void TyjForm::BitBtn2Click()
{
    if (!hasMonthsToAppend(settlementMode))
        return;
    const auto start = Dates::parseDate(nextPeriodStart);
    if (!start)
        return Messages::warning(QStringLiteral("下次缴费日期无效，不能追加月费用！"));
    const FeeLines::AppendedMonth month = FeeLines::appendMonth(*start, monthlyFee, isAdmission(settlementMode));
    Dataset *charges = nurvoDMForm->ADODS_tmpjfmx;
    // Taken before append(), while the count still covers only the existing lines: three lines
    // make the new one number 4.
    const int serial = charges->rowCount() + 1;
    if (!charges->append())
        return;
    charges->setValue(QStringLiteral("序号"), serial);
    charges->setValue(QStringLiteral("类型"), month.line.type);
    charges->setValue(QStringLiteral("状态"), kPaid);
    charges->setValue(QStringLiteral("金额"), month.line.amount.toSql());
    charges->setValue(QStringLiteral("说明"), month.line.description);
    charges->setValue(QStringLiteral("原编号"), 0);
    charges->setValue(QStringLiteral("费用名称"), month.line.feeName);
    // A line that cannot be posted is cancelled, and the period start below stays as it was, so
    // the next click tries the same month again.
    if (!charges->post()) {
        charges->cancel();
        return;
    }
    // Moves on only after the line is stored. The new date is also what request() hands to the
    // save, so it has to match the months in the list.
    nextPeriodStart = month.nextPeriodStart;
}

// Takes a snapshot of the window for checking and saving. Lines of each state are included, not
// just the paid ones, and due, discount and balance are read back from the boxes as shown. The
// received and change boxes are not passed on.
PaymentRequest TyjForm::request() const
{
    PaymentRequest r;
    r.mode = settlementMode;
    r.contractNo = Edit1->text().trimmed();
    r.name = Edit2->text().trimmed();
    r.due = boxAmount(CurrencyEdit1);
    r.discount = Money::parse(CurrencyEdit2->text().trimmed()).value_or(Money());
    // Cash is what remains when none of the other three is checked, so the caller first has to
    // make sure that some kind is chosen.
    r.kind = RadioButton2->isChecked()   ? PaymentKind::Card
             : RadioButton3->isChecked() ? PaymentKind::ResidentBank
             : RadioButton4->isChecked() ? PaymentKind::Transfer
                                         : PaymentKind::Cash;
    r.shownBalance = boxAmount(CurrencyEdit5);
    r.paidThroughDate = paidThroughDate;
    r.nextPeriodStart = nextPeriodStart;
    r.computedFromLastPaid = m_computedFromLastPaid;
    r.operatorName = currentOperator();
    const Dataset *charges = nurvoDMForm->ADODS_tmpjfmx;
    for (int row = 0; row < charges->rowCount(); ++row) {
        ChargeLine line;
        line.serial = charges->value(row, QStringLiteral("序号")).toInt();
        line.type = charges->value(row, QStringLiteral("类型")).toString();
        line.state = charges->value(row, QStringLiteral("状态")).toString();
        line.amount = Money::fromVariantOrZero(charges->value(row, QStringLiteral("金额")));
        line.description = charges->value(row, QStringLiteral("说明")).toString();
        line.originalNo = charges->value(row, QStringLiteral("原编号")).toLongLong();
        line.feeName = charges->value(row, QStringLiteral("费用名称")).toString();
        r.lines.append(line);
    }
    return r;
}

// Checks, asks, saves and then closes, in that order. Each failure returns with the window still
// open, so the operator can correct the input and try again.
void TyjForm::BitBtn1Click()
{
    // A state still in its editor is posted first: moving the current cell commits it.
    const QModelIndex current = DBGrid1->currentIndex();
    // This must come before the boxes are read: posting a changed state recalculates the amount
    // due and resets the discount, and the request has to contain those new values.
    DBGrid1->setCurrentIndex(QModelIndex());
    DBGrid1->setCurrentIndex(current);

    // request() would turn unreadable text into a zero discount, so it is refused here first.
    if (!Money::parse(CurrencyEdit2->text().trimmed()))
        return Messages::refuse(CurrencyEdit2, QStringLiteral("优惠金额必须是数字！"), Messages::Kind::Warning);
    if (!RadioButton1->isChecked() && !RadioButton2->isChecked() && !RadioButton3->isChecked()
        && !RadioButton4->isChecked())
        return Messages::warning(QStringLiteral("请选择付款方式！"));
    const PaymentRequest rq = request();
    if (const QString refusal = CheckPaymentInput(rq); !refusal.isEmpty())
        return Messages::refuse(rq.kind == PaymentKind::ResidentBank && !rq.discount.isNegative() && rq.discount <= rq.due
                                    ? static_cast<QWidget *>(RadioButton3)
                                    : CurrencyEdit2,
                                refusal, Messages::Kind::Warning);
    if (!Messages::question(QStringLiteral("老人确定缴费吗？")))
        return;
    const PaymentResult result = SavePayment(rq);
    if (result.status == PaymentResult::Status::Refused)
        return Messages::warning(result.message);
    // An unsaved payment may come without a message; then nothing is shown and the window just
    // stays open.
    if (!result.saved()) {
        if (!result.message.isEmpty())
            Messages::error(result.message);
        return;
    }
    if (m_afterSave)
        m_afterSave(result);
    // The receipt reads the charge lines, so it has to come before closeDatasets().
    showReceipt(result);
    closeDatasets();
    accept();
}

// Looks up building and room by contract number. If the resident is not found, both stay empty and
// the receipt is still shown.
void TyjForm::showReceipt(const PaymentResult &result)
{
    Dataset *resident = nurvoDMForm->ADOQ_lrxxhth;
    resident->close();
    resident->setParam(QStringLiteral("hth"), Edit1->text().trimmed());
    QString building, room;
    if (resident->open() && !resident->isEmpty()) {
        building = resident->text(QStringLiteral("楼宇"));
        room = resident->text(QStringLiteral("房间"));
    }
    TsfreportForm receipt(nurvoDMForm->ADODS_tmpjfmx);
    receipt.fill(userinfoForm ? userinfoForm->institutionName : QString(), building, Edit2->text().trimmed(), room,
                 Edit1->text().trimmed(), result.paid, currentOperator(), Clock::today());
    // The preview holds the prepared pages: the charge list may close behind it.
    receipt.QuickRep1Preview();
}

void TyjForm::closeDatasets()
{
    // The data module may already be gone when the window closes, for instance while the program
    // shuts down.
    if (!nurvoDMForm)
        return;
    nurvoDMForm->ADODS_tmpjfmx->close();
    nurvoDMForm->ADOQ_lrjffw->close();
    nurvoDMForm->ADOQ_lrjfqj->close();
}

void TyjForm::BitBtn3Click()
{
    closeDatasets();
    reject();
}

void TyjForm::FormClose()
{
    closeDatasets();
}

// Closing the window by its frame does not pass through BitBtn3Click(), so the datasets are closed
// here as well.
void TyjForm::closeEvent(QCloseEvent *event)
{
    FormClose();
    FormDialog::closeEvent(event);
}
