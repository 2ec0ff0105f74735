// Reading a money field for a save: a text that is not an amount is refused by name.
#pragma once

#include "platform/fields.h"

#include <optional>

// The field's amount; otherwise "<what>不是有效的金额！" is shown, the field focused, nothing.
std::optional<Money> amountOf(CurrencyEdit *field, const QString &what);
