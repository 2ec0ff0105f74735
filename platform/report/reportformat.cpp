/*
 * Turns values into text under a layout's format. value() picks number, date or plain text from
 * the format's characters, and money() rounds and prints amounts in integer arithmetic.
 */
#include "platform/report/reportformat.h"

#include "platform/dates.h"

#include <cstdlib>

namespace ReportFormat {

bool isNumberFormat(const QString &format)
{
    if (format.isEmpty())
        return false;
    for (QChar c : format)
        if (c != u'0' && c != u'#' && c != u',' && c != u'.')
            return false;
    // At least one 0 is required: "#,##0.00" is a number format, "#.##" is not.
    return format.contains(u'0');
}

static bool isDateFormat(const QString &format)
{
    for (QChar c : format)
        if (QStringLiteral("yMdhHms").contains(c))
            return true;
    return false;
}

// Units are ten-thousandths; round to the wanted decimals with halves to even.
static std::int64_t roundUnits(std::int64_t units, int decimals)
{
    // Two decimals give a step of 100 units, four give 1.
    std::int64_t step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    if (step == 1)
        return units;
    const std::int64_t magnitude = std::llabs(units);
    std::int64_t whole = magnitude / step;
    const std::int64_t rest = magnitude % step;
    // With two decimals 1.2250 is a tie at the even 122 and stays 1.22, while 1.2350 goes from 123
    // to 1.24.
    if (rest * 2 > step || (rest * 2 == step && whole % 2 != 0))
        ++whole;
    return (units < 0 ? -whole : whole) * step;
}

QString money(Money amount, const QString &format)
{
    const int point = format.indexOf(u'.');
    // Without a point there are no decimals; more than four are cut to the four the units hold.
    const int decimals = point < 0 ? 0 : qMin(4, int(format.size() - point - 1));
    const bool grouped = format.contains(u',');
    const std::int64_t units = roundUnits(amount.units(), decimals);
    const std::int64_t magnitude = std::llabs(units);
    QString whole = QString::number(magnitude / Money::kUnitsPerYuan);
    // Working from the right keeps the remaining positions valid: 1234567 gets commas at 4, then
    // at 1.
    if (grouped)
        for (int at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, u',');
    // The sign is taken after rounding, so -0.004 at two decimals prints "0.00" without a minus.
    QString text = (units < 0 ? QStringLiteral("-") : QString()) + whole;
    if (decimals > 0) {
        // Padding keeps leading zeros: 500 units become "0500", which prints as .05 with two
        // decimals.
        QString fraction = QString::number(magnitude % Money::kUnitsPerYuan).rightJustified(4, u'0');
        text += u'.' + fraction.left(decimals);
    }
    return text;
}

QString value(const QVariant &value, const QString &format)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (isNumberFormat(format)) {
        if (const auto amount = Money::fromVariant(value))
            return money(*amount, format);
        return value.toString();
    }
    if (!format.isEmpty() && isDateFormat(format)) {
        if (const auto moment = Dates::parse(value))
            return moment->toString(format);
        return value.toString();
    }
    if (value.typeId() == QMetaType::Double) {
        // Shortest text, as a general number shows: 12.5 rather than 12.500000.
        return QString::number(value.toDouble(), 'g', 15);
    }
    return value.toString();
}

}
