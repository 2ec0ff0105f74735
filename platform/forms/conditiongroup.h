#pragma once

#include <QList>

class DateEdit;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QWidget;

// Lists with many conditions show them in a group box "查询条件" instead of the list window's single
// bar: the bar's label/control pairs are taken out and placed again, five to a row, in the order the
// window wants them.
class ConditionGroup {
public:
    static constexpr int kPairsPerRow = 5;

    // Takes every widget out of the bar but those in `keepOut`, which the window places itself.
    ConditionGroup(QHBoxLayout *bar, QWidget *owner, const QList<QWidget *> &keepOut = {});

    // The widgets the bar held: label, control, label, control, ... in the bar's order.
    const QList<QWidget *> &taken() const { return m_taken; }
    // The pair taken()[2n], taken()[2n + 1] into the next cell.
    void placePair(int n);
    void place(QWidget *label, QWidget *control);
    // "caption from 至 to" in one cell.
    void placeRange(const QString &caption, DateEdit *from, DateEdit *to);
    // A row of widgets (buttons, a check box) spanning `span` columns from the next free cell, or a
    // whole row of its own below the cells when `ownRow`.
    void placeRow(const QList<QWidget *> &widgets, bool ownRow);
    QGroupBox *box() const { return m_box; }
    QGridLayout *grid() const { return m_grid; }
    int nextRow() const { return m_cell / kPairsPerRow + (m_cell % kPairsPerRow ? 1 : 0); }
    // Puts the box into the bar, stretched over its width.
    QGroupBox *finish();

private:
    QHBoxLayout *m_bar;
    QGroupBox *m_box;
    QGridLayout *m_grid;
    QList<QWidget *> m_taken;
    int m_cell = 0;
};
