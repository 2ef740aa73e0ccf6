#pragma once
// Benchmark helper: `ffmpeg -f null` as the CPU reference of players, in the same run.
//
//   const double s = referinta::ffmpegNull(adrese, 20);   // CPU seconds for 20 s of decoding
//   double fps = 0;
//   referinta::ffmpegNull(adrese, 20, &fps);              // and the frames decoded per stream per second
//
// One single-threaded ffmpeg per address decodes it into nothing for `secunde` + 3 s; the
// result is their CPU and this process's (the loopback servers that feed them run here),
// without the 3 s of start-up that the players measured against are not measured for either
// (taken out in proportion). Every wait turns the calling thread's event loop.
#include "bucla.h"
#include "timp_procesor.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <memory>
#include <vector>

namespace referinta {

inline double ffmpegNull(const QStringList& adrese, int secunde, double* cadrePeSecunda = nullptr)
{
    std::vector<std::unique_ptr<QProcess>> p;
    const double c0 = cpu(RUSAGE_CHILDREN), s0 = cpu(RUSAGE_SELF);
    for (const QString& a : adrese) {
        auto q = std::make_unique<QProcess>();
        // With the frame count asked for, the progress lines ("frame=") are read from stderr.
        q->setProcessChannelMode(cadrePeSecunda ? QProcess::MergedChannels : QProcess::ForwardedErrorChannel);
        QStringList arg {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                         QStringLiteral("-threads"), QStringLiteral("1"), QStringLiteral("-i"), a,
                         QStringLiteral("-t"), QString::number(secunde + 3), QStringLiteral("-f"),
                         QStringLiteral("null"), QStringLiteral("-")};
        if (cadrePeSecunda)
            arg.prepend(QStringLiteral("-stats"));
        q->start(QStringLiteral("ffmpeg"), arg);
        p.push_back(std::move(q));
    }
    double cadre = 0;
    static const QRegularExpression cadru(QStringLiteral("frame=\\s*(\\d+)"));
    for (auto& q : p) {
        asteapta([&] { return q->state() == QProcess::NotRunning; }, 3600 * 1000);
        if (!cadrePeSecunda)
            continue;
        qint64 ultim = 0;
        const QString iesire = QString::fromUtf8(q->readAll());
        for (auto it = cadru.globalMatch(iesire); it.hasNext();)
            ultim = it.next().captured(1).toLongLong();
        cadre += double(ultim);
    }
    if (cadrePeSecunda)
        *cadrePeSecunda = p.empty() ? 0 : cadre / double(p.size()) / double(secunde + 3);
    const double total = cpu(RUSAGE_CHILDREN) - c0 + cpu(RUSAGE_SELF) - s0;
    return total * secunde / (secunde + 3);
}

} // namespace referinta
