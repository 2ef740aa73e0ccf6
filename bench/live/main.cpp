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
//    second while it plays; the target after 3 s (steady): 0.08 s for a camera without sound
//    (its frames are shown as soon as they are decoded), 0.15 s with sound (--sunet), through
//    the loopback server alone and also through the relay. References: the same player with
//    libmpv's default buffering (without the low-latency options), and the same defaults with
//    every frame shown as soon as it is decoded (libmpv's untimed display).
//  - the classic live screen's path: the same two figures for the player of a whole live
//    screen (not compact, its bit rate counted by the byte-counting relay in front of the
//    loopback server, the badge renewed every second), against the compact path above in the
//    same run: the relay's cost is the difference of the delays (target ≤ 10 ms); and the
//    event loop's lag (a 16-ms timer) while the screen plays, target < 50 ms.
//
//  - recovery (--refaceri N): a stream cut once in mid-frame, and one that stalls once (the
//    connection open, nothing more sent), each then served normally: from the last frame
//    drawn before the fault to the first frame of the restarted stream. Targets: a cut is back
//    within 15 s; a stall is restarted at the first watchdog run after 15 s frozen (15–20 s)
//    and is back within one first-frame time after it. Reference: the fresh starts above.
//
//  - tiles (--dale S): the CPU of 6 compact tiles playing 6 cameras for S s (the process,
//    with its loopback server, and the X server when OSTREL_XVFB_PID is set) against
//    `ffmpeg -f null` decoding the same six loopback addresses for as long (with the same
//    process's loopback server); target ≤ 1.2 ×. Then the event loop's lag with 16 compact
//    tiles (a 16-ms timer measuring its own lateness), against 16 bare players; target < 50 ms.
//
//   live_bench [--porniri N] [--secunde S] [--sunet] [--refaceri N] [--dale S]
//   (on an X display: ruleaza.sh starts one)
//
// --sunet: the camera sends G.711 sound too (the loopback server then writes its header after
// two sound frames instead of holding the first second back).
#include "cadru_numerotat.h"
#include "incarcare_sistem.h"
#include "referinta_ffmpeg.h"
#include "timp_procesor.h"
#include "ecrane/live/live_screen.h"
#include "flux/es_mkv_proxy.h"
#include "flux/flux_es.h"
#include "media/live/live_player.h"
#include "media_test.h"
#include "nucleu/live/serviciu_video.h"
#include "video_mpv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <QGridLayout>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

namespace {

const QString flux = QStringLiteral("banc-c1");


// How late a 16-ms timer fires, in ms.
class Intarziere {
public:
    Intarziere()
    {
        t_.setTimerType(Qt::PreciseTimer);
        t_.setInterval(16);
        QObject::connect(&t_, &QTimer::timeout, [this] {
            const qint64 ns = c_.nsecsElapsed();
            c_.restart();
            s_.adauga(double(std::max<qint64>(0, ns - 16'000'000)) / 1e6);
        });
    }
    void porneste()
    {
        s_ = {};
        c_.start();
        t_.start();
    }
    Statistica opreste()
    {
        t_.stop();
        return s_;
    }

private:
    QTimer t_;
    QElapsedTimer c_;
    Statistica s_;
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
        Statistica primul, gop, peste, intarziere, inainte, ajuns, lag;
    };

    // `ecran`: the player of a classic live screen (1000 × 700) instead of a compact one.
    void porneste(int secunde, Masuri& m, bool ecran = false)
    {
        const double t0 = acum();
        std::unique_ptr<QWidget> gazda;
        LivePlayer* p = nullptr;
        if (ecran) {
            const CameraPtr cam = camera();
            auto* s = new LiveScreenVechi(cam, 0, QList<CameraPtr> {cam}, false);
            gazda.reset(s);
            s->resize(1000, 700);
            p = s->player();
        } else {
            ConfigLive c;
            c.camera = camera();
            c.compact = true;
            p = new LivePlayer(c);
            gazda.reset(p);
            p->resize(640, 360);
        }
        gazda->show();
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
        Intarziere lag;
        lag.porneste();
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
        const Statistica l = lag.opreste();
        for (double q : {l.q(0.5), l.q(0.99), l.q(1.0)})
            m.lag.adauga(q);
        gazda.reset();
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

    // One fault (`mod` of the service, after `dupa` bytes) on the next request of the clip:
    // from the last frame drawn before it to the first frame drawn after it, and from the last
    // frame to the next request of the clip.
    void refacere(const QString& mod, Statistica& total, Statistica& pornire)
    {
        // Each round begins on the raw stream: a failure of it sends the camera to its MP4
        // address for the rest of the run.
        FluxEs::reseteaza();
        const QString defect = mod + QStringLiteral("&dupa=1000000");
        media.comanda(QJsonObject {{QStringLiteral("cmd"), QStringLiteral("esueaza")}, {QStringLiteral("flux"), flux},
                                   {QStringLiteral("n"), 1}, {QStringLiteral("mod"), defect}});
        ConfigLive c;
        c.camera = camera();
        c.compact = true;
        auto p = std::make_unique<LivePlayer>(c);
        p->resize(640, 360);
        p->show();
        const double t0 = acum();
        // The longest time without a new frame on screen, whether the player restarted (a new
        // generation) or its loopback server went on over the camera's other address without
        // the player noticing: from the last frame before the gap to the first readable frame
        // after it. The fault is over when that frame came and 3 s more played.
        quint64 generatie = 0;
        qint64 cadre = 0;
        double ultimul = 0, inapoi = 0, repornit = 0, golInceput = 0;
        int cererePrima = 0;
        while (acum() - t0 < 90) {
            asteapta(2);
            platforma::JucatorVideo* j = p->jucator();
            if (qEnvironmentVariableIsSet("BANC_DEPANARE") && int((acum() - t0) * 500) % 2500 == 0)
                std::printf("    %.1f s: generația %llu, cadre %lld, buffer %d, terminat %d, eroare %s\n", acum() - t0,
                            static_cast<unsigned long long>(p->generatie()), j ? j->cadreDesenate() : -1LL,
                            j ? j->stare().bufferizeaza : -1, j ? j->stare().terminat : -1,
                            j ? qPrintable(j->stare().eroare) : "");
            if (inapoi > 0 && acum() - inapoi > 3)
                break;
            if (!j)
                continue;
            const bool nou = p->generatie() != generatie ? j->cadreDesenate() > 0 : j->cadreDesenate() != cadre;
            if (!nou) {
                if (ultimul > 0 && golInceput == 0 && acum() - ultimul > 0.5)
                    golInceput = ultimul;
                continue;
            }
            if (numar(j->cadru()) < 0)
                continue;
            generatie = p->generatie();
            cadre = j->cadreDesenate();
            if (ultimul == 0)
                cererePrima = ultimaCerere();
            if (golInceput > 0 && inapoi == 0)
                inapoi = acum();
            ultimul = acum();
        }
        ultimul = golInceput;
        // The restart: the first request of the clip after the faulted one, when it arrived.
        for (const QJsonValue& v : media.jurnal())
            if (repornit == 0 && v[QStringLiteral("nr")].toInt() > cererePrima
                && v[QStringLiteral("cale")].toString().contains(QLatin1Char('/') + flux + QLatin1Char('.')))
                repornit = v[QStringLiteral("sosit")].toDouble();
        p.reset();
        if (inapoi == 0 || ultimul == 0) {
            std::printf("  %s: imaginea nu a revenit în 90 s\n", qPrintable(mod));
            if (qEnvironmentVariableIsSet("BANC_DEPANARE"))
                for (const QJsonValue& v : media.jurnal())
                    if (v[QStringLiteral("nr")].toInt() >= cererePrima)
                        std::printf("    cerere %d %s %s trimis %d %s\n", v[QStringLiteral("nr")].toInt(),
                                    qPrintable(v[QStringLiteral("cale")].toString()),
                                    qPrintable(v[QStringLiteral("interogare")].toString()),
                                    v[QStringLiteral("trimis")].toInt(), qPrintable(v[QStringLiteral("sfarsit")].toString()));
            return;
        }
        total.adauga(inapoi - ultimul);
        if (repornit > 0)
            pornire.adauga(repornit - ultimul);
        std::printf("  %s: ultimul cadru → primul cadru nou %.3f s (repornit după %.3f s)\n", qPrintable(mod),
                    inapoi - ultimul, repornit > 0 ? repornit - ultimul : -1.0);
        asteapta(300);
    }

    CameraPtr cameraNr(int i) const
    {
        const QString id = QStringLiteral("dala%1").arg(i);
        return Camera::fromJson(QJsonObject {
            {QStringLiteral("id"), id},
            {QStringLiteral("mp4"), media.adresa(id + QStringLiteral("-c1"), interogare, QStringLiteral("stream.mp4"))}});
    }

    // `n` compact tiles (or bare players) in one window, until each has drawn a frame, then
    // `secunde` s measured: CPU of this process and of the X server, the event loop's lag.
    void dale(int n, bool goale, int secunde, qint64 pidX, double* cpuTotal, Statistica* lag)
    {
        QWidget fereastra;
        auto* g = new QGridLayout(&fereastra);
        g->setContentsMargins(0, 0, 0, 0);
        g->setSpacing(2);
        const int coloane = n <= 6 ? 3 : 4;
        std::vector<LivePlayer*> p;
        std::vector<platforma::JucatorVideo*> j;
        for (int i = 0; i < n; ++i) {
            QWidget* w = nullptr;
            if (goale) {
                j.push_back(ServiciuVideo::video()->creeazaJucator(&fereastra));
                w = j.back()->imagine();
            } else {
                ConfigLive c;
                c.camera = cameraNr(i);
                c.compact = true;
                p.push_back(new LivePlayer(c, &fereastra));
                w = p.back();
            }
            g->addWidget(w, i / coloane, i % coloane);
        }
        fereastra.resize(coloane * 322, (n + coloane - 1) / coloane * 182);
        fereastra.show();
        for (size_t i = 0; i < j.size(); ++i) {
            j[i]->deschide(QUrl(EsMkvProxy::adresa(
                media.adresa(QStringLiteral("dala%1-c1").arg(i), interogare, QStringLiteral("stream.es")))));
            j[i]->reda();
        }
        const double t0 = acum();
        while (acum() - t0 < 30) {
            asteapta(50);
            bool toate = true;
            for (auto* x : p)
                toate &= x->jucator() && x->jucator()->cadreDesenate() > 0;
            for (auto* x : j)
                toate &= x->cadreDesenate() > 0;
            if (toate)
                break;
        }
        asteapta(2000);
        const double c0 = cpu(RUSAGE_SELF), x0 = cpuProces(pidX);
        Intarziere l;
        l.porneste();
        asteapta(secunde * 1000);
        if (lag)
            *lag = l.opreste();
        if (cpuTotal)
            *cpuTotal = cpu(RUSAGE_SELF) - c0 + cpuProces(pidX) - x0;
    }

    // `ffmpeg -f null` decoding the six tiles' loopback addresses for `secunde` s: its CPU and
    // this process's (the loopback server).
    double ffmpegSase(int secunde)
    {
        QStringList adrese;
        for (int i = 0; i < 6; ++i)
            adrese << EsMkvProxy::adresa(
                media.adresa(QStringLiteral("dala%1-c1").arg(i), interogare, QStringLiteral("stream.es")));
        return referinta::ffmpegNull(adrese, secunde);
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
    int refaceri = 0, dale = 0;
    if (const qsizetype i = a.indexOf(QStringLiteral("--dale")); i >= 0 && i + 1 < a.size())
        dale = std::max(0, a[i + 1].toInt());
    if (const qsizetype i = a.indexOf(QStringLiteral("--refaceri")); i >= 0 && i + 1 < a.size())
        refaceri = std::max(0, a[i + 1].toInt());

    const QString incarcare0 = incarcareSistem();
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
        bool ecran = false;
        bool imediat = false;
    };
    Mod moduri[] = {{"jucătorul (latență mică, ajunge din urmă)", true, true, {}},
                    {"ecranul live clasic (releul care numără octeții)", true, true, {}, true},
                    {"același, fără ajungerea din urmă", true, false, {}},
                    {"referință: același jucător, memoria tampon implicită a libmpv", false, false, {}},
                    {"referință: implicită, cu afișarea fiecărui cadru îndată ce e decodat", false, false, {}, false, true}};
    const auto configureaza = [&](const Mod& m) {
        platforma::Video::Optiuni o {{QStringLiteral("software")}, m.latentaMica};
        o.afisareImediata = m.imediat;
        video.configureaza(o);
    };
    // The compact and the screen's path alternate, so that both meet the same load.
    for (int i = 0; i < porniri; ++i)
        for (Mod* m : {&moduri[0], &moduri[1]}) {
            configureaza(*m);
            LivePlayer::seteazaAjungere(m->ajungere);
            std::printf("%s\n", m->nume);
            b.porneste(secunde, m->m, m->ecran);
        }
    for (Mod& m : {std::ref(moduri[2]), std::ref(moduri[3]), std::ref(moduri[4])}) {
        configureaza(m);
        LivePlayer::seteazaAjungere(m.ajungere);
        std::printf("%s\n", m.nume);
        for (int i = 0; i < porniri; ++i)
            b.porneste(secunde, m.m);
    }
    LivePlayer::seteazaAjungere(true);
    video.configureaza({{QStringLiteral("software")}, true});
    Statistica taieTotal, taiePornire, blocajTotal, blocajPornire;
    if (refaceri > 0)
        std::printf("Refacerea după o tăiere și după un blocaj\n");
    for (int i = 0; i < refaceri; ++i) {
        b.refacere(QStringLiteral("mod=taie"), taieTotal, taiePornire);
        b.refacere(QStringLiteral("mod=opreste"), blocajTotal, blocajPornire);
    }

    std::printf("\nRezumat: %d porniri, decodare software, 640x360 25 fps, GOP 1 s, %s; încărcarea %s → %s\n", porniri,
                sunet ? "cu sunet G.711" : "fără sunet", qPrintable(incarcare0), qPrintable(incarcareSistem()));
    std::printf("  întârzierea după 3 s, mediana: jucătorul %.3f s, prin releu %.3f s (țintă: %s); implicit %.3f s, "
                "implicit cu afișare imediată %.3f s\n",
                moduri[0].m.intarziere.q(0.5), moduri[1].m.intarziere.q(0.5), sunet ? "≤ 0,15 s" : "≤ 0,08 s",
                moduri[3].m.intarziere.q(0.5), moduri[4].m.intarziere.q(0.5));
    std::printf("  cadrul cheie după:          %s\n", qPrintable(moduri[0].m.gop.text()));
    std::printf("  primul cadru, jucătorul:    %s\n", qPrintable(moduri[0].m.primul.text()));
    std::printf("    peste cadrul cheie:       %s (țintă: 0,3 s)\n", qPrintable(moduri[0].m.peste.text()));
    std::printf("  primul cadru, ffmpeg:       %s\n", qPrintable(ffTimp.text()));
    std::printf("    peste cadrul cheie:       %s\n", qPrintable(ffPeste.text()));
    std::printf("  primul cadru, ecranul live: %s\n", qPrintable(moduri[1].m.primul.text()));
    std::printf("    peste cadrul cheie:       %s (țintă: 0,3 s)\n", qPrintable(moduri[1].m.peste.text()));
    std::printf("  releul, întârziere adăugată: %.1f ms (mediana ecranului − mediana jucătorului compact; țintă ≤ 10 ms)\n",
                (moduri[1].m.intarziere.q(0.5) - moduri[0].m.intarziere.q(0.5)) * 1000);
    std::printf("  întârzierea buclei, ecranul live: cea mai mare %.1f ms din medianele, p99 și max ale pornirilor; "
                "jucătorul compact: %.1f ms (țintă < 50 ms)\n",
                moduri[1].m.lag.q(1.0), moduri[0].m.lag.q(1.0));
    for (const Mod& m : moduri) {
        std::printf("  %s:\n", m.nume);
        std::printf("    întârziere după 3 s:      %s\n", qPrintable(m.m.intarziere.text()));
        std::printf("    citit înainte:            %s\n", qPrintable(m.m.inainte.text()));
        if (m.ajungere)
            std::printf("    a ajuns din urmă la:      %s după primul cadru\n", qPrintable(m.m.ajuns.text()));
    }
    double cpuDale = 0, cpuFf = 0;
    Statistica lagDale, lagGoale;
    if (dale > 0) {
        const qint64 pidX = qEnvironmentVariableIntValue("OSTREL_XVFB_PID");
        std::printf("Dale compacte: 6 pentru CPU, 16 pentru întârzierea buclei\n");
        cpuFf = b.ffmpegSase(dale);
        b.dale(6, false, dale, pidX, &cpuDale, nullptr);
        b.dale(16, false, dale, 0, nullptr, &lagDale);
        b.dale(16, true, dale, 0, nullptr, &lagGoale);
    }
    if (dale > 0) {
        std::printf("  CPU 6 dale compacte:        %.2f s în %d s, ffmpeg -f null: %.2f s, raport %.2f (țintă ≤ 1,2)\n",
                    cpuDale, dale, cpuFf, cpuFf > 0 ? cpuDale / cpuFf : 0.0);
        std::printf("  întârzierea buclei, 16 dale:      mediana %.1f ms, p99 %.1f ms, max %.1f ms (țintă < 50 ms)\n",
                    lagDale.q(0.5), lagDale.q(0.99), lagDale.q(1.0));
        std::printf("  întârzierea buclei, 16 jucători goi: mediana %.1f ms, p99 %.1f ms, max %.1f ms\n",
                    lagGoale.q(0.5), lagGoale.q(0.99), lagGoale.q(1.0));
    }
    if (refaceri > 0) {
        std::printf("  refacere după tăiere:       %s (țintă: 15 s)\n", qPrintable(taieTotal.text()));
        std::printf("    până la repornire:        %s\n", qPrintable(taiePornire.text()));
        std::printf("  refacere după blocaj:       %s\n", qPrintable(blocajTotal.text()));
        std::printf("    până la repornire:        %s (țintă: 15–20 s)\n", qPrintable(blocajPornire.text()));
        std::printf("    repornire → cadru:        mediana %.3f s (țintă: un prim cadru, %.3f s)\n",
                    blocajTotal.q(0.5) - blocajPornire.q(0.5), moduri[0].m.primul.q(0.5));
    }
    ServiciuVideo::configureaza(nullptr);
    return 0;
}
