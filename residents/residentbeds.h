// Freeing a resident's bed slot without touching another occupant's.
#pragma once

#include <QString>

// Sets bed ("1".."8") of the room to "空闲" with an empty occupant, only while its occupant
// column still holds the contract number; any other bed text changes nothing. False when the
// statement failed (its error shown).
bool ReleaseBedOf(const QString &room, const QString &bed, const QString &contractNo);
