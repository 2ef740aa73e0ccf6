// Time to the first frame of the camera screen on a recording, against `mpv` opening the same
// recording's address directly in the same run. The fake media service serves the recorded
// day as HLS with 1 s segments.
//
//   camera_bench [--porniri N]     (run it on an X display: ruleaza.sh starts one)
//
// One screen start: from making the screen (which loads its day, asks the media service for a
// playback session and opens the session's HLS in a recorded player) to the first frame the
// player drew. One reference start: from starting `mpv --frames=1` on an HLS address of a
// session opened beforehand to its exit after its first frame (the process start and the
// window included). p50 and p95 of each over N starts, and their ratio.
#include "media_test.h"
#include "bucla.h"

#include "ecrane/camera/playback_screen.h"
#include "nucleu/live/serviciu_video.h"
#include "nucleu/setari.h"
#include "video_mpv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kCamera = u"banc"_s;

// One screen start, in ms to the first drawn frame; negative on failure.
double pornireEcran(const MediaTest& media)
{
    ArgumentePlayback a;
    a.camera = Camera::fromJson(QJsonObject {{"id", kCamera}, {"nume", "Banc"}, {"pb", media.baza()},
                                             {"tok", MediaTest::token(kCamera)}, {"on", true},
                                             {"caps", QJsonArray {"playback"}}});
    a.start = QDateTime::currentDateTimeUtc().addSecs(-3600);
    QElapsedTimer t;
    t.start();
    auto ecran = std::make_unique<PlaybackScreen>(a);
    ecran->resize(640, 480);
    ecran->show();
    const bool ok = asteapta(
        [&] {
            const auto& p = ecran->stare().player();
            return p && p->jucator() && p->jucator()->cadreDesenate() > 0;
        },
        30000);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    ecran.reset();
    asteapta([] { return false; }, 100); // let the released player go
    return ok ? ms : -1;
}

// The HLS address of a new session on the fake service.
QString sesiuneHls(const MediaTest& media)
{
    QNetworkAccessManager nam;
    const QString start = QDateTime::currentDateTimeUtc().addSecs(-3600).toString(u"yyyyMMdd'T'HHmmss'Z'"_s);
    QNetworkReply* r = nam.get(QNetworkRequest(QUrl(media.pbapi(u"create"_s, {{u"cam"_s, kCamera},
                                                                               {u"t"_s, MediaTest::token(kCamera)},
                                                                               {u"start"_s, start}}))));
    asteapta([r] { return r->isFinished(); }, 10000);
    const QJsonObject o = QJsonDocument::fromJson(r->readAll()).object();
    r->deleteLater();
    return QUrl(media.baza()).resolved(QUrl(o.value(u"cale"_s).toString())).toString();
}

// One `mpv` start to its first frame, in ms; negative on failure.
double pornireMpv(const QString& adresa)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(u"mpv"_s, {u"--no-config"_s, u"--really-quiet"_s, u"--ao=null"_s, u"--frames=1"_s,
                       u"--load-scripts=no"_s, u"--ytdl=no"_s, u"--osc=no"_s, adresa});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return -1;
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int porniri = 20;
    const QStringList arg = app.arguments();
    if (const qsizetype i = arg.indexOf(u"--porniri"_s); i >= 0 && i + 1 < arg.size())
        porniri = std::max(1, arg[i + 1].toInt());
    Setari::incarca({});

    MediaTest media;
    if (!media.porneste() || !media.ziua(kCamera, QDateTime::currentDateTimeUtc().addSecs(-3600).toString(u"yyyyMMdd"_s),
                                         {{0, 86400}})) {
        std::fprintf(stderr, "media service did not start\n");
        return 1;
    }
    platforma::VideoMpv video;
    video.initVideo();
    ServiciuVideo::configureaza(&video);

    std::vector<double> ecran, mpv;
    for (int i = 0; i < porniri; ++i) {
        const double e = pornireEcran(media);
        const double m = pornireMpv(sesiuneHls(media));
        if (e < 0 || m < 0) {
            std::fprintf(stderr, "start %d failed (screen %.0f, mpv %.0f)\n", i, e, m);
            return 1;
        }
        ecran.push_back(e);
        mpv.push_back(m);
    }
    const double e50 = procent(ecran, 50), e95 = procent(ecran, 95);
    const double m50 = procent(mpv, 50), m95 = procent(mpv, 95);
    std::printf("first frame over %d starts (ms)\n", porniri);
    std::printf("  camera screen  p50 %7.1f  p95 %7.1f\n", e50, e95);
    std::printf("  mpv directly   p50 %7.1f  p95 %7.1f\n", m50, m95);
    std::printf("  ratio          p50 %7.2f  p95 %7.2f\n", e50 / m50, e95 / m95);
    return 0;
}
