#pragma once
// Benchmark helper: `ffmpeg -f null` as the CPU reference of players, in the same run.
//
//   const double s = referinta::ffmpegNull(adrese, 20);   // CPU seconds for 20 s of decoding
//
// One single-threaded ffmpeg per address decodes it into nothing for `secunde` + 3 s; the
// result is their CPU and this process's (the loopback servers that feed them run here),
// without the 3 s of start-up that the players measured against are not measured for either
// (taken out in proportion). Every wait turns the calling thread's event loop.
#include "bucla.h"
#include "timp_procesor.h"

#include <QProcess>
#include <QStringList>

#include <memory>
#include <vector>

namespace referinta {

inline double ffmpegNull(const QStringList& adrese, int secunde)
{
    std::vector<std::unique_ptr<QProcess>> p;
    const double c0 = cpu(RUSAGE_CHILDREN), s0 = cpu(RUSAGE_SELF);
    for (const QString& a : adrese) {
        auto q = std::make_unique<QProcess>();
        q->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        q->start(QStringLiteral("ffmpeg"), {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                                            QStringLiteral("-threads"), QStringLiteral("1"), QStringLiteral("-i"), a,
                                            QStringLiteral("-t"), QString::number(secunde + 3), QStringLiteral("-f"),
                                            QStringLiteral("null"), QStringLiteral("-")});
        p.push_back(std::move(q));
    }
    for (auto& q : p)
        asteapta([&] { return q->state() == QProcess::NotRunning; }, 3600 * 1000);
    const double total = cpu(RUSAGE_CHILDREN) - c0 + cpu(RUSAGE_SELF) - s0;
    return total * secunde / (secunde + 3);
}

} // namespace referinta
