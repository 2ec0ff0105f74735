/*
 * Describes the product list to the generic list window and then replaces the two actions that
 * differ here, deleting and printing. listSpec supplies the query, columns, search and export; the
 * constructor passes it to the base class and rewires the buttons on the finished window. Opening
 * fetches the product editor from the window registry by name, so that window has to be created
 * before the first open for editing to be connected.
 */
#include "inventory/hpdaform.h"

#include "core/windowregistry.h"
#include "inventory/spxxform.h"
#include "inventory/spxxreportform.h"
#include "inventory/stocknumbers.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/datasetmodel.h"
#include "platform/forms/recordeditor.h"
#include "platform/messages.h"

#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

ThpdaForm *hpdaForm = nullptr;

RecordListSpec ThpdaForm::listSpec()
{
    RecordListSpec s;
    s.instanceName = QStringLiteral("hpdaForm");
    s.caption = QStringLiteral("货品档案");
    s.size = QSize(792, 526);
    s.datasetName = QStringLiteral("ADODS_spxx");
    // The stock value is worked out by the query for each row, for example 12 in stock at a
    // purchase price of 2.5 gives 30. If either figure is null the value is null too.
    s.sql = QStringLiteral("select [商品编号],[商品名称],[规格型号],[单位],[库存数量],[预设进价],[预设出价],"
                           "([库存数量]*[预设进价]) as [库存总值],[生产厂商],[备注] from [商品信息] order by [商品编号]");
    s.table = QStringLiteral("商品信息");
    s.keyField = QStringLiteral("商品编号");
    ListCondition search =
        ListCondition::typed({QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("规格型号")},
                             QStringLiteral("货品快速查询："), QStringLiteral("Edit1"), 160);
    search.immediate = true;
    s.conditions = {search};
    s.queryButton = false;
    s.columns = {{QString(), 70}, {QString(), 100}, {QString(), 70}, {QString(), 50}, {QString(), 70},
                 {QString(), 70}, {QString(), 70}, {QString(), 70}, {QString(), 100}, {QString(), 150}};
    s.addCaption = QStringLiteral("添加");
    s.deleteQuestion = QStringLiteral("删除该货品相关单据将一并删除，确定删除吗？");
    s.report = TspxxreportForm::spec();
    for (const char *field : {"商品编号", "商品名称", "规格型号", "单位", "库存数量", "预设进价", "预设出价", "库存总值",
                              "生产厂商", "备注"}) {
        const QString f = QString::fromUtf8(field);
        // The last flag is true for the two preset prices and the stock value, and false for the
        // stock quantity.
        s.exportColumns.append({f, QString(), f.startsWith(QStringLiteral("预设")) || f == QStringLiteral("库存总值")});
    }
    return s;
}

ThpdaForm::ThpdaForm(QWidget *parent) : RecordListWindow(listSpec(), parent)
{
    Edit1 = textCondition(QStringLiteral("Edit1"));
    if (auto *model = qobject_cast<DatasetModel *>(DBGrid1->model()))
        model->setFormatter(QStringLiteral("库存数量"), &StockNumbers::plainDb);
    // The delete asks under the caption "删除" and takes the product's vouchers with it.
    disconnect(SpeedButton6, &QToolButton::clicked, this, nullptr);
    // The disconnect before this matters: with the base class's handler still attached, one click
    // would run both deletes.
    connect(SpeedButton6, &QToolButton::clicked, this, &ThpdaForm::SpeedButton6Click);
    // The report is the product report, not the kit's list report.
    disconnect(SpeedButton1, &QToolButton::clicked, this, nullptr);
    connect(SpeedButton1, &QToolButton::clicked, this, &ThpdaForm::SpeedButton1Click);
    // The global keeps the first window made; a later one leaves it alone, and the destructor
    // clears it only for the window it points to.
    if (!hpdaForm)
        hpdaForm = this;
}

ThpdaForm::~ThpdaForm()
{
    if (hpdaForm == this)
        hpdaForm = nullptr;
}

void ThpdaForm::open()
{
    // Looked up here and not in the constructor, so the two windows can be created in either
    // order. While the lookup yields null, the next open tries again.
    if (!editor())
        setEditor(WindowRegistry::get<TspxxForm>(QStringLiteral("spxxForm")));
    showList();
}

void ThpdaForm::SpeedButton6Click()
{
    Dataset *rows = list();
    if (!rows->isOpen() || rows->isEmpty())
        return;
    if (!Messages::question(spec().deleteQuestion, QStringLiteral("删除")))
        return;
    // The chain stops at the first failure: the product row is removed only after its vouchers are
    // deleted, and the commit is reached only when both worked. The product code is read from the
    // current row before that row goes.
    Transaction t;
    if (!t.active()
        || !RecordEditor::run(QStringLiteral("delete from [商品进退单] where [商品编号]=:spbh"),
                              {{QStringLiteral("spbh"), rows->text(QStringLiteral("商品编号"))}})
        || !rows->remove() || !t.commit())
        // What the database holds is what the grid shows again.
        reopen();
}

void ThpdaForm::SpeedButton1Click()
{
    TspxxreportForm report(list());
    report.setCount(list()->rowCount());
    report.preview();
}
