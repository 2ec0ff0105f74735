// Bed slots of [房间信息]: the eight state columns [1床]..[8床] with their occupant columns
// [合同1]..[合同8], the statements that write one bed, and the number of bed columns the
// room grids show. The one home of these rules for the login, the settings, the room grids
// and the residents, leave, departure and reception windows.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class QLineEdit;

namespace BedSlots {
constexpr int kBeds = 8;

// The state fields [1床]..[8床], in bed order: the cells the room grids colour.
QStringList stateFields();

// A typed number of beds: empty counts as 1; not a number, below 1 or above 8 is refused
// with its message and the focus on the field.
std::optional<int> readBedCount(QLineEdit *field);

// Field names as datasets report them ("1床", "合同1"); empty outside 1..8.
QString stateField(int bed);
QString occupantField(int bed);
// A bed number given as text ("1".."8"); nothing for anything else.
std::optional<int> bedNumber(const QString &text);
// In use: neither "空闲" nor '' (a Null slot, never written by the system, counts as free).
bool isInUse(const QVariant &state);

// One statement per bed number, from a fixed table; empty outside 1..8.
// "update [房间信息] set [n床]=:zt where [房间]=:fj"
QString setStateSql(int bed);
// "update [房间信息] set [n床]=:zt,[合同n]=:ht where [房间]=:fj"
QString setStateAndOccupantSql(int bed);
// Slots 1..count set to :1c..:<count>c in the room :fj (the room editor's save).
QString freeBedsSql(int count);
// Rooms of the building :lybh whose bed n is in use (:zt1 "空闲", :zt2 '').
QString buildingBedInUseSql(int bed);
// Frees a reserved bed only while it still shows that reservation: :zt, :ht the new state and
// occupant, :fj the room, :bh the reservation number.
// "update [房间信息] set [n床]=:zt,[合同n]=:ht where [房间]=:fj and [n床]='预约' and [合同n]=:bh"
QString freeReservedBedSql(int bed);

// Writes one bed of a room through the scratch query; false when the bed number is not
// 1..8 or the statement fails (its error already shown).
bool setState(const QString &room, int bed, const QString &state);
bool setStateAndOccupant(const QString &room, int bed, const QString &state, const QString &occupant);
}

// How many bed columns every room grid shows, 1..8; the login sets it from [系统参数].
int maxBedsPerRoom();
void setMaxBedsPerRoom(int beds);
// A stored [最多床位] held to 1..8 (a value edited outside the program must not unhide
// columns that are not beds); unreadable gives 4.
int heldBedsPerRoom(const QVariant &stored);
// Reads [系统参数].[最多床位], held to 1..8.
int readMaxBedsPerRoom();
