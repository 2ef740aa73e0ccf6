// The results screen of a search by image with 200 result cards, against its reference in the
// same run: the same 200 cards without pictures.
//
//  - the time until the list responds: from opening the screen until the reply's 200 cards are
//    built, painted once, and a zero-delay timer queued after them has run; target ≤ 1.5 × the
//    reference (the median of N rounds each).
//  - the UI heartbeat: how late a 10 ms timer fires from the opening until all 200 distinct
//    small JPEGs (240 × 136, from the fake media service on the loopback address) are fetched,
//    decoded, cut to 120 × 68 and shown; target p99 ≤ 50 ms.
//
// The scripted backend answers "ci_cauta"; each round asks for pictures at addresses of its
// own, so the shared photo cache never answers for a later round. The media service makes its
// pictures before the measure starts.
//
//   cauta_imagine_bench [--ori N]        (on an X display: ruleaza.sh starts one)
#include "backend_folosit.h"
#include "bucla.h"
#include "media_test.h"
#include "puls.h"

#include "ecrane/cauta_imagine/card_rezultat_ci.h"
#include "ecrane/cauta_imagine/rezultate_ci_screen.h"
#include "nucleu/evenimente/eveniment.h"
#include "ui/navigator.h"
#include "ui/theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QVBoxLayout>

#include <cstdio>

namespace {

constexpr int numar = 200;

QJsonArray rezultate(const QString& media, int runda, bool cuPoze)
{
    QJsonArray r;
    for (int k = 0; k < numar; ++k) {
        QJsonObject o {{"id", 10000 + k}, {"ora", "2026-02-20 10:00:00"}, {"canal_nume", QStringLiteral("Camera %1").arg(k % 7)},
                       {"asemanare", 40 + (k * 37) % 60}};
        if (cuPoze)
            o.insert("foto_mic", QStringLiteral("%1/ci/poza.jpg?n=%2&runda=%3").arg(media).arg(k).arg(runda));
        r << o;
    }
    return r;
}

struct Masura {
    double raspuns = 0; // ms until the list responds
    double toatePozele = 0; // ms until every picture is shown (0 without pictures)
    std::vector<double> intarzieri;
};

int pozeAfisate(QWidget* w)
{
    int n = 0;
    for (CardRezultatCi* c : w->findChildren<CardRezultatCi*>())
        if (!c->poza().isNull())
            ++n;
    return n;
}

bool masoara(ui::Navigator* nav, QWidget* fereastra, bool cuPoze, Masura& m)
{
    Puls puls;
    QElapsedTimer t;
    puls.porneste();
    t.start();
    auto* r = new CautaImagineRezultateScreen(nullptr, Eveniment::din({{"id", 1}}), 0, QStringLiteral("persoana"));
    auto push = nav->push(ui::rutaPagina(r), false);
    Q_UNUSED(push);
    if (!asteapta([r] { return r->gasite().has_value(); }, 30000))
        return false;
    fereastra->repaint();
    bool rulat = false;
    QTimer::singleShot(0, [&rulat] { rulat = true; });
    if (!asteapta([&rulat] { return rulat; }, 30000))
        return false;
    m.raspuns = double(t.nsecsElapsed()) / 1e6;
    if (cuPoze) {
        if (!asteapta([r] { return pozeAfisate(r) == numar; }, 120000))
            return false;
        m.toatePozele = double(t.nsecsElapsed()) / 1e6;
    }
    puls.opreste();
    m.intarzieri = puls.intarzieri();
    nav->inchideTotPestePrima(false);
    asteapta([nav] { return nav->numarRute() == 1; }, 5000);
    return true;
}

double mediana(std::vector<double> v) { return procent(std::move(v), 50); }

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int ori = 5;
    const QStringList a = app.arguments();
    if (const qsizetype i = a.indexOf(QStringLiteral("--ori")); i >= 0 && i + 1 < a.size())
        ori = std::max(1, a[i + 1].toInt());

    MediaTest media;
    BackendTest backend;
    if (!media.porneste() || !pornesteBackendulEcranelor(backend)) {
        std::fprintf(stderr, "the media service or the scripted backend did not start\n");
        return 1;
    }
    // The service makes its pictures on the first request: before the measure.
    {
        QNetworkAccessManager nam;
        QNetworkReply* rp = nam.get(QNetworkRequest(QUrl(media.baza() + QStringLiteral("/ci/poza.jpg?n=0"))));
        asteapta([rp] { return rp->isFinished(); }, 60000);
        if (rp->error() != QNetworkReply::NoError) {
            std::fprintf(stderr, "the media service gave no picture\n");
            return 1;
        }
        rp->deleteLater();
    }

    QWidget fereastra;
    fereastra.resize(480, 900);
    ui::buildTheme().aplica(&fereastra);
    auto* l = new QVBoxLayout(&fereastra);
    l->setContentsMargins(0, 0, 0, 0);
    auto* nav = new ui::Navigator;
    l->addWidget(nav);
    auto prima = nav->push(ui::rutaPagina(new QWidget), false);
    Q_UNUSED(prima);
    nav->seteazaPrincipal();
    fereastra.show();
    asteapta([&fereastra] { return fereastra.isVisible(); }, 5000);

    std::vector<double> ref, poze, toate, intarzieriPoze, intarzieriRef;
    for (int runda = 0; runda < ori; ++runda) {
        for (bool cuPoze : {false, true}) {
            backend.goleste();
            backend.raspunde(QStringLiteral("ci_cauta"), 200,
                             QJsonObject {{"ok", true}, {"rezultate", rezultate(media.baza(), runda, cuPoze)}});
            Masura m;
            if (!masoara(nav, &fereastra, cuPoze, m)) {
                std::fprintf(stderr, "round %d (%s) did not finish\n", runda, cuPoze ? "pictures" : "reference");
                return 1;
            }
            (cuPoze ? poze : ref).push_back(m.raspuns);
            if (cuPoze) {
                toate.push_back(m.toatePozele);
                intarzieriPoze.insert(intarzieriPoze.end(), m.intarzieri.begin(), m.intarzieri.end());
            } else {
                intarzieriRef.insert(intarzieriRef.end(), m.intarzieri.begin(), m.intarzieri.end());
            }
        }
    }
    const double r = mediana(ref), p = mediana(poze);
    const double p99 = procent(intarzieriPoze, 99), p99Ref = procent(intarzieriRef, 99);
    std::printf("cauta_imagine: %d cards, %d rounds\n", numar, ori);
    std::printf("  list responds, without pictures (reference): median %.1f ms\n", r);
    std::printf("  list responds, with 200 distinct JPEGs:      median %.1f ms  (%.2f x the reference; target <= 1.5 x)\n",
                p, r > 0 ? p / r : 0.0);
    std::printf("  all 200 pictures shown after:                 median %.1f ms\n", mediana(toate));
    std::printf("  UI heartbeat lateness while pictures decode: p99 %.1f ms, max %.1f ms (target p99 <= 50 ms)\n", p99,
                procent(intarzieriPoze, 100));
    std::printf("  UI heartbeat lateness, reference:            p99 %.1f ms\n", p99Ref);
    const bool bine = r > 0 && p <= 1.5 * r && p99 <= 50;
    std::printf("  %s\n", bine ? "PASS" : "FAIL");
    return bine ? 0 : 2;
}
