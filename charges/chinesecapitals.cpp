#include "charges/chinesecapitals.h"

#include "platform/messages.h"

#include <cstdlib>

namespace {
const QString kDigits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
const QString kZero = QStringLiteral("零");

QString digit(int d) { return kDigits.mid(d, 1); }

// Up to four digits: thousands, hundreds, tens, units. A ten from 10 to 19 with nothing above
// it in the group is read "拾" alone, also inside a larger number.
QString groupReading(int group)
{
    const int t = group / 1000, h = group / 100 % 10, te = group / 10 % 10, u = group % 10;
    QString out = t ? digit(t) + QStringLiteral("仟") : QString();
    if (h == 0 && te == 0 && u == 0)
        return out;
    out += h ? digit(h) + QStringLiteral("佰") : (t ? kZero : QString());
    if (te == 0 && u == 0)
        return out;
    if (te)
        out += (t == 0 && h == 0 && te == 1) ? QStringLiteral("拾") : digit(te) + QStringLiteral("拾");
    else if (h)
        out += kZero;
    if (u)
        out += digit(u);
    return out;
}

// The last group after a higher unit: a group below 1000 is preceded by one 零.
QString lastGroup(int group)
{
    if (group == 0)
        return QString();
    return (group < 1000 ? kZero : QString()) + groupReading(group);
}

// The integer's words; "零" for 0.
QString integerWords(std::int64_t n)
{
    if (n == 0)
        return kZero;
    if (n < 10000)
        return groupReading(int(n));
    if (n < 100000000)
        return integerWords(n / 10000) + QStringLiteral("万") + lastGroup(int(n % 10000));
    const int middle = int(n / 10000 % 10000);
    const int last = int(n % 10000);
    QString out = integerWords(n / 100000000) + QStringLiteral("亿");
    if (middle != 0)
        out += (middle < 1000 ? kZero : QString()) + groupReading(middle) + QStringLiteral("万");
    else if (last >= 1000)
        out += kZero;
    return out + lastGroup(last);
}
}

QString AmountToChineseCapitals(int kind, const Money &value)
{
    if ((kind != 0 && kind != 1) || !value.isValid()) {
        Messages::information(QStringLiteral("参数错误：选择转换类型参数值错误！"));
        return QString();
    }
    const QString sign = value.isNegative() ? QStringLiteral("负") : QString();
    Money magnitude = value.isNegative() ? -value : value;
    // Money reads cents only: rounded before it is split, so 5.999 reads as 6 yuan.
    if (kind == 0)
        magnitude = magnitude.roundedToCent();
    const std::int64_t units = magnitude.units();
    const QString words = integerWords(units / Money::kUnitsPerYuan);

    // The decimals as written shortest: trailing zeros dropped, none when all are zero.
    QString decimals = QStringLiteral("%1").arg(units % Money::kUnitsPerYuan, 4, 10, QChar(u'0'));
    while (decimals.endsWith(u'0'))
        decimals.chop(1);

    if (kind == 1) {
        if (decimals.isEmpty())
            return sign + words;
        QString read;
        for (QChar c : decimals)
            read += digit(c.digitValue());
        return sign + words + QStringLiteral("点") + read;
    }
    if (decimals.isEmpty())
        return sign + words + QStringLiteral("元整");
    decimals = decimals.leftJustified(2, u'0');
    const int jiao = decimals.at(0).digitValue(), fen = decimals.at(1).digitValue();
    QString read = jiao ? digit(jiao) + QStringLiteral("角") : (words != kZero ? kZero : QString());
    if (fen)
        read += digit(fen) + QStringLiteral("分");
    if (words == kZero)
        return sign + read;
    return sign + words + QStringLiteral("元") + read;
}
