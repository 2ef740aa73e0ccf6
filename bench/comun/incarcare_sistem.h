#pragma once
// Benchmark helper: the system's load average (1, 5 and 15 minutes) as /proc/loadavg gives it,
// printed beside every figure measured on a machine that other work may share.
#include <QFile>
#include <QString>

inline QString incarcareSistem()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(u' ', 0, 2);
}
