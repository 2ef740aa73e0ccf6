// Four cameras of the recordings page driven as the page drives them while an arrow key is
// held: a new generation and a start on all four every 35 ms for 3 s, the fake media service
// answering every create after 100 ms. Measured against one clean four-camera start of the
// same cameras in the same run.
//
//   redare_pc_bench [--runde N]     (run it on an X display: ruleaza.sh starts one)
//
// Each round: a clean start (from the starts to the fourth camera's first drawn frame), a stop,
// then the storm. After the storm's last start: the time to four first frames, and 3 s after it
// the live players (exactly four) and whether every camera plays the last second (its session's
// `start`, and the `start` of the last four creates); 5 s after it the live sessions in the
// service's table (at most four). Throughout the storm and until the four frames, a 10 ms
// timer on the UI thread measures how late each of its ticks comes (p99 at most 50 ms).
// Targets: four frames after the storm within 1.5 × the clean start (medians over the rounds).
#include "media_test.h"
#include "bucla.h"
#include "puls.h"

#include "desktop/inregistrari/redare_pc.h"
#include "nucleu/live/serviciu_video.h"
#include "nucleu/neprinse.h"
#include "nucleu/setari.h"
#include "video_mpv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCamere = 4;
constexpr int kPasMs = 35;
constexpr int kFurtunaMs = 3000;

// The start text of a second of the recorded day.
QString start(int secunda)
{
    return QDateTime(QDate(2026, 3, 2), QTime(0, 0).addSecs(secunda), Qt::UTC).toString(u"yyyyMMdd'T'HHmmss'Z'"_s);
}

// The page's part: four cells in a 2 × 2 window, one Redare_ each, the generation of starts.
class Pagina {
public:
    explicit Pagina(const MediaTest& media)
    {
        auto* grila = new QGridLayout(&fereastra_);
        grila->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < kCamere; ++i) {
            auto* celula = new QWidget;
            auto* l = new QVBoxLayout(celula);
            l->setContentsMargins(0, 0, 0, 0);
            grila->addWidget(celula, i / 2, i % 2);
            const QString id = u"banc%1"_s.arg(i + 1);
            auto r = std::make_unique<Redare_>(Camera::fromJson(QJsonObject {
                {"id", id}, {"pb", media.baza()}, {"tok", MediaTest::token(id)}, {"caps", QJsonArray {"playback"}}}));
            Redare_* p = r.get();
            QObject::connect(p, &Redare_::schimbat, celula, [p, l] {
                if (p->player() && p->player()->imagine() && p->player()->imagine()->parentWidget() != l->parentWidget())
                    l->addWidget(p->player()->imagine());
            });
            redari_.push_back(std::move(r));
        }
        fereastra_.resize(960, 540);
        fereastra_.show();
    }

    // A new generation and a start on every camera.
    void porneste(const QString& start)
    {
        const int g = ++gen_;
        for (auto& r : redari_)
            neasteptat(r->porneste(start, false, [this, g] { return gen_ == g; }, 0.0));
    }
    void opreste()
    {
        ++gen_;
        for (auto& r : redari_)
            r->opreste();
    }
    // Every camera has drawn a frame of its current player.
    bool cadre() const
    {
        return std::all_of(redari_.begin(), redari_.end(), [](const auto& r) {
            return r->player() && r->player()->jucator() && r->player()->jucator()->cadreDesenate() > 0;
        });
    }
    const std::vector<std::unique_ptr<Redare_>>& redari() const { return redari_; }

private:
    QWidget fereastra_;
    std::vector<std::unique_ptr<Redare_>> redari_;
    int gen_ = 0;
};

struct Runda {
    double curat = -1;    // ms to four frames, clean start
    double furtuna = -1;  // ms from the storm's last start to four frames
    double p99 = 0, max = 0;
    int porniri = 0, creari = 0, dropuri = 0;
    int jucatori = -1;    // live players 3 s after the last start
    bool ultimaSecunda = false;
    int sesiuni = -1;     // live sessions 5 s after the last start
};

// A clean start of the four cameras at `secunda`: ms to four first frames, negative on failure.
double curat(Pagina& p, int secunda)
{
    QElapsedTimer t;
    t.start();
    p.porneste(start(secunda));
    if (!asteapta([&] { return p.cadre(); }, 30000))
        return -1;
    return double(t.nsecsElapsed()) / 1e6;
}

void golire(Pagina& p, MediaTest& media)
{
    p.opreste();
    asteapta([&] { return JucatorInregistrare::vii() == 0 && media.sesiuni().isEmpty(); }, 10000);
}

Runda runda(Pagina& p, MediaTest& media, int nr)
{
    Runda r;
    const int baza = 32400 + nr * 3600;
    r.curat = curat(p, baza);
    golire(p, media);
    const qsizetype creariInainte = media.cereri(u"/pbapi/create"_s).size();
    const qsizetype dropuriInainte = media.cereri(u"/pbapi/drop"_s).size();

    Puls puls;
    puls.porneste();
    QElapsedTimer furtuna;
    furtuna.start();
    int k = 0;
    QTimer pas;
    pas.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pas, &QTimer::timeout, [&] {
        if (furtuna.elapsed() >= kFurtunaMs) {
            pas.stop();
            return;
        }
        p.porneste(start(baza + 600 + 10 * ++k));
    });
    pas.start(kPasMs);
    p.porneste(start(baza + 600));
    asteapta([&] { return !pas.isActive(); }, kFurtunaMs + 1000);
    const QString ultim = start(baza + 600 + 10 * k);
    r.porniri = k + 1;
    QElapsedTimer dupa;
    dupa.start();
    if (asteapta([&] { return p.cadre(); }, 30000))
        r.furtuna = double(dupa.nsecsElapsed()) / 1e6;
    puls.opreste();
    r.p99 = procent(puls.intarzieri(), 99);
    r.max = procent(puls.intarzieri(), 100);

    asteapta([] { return false; }, int(std::max<qint64>(0, 3000 - dupa.elapsed())));
    r.jucatori = JucatorInregistrare::vii();
    const QJsonArray toate = media.sesiuni(true);
    auto startSesiune = [&toate](const QString& nume) {
        for (const QJsonValue& s : toate)
            if (s[u"nume"_s].toString() == nume)
                return s[u"start"_s].toString();
        return QString();
    };
    r.ultimaSecunda = std::all_of(p.redari().begin(), p.redari().end(), [&](const auto& x) {
        return x->player() && x->sesiune() && startSesiune(*x->sesiune()) == ultim;
    });
    const QJsonArray creari = media.cereri(u"/pbapi/create"_s);
    for (qsizetype i = std::max<qsizetype>(0, creari.size() - kCamere); i < creari.size(); ++i)
        r.ultimaSecunda = r.ultimaSecunda && creari[i][u"parametri"_s][u"start"_s].toString() == ultim;
    asteapta([] { return false; }, int(std::max<qint64>(0, 5000 - dupa.elapsed())));
    r.sesiuni = int(media.sesiuni().size());
    r.creari = int(media.cereri(u"/pbapi/create"_s).size() - creariInainte);
    r.dropuri = int(media.cereri(u"/pbapi/drop"_s).size() - dropuriInainte);
    golire(p, media);
    return r;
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
    if (!media.porneste() || !media.regula({{"cale", "/pbapi/create"}, {"intarziere", 0.1}})) {
        std::fprintf(stderr, "media service did not start\n");
        return 1;
    }
    platforma::VideoMpv video;
    video.initVideo();
    ServiciuVideo::configureaza(&video);

    Pagina pagina(media);
    // Warm-up: the first players pay for loading the decoders.
    if (curat(pagina, 30000) < 0) {
        std::fprintf(stderr, "the warm-up start failed\n");
        return 1;
    }
    golire(pagina, media);

    std::vector<Runda> r;
    for (int i = 0; i < runde; ++i) {
        r.push_back(runda(pagina, media, i));
        const Runda& x = r.back();
        std::printf("round %d: clean %.0f ms, after storm %.0f ms, %d starts per camera, %d creates, %d drops, "
                    "heartbeat p99 %.1f ms max %.1f ms, players at +3 s %d (last second: %s), sessions at +5 s %d\n",
                    i + 1, x.curat, x.furtuna, x.porniri, x.creari, x.dropuri, x.p99, x.max, x.jucatori,
                    x.ultimaSecunda ? "yes" : "no", x.sesiuni);
        std::fflush(stdout);
        if (x.curat < 0 || x.furtuna < 0) {
            std::fprintf(stderr, "round %d: no four frames\n", i + 1);
            return 1;
        }
    }
    std::vector<double> c, f, p;
    bool patru = true, ultima = true, sesiuni = true;
    for (const Runda& x : r) {
        c.push_back(x.curat);
        f.push_back(x.furtuna);
        p.push_back(x.p99);
        patru = patru && x.jucatori == kCamere;
        ultima = ultima && x.ultimaSecunda;
        sesiuni = sesiuni && x.sesiuni <= kCamere;
    }
    const double c50 = procent(c, 50), f50 = procent(f, 50), p99 = procent(p, 100);
    std::printf("over %d rounds (medians; heartbeat: the worst round's p99)\n", runde);
    std::printf("  clean four-camera start      %7.0f ms\n", c50);
    std::printf("  four frames after the storm  %7.0f ms  ratio %.2f (at most 1.50: %s)\n", f50, f50 / c50,
                bifa(f50 <= 1.5 * c50));
    std::printf("  heartbeat lateness p99       %7.1f ms  (at most 50: %s)\n", p99, bifa(p99 <= 50));
    std::printf("  four live players at +3 s, all from the last second: %s\n", bifa(patru && ultima));
    std::printf("  at most four live sessions at +5 s: %s\n", bifa(sesiuni));
    return 0;
}
