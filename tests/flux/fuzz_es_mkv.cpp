// libFuzzer target: whatever a camera sends as its raw stream, cut into whatever chunks the
// network delivers, must only give Matroska bytes or an abandoned stream: no crash, no
// leak, no undefined behaviour, no output that grows faster than the input, and the same
// bytes whichever way the stream was split.
#include "flux/es_mkv.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The whole stream in one chunk.
QByteArray intreg(QByteArrayView flux, bool& bun)
{
    ConvertorEs c;
    QByteArray o;
    bun = c.adauga(flux, o);
    return o;
}

// The same stream cut where the split bytes say, reusing one output buffer as the proxy does.
QByteArray taiat(QByteArrayView flux, QByteArrayView taieturi, bool& bun)
{
    ConvertorEs c;
    QByteArray o;
    qsizetype i = 0;
    qsizetype t = 0;
    bun = true;
    while (i < flux.size()) {
        const qsizetype n = taieturi.isEmpty() ? 1 : qsizetype(uchar(taieturi[t++ % taieturi.size()])) + 1;
        const QByteArrayView bucata = flux.sliced(i, qMin(n, flux.size() - i));
        i += bucata.size();
        const qsizetype inainte = o.size();
        const bool acum = c.adauga(bucata, o);
        // Once abandoned, a stream produces nothing more.
        if (!bun && o.size() != inainte)
            std::abort();
        bun = bun && acum;
    }
    return o;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* date, size_t marime)
{
    if (marime < 2)
        return 0;
    // First byte: bit 0 prefixes the magic (random bytes seldom begin with it); the next bits
    // say how many of the following bytes are the chunk sizes.
    const int optiuni = date[0];
    const qsizetype nrTaieturi = qMin(qsizetype(optiuni >> 1), qsizetype(marime - 1));
    const QByteArrayView taieturi(reinterpret_cast<const char*>(date + 1), nrTaieturi);
    QByteArray flux;
    if (optiuni & 1)
        flux = QByteArray("RES1", 4);
    flux.append(reinterpret_cast<const char*>(date + 1 + nrTaieturi), qsizetype(marime - 1 - nrTaieturi));

    bool bun1 = false;
    bool bun2 = false;
    const QByteArray unu = intreg(flux, bun1);
    const QByteArray doi = taiat(flux, taieturi, bun2);
    if (unu != doi || bun1 != bun2)
        std::abort();
    // The Matroska header, then per frame at most a Cluster and a block header beside its
    // payload: never more than twice what came in.
    if (unu.size() > 1024 + 2 * flux.size())
        std::abort();
    return 0;
}
