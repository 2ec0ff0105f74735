/*
 * Paints grid cells in a fixed look and edits the fields that are opened for editing. Rules are
 * closures run for each unselected cell at paint time: they fill a shared CellStyle, which is then
 * laid over the style option before Qt's style draws the cell. Selection follows the view's
 * current cell, so painting also hooks the delegate to the selection model, whose signal repaints
 * whole rows. Edits go either through a toggled check box or through an editor, where a tag on the
 * pick list ties creation, loading and saving together.
 */
#include "platform/grid/gridlookdelegate.h"

#include "platform/datasetmodel.h"
#include "platform/grid/bedstatecolour.h"
#include "platform/gridroles.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

CellRule activeResidentsRule()
{
    return [](const GridRow &row, CellStyle &style) {
        style.text = GridColours::black;
        if (row.column() >= 3)
            return;
        // A row without an order number is no active resident.
        bool ok = false;
        const int order = row.value(QStringLiteral("顺序")).toInt(&ok);
        // A failed conversion also returns 0, which would pass as below 4, so ok is tested first.
        // Order 3 turns columns 0 to 2 green, order 4 leaves them black.
        if (ok && order < 4)
            style.text = GridColours::green;
    };
}

// Depends on the column alone. Columns from 3 on keep whatever colour an earlier rule gave them,
// unlike activeResidentsRule(), which first sets black.
CellRule pickerListRule()
{
    return [](const GridRow &row, CellStyle &style) {
        if (row.column() < 3)
            style.text = GridColours::green;
    };
}

CellRule bedColoursRule(const QStringList &stateFields)
{
    // The list is captured by value because the rule is kept and called long after this function
    // has returned.
    return [stateFields](const GridRow &row, CellStyle &style) {
        if (!stateFields.contains(row.field()))
            return;
        style.background = BedStateColour(row.cellValue().toString());
        style.text = bedTextColour();
    };
}

CellRule stateColoursRule(const QString &stateField, const QStringList &columns, const QList<StateStyle> &styles,
                          const StateStyle &otherwise)
{
    // Copies every argument into the closure; the pointer taken to otherwise below therefore
    // points at the closure's own copy and not at the caller's object.
    return [=](const GridRow &row, CellStyle &style) {
        if (!columns.contains(row.field()))
            return;
        const QString state = row.text(stateField);
        const StateStyle *chosen = &otherwise;
        // The first style with the same state wins, so a duplicate further down the list has no
        // effect.
        for (const StateStyle &s : styles) {
            if (s.state == state) {
                chosen = &s;
                break;
            }
        }
        // An invalid colour means no opinion and leaves an earlier rule's text colour standing.
        // The strike-out has no such value: it is assigned either way, so this rule can also clear
        // one set before it.
        if (chosen->text.isValid())
            style.text = chosen->text;
        style.strikeOut = chosen->strikeOut;
    };
}

CellRule textColourWhen(std::function<bool(const GridRow &)> condition, const QStringList &columns,
                        const QColor &colour)
{
    // The column is tested first, so the condition runs only for the listed columns. It must hold
    // a callable, since calling an empty std::function throws.
    return [condition = std::move(condition), columns, colour](const GridRow &row, CellStyle &style) {
        if (columns.contains(row.field()) && condition(row))
            style.text = colour;
    };
}

// Marks our own pick-list editor, apart from the combo box Qt offers for yes/no values.
static const char *const pickListProperty = "gridPickList";

GridLookDelegate::GridLookDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void GridLookDelegate::setEditableFields(const QStringList &fields)
{
    // Replaces the previous set; fields from an earlier call do not stay editable.
    m_editable = QSet<QString>(fields.begin(), fields.end());
}

bool GridLookDelegate::isEditable(const QModelIndex &index) const
{
    // Both sides must agree: the field is listed here and the model flags the cell as editable.
    return index.isValid() && m_editable.contains(GridRow(index).field())
        && (index.flags() & Qt::ItemIsEditable);
}

// Goes by the view's current cell instead of its selection; the style's selected flag counts only
// when the widget is no item view. With the current cell at row 4, column 2, a view selecting rows
// shows all of row 4 as selected, any other view just that one cell.
bool GridLookDelegate::isSelected(const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    if (!view)
        return option.state & QStyle::State_Selected;
    const QModelIndex current = view->currentIndex();
    // Row numbers can be compared only within one model.
    if (!current.isValid() || current.model() != index.model())
        return false;
    if (view->selectionBehavior() == QAbstractItemView::SelectRows)
        return current.row() == index.row();
    return current == index;
}

bool GridLookDelegate::isCheckBoxCell(const QModelIndex &index) const
{
    return m_checkBoxes && index.data(GridRoles::FieldType).toInt() == QMetaType::Bool;
}

static void setTextColour(QPalette &palette, const QColor &colour)
{
    // The style picks the group by the widget's state, so a colour set for Active alone would be
    // lost when the window goes inactive.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Text, colour);
        palette.setColor(group, QPalette::WindowText, colour);
    }
}

// Looks up a recoloured palette by the source palette's cache key and the colour, and builds it on
// a miss. The reference points into m_coloured, and a later call may drop or move that entry, so
// the caller must copy it at once, as paint() does.
const QPalette &GridLookDelegate::withTextColour(const QPalette &palette, const QColor &colour) const
{
    const qint64 from = palette.cacheKey();
    const QRgb text = colour.rgba();
    for (const Coloured &c : m_coloured)
        if (c.from == from && c.text == text)
            return c.palette;
    // A few palettes and colours at a time; one that changes at every cell is not kept long.
    if (m_coloured.size() >= 8)
        m_coloured.removeFirst();
    QPalette coloured = palette;
    setTextColour(coloured, colour);
    m_coloured.append({from, text, coloured});
    return m_coloured.last().palette;
}

// Qt repaints only the old and the new current cell; when whole rows are selected both
// rows need it, also when the current row moves without the selection. The view makes a
// new selection model for every model it gets, so the one followed is checked on painting.
void GridLookDelegate::followCurrentRow(const QWidget *widget) const
{
    const auto *view = qobject_cast<const QAbstractItemView *>(widget);
    // Runs for each painted cell, so the usual case, a model already followed, ends here.
    if (!view || view->selectionModel() == m_followed)
        return;
    if (m_followed)
        disconnect(m_followed, nullptr, this, nullptr);
    // Painting hands out a const widget, but repaintRows() has to update the viewport later.
    m_view = const_cast<QAbstractItemView *>(view);
    m_followed = view->selectionModel();
    if (m_followed)
        connect(m_followed, &QItemSelectionModel::currentChanged, this, &GridLookDelegate::repaintRows);
}

void GridLookDelegate::repaintRows(const QModelIndex &current, const QModelIndex &previous)
{
    // sender() is set only while a signal is being delivered, so this slot must not be called
    // directly. A signal from a model the view no longer uses is ignored.
    if (!m_view || m_view->selectionModel() != sender()
        || m_view->selectionBehavior() != QAbstractItemView::SelectRows)
        return;
    QWidget *viewport = m_view->viewport();
    for (const QModelIndex &index : {previous, current}) {
        if (!index.isValid())
            continue;
        // The row's band across the viewport, found from its first and last column.
        const QRect first = m_view->visualRect(index.siblingAtColumn(0));
        // Column 0 has no valid rectangle when it is hidden; the cell's own one then gives the top
        // and height. A row at 60, 20 high, in a viewport 800 wide repaints 0, 60, 800 by 20.
        const int top = first.isValid() ? first.top() : m_view->visualRect(index).top();
        const int height = first.isValid() ? first.height() : m_view->visualRect(index).height();
        viewport->update(QRect(0, top, viewport->width(), height));
    }
}

void GridLookDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    followCurrentRow(option.widget);
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Our own selected look replaces the style's highlight and focus frame.
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    // Takes the original option, because the selected flag that isSelected() may fall back on has
    // just been cleared in opt.
    const bool selected = isSelected(option, index);
    const QRect r = opt.rect;

    if (!selected && !m_rules.isEmpty()) {
        CellStyle style;
        const GridRow row(index);
        // The rules share one style and run in list order, so a later one overrides an earlier
        // one. A selected cell skips them all and keeps its fixed colours.
        for (const CellRule &rule : m_rules)
            rule(row, style);
        if (style.text.isValid())
            opt.palette = withTextColour(opt.palette, style.text);
        if (style.background.isValid())
            opt.backgroundBrush = style.background;
        if (style.strikeOut)
            opt.font.setStrikeOut(true);
    }

    painter->save();
    if (isCheckBoxCell(index)) {
        drawCheckBox(painter, opt, index, selected);
    } else if (selected) {
        painter->fillRect(r, GridColours::selectedBackground);
        // Keeps text longer than the cell from running into its neighbours.
        painter->setClipRect(r);
        painter->setFont(opt.font);
        painter->setPen(GridColours::selectedText);
        const QRect textRect = r.adjusted(GridColours::textOffset, GridColours::textOffset, 0, 0);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, opt.text);
    } else {
        // The view has drawn its own row highlight under a row it still holds selected.
        painter->fillRect(r, opt.palette.brush(QPalette::Base));
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    }
    if (!selected) {
        // Lifts clipping for the grid lines; restore() brings back the painter's former state.
        // Only the bottom and right edges are drawn, as the left and top lines belong to the
        // neighbouring cells.
        painter->setClipping(false);
        painter->setPen(GridColours::lineColour);
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->drawLine(r.topRight(), r.bottomRight());
    }
    painter->restore();
}

void GridLookDelegate::drawCheckBox(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                                    bool selected) const
{
    // The fill is chosen in order: the selected colour, then a background set by a rule, then the
    // palette's base.
    QBrush background = option.backgroundBrush;
    if (selected)
        background = GridColours::selectedBackground;
    else if (background.style() == Qt::NoBrush)
        background = option.palette.brush(QPalette::Base);
    painter->fillRect(option.rect, background);

    QStyleOptionButton box;
    box.initFrom(option.widget);
    box.palette = option.palette;
    // A square box as tall as the cell, about its middle: stretched over a wide cell the
    // style's box loses its tick.
    const int side = qMax(0, qMin(option.rect.width(), option.rect.height()) - 4);
    box.rect = QRect(0, 0, side, side);
    box.rect.moveCenter(option.rect.center());
    // Overwrites the state initFrom() took from the whole grid, so the grid's focus or hover does
    // not show on each box.
    box.state = QStyle::State_Enabled;
    const QVariant v = index.data(Qt::EditRole);
    box.state |= (v.isValid() ? v : index.data(Qt::DisplayRole)).toBool() ? QStyle::State_On : QStyle::State_Off;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
}

bool GridLookDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    if (!isCheckBoxCell(index))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    // A box never opens an editor: a click, or the space bar, turns it over where the
    // column is editable; elsewhere the click only moves the current cell.
    bool toggle = false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto *e = static_cast<QMouseEvent *>(event);
        toggle = e->button() == Qt::LeftButton && option.rect.contains(e->position().toPoint());
        break;
    }
    case QEvent::MouseButtonDblClick:
        // Reported as handled, so the view does not go on to start an edit.
        return true;
    case QEvent::KeyPress:
        toggle = static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
        break;
    default:
        return false;
    }
    // Returning false leaves the event to the view's own handling.
    if (!toggle || !isEditable(index))
        return false;
    // A null value reads as false, so the first toggle writes true. The result tells whether the
    // model accepted it.
    return model->setData(index, !index.data(Qt::EditRole).toBool(), Qt::EditRole);
}

QWidget *GridLookDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    if (!isEditable(index) || isCheckBoxCell(index))
        return nullptr;
    // Pick lists are found only when the view sits directly on a DatasetModel; with another model
    // the cell gets Qt's standard editor.
    if (const auto *model = qobject_cast<const DatasetModel *>(index.model())) {
        const QStringList values = model->pickList(index.column());
        if (!values.isEmpty()) {
            auto *box = new QComboBox(parent);
            box->addItems(values);
            // setEditorData() and setModelData() recognise the box by this tag; without it they
            // would hand it to the base class.
            box->setProperty(pickListProperty, true);
            return box;
        }
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void GridLookDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = qobject_cast<QComboBox *>(editor);
    if (box && box->property(pickListProperty).toBool()) {
        // A stored value that is not in the list gives index -1, which shows the box with nothing
        // chosen.
        box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString()));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void GridLookDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *box = qobject_cast<QComboBox *>(editor);
    if (box && box->property(pickListProperty).toBool()) {
        // With nothing chosen no write takes place, so opening and closing the list on an unlisted
        // value leaves that value as it was.
        if (box->currentIndex() >= 0)
            model->setData(index, box->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}
