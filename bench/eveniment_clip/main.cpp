// The event detail's clip, opened and closed again and again: each cycle shows a detail, starts
// its clip against the fake media service with a real player, waits for its pictures, and
// closes the detail (which releases the player). The resident memory and the process's thread
// count after the last cycle are set against those after the first, in the same run. Targets:
// growth at most 10 MB; the threads back to the first cycle's count. The growth from cycle 10 on
// is printed too: the allocator's per-thread arenas keep what the players' threads freed, so the
// resident memory climbs over the first cycles and then stays; a leak would go on climbing.
//
//   eveniment_clip_bench [--cicluri N] [--trim]   (on an X display: bench/eveniment_clip/ruleaza.sh)
//   --trim: after each release the freed memory goes back to the system (malloc_trim), which
//           with MALLOC_ARENA_MAX=1 leaves only what the program itself keeps;
//   CLIP_BANC_DETALII=1 prints each cycle's figures.
#include "media_test.h"
#include "memorie_varf.h"

#include "ecrane/evenimente/eveniment_screen.h"
#include "media/camera/jucator_inregistrare.h"
#include "nucleu/live/serviciu_video.h"
#include "nucleu/neprinse.h"
#include "nucleu/setari.h"
#include "ui/theme.h"
#include "video_mpv.h"

#include <QApplication>
#include <QJsonObject>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>
#include <malloc.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// One cycle; false when the clip did not play or the player was not released.
bool trim_ = false;

bool ciclu(const EvenimentPtr& ev)
{
    auto fereastra = std::make_unique<QWidget>();
    ui::buildTheme().aplica(fereastra.get());
    auto* l = new QVBoxLayout(fereastra.get());
    auto* e = new EvenimentScreen(nullptr, ev);
    l->addWidget(e);
    fereastra->resize(800, 700);
    fereastra->show();
    if (!QTest::qWaitForWindowExposed(fereastra.get()))
        return false;
    neasteptat(e->pornesteClip());
    const bool reda = QTest::qWaitFor(
        [&] {
            platforma::JucatorVideo* j = e->jucator() ? e->jucator()->jucator() : nullptr;
            return j && j->stare().reda && j->cadreDesenate() > 5;
        },
        20000);
    fereastra.reset();
    const bool eliberat = QTest::qWaitFor([] { return JucatorInregistrare::vii() == 0; }, 10000);
    if (trim_)
        malloc_trim(0);
    return eliberat && reda;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Setari::incarca({});
    int cicluri = 50;
    const QStringList arg = app.arguments();
    if (const qsizetype i = arg.indexOf(u"--cicluri"_s); i >= 0 && i + 1 < arg.size())
        cicluri = std::max(12, arg[i + 1].toInt());
    trim_ = arg.contains(u"--trim"_s);
    MediaTest m;
    if (!m.porneste()) {
        std::fprintf(stderr, "the fake media service did not start\n");
        return 1;
    }
    platforma::VideoMpv video;
    video.initVideo();
    ServiciuVideo::configureaza(&video);
    const EvenimentPtr ev = Eveniment::din(QJsonObject {
        {"id", 1}, {"ora", "2026-03-02 09:00:08"}, {"camera", "c1"}, {"clasa", "persoana"},
        {"descriere", "Intrare: Persoană la ușă"}, {"clip", QString(m.baza() + u"/clipuri/avc_aac.mp4"_s)},
        {"foto", QString(m.baza() + u"/pbapi/snap?cam=c1&t="_s + MediaTest::token(u"c1"_s))}});

    qint64 rss1 = 0, fire1 = 0, rss10 = 0;
    for (int c = 1; c <= cicluri; ++c) {
        if (!ciclu(ev)) {
            std::fprintf(stderr, "cycle %d: the clip did not play or its player stayed\n", c);
            return 1;
        }
        if (qEnvironmentVariableIsSet("CLIP_BANC_DETALII"))
            std::printf("cycle %d: %.1f MB, %lld threads\n", c, double(memorie::kib("VmRSS:")) / 1024.0,
                        static_cast<long long>(memorie::kib("Threads:")));
        if (c == 10)
            rss10 = memorie::kib("VmRSS:");
        if (c == 1) {
            rss1 = memorie::kib("VmRSS:");
            fire1 = memorie::kib("Threads:");
        }
    }
    // The players' own threads end shortly after their release.
    QTest::qWaitFor([&] { return memorie::kib("Threads:") <= fire1; }, 10000);
    const qint64 rss = memorie::kib("VmRSS:"), fire = memorie::kib("Threads:");
    const double crestereMb = double(rss - rss1) / 1024.0;
    std::printf("cycles: %d%s\n", cicluri, trim_ ? " (freed memory trimmed after each)" : "");
    std::printf("resident after cycle 1:      %8.1f MB\n", double(rss1) / 1024.0);
    std::printf("resident after cycle %-3d:    %8.1f MB\n", cicluri, double(rss) / 1024.0);
    std::printf("growth:                      %8.1f MB (target <= 10)\n", crestereMb);
    std::printf("growth from cycle 10:        %8.1f MB\n", double(rss - rss10) / 1024.0);
    std::printf("threads after cycle 1 / %d:  %lld / %lld (target: back to the first)\n", cicluri,
                static_cast<long long>(fire1), static_cast<long long>(fire));
    const bool bine = crestereMb <= 10.0 && fire <= fire1;
    std::printf("%s\n", bine ? "targets held" : "targets missed");
    return bine ? 0 : 2;
}
