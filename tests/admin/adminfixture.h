// The program started and the super operator logged in, for the maintenance windows' tests.
#pragma once

#include "core/mainform.h"
#include "tests/harness/program/programharness.h"

#include <QLineEdit>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

inline std::unique_ptr<ProgramHarness> startProgram()
{
    auto h = std::make_unique<ProgramHarness>();
    if (!h->ok())
        return nullptr;
    if (!h->startAndLoginWithoutReminders())
        return nullptr;
    return h;
}

// Visitors with long texts, half of them deleted: a file worth compacting.
inline bool fillVisitors(Harness &h, int rows)
{
    return h.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<:rows) "
                                 "insert into [来访登记] ([来访人],[备注]) select 'v'||i, hex(randomblob(400)) from n"),
                  {{QStringLiteral("rows"), rows}})
           && h.exec(QStringLiteral("delete from [来访登记] where [编号] % 2 = 0"));
}

// The files of the program's data folder, but the lock the running program holds there.
inline QStringList dataFolderFiles(const Harness &h)
{
    QStringList files = QDir(h.programFolder() + QStringLiteral("/data")).entryList(QDir::Files | QDir::Hidden);
    files.removeAll(QStringLiteral("nurvo.lock"));
    return files;
}

// The permission bits of a file or folder, -1 when it is not there.
inline int mode(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}
