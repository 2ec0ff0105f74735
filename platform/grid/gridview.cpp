#include "platform/grid/gridview.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>

GridLookDelegate *applyGridLook(QTableView *view, const GridLookOptions &options)
{
    auto *delegate = new GridLookDelegate(view);
    delegate->setCheckBoxes(options.checkBoxes);
    for (const CellRule &rule : options.rules)
        delegate->addRule(rule);
    delegate->setEditableFields(options.editableFields);
    QAbstractItemDelegate *old = view->itemDelegate();
    view->setItemDelegate(delegate);
    if (old && old->parent() == view && qobject_cast<GridLookDelegate *>(old))
        old->deleteLater();

    // The delegate draws the lines itself.
    view->setShowGrid(false);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(options.wholeRows ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    view->setEditTriggers(options.editableFields.isEmpty()
                              ? QAbstractItemView::NoEditTriggers
                              : QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                    | QAbstractItemView::EditKeyPressed);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    view->horizontalHeader()->setHighlightSections(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->setWordWrap(false);
    return delegate;
}

// What a column of dates, times or receipt numbers must show whole, by its field's name or
// its title; empty for any other column.
static QString widestValueOfItsKind(const QAbstractItemModel *model, int column)
{
    const QString names = model->headerData(column, Qt::Horizontal, Qt::UserRole).toString() + QLatin1Char(' ')
                          + model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    if (names.contains(QStringLiteral("时间")))
        return QStringLiteral("2000-00-00 00:00:00");
    if (names.contains(QStringLiteral("日期")) || names.contains(QStringLiteral("计划入住")))
        return QStringLiteral("2000-00-00");
    if (names.contains(QStringLiteral("单号")))
        return QStringLiteral("0000000000");
    return QString();
}

// What the pattern of a date needs before it is tried: a hundred rows of every column are
// looked at whenever a list opens.
static bool couldBeDate(const QString &value)
{
    return value.size() >= 8 && value.size() <= 19 && value[0].isDigit() && value[4] == u'-';
}

// A layout's widths were set for another font: a date or a receipt number is never cut, also
// when a row holds a longer value of its kind (a date with its time), nor a date in a column
// whose name does not tell (a planned day).
static int leastWidth(const QTableView *view, int column)
{
    static const QRegularExpression date(QStringLiteral("^\\d{4}-\\d{1,2}-\\d{1,2}( \\d{1,2}:\\d{2}(:\\d{2})?)?$"));
    const QAbstractItemModel *model = view->model();
    const QString sample = widestValueOfItsKind(model, column);
    const QFontMetrics metrics = view->fontMetrics();
    int text = sample.isEmpty() ? 0 : metrics.horizontalAdvance(sample);
    const int rows = qMin(model->rowCount(), 100);
    for (int row = 0; row < rows; ++row) {
        const QString value = model->index(row, column).data().toString();
        if (!sample.isEmpty() || (couldBeDate(value) && date.match(value).hasMatch()))
            text = qMax(text, metrics.horizontalAdvance(value));
    }
    if (text == 0)
        return 0;
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return text + 2 * margin + 1; // and the cell's line on the right
}

static void applySpec(QTableView *view, int column, const QString &title, int width, bool hidden)
{
    if (!title.isEmpty())
        view->model()->setHeaderData(column, Qt::Horizontal, title, Qt::DisplayRole);
    view->model()->setHeaderData(column, Qt::Horizontal, int(Qt::AlignCenter), Qt::TextAlignmentRole);
    view->setColumnHidden(column, hidden);
    if (width < 0 || hidden)
        return;
    // The header's least section size follows its font and would widen the narrow columns of
    // a layout (the bed columns, the short texts); a layout's width is meant as given.
    width = qMax(width, leastWidth(view, column));
    QHeaderView *header = view->horizontalHeader();
    if (width < header->minimumSectionSize())
        header->setMinimumSectionSize(width);
    view->setColumnWidth(column, width);
}

void layoutColumns(QTableView *view, const QList<ColumnSpec> &columns, bool hideRest)
{
    if (!view->model())
        return;
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    const int count = view->model()->columnCount();
    for (int c = 0; c < count; ++c) {
        if (c < columns.size())
            applySpec(view, c, columns[c].title, columns[c].width, columns[c].hidden);
        else if (hideRest)
            view->setColumnHidden(c, true);
    }
}

void layoutFields(QTableView *view, const QList<FieldSpec> &fields)
{
    if (!view->model())
        return;
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    for (const FieldSpec &f : fields) {
        const int c = fieldColumn(view->model(), f.field);
        if (c >= 0)
            applySpec(view, c, f.title, f.width, f.hidden);
    }
}
