// The Monitor page's wall of SD tiles (libmpv, software decoding) on the fake media service's
// 640 × 360, 25 frames/s streams through the loopback Matroska server, against `ffmpeg -f null`
// decoding the same loopback addresses in the same run:
//
//  - for N tiles (1, 4, 9, 16 and 49 by default), over S seconds once every tile plays: the
//    CPU-seconds per second of this process (the client: players, pictures, loopback server)
//    against N single-threaded `ffmpeg -f null` (their CPU and this process's loopback server
//    meanwhile); targets on the software path: 16 tiles ≤ 1.5 ×, 1 tile ≤ 2 ×; the frames
//    shown per tile per second (the slowest tile too), target: the source's 25; and the UI
//    heartbeat (how late a 10 ms timer fires), target p99 < 50 ms at 16 and 49 tiles;
//  - with --memorie M: 9 tiles left playing for M minutes (30 for the target), this process's
//    resident and anonymous memory sampled every 30 s into a table; target: flat within 10 %
//    from minute 2 to the end. Memory per tile: (9 tiles at minute 2 − the page without a
//    tile) / 9.
//
// Every measurement prints the system's load average at its start and its end (the machine may
// be shared: run it under `taskset` on a fixed set of cores, and say which).
//
// The tiles are the page's own: Dala_ tiles on the wall view, their players kept by the page's
// player layer (JucatoriPerete), as LivePC builds them.
//
//   perete_bench [--secunde S] [--dale 1,4,9,16,49] [--desen automat|software|opengl]
//                [--memorie M] [--proprii] [--releu]  (on an X display: ruleaza.sh starts one)
//
// --desen: the drawing path (the client's own choice by default: software on a software
// rasteriser); --proprii: every tile makes its own player inside it, without the page's player
// layer (to see what the layer costs); --releu: the compact tiles' players through the
// byte-counting relay, as the full-size players (to see what metering the tiles that way costs
// against the rate their players measure themselves).
#include "bucla.h"
#include "desktop/perete/dala_pc.h"
#include "desktop/perete/jucatori_perete.h"
#include "desktop/perete/perete_pc.h"
#include "desktop/tema_pc.h"
#include "flux/es_mkv_proxy.h"
#include "incarcare_sistem.h"
#include "media/live/live_player.h"
#include "media_test.h"
#include "memorie_varf.h"
#include "nucleu/live/serviciu_video.h"
#include "referinta_ffmpeg.h"
#include "timp_procesor.h"
#include "video_mpv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

QString adresa(MediaTest& m, int i)
{
    return m.adresa(QStringLiteral("perete-c%1").arg(i), QStringLiteral("clip=sd&bucle=0"), QStringLiteral("stream.mp4"));
}

// The loopback address a tile of camera `i` plays (its MP4 address rewritten to the raw stream).
QString adresaLocala(MediaTest& m, int i)
{
    return EsMkvProxy::adresa(m.adresa(QStringLiteral("perete-c%1").arg(i), QStringLiteral("clip=sd&bucle=0")));
}

// A field of /proc/self/status in MiB ("VmRSS:", "RssAnon:").
double mib(const char* camp) { return double(memorie::kib(camp)) / 1024.0; }

struct Rezultat {
    bool reda = false;
    double cpu = 0;            // CPU-seconds per second of this process
    double cadreDala = 0;      // frames shown per tile per second (mean)
    double minDala = 0;        // the slowest tile
    double p99Bataie = 0;      // heartbeat lateness p99, ms
    double maxBataie = 0;
    QString incarcare;         // the load average at the start and the end
    QString randare;           // the tiles' drawing path
};

// A window with the page's wall of `cols` × `cols` tiles, playing.
class Perete {
public:
    Perete(MediaTest& m, int cols, bool proprii)
    {
        const int n = cols * cols;
        fereastra_.resize(1600, 900);
        P::tema().aplica(&fereastra_);
        auto* strat = new QWidget(&fereastra_);
        strat->setGeometry(fereastra_.rect());
        auto* jucatori = new JucatoriPerete(strat);
        auto* p = new PeretePC(&fereastra_);
        p->setGeometry(fereastra_.rect());
        QList<PeretePC::Celula> celule;
        for (int i = 0; i < n; ++i) {
            ConfigDala c;
            c.camera = Camera::fromJson(QJsonObject {{QStringLiteral("id"), QStringLiteral("c%1").arg(i)},
                                                     {QStringLiteral("nume"), QStringLiteral("Camera %1").arg(i + 1)},
                                                     {QStringLiteral("mp4"), adresa(m, i)}});
            c.pauza = pauza_.get();
            if (!proprii) {
                c.jucatori = jucatori;
                c.cheie = jucatori->cheie(c.camera->id());
            }
            auto* d = new Dala_(c, p);
            dale_.push_back(d);
            celule.append({d, c.camera->id(), c.camera->nume()});
        }
        p->seteaza(cols, celule);
        strat->lower();
        fereastra_.show();
    }

    int numar() const { return int(dale_.size()); }
    qint64 cadre(int i) const
    {
        auto* pl = dale_[size_t(i)]->player();
        return pl && pl->jucator() ? pl->jucator()->cadreDesenate() : 0;
    }
    QString randare() const
    {
        auto* pl = dale_.front()->player();
        return pl && pl->jucator() ? pl->jucator()->randare() : QStringLiteral("?");
    }
    // Every tile has drawn a few frames.
    bool reda(int ms)
    {
        return asteapta([&] {
            for (int i = 0; i < numar(); ++i)
                if (cadre(i) < 10)
                    return false;
            return true;
        }, ms);
    }

private:
    QWidget fereastra_;
    std::unique_ptr<ValoareNotificata<bool>> pauza_ = std::make_unique<ValoareNotificata<bool>>(false);
    std::vector<Dala_*> dale_;
};

Rezultat masoara(MediaTest& m, int cols, int secunde, bool proprii)
{
    Rezultat r;
    Perete p(m, cols, proprii);
    const int n = p.numar();
    r.reda = p.reda(60000);
    if (!r.reda)
        return r;
    asteapta([] { return false; }, 2000); // past the start's catching up
    r.incarcare = incarcareSistem();
    r.randare = p.randare();

    std::vector<qint64> inainte(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i)
        inainte[size_t(i)] = p.cadre(i);
    std::vector<double> batai;
    QElapsedTimer ceas;
    QTimer bataie;
    bataie.setTimerType(Qt::PreciseTimer);
    bataie.setInterval(10);
    QObject::connect(&bataie, &QTimer::timeout, [&] {
        const qint64 ns = ceas.nsecsElapsed();
        ceas.restart();
        batai.push_back(double(std::max<qint64>(0, ns - 10'000'000)) / 1e6);
    });
    const double c0 = cpu(RUSAGE_SELF);
    QElapsedTimer total;
    total.start();
    ceas.start();
    bataie.start();
    asteapta([&] { return total.elapsed() >= secunde * 1000; }, secunde * 1000 + 5000);
    bataie.stop();
    const double s = double(total.elapsed()) / 1000.0;
    r.cpu = (cpu(RUSAGE_SELF) - c0) / s;
    double suma = 0, minim = 1e9;
    for (int i = 0; i < n; ++i) {
        const double f = double(p.cadre(i) - inainte[size_t(i)]) / s;
        suma += f;
        minim = std::min(minim, f);
    }
    r.cadreDala = suma / n;
    r.minDala = minim;
    r.p99Bataie = procent(batai, 99);
    r.maxBataie = procent(batai, 100);
    r.incarcare += QStringLiteral(" → ") + incarcareSistem();
    return r;
}

// The 9-tile wall left playing for `minute` minutes: the memory table.
void curbaMemoriei(MediaTest& m, int minute)
{
    const double gol = mib("VmRSS:");
    Perete p(m, 3, false);
    if (!p.reda(60000)) {
        std::printf("memorie: cele 9 dale nu redau în 60 s\n");
        return;
    }
    std::printf("\nMemoria procesului, 9 dale, %d min (încărcarea la început: %s); fără dale: %.0f MiB\n", minute,
                qPrintable(incarcareSistem()), gol);
    std::printf("  minut   VmRSS MiB   RssAnon MiB   cadre/s pe dală\n");
    QElapsedTimer t;
    t.start();
    std::vector<std::pair<double, double>> esantioane; // (minute, VmRSS)
    qint64 cadre0 = 0;
    for (int i = 0; i < p.numar(); ++i)
        cadre0 += p.cadre(i);
    double t0 = 0;
    for (int k = 0; k <= minute * 2; ++k) {
        asteapta([&] { return t.elapsed() >= qint64(k) * 30000; }, 31000);
        const double acum = double(t.elapsed()) / 60000.0;
        qint64 cadre = 0;
        for (int i = 0; i < p.numar(); ++i)
            cadre += p.cadre(i);
        const double fps = acum > t0 ? double(cadre - cadre0) / (acum - t0) / 60.0 / p.numar() : 0;
        cadre0 = cadre;
        t0 = acum;
        const double rss = mib("VmRSS:");
        esantioane.emplace_back(acum, rss);
        std::printf("  %5.1f   %9.0f   %11.0f   %6.1f\n", acum, rss, mib("RssAnon:"), fps);
        std::fflush(stdout);
    }
    double mic = 1e12, mare = 0, la2 = 0;
    for (const auto& [min, rss] : esantioane) {
        if (min < 2 - 1e-6)
            continue;
        if (la2 == 0)
            la2 = rss;
        mic = std::min(mic, rss);
        mare = std::max(mare, rss);
    }
    std::printf("  de la minutul 2 la %d: între %.0f și %.0f MiB, %+.1f %% (țintă: în 10 %%); încărcarea la sfârșit: %s\n",
                minute, mic, mare, mic > 0 ? 100.0 * (mare - mic) / mic : 0.0, qPrintable(incarcareSistem()));
    std::printf("  pe dală: %.1f MiB ((VmRSS la minutul 2 − fără dale) / 9)\n", (la2 - gol) / 9.0);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int secunde = 10, minute = 0;
    QList<int> dale {1, 4, 9, 16, 49};
    platforma::Video::Randare desen = platforma::Video::Randare::Automat;
    const QStringList a = app.arguments();
    if (const int i = int(a.indexOf(QStringLiteral("--secunde"))); i > 0 && i + 1 < a.size())
        secunde = a[i + 1].toInt();
    if (const int i = int(a.indexOf(QStringLiteral("--memorie"))); i > 0 && i + 1 < a.size())
        minute = a[i + 1].toInt();
    if (const int i = int(a.indexOf(QStringLiteral("--dale"))); i > 0 && i + 1 < a.size()) {
        dale.clear();
        for (const QString& d : a[i + 1].split(u',', Qt::SkipEmptyParts))
            dale << d.toInt();
    }
    if (const int i = int(a.indexOf(QStringLiteral("--desen"))); i > 0 && i + 1 < a.size())
        desen = a[i + 1] == u"software" ? platforma::Video::Randare::Software
            : a[i + 1] == u"opengl"     ? platforma::Video::Randare::OpenGl
                                        : platforma::Video::Randare::Automat;
    // --proprii: each tile with a player of its own inside it (no player layer), for comparison.
    const bool proprii = a.contains(QStringLiteral("--proprii"));
    // --releu: the tiles' players through the byte-counting relay, instead of reading their
    // streams directly and reporting the rate their players measure (the client's way).
    if (a.contains(QStringLiteral("--releu")))
        LivePlayer::seteazaCompactPrinReleu(true);

    MediaTest media;
    if (!media.porneste(QStringLiteral("sd")) || !EsMkvProxy::porneste()) {
        std::fprintf(stderr, "perete_bench: serviciul media nu a pornit\n");
        return 1;
    }
    platforma::VideoMpv video;
    platforma::Video::Optiuni o {{QStringLiteral("software")}, true};
    o.desen = desen;
    video.configureaza(o);
    ServiciuVideo::configureaza(&video);
    std::printf("%s\n", qPrintable(video.descriere()));

    if (minute > 0) {
        curbaMemoriei(media, minute);
        ServiciuVideo::configureaza(nullptr);
        return 0;
    }
    std::printf("dale  desen     CPU-s/s  ffmpeg  raport   cadre/s pe dală (min; ffmpeg)   bătaia 10 ms p99 / max   "
                "încărcarea\n");
    for (int n : dale) {
        const int cols = int(std::lround(std::sqrt(double(n))));
        if (cols * cols != n)
            continue;
        const Rezultat r = masoara(media, cols, secunde, proprii);
        if (!r.reda) {
            std::printf("%4d  nu redau toate în 60 s\n", n);
            continue;
        }
        QStringList adrese;
        for (int i = 0; i < n; ++i)
            adrese << adresaLocala(media, i);
        const QString inc0 = incarcareSistem();
        double fpsFf = 0;
        const double ref = referinta::ffmpegNull(adrese, secunde, &fpsFf) / secunde;
        std::printf("%4d  %-8s  %7.2f  %6.2f  %5.2f×   %5.1f (%5.1f; ffmpeg %4.1f)   %6.1f / %6.1f ms      %s; ffmpeg %s → %s\n",
                    n, qPrintable(r.randare), r.cpu, ref, ref > 0 ? r.cpu / ref : 0.0, r.cadreDala, r.minDala, fpsFf,
                    r.p99Bataie, r.maxBataie, qPrintable(r.incarcare), qPrintable(inc0), qPrintable(incarcareSistem()));
        std::fflush(stdout);
    }
    ServiciuVideo::configureaza(nullptr);
    return 0;
}
