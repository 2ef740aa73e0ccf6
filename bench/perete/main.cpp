// The Monitor page's wall of SD tiles (libmpv, software decoding) on the fake media service,
// against `ffmpeg -f null` decoding the same streams in the same run:
//
//  - frames shown per tile per second, over S seconds once every tile plays, with 16 and with
//    49 tiles; reference: one `ffmpeg -f null` per stream, all at once, for as long; target at
//    16 tiles: at least 90 % of the reference's frame rate;
//  - the UI heartbeat: how late a 10 ms timer fires while the 49 tiles play; target p99 ≤ 50 ms.
//
// The tiles are the page's own: Dala_ tiles on the wall view, their players kept by the page's
// player layer (JucatoriPerete), as LivePC builds them.
//
//   perete_bench [--secunde S] [--proprii]   (on an X display: ruleaza.sh starts one)
//
// --proprii: every tile makes its own player inside it, without the page's player layer (to
// see what the layer costs).
#include "bucla.h"
#include "desktop/perete/dala_pc.h"
#include "desktop/perete/jucatori_perete.h"
#include "desktop/perete/perete_pc.h"
#include "desktop/tema_pc.h"
#include "flux/es_mkv_proxy.h"
#include "media/live/live_player.h"
#include "media_test.h"
#include "nucleu/live/serviciu_video.h"
#include "video_mpv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

QString adresa(MediaTest& m, int i)
{
    return m.adresa(QStringLiteral("perete-c%1").arg(i), QStringLiteral("clip=sd&bucle=0"), QStringLiteral("stream.mp4"));
}

struct Rezultat {
    double cadreDala = 0;      // frames shown per tile per second (mean)
    double minDala = 0;        // the slowest tile
    double p99Bataie = 0;      // heartbeat lateness p99, ms
    double maxBataie = 0;
    bool reda = false;
};

Rezultat perete(MediaTest& m, int cols, int secunde, bool proprii)
{
    Rezultat r;
    const int n = cols * cols;
    QWidget fereastra;
    fereastra.resize(1600, 900);
    P::tema().aplica(&fereastra);
    auto* strat = new QWidget(&fereastra);
    strat->setGeometry(fereastra.rect());
    auto* jucatori = new JucatoriPerete(strat);
    auto* p = new PeretePC(&fereastra);
    p->setGeometry(fereastra.rect());
    auto pauza = std::make_unique<ValoareNotificata<bool>>(false);
    QList<PeretePC::Celula> celule;
    std::vector<Dala_*> dale;
    for (int i = 0; i < n; ++i) {
        ConfigDala c;
        c.camera = Camera::fromJson(QJsonObject {{QStringLiteral("id"), QStringLiteral("c%1").arg(i)},
                                                 {QStringLiteral("nume"), QStringLiteral("Camera %1").arg(i + 1)},
                                                 {QStringLiteral("mp4"), adresa(m, i)}});
        c.pauza = pauza.get();
        if (!proprii) {
            c.jucatori = jucatori;
            c.cheie = jucatori->cheie(c.camera->id());
        }
        auto* d = new Dala_(c, p);
        dale.push_back(d);
        celule.append({d, c.camera->id(), c.camera->nume()});
    }
    p->seteaza(cols, celule);
    strat->lower();
    fereastra.show();

    auto cadre = [&](int i) -> qint64 {
        auto* pl = dale[size_t(i)]->player();
        return pl && pl->jucator() ? pl->jucator()->cadreDesenate() : 0;
    };
    r.reda = asteapta([&] {
        for (int i = 0; i < n; ++i)
            if (cadre(i) < 10)
                return false;
        return true;
    }, 60000);
    if (!r.reda)
        return r;

    std::vector<qint64> inainte(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i)
        inainte[size_t(i)] = cadre(i);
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
    QElapsedTimer total;
    total.start();
    ceas.start();
    bataie.start();
    asteapta([&] { return total.elapsed() >= secunde * 1000; }, secunde * 1000 + 5000);
    bataie.stop();
    const double s = double(total.elapsed()) / 1000.0;
    double suma = 0, minim = 1e9;
    for (int i = 0; i < n; ++i) {
        const double f = double(cadre(i) - inainte[size_t(i)]) / s;
        suma += f;
        minim = std::min(minim, f);
    }
    r.cadreDala = suma / n;
    r.minDala = minim;
    r.p99Bataie = procent(batai, 99);
    r.maxBataie = procent(batai, 100);
    return r;
}

// `ffmpeg -f null` on the same n streams at once for `secunde`: the mean decoded frames per
// stream per second.
double referinta(MediaTest& m, int n, int secunde)
{
    std::vector<std::unique_ptr<QProcess>> p;
    for (int i = 0; i < n; ++i) {
        auto q = std::make_unique<QProcess>();
        q->setProcessChannelMode(QProcess::MergedChannels);
        q->start(QStringLiteral("ffmpeg"), {QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"),
                                            QStringLiteral("-threads"), QStringLiteral("1"), QStringLiteral("-i"),
                                            adresa(m, i), QStringLiteral("-t"), QString::number(secunde + 2),
                                            QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")});
        p.push_back(std::move(q));
    }
    double suma = 0;
    static const QRegularExpression cadre(QStringLiteral("frame=\\s*(\\d+)"));
    for (auto& q : p) {
        q->waitForFinished((secunde + 30) * 1000);
        const QString iesire = QString::fromUtf8(q->readAll());
        qint64 ultim = 0;
        for (auto it = cadre.globalMatch(iesire); it.hasNext();)
            ultim = it.next().captured(1).toLongLong();
        suma += double(ultim) / double(secunde + 2);
    }
    return suma / n;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int secunde = 10;
    const QStringList a = app.arguments();
    if (const int i = int(a.indexOf(QStringLiteral("--secunde"))); i > 0 && i + 1 < a.size())
        secunde = a[i + 1].toInt();
    // --proprii: each tile with a player of its own inside it (no player layer), for comparison.
    const bool proprii = a.contains(QStringLiteral("--proprii"));

    MediaTest media;
    if (!media.porneste(QStringLiteral("sd")) || !EsMkvProxy::porneste()) {
        std::fprintf(stderr, "perete_bench: serviciul media nu a pornit\n");
        return 1;
    }
    platforma::VideoMpv video;
    video.configureaza({{QStringLiteral("software")}, true});
    ServiciuVideo::configureaza(&video);

    for (int cols : {4, 7}) {
        const int n = cols * cols;
        const Rezultat r = perete(media, cols, secunde, proprii);
        if (!r.reda) {
            std::printf("%d dale: nu redau toate în 60 s\n", n);
            continue;
        }
        const double ref = referinta(media, n, secunde);
        std::printf("%d dale SD: %.1f cadre/s pe dală (cea mai lentă %.1f); ffmpeg -f null: %.1f cadre/s pe flux; "
                    "raport %.0f %%\n",
                    n, r.cadreDala, r.minDala, ref, ref > 0 ? 100.0 * r.cadreDala / ref : 0.0);
        std::printf("%d dale: bătaia de 10 ms întârzie p99 %.1f ms, max %.1f ms\n", n, r.p99Bataie, r.maxBataie);
        std::fflush(stdout);
    }
    ServiciuVideo::configureaza(nullptr);
    return 0;
}
