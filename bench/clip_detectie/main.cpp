// Two measurements of the detection clip against the fake media service, each against one
// camera in the same run.
//
// The start ("creari"): how a grid's cameras are asked "all at once": 16 cameras on one media
// host whose create answers after 100 ms. Measured from the service's own log: the time from
// the first to the last create's arrival, against one camera's whole start (its create and the
// answer). Parallel creates give a spread far below one create; creates queued behind a
// per-host connection limit give about one create per queue step. No player is opened: the
// creates are answered "no", so only the fan-out is measured.
//
// The teardown ("eliberare"): a clip of 16 cameras whose players all play (real libmpv) is
// destroyed, against a clip of one camera: the longest stall of the event loop from the
// destruction until 400 ms later (the destruction itself included), and the time until the
// service logged the last drop (its log's arrival times and this program share the monotonic
// clock). Disposing of a player must not wait for its core's shutdown on the UI thread, and the
// drops must not queue behind one another. Every player and core must be gone afterwards.
//
//   clip_detectie_bench [--runde N] [--doar creari|eliberare]    (offscreen;
//        CLIP_BANC_DETALII=1 prints each round's create arrivals and teardown figures)
#include "media_test.h"
#include "puls.h"

#include "media/camera/jucator_inregistrare.h"
#include "media/evenimente/clip_detectie.h"
#include "nucleu/inregistrari/client_media.h"
#include "nucleu/live/serviciu_video.h"
#include "nucleu/setari.h"
#include "video_mpv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

double mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QList<CameraPtr> camere(MediaTest& m, int n, const QString& prefix = u"b"_s)
{
    QList<CameraPtr> l;
    for (int i = 1; i <= n; ++i) {
        const QString id = prefix + QString::number(i);
        l << Camera::fromJson(QJsonObject {{"id", id}, {"nume", id}, {"pb", m.baza()}, {"tok", MediaTest::token(id)},
                                           {"caps", QJsonArray {"playback"}}});
    }
    return l;
}

// One clip of `n` cameras from its first frame to the end of its start, ms; -1 on a time-out.
double porneste(MediaTest& m, int n)
{
    const EvenimentPtr ev = Eveniment::din(QJsonObject {{"id", 1}, {"ora", "2026-03-02 09:00:08"}, {"camera", "b1"}});
    ClipDetectie c({.camere = camere(m, n), .eveniment = ev, .inapoiLaLive = [] {}, .coloane = 4, .sunet = false});
    c.resize(640, 360);
    QElapsedTimer t;
    t.start();
    c.show();
    if (!QTest::qWaitFor([&] { return c.generatie() > 0 && !c.pornire(); }, 30000))
        return -1;
    return double(t.nsecsElapsed()) / 1e6;
}

// The monotonic clock, ms (the clock of the service's `sosit`, which is in seconds).
double acumMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Eliberare {
    double oprire = -1;  // the longest event-loop stall, ms
    double ultimDrop = -1; // until the last drop was logged, ms
    double distrugere = -1; // the destruction itself, ms
    double inainte = -1; // the longest stall while the clip played, ms
    double nuclee = -1;  // until every core was destroyed, ms
};

// One clip of `n` cameras that all play, then destroyed. Nothing on a failure.
std::optional<Eliberare> elibereaza(MediaTest& m, int n, int runda)
{
    m.goleste();
    const QString prefix = u"e"_s + QString::number(runda) + u'x' + QString::number(n) + u'_';
    const QList<CameraPtr> l = camere(m, n, prefix);
    const EvenimentPtr ev = Eveniment::din(
        QJsonObject {{"id", 1}, {"ora", "2026-03-02 09:00:08"}, {"camera", QString(prefix + u'1')}});
    auto c = std::make_unique<ClipDetectie>(
        ArgumenteClip {.camere = l, .eveniment = ev, .inapoiLaLive = [] {}, .coloane = 4, .sunet = false});
    c->resize(960, 540);
    c->show();
    const bool toate = QTest::qWaitFor(
        [&] {
            if (c->generatie() == 0 || c->pornire() || c->clipuri().size() != n)
                return false;
            return std::all_of(c->clipuri().begin(), c->clipuri().end(), [](const ClipPtr& x) {
                platforma::JucatorVideo* j = x->gata();
                return j && j->stare().reda && !j->stare().bufferizeaza && j->stare().pozitieMs > 300;
            });
        },
        30000);
    if (!toate) {
        std::fprintf(stderr, "%d cameras: not all played\n", n);
        return std::nullopt;
    }
    // A 1 ms heartbeat: the longest gap between its ticks is the longest stall.
    Eliberare r;
    Puls puls(1);
    const auto celMaiLung = [&puls] {
        const std::vector<double>& v = puls.intarzieri();
        return puls.interval() + (v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()));
    };
    // The same heartbeat while the clip plays: what the event loop's own work costs before the
    // teardown.
    puls.porneste();
    QTest::qWait(400);
    puls.opreste();
    r.inainte = celMaiLung();
    const double t0 = acumMs();
    c.reset();
    r.distrugere = acumMs() - t0;
    // From the end of the destruction: the work it queued is the first tick's wait.
    puls.porneste(true);
    QTest::qWait(400);
    puls.opreste();
    r.oprire = std::max(r.distrugere, celMaiLung());
    if (!QTest::qWaitFor([&] { return inregistrari::ClientMedia::dropuriInCurs() == 0 && m.cereri(u"/pbapi/drop"_s).size() >= n; }, 10000)) {
        std::fprintf(stderr, "%d cameras: %d drops of %d\n", n, int(m.cereri(u"/pbapi/drop"_s).size()), n);
        return std::nullopt;
    }
    double ultimSosit = 0;
    for (const QJsonValue& v : m.cereri(u"/pbapi/drop"_s))
        ultimSosit = std::max(ultimSosit, v[u"sosit"_s].toDouble() * 1000.0);
    r.ultimDrop = ultimSosit - t0;
    // Every player and every core gone before the next round.
    if (!QTest::qWaitFor([] { return JucatorInregistrare::vii() == 0 && platforma::VideoMpv::nucleeInDistrugere() == 0; },
                         20000)) {
        std::fprintf(stderr, "%d cameras: players or cores left\n", n);
        return std::nullopt;
    }
    r.nuclee = acumMs() - t0;
    if (qEnvironmentVariableIsSet("CLIP_BANC_DETALII"))
        std::printf("cores gone after %.0f ms; ", r.nuclee);
    if (qEnvironmentVariableIsSet("CLIP_BANC_DETALII"))
        std::printf("%2d cameras: stall %.1f ms (the destruction itself %.1f ms; while playing %.1f ms), last drop "
                    "%.1f ms\n",
                    n, r.oprire, r.distrugere, r.inainte, r.ultimDrop);
    return r;
}

int bancEliberare(MediaTest& m, int runde)
{
    platforma::VideoMpv video;
    video.initVideo();
    ServiciuVideo::configureaza(&video);
    std::vector<double> oprire1, oprire16, drop1, drop16, inainte1;
    for (int r = 0; r < runde; ++r) {
        const auto unu = elibereaza(m, 1, r);
        const auto toate = elibereaza(m, 16, r);
        if (!unu || !toate)
            return 1;
        oprire1.push_back(unu->oprire);
        oprire16.push_back(toate->oprire);
        drop1.push_back(unu->ultimDrop);
        drop16.push_back(toate->ultimDrop);
        inainte1.push_back(unu->inainte);
    }
    ServiciuVideo::configureaza(nullptr);
    const double o1 = mediana(oprire1), o16 = mediana(oprire16);
    const double maxO16 = *std::max_element(oprire16.begin(), oprire16.end());
    const double maxD16 = *std::max_element(drop16.begin(), drop16.end());
    std::printf("teardown, rounds: %d (medians; max over rounds in brackets)\n", runde);
    std::printf("one camera playing, longest stall:     %8.1f ms  (the loop's own work, before any teardown)\n",
                mediana(inainte1));
    std::printf("one camera, longest stall:             %8.1f ms\n", o1);
    std::printf("16 cameras, longest stall:             %8.1f ms  [%.1f]\n", o16, maxO16);
    std::printf("16-camera stall / one camera's stall:  %8.2f  (target <= 2, and under 100 ms)\n", o1 > 0 ? o16 / o1 : 0.0);
    std::printf("one camera, until its drop was logged: %8.1f ms\n", mediana(drop1));
    std::printf("16 cameras, until the last drop:       %8.1f ms  [%.1f]  (target <= 200 ms)\n", mediana(drop16), maxD16);
    return 0;
}

int bancCreari(MediaTest& m, int runde)
{
    std::vector<double> unu, toate, intindere;
    for (int r = 0; r < runde; ++r) {
        m.goleste();
        m.regula({{"cale", "/pbapi/create"}, {"intarziere", 0.1}, {"eroare", "banc"}});
        const double t1 = porneste(m, 1);
        m.goleste();
        m.regula({{"cale", "/pbapi/create"}, {"intarziere", 0.1}, {"eroare", "banc"}});
        const double t16 = porneste(m, 16);
        const QJsonArray c = m.cereri(u"/pbapi/create"_s);
        if (t1 < 0 || t16 < 0 || c.size() != 16) {
            std::fprintf(stderr, "round %d: a start did not end (%d creates)\n", r, int(c.size()));
            return 1;
        }
        double min = 1e18, max = -1e18;
        for (const QJsonValue& v : c) {
            min = std::min(min, v[u"sosit"_s].toDouble());
            max = std::max(max, v[u"sosit"_s].toDouble());
        }
        if (qEnvironmentVariableIsSet("CLIP_BANC_DETALII")) {
            for (const QJsonValue& v : c)
                std::printf("%.1f ", (v[u"sosit"_s].toDouble() - min) * 1000.0);
            std::printf("\n");
        }
        unu.push_back(t1);
        toate.push_back(t16);
        intindere.push_back((max - min) * 1000.0);
    }
    const double i = mediana(intindere), u = mediana(unu), t = mediana(toate);
    std::printf("rounds: %d (medians)\n", runde);
    std::printf("one camera, whole start:              %8.1f ms\n", u);
    std::printf("16 cameras, first to last create:     %8.1f ms\n", i);
    std::printf("16 cameras, whole start:              %8.1f ms\n", t);
    std::printf("spread / one camera's start:          %8.2f\n", u > 0 ? i / u : 0.0);
    std::printf("16-camera start / one camera's start: %8.2f\n", u > 0 ? t / u : 0.0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Setari::incarca({});
    int runde = 5;
    const QStringList arg = app.arguments();
    if (const qsizetype i = arg.indexOf(u"--runde"_s); i >= 0 && i + 1 < arg.size())
        runde = std::max(1, arg[i + 1].toInt());
    QString doar;
    if (const qsizetype i = arg.indexOf(u"--doar"_s); i >= 0 && i + 1 < arg.size())
        doar = arg[i + 1];

    MediaTest m;
    if (!m.porneste()) {
        std::fprintf(stderr, "the fake media service did not start\n");
        return 1;
    }
    if (doar != u"eliberare")
        if (const int r = bancCreari(m, runde))
            return r;
    if (doar != u"creari")
        return bancEliberare(m, runde);
    return 0;
}
