/*
 * Fills the building and floor tree and lays the floor and room grids over shared datasets. A
 * choice in the tree is kept in g_roomFilter and set on the room dataset, and OpenRoomGrid sets it
 * again after a reopening. Column layouts go by position, so they must follow the select lists in
 * SettingsSql.
 */
#include "settings/roomgrid.h"

#include "core/nurvodmform.h"
#include "platform/datasetmodel.h"
#include "platform/grid/gridview.h"
#include "settings/bedslots.h"
#include "settings/settingsdata.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QTreeWidget>

namespace {
struct RoomFilter {
    QString building;
    // Empty means the whole building; a value adds a second condition.
    std::optional<QString> floor;
};
// Kept apart from the dataset, whose own filter is lost when its statement changes. Empty means
// only that the tree has set none; a caller may have set another.
std::optional<RoomFilter> g_roomFilter;

void applyRoomFilter(Dataset *rooms)
{
    // This also drops a filter some other caller set, so OpenRoomGrid calls here only when a tree
    // filter exists.
    if (!g_roomFilter) {
        rooms->clearFilter();
        return;
    }
    QList<Dataset::Condition> all{{QStringLiteral("楼宇"), g_roomFilter->building, true}};
    if (g_roomFilter->floor)
        all.append({QStringLiteral("楼层"), *g_roomFilter->floor, true});
    rooms->setFilter(Dataset::conditions(all));
}

QIcon treeImage(int image)
{
    return QApplication::style()->standardIcon(image == BuildingImage ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
}

bool boundTo(QTableView *grid, Dataset *dataset)
{
    // The cast gives null for a grid with no model or with one of another class, so both count as
    // not bound.
    auto *model = qobject_cast<DatasetModel *>(grid->model());
    return model && model->dataset() == dataset;
}
}

void FillBuildingTree(QTreeWidget *tree)
{
    tree->clear();
    Dataset *names = nurvoDMForm->ADODS_lymc;
    // A statement the dataset already has is kept.
    if (names->sql().isEmpty())
        names->setSql(TnurvoDMForm::fixedSql(QStringLiteral("ADODS_lymc")));
    // The tree is already cleared, so a failed opening leaves it empty.
    if (!names->open())
        return;
    // One dataset serves all buildings: the statement is set once and each pass changes only
    // :lymc, then closes it for the next.
    Dataset floors;
    floors.setSql(SettingsSql::floorNamesOfBuilding);
    for (int r = 0; r < names->rowCount(); ++r) {
        const QString building = names->value(r, QStringLiteral("楼宇名称")).toString();
        auto *node = new QTreeWidgetItem(tree, QStringList{building});
        node->setIcon(0, treeImage(BuildingImage));
        node->setData(0, Qt::UserRole, int(BuildingImage));
        floors.setParam(QStringLiteral("lymc"), building);
        // If this fails, the building stays in the tree without floors and the loop goes on.
        if (floors.open()) {
            for (int f = 0; f < floors.rowCount(); ++f) {
                auto *child = new QTreeWidgetItem(node, QStringList{floors.value(f, QStringLiteral("楼层名称")).toString()});
                child->setIcon(0, treeImage(FloorImage));
                child->setData(0, Qt::UserRole, int(FloorImage));
            }
        }
        floors.close();
        node->setExpanded(true);
    }
    names->close();
}

void OpenFloorGrid(QTableView *grid)
{
    Dataset *floors = settingsData()->ADODS_lcxx;
    floors->close();
    floors->setSql(SettingsSql::floorList);
    floors->open();
    // Binding and look are set up once; later openings only refresh the data and the widths.
    if (!boundTo(grid, floors)) {
        bindGrid(grid, floors);
        applyGridLook(grid, GridLookOptions().selectRows());
    }
    // The widths follow floorList: building, floor number, floor name, carer, and the wider
    // remark.
    layoutColumns(grid, {ColumnSpec({}, 105), ColumnSpec({}, 105), ColumnSpec({}, 105), ColumnSpec({}, 105),
                         ColumnSpec({}, 171)});
}

void OpenRoomGrid(QTableView *grid)
{
    Dataset *rooms = nurvoDMForm->ADODS_fjxx;
    // Setting another statement drops the dataset's filter; the same statement keeps a filter
    // its caller set, as a reopening should.
    if (rooms->sql() != SettingsSql::roomList)
        rooms->setSql(SettingsSql::roomList);
    else
        rooms->close();
    rooms->open();
    if (g_roomFilter)
        applyRoomFilter(rooms);
    if (!boundTo(grid, rooms)) {
        bindGrid(grid, rooms);
        applyGridLook(grid, GridLookOptions().rule(bedColoursRule(BedSlots::stateFields())));
    }
    // The layout follows roomList: five room columns, the beds, the remark, the bed count, then
    // one contract column per bed. A column added to the query needs its entry at the same place
    // here.
    QList<ColumnSpec> layout{ColumnSpec({}, 65), ColumnSpec({}, 45), ColumnSpec({}, 65), ColumnSpec({}, 55),
                             ColumnSpec({}, 55)};
    // Kept within 1 and kBeds: with 8 beds, a maximum of 12 shows 8 and a maximum of 0 still shows
    // 1.
    const int shown = qBound(1, maxBedsPerRoom(), BedSlots::kBeds);
    for (int bed = 1; bed <= BedSlots::kBeds; ++bed)
        layout.append(ColumnSpec({}, 35, bed > shown));
    layout.append(ColumnSpec({}, 150));
    layout.append(ColumnSpec({}, -1, true)); // [床位数]
    for (int bed = 1; bed <= BedSlots::kBeds; ++bed)
        layout.append(ColumnSpec({}, -1, true));
    layoutColumns(grid, layout);
}

void SetRoomTreeFilter(const QString &building, const std::optional<QString> &floor)
{
    g_roomFilter = RoomFilter{building, floor};
    applyRoomFilter(nurvoDMForm->ADODS_fjxx);
}

void SetRoomTreeFilter(const QTreeWidgetItem *node)
{
    // No node leaves the current filter as it is.
    if (!node)
        return;
    // A node with a parent is a floor, and its building is the parent's text; a top node filters
    // by building alone.
    if (node->parent())
        SetRoomTreeFilter(node->parent()->text(0), node->text(0));
    else
        SetRoomTreeFilter(node->text(0));
}

void ClearRoomTreeFilter()
{
    // The remembered choice goes even when there is no data module, so a later OpenRoomGrid cannot
    // bring it back.
    g_roomFilter.reset();
    if (nurvoDMForm)
        nurvoDMForm->ADODS_fjxx->clearFilter();
}
