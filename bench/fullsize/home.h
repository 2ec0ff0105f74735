// Ten years of a 300-bed home in one database file, made once and kept beside the build.
#pragma once

#include <QDate>
#include <QString>

namespace FullSizeHome {
// Raised whenever what the generator writes changes, so that an older file is made again.
constexpr int kVersion = 1;
constexpr int kResidents = 3000;
constexpr int kPaymentLines = 1000000;
constexpr int kCashBookRows = 200000;
constexpr int kNursingRecords = 100000;
constexpr int kEnquiries = 2000;
inline const QString kSuperPassword = QStringLiteral("bench-super");
// The day the ten years end on; the benchmark's clock stands on it.
inline const QDate kToday = QDate(2020, 6, 15);
inline const QDate kOpened = QDate(2010, 6, 16);

// The file in folder for the current version, generated when it is not there yet.
// Returns its path, or an empty text with why set.
QString cachedFile(const QString &folder, QString &why);
}
