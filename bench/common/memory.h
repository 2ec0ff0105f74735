// The process's memory as the system counts it, for figures of memory held.
#pragma once

#include <QFile>
#include <malloc.h>

namespace Bench {
// A KB figure of the process's status ("VmRSS", "RssAnon", "RssFile"), -1 where the
// system does not tell it.
inline long statusKb(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = field + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Resident set size in KB: the process's own memory (RssAnon) and the pages of files it
// maps (RssFile: the program, the libraries, the fonts), shared with other processes.
inline long residentKb()
{
    return statusKb("VmRSS");
}

// KB of heap in use by the program's allocations.
inline long heapKb()
{
    return long(mallinfo2().uordblks / 1024);
}

// The line a memory child prints for its parent: resident, heap, anonymous and file KB.
inline void printMemory()
{
    std::printf("memory %ld %ld %ld %ld\n", residentKb(), heapKb(), statusKb("RssAnon"), statusKb("RssFile"));
    std::fflush(stdout);
}
}
