// The date-entry and money-entry fields of every editor.
#pragma once

#include "platform/money.h"

#include <QDateEdit>
#include <QLineEdit>
#include <optional>

// A date field with a drop-down calendar, shown as "yyyy-MM-dd".
class DateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);
    // "yyyy-MM-dd", the text the windows hand to the database.
    QString isoText() const;
    void setIsoText(const QString &text);
};

// A money field: digits, one point, two decimals, an optional minus sign.
class CurrencyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CurrencyEdit(QWidget *parent = nullptr);
    // Nothing when the text is not a number.
    std::optional<Money> money() const;
    // The value, or 0 for an empty or unreadable field.
    Money moneyOrZero() const { return money().value_or(Money()); }
    void setMoney(Money value);
    void setAllowNegative(bool allow);
};
