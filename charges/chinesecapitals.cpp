/*
 * Turns an amount into capital numerals by working on its decimal digits as text, so no binary
 * fraction can shift a cent. The Money overload writes its units out as text and passes them to
 * the text overload, which does the reading. There readNumber splits sign and digits into a
 * Decimal, roundTo cuts it to fifteen significant digits and, for money, to cents, and
 * integerWords reads the whole part in groups of four. The two roundings follow different rules
 * and must keep their order.
 */
#include "charges/chinesecapitals.h"

#include "platform/messages.h"

#include <cstdlib>
#include <optional>
#include <utility>

namespace {
const QString kDigits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
const QString kZero = QStringLiteral("零");
constexpr int kSignificant = 15;
// Fifteen digits fit a 64-bit integer, so the whole part can go through toLongLong without
// overflow.
constexpr int kWholeDigits = 15;

QString digit(int d) { return kDigits.mid(d, 1); }

// Up to four digits: thousands, hundreds, tens, units. A ten from 10 to 19 with nothing above
// it in the group is read "拾" alone, also inside a larger number.
QString groupReading(int group)
{
    const int t = group / 1000, h = group / 100 % 10, te = group / 10 % 10, u = group % 10;
    QString out = t ? digit(t) + QStringLiteral("仟") : QString();
    if (h == 0 && te == 0 && u == 0)
        return out;
    // An empty hundreds place is read as 零 when a thousands digit stands above it: 1005 gives
    // 壹仟零伍, while 5 gives 伍.
    out += h ? digit(h) + QStringLiteral("佰") : (t ? kZero : QString());
    if (te == 0 && u == 0)
        return out;
    // Empty tens add a 零 after a hundreds digit alone, as in 205, 贰佰零伍; in 1005 the hundreds place
    // has already supplied it.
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
    // The part above 万 or 亿 is read by the same function again, so 15-digit numbers need no
    // further unit. 10005 gives 壹万 and then 零伍 from lastGroup.
    if (n < 100000000)
        return integerWords(n / 10000) + QStringLiteral("万") + lastGroup(int(n % 10000));
    const int middle = int(n / 10000 % 10000);
    const int last = int(n % 10000);
    QString out = integerWords(n / 100000000) + QStringLiteral("亿");
    // With an empty 万 group one 零 must still mark the gap. lastGroup writes it for a last group
    // below 1000, so it is added here from 1000 up: 100001000 gives 壹亿零壹仟.
    if (middle != 0)
        out += (middle < 1000 ? kZero : QString()) + groupReading(middle) + QStringLiteral("万");
    else if (last >= 1000)
        out += kZero;
    return out + lastGroup(last);
}

// A magnitude as its decimal digits: value = digits × 10^-scale, no sign.
struct Decimal {
    QString digits;
    int scale = 0;

    QString whole() const { return digits.size() > scale ? digits.left(digits.size() - scale) : QStringLiteral("0"); }
    // Digits shorter than the scale are filled with zeros on the left: digits "5" with scale 3 is
    // 0.005 and gives "005".
    QString fraction() const { return QString(qMax(0, scale - int(digits.size())), u'0') + digits.right(qMin(scale, int(digits.size()))); }

    // Keeps `keep` digits of `digits`, the rest rounded away; halves to even or away from zero.
    void roundTo(int keep, bool halvesToEven)
    {
        const int drop = int(digits.size()) - keep;
        if (drop <= 0)
            return;
        const QString rest = digits.right(drop);
        digits.chop(drop);
        scale -= drop;
        const int first = rest.at(0).digitValue();
        // A first dropped digit of 5 is an exact half as long as zeros alone follow it. With
        // halves to even and two decimals kept, 2.125 gives 2.12, 2.135 gives 2.14 and 2.1251
        // gives 2.13.
        bool beyondHalf = first > 5;
        for (int i = 1; first == 5 && !beyondHalf && i < rest.size(); ++i)
            beyondHalf = rest[i] != u'0';
        const bool half = first == 5 && !beyondHalf;
        const bool odd = !digits.isEmpty() && digits.back().digitValue() % 2 == 1;
        if (beyondHalf || (half && (!halvesToEven || odd)))
            increment();
        // Rounding inside the whole part makes the scale negative; the dropped places return as
        // zeros so that the magnitude stays: 1234567890123456 kept to 15 digits becomes
        // 1234567890123460.
        if (scale < 0) {
            digits += QString(-scale, u'0');
            scale = 0;
        }
    }

    void increment()
    {
        // The carry runs left over the nines and may lengthen the number: "999" becomes "1000"
        // with the scale unchanged.
        int i = int(digits.size()) - 1;
        for (; i >= 0 && digits[i] == u'9'; --i)
            digits[i] = u'0';
        if (i < 0)
            digits.prepend(u'1');
        else
            digits[i] = QChar(u'0' + digits[i].digitValue() + 1);
    }

    // Leading zeros of the whole part and trailing zeros of the fraction dropped.
    void normalise()
    {
        while (scale > 0 && digits.endsWith(u'0')) {
            digits.chop(1);
            --scale;
        }
        // At least as many digits as the scale, and at least one, are kept: "007.50" becomes
        // digits 75 with scale 1, and 0.05 keeps its 05.
        int lead = 0;
        while (lead < int(digits.size()) - qMax(scale, 1) && digits[lead] == u'0')
            ++lead;
        digits.remove(0, lead);
    }

    int significantDigits() const
    {
        int first = 0;
        while (first < digits.size() && digits[first] == u'0')
            ++first;
        return int(digits.size()) - first;
    }
};

// "-12.50", "+3", ".5", "7.": an optional sign, digits and at most one point.
std::optional<std::pair<bool, Decimal>> readNumber(const QString &text)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (!t.isEmpty() && (t[0] == u'-' || t[0] == u'+')) {
        negative = t[0] == u'-';
        ++i;
    }
    Decimal d;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.' && !point) {
            point = true;
        } else if (c.isDigit() && c.unicode() < 128) {
            // Digits outside ASCII, such as full-width ones, are refused, as are a second point,
            // an exponent and grouping commas.
            d.digits += c;
            if (point)
                ++d.scale;
        } else {
            return std::nullopt;
        }
    }
    if (d.digits.isEmpty())
        return std::nullopt;
    d.normalise();
    // Zero carries no sign, so "-0.00" is not read with 负.
    if (d.significantDigits() == 0)
        negative = false;
    return std::pair{negative, d};
}

bool kindIsKnown(int kind)
{
    if (kind == 0 || kind == 1)
        return true;
    Messages::information(QStringLiteral("参数错误：选择转换类型参数值错误！"));
    return false;
}
}

QString AmountToChineseCapitals(int kind, const QString &number)
{
    if (!kindIsKnown(kind))
        return QString();
    const auto read = readNumber(number);
    if (!read) {
        Messages::warning(QStringLiteral("“%1”不是数字，不能转换为大写！").arg(number.trimmed()));
        return QString();
    }
    const QString sign = read->first ? QStringLiteral("负") : QString();
    Decimal value = read->second;
    // The number as written shortest with up to fifteen significant digits.
    if (value.significantDigits() > kSignificant)
        value.roundTo(int(value.digits.size()) - value.significantDigits() + kSignificant, false);
    // Rounding can leave trailing zeros in the fraction; they go before the scale decides whether
    // cents must be rounded.
    value.normalise();
    // Money reads cents only: rounded before it is split, so 5.999 reads as 6 yuan.
    if (kind == 0 && value.scale > 2) {
        value.roundTo(int(value.digits.size()) - value.scale + 2, true);
        value.normalise();
    }
    const QString whole = value.whole();
    if (whole.size() > kWholeDigits) {
        Messages::warning(QStringLiteral("金额%1超出转换范围，整数部分最多%2位！").arg(number.trimmed()).arg(kWholeDigits));
        return QString();
    }
    const QString words = integerWords(whole.toLongLong());
    const QString decimals = value.fraction();

    if (kind == 1) {
        if (decimals.isEmpty())
            return sign + words;
        QString digits;
        for (QChar c : decimals)
            digits += digit(c.digitValue());
        return sign + words + QStringLiteral("点") + digits;
    }
    if (decimals.isEmpty())
        return sign + words + QStringLiteral("元整");
    // A single decimal stands for jiao: "5" becomes "50", 5 jiao and 0 fen.
    const QString cents = decimals.leftJustified(2, u'0');
    const int jiao = cents.at(0).digitValue(), fen = cents.at(1).digitValue();
    // Missing jiao are read as 零 after a whole part, 12.05 giving 拾贰元零伍分, and left out without
    // one, 0.05 giving 伍分.
    QString out = jiao ? digit(jiao) + QStringLiteral("角") : (words != kZero ? kZero : QString());
    if (fen)
        out += digit(fen) + QStringLiteral("分");
    if (words == kZero)
        return sign + out;
    return sign + words + QStringLiteral("元") + out;
}

QString AmountToChineseCapitals(int kind, const Money &value)
{
    if (!kindIsKnown(kind))
        return QString();
    if (!value.isValid()) {
        Messages::warning(QStringLiteral("金额超出范围，不能转换为大写！"));
        return QString();
    }
    // Every unit the amount holds, so the reading rounds once, by the rules above.
    const std::int64_t units = value.units();
    // Adding 1 before the sign change keeps the lowest 64-bit value in range; the 1 returns in
    // unsigned arithmetic.
    const std::uint64_t magnitude = units < 0 ? std::uint64_t(-(units + 1)) + 1 : std::uint64_t(units);
    // The remainder is padded to four places, so 5 units are written 0.0005; the padding must
    // match kUnitsPerYuan.
    const QString text = QStringLiteral("%1%2.%3")
                             .arg(units < 0 ? QStringLiteral("-") : QString())
                             .arg(magnitude / Money::kUnitsPerYuan)
                             .arg(magnitude % Money::kUnitsPerYuan, 4, 10, QLatin1Char('0'));
    return AmountToChineseCapitals(kind, text);
}
