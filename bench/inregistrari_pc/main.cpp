// The recordings page while → is held: key presses marked as auto-repeat every 33 ms (about
// 30 a second) for 3 s, the media service answering every create after 100 ms, over the local
// demo's account (demo backend and media service as children on the loopback address), real
// libmpv players. Four cameras against one camera through the same storm in the same run.
//
//   inregistrari_pc_bench [--runde N]     (run it on an X display: ruleaza.sh starts one)
//
// Each round, for one and then for four cameras: the page is opened on yesterday at 12:00 and
// waited for until every cell draws; then the storm; measured: from the last key to a picture
// of the final start in every cell, and how late a 10 ms heartbeat timer on the UI thread
// comes from the storm's start to those pictures (p99). Targets: four cameras within 1.5 × one
// camera (medians over the rounds); heartbeat p99 at most 50 ms.
#include "bucla.h"
#include "puls.h"
#include "demo_sesiune.h"
#include "media_test.h"

#include "desktop/inregistrari/inregistrari_pc.h"
#include "desktop/inregistrari/redare_pc.h"
#include "desktop/nav_pc.h"
#include "desktop/tema_pc.h"
#include "nucleu/inregistrari/client_media.h"
#include "nucleu/live/serviciu_video.h"
#include "nucleu/state.h"
#include "video_mpv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPasMs = 33;
constexpr int kFurtunaMs = 3000;

// Every cell draws a picture of the current start.
bool toateDeseneaza(const InregistrariPC& p)
{
    return !p.seIncarca() && std::all_of(p.redari().begin(), p.redari().end(), [](const Redare_* r) {
        return r->player() && r->player()->jucator() && r->player()->jucator()->cadreDesenate() > 0;
    });
}

struct Masura {
    double ms = -1;
    double p99 = 0;        // from the first key to the pictures
    double p99Taste = 0;   // while the keys come
    double p99Dupa = 0;    // from the last key to the pictures (the new players start)
    int taste = 0;
};

Masura furtuna(AppState& stare, const QStringList& camere, MediaTest& media)
{
    Masura m;
    QWidget fereastra;
    P::tema().aplica(&fereastra);
    fereastra.resize(1360, 860);
    auto* l = new QVBoxLayout(&fereastra);
    l->setContentsMargins(0, 0, 0, 0);
    const QDateTime ieri = QDateTime::currentDateTimeUtc().addSecs(stare.tz()).addDays(-1);
    NavPC::redare().seteaza(CerereRedare {camere, QDateTime(ieri.date(), QTime(12, 0), Qt::UTC)});
    auto* p = new InregistrariPC(stare);
    l->addWidget(p);
    fereastra.show();
    if (!asteapta([&] { return p->generatie() > 0 && toateDeseneaza(*p); }, 30000))
        return m;

    Puls puls;
    puls.porneste();
    QElapsedTimer durata;
    durata.start();
    QTimer pas;
    pas.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pas, &QTimer::timeout, [&] {
        if (durata.elapsed() >= kFurtunaMs) {
            pas.stop();
            return;
        }
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), m.taste > 0);
        QApplication::sendEvent(p, &e);
        ++m.taste;
    });
    pas.start(kPasMs);
    asteapta([&] { return !pas.isActive(); }, kFurtunaMs + 1000);
    const size_t laUltima = puls.intarzieri().size();
    QElapsedTimer dupa;
    dupa.start();
    if (asteapta([&] { return toateDeseneaza(*p); }, 30000))
        m.ms = double(dupa.nsecsElapsed()) / 1e6;
    puls.opreste();
    const std::vector<double>& v = puls.intarzieri();
    m.p99 = procent(v, 99);
    m.p99Taste = procent(std::vector<double>(v.begin(), v.begin() + std::min(laUltima, v.size())), 99);
    m.p99Dupa = procent(std::vector<double>(v.begin() + std::min(laUltima, v.size()), v.end()), 99);
    delete p;
    asteapta([&] { return JucatorInregistrare::vii() == 0 && media.sesiuni().isEmpty(); }, 10000);
    return m;
}

const char* bifa(bool ok) { return ok ? "met" : "MISSED"; }

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int runde = 3;
    const QStringList arg = app.arguments();
    if (const qsizetype i = arg.indexOf(u"--runde"_s); i >= 0 && i + 1 < arg.size())
        runde = std::max(1, arg[i + 1].toInt());
    Setari::incarca({});

    MediaTest media;
    DemoBackend demo;
    if (!media.porneste(u"avc_aac"_s, true) || !media.regula({{"cale", "/pbapi/create"}, {"intarziere", 0.1}})
        || !pornesteDemo(demo, media.baza())) {
        std::fprintf(stderr, "the demo did not start\n");
        return 1;
    }
    platforma::VideoMpv video;
    video.initVideo();
    ServiciuVideo::configureaza(&video);
    const std::unique_ptr<AppState> stare = intraInDemo();
    if (!stare) {
        std::fprintf(stderr, "the demo sign-in failed\n");
        return 1;
    }
    QStringList patru;
    for (const CameraPtr& c : stare->camere())
        if (c->can(u"playback"_s) && !c->pb().isEmpty() && patru.size() < 4)
            patru << c->id();
    // Warm-up: the first players pay for loading the decoders.
    furtuna(*stare, patru.mid(0, 1), media);

    std::vector<double> unu, patruMs, p99;
    for (int i = 0; i < runde; ++i) {
        const Masura a = furtuna(*stare, patru.mid(0, 1), media);
        const Masura b = furtuna(*stare, patru, media);
        std::printf("round %d: one camera %.0f ms (p99 %.1f ms: keys %.1f, after %.1f; %d keys), four cameras %.0f ms "
                    "(p99 %.1f ms: keys %.1f, after %.1f; %d keys)\n",
                    i + 1, a.ms, a.p99, a.p99Taste, a.p99Dupa, a.taste, b.ms, b.p99, b.p99Taste, b.p99Dupa, b.taste);
        std::fflush(stdout);
        if (a.ms < 0 || b.ms < 0) {
            std::fprintf(stderr, "round %d: no pictures after the storm\n", i + 1);
            return 1;
        }
        unu.push_back(a.ms);
        patruMs.push_back(b.ms);
        p99.push_back(b.p99);
    }
    const double u50 = procent(unu, 50), p50 = procent(patruMs, 50), p = procent(p99, 100);
    std::printf("over %d rounds (medians; heartbeat: the worst four-camera round's p99)\n", runde);
    std::printf("  one camera: last key to a picture      %7.0f ms\n", u50);
    std::printf("  four cameras: last key to four pictures %6.0f ms  ratio %.2f (at most 1.50: %s)\n", p50, p50 / u50,
                bifa(p50 <= 1.5 * u50));
    std::printf("  heartbeat lateness p99 in the storm    %7.1f ms  (at most 50: %s)\n", p, bifa(p <= 50));
    return 0;
}
