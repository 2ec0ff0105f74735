/*
 * Moves the label and control pairs of a list window's bar into a grid inside a group box. The
 * constructor empties the bar, the place calls fill the grid from m_cell, the next free cell, and
 * finish puts the box into the emptied bar.
 */
#include "platform/forms/conditiongroup.h"

#include "platform/fields.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

ConditionGroup::ConditionGroup(QHBoxLayout *bar, QWidget *owner, const QList<QWidget *> &keepOut)
    : m_bar(bar), m_box(new QGroupBox(QStringLiteral("查询条件"), owner)), m_grid(new QGridLayout(m_box))
{
    while (QLayoutItem *item = bar->takeAt(0)) {
        if (QWidget *w = item->widget())
            if (!keepOut.contains(w))
                m_taken.append(w);
        // Deletes the layout item only; the widget lives on under its parent until it is placed.
        delete item;
    }
}

void ConditionGroup::placePair(int n)
{
    place(m_taken.at(n * 2), m_taken.at(n * 2 + 1));
}

void ConditionGroup::place(QWidget *label, QWidget *control)
{
    label->setParent(m_box);
    control->setParent(m_box);
    // Each cell takes two grid columns: with m_cell at 7, the label goes to row 1, column 4, and
    // the control to column 5.
    m_grid->addWidget(label, m_cell / kPairsPerRow, m_cell % kPairsPerRow * 2);
    m_grid->addWidget(control, m_cell / kPairsPerRow, m_cell % kPairsPerRow * 2 + 1);
    ++m_cell;
}

void ConditionGroup::placeRange(const QString &caption, DateEdit *from, DateEdit *to)
{
    auto *pair = new QWidget(m_box);
    auto *h = new QHBoxLayout(pair);
    h->setContentsMargins(0, 0, 0, 0);
    from->setParent(pair);
    to->setParent(pair);
    h->addWidget(from);
    h->addWidget(new QLabel(QStringLiteral("至"), pair));
    h->addWidget(to);
    auto *label = new QLabel(caption, m_box);
    label->setBuddy(from);
    place(label, pair);
}

void ConditionGroup::placeRow(const QList<QWidget *> &widgets, bool ownRow)
{
    auto *row = new QHBoxLayout;
    for (QWidget *w : widgets) {
        w->setParent(m_box);
        row->addWidget(w);
    }
    // m_cell does not advance here, so pairs are placed before such a row.
    if (ownRow)
        m_grid->addLayout(row, nextRow(), 0, 1, kPairsPerRow * 2);
    else
        m_grid->addLayout(row, m_cell / kPairsPerRow, m_cell % kPairsPerRow * 2, 1, 2);
}

QGroupBox *ConditionGroup::finish()
{
    m_bar->addWidget(m_box, 1);
    return m_box;
}
