// A compact live player (libmpv, software decoding) playing a camera's raw stream through the
// loopback Matroska server, against its references in the same run.
//
// The fake media service sends a 640x360, 25 fps clip with a key frame every second whose
// frames carry their number as two bands of black and white blocks, starting at a random
// frame (most often inside a GOP), and notes when it sent each frame. The benchmark reads the
// number from the player's picture and subtracts:
//
//  - first frame: from the player's creation to its first frame drawn; the target is one GOP
//    + 0.3 s. References: the wait for the next key frame that the random start imposed (from
//    the service's log) and `ffmpeg -frames:v 1` reading the same loopback address;
//  - delay: how far the picture is behind the frame the camera sent last, sampled 10 times a
//    second while it plays; the target is 0.35 s. Reference: the same player with libmpv's
//    default buffering (without the low-latency options).
//
//   live_bench [--porniri N] [--secunde S] [--sunet]   (on an X display: ruleaza.sh starts one)
//
// --sunet: the camera sends G.711 sound too (the loopback server then writes its header after
// two sound frames instead of holding the first second back).
#include "ecrane/live/live_player.h"
#include "flux/es_mkv_proxy.h"
#include "media_test.h"
#include "nucleu/live/serviciu_video.h"
#include "video_mpv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int blocuri = 12;
const QString flux = QStringLiteral("banc-c1");

// Seconds on CLOCK_MONOTONIC, the clock of the service's log (Python's time.monotonic()).
double acum()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void asteapta(int ms)
{
    QEventLoop b;
    QTimer::singleShot(ms, &b, &QEventLoop::quit);
    b.exec();
}

// The frame number in a picture of the clip, or -1 when the bands do not read (the second
// band must be the first one inverted).
int numar(const QImage& img)
{
    if (img.isNull())
        return -1;
    int n = 0;
    for (int b = 0; b < blocuri; ++b) {
        const int x = int((b + 0.5) * img.width() / blocuri);
        const bool sus = qGray(img.pixel(x, img.height() / 20)) > 128;
        const bool jos = qGray(img.pixel(x, img.height() * 3 / 20)) > 128;
        if (sus == jos)
            return -1;
        n |= sus ? 1 << b : 0;
    }
    return n;
}

struct Statistica {
    std::vector<double> v;
    void adauga(double x) { v.push_back(x); }
    double q(double p) const
    {
        if (v.empty())
            return 0;
        std::vector<double> s = v;
        std::sort(s.begin(), s.end());
        return s[size_t(double(s.size() - 1) * p)];
    }
    QString text() const
    {
        return QStringLiteral("mediana %1 s, p90 %2 s, max %3 s (%4 valori)")
            .arg(q(0.5), 0, 'f', 3).arg(q(0.9), 0, 'f', 3).arg(q(1.0), 0, 'f', 3).arg(v.size());
    }
};

class Banc {
public:
    MediaTest media;

    // The clip's query: a random start, with or without sound.
    QString interogare;

    CameraPtr camera() const
    {
        return Camera::fromJson(QJsonObject {
            {QStringLiteral("id"), QStringLiteral("banc")},
            {QStringLiteral("mp4"), media.adresa(flux, interogare, QStringLiteral("stream.mp4"))}});
    }

    // The log number of the newest request of the clip.
    int ultimaCerere()
    {
        int nr = 0;
        for (const QJsonValue& v : media.jurnal())
            if (v[QStringLiteral("cale")].toString().contains(QLatin1Char('/') + flux + QLatin1Char('.')))
                nr = v[QStringLiteral("nr")].toInt();
        return nr;
    }
    // The frames request `nr` was sent: (number in the clip, moment), in order; and the GOP.
    std::vector<std::pair<int, double>> trimise(int nr, int* gop = nullptr, int* fps = nullptr)
    {
        const QJsonObject r = media.comanda({{QStringLiteral("cmd"), QStringLiteral("cadre")}, {QStringLiteral("nr"), nr}});
        std::vector<std::pair<int, double>> c;
        for (const QJsonValue& v : r[QStringLiteral("cadre")].toArray())
            c.emplace_back(v[0].toInt(), v[1].toDouble());
        if (gop)
            *gop = r[QStringLiteral("gop")].toInt(25);
        if (fps)
            *fps = r[QStringLiteral("fps")].toInt(25);
        return c;
    }
    // The wait for the next key frame that a start at the first frame sent imposed, in s.
    double asteptareGop(int nr)
    {
        int gop = 25, fps = 25;
        const auto c = trimise(nr, &gop, &fps);
        if (c.empty())
            return 0;
        return double((gop - c.front().first % gop) % gop) / fps;
    }

    // One start of the player: its first frame, and its delay while it plays `secunde`.
    struct Masuri {
        Statistica primul, gop, peste, intarziere, inainte, ajuns;
    };

    void porneste(int secunde, Masuri& m)
    {
        ConfigLive c;
        c.camera = camera();
        c.compact = true;
        const double t0 = acum();
        auto p = std::make_unique<LivePlayer>(c);
        p->resize(640, 360);
        p->show();
        double tPrim = 0;
        while (acum() - t0 < 20) {
            asteapta(2);
            if (p->jucator() && p->jucator()->cadreDesenate() > 0 && numar(p->jucator()->cadru()) >= 0) {
                tPrim = acum();
                break;
            }
        }
        const int nr = ultimaCerere();
        if (tPrim == 0) {
            std::printf("  fără cadru în 20 s\n");
            return;
        }
        const double g = asteptareGop(nr);
        m.primul.adauga(tPrim - t0);
        m.gop.adauga(g);
        m.peste.adauga(tPrim - t0 - g);
        // The picture, read 10 times a second (the first second is the catching up).
        std::vector<std::pair<int, double>> citite;
        const double sfarsit = acum() + secunde;
        double ajuns = -1;
        bool grabit = false;
        while (acum() < sfarsit) {
            asteapta(100);
            if (!p->jucator())
                continue;
            if (ajuns < 0 && grabit && !p->grabit())
                ajuns = acum() - tPrim;
            grabit |= p->grabit();
            m.inainte.adauga(double(p->jucator()->stare().inainteMs) / 1000.0);
            const int n = numar(p->jucator()->cadru());
            if (n >= 0)
                citite.emplace_back(n, acum());
        }
        p.reset();
        if (ajuns >= 0)
            m.ajuns.adauga(ajuns);
        const auto trimis = trimise(nr);
        // The delay of a picture: from the last sending of its frame before it was read.
        Statistica aceasta;
        for (const auto& [n, t] : citite) {
            double cand = -1;
            for (const auto& [m, ts] : trimis)
                if (m == n && ts <= t)
                    cand = ts;
            if (cand >= 0) {
                if (t - tPrim > 3)
                    m.intarziere.adauga(t - cand);
                aceasta.adauga(t - cand);
            }
        }
        std::printf("  primul cadru %.3f s (cadrul cheie după %.3f s), întârziere %s\n", tPrim - t0, g,
                    qPrintable(aceasta.text()));
        asteapta(300);
    }

    // ffmpeg reading the same loopback address until its first frame.
    void ffmpeg(Statistica& timp, Statistica& peste)
    {
        const QString adresa = EsMkvProxy::adresa(media.adresa(flux, interogare, QStringLiteral("stream.es")));
        QProcess q;
        q.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const double t0 = acum();
        q.start(QStringLiteral("ffmpeg"), {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                                           QStringLiteral("-i"), adresa, QStringLiteral("-frames:v"), QStringLiteral("1"),
                                           QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")});
        while (q.state() != QProcess::NotRunning && acum() - t0 < 20)
            asteapta(2);
        const double t = acum() - t0;
        if (q.state() != QProcess::NotRunning) {
            q.kill();
            q.waitForFinished();
        }
        const double g = asteptareGop(ultimaCerere());
        timp.adauga(t);
        peste.adauga(t - g);
        std::printf("  ffmpeg -frames:v 1: %.3f s (cadrul cheie după %.3f s)\n", t, g);
        asteapta(200);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int porniri = 6, secunde = 8;
    const QStringList a = app.arguments();
    if (const qsizetype i = a.indexOf(QStringLiteral("--porniri")); i >= 0 && i + 1 < a.size())
        porniri = std::max(1, a[i + 1].toInt());
    if (const qsizetype i = a.indexOf(QStringLiteral("--secunde")); i >= 0 && i + 1 < a.size())
        secunde = std::max(4, a[i + 1].toInt());
    const bool sunet = a.contains(QStringLiteral("--sunet"));

    Banc b;
    b.interogare = QStringLiteral("clip=numerotat&start=aleator") + (sunet ? QStringLiteral("&sunet=alaw") : QString());
    if (!b.media.porneste(QStringLiteral("avc_video")) || !EsMkvProxy::porneste()) {
        std::fprintf(stderr, "serviciul media sau serverul Matroska nu pornește\n");
        return 1;
    }
    platforma::VideoMpv video;
    ServiciuVideo::configureaza(&video);
    // The numbered clip is made on its first request (once, into the cache folder).
    std::printf("Se pregătește clipul numerotat...\n");
    {
        Statistica t, p;
        b.ffmpeg(t, p);
    }

    Statistica ffTimp, ffPeste;
    std::printf("Referință: ffmpeg -frames:v 1 pe aceeași adresă locală\n");
    for (int i = 0; i < porniri; ++i)
        b.ffmpeg(ffTimp, ffPeste);

    struct Mod {
        const char* nume;
        bool latentaMica, ajungere;
        Banc::Masuri m;
    };
    Mod moduri[] = {{"jucătorul (latență mică, ajunge din urmă)", true, true, {}},
                    {"același, fără ajungerea din urmă", true, false, {}},
                    {"referință: același jucător, memoria tampon implicită a libmpv", false, false, {}}};
    for (Mod& m : moduri) {
        video.configureaza({{QStringLiteral("software")}, m.latentaMica});
        LivePlayer::seteazaAjungere(m.ajungere);
        std::printf("%s\n", m.nume);
        for (int i = 0; i < porniri; ++i)
            b.porneste(secunde, m.m);
    }
    LivePlayer::seteazaAjungere(true);

    std::printf("\nRezumat: %d porniri, decodare software, 640x360 25 fps, GOP 1 s, %s\n", porniri,
                sunet ? "cu sunet G.711" : "fără sunet");
    std::printf("  cadrul cheie după:          %s\n", qPrintable(moduri[0].m.gop.text()));
    std::printf("  primul cadru, jucătorul:    %s\n", qPrintable(moduri[0].m.primul.text()));
    std::printf("    peste cadrul cheie:       %s (țintă: 0,3 s)\n", qPrintable(moduri[0].m.peste.text()));
    std::printf("  primul cadru, ffmpeg:       %s\n", qPrintable(ffTimp.text()));
    std::printf("    peste cadrul cheie:       %s\n", qPrintable(ffPeste.text()));
    for (const Mod& m : moduri) {
        std::printf("  %s:\n", m.nume);
        std::printf("    întârziere după 3 s:      %s\n", qPrintable(m.m.intarziere.text()));
        std::printf("    citit înainte:            %s\n", qPrintable(m.m.inainte.text()));
        if (m.ajungere)
            std::printf("    a ajuns din urmă la:      %s după primul cadru\n", qPrintable(m.m.ajuns.text()));
    }
    ServiciuVideo::configureaza(nullptr);
    return 0;
}
