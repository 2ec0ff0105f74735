#include "platform/grid/gridrow.h"

#include "platform/datasetmodel.h"

#include <QAbstractItemModel>

int fieldColumn(const QAbstractItemModel *model, const QString &field)
{
    if (!model || field.isEmpty())
        return -1;
    // Its header names every column by its field: the rules ask for a field at every cell.
    if (const auto *rows = qobject_cast<const DatasetModel *>(model))
        return rows->columnOf(field);
    const int count = model->columnCount();
    for (int c = 0; c < count; ++c) {
        if (model->headerData(c, Qt::Horizontal, Qt::UserRole).toString() == field)
            return c;
    }
    for (int c = 0; c < count; ++c) {
        if (!model->headerData(c, Qt::Horizontal, Qt::UserRole).isValid()
            && model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == field)
            return c;
    }
    return -1;
}

static QVariant storedValue(const QModelIndex &index)
{
    // The item model over a dataset keeps the stored value in EditRole and a formatted
    // text in DisplayRole; plain models answer both the same.
    const QVariant v = index.data(Qt::EditRole);
    return v.isValid() ? v : index.data(Qt::DisplayRole);
}

QString GridRow::field() const
{
    const QAbstractItemModel *model = m_index.model();
    if (!model)
        return QString();
    const QVariant name = model->headerData(m_index.column(), Qt::Horizontal, Qt::UserRole);
    return name.isValid() ? name.toString()
                          : model->headerData(m_index.column(), Qt::Horizontal, Qt::DisplayRole).toString();
}

QVariant GridRow::value(const QString &field) const
{
    const QAbstractItemModel *model = m_index.model();
    const int column = fieldColumn(model, field);
    if (column < 0)
        return QVariant();
    return storedValue(model->index(m_index.row(), column, m_index.parent()));
}

QVariant GridRow::cellValue() const
{
    return storedValue(m_index);
}
