// The one source of "now": tests pin it, the program reads the system clock.
#pragma once

#include <QDate>
#include <QDateTime>

namespace Clock {
QDateTime now();
QDate today();
// Pins now() to the given moment; an invalid value returns to the system clock.
void setNow(const QDateTime &moment);
}
