/*
 * Leads the operator from a list of residents, or from the main window's pending tab, to the
 * settlement window. The list windows serve modes 1 to 4 and the tab commands modes 5 to 8, and
 * both go through SettlementCallers::settle. That reads the resident afresh, computes the fee
 * lines, writes them to the charge list and opens the window with a SettlementOpening. What has to
 * be refreshed afterwards travels along as a callback: the list rereads its row, the main window
 * its labels, buttons and tabs. Datasets of the data module are shared, so they are closed before
 * being set up again.
 */
#include "charges/paymentwindows.h"

#include "charges/feelinecalculator.h"
#include "charges/paymentsave.h"
#include "charges/pendingcharges.h"
#include "charges/settlementviews.h"
#include "charges/yjform.h"
#include "core/mainform.h"
#include "core/nurvodmform.h"
#include "core/windowregistry.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/datasetmodel.h"
#include "platform/dates.h"
#include "platform/grid/gridview.h"
#include "platform/messages.h"
#include "platform/modal.h"
#include "residents/residentpanel.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The state in each list is the one stateRefusal demands for its mode, so a resident leaves the
// list once a payment has changed his state.
const QString kTrialListSql = QStringLiteral("select * from [老人信息] where [状态]='试住' order by [合同号]");
const QString kDepartureListSql = QStringLiteral("select * from [老人信息] where [状态]='结算' order by [合同号]");

// Modes four apart share a variant: mode 6 gives (6 - 1) % 4 = 1, the admission charges, just as
// mode 2 does.
FeeCalcVariant variantOf(int mode)
{
    switch ((mode - 1) % 4) {
    case 0: return FeeCalcVariant::InitialFeesOnly;
    case 1: return FeeCalcVariant::AdmissionCharges;
    case 2: return FeeCalcVariant::PeriodicSettlement;
    default: return FeeCalcVariant::DepartureSettlement;
    }
}

bool settles(int mode) { return mode == 3 || mode == 4 || mode == 7 || mode == 8; }
QString quoted(const QString &name) { return QStringLiteral("老人“") + name + QStringLiteral("”"); }

// The lines the main window shows after a payment it started: of a variant, only those kinds.
void showPendingLines(const QString &contractNo, FeeCalcVariant variant, const QList<FeeLineKind> &kinds)
{
    // The lines are computed again from the stored resident, since the payment has just changed
    // him. If he cannot be read, nothing is written to the preview and the label shows a total of
    // zero.
    FeeLineCalculator calculator;
    const auto resident = calculator.ReadResident(contractNo);
    QList<FeeLine> kept;
    if (resident) {
        const FeeLineResult result = calculator.ComputeFeeLines(variant, *resident);
        for (const FeeLine &line : result.lines)
            if (kinds.contains(line.kind))
                kept.append(line);
        WriteShownFeeLines(calculator, kept, FeeLineSink::PendingChargesPreview, *resident);
    }
    Money total;
    for (const FeeLine &line : kept)
        total += line.amount;
    nurvoDMForm->ADODS_tmpjfmx1->first();
    if (mainForm) {
        mainForm->layOutTabGrid(mainForm->DBGrid2);
        mainForm->Label50->setText(QStringLiteral("金额合计：") + total.toString());
    }
}

void disableTabButton(const char *object)
{
    // Neither the main window nor the button is taken for granted; when one is missing, nothing
    // happens.
    if (mainForm)
        if (QPushButton *b = mainForm->tabButton(QString::fromLatin1(object)))
            b->setEnabled(false);
}

// The main window brought up to date after a payment from its pending tab (modes 5 to 8).
void mainWindowAfterPayment(int mode, const QString &contractNo, const PaymentResult &result)
{
    if (!mainForm)
        return;
    // After the initial fees the tab shows what admission will cost, and the state label stays
    // because the resident is still in "试住". After admission it shows the first periodic
    // settlement. After a periodic settlement only deferred charges are left to show.
    switch (mode) {
    case 5:
        disableTabButton("SpeedButton1");
        showPendingLines(contractNo, FeeCalcVariant::AdmissionCharges, {FeeLineKind::EntryMonth, FeeLineKind::StageFee});
        break;
    case 6:
        mainForm->dashboardLabel(28)->setText(QStringLiteral("入住"));
        EnableTabButtonsForState(QStringLiteral("入住"), true);
        RefreshPendingCharges(contractNo, FeeCalcVariant::PeriodicSettlement);
        break;
    case 7:
        showPendingLines(contractNo, FeeCalcVariant::PeriodicSettlement, {FeeLineKind::Deferred});
        break;
    default:
        // Mode 8 takes the state from the save's result, because the registered type decides it.
        // Label 46 is cleared for "休假" alone, the one departure in which the save empties the room
        // and bed.
        mainForm->dashboardLabel(28)->setText(result.finalState);
        if (result.finalState == QStringLiteral("休假"))
            mainForm->dashboardLabel(46)->clear();
        disableTabButton("SpeedButton6");
        RefreshPendingCharges(contractNo, std::nullopt);
        break;
    }
    OpenResidentTabs(contractNo);
}
}

// OpenSettlementWindow and what leads to it: the only way the settlement window opens.
class SettlementCallers {
public:
    // The resident read afresh by contract number; the lines of the mode's variant written
    // into the charge list; the settlement window shown. Refused with a message when the
    // resident cannot take this payment now.
    static void settle(int mode, const QString &contractNo, const QString &shownName,
                       std::function<void(const PaymentResult &)> afterSave)
    {
        // This dataset is shared, so it is closed before the parameter changes and again once the
        // record and the balance have been copied out. A resident who is not found ends the call
        // without a message.
        Dataset *row = nurvoDMForm->ADOQ_lrxxhth;
        row->close();
        row->setParam(QStringLiteral("hth"), contractNo);
        if (!row->open() || row->isEmpty())
            return;
        const ResidentRecord resident = ResidentRecord::fromDataset(*row, 0);
        const Money balance = Money::fromVariantOrZero(row->value(0, QStringLiteral("老人余额")));
        // The name the operator clicked on goes into the messages and the window; the stored one
        // is used only when none was shown.
        const QString name = shownName.isEmpty() ? resident.name : shownName;
        row->close();

        // These checks spare the operator a window he could not save from. They do not replace
        // those in SavePayment, which run again on the row as it is at that moment.
        if (const QString refusal = PaymentSave::stateRefusal(mode, name, resident.state, resident.initialFeesPaid);
            !refusal.isEmpty())
            return Messages::warning(refusal);
        // The opening below dereferences the admission date for these two modes, so it must be
        // present from here on.
        if ((mode == 2 || mode == 6) && !resident.admissionDate)
            return Messages::warning(quoted(name) + QStringLiteral("没有入住日期，不能缴费！"));
        if (settles(mode) && !resident.lastPaidDate)
            return Messages::warning(quoted(name) + QStringLiteral("没有最后缴费时间，不能结算！"));
        if ((mode == 4 || mode == 8) && !resident.departureDate)
            return Messages::warning(quoted(name) + QStringLiteral("没有出院日期，不能结算！"));
        // The months would be charged as refunds, "追加月费用" too.
        if (mode != 1 && mode != 5 && resident.monthlyFee && resident.monthlyFee->isNegative())
            return Messages::warning(quoted(name) + QStringLiteral("的月费用是负数，不能结算，请先改正老人的月费用！"));

        // Nothing has been written so far. The lines are checked before they reach the charge
        // list, so a refusal leaves the list as it was.
        FeeLineCalculator calculator;
        const FeeLineResult result = calculator.ComputeFeeLines(variantOf(mode), resident);
        if (!result.ok)
            return;
        // Services are closed by a settlement only, so an unreadable amount among them stops just
        // those modes. An unreadable deferred charge stops every mode.
        if (settles(mode) && result.unreadableService)
            return Messages::warning(quoted(name) + QStringLiteral("有金额无法读取的特殊服务，请先修改该服务的金额！"));
        if (result.unreadableDeferred)
            return Messages::warning(quoted(name) + QStringLiteral("有金额无法读取的挂账费用，请先修改该挂账费用的金额！"));
        if (!WriteShownFeeLines(calculator, result.lines, FeeLineSink::ChargeList, resident))
            return;
        if (settles(mode) && !OpenSettlementTabs(contractNo))
            return;

        // The opening carries the figures as computed now. The total comes from the same result as
        // the lines just written, so the window and the charge list start out equal.
        SettlementOpening o;
        o.mode = mode;
        o.contractNo = contractNo;
        o.name = name;
        o.total = result.total;
        o.balance = balance;
        o.monthlyFee = resident.monthlyFee.value_or(Money());
        // SavePayment compares this date with the stored one and refuses if another settlement has
        // moved it in the meantime.
        o.computedFromLastPaid = resident.lastPaidDate ? Dates::isoDate(*resident.lastPaidDate) : QString();
        const QDate today = Clock::today();
        // Initial fees cover no days of stay, so an admission on 15 March is paid through 14
        // March. The next start is today, though SavePayment does not read it in these modes.
        if (mode == 1 || mode == 5) {
            o.paidThroughDate = resident.admissionDate ? Dates::isoDate(resident.admissionDate->addDays(-1)) : QString();
            o.nextPeriodStart = Dates::isoDate(today);
        } else if (mode == 2 || mode == 6) {
            // Admission on 15 March pays through 31 March. The next start stays at the admission
            // date itself, from which SavePayment works out 1 April; passing 1 April here would
            // push billing on to 1 May.
            o.paidThroughDate = Dates::isoDate(Dates::lastDayOfMonth(*resident.admissionDate));
            o.nextPeriodStart = Dates::isoDate(*resident.admissionDate);
        } else {
            // The cursor is the first day not yet charged: 1 May means paid through 30 April. If
            // it cannot be read, the paid-through date stays empty.
            const auto cursor = Dates::parseDate(result.periodCursor);
            o.nextPeriodStart = result.periodCursor;
            o.paidThroughDate = cursor ? Dates::isoDate(cursor->addDays(-1)) : QString();
        }
        o.afterSave = std::move(afterSave);
        // A settlement window that already exists is used again; otherwise the registry is asked
        // for one. Without a window the charge list has been filled but nothing opens.
        auto *window = yjForm ? yjForm : WindowRegistry::get<TyjForm>(QStringLiteral("yjForm"));
        if (window)
            window->open(o);
    }
};

void LayOutResidentList(QTableView *view)
{
    // The widths go by column position and carry no titles, so their order has to follow the order
    // of the columns in the list.
    const int widths[] = {70, 50, 70, 50, 70, 70, 70, 70, 60, 50, 60, 60, 70, 60, 70, 70, 70, 70, 70, 70, 120, 150, 70, 70};
    QList<ColumnSpec> columns;
    for (int w : widths)
        columns.append(ColumnSpec(QString(), w));
    layoutColumns(view, columns, true);
}

TPaymentListForm::TPaymentListForm(const QString &instanceName, const QString &caption, const QString &action,
                                   int mode, Dataset *list, QWidget *parent)
    : FormDialog(instanceName, caption, parent), m_mode(mode), m_list(list)
{
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    BitBtn1 = new QPushButton(action, this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("关闭"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // The base constructor accepts a missing list and leaves the grid unbound, but the open, pay
    // and close methods use the list without asking.
    if (m_list) {
        bindGrid(DBGrid1, m_list);
        GridLookOptions look = GridLookOptions().selectRows();
        // The departure list alone draws no column in green.
        if (mode != 4)
            look.rule(pickerListRule());
        applyGridLook(DBGrid1, look);
    }
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    // A double click pays just as the button does, through the same checks.
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { BitBtn1Click(); });
    layOut();
}

void TPaymentListForm::layOut()
{
    // The layout is built once; a further call finds it and returns, leaving widgets added since
    // in place.
    if (layout())
        return;
    auto *all = new QVBoxLayout(this);
    all->setObjectName(QStringLiteral("mainLayout"));
    all->addSpacing(4);
    all->addWidget(DBGrid1, 1);
    auto *foot = new QHBoxLayout;
    foot->addStretch();
    foot->addWidget(BitBtn1);
    foot->addWidget(BitBtn2);
    all->addLayout(foot);
    resize(792, 486);
}

void TPaymentListForm::addAbove(QWidget *panel)
{
    // Position 0 puts the panel over the top spacing and the grid. It needs the layout, which the
    // constructor has built before a derived constructor gets here.
    if (auto *all = qobject_cast<QVBoxLayout *>(layout()))
        all->insertWidget(0, panel);
}

void TPaymentListForm::openFromMenu()
{
    // Closing first makes the open run the query again, so residents changed since the last visit
    // are seen. If it fails, the window is not shown.
    m_list->close();
    if (!m_list->open())
        return;
    LayOutResidentList(DBGrid1);
    Modal::exec(this);
}

void TPaymentListForm::BitBtn1Click()
{
    // The row supplies only the contract number and the name; settle reads the rest afresh, so a
    // list gone out of date cannot decide the amounts.
    if (!m_list->isOpen() || m_list->isEmpty() || m_list->currentRow() < 0)
        return;
    const QString contract = m_list->text(QStringLiteral("合同号"));
    const QString name = m_list->text(QStringLiteral("姓名"));
    // For the initial fees the answer is already in the row, which saves the read. settle tests
    // the stored flag again in case the row is old.
    if (m_mode == 1 && ResidentRecord::fromDataset(*m_list, m_list->currentRow()).initialFeesPaid)
        return Messages::warning(QStringLiteral("老人“") + name + QStringLiteral("”已缴入住初始费用！"));
    // The contract is captured by value, so the right row is refreshed even if another has become
    // current. The callback also holds this window, which must still exist when it runs.
    SettlementCallers::settle(m_mode, contract, name, [this, contract](const PaymentResult &) {
        // The list shows the resident as the payment left him: his row alone is read again
        // and stays current, unless he left the list (admitted, departed), which is then
        // read whole and laid out again.
        if (m_list->refreshRows(QStringLiteral("合同号"), contract) == Dataset::RowsRefresh::Whole)
            LayOutResidentList(DBGrid1);
    });
}

void TPaymentListForm::BitBtn2Click()
{
    // The filter belongs to the dataset and would outlast the window, narrowing the next opening.
    // Closing by the window frame does the same in closeEvent.
    m_list->clearFilter();
    m_list->close();
    accept();
}

void TPaymentListForm::closeEvent(QCloseEvent *event)
{
    m_list->clearFilter();
    m_list->close();
    FormDialog::closeEvent(event);
}

// This list comes from the data module and may be shared, unlike those made in makeListWindow, so
// the window does not own it. Mode 3 makes its payments periodic settlements.
TfyjsForm::TfyjsForm(QWidget *parent)
    : TPaymentListForm(QStringLiteral("fyjsForm"), QStringLiteral("费用结算及续费"), QStringLiteral("月结"), 3,
                       nurvoDMForm ? nurvoDMForm->ADODS_jflr : nullptr, parent)
{
    auto *box = new QGroupBox(QStringLiteral("查询条件"), this);
    auto *grid = new QGridLayout(box);
    auto combo = [box](const char *name) {
        auto *c = new QComboBox(box);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    auto edit = [box](const char *name) {
        auto *e = new QLineEdit(box);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    ComboBox1 = combo("ComboBox1");
    ComboBox2 = combo("ComboBox2");
    ComboBox3 = combo("ComboBox3");
    ComboBox4 = combo("ComboBox4");
    ComboBox5 = combo("ComboBox5");
    ComboBox1->addItems({QStringLiteral("入住"), QStringLiteral("请假")});
    ComboBox2->addItems({QStringLiteral("所有"), QStringLiteral("男"), QStringLiteral("女")});
    Edit1 = edit("Edit1");
    Edit2 = edit("Edit2");
    Edit3 = edit("Edit3");
    Edit4 = edit("Edit4");
    Edit5 = edit("Edit5");
    DateEdit1 = edit("DateEdit1");
    DateEdit2 = edit("DateEdit2");
    DateEdit3 = edit("DateEdit3");
    DateEdit4 = edit("DateEdit4");
    for (QLineEdit *e : {DateEdit1, DateEdit2, DateEdit3, DateEdit4})
        e->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    // Both date fields go into one widget, so a range fills a single grid cell like the other
    // fields do.
    auto range = [box](QLineEdit *from, QLineEdit *to) {
        auto *w = new QWidget(box);
        auto *row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(from);
        row->addWidget(new QLabel(QStringLiteral("至"), w));
        row->addWidget(to);
        return w;
    };
    const QList<QPair<QString, QWidget *>> fields = {
        {QStringLiteral("状态："), ComboBox1}, {QStringLiteral("性别："), ComboBox2}, {QStringLiteral("级别："), ComboBox3},
        {QStringLiteral("成份："), ComboBox4}, {QStringLiteral("护理员："), ComboBox5}, {QStringLiteral("姓名："), Edit1},
        {QStringLiteral("亲属："), Edit2},   {QStringLiteral("合同号："), Edit3},   {QStringLiteral("房间号："), Edit4},
        {QStringLiteral("户籍："), Edit5},   {QStringLiteral("入院："), range(DateEdit1, DateEdit2)},
        {QStringLiteral("离院："), range(DateEdit3, DateEdit4)}};
    // Five fields fit in a row, each a label and its input in neighbouring columns: field 7 lands
    // in row 1, columns 4 and 5. The two date ranges end in row 2 at column 3, which leaves
    // columns 7 and 9 free for the buttons.
    for (int i = 0; i < fields.size(); ++i) {
        grid->addWidget(new QLabel(fields[i].first, box), i / 5, (i % 5) * 2);
        grid->addWidget(fields[i].second, i / 5, (i % 5) * 2 + 1);
    }
    ClearButton = new QPushButton(QStringLiteral("清除条件"), box);
    ClearButton->setObjectName(QStringLiteral("BitBtn1"));
    QueryButton = new QPushButton(QStringLiteral("条件查询"), box);
    QueryButton->setObjectName(QStringLiteral("BitBtn2"));
    grid->addWidget(ClearButton, 2, 7);
    grid->addWidget(QueryButton, 2, 9);
    // The panel's buttons carry the names BitBtn1/2; the list's own become BitBtn3/4.
    BitBtn1->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn4"));
    addAbove(box);
    resize(852, 566);
    connect(QueryButton, &QPushButton::clicked, this, [this] { QueryClick(); });
    connect(ClearButton, &QPushButton::clicked, this, [this] { ClearClick(); });
}

void TfyjsForm::openFromMenu()
{
    struct Fill {
        QComboBox *box;
        QString sql;
    };
    // The choices are read again at each opening, so newly added levels or staff appear. One
    // scratch dataset serves the three boxes in turn and is closed before its SQL is replaced and
    // after the rows are copied. If a query fails, that box still offers "所有".
    Dataset *scratch = nurvoDMForm->ADODS_list;
    for (const Fill &f : {Fill{ComboBox3, QStringLiteral("select [护理级别] from [护理级别信息]")},
                          Fill{ComboBox4, QStringLiteral("select [内容] from [本人成分] order by [编号]")},
                          Fill{ComboBox5, QStringLiteral("select [姓名] from [员工信息]")}}) {
        f.box->clear();
        f.box->addItem(QStringLiteral("所有"));
        scratch->close();
        scratch->setSql(f.sql);
        if (scratch->open())
            for (int row = 0; row < scratch->rowCount(); ++row)
                f.box->addItem(scratch->value(row, 0).toString());
        scratch->close();
    }
    // Called once the boxes are filled, so that index 0 exists. It puts the state box on "入住",
    // which matches the filter set next; ClearClick itself leaves the filter alone.
    ClearClick();
    Dataset *rows = list();
    rows->close();
    rows->setFilter(Dataset::conditions({{QStringLiteral("状态"), QStringLiteral("入住"), true}}));
    if (!rows->open())
        return;
    LayOutResidentList(DBGrid1);
    Modal::exec(this);
}

void TfyjsForm::QueryClick()
{
    // The state always takes part because its box has no "所有" entry, so "入住" and "请假" are looked
    // at one at a time.
    QList<Dataset::Condition> all = {{QStringLiteral("状态"), ComboBox1->currentText(), true}};
    const QList<QPair<QString, QComboBox *>> lists = {{QStringLiteral("性别"), ComboBox2},
                                                      {QStringLiteral("护理级别"), ComboBox3},
                                                      {QStringLiteral("成分"), ComboBox4},
                                                      {QStringLiteral("护理员"), ComboBox5}};
    // Index 0 is "所有" in these boxes and adds no condition. Comparing the index, not the text,
    // also leaves out a box with nothing selected, whose index is -1.
    for (const auto &[field, box] : lists)
        if (box->currentIndex() > 0)
            all.append({field, box->currentText(), true});
    const QList<QPair<QString, QLineEdit *>> texts = {{QStringLiteral("姓名"), Edit1},
                                                      {QStringLiteral("老人亲属"), Edit2},
                                                      {QStringLiteral("合同号"), Edit3},
                                                      {QStringLiteral("房间"), Edit4},
                                                      {QStringLiteral("户籍"), Edit5}};
    for (const auto &[field, edit] : texts)
        if (!edit->text().trimmed().isEmpty())
            all.append({field, edit->text().trimmed(), false});
    // The date bounds: a day typed that is no date is refused, the filter left as it was.
    struct Bound {
        QString field;
        QLineEdit *edit;
        bool upper;
        std::optional<QDate> day;
    };
    QList<Bound> bounds = {{QStringLiteral("入住日期"), DateEdit1, false, {}}, {QStringLiteral("入住日期"), DateEdit2, true, {}},
                           {QStringLiteral("出院日期"), DateEdit3, false, {}}, {QStringLiteral("出院日期"), DateEdit4, true, {}}};
    // All four dates are parsed before the filter is touched. A blank field leaves its day empty,
    // which the filter below reads as no bound.
    for (Bound &b : bounds) {
        const QString text = b.edit->text().trimmed();
        if (text.isEmpty())
            continue;
        b.day = Dates::parseDate(text);
        if (!b.day)
            return Messages::refuse(b.edit, QStringLiteral("请输入正确的日期（yyyy-mm-dd）！"), Messages::Kind::Warning);
    }
    const Dataset::Filter matches = Dataset::conditions(all);
    // The filter outlives this method, so it holds copies of the conditions and the days. Typing
    // in the fields afterwards changes nothing until the next query.
    list()->setFilter([matches, bounds](const Dataset &d, int row) {
        if (!matches(d, row))
            return false;
        for (const Bound &b : bounds) {
            if (!b.day)
                continue;
            // Both ends are included: with an upper bound of the 10th, a stay dated the 10th is
            // kept and the 11th is dropped. A row whose date is missing or unreadable fails as
            // soon as that date has a bound.
            const auto stored = Dates::parseDate(d.sourceValue(row, b.field));
            if (!stored || (b.upper ? *stored > *b.day : *stored < *b.day))
                return false;
        }
        return true;
    });
}

void TfyjsForm::ClearClick()
{
    // Only the inputs are reset; the rows on show keep the last filter until the query button is
    // pressed.
    for (QComboBox *box : {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5})
        box->setCurrentIndex(0);
    for (QLineEdit *edit : {Edit1, Edit2, Edit3, Edit4, Edit5, DateEdit1, DateEdit2, DateEdit3, DateEdit4})
        edit->clear();
}

namespace {
// The trial and departure lists are the payment windows' own (the data module has none);
// each window owns its list.
template <int Mode>
QWidget *makeListWindow(const char *instance, const char *caption, const char *action, const char *datasetName,
                        const QString &sql)
{
    // The list has to exist before the window, whose constructor binds the grid to it. It gets the
    // window as parent afterwards, so Qt deletes it together with the window.
    auto *list = new Dataset(QString::fromLatin1(datasetName));
    list->setSql(sql);
    auto *w = new TPaymentListForm(QString::fromLatin1(instance), QString::fromUtf8(caption), QString::fromUtf8(action),
                                   Mode, list);
    list->setParent(w);
    return w;
}

void payFromMainWindow(int mode)
{
    if (!mainForm)
        return;
    // The resident is whoever the main window's labels show. The contract is copied, so the
    // refresh after the payment concerns the resident who paid even if another has been selected
    // meanwhile.
    const QString contract = mainForm->dashboardLabel(25)->text();
    if (contract.isEmpty())
        return Messages::warning(QStringLiteral("请首先选择老人！"));
    SettlementCallers::settle(mode, contract, mainForm->dashboardLabel(26)->text(),
                              [mode, contract](const PaymentResult &result) { mainWindowAfterPayment(mode, contract, result); });
}

void openList(const char *instance)
{
    // If the registry has no such window, the command does nothing.
    if (auto *w = WindowRegistry::get<TPaymentListForm>(QString::fromLatin1(instance)))
        w->openFromMenu();
}
}

void RegisterPaymentWindows()
{
    // The factories run when a window is asked for, not here. "byjjfForm" and "rzjfForm" use the
    // same query and dataset name, yet each call makes its own dataset, so filtering or closing
    // one leaves the other alone.
    WindowRegistry::registerWindow(QStringLiteral("fyjsForm"), [] { return new TfyjsForm; });
    WindowRegistry::registerWindow<TyjForm>(QStringLiteral("yjForm"));
    WindowRegistry::registerWindow(QStringLiteral("byjjfForm"), [] {
        return makeListWindow<1>("byjjfForm", "入住初始费用", "缴费", "ADODS_szlr", kTrialListSql);
    });
    WindowRegistry::registerWindow(QStringLiteral("rzjfForm"), [] {
        return makeListWindow<2>("rzjfForm", "入住缴费", "缴费", "ADODS_szlr", kTrialListSql);
    });
    WindowRegistry::registerWindow(QStringLiteral("tzjkForm"), [] {
        return makeListWindow<4>("tzjkForm", "退住结款", "结算", "ADODS_jslr", kDepartureListSql);
    });
    WindowRegistry::registerCommand(QStringLiteral("备用金缴费"), [] { openList("byjjfForm"); });
    WindowRegistry::registerCommand(QStringLiteral("入住缴费"), [] { openList("rzjfForm"); });
    WindowRegistry::registerCommand(QStringLiteral("退住结款"), [] { openList("tzjkForm"); });
    WindowRegistry::registerCommand(QStringLiteral("费用结算及续费"), [] { openList("fyjsForm"); });
    // Modes 5 to 8 follow the order of modes 1 to 4; the higher number is what sends the refresh
    // to the main window instead of to a list.
    WindowRegistry::registerCommand(QStringLiteral("tab:待收费用/备用金缴费"), [] { payFromMainWindow(5); });
    WindowRegistry::registerCommand(QStringLiteral("tab:待收费用/入住缴费"), [] { payFromMainWindow(6); });
    WindowRegistry::registerCommand(QStringLiteral("tab:待收费用/费用结算"), [] { payFromMainWindow(7); });
    WindowRegistry::registerCommand(QStringLiteral("tab:待收费用/退住结款"), [] { payFromMainWindow(8); });
}
