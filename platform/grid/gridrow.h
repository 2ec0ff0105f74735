// A grid row as the colour rules see it: the row's fields by name.
#pragma once

#include <QModelIndex>
#include <QString>
#include <QVariant>

class QAbstractItemModel;

// The column of a field: the horizontal header's UserRole holds the field name; models
// without it are matched by their header titles. -1 when there is no such field.
int fieldColumn(const QAbstractItemModel *model, const QString &field);

class GridRow {
public:
    explicit GridRow(const QModelIndex &index) : m_index(index) {}

    QModelIndex index() const { return m_index; }
    int column() const { return m_index.column(); }
    // The field name of this cell's column.
    QString field() const;
    // The stored value of a field of this row (invalid when the grid has no such field).
    QVariant value(const QString &field) const;
    QString text(const QString &field) const { return value(field).toString(); }
    // This cell's stored value.
    QVariant cellValue() const;

private:
    QModelIndex m_index;
};
