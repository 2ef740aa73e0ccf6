// The route replay's switches from one camera to the next against plain open-and-close cycles
// of the recorded player on the same streams, in the same run. The fake media service serves
// the recorded days as HLS (its own process: not counted); the session comes from the
// scripted backend.
//
//   traseu_live_bench [--comutari N]     (run it on an X display: ruleaza.sh starts one)
//
// Replay side: a replay of five cameras in a phone-sized window; N switches (50 by default),
// each a step to the next point (after the last, back to the first), which deletes the
// embedded camera screen and makes the next one, waited for until the new player's first
// frame. Reference side: N cycles of the recorded player alone in a box of the same size on
// the same cameras in the same order: a playback session asked of the service, the player
// opened on it, waited for until its first frame, then released. The sides run in five
// alternating blocks (a load on the machine weighs on both alike); each block starts with one
// round left out of the figures (libraries loaded, caches warm).
//
// Figures per side: the growth of resident memory over its blocks' rounds (after a short settle),
// the largest lateness of a 10 ms heartbeat on the UI thread from a round's start to its first
// frame (the longest the event loop was held), and the median time to the first frame.
// Targets: memory ≤ 1.2×, gap ≤ 1.5×, first frame ≤ 1.2× the reference's.
#include "bucla.h"
#include "memorie_varf.h"
#include "media_test.h"
#include "puls.h"
#include "sesiune_bara.h"
#include "video_mpv.h"

#include "ecrane/camera/deschidere_playback.h"
#include "ecrane/camera/playback_screen.h"
#include "ecrane/harta/traseu_live_screen.h"
#include "flux/es_mkv_proxy.h"
#include "media/camera/jucator_inregistrare.h"
#include "nucleu/live/serviciu_video.h"
#include "nucleu/setari.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCamere = 5;
const QString kZi = u"20260302"_s;

QString cameraId(int i) { return u"r"_s + QString::number(i); }

struct Masuri {
    double memorieKib = 0;
    double golMaxMs = 0;
    std::vector<double> primaImagineMs;
    bool reusit = true;
};

// The first frame of the player that `jucator()` gives, within 30 s; its time in ms.
double primaImagine(const std::function<platforma::JucatorVideo*()>& jucator, const QElapsedTimer& t)
{
    if (!asteapta([&] {
            platforma::JucatorVideo* j = jucator();
            return j && j->cadreDesenate() > 0;
        },
                  30000))
        return -1;
    return double(t.nsecsElapsed()) / 1e6;
}

double golMaxim(const Puls& p, size_t de)
{
    double m = 0;
    for (size_t i = de; i < p.intarzieri().size(); ++i)
        m = std::max(m, p.intarzieri()[i]);
    return m;
}

// The playback session's HLS address of camera `cam` at `start` ("yyyyMMddTHHmmssZ").
QString sesiuneHls(const MediaTest& media, const QString& cam, const QString& start)
{
    QNetworkAccessManager nam;
    QNetworkReply* r = nam.get(QNetworkRequest(QUrl(media.pbapi(u"create"_s, {{u"cam"_s, cam}, {u"t"_s, MediaTest::token(cam)},
                                                                               {u"start"_s, start}}))));
    asteapta([r] { return r->isFinished(); }, 10000);
    const QJsonObject o = QJsonDocument::fromJson(r->readAll()).object();
    r->deleteLater();
    return QUrl(media.baza()).resolved(QUrl(o.value(u"cale"_s).toString())).toString();
}

// The point of camera i at 09:30 + 20·i s of the camera's clock.
QJsonObject punct(int i)
{
    return QJsonObject {{"camera", cameraId(i)}, {"nume", QString(u"Banc "_s + QString::number(i))}, {"lat", 44.4268},
                        {"lng", 26.1025 + i * 0.0005}, {"ora", QString(u"2026-03-02 09:30:%1"_s.arg(10 + 8 * i, 2, 10, QChar(u'0')))},
                        {"dt", 8 * i}, {"start", i == 0}, {"nivel", "sigur"}};
}

Masuri reluare(SesiuneBara& s, int comutari)
{
    Masuri m;
    QList<traseu::PunctTraseu> puncte;
    QList<CameraHarta> camere;
    for (int i = 0; i < kCamere; ++i) {
        puncte.append(traseu::PunctTraseu(punct(i)));
        CameraHarta c;
        c.id = cameraId(i);
        c.nume = u"Banc "_s + QString::number(i);
        c.pozitie = PunctHarta {44.4268, 26.1025 + i * 0.0005};
        camere.append(c);
    }
    auto ecran = std::make_unique<TraseuLiveScreen>(s.stare.get(), puncte, u"B 101 OST"_s, camere, QList<PunctHarta> {});
    ecran->resize(420, 800);
    ecran->show();
    auto jucator = [&]() -> platforma::JucatorVideo* {
        auto* p = qobject_cast<PlaybackScreen*>(ecran->jucatorCurent());
        return p && p->stare().player() ? p->stare().player()->jucator() : nullptr;
    };
    QElapsedTimer t;
    t.start();
    if (primaImagine(jucator, t) < 0)
        return {.reusit = false};
    Puls puls;
    qint64 inainte = 0;
    for (int k = 0; k <= comutari; ++k) {
        if (k == 1) {
            asteapta([] { return false; }, 300);
            inainte = memorie::kib("VmRSS:");
        }
        puls.porneste();
        t.restart();
        ecran->mergi((ecran->index() + 1) % kCamere);
        const double ms = primaImagine(jucator, t);
        puls.opreste();
        if (ms < 0)
            return {.reusit = false};
        if (k > 0) {
            m.primaImagineMs.push_back(ms);
            m.golMaxMs = std::max(m.golMaxMs, golMaxim(puls, 0));
        }
    }
    asteapta([] { return false; }, 300);
    m.memorieKib = double(memorie::kib("VmRSS:") - inainte);
    ecran.reset();
    asteapta([] { return JucatorInregistrare::vii() == 0; }, 10000);
    return m;
}

Masuri referinta(const MediaTest& media, int comutari)
{
    Masuri m;
    QWidget fereastra;
    fereastra.resize(420, 800);
    fereastra.show();
    Puls puls;
    qint64 inainte = 0;
    std::shared_ptr<JucatorInregistrare> j;
    QElapsedTimer t;
    for (int k = 0; k <= comutari + 1; ++k) {
        if (k == 2) {
            asteapta([] { return false; }, 300);
            inainte = memorie::kib("VmRSS:");
        }
        puls.porneste();
        t.start();
        if (j)
            j->elibereaza();
        const int i = k % kCamere;
        const QString start = u"20260302T0930%1Z"_s.arg(8 * i, 2, 10, QChar(u'0'));
        j = std::make_shared<JucatorInregistrare>();
        j->deschide(QUrl(sesiuneHls(media, cameraId(i), start)), {.format = platforma::OptiuniDeschidere::Format::Hls});
        if (QWidget* w = j->imagine()) {
            w->setParent(&fereastra);
            w->setGeometry(0, 60, 420, 236);
            w->show();
        }
        asteapta([&] { return j->jucator() && j->jucator()->stare().initializat; }, 20000);
        if (j->jucator())
            j->jucator()->reda();
        const double ms = primaImagine([&] { return j->jucator(); }, t);
        puls.opreste();
        if (ms < 0)
            return {.reusit = false};
        if (k > 1) {
            m.primaImagineMs.push_back(ms);
            m.golMaxMs = std::max(m.golMaxMs, golMaxim(puls, 0));
        }
    }
    asteapta([] { return false; }, 300);
    m.memorieKib = double(memorie::kib("VmRSS:") - inainte);
    j->elibereaza();
    j.reset();
    asteapta([] { return JucatorInregistrare::vii() == 0; }, 10000);
    return m;
}

double raport(double a, double b) { return b > 0 ? a / b : (a > 0 ? 99 : 1); }

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int comutari = 50;
    const QStringList arg = app.arguments();
    if (const qsizetype i = arg.indexOf(u"--comutari"_s); i >= 0 && i + 1 < arg.size())
        comutari = std::max(1, arg[i + 1].toInt());
    Setari::incarca({});

    MediaTest media;
    if (!media.porneste()) {
        std::fprintf(stderr, "media service did not start\n");
        return 1;
    }
    for (int i = 0; i < kCamere; ++i)
        media.ziua(cameraId(i), kZi, {{0, 36000}});
    platforma::VideoMpv video;
    video.initVideo();
    ServiciuVideo::configureaza(&video);
    EsMkvProxy::porneste();
    SesiuneBara s;
    QJsonArray camere;
    for (int i = 0; i < kCamere; ++i)
        camere.append(QJsonObject {{"id", cameraId(i)}, {"nume", QString(u"Banc "_s + QString::number(i))}, {"pb", media.baza()},
                                   {"tok", MediaTest::token(cameraId(i))}, {"on", true}, {"caps", QJsonArray {"playback"}}});
    if (!s.porneste() || !s.intra(camere)) {
        std::fprintf(stderr, "the session did not start\n");
        return 1;
    }
    TraseuLiveScreen::jucator() = playbackInclus;

    // The two sides in alternating blocks, so that a change in the machine's load weighs on
    // both alike.
    constexpr int kBlocuri = 5;
    Masuri r, p;
    for (int b = 0; b < kBlocuri; ++b) {
        const int n = comutari / kBlocuri + (b < comutari % kBlocuri);
        if (n == 0)
            continue;
        for (auto [parte, tinta] : {std::pair {reluare(s, n), &r}, std::pair {referinta(media, n), &p}}) {
            tinta->reusit = tinta->reusit && parte.reusit;
            tinta->memorieKib += parte.memorieKib;
            tinta->golMaxMs = std::max(tinta->golMaxMs, parte.golMaxMs);
            tinta->primaImagineMs.insert(tinta->primaImagineMs.end(), parte.primaImagineMs.begin(), parte.primaImagineMs.end());
        }
    }
    if (!r.reusit || !p.reusit) {
        std::fprintf(stderr, "a side did not show its pictures (replay %d, player %d)\n", r.reusit, p.reusit);
        return 1;
    }
    const double mr = procent(r.primaImagineMs, 50), mp = procent(p.primaImagineMs, 50);
    std::printf("%d switches of the route replay against %d open-and-close cycles of the recorded player\n", comutari, comutari);
    std::printf("                         replay     player     ratio  target\n");
    std::printf("  resident growth KiB  %8.0f   %8.0f   %6.2f  <= 1.20\n", r.memorieKib, p.memorieKib,
                raport(std::max(0.0, r.memorieKib), std::max(1.0, p.memorieKib)));
    std::printf("  largest loop gap ms  %8.1f   %8.1f   %6.2f  <= 1.50\n", r.golMaxMs, p.golMaxMs, raport(r.golMaxMs, p.golMaxMs));
    std::printf("  first picture ms     %8.1f   %8.1f   %6.2f  <= 1.20  (median)\n", mr, mp, raport(mr, mp));
    return 0;
}
