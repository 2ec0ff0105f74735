// The program started and the super operator logged in, for the maintenance windows' tests.
#pragma once

#include "core/mainform.h"
#include "tests/harness/program/programharness.h"

#include <QtTest>
#include <memory>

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
