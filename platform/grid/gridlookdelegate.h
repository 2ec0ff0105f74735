// The one cell look of every data grid: orange lines under and right of each cell, the
// selected cell light green with red text; rules on top for the grids that colour cells.
#pragma once

#include "platform/grid/gridrow.h"

#include <QColor>
#include <QList>
#include <QPalette>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>

namespace GridColours {
inline const QColor lineColour{255, 150, 50};
inline const QColor selectedBackground{50, 255, 50};
inline const QColor selectedText{255, 50, 50};
inline const QColor green{0, 128, 0};
inline const QColor black{0, 0, 0};
// Where a selected cell's text starts, from the cell's top-left corner.
constexpr int textOffset = 2;
}

// What a rule may change on a cell that is not selected; invalid colours keep the grid's own.
struct CellStyle {
    QColor text;
    QColor background;
    bool strikeOut = false;
};

// Called for every cell that is not selected, in the order the rules were added.
using CellRule = std::function<void(const GridRow &row, CellStyle &style)>;

// Resident grids: black text; the first three columns green while the row's [顺序] is below 4.
CellRule activeResidentsRule();
// Picker lists: the first three columns green in every row.
CellRule pickerListRule();
// Room grids: the cells of the named bed state fields on their state's colour with white text.
CellRule bedColoursRule(const QStringList &stateFields);

struct StateStyle {
    StateStyle(const QString &state = QString(), const QColor &text = QColor(), bool strikeOut = false)
        : state(state), text(text), strikeOut(strikeOut) {}
    QString state;
    QColor text;  // invalid: the grid's own
    bool strikeOut;
};
// Text colours by the row's state: in the named columns, the style of the first entry whose
// state equals the row's stateField, or otherwise.
CellRule stateColoursRule(const QString &stateField, const QStringList &columns, const QList<StateStyle> &styles,
                          const StateStyle &otherwise = {});
// Text colour in the named columns of the rows that meet a condition.
CellRule textColourWhen(std::function<bool(const GridRow &)> condition, const QStringList &columns,
                        const QColor &colour);

class QAbstractItemView;
class QItemSelectionModel;

class GridLookDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridLookDelegate(QObject *parent = nullptr);

    // Yes/no columns (GridRoles::FieldType Bool) as check boxes instead of text.
    void setCheckBoxes(bool on) { m_checkBoxes = on; }
    bool checkBoxes() const { return m_checkBoxes; }
    void addRule(CellRule rule) { m_rules.append(std::move(rule)); }
    // Only these fields are edited in the grid; every other cell refuses an editor.
    void setEditableFields(const QStringList &fields);
    bool isEditable(const QModelIndex &index) const;

    // The current cell, or every cell of the current row when the view selects whole rows.
    static bool isSelected(const QStyleOptionViewItem &option, const QModelIndex &index);
    bool isCheckBoxCell(const QModelIndex &index) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    void drawCheckBox(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                      bool selected) const;

    void followCurrentRow(const QWidget *widget) const;
    const QPalette &withTextColour(const QPalette &palette, const QColor &colour) const;
    void repaintRows(const QModelIndex &current, const QModelIndex &previous);

    mutable QPointer<QAbstractItemView> m_view;
    mutable QPointer<QItemSelectionModel> m_followed;
    bool m_checkBoxes = false;
    QList<CellRule> m_rules;
    QSet<QString> m_editable;
    // The palettes the rules' text colours made, by the palette they were made from: a
    // palette changed at every cell is copied at every cell.
    struct Coloured {
        qint64 from;
        QRgb text;
        QPalette palette;
    };
    mutable QList<Coloured> m_coloured;
};
