#pragma once
// Test helper: ends a peer started with QProcess, asking first (SIGTERM), then forcing.
#include <QProcess>

inline void opresteProces(QProcess& p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}
