#pragma once

// Header-only, so that the peak-memory benchmark's bare Qt program reads
// its figure exactly the way the simulator does.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <cstdio>

// VmHWM of this process in kB, -1 when the system does not tell.
inline long peakMemoryKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// The line bench/peak-memory reads, on standard error.
inline void printPeakMemory(const char *program)
{
    std::fprintf(stderr, "%s: peak memory (VmHWM) %ld kB\n", program, peakMemoryKb());
}
