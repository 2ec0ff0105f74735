// Receipt numbers: the day as "yyMMdd" and its sequence in four digits, one sequence a day
// shared by payments, the cash book and the resident bank.
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

struct ReceiptNumber {
    QString number;  // empty when none was drawn
    QString refusal; // why not, as the operator is told
    bool ok() const { return !number.isEmpty(); }
};

// Draws the day's next number and records it in [缴费单号]. Inside the caller's transaction
// when it has one, so a save that fails leaves no number used. The day's rows are found by
// day whatever time they hold; a 10,000th number of one day is refused, nothing written; so is
// every number while the program's file is known damaged.
ReceiptNumber NextReceiptNumber(const QDate &day, QSqlDatabase db = QSqlDatabase());
