// The process's memory as the system counts it, for figures of memory held.
#pragma once

#include <QFile>
#include <malloc.h>

namespace Bench {
// Resident set size in KB, -1 where the system does not tell it.
inline long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// KB of heap in use by the program's allocations.
inline long heapKb()
{
    return long(mallinfo2().uordblks / 1024);
}

// The line a memory child prints for its parent: resident and heap KB.
inline void printMemory()
{
    std::printf("memory %ld %ld\n", residentKb(), heapKb());
    std::fflush(stdout);
}
}
