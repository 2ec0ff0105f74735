// How the benchmarks time their work and print a figure, one a line.
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace Bench {
inline void figure(const char *what, double value, const char *unit = "ms", int decimals = 2)
{
    std::printf("%s: %.*f %s\n", what, decimals, value, unit);
    std::fflush(stdout);
}

// The user looks at the screen before the next step, and the program waits for input: what it
// leaves for that moment (the rows of a closed list) is done then, outside the timing.
inline void waitForUser()
{
    QEventLoop idle;
    QTimer::singleShot(20, &idle, &QEventLoop::quit);
    idle.exec();
}

// Milliseconds the work took, run once.
inline double once(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}
}
