/*
 * Gives a report its rows by field name from an item model or a dataset, answering a null one with
 * no rows and invalid values.
 */
#include "platform/report/reportsource.h"

#include "platform/dataset.h"

#include <QAbstractItemModel>

ModelReportSource::ModelReportSource(const QAbstractItemModel *model) : m_model(model) {}

// The argument is moved from, so m_model is taken from m_owned, which must stay declared before it
// in the class.
ModelReportSource::ModelReportSource(std::shared_ptr<const QAbstractItemModel> model)
    : m_owned(std::move(model)), m_model(m_owned.get())
{
}

int ModelReportSource::rowCount() const
{
    return m_model ? m_model->rowCount() : 0;
}

int ModelReportSource::columnOf(const QString &field) const
{
    if (!m_model)
        return -1;
    const int columns = m_model->columnCount();
    for (int c = 0; c < columns; ++c) {
        const QVariant name = m_model->headerData(c, Qt::Horizontal, Qt::UserRole);
        // A column with a field name is matched by that alone; its display text counts only when
        // the field name is missing. The first match wins.
        if (name.isValid() ? name.toString() == field
                           : m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == field)
            return c;
    }
    return -1;
}

QVariant ModelReportSource::value(int row, const QString &field) const
{
    const int column = columnOf(field);
    // A null model ends here too, since columnOf then gives -1.
    if (column < 0 || row < 0 || row >= rowCount())
        return {};
    // The stored value, so that money and date formats apply to it rather than to display text.
    const QModelIndex index = m_model->index(row, column);
    const QVariant raw = m_model->data(index, Qt::EditRole);
    return raw.isValid() ? raw : m_model->data(index, Qt::DisplayRole);
}

int DatasetReportSource::rowCount() const
{
    return m_dataset ? m_dataset->rowCount() : 0;
}

QVariant DatasetReportSource::value(int row, const QString &field) const
{
    return m_dataset ? m_dataset->value(row, field) : QVariant();
}
