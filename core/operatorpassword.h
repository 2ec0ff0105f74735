// The one check of an operator's password, for the login, the shift re-login and the
// operators window, and the one way a password is stored.
#pragma once

#include <QString>

enum class OperatorCheck {
    Matches,        // right
    NoSuchOperator, // no row of that name
    Wrong,
    Failed,         // a statement failed; its error was shown
};

// What a right check does with a password still stored in plain text: the login and the
// shift re-login store it hashed; a window that goes on to refuse or replace it leaves it.
enum class PlainStored { StoreHashed, Leave };

// Checks the typed password against the stored one of operatorName, as typed (no trimming).
OperatorCheck CheckOperatorPassword(const QString &operatorName, const QString &typed,
                                    PlainStored plain = PlainStored::StoreHashed);

// Stores the hash of a new password; false when the statement failed (its error shown).
bool StoreOperatorPassword(const QString &operatorName, const QString &plain);
