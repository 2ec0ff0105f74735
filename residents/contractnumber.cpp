/*
 * Draws the next contract number and turns a monthly fee into a daily one. NextContractNumber
 * reads the largest stored number, lets DrawContractNumber work out the successor without touching
 * the database, then looks the result up among the residents before handing it out. Nothing here
 * reserves the number.
 */
#include "residents/contractnumber.h"

#include "core/nurvodmform.h"
#include "platform/dataset.h"
#include "platform/messages.h"

#include <QRegularExpression>

namespace {
const QString kEmptyTableMaximum = QStringLiteral("010000");
constexpr int kDigits = 6;
constexpr int kLargest = 999999;
}

ContractNumberDraw DrawContractNumber(const QVariant &storedMaximum)
{
    QString largest = storedMaximum.isNull() ? QString() : storedMaximum.toString();
    if (largest.isEmpty())
        largest = kEmptyTableMaximum;
    static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
    if (!sixDigits.match(largest).hasMatch())
        return {QString(), QStringLiteral("合同号“%1”不是六位数字，无法生成新的合同号！").arg(largest)};
    // "000123" becomes 124 and is padded back to "000124"; an empty table gives "010001".
    const int next = largest.toInt() + 1;
    if (next > kLargest)
        return {QString(), QStringLiteral("合同号已用到%1，无法生成新的合同号！").arg(kLargest)};
    return {QStringLiteral("%1").arg(next, kDigits, 10, QChar(u'0')), QString()};
}

std::optional<QString> NextContractNumber()
{
    Query maximum;
    maximum.setSql(TnurvoDMForm::fixedSql(QStringLiteral("ADODS_maxhth")));
    if (!maximum.open())
        return std::nullopt;
    const QVariant stored = maximum.isEmpty() ? QVariant() : maximum.value(0, 0);
    maximum.close();
    const ContractNumberDraw draw = DrawContractNumber(stored);
    if (!draw.refusal.isEmpty()) {
        Messages::error(draw.refusal);
        return std::nullopt;
    }
    Query taken;
    taken.setSql(QStringLiteral("select [合同号] from [老人信息] where [合同号]=:hth"));
    const std::optional<bool> exists = taken.hasRows({{QStringLiteral("hth"), draw.number}});
    // A failed query is no answer, so it must not pass for "not yet stored".
    if (!exists)
        return std::nullopt;
    if (*exists) {
        Messages::error(QStringLiteral("合同号“%1”已经存在，无法生成新的合同号！").arg(draw.number));
        return std::nullopt;
    }
    return draw.number;
}

Money DailyFeeFromMonthly(Money monthly)
{
    if (!monthly.isValid())
        return monthly;
    // A cent is 100 units, so the fee in cents is units / 3000, rounded half to even.
    constexpr std::int64_t kUnitsPerCentOfDailyFee = 3000;
    const std::int64_t units = monthly.units();
    std::int64_t cents = units / kUnitsPerCentOfDailyFee;
    const std::int64_t rest = units % kUnitsPerCentOfDailyFee;
    const std::int64_t twiceRest = 2 * (rest < 0 ? -rest : rest);
    // Taken from the units because the truncated quotient may be 0 and has no sign then.
    const std::int64_t away = units < 0 ? -1 : 1;
    // 0.45 a month is 4500 units: 1 cent, rest 1500, an exact half, so the odd 1 becomes 2. 0.75
    // gives 2, rest 1500, and stays 2.
    if (twiceRest > kUnitsPerCentOfDailyFee || (twiceRest == kUnitsPerCentOfDailyFee && cents % 2 != 0))
        cents += away;
    return Money::fromCents(cents);
}
