// What the settings window shares with the bed picker and the bed occupancy view: the
// building/floor tree, the floor and room grids, and the bed colours.
#pragma once

#include "platform/grid/bedstatecolour.h" // BedStateColour: the one table of bed colours

#include <QString>
#include <optional>

class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

// Images of the tree's nodes.
enum BuildingTreeImage { BuildingImage = 0, FloorImage = 1 };

// Fills the tree with every building (in [楼宇编号] order) and under each the floors found by
// the building's name; every building node expanded.
void FillBuildingTree(QTreeWidget *tree);

// Reopens the settings floor list (ADODS_lcxx) and lays the grid out over it.
void OpenFloorGrid(QTableView *grid);

// Reopens the room list (the data module's ADODS_fjxx) and lays the grid out over it: bed
// columns 1..maxBedsPerRoom shown, the other bed, bed count and occupant columns hidden.
// A grid not yet bound to the room list is bound and given the room grid look (single cells,
// bed cells on their state's colour). A filter on the room list, the tree filter or one the
// caller set, stays in force across the reopening.
void OpenRoomGrid(QTableView *grid);

// The room list's tree filter: the rooms of a building, or of one floor of it, matched as
// whole values (a quote or a wildcard in a name is part of the name).
void SetRoomTreeFilter(const QString &building, const std::optional<QString> &floor = std::nullopt);
// The filter for a tree node of FillBuildingTree (building or floor node).
void SetRoomTreeFilter(const QTreeWidgetItem *node);
void ClearRoomTreeFilter();
