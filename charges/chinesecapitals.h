// An amount written out in Chinese capital numerals, as receipts and vouchers print it.
#pragma once

#include "platform/money.h"

#include <QString>

// kind 0 reads the value as money (元, 角, 分; "元整" without fractions), kind 1 as a plain
// number with its decimals read digit by digit after "点". Any other kind shows the message
// "参数错误：选择转换类型参数值错误！" and gives empty text.
QString AmountToChineseCapitals(int kind, const Money &value);
// The same for a number written in decimals ("-12345678901234.56", "0.00001"), read to 15
// significant digits. A number of more than 15 whole digits, or text that is no number, is
// refused with a message naming it, and gives empty text.
QString AmountToChineseCapitals(int kind, const QString &number);
