// The floor of a resident's selection, shared by the benchmarks that time one: the rows it
// shows read the least way, with SQL of its own, into widgets of the same kinds.
#pragma once

#include "bench/common/rows.h"
#include "platform/database.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QWidget>
#include <iterator>
#include <vector>

namespace Bench {
// What a selection shows, done the least way: the resident's row into the dashboard's labels
// and remark, the search panel hidden, the rows the pending charges are computed from read, the
// pending lines shown, each tab's rows read and shown; in the main window's own labels and
// grids, whose models are put back by restore(), outside the timing.
class SelectionFloor {
public:
    // labels: the 22 fields' in the order of run(), then the room's; grids: the pending
    // charges', then the nine tabs' in the order of run().
    // panel: the search list over the dashboard, hidden as the selection ends.
    SelectionFloor(const QList<QLabel *> &labels, QPlainTextEdit *remark, const QList<QTableView *> &grids, QWidget *panel)
        : m_remark(remark), m_panel(panel)
    {
        for (std::size_t i = 0; i < std::size(m_labels); ++i)
            m_labels[i] = labels.value(qsizetype(i));
        for (std::size_t i = 0; i < std::size(m_grids); ++i)
            m_grids[i] = grids.value(qsizetype(i));
    }
    ~SelectionFloor() { restore(); }
    // The program's models and column widths back on its grids.
    void restore()
    {
        for (Taken &t : m_taken) {
            t.grid->setModel(t.model);
            for (int c = 0; c < int(t.widths.size()); ++c)
                t.grid->horizontalHeader()->resizeSection(c, t.widths[std::size_t(c)]);
        }
        m_taken.clear();
    }
    // The floor's models on the grids, holding what its last run showed: a program sets its
    // models once, when the window is made, so a benchmark calls this outside the timing. A run
    // without it takes the grids itself.
    void take()
    {
        for (std::size_t i = 0; i < std::size(m_grids); ++i)
            takeGrid(i);
    }
    // The pending lines are the program's, computed from the rows read here.
    double run(const QString &contract, const std::vector<QVariantList> &pending)
    {
        static const char *const fields[] = {"合同号", "姓名", "出生日期", "状态", "手机", "入住日期", "身份证号", "户籍",
                                             "自理情况", "脉搏", "血压", "过敏药物", "主要疾病", "主治医师", "现在病史",
                                             "医院电话", "饮食特点", "特殊要求", "异常表现", "护理级别", "护理员", "说明"};
        static const char *const inputs[] = {
            "select * from [阶段费用信息]", "select [退费天数] from [系统参数]",
            "select [编号],[类型],[金额],[说明],[费用名称],[状态] from [老人缴费明细] where [合同号]=:c and [状态]='挂账'",
            "select * from [老人特殊服务] where [合同号]=:c and [状态]='新增'",
            "select * from [老人请假] where [合同号]=:c and [状态]='已销假'"};
        static const char *const tabs[] = {
            "select * from [老人特殊服务] where [合同号]=:c order by [服务日期] desc",
            "select * from [老人请假] where [合同号]=:c order by [报假日期] desc",
            "select * from [老人护理] where [合同号]=:c order by [日期] desc",
            "select * from [老人事故] where [合同号]=:c order by [时间] desc",
            "select * from [老人现金记账] where [合同号]=:c and [类型]='现金记账' order by [收款日期] desc",
            "select * from [老人初始费] where [合同号]=:c order by [编码]",
            "select * from [老人缴费明细] where [合同号]=:c order by [日期] desc",
            "select * from [老人亲属] where [合同号]=:c order by [编号]",
            "select * from [老人银行明细] where [合同号]=:c order by [操作时间] desc"};
        QElapsedTimer t;
        t.start();
        QSqlDatabase db = Db::connection();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("select * from [老人信息] where [合同号]=?"));
        q.addBindValue(contract);
        if (!q.exec() || !q.next())
            return -1;
        for (std::size_t i = 0; i < std::size(fields); ++i)
            m_labels[i]->setText(q.value(QString::fromUtf8(fields[i])).toString());
        m_labels[std::size(fields)]->setText(q.value(QStringLiteral("楼宇")).toString() + u' ' + q.value(QStringLiteral("房间")).toString()
                                             + u'-' + q.value(QStringLiteral("床位")).toString() + QStringLiteral("床"));
        m_remark->setPlainText(q.value(QStringLiteral("备注")).toString());
        m_panel->hide();
        for (const char *sql : inputs) {
            QSqlQuery read(db);
            read.setForwardOnly(true);
            read.prepare(QString::fromUtf8(sql));
            if (QString::fromUtf8(sql).contains(QStringLiteral(":c")))
                read.bindValue(QStringLiteral(":c"), contract);
            if (!read.exec())
                return -1;
            int columns = 0;
            readRows(read, columns);
        }
        show(0, pending, pending.empty() ? 7 : int(pending.front().size()));
        for (std::size_t i = 0; i < std::size(tabs); ++i) {
            QSqlQuery read(db);
            read.setForwardOnly(true);
            read.prepare(QString::fromUtf8(tabs[i]));
            read.bindValue(QStringLiteral(":c"), contract);
            if (!read.exec())
                return -1;
            int columns = 0;
            std::vector<QVariantList> rows = readRows(read, columns);
            show(int(i) + 1, std::move(rows), columns);
        }
        QCoreApplication::processEvents();
        return t.nsecsElapsed() / 1e6;
    }

private:
    void takeGrid(std::size_t grid)
    {
        QTableView *view = m_grids[grid];
        if (view->model() == &m_models[grid])
            return;
        Taken t{view, view->model(), {}};
        for (int c = 0; c < view->horizontalHeader()->count(); ++c)
            t.widths.push_back(view->horizontalHeader()->sectionSize(c));
        m_taken.push_back(std::move(t));
        view->setModel(&m_models[grid]);
    }
    void show(int grid, std::vector<QVariantList> rows, int columns)
    {
        takeGrid(std::size_t(grid));
        m_models[std::size_t(grid)].replace(std::move(rows), columns);
    }
    struct Taken {
        QTableView *grid;
        QAbstractItemModel *model;
        std::vector<int> widths;
    };
    std::vector<Taken> m_taken;
    QLabel *m_labels[23] = {};
    QPlainTextEdit *m_remark = nullptr;
    QWidget *m_panel = nullptr;
    QTableView *m_grids[10] = {};
    Rows m_models[10];
};

}
