// Converts a RES1 file to Matroska, reading it in 64 KiB chunks as the loopback server
// receives it, and reports the speed and the heap allocations of the conversion.
//
//   es_mkv_bench FISIER.res1 [--out FISIER.mkv] [--secunde S]
//
// Every pass reads the file anew and writes the output (to --out on the first pass, then
// to /dev/null). The figure printed is the best pass, in MB (10^6 bytes) of RES1 per second.
#include "alocari.h"
#include "flux/es_mkv.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QtEndian>

#include <cstdio>

namespace {

constexpr qsizetype bucata = 64 * 1024;

struct Trecere {
    qint64 ns = 0;
    qint64 intrare = 0;
    qint64 iesire = 0;
    long alocari = 0;
    bool bun = true;
};

Trecere treci(const QString& cale, const QString& iesire, bool numara)
{
    Trecere t;
    QFile in(cale);
    QFile out(iesire);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        t.bun = false;
        return t;
    }
    QByteArray tampon(bucata, Qt::Uninitialized);
    QByteArray o;
    ConvertorEs c;
    QElapsedTimer ceas;
    if (numara)
        Alocari::porneste();
    ceas.start();
    for (;;) {
        const qint64 n = in.read(tampon.data(), bucata);
        if (n <= 0)
            break;
        t.intrare += n;
        o.resize(0);
        if (!c.adauga(QByteArrayView(tampon.constData(), n), o)) {
            t.bun = false;
            break;
        }
        if (!o.isEmpty() && out.write(o) != o.size()) {
            t.bun = false;
            break;
        }
        t.iesire += o.size();
    }
    t.ns = ceas.nsecsElapsed();
    if (numara)
        t.alocari = Alocari::opreste();
    return t;
}

// The number of frames in a RES1 file (for the allocations per frame).
qint64 numarCadre(const QString& cale)
{
    QFile f(cale);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray d = f.readAll();
    qint64 n = 0;
    for (qsizetype i = 4; i + 16 <= d.size(); ++n)
        i += 16 + qFromBigEndian<quint32>(d.constData() + i + 12);
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList a = app.arguments().mid(1);
    QString out = QStringLiteral("/dev/null");
    double secunde = 2.0;
    QString intrare;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i] == u"--out" && i + 1 < a.size())
            out = a[++i];
        else if (a[i] == u"--secunde" && i + 1 < a.size())
            secunde = a[++i].toDouble();
        else if (intrare.isEmpty() && !a[i].startsWith(u"--"))
            intrare = a[i];
        else
            intrare.clear(), i = int(a.size());
    }
    if (intrare.isEmpty()) {
        std::fprintf(stderr, "folosire: es_mkv_bench FISIER.res1 [--out FISIER.mkv] [--secunde S]\n");
        return 1;
    }

    // The first pass writes the requested file; later passes measure.
    const Trecere prima = treci(intrare, out, false);
    if (!prima.bun) {
        std::fprintf(stderr, "es_mkv_bench: fișierul nu a putut fi convertit: %s\n", qPrintable(intrare));
        return 2;
    }
    const Trecere numarata = treci(intrare, QStringLiteral("/dev/null"), true);

    qint64 celMaiBun = numarata.ns;
    qint64 total = 0;
    int treceri = 0;
    while (total < qint64(secunde * 1e9) || treceri < 3) {
        const Trecere t = treci(intrare, QStringLiteral("/dev/null"), false);
        celMaiBun = qMin(celMaiBun, t.ns);
        total += t.ns;
        ++treceri;
    }

    const qint64 cadre = numarCadre(intrare);
    const double mb = double(prima.intrare) / 1e6;
    std::printf("es_mkv: %.1f MB/s (%.2f MB RES1 -> %.2f MB Matroska, cel mai bun din %d treceri de %.1f ms)\n",
                mb / (double(celMaiBun) / 1e9), mb, double(prima.iesire) / 1e6, treceri, double(celMaiBun) / 1e6);
    std::printf("alocari: %ld intr-o trecere intreaga (%lld cadre, %lld bucati de 64 KiB), %.4f pe cadru\n",
                numarata.alocari, static_cast<long long>(cadre),
                static_cast<long long>((prima.intrare + bucata - 1) / bucata),
                cadre ? double(numarata.alocari) / double(cadre) : 0.0);
    return 0;
}
