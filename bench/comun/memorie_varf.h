#pragma once
// Benchmark helper: this process's resident memory and its peak, from /proc/self/status, and
// the reset of the peak (/proc/self/clear_refs), to weigh what one round adds; and one process
// run to its end with the calling thread's event loop turning (the servers under test run on it).
//
//   memorie::reseteazaVarful();
//   const qint64 inainte = memorie::kib("VmRSS:");
//   ... one round ...
//   const qint64 crestere = memorie::kib("VmHWM:") - inainte;
#include <QByteArray>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace memorie {

// A field of /proc/self/status in KiB ("VmRSS:", "VmHWM:"); 0 when it cannot be read.
inline qint64 kib(const char* camp)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(camp))
            return l.mid(int(qstrlen(camp))).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Brings the peak (VmHWM) down to the present resident memory.
inline void reseteazaVarful()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// Runs one process to its end; false when it failed.
inline bool ruleaza(const QString& program, const QStringList& argumente)
{
    QProcess p;
    QEventLoop bucla;
    QObject::connect(&p, &QProcess::finished, &bucla, &QEventLoop::quit);
    p.start(program, argumente);
    if (!p.waitForStarted(10000))
        return false;
    bucla.exec();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace memorie
