#include "charges/lrqfqdform.h"

#include "admin/ysgcform.h"
#include "charges/feelinearrears.h"
#include "charges/lrqfqdreportform.h"
#include "core/nurvodmform.h"
#include "platform/dataset.h"
#include "platform/datasetmodel.h"
#include "platform/grid/gridview.h"
#include "platform/messages.h"
#include "platform/modal.h"
#include "platform/money.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <QVBoxLayout>

TlrqfqdForm *lrqfqdForm = nullptr;

namespace {
const QStringList kSearchFields{QStringLiteral("合同号"), QStringLiteral("老人"), QStringLiteral("楼宇"),
                                QStringLiteral("房间"), QStringLiteral("床位")};
const QStringList kShownFields{QStringLiteral("合同号"), QStringLiteral("老人"), QStringLiteral("性别"),
                               QStringLiteral("楼宇"), QStringLiteral("房间"), QStringLiteral("床位"),
                               QStringLiteral("欠费金额"), QStringLiteral("说明")};

QString csvCell(QString text)
{
    if (text.contains(u',') || text.contains(u'"') || text.contains(u'\n')) {
        text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        text = u'"' + text + u'"';
    }
    return text;
}
}

TlrqfqdForm::TlrqfqdForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("lrqfqdForm"));
    setWindowTitle(QStringLiteral("老人欠费清单"));
    resize(860, 520);
    if (!nurvoDMForm) {
        m_ownList = new Dataset(QStringLiteral("ADODS_lrqfqd"), this);
        m_ownList->setSql(TnurvoDMForm::fixedSql(QStringLiteral("ADODS_lrqfqd")));
    }

    SpeedButton1 = new QPushButton(QStringLiteral("打印"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton2 = new QPushButton(QStringLiteral("导出"), this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton3 = new QPushButton(QStringLiteral("退出"), this);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    Label1 = new QLabel(QStringLiteral("老人查询："), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label1->setBuddy(Edit1);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));

    auto *bar = new QHBoxLayout;
    bar->addWidget(SpeedButton1);
    bar->addWidget(SpeedButton2);
    bar->addWidget(SpeedButton3);
    bar->addStretch();
    bar->addWidget(Label1);
    bar->addWidget(Edit1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(DBGrid1, 1);

    bindGrid(DBGrid1, list());
    applyGridLook(DBGrid1, GridLookOptions().selectRows());
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    if (!lrqfqdForm)
        lrqfqdForm = this;
}

TlrqfqdForm::~TlrqfqdForm()
{
    if (lrqfqdForm == this)
        lrqfqdForm = nullptr;
}

Dataset *TlrqfqdForm::list() const
{
    return nurvoDMForm ? nurvoDMForm->ADODS_lrqfqd : m_ownList;
}

void TlrqfqdForm::layoutGrid()
{
    layoutFields(DBGrid1, {{QStringLiteral("序号"), -1, true},
                           {QStringLiteral("合同号"), 80},
                           {QStringLiteral("老人"), 80},
                           {QStringLiteral("性别"), 50},
                           {QStringLiteral("楼宇"), 80},
                           {QStringLiteral("房间"), 70},
                           {QStringLiteral("床位"), 50},
                           {QStringLiteral("欠费金额"), 80},
                           {QStringLiteral("说明"), 310}});
}

void TlrqfqdForm::Edit1Change()
{
    Dataset *rows = list();
    rows->clearFilter();
    const QString text = Edit1->text();
    if (text.trimmed().isEmpty())
        return;
    // Literal text: no character of it has a meaning of its own.
    rows->setFilter([text](const Dataset &ds, int row) {
        for (const QString &field : kSearchFields)
            if (ds.sourceValue(row, field).toString().contains(text, Qt::CaseInsensitive))
                return true;
        return false;
    });
}

void TlrqfqdForm::SpeedButton1Click()
{
    TlrqfqdreportForm report(list());
    report.QRLabel9->setText(QStringLiteral("记录数：%1").arg(list()->rowCount()));
    report.QuickRep1Preview();
}

bool TlrqfqdForm::exportTo(const QString &path)
{
    const Dataset *rows = list();
    QStringList out;
    QStringList head;
    for (const QString &f : kShownFields)
        head << csvCell(f);
    out << head.join(u',');
    for (int r = 0; r < rows->rowCount(); ++r) {
        QStringList cells;
        for (const QString &f : kShownFields) {
            const QVariant v = rows->value(r, f);
            cells << csvCell(f == QStringLiteral("欠费金额") ? Money::fromVariantOrZero(v).toString() : v.toString());
        }
        out << cells.join(u',');
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        Messages::warning(QStringLiteral("无法写入文件“%1”：%2").arg(path, file.errorString()));
        return false;
    }
    // With the byte-order mark spreadsheet programs read the Chinese text right.
    file.write("\xEF\xBB\xBF");
    file.write(out.join(QStringLiteral("\r\n")).toUtf8());
    file.write("\r\n");
    if (!file.commit()) {
        Messages::warning(QStringLiteral("无法写入文件“%1”：%2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

void TlrqfqdForm::SpeedButton2Click()
{
    QFileDialog dialog(this, QStringLiteral("导出"), QString(), QStringLiteral("CSV 文件 (*.csv)"));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(QStringLiteral("老人欠费清单.csv"));
    if (Modal::exec(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    exportTo(dialog.selectedFiles().constFirst());
}

void TlrqfqdForm::SpeedButton3Click()
{
    close();
}

void TlrqfqdForm::done(int result)
{
    list()->clearFilter();
    list()->close();
    QDialog::done(result);
}

bool OpenArrearsList()
{
    TlrqfqdForm *window = lrqfqdForm ? lrqfqdForm : new TlrqfqdForm;
    Dataset *rows = window->list();
    rows->clearFilter();
    rows->close();
    const bool built = ShowWaitWindow(QStringLiteral("正在统计"), QStringLiteral("正在统计，请稍候......"), true,
                                      [] { return RebuildArrearsList(); });
    if (!built)
        return false;
    if (!rows->isOpen())
        rows->open();
    window->layoutGrid();
    rows->first();
    window->Edit1->clear();
    window->Edit1Change();
    Modal::exec(window);
    return true;
}
