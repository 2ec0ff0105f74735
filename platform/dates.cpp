/*
 * Writes dates as text, reads them back and measures the spans between them. Reading tries a quick
 * parser for the stored form first and falls back to general patterns for other text; both ways
 * end in the same check on the year. Spans are absolute, so the order of the arguments does not
 * matter, and they are computed in integers, so no rounding error can tip a result over a
 * boundary.
 */
#include "platform/dates.h"



namespace {
constexpr qint64 kMsPerDay = 86400000;

// Spans are taken on the wall clock, never across a daylight-saving jump.
qint64 wallMs(const QDateTime &m)
{
    QDateTime utc(m.date(), m.time(), Qt::UTC);
    return utc.toMSecsSinceEpoch();
}

qint64 absDiffMs(const QDateTime &a, const QDateTime &b)
{
    const qint64 d = wallMs(a) - wallMs(b);
    return d < 0 ? -d : d;
}
}

QString Dates::toDb(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString Dates::toDb(const QDate &day)
{
    // Needs a valid day: an invalid one formats as empty text and leaves just the time. toDbOrNull
    // tests for this before it calls.
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

QVariant Dates::toDbOrNull(const QDate &day)
{
    // The null carries the string type, so the value has the same type whether or not there is a
    // date.
    return day.isValid() ? QVariant(toDb(day)) : QVariant(QMetaType(QMetaType::QString));
}

QVariant Dates::toDbOrNull(const QDateTime &moment)
{
    return moment.isValid() ? QVariant(toDb(moment)) : QVariant(QMetaType(QMetaType::QString));
}

QString Dates::isoDate(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

QString Dates::endOfDayText(const QDate &day)
{
    return isoDate(day) + QStringLiteral(" 23:59:59");
}

QString Dates::firstOfMonthText(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy-MM-01"));
}

QString Dates::printedTime(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

QString Dates::dotted(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy.MM.dd"));
}

QString Dates::chinese(const QDate &day)
{
    return QStringLiteral("%1年%2月%3日").arg(day.year()).arg(day.month()).arg(day.day());
}

namespace {
// The stored form "yyyy-MM-dd[ hh:mm:ss]" read directly: trying the general patterns costs
// most of the time of a scan over many rows.
struct Stored {
    bool valid = false;
    QDate date;
    QTime time;
};
std::optional<Stored> parseStored(const QString &t)
{
    // The two lengths are a date alone and a date with time. They also guard the fixed positions
    // read below; those from 10 on are read only when the size is 19.
    if (t.size() != 10 && t.size() != 19)
        return std::nullopt;
    const QChar *c = t.constData();
    auto digits = [c](int i, int len, int &value) {
        value = 0;
        for (int k = i; k < i + len; ++k) {
            const char16_t u = c[k].unicode();
            if (u < '0' || u > '9')
                return false;
            value = value * 10 + (u - '0');
        }
        return true;
    };
    int y, mo, d, h = 0, mi = 0, se = 0;
    if (c[4] != u'-' || c[7] != u'-' || !digits(0, 4, y) || !digits(5, 2, mo) || !digits(8, 2, d))
        return std::nullopt;
    if (t.size() == 19
        && (c[10] != u' ' || c[13] != u':' || c[16] != u':' || !digits(11, 2, h) || !digits(14, 2, mi) || !digits(17, 2, se)))
        return std::nullopt;
    // "2027-02-30" ends here as unreadable and is not handed on to the slower patterns.
    if (y < Dates::kFirstYear || y > Dates::kLastYear || !QDate::isValid(y, mo, d) || !QTime::isValid(h, mi, se))
        return Stored();
    return Stored{true, QDate(y, mo, d), QTime(h, mi, se)};
}
}

bool Dates::inRange(const QDate &day)
{
    return day.isValid() && day.year() >= kFirstYear && day.year() <= kLastYear;
}

namespace {
// The result may still be invalid or outside the allowed years when it comes from a QDateTime, a
// QDate or a pattern; parse filters that.
std::optional<QDateTime> parseAny(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        if (const auto stored = parseStored(value.toString()))
            return stored->valid ? std::optional(QDateTime(stored->date, stored->time)) : std::nullopt;
    }
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    QString t = value.toString().trimmed();
    // The shortest text a pattern can take is eight characters, as in "2027-1-5".
    if (t.size() < 8)
        return std::nullopt;
    t.replace(u'T', u' ');
    static const char *const formats[] = {"yyyy-MM-dd hh:mm:ss.zzz", "yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd hh:mm",
                                          "yyyy-MM-dd", "yyyy-M-d h:m:s", "yyyy-M-d"};
    // A pattern must match the whole text: "2027-01-05T08:30", its T now a space, fails the two
    // patterns with seconds and is taken by the third.
    for (const char *f : formats) {
        const QDateTime m = QDateTime::fromString(t, QLatin1String(f));
        if (m.isValid())
            return m;
        const QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    return std::nullopt;
}
}

std::optional<QDateTime> Dates::parse(const QVariant &value)
{
    const auto m = parseAny(value);
    return m && m->isValid() && inRange(m->date()) ? m : std::nullopt;
}

std::optional<QDate> Dates::parseDate(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        // parseStored has already checked the years, so the date is returned without building a
        // QDateTime. A time in the text is dropped.
        if (const auto stored = parseStored(value.toString()))
            return stored->valid ? std::optional(stored->date) : std::nullopt;
    }
    const auto m = parse(value);
    if (!m)
        return std::nullopt;
    return m->date();
}

qint64 Dates::wholeDaysBetween(const QDateTime &a, const QDateTime &b)
{
    // Counts full 24-hour stretches: 23:00 to 01:00 the next day gives 0, where the QDate overload
    // gives 1 for the same two dates.
    return absDiffMs(a, b) / kMsPerDay;
}

qint64 Dates::wholeDaysBetween(const QDate &a, const QDate &b)
{
    const qint64 d = a.daysTo(b);
    return d < 0 ? -d : d;
}

qint64 Dates::wholeMonthsBetween(const QDateTime &a, const QDateTime &b)
{
    // ms / (30.4375 days) == ms * 16 / (487 days), exact in integers.
    return absDiffMs(a, b) * 16 / (487 * kMsPerDay);
}

qint64 Dates::wholeMonthsBetween(const QDate &a, const QDate &b)
{
    // 30 days give 480 / 487 = 0 and 31 days give 496 / 487 = 1, so the length of the actual
    // months plays no part.
    return wholeDaysBetween(a, b) * 16 / 487;
}

qint64 Dates::wholeYearsBetween(const QDateTime &a, const QDateTime &b)
{
    // 365.25 days == 1461 / 4 days.
    return absDiffMs(a, b) * 4 / (1461 * kMsPerDay);
}

qint64 Dates::wholeYearsBetween(const QDate &a, const QDate &b)
{
    // 365 days give 1460 / 1461 = 0 and 366 days give 1464 / 1461 = 1.
    return wholeDaysBetween(a, b) * 4 / 1461;
}

QDate Dates::lastDayOfMonth(const QDate &day)
{
    // Leap years are covered: any day of February 2028 gives the 29th. An invalid day gives an
    // invalid date.
    return QDate(day.year(), day.month(), day.daysInMonth());
}

QDateTime Dates::endOfMonth(const QDate &day)
{
    // toDb leaves out the milliseconds, so this moment is written as 23:59:59.
    return QDateTime(lastDayOfMonth(day), QTime(23, 59, 59, 999));
}
