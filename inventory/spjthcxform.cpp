/*
 * Shows the vouchers of a date range as two lists, stock in and stock out, on two tabs. The
 * stock-in list is the base window's own; the constructor adds a second dataset and grid, moves
 * the base grid into the first tab and redirects the query, print and export buttons. openBoth
 * does the reading: it sets the dates, applies the search text as a filter in memory and asks for
 * the totals separately. Printing and exporting take whichever list front returns.
 */
#include "inventory/spjthcxform.h"

#include "inventory/spjthreportform.h"
#include "inventory/stocknumbers.h"
#include "inventory/stockstatistics.h"
#include "platform/clock.h"
#include "platform/datasetmodel.h"
#include "platform/dates.h"
#include "platform/fields.h"
#include "platform/messages.h"

#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TspjthcxForm *spjthcxForm = nullptr;

namespace {
// The two lists differ only in the test on the direction column: any value but 0 is stock in, 0 is
// stock out. A row where it is null fails both tests and appears in neither.
QString vouchersSql(bool stockIn)
{
    // The range ends at the start of the day after the end date: a voucher of that day is listed.
    return QStringLiteral("select * from [商品进退单] where [开单日期]>=:time1 and [开单日期]<:time2 and %1 "
                          "order by [开单日期],[商品编号]")
        .arg(stockIn ? QStringLiteral("[进退单]<>0") : QStringLiteral("[进退单]=0"));
}

// Describes the stock-in list for the base class. The query selects every column, so the ten
// column entries depend on the table's column order; openBoth lays out the stock-out grid with the
// same entries.
RecordListSpec statisticsSpec()
{
    RecordListSpec s;
    s.instanceName = QStringLiteral("spjthcxForm");
    s.caption = QStringLiteral("货品出入库统计");
    s.size = QSize(792, 526);
    s.datasetName = QStringLiteral("ADOQ_spjk");
    s.sql = vouchersSql(true);
    s.dateField = QStringLiteral("开单日期");
    s.dateLabel = QStringLiteral("查询日期：");
    s.conditions = {ListCondition::typed({QStringLiteral("商品编号"), QStringLiteral("商品名称")},
                                         QStringLiteral("货品查询："), QStringLiteral("Edit1"), 140)};
    // [编号], [开单日期], [商品编号], [商品名称], [单位], [单价], [数量], [总金额], [备注], [进退单]
    s.columns = {ColumnSpec(QString(), -1, true), {QString(), 80}, {QString(), 80}, {QString(), 110}, {QString(), 70},
                 {QString(), 70}, {QString(), 70}, {QString(), 80}, {QString(), 172}, ColumnSpec(QString(), -1, true)};
    s.report = TspjthreportForm::spec();
    // The flag is true for the total amount alone.
    for (const char *field : {"开单日期", "商品编号", "商品名称", "单位", "单价", "数量", "总金额", "备注"})
        s.exportColumns.append({QString::fromUtf8(field), QString(), qstrcmp(field, "总金额") == 0});
    return s;
}

void showQuantities(QTableView *grid)
{
    if (auto *model = qobject_cast<DatasetModel *>(grid->model())) {
        model->setFormatter(QStringLiteral("数量"), &StockNumbers::plainDb);
        model->setFormatter(QStringLiteral("单价"), &StockNumbers::plainDb);
    }
}
}

TspjthcxForm::TspjthcxForm(QWidget *parent) : RecordListWindow(statisticsSpec(), parent)
{
    // An alias for the base class's dataset, not a second one; only the stock-out dataset is
    // created here.
    ADOQ_spjk = list();
    ADOQ_spck = new Dataset(QStringLiteral("ADOQ_spck"), this);
    ADOQ_spck->setSql(vouchersSql(false));
    Edit1 = textCondition(QStringLiteral("Edit1"));
    BitBtn1 = BitBtn2;
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setDocumentMode(true);
    // replaceWidget takes the grid out of the layout without deleting it and returns the old
    // layout item, which the caller owns. Only that item is deleted; the grid lives on and moves
    // into the first tab below.
    delete layout()->replaceWidget(DBGrid1, PageControl1);
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget(PageControl1);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    DBGrid2 = new QTableView(TabSheet2);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    bindGrid(DBGrid2, ADOQ_spck);
    applyGridLook(DBGrid2, GridLookOptions().selectRows());
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Label1 = new QLabel(TabSheet1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(TabSheet2);
    Label2->setObjectName(QStringLiteral("Label2"));
    // Adding the grid to the sheet's layout also makes the sheet its parent, which brings the base
    // class's grid under the first tab.
    for (auto [sheet, grid, label] : {std::tuple{TabSheet1, DBGrid1, Label1}, std::tuple{TabSheet2, DBGrid2, Label2}}) {
        auto *box = new QVBoxLayout(sheet);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(grid, 1);
        box->addWidget(label);
        showQuantities(grid);
    }
    PageControl1->addTab(TabSheet1, QStringLiteral("入库货品"));
    PageControl1->addTab(TabSheet2, QStringLiteral("出库货品"));

    // Query, print and export work on both tabs or the tab in front, not on one list.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{BitBtn1, SpeedButton1, SpeedButton2})
        disconnect(b, &QAbstractButton::clicked, this, nullptr);
    // The base class's handlers were detached just before, otherwise each click would act on the
    // stock-in list as well.
    connect(BitBtn1, &QPushButton::clicked, this, &TspjthcxForm::BitBtn1Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TspjthcxForm::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TspjthcxForm::SpeedButton2Click);
    if (!spjthcxForm)
        spjthcxForm = this;
}

TspjthcxForm::~TspjthcxForm()
{
    if (spjthcxForm == this)
        spjthcxForm = nullptr;
}

Dataset *TspjthcxForm::front() const
{
    // Anything but the second tab counts as stock in, including the index -1 of a tab widget with
    // no current page.
    return PageControl1->currentIndex() == 1 ? ADOQ_spck : ADOQ_spjk;
}

void TspjthcxForm::openBoth(const QDate &from, const QDate &to, bool readStockIn)
{
    const QString text = Edit1->text().trimmed();
    const QStringList fields = {QStringLiteral("商品编号"), QStringLiteral("商品名称")};
    for (auto [rows, grid, in] : {std::tuple{ADOQ_spjk, DBGrid1, true}, std::tuple{ADOQ_spck, DBGrid2, false}}) {
        if (in && !readStockIn)
            continue;
        // The old filter goes before the new read, so an emptied search box shows the whole range
        // again.
        rows->close();
        rows->clearFilter();
        rows->setParam(QStringLiteral("time1"), Dates::toDb(from));
        // For 1 to 31 May the upper bound passed is 1 June, and the query takes dates strictly
        // below it.
        rows->setParam(QStringLiteral("time2"), Dates::toDb(to.addDays(1)));
        rows->open();
        // A row stays when its code or its name contains the text, ignoring case. Characters such
        // as % or * have no special meaning, as this is no SQL pattern. Text and field names are
        // captured by copy because the filter is kept after this function returns.
        if (!text.isEmpty())
            rows->setFilter([text, fields](const Dataset &ds, int row) {
                for (const QString &f : fields)
                    if (ds.sourceValue(row, f).toString().contains(text, Qt::CaseInsensitive))
                        return true;
                return false;
            });
        layoutColumns(grid, spec().columns);
    }
    for (auto [label, in] : {std::pair{Label1, true}, std::pair{Label2, false}}) {
        // Both totals are read even when the stock-in list is skipped, so Label1 is current as
        // well. Without a result the label is emptied, so figures of an earlier range don't stay
        // under the new rows.
        const std::optional<StockTotals> totals = StockStatistics::totals(from, to, in, text);
        label->setText(totals ? StockStatistics::text(*totals) : QString());
    }
}

void TspjthcxForm::open()
{
    const QDate today = Clock::today();
    // Opened on 17 May, the range is 1 to 17 May.
    const QDate first(today.year(), today.month(), 1);
    // Cleared first, because openBoth takes its search text from this field.
    Edit1->clear();
    // The kit's entry reads the stock in: the dates set, the conditions reset, the window shown.
    openBoth(first, today, false);
    PageControl1->setCurrentIndex(0);
    showList();
}

void TspjthcxForm::BitBtn1Click()
{
    // The first blank date ends the query, and both lists keep what they showed. A start after the
    // end is let through and simply matches no voucher.
    for (DateEdit *field : {DateEdit1, DateEdit2})
        if (field->isBlank())
            return Messages::refuse(field, QStringLiteral("请输入正确的日期！"), Messages::Kind::Warning);
    openBoth(DateEdit1->date(), DateEdit2->date());
}

void TspjthcxForm::SpeedButton1Click()
{
    for (DateEdit *field : {DateEdit1, DateEdit2})
        if (field->isBlank())
            return Messages::refuse(field, QStringLiteral("请输入正确的日期！"), Messages::Kind::Warning);
    Dataset *rows = front();
    // The title follows the list being printed, so it has to be chosen from the same pointer the
    // report gets.
    TspjthreportForm report(rows, rows == ADOQ_spck ? QStringLiteral("货品出库情况") : QStringLiteral("货品进库情况"));
    report.setCount(rows->rowCount());
    report.setHeading(ListReport::rangeHeading(DateEdit1->isoText(), DateEdit2->isoText()));
    // The print time is filled in only if the report has an item for it.
    if (ReportItem *time = report.printTime())
        time->setText(QStringLiteral("打印时间：") + Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                      + QStringLiteral("    "));
    report.preview();
}

void TspjthcxForm::SpeedButton2Click()
{
    Dataset *rows = front();
    const QString path = ExportRows::exportWithDialog(this, rows, spec().exportColumns,
                                                      PageControl1->tabText(PageControl1->currentIndex()));
    // An empty path means there is no exported file to name, so the status line stays as it was.
    if (path.isEmpty())
        return;
    exportStatus->setText(QStringLiteral("已导出 %1 行到 %2").arg(rows->rowCount()).arg(QDir::toNativeSeparators(path)));
    exportStatus->show();
}

void TspjthcxForm::done(int result)
{
    // The second list belongs to this window alone, so it is closed here before the base class
    // finishes the dialog.
    ADOQ_spck->clearFilter();
    ADOQ_spck->close();
    RecordListWindow::done(result);
}
