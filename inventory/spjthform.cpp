/*
 * Records one stock voucher, in or out, and moves the product's stock with it. open fixes the
 * direction, the product panel fills in the product, its stock and the preset price, and showTotal
 * keeps the amount in step with quantity and price. validate checks the fields and asks for
 * confirmation; write then inserts the voucher and updates the stock, and relies on those checks
 * having passed. The stock seen when the product was picked serves for an early refusal, while the
 * condition inside the update statement has the final word.
 */
#include "inventory/spjthform.h"

#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/datasetmodel.h"
#include "platform/dates.h"
#include "platform/grid/gridview.h"
#include "platform/messages.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TspjthForm *spjthForm = nullptr;

namespace {
QLabel *valueLabel(QWidget *owner, const QString &object)
{
    auto *label = new QLabel(owner);
    label->setObjectName(object);
    label->setStyleSheet(QStringLiteral("color: blue;"));
    return label;
}
}

TspjthForm::TspjthForm(QWidget *parent) : RecordEditor(QStringLiteral("spjthForm"), QStringLiteral("商品进退货"), parent)
{
    auto *goods = new QGroupBox(QStringLiteral("货品信息"), this);
    auto *grid = new QGridLayout(goods);
    Edit3 = new QLineEdit(goods);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    // The code can't be typed; it comes from the row picked in the product panel, together with
    // the labels that belong to it.
    Edit3->setReadOnly(true);
    Edit3->setEnabled(false);
    SpeedButton1 = new QToolButton(goods);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("选择货品"));
    Label9 = valueLabel(goods, QStringLiteral("Label9"));
    Label10 = valueLabel(goods, QStringLiteral("Label10"));
    Label11 = valueLabel(goods, QStringLiteral("Label11"));
    Label12 = valueLabel(goods, QStringLiteral("Label12"));
    Label13 = valueLabel(goods, QStringLiteral("Label13"));
    auto *code = new QHBoxLayout;
    code->addWidget(Edit3);
    code->addWidget(SpeedButton1);
    grid->addWidget(new QLabel(QStringLiteral("货品编号："), goods), 0, 0);
    grid->addLayout(code, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("货品名称："), goods), 0, 2);
    grid->addWidget(Label9, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("预设进价："), goods), 1, 0);
    grid->addWidget(Label10, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("预设出价："), goods), 1, 2);
    grid->addWidget(Label11, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("单    位："), goods), 2, 0);
    grid->addWidget(Label12, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("库存数量："), goods), 2, 2);
    grid->addWidget(Label13, 2, 3);
    form()->addRow(goods);

    Edit1 = addField<DecimalEdit>(QStringLiteral("Edit1"), QStringLiteral("数量："));
    CurrencyEdit1 = addField<DecimalEdit>(QStringLiteral("CurrencyEdit1"), QStringLiteral("单价："));
    // Quantity and price share the same number of decimals, set in one place.
    for (DecimalEdit *field : {Edit1, CurrencyEdit1}) {
        field->setPlaces(StockNumbers::kDecimals);
        field->limitKeys();
    }
    CurrencyEdit1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CurrencyEdit2 = addField<CurrencyEdit>(QStringLiteral("CurrencyEdit2"), QStringLiteral("总金额："));
    // The amount is calculated from quantity and price, never entered.
    CurrencyEdit2->setReadOnly(true);
    CurrencyEdit2->setStyleSheet(QStringLiteral("color: red;"));
    Edit2 = addField<QLineEdit>(QStringLiteral("Edit2"), QStringLiteral("备注："));
    finishLayout(QSize(392, 262));

    // The quantity is acted on when it loses the focus, through this filter, while the price
    // recalculates the total at every change of its text.
    Edit1->installEventFilter(this);
    connect(SpeedButton1, &QToolButton::clicked, this, &TspjthForm::SpeedButton1Click);
    connect(CurrencyEdit1, &QLineEdit::textChanged, this, &TspjthForm::CurrencyEdit1Change);

    // The product panel lies over the voucher's fields while shown.
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAutoFillBackground(true);
    ADODS_xzsp = new Dataset(QStringLiteral("ADODS_xzsp"), this);
    ADODS_xzsp->setSql(QStringLiteral("select * from [商品信息] order by [商品编号]"));
    DBGrid1 = new QTableView(Panel1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    bindGrid(DBGrid1, ADODS_xzsp)->setFormatter(QStringLiteral("库存数量"), &StockNumbers::plainDb);
    applyGridLook(DBGrid1, GridLookOptions().selectRows());
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BitBtn3 = new QPushButton(QStringLiteral("确定"), Panel1);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn4 = new QPushButton(QStringLiteral("取消"), Panel1);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    // Qt makes push buttons inside a dialog auto-default, so Enter could press one of these; this
    // turns that off.
    for (QPushButton *b : {BitBtn3, BitBtn4})
        b->setAutoDefault(false);
    auto *panelButtons = new QHBoxLayout;
    panelButtons->addStretch();
    panelButtons->addWidget(BitBtn3);
    panelButtons->addWidget(BitBtn4);
    auto *panelLayout = new QVBoxLayout(Panel1);
    panelLayout->addWidget(DBGrid1, 1);
    panelLayout->addLayout(panelButtons);
    Panel1->hide();
    connect(BitBtn3, &QPushButton::clicked, this, &TspjthForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TspjthForm::BitBtn4Click);
    // A double click on a row does the same as selecting it and pressing the confirm button.
    connect(DBGrid1, &QTableView::doubleClicked, this, &TspjthForm::BitBtn3Click);

    if (!spjthForm)
        spjthForm = this;
}

TspjthForm::~TspjthForm()
{
    if (spjthForm == this)
        spjthForm = nullptr;
}

void TspjthForm::resizeEvent(QResizeEvent *event)
{
    RecordEditor::resizeEvent(event);
    // The panel is in no layout, so its size has to be kept equal to the window's by hand.
    Panel1->setGeometry(rect());
}

void TspjthForm::open(int mode)
{
    // Set before the form opens: picking a product, validate and write all read the mode while the
    // voucher is being entered.
    voucherMode = mode;
    setWindowTitle(mode == StockIn ? QStringLiteral("货品入库") : QStringLiteral("货品出库"));
    openNew(QString(), FromList, nullptr);
}

// Puts the form back to an empty voucher with quantity 1. The remembered stock is reset along with
// the labels, so no figure of the previous product is left to check against.
void TspjthForm::prepareNew()
{
    for (QLabel *l : {Label9, Label10, Label11, Label12, Label13})
        l->clear();
    m_stockShown = Money();
    Edit1->setText(QStringLiteral("1"));
    Edit2->clear();
    Edit3->clear();
    CurrencyEdit1->setValue(Money());
    // Comes after the price, because changing the price text runs showTotal, which may write an
    // amount of its own.
    CurrencyEdit2->setMoney(Money());
    ADODS_xzsp->close();
    Panel1->hide();
}

bool TspjthForm::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only watched and still goes on to the base class, so the field's normal focus
    // handling is untouched.
    if (watched == Edit1 && event->type() == QEvent::FocusOut)
        Edit1Exit();
    return RecordEditor::eventFilter(watched, event);
}

void TspjthForm::SpeedButton1Click()
{
    // If the products can't be read, the panel stays hidden. Closing the panel closes the dataset,
    // so each opening reads the stock anew.
    if (!ADODS_xzsp->open())
        return;
    // code, name, model, unit, stock, purchase price, selling price, manufacturer, remark
    layoutColumns(DBGrid1, {{QString(), 60}, {QString(), 90}, {QString(), 60}, {QString(), 50}, {QString(), 60},
                            {QString(), 60}, {QString(), 60}, {QString(), 100}, {QString(), 150}});
    Panel1->setGeometry(rect());
    // Raised because it covers sibling widgets of the same window.
    Panel1->raise();
    Panel1->show();
    DBGrid1->setFocus();
}

void TspjthForm::BitBtn3Click()
{
    // Without a row to take, nothing is copied and the panel stays open.
    if (!ADODS_xzsp->isOpen() || ADODS_xzsp->isEmpty())
        return;
    const Dataset &p = *ADODS_xzsp;
    Edit3->setText(p.text(QStringLiteral("商品编号")));
    Label9->setText(p.text(QStringLiteral("商品名称")));
    Label10->setText(StockNumbers::plainDb(p.value(QStringLiteral("预设进价"))));
    Label11->setText(StockNumbers::plainDb(p.value(QStringLiteral("预设出价"))));
    Label12->setText(p.text(QStringLiteral("单位")));
    // Kept as a number beside the label, since validate compares it with the quantity.
    m_stockShown = StockNumbers::fromDb(p.value(QStringLiteral("库存数量")));
    Label13->setText(StockNumbers::plain(m_stockShown));
    Edit1->setText(QStringLiteral("1"));
    // A stock in proposes the purchase price, a stock out the selling price. With presets of 8 and
    // 12, an incoming voucher starts at 8 and an outgoing one at 12; the user can change it.
    const QString price = voucherMode == StockIn ? QStringLiteral("预设进价") : QStringLiteral("预设出价");
    CurrencyEdit1->setValue(StockNumbers::fromDb(p.value(price)));
    // Needed although a price change recalculates too: if the new product has the same price as
    // the last, the text doesn't change and no signal comes, while the quantity may just have gone
    // from 5 back to 1.
    showTotal();
    // Last, because it closes the dataset the values above are read from.
    BitBtn4Click();
}

void TspjthForm::BitBtn4Click()
{
    ADODS_xzsp->close();
    Panel1->hide();
}

void TspjthForm::showTotal()
{
    const std::optional<Money> quantity = Edit1->value();
    const std::optional<Money> price = CurrencyEdit1->value();
    // A quantity or price that is no number leaves the total as it was; the save refuses it.
    if (!quantity || !price)
        return;
    const Money total = StockNumbers::lineTotal(*quantity, *price);
    // An amount that isn't valid leaves the old one standing; validate refuses such a voucher
    // before it can be saved.
    if (total.isValid())
        CurrencyEdit2->setMoney(total);
}

void TspjthForm::Edit1Exit()
{
    // An emptied quantity counts as 1, and validate applies the same rule in case the field is
    // still empty when saving.
    if (Edit1->text().trimmed().isEmpty())
        Edit1->setText(QStringLiteral("1"));
    showTotal();
}

void TspjthForm::CurrencyEdit1Change()
{
    showTotal();
}

// Stops at the first field that fails. The confirmation comes last, so true means that the values
// hold and the user agreed.
bool TspjthForm::validate()
{
    if (Edit3->text().trimmed().isEmpty()) {
        Messages::warning(QStringLiteral("请选择进退货品！"));
        return false;
    }
    if (Edit1->text().trimmed().isEmpty())
        Edit1->setText(QStringLiteral("1"));
    const std::optional<Money> quantity = Edit1->value();
    if (!quantity)
        return refuse(Edit1, QStringLiteral("数量只能是0或正数，最多三位小数！"));
    const std::optional<Money> price = CurrencyEdit1->value();
    if (!price)
        return refuse(CurrencyEdit1, QStringLiteral("单价只能是0或正数，最多三位小数！"));
    if (!StockNumbers::lineTotal(*quantity, *price).isValid())
        return refuse(Edit1, QStringLiteral("总金额超出范围，请检查数量和单价！"));
    // What is saved is what the total field shows.
    showTotal();
    // Only a stock out is limited. With 5 shown, 5 passes and 6 is refused. The figure dates from
    // when the product was picked, so write tests the stock again in the database.
    if (voucherMode == StockOut && m_stockShown < *quantity)
        return refuse(Edit1, QStringLiteral("库存数量不足，不能出库！"), Messages::Kind::Warning);
    return Messages::question(QStringLiteral("确定保存吗？"));
}

bool TspjthForm::write()
{
    const QString code = Edit3->text().trimmed();
    // Read without a test, here and for the price below: validate has already refused a quantity
    // or price that is no number.
    const Money quantity = *Edit1->value();
    const bool in = voucherMode == StockIn;
    // Name and unit are stored as the form shows them, so the voucher keeps its own copy. If a
    // later step returns false, this row has already been inserted, so the caller has to cancel
    // both together.
    if (!run(QStringLiteral("insert into [商品进退单] ([开单日期],[商品编号],[商品名称],[单位],[单价],[数量],[总金额],[备注],"
                            "[进退单]) values(:kdrq,:spbh,:spmc,:dw,:dj,:sl,:zje,:bz,:jtd)"),
             {{QStringLiteral("kdrq"), Dates::toDb(Clock::today())},
              {QStringLiteral("spbh"), code},
              {QStringLiteral("spmc"), Label9->text()},
              {QStringLiteral("dw"), Label12->text()},
              {QStringLiteral("dj"), CurrencyEdit1->value()->toSql()},
              {QStringLiteral("sl"), quantity.toSql()},
              {QStringLiteral("zje"), CurrencyEdit2->money().value_or(Money()).toSql()},
              {QStringLiteral("bz"), Edit2->text().trimmed()},
              {QStringLiteral("jtd"), in ? 1 : 0}}))
        return false;
    // The stock is changed where it is held, rounded back to the decimal it is; a stock out
    // changes it only while it covers the quantity, so it never goes below zero.
    Query update;
    // A null stock counts as 0. The rounding removes binary remainders: 0.3 less 0.1 can come out
    // as 0.19999999999999998 and is stored as 0.2. A stock of 3 doesn't meet the condition for
    // taking out 4, so no row changes.
    update.setSql(in ? QStringLiteral("update [商品信息] set [库存数量]=round(coalesce([库存数量],0)+:sl,4) "
                                      "where [商品编号]=:spbh")
                     : QStringLiteral("update [商品信息] set [库存数量]=round(coalesce([库存数量],0)-:sl,4) "
                                      "where [商品编号]=:spbh and round(coalesce([库存数量],0),4)>=:sl"));
    update.setParam(QStringLiteral("sl"), quantity.toSql());
    update.setParam(QStringLiteral("spbh"), code);
    if (!update.exec())
        return false;
    // One changed row is the proof that the stock moved. None means that the product is gone or,
    // for a stock out, that its stock no longer covers the quantity.
    if (update.rowsAffected() == 1)
        return true;
    // The update can't tell those two cases apart, so the product is looked up to choose the
    // message.
    Query ADOQ_spbhxx;
    ADOQ_spbhxx.setSql(QStringLiteral("select * from [商品信息] where [商品编号]=:spbh"));
    const std::optional<bool> exists = ADOQ_spbhxx.hasRows({{QStringLiteral("spbh"), code}});
    // No answer from the lookup proves neither case, so the save fails without naming a reason
    // here.
    if (!exists)
        return false;
    if (!*exists)
        Messages::warning(QStringLiteral("该货品已不存在，请重新选择货品！"));
    else
        refuse(Edit1, QStringLiteral("库存数量不足，不能出库！"), Messages::Kind::Warning);
    return false;
}
