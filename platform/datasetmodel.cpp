/*
 * Presents a Dataset to Qt views as a table and keeps a view's current row in step with the
 * dataset's. Cells are read from the dataset when a view asks for them; what is held here is
 * titles, edit rules, formatters and a cache of formatters by column. The dataset's signals become
 * the model's begin and end notifications, and an edit goes back by making its row current,
 * setting the field and posting. bindGrid creates the model, replaces the view's earlier one and
 * connects the two current rows in both directions.
 */
#include "platform/datasetmodel.h"

#include "platform/gridroles.h"
#include "platform/money.h"

#include <QItemSelectionModel>
#include <QTableView>

DatasetModel::DatasetModel(Dataset *dataset, QObject *parent) : QAbstractTableModel(parent), m_dataset(dataset)
{
    connect(dataset, &Dataset::aboutToReset, this, &DatasetModel::onAboutToReset);
    connect(dataset, &Dataset::reset, this, &DatasetModel::onReset);
    connect(dataset, &Dataset::rowChanged, this, [this](int row) {
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    // Qt needs the begin call before the row count changes and the end call after it, so the
    // dataset has to emit these signals in pairs around the change itself.
    connect(dataset, &Dataset::aboutToInsertRow, this, [this](int row) { beginInsertRows(QModelIndex(), row, row); });
    connect(dataset, &Dataset::rowInserted, this, [this](int) { endInsertRows(); });
    connect(dataset, &Dataset::aboutToRemoveRow, this, [this](int row) { beginRemoveRows(QModelIndex(), row, row); });
    connect(dataset, &Dataset::rowRemoved, this, [this](int) { endRemoveRows(); });
}

void DatasetModel::onAboutToReset()
{
    // The flag keeps the calls paired: a second aboutToReset before the reset opens nothing new,
    // and a reset that was never announced closes nothing.
    if (!m_resetting) {
        m_resetting = true;
        beginResetModel();
    }
}

void DatasetModel::onReset()
{
    // Cleared before endResetModel, because views may ask for cells as soon as that signal goes
    // out and the columns may now be other fields.
    m_formattersKnown = false;
    if (m_resetting) {
        m_resetting = false;
        endResetModel();
    }
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    // A table has no rows below a cell, hence 0 for a valid parent. The pointer turns null when
    // the dataset is destroyed, and the model is then empty.
    return parent.isValid() || !m_dataset ? 0 : m_dataset->rowCount();
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_dataset ? 0 : m_dataset->fieldCount();
}

QString DatasetModel::displayText(const QVariant &value, int fieldType)
{
    if (value.isNull())
        return QString();
    if (fieldType == QMetaType::Double || value.typeId() == QMetaType::Double) {
        // Through Money, as a receipt rounds: 2.675 is stored as 2.67499..., which a plain
        // double format shows as 2.67 where the receipt prints 2.68.
        if (value.toString().isEmpty())
            return QString();
        // What Money cannot read is shown as Money shows NaN, so bad text in a Double field is
        // visible instead of blank.
        return Money::fromVariant(value).value_or(Money::fromDouble(qQNaN())).toString();
    }
    QString text = value.toString();
    // "2027-01-05 00:00:00" becomes "2027-01-05", while "2027-01-05 08:30:00" stays whole. The
    // length test comes first, which keeps text[4] within the string.
    if (text.size() == 19 && text.endsWith(QLatin1String(" 00:00:00")) && text[4] == u'-')
        text.chop(9);
    return text;
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!m_dataset || !index.isValid())
        return QVariant();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole: {
        const QVariant v = m_dataset->value(index.row(), column);
        // A formatter gets the raw value, nulls included, and replaces displayText entirely.
        // EditRole bypasses both, so an editor starts from the stored value.
        if (const Formatter *f = formatterOf(column))
            return (*f)(v);
        return displayText(v, m_dataset->fieldType(column));
    }
    case Qt::EditRole:
        return m_dataset->value(index.row(), column);
    case GridRoles::FieldType:
        return m_dataset->fieldType(column);
    default:
        return QVariant();
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || !m_dataset)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        // Titles are kept by column number, not by field name, and a title set to empty text still
        // counts as set.
        return m_titles.contains(section) ? m_titles.value(section) : m_dataset->fieldName(section);
    case Qt::UserRole:
        return m_dataset->fieldName(section);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return QVariant();
    }
}

bool DatasetModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    m_titles.insert(section, value.toString());
    emit headerDataChanged(orientation, section, section);
    return true;
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_dataset && index.isValid() && m_editable.contains(m_dataset->fieldName(index.column())))
        f |= Qt::ItemIsEditable;
    return f;
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // flags grants editing only with a live dataset and a valid index, so the lines below need no
    // null test of their own.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // setValue takes no row and post none either, so the edited row must be made current first; if
    // that is refused, nothing is written.
    if (!m_dataset->setCurrentRow(index.row()))
        return false;
    if (!m_dataset->setValue(m_dataset->fieldName(index.column()), value))
        return false;
    return m_dataset->post();
}

void DatasetModel::setEditableFields(const QStringList &fields)
{
    m_editable = QSet<QString>(fields.begin(), fields.end());
}

void DatasetModel::setPickList(const QString &field, const QStringList &values)
{
    m_pickLists.insert(field, values);
}

QStringList DatasetModel::pickList(int column) const
{
    return m_dataset ? m_pickLists.value(m_dataset->fieldName(column)) : QStringList();
}

void DatasetModel::setFormatter(const QString &field, Formatter formatter)
{
    // The column cache holds pointers into this hash, and an insert may move its entries, so the
    // cache must be rebuilt before it is used again.
    m_formatters.insert(field, std::move(formatter));
    m_formattersKnown = false;
}

const DatasetModel::Formatter *DatasetModel::formatterOf(int column) const
{
    if (m_formatters.isEmpty())
        return nullptr;
    // The size test catches a changed number of fields even without a reset. The caller must have
    // checked m_dataset, as data does.
    if (!m_formattersKnown || m_columnFormatters.size() != m_dataset->fieldCount()) {
        m_columnFormatters.clear();
        for (int c = 0; c < m_dataset->fieldCount(); ++c) {
            const auto f = m_formatters.constFind(m_dataset->fieldName(c));
            // A null entry marks a field without a formatter, which sends data to the default
            // text.
            m_columnFormatters.append(f == m_formatters.constEnd() ? nullptr : &*f);
        }
        m_formattersKnown = true;
    }
    return m_columnFormatters.value(column);
}

int DatasetModel::columnOf(const QString &field) const
{
    return m_dataset ? int(m_dataset->fieldNames().indexOf(field)) : -1;
}

DatasetModel *bindGrid(QTableView *view, Dataset *dataset)
{
    auto *model = new DatasetModel(dataset, view);
    QAbstractItemModel *old = view->model();
    view->setModel(model);
    // setModel does not delete the model it replaces. Only a DatasetModel owned by this view is
    // deleted, and only after the view has let go of it; a model with another owner is left alone.
    if (old && old->parent() == view && qobject_cast<DatasetModel *>(old))
        delete old;
    auto follow = [view, model](int row) {
        if (view->model() != model || row < 0 || row >= model->rowCount())
            return;
        const QModelIndex cur = view->currentIndex();
        // Stops the echo: when the grid itself moved the dataset, the signal coming back finds the
        // grid already on that row. Otherwise the row changes and the column is kept.
        if (cur.isValid() && cur.row() == row)
            return;
        view->setCurrentIndex(model->index(row, cur.isValid() ? cur.column() : 0));
    };
    // The model is the context: binding the view again ends these connections with it.
    QObject::connect(dataset, &Dataset::currentRowChanged, model, follow);
    // A reset clears the view's current cell. This connection is made after setModel, so the view
    // has dealt with the reset before the row is set again.
    QObject::connect(model, &QAbstractItemModel::modelReset, model, [dataset, follow] { follow(dataset->currentRow()); });
    // setModel gives the view a new selection model, so it must be fetched after that call.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, model,
                     [dataset, view, model, follow](const QModelIndex &current) {
                         // A row whose edit was refused keeps the grid on it.
                         if (view->model() == model && current.isValid() && current.row() != dataset->currentRow()
                             && !dataset->setCurrentRow(current.row()))
                             follow(dataset->currentRow());
                     });
    // The dataset may already stand on a row, and no signal will come for that.
    follow(dataset->currentRow());
    return model;
}
