// Rows read by a floor, held as a bare grid holds them. Needs Qt alone.
#pragma once

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QDialog>
#include <QHeaderView>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>
#include <vector>

namespace Bench {
// Every row of a select; columns is set to its width as they are read.
inline std::vector<QVariantList> readRows(QSqlQuery &q, int &columns)
{
    std::vector<QVariantList> rows;
    columns = q.record().count();
    while (q.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row << q.value(i);
        rows.push_back(std::move(row));
    }
    return rows;
}

// The rows of one select as a bare grid holds them.
class Rows : public QAbstractTableModel {
public:
    std::vector<QVariantList> rows;
    int columns = 0;
    int rowCount(const QModelIndex & = {}) const override { return int(rows.size()); }
    int columnCount(const QModelIndex & = {}) const override { return columns; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::DisplayRole ? rows[std::size_t(index.row())].value(index.column()) : QVariant();
    }
    void replace(std::vector<QVariantList> fresh, int width)
    {
        beginResetModel();
        rows = std::move(fresh);
        columns = width;
        endResetModel();
    }
    // The rows of a select in place of those held: the width is known only once they are read.
    void read(QSqlQuery &q)
    {
        int width = 0;
        std::vector<QVariantList> fresh = readRows(q, width);
        replace(std::move(fresh), width);
    }
};

// A bare grid set up as the program's list grids are: a list window's cells are one line each
// and its rows have no numbers, so wrapping long texts and numbering thousands of rows would
// be work it does not do.
inline QTableView *bareGrid(QWidget *parent, QAbstractItemModel *model)
{
    auto *grid = new QTableView(parent);
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    grid->setModel(model);
    return grid;
}

// A bare grid in a dialog on the screen, as a list window shows its rows.
class GridDialog {
public:
    GridDialog()
    {
        grid = bareGrid(&dialog, &rows);
        (new QVBoxLayout(&dialog))->addWidget(grid);
        dialog.resize(1000, 600);
        dialog.show();
    }
    // The rows of a select in the grid, painted.
    void show(QSqlQuery &q)
    {
        rows.read(q);
        QCoreApplication::processEvents();
    }
    QDialog dialog;
    QTableView *grid;
    Rows rows;
};

// A floor program's own connection to the file, open or not.
inline QSqlDatabase openFile(const char *path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(QString::fromLocal8Bit(path));
    db.open();
    return db;
}
}
