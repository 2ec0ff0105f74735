/*
 * Reads a money field for a save; an empty result means the user has been told, so callers just
 * stop.
 */
#include "settings/moneyfield.h"

#include "platform/messages.h"

std::optional<Money> amountOf(CurrencyEdit *field, const QString &what)
{
    const std::optional<Money> m = field->money();
    if (!m)
        Messages::refuse(field, what + QStringLiteral("不是有效的金额！"), Messages::Kind::Error);
    return m;
}
