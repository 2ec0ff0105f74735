// Dates as the database holds them (ISO text) and the spans and text forms the program uses.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace Dates {
// "yyyy-MM-dd hh:mm:ss"; a date alone is stored at 00:00:00.
QString toDb(const QDateTime &moment);
QString toDb(const QDate &day);
// NULL for an invalid date: an empty optional date is stored as NULL.
QVariant toDbOrNull(const QDate &day);
QVariant toDbOrNull(const QDateTime &moment);
// "yyyy-MM-dd", the text form the queries compare with.
QString isoDate(const QDate &day);
// "yyyy-MM-dd 23:59:59", the end of a day in a date-range parameter.
QString endOfDayText(const QDate &day);
// "yyyy-MM-01".
QString firstOfMonthText(const QDate &day);
// "yyyy-MM-dd hh:mm", printed times.
QString printedTime(const QDateTime &moment);
// 2010.05.20
QString dotted(const QDate &day);
// 2010年5月20日
QString chinese(const QDate &day);

// The years a stored date may fall in; a date outside is unreadable, as garbage is, so
// that one mistyped year cannot make a span of a hundred thousand days.
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2199;
bool inRange(const QDate &day);

// Reads a stored value: ISO text with or without time (a 'T' is accepted), or a QDate/QDateTime.
// Nothing for a date outside kFirstYear..kLastYear.
std::optional<QDateTime> parse(const QVariant &value);
std::optional<QDate> parseDate(const QVariant &value);

// Whole days between two moments: the absolute difference in days, truncated.
qint64 wholeDaysBetween(const QDateTime &a, const QDateTime &b);
qint64 wholeDaysBetween(const QDate &a, const QDate &b);
// The day difference divided by 30.4375, truncated.
qint64 wholeMonthsBetween(const QDateTime &a, const QDateTime &b);
qint64 wholeMonthsBetween(const QDate &a, const QDate &b);
// The day difference divided by 365.25, truncated.
qint64 wholeYearsBetween(const QDateTime &a, const QDateTime &b);
qint64 wholeYearsBetween(const QDate &a, const QDate &b);
// The month's last day at 23:59:59.999.
QDateTime endOfMonth(const QDate &day);
QDate lastDayOfMonth(const QDate &day);
}
