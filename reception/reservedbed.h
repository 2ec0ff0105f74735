// The bed an enquiry reserves, as [房间信息] holds it now: the one place reception reads a
// slot and frees one, so that no column name is ever made from data.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace ReservedBed {
// The bed slot and its occupant; nothing when the room is not stored or the bed text is not
// "1".."8".
struct Slot {
    QString state;
    QString occupant;
};
std::optional<Slot> read(const QString &room, const QString &bed);
// A bed that exists: the room is stored and the slot holds a state (not empty, not Null).
bool exists(const QString &room, const QString &bed);
// Frees the bed of the reservation only while its slot still shows it ("预约" with the
// enquiry's number). False when the statement failed (its error shown).
bool release(const QString &room, const QString &bed, int enquiryNo);
}
