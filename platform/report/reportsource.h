// The rows a report prints, whatever holds them.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QAbstractItemModel;
class Dataset;

class ReportSource {
public:
    virtual ~ReportSource() = default;
    virtual int rowCount() const = 0;
    // An unknown field gives an invalid QVariant, printed as empty text.
    virtual QVariant value(int row, const QString &field) const = 0;
};

// Columns are named by their header's Qt::UserRole (the field name), else by its display text.
// The model must outlive the report's preparation; prepared pages no longer need it.
class ModelReportSource : public ReportSource {
public:
    explicit ModelReportSource(const QAbstractItemModel *model);
    // Keeps the model alive as long as the source: for a model made only for one report.
    explicit ModelReportSource(std::shared_ptr<const QAbstractItemModel> model);
    int rowCount() const override;
    QVariant value(int row, const QString &field) const override;
    int columnOf(const QString &field) const;

private:
    std::shared_ptr<const QAbstractItemModel> m_owned;
    const QAbstractItemModel *m_model;
};

// The rows of a dataset that pass its filter, in its order. The dataset must outlive the
// report's preparation.
class DatasetReportSource : public ReportSource {
public:
    explicit DatasetReportSource(const Dataset *dataset) : m_dataset(dataset) {}
    int rowCount() const override;
    QVariant value(int row, const QString &field) const override;

private:
    const Dataset *m_dataset;
};
