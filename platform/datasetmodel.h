// The item model that lets a grid show a dataset; the grid's current row is the dataset's.
#pragma once

#include "platform/dataset.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QSet>
#include <functional>

class QTableView;

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(Dataset *dataset, QObject *parent = nullptr);

    Dataset *dataset() const { return m_dataset; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Horizontal header: DisplayRole the title (the field name unless a window set one),
    // UserRole the field name.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // Only these fields can be edited in the grid; each edit is posted at once.
    void setEditableFields(const QStringList &fields);
    // A pick list for an editable field (the grid offers a drop-down of these values).
    void setPickList(const QString &field, const QStringList &values);
    QStringList pickList(int column) const;
    // The column of a field by its exact name, the first of that name; -1 when there is none.
    int columnOf(const QString &field) const;
    // The display text of a field's values, in place of the default.
    using Formatter = std::function<QString(const QVariant &)>;
    void setFormatter(const QString &field, Formatter formatter);

    // The default display text: an amount as Money shows it (cents halves to even, "######"
    // for what is no amount), midnight times left out.
    static QString displayText(const QVariant &value, int fieldType);

private:
    void onAboutToReset();
    void onReset();
    const Formatter *formatterOf(int column) const;

    QPointer<Dataset> m_dataset;
    QHash<int, QString> m_titles;
    QSet<QString> m_editable;
    QHash<QString, QStringList> m_pickLists;
    QHash<QString, Formatter> m_formatters;
    // The formatter of each column, found by field name once the fields are known: a grid
    // asks for every cell's text at every paint.
    mutable QVector<const Formatter *> m_columnFormatters;
    mutable bool m_formattersKnown = false;
    bool m_resetting = false;
};

// Binds a grid to a dataset: the grid shows the dataset's rows, and moving in the grid
// moves the dataset's current row and back. The model is owned by the view.
DatasetModel *bindGrid(QTableView *view, Dataset *dataset);
