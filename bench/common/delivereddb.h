// The database a benchmark starts from: a delivered file, made and opened as the program's own.
#pragma once

#include "platform/clock.h"
#include "platform/database.h"
#include "schema/schema.h"

#include <QDateTime>
#include <cstdio>

namespace Bench {
// Makes the delivered database at `path`, opens it and sets the clock; says why on stderr when it cannot.
inline bool openDeliveredDatabase(const QString &path, const QDateTime &now)
{
    Schema::Options options;
    options.superPassword = QStringLiteral("bench");
    if (const Schema::Result made = Schema::createDatabase(path, options); !made.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(made.error));
        return false;
    }
    if (const QString error = Db::open(path, options.dbPassword); !error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    Clock::setNow(now);
    return true;
}
}
