/*
 * Derives today() from now(), so one pinned moment fixes date and time together.
 */
#include "platform/clock.h"

namespace {
QDateTime g_pinned;
}

QDateTime Clock::now()
{
    return g_pinned.isValid() ? g_pinned : QDateTime::currentDateTime();
}

QDate Clock::today()
{
    return now().date();
}

void Clock::setNow(const QDateTime &moment)
{
    g_pinned = moment;
}
