// The home page over the local demo's account (the demo backend and the demo's media service
// as children on the loopback address, the cameras' raw streams through the loopback Matroska
// server, as the program plays them), with its six tiles playing, against its reference in the
// same run:
//
//  - CPU: this process (page, players, loopback server) and the X server when
//    OSTREL_XVFB_PID is set, for S s of playing, against `ffmpeg -f null` decoding the six
//    addresses the tiles play for as long (with this process's loopback server); target
//    ≤ 1.2 ×.
//    Second reference: the same six cameras in six compact players of the tiles' size alone
//    in a window, for as long: what the page adds to its tiles.
//  - the event loop's lag: how late a 16-ms timer fires during the same S s; target < 50 ms.
//
// The page's clock is injected and moved by 60 s every 5 s of the measure, so the minute's
// refresh (both readings and the rebuild of the cards) runs 12 times as often as it would:
// its cost is in both figures, magnified.
//
//   acasa_bench [--secunde S]        (on an X display: ruleaza.sh starts one)
//
// Started with QT_QPA_PLATFORM=offscreen (without ruleaza.sh) the players draw through
// libmpv's software renderer instead of OpenGL: on a display whose OpenGL is itself software
// (Xvfb's), the two figures tell what the emulated OpenGL costs.
#include "bucla.h"
#include "ceas_test.h"
#include "demo_sesiune.h"
#include "media_test.h"
#include "referinta_ffmpeg.h"
#include "timp_procesor.h"

#include "desktop/acasa_pc.h"
#include "desktop/tema_pc.h"
#include "flux/es_mkv_proxy.h"
#include "media/live/live_player.h"
#include "nucleu/live/serviciu_video.h"
#include "video_mpv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

void asteaptaMs(int ms)
{
    ::asteapta([] { return false; }, ms);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int secunde = 30;
    const QStringList a = app.arguments();
    if (const qsizetype i = a.indexOf(QStringLiteral("--secunde")); i >= 0 && i + 1 < a.size())
        secunde = std::max(10, a[i + 1].toInt());
    const qint64 pidX = qEnvironmentVariableIntValue("OSTREL_XVFB_PID");

    MediaTest media;
    DemoBackend demo;
    platforma::VideoMpv video;
    if (!media.porneste(QStringLiteral("avc_aac"), true) || !EsMkvProxy::porneste()) {
        std::fprintf(stderr, "the media service or the loopback server did not start\n");
        return 1;
    }
    video.initVideo();
    ServiciuVideo::configureaza(&video);
    if (!pornesteDemo(demo, media.baza())) {
        std::fprintf(stderr, "the demo backend did not start\n");
        return 1;
    }
    CeasTest ceas(QDateTime::currentDateTimeUtc());
    AppState stare(&ceas);
    {
        const QJsonObject cont = DemoBackend::cont();
        auto sesiune = urmareste(Autentificare::cuCont(cont.value(QStringLiteral("ident")).toString(),
                                                       cont.value(QStringLiteral("parola")).toString()));
        if (!asteapta([&] { return sesiune->gata; }, 10000))
            return 1;
        auto gata = urmareste(stare.seteazaSesiune(sesiune->valoare));
        if (!asteapta([&] { return gata->gata; }, 10000) || stare.stare() != Stare::gata) {
            std::fprintf(stderr, "the demo sign-in failed\n");
            return 1;
        }
    }

    auto fereastra = std::make_unique<QWidget>();
    fereastra->resize(1360, 860);
    P::tema().aplica(fereastra.get());
    auto* l = new QVBoxLayout(fereastra.get());
    l->setContentsMargins(0, 0, 0, 0);
    auto* pagina = new AcasaPC(stare);
    l->addWidget(pagina);
    fereastra->show();
    const QList<LivePlayer*> playere = pagina->findChildren<LivePlayer*>();
    const bool pornite = asteapta(
        [&] {
            for (LivePlayer* p : playere)
                if (p->situatie() != LivePlayer::Situatie::Reda)
                    return false;
            return !pagina->seCiteste();
        },
        30000);
    if (playere.size() != 6 || !pornite) {
        std::fprintf(stderr, "the six tiles did not play (%d tiles)\n", int(playere.size()));
        return 1;
    }
    QStringList adrese;
    for (LivePlayer* p : playere)
        adrese << p->jucator()->adresa().toString();
    asteaptaMs(2000);

    // The measure: a 16-ms timer's lateness, the CPU, the minute's refresh every 5 s.
    std::vector<double> lag;
    QStringList mari; // the lags over 50 ms: when (s into the measure) and how long
    QElapsedTimer ultim, masura;
    QTimer t16;
    t16.setTimerType(Qt::PreciseTimer);
    t16.setInterval(16);
    QObject::connect(&t16, &QTimer::timeout, [&] {
        lag.push_back(double(std::max<qint64>(0, ultim.nsecsElapsed() - 16'000'000)) / 1e6);
        if (lag.back() > 50)
            mari << QStringLiteral("%1 s: %2 ms").arg(double(masura.elapsed()) / 1000, 0, 'f', 1).arg(lag.back(), 0, 'f', 0);
        ultim.restart();
    });
    int reimprospatari = 0;
    QTimer minut;
    minut.setInterval(5000);
    QObject::connect(&minut, &QTimer::timeout, [&] {
        ceas.avanseaza(std::chrono::milliseconds(AcasaPC::perioadaMs));
        ++reimprospatari;
    });
    const double c0 = cpu(RUSAGE_SELF), x0 = cpuProces(pidX);
    masura.start();
    ultim.start();
    t16.start();
    minut.start();
    asteaptaMs(secunde * 1000);
    t16.stop();
    minut.stop();
    const double cpuProgram = cpu(RUSAGE_SELF) - c0, cpuX = cpuProces(pidX) - x0;
    const double cpuPagina = cpuProgram + cpuX;
    int reda = 0;
    for (LivePlayer* p : playere)
        reda += p->situatie() == LivePlayer::Situatie::Reda;

    QSize marimeDala = playere.first()->size();
    QList<CameraPtr> camere;
    for (LivePlayer* p : playere)
        camere << p->config().camera;
    fereastra.reset();
    asteaptaMs(1000);

    // The second reference: the same six cameras in six compact players of the tiles' size
    // alone in a window, nothing else on it.
    double cpuDale = 0;
    {
        QWidget w;
        auto* g = new QGridLayout(&w);
        g->setSpacing(8);
        QList<LivePlayer*> dale;
        for (int i = 0; i < camere.size(); ++i) {
            ConfigLive c;
            c.camera = camere[i];
            c.calitate = Calitate::Sd;
            c.compact = true;
            c.fluxuri = int(camere.size());
            dale << new LivePlayer(std::move(c));
            dale.back()->setFixedSize(marimeDala);
            g->addWidget(dale.back(), i / 3, i % 3);
        }
        w.show();
        asteapta(
            [&] {
                for (LivePlayer* p : dale)
                    if (p->situatie() != LivePlayer::Situatie::Reda)
                        return false;
                return true;
            },
            30000);
        asteaptaMs(2000);
        const double d0 = cpu(RUSAGE_SELF), dx0 = cpuProces(pidX);
        asteaptaMs(secunde * 1000);
        cpuDale = cpu(RUSAGE_SELF) - d0 + cpuProces(pidX) - dx0;
    }
    asteaptaMs(1000);
    const double cpuFf = referinta::ffmpegNull(adrese, secunde);

    std::printf("Pagina Acasă, 6 dale care redau, %d s, %d reîmprospătări (la 5 s în loc de 60 s)\n", secunde,
                reimprospatari);
    std::printf("  dale care redau la sfârșit: %d din 6\n", reda);
    std::printf("  CPU pagina%s: %.2f s, ffmpeg -f null pe aceleași 6 adrese: %.2f s, raport %.2f (țintă ≤ 1,2)\n",
                pidX > 0 ? " + serverul X" : "", cpuPagina, cpuFf, cpuFf > 0 ? cpuPagina / cpuFf : 0.0);
    std::printf("    din care programul %.2f s, serverul X %.2f s\n", cpuProgram, cpuX);
    std::printf("  CPU 6 jucători compacți singuri, aceeași mărime: %.2f s; pagina / ei: %.2f\n", cpuDale,
                cpuDale > 0 ? cpuPagina / cpuDale : 0.0);
    std::printf("  întârzierea buclei: mediana %.1f ms, p99 %.1f ms, max %.1f ms (țintă < 50 ms)\n", procent(lag, 50),
                procent(lag, 99), procent(lag, 100));
    if (!mari.isEmpty())
        std::printf("    peste 50 ms: %s (reîmprospătări la 5, 10, 15 ... s)\n", qPrintable(mari.join(QStringLiteral(", "))));
    return 0;
}
