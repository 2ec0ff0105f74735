// Operator and database passwords: stored only as a salted one-way hash.
#pragma once

#include <QString>

// The text to store for a new password: "pbkdf2-sha256$<iterations>$<salt>$<hash>"
// (salt and hash in Base64), with a fresh random salt each call.
QString EncodePassword(const QString &plain);

// Whether a stored value is in the form EncodePassword produces.
bool IsEncodedPassword(const QString &stored);

// A hashed stored value matches the password it was made from. Any other stored
// value (delivered rows may hold plain text) matches only the identical text:
// no trimming, case counts, empty matches only empty.
bool PasswordMatches(const QString &stored, const QString &typed);
