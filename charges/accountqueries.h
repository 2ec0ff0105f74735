// What the account lists share: the operators their drop-downs offer, and the period's totals
// by kind that their printouts show, summed exactly whatever the conditions on screen.
#pragma once

#include "platform/money.h"

#include <QDate>
#include <QList>
#include <QStringList>

// "所有人员" is the list's own first entry; these follow it, in table order.
QStringList OperatorNames();

// The sums of amountField per value of kindField over the rows of table whose dateField lies
// from the start of from to the start of the day after to; a value without rows sums to 0.
QList<Money> PeriodTotals(const QString &table, const QString &dateField, const QString &kindField,
                          const QString &amountField, const QStringList &kinds, const QDate &from, const QDate &to);

// The same sums over every row of the resident's contract, whatever its date.
QList<Money> ContractTotals(const QString &table, const QString &kindField, const QString &amountField,
                            const QStringList &kinds, const QString &contract);

// "存款合计：12.00    取款合计：0.00 ...": each kind's total after its caption.
QString TotalsText(const QStringList &kinds, const QList<Money> &totals);

#include "platform/forms/recordlistwindow.h"

// An account list over a date range with the resident's name box "老人：" (Edit1), its
// conditions read by the database: these tables span years.
RecordListSpec AccountListSpec(const QString &instanceName, const QString &caption, const QString &datasetName,
                               const QString &table, const QString &dateField, const QString &dateLabel);
