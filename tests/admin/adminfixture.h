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
    // No reminders window at login.
    if (!h->exec(QStringLiteral("update [系统参数] set [每日提醒]=0")) || !h->startAndLogin())
        return nullptr;
    return h;
}

// The permission bits of a file or folder, -1 when it is not there.
inline int mode(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}
