#include "residents/residentbeds.h"

#include "core/nurvodmform.h"
#include "platform/dataset.h"
#include "settings/bedslots.h"

bool ReleaseBedOf(const QString &room, const QString &bed, const QString &contractNo)
{
    const std::optional<int> number = BedSlots::bedNumber(bed);
    if (!number)
        return true;
    // The column names come from the fixed table of the eight beds, never from the data.
    const QString state = BedSlots::stateField(*number);
    const QString occupant = BedSlots::occupantField(*number);
    Dataset *change = nurvoDMForm->ADOQ_change;
    change->close();
    change->setSql(QStringLiteral("update [房间信息] set [%1]=:zt,[%2]=:ht where [房间]=:fj and [%2]=:hth").arg(state, occupant));
    change->setParam(QStringLiteral("zt"), QStringLiteral("空闲"));
    change->setParam(QStringLiteral("ht"), QStringLiteral("")); // empty text: a null string binds as Null
    change->setParam(QStringLiteral("fj"), room);
    change->setParam(QStringLiteral("hth"), contractNo);
    return change->exec();
}
