// CPU time in seconds: of this process or its children (`getrusage`), and of another process
// by its pid, read from /proc (the X server's share of drawing), 0 when it cannot be read; the
// process's CPU time spent in one call, in ms; the median of a round's figures.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>
#include <functional>
#include <vector>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

inline double cpu(int cine)
{
    rusage r {};
    getrusage(cine, &r);
    auto s = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return s(r.ru_utime) + s(r.ru_stime);
}

inline double cpuProces(qint64 pid)
{
    if (pid <= 0)
        return 0;
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray s = f.readAll();
    const QList<QByteArray> c = s.mid(s.lastIndexOf(')') + 2).split(' ');
    if (c.size() < 13)
        return 0;
    return double(c[11].toLongLong() + c[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

// The process's CPU time (every thread) spent in `f`, in ms: steadier than the wall clock on a
// busy machine, and the raster engine's helper threads count too.
inline double msProcesor(const std::function<void()>& f)
{
    timespec a {}, b {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &a);
    f();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &b);
    return double(b.tv_sec - a.tv_sec) * 1e3 + double(b.tv_nsec - a.tv_nsec) / 1e6;
}

inline double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
