// The bed occupancy view "床位查询": every room with its beds in their state's colour, narrowed
// to a building or a floor from the tree, and who holds a clicked bed. It writes nothing.
#pragma once

#include "platform/formdialog.h"

class QModelIndex;
class QPushButton;
class QTableView;
class QTreeWidget;

class TcwzlForm : public FormDialog {
    Q_OBJECT
public:
    explicit TcwzlForm(QWidget *parent = nullptr);
    ~TcwzlForm() override;

    // The menu entry once its rights check has passed: the tree and the rooms read afresh.
    void open();
    // The text the click on a bed shows; empty for a free bed, an empty slot or another column.
    QString bedMessage(const QModelIndex &index) const;

    QTreeWidget *TreeView1;
    QTableView *DBGrid1;
    QPushButton *BitBtn1; // 关闭

    void TreeView1Click();
    void DBGrid1CellClick(const QModelIndex &index);

protected:
    void hideEvent(QHideEvent *event) override;
};

extern TcwzlForm *cwzlForm;
