// Text of a value under a layout's format.
#pragma once

#include "platform/money.h"

#include <QString>
#include <QVariant>

namespace ReportFormat {
// "0.00", "0", "#,##0.00": a number rounded (halves to even) to that many decimals;
// a pattern with y/M/d/h/m/s: a stored date or date-time; empty: the value as text.
// A value the format cannot read prints as its plain text, an empty value as nothing.
QString value(const QVariant &value, const QString &format);
QString money(Money amount, const QString &format);
bool isNumberFormat(const QString &format);
}
