// The derived views of a recorded day, on a busy day: 10,000 detection intervals, 1,440
// segments, 300 stretches without internet, 100 deleted intervals (among 150 kept intervals)
// and 200 cloud recordings. The reference, in the same run: the views written the plain way
// (tests/comun/vederi_zi_directe.h), recomputed on every read, the cutting applied one deleted
// interval at a time.
//
// (a) Every view read after one list changed (each list in turn, and the filter), against one
//     recomputation of every view by the reference: the median of the rounds, and the ratio.
//     Target: under 5 ms, and at least 10 times faster.
// (b) One second of painting at 60 frames: 60 reads of every view without a change, against
//     the reference reading 60 times; and how many views were computed meanwhile. Target: none.
//
//   vederi_zi_bench [rounds, default 21]
#include "vederi_zi_directe.h"

#include "nucleu/inregistrari/vederi_zi.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace inregistrari;

namespace {

Interval aleator(QRandomGenerator& g, int minim, int maxim)
{
    const int de = g.bounded(0, 86400);
    return {de, std::min(de + g.bounded(minim, maxim + 1), 86400)};
}

// One busy day; `varianta` gives a different draw of every list.
DateZi ziAglomerata(quint32 varianta)
{
    QRandomGenerator g(1000 + varianta);
    DateZi d;
    QList<Interval> seg;
    for (int i = 0; i < 1440; ++i)
        seg.append({i * 60, i * 60 + 55 - int(varianta % 3)});
    d.segmente = seg;
    static const QStringList clase {QStringLiteral("persoana"), QStringLiteral("vehicul"), QStringLiteral("miscare"),
                                    QStringLiteral("fata")};
    for (int i = 0; i < 10000; ++i) {
        const Interval x = aleator(g, 2, 120);
        Fragment f;
        f.de = x.de;
        f.pana = x.pana;
        f.clasa = clase[g.bounded(4)];
        f.n = g.bounded(1, 5);
        f.id = 100000 + i;
        f.foto = QStringLiteral("https://exemplu.invalid/f/%1.jpg").arg(i);
        if (f.clasa == clase[1])
            f.placute = {QStringLiteral("B %1 ABC").arg(i % 100)};
        d.fragmente.append(f);
    }
    for (int i = 0; i < 300; ++i)
        d.offline.append(aleator(g, 30, 600));
    for (int i = 0; i < 150; ++i) {
        const Interval x = aleator(g, 10, 900);
        d.marcaje.append({x.de, x.pana, i < 100 ? stareSters : (i % 2 ? stareSalvat : stareBlocat), i + 1, {}});
    }
    for (int i = 0; i < 200; ++i) {
        const Interval x = aleator(g, 60, 600);
        d.cloud.append({x.de, x.pana, i % 2 ? felCloud : felCloudHd, QStringLiteral("c%1").arg(i)});
    }
    d.numar = {{clase[0], 2500}, {clase[1], 2500}, {clase[2], 2500}, {clase[3], 2500}};
    d.istoric = true;
    return d;
}

// Reads every view once; the sizes keep the reads from being optimised away.
qsizetype citesteTot(const VederiZi& v)
{
    qsizetype n = v._sterse()->size() + v._faraNetCalc()->size() + v._faraNet()->size() + v._frFiltrateBrut()->size()
        + v._frFiltrate()->size() + v._goluri()->size() + v._toateMarcajele()->size() + v._inceputBara();
    if (const auto s = v._segAfisat())
        n += s->size();
    return n;
}

qsizetype directTot(const DateZi& d)
{
    qsizetype n = directe::sterse(d).size() + directe::faraNetCalc(d).size() + directe::faraNet(d).size()
        + directe::frFiltrateBrut(d).size() + directe::frFiltrate(d).size() + directe::goluri(d).size()
        + directe::toateMarcajele(d).size() + directe::inceputBara(d);
    if (const auto s = directe::segAfisat(d))
        n += s->size();
    return n;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double ms(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

qsizetype volatil = 0;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runde = argc > 1 ? std::max(3, QByteArray(argv[1]).toInt()) : 21;
    const DateZi a = ziAglomerata(0), b = ziAglomerata(1);

    // The reference: every view recomputed once.
    std::vector<double> ref;
    for (int r = 0; r < runde; ++r)
        ref.push_back(ms([&] { volatil += directTot(r % 2 ? b : a); }));
    const double referinta = median(ref);
    std::printf("Zi aglomerată: 10000 detecții, 1440 segmente, 300 fără internet, 100 șterse, 200 cloud; "
                "mediana din %d runde.\n\n",
                runde);
    std::printf("(a) toate vederile după schimbarea unei liste (țintă: sub 5 ms și cel puțin 10× mai repede)\n");
    std::printf("  %8.3f ms   referința: o recalculare a tuturor\n", referinta);

    struct Schimbare {
        const char* nume;
        std::function<void(DateZi&, const DateZi&)> aplica;
    };
    const std::vector<Schimbare> schimbari {
        {"detecțiile", [](DateZi& d, const DateZi& s) { d.fragmente = s.fragmente; }},
        {"intervalele păstrate (șterse)", [](DateZi& d, const DateZi& s) { d.marcaje = s.marcaje; }},
        {"segmentele", [](DateZi& d, const DateZi& s) { d.segmente = s.segmente; }},
        {"fără internet", [](DateZi& d, const DateZi& s) { d.offline = s.offline; }},
        {"cloud", [](DateZi& d, const DateZi& s) { d.cloud = s.cloud; }},
        {"filtrul (persoana / niciunul)",
         [](DateZi& d, const DateZi&) { d.filtru = d.filtru ? std::nullopt : std::optional(QStringLiteral("persoana")); }},
    };
    bool bine = true;
    double celMaiLent = 0;
    for (const Schimbare& s : schimbari) {
        VederiZi v(a);
        volatil += citesteTot(v);
        DateZi d = a;
        std::vector<double> t;
        for (int r = 0; r < runde; ++r) {
            s.aplica(d, r % 2 ? a : b);
            t.push_back(ms([&] {
                v.seteaza(d);
                volatil += citesteTot(v);
            }));
        }
        const double m = median(t);
        celMaiLent = std::max(celMaiLent, m);
        std::printf("  %8.3f ms   referință / vederi: %8.1f×   se schimbă %s\n", m, referinta / m, s.nume);
    }
    bine = bine && celMaiLent < 5 && referinta / celMaiLent >= 10;

    std::printf("\n(b) 60 de citiri ale tuturor vederilor fără schimbare (o secundă de desen la 60 de cadre)\n");
    VederiZi v(a);
    volatil += citesteTot(v);
    std::vector<double> tv, tr;
    quint64 calcule = 0;
    for (int r = 0; r < runde; ++r) {
        const quint64 inainte = v.calcule();
        tv.push_back(ms([&] {
            for (int i = 0; i < 60; ++i)
                volatil += citesteTot(v);
        }));
        calcule += v.calcule() - inainte;
    }
    for (int r = 0; r < 3; ++r)
        tr.push_back(ms([&] {
            for (int i = 0; i < 60; ++i)
                volatil += directTot(a);
        }));
    const double mv = median(tv), mr = median(tr);
    std::printf("  %8.3f ms   referința: recalculare la fiecare citire (mediana din 3)\n", mr);
    std::printf("  %8.3f ms   referință / vederi: %8.0f×   vederi\n", mv, mr / mv);
    std::printf("  %8llu      vederi calculate în timpul citirilor (%d runde)\n", static_cast<unsigned long long>(calcule), runde);
    bine = bine && calcule == 0;

    std::printf("\n%s (suma de control %lld)\n", bine ? "Țintele sunt atinse." : "Țintele NU sunt atinse.",
                static_cast<long long>(volatil));
    return bine ? 0 : 1;
}
