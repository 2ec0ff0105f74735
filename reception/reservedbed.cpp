/*
 * Reads and frees bed slots of a room. The bed text first goes through BedSlots::bedNumber(), and
 * only the number it yields picks the columns; room and enquiry number travel as parameters.
 */
#include "reception/reservedbed.h"

#include "core/bedslots.h"
#include "core/nurvodmform.h"
#include "platform/dataset.h"

namespace ReservedBed {
std::optional<Slot> read(const QString &room, const QString &bed)
{
    const std::optional<int> n = BedSlots::bedNumber(bed.trimmed());
    if (!n)
        return std::nullopt;
    Query rooms;
    rooms.setSql(TnurvoDMForm::fixedSql(QStringLiteral("ADOQ_fjbhxx")));
    rooms.setParam(QStringLiteral("fj"), room.trimmed());
    if (!rooms.open() || rooms.isEmpty())
        return std::nullopt;
    return Slot{rooms.text(BedSlots::stateField(*n)), rooms.text(BedSlots::occupantField(*n))};
}

bool exists(const QString &room, const QString &bed)
{
    const std::optional<Slot> slot = read(room, bed);
    return slot && !slot->state.isEmpty();
}

// A bed text that is no bed number has no slot to free and counts as success, so the caller's
// deletion can go on.
bool release(const QString &room, const QString &bed, int enquiryNo)
{
    const std::optional<int> n = BedSlots::bedNumber(bed.trimmed());
    if (!n)
        return true;
    Query q;
    q.setSql(BedSlots::freeReservedBedSql(*n));
    q.setParam(QStringLiteral("zt"), QStringLiteral("空闲"));
    q.setParam(QStringLiteral("ht"), QStringLiteral(""));
    q.setParam(QStringLiteral("fj"), room.trimmed());
    q.setParam(QStringLiteral("bh"), QString::number(enquiryNo));
    return q.exec();
}
}
