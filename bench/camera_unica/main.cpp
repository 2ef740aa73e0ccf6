// Processor time of the unified camera screen playing a recording at 1× against the bare
// recorded player playing the same recording, in the same run. The fake media service serves
// the recorded day as HLS with 1 s segments (its own process: not counted).
//
//   camera_unica_bench [--secunde N]     (run it on an X display: ruleaza.sh starts one)
//
// Each side: made and shown at the same size, waited for until its first frame, then this
// process's processor time (user + system, every thread: the decoder's and the drawing's) over
// N seconds (60 by default), and the frames drawn meanwhile. The screen side is the whole page
// (header, picture with its badges and the ticking time, action row, events panel); the
// reference is the recorded player's picture alone, at the same size and place in a window of
// the same size. Target: ratio ≤ 1.2.
#include "media_test.h"
#include "bucla.h"
#include "timp_procesor.h"

#include "ecrane/camera/pagina_unica.h"
#include "ecrane/camera/playback_screen.h"
#include "media/camera/jucator_inregistrare.h"
#include "nucleu/live/serviciu_video.h"
#include "nucleu/setari.h"
#include "video_mpv.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kCamera = u"banc"_s;

struct Masura {
    double cpu = -1; // s
    qint64 cadre = 0;
};

Masura masoara(platforma::JucatorVideo* (*jucator)(void*), void* ctx, int secunde)
{
    Masura m;
    platforma::JucatorVideo* j = nullptr;
    if (!asteapta([&] { return (j = jucator(ctx)) && j->cadreDesenate() > 0; }, 30000))
        return m;
    asteapta([] { return false; }, 2000); // past the start
    j = jucator(ctx);
    if (!j)
        return m;
    const qint64 c0 = j->cadreDesenate();
    const double t0 = cpu(RUSAGE_SELF);
    asteapta([] { return false; }, secunde * 1000);
    j = jucator(ctx);
    if (!j)
        return m;
    m.cpu = cpu(RUSAGE_SELF) - t0;
    m.cadre = j->cadreDesenate() - c0;
    return m;
}

QString sesiuneHls(const MediaTest& media, const QDateTime& la)
{
    QNetworkAccessManager nam;
    QNetworkReply* r = nam.get(QNetworkRequest(QUrl(media.pbapi(u"create"_s, {{u"cam"_s, kCamera},
                                                                               {u"t"_s, MediaTest::token(kCamera)},
                                                                               {u"start"_s, la.toString(u"yyyyMMdd'T'HHmmss'Z'"_s)}}))));
    asteapta([r] { return r->isFinished(); }, 10000);
    const QJsonObject o = QJsonDocument::fromJson(r->readAll()).object();
    r->deleteLater();
    return QUrl(media.baza()).resolved(QUrl(o.value(u"cale"_s).toString())).toString();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int secunde = 60;
    const QStringList arg = app.arguments();
    if (const qsizetype i = arg.indexOf(u"--secunde"_s); i >= 0 && i + 1 < arg.size())
        secunde = std::max(1, arg[i + 1].toInt());
    Setari::incarca({});

    const QDateTime la = QDateTime::currentDateTimeUtc().addSecs(-3600);
    MediaTest media;
    if (!media.porneste() || !media.ziua(kCamera, la.toString(u"yyyyMMdd"_s), {{0, 86400}})) {
        std::fprintf(stderr, "media service did not start\n");
        return 1;
    }
    platforma::VideoMpv video;
    video.initVideo();
    ServiciuVideo::configureaza(&video);

    // The unified screen.
    ArgumentePlayback a;
    a.camera = Camera::fromJson(QJsonObject {{"id", kCamera}, {"nume", "Banc"}, {"pb", media.baza()},
                                             {"tok", MediaTest::token(kCamera)}, {"on", true},
                                             {"caps", QJsonArray {"playback"}}});
    a.start = la;
    auto ecran = std::make_unique<PlaybackScreen>(a);
    ecran->resize(640, 900);
    ecran->show();
    if (!ecran->pagina()) {
        std::fprintf(stderr, "the unified page is not shown\n");
        return 1;
    }
    const QSize marime = ecran->pagina()->cutie()->size();
    const QPoint loc = ecran->pagina()->cutie()->mapTo(ecran.get(), QPoint(0, 0));
    const QSize fereastraEcran = ecran->size();
    const Masura e = masoara(
        [](void* c) -> platforma::JucatorVideo* {
            const auto& p = static_cast<PlaybackScreen*>(c)->stare().player();
            return p ? p->jucator() : nullptr;
        },
        ecran.get(), secunde);
    ecran.reset();
    asteapta([] { return false; }, 500);

    // The bare player: its picture alone, at the picture area's size and place, in a window of
    // the screen's size (the window's composition per frame is the same on both sides).
    QWidget fereastra;
    auto j = std::make_shared<JucatorInregistrare>();
    j->deschide(QUrl(sesiuneHls(media, la)), {.format = platforma::OptiuniDeschidere::Format::Hls});
    if (QWidget* w = j->imagine()) {
        w->setParent(&fereastra);
        w->setGeometry(QRect(loc, marime));
    }
    fereastra.resize(fereastraEcran);
    fereastra.show();
    asteapta([&] { return j->jucator() && j->jucator()->stare().initializat; }, 20000);
    if (j->jucator())
        j->jucator()->reda();
    const Masura r = masoara([](void* c) -> platforma::JucatorVideo* { return static_cast<JucatorInregistrare*>(c)->jucator(); },
                             j.get(), secunde);
    j->elibereaza();

    if (e.cpu < 0 || r.cpu < 0) {
        std::fprintf(stderr, "a side did not play (screen %.2f s, player %.2f s)\n", e.cpu, r.cpu);
        return 1;
    }
    std::printf("processor time over %d s of a recording at 1x (picture %dx%d)\n", secunde, marime.width(), marime.height());
    std::printf("  unified camera screen  %7.2f s  %6lld frames\n", e.cpu, static_cast<long long>(e.cadre));
    std::printf("  bare recorded player   %7.2f s  %6lld frames\n", r.cpu, static_cast<long long>(r.cadre));
    std::printf("  ratio                  %7.2f  (target <= 1.20)\n", e.cpu / r.cpu);
    return 0;
}
