// The vehicle route's derived values on a long line: 10,000 positions of a road around a town
// (segments of 5 to 60 m, so about two thirds of them carry an arrow before the thinning).
//
// (a) The arrows of the line: the geodesic on the WGS-84 ellipsoid for every segment, an arrow
//     at each segment of 25 m or more, then the thinning to at most 40, against the haversine
//     on the sphere over the same segments (the cheapest distance there is). Target: at most
//     10 times the reference.
// (b) The whole route model built from the reply (the line read from its JSON, the points,
//     their texts and speeds, the arrows), the same line, against the same reference.
//     Shown for scale.
// Figures are the medians of the rounds, in CPU time of the process.
//
//   traseu_bench [rounds, default 41]
#include "timp_procesor.h"

#include "nucleu/harta/geodezie.h"
#include "nucleu/harta/traseu.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QRandomGenerator>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

constexpr int pozitii = 10000;

QList<PunctHarta> drum()
{
    QRandomGenerator g(133);
    QList<PunctHarta> r;
    PunctHarta p {44.4268, 26.1025};
    double directie = 0.7;
    const double rad = std::numbers::pi / 180;
    for (int i = 0; i < pozitii; ++i) {
        r.append(p);
        directie += (g.generateDouble() - 0.5) * 0.6;
        const double metri = 5 + 55 * g.generateDouble();
        p.lat += metri * std::cos(directie) / 111132.0;
        p.lng += metri * std::sin(directie) / (111320.0 * std::cos(p.lat * rad));
    }
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runde = argc > 1 ? std::max(1, std::atoi(argv[1])) : 41;
    const QList<PunctHarta> linie = drum();
    QJsonArray json;
    for (const PunctHarta& p : linie)
        json.append(QJsonArray {p.lat, p.lng});
    QJsonArray puncte;
    for (int i = 0; i < 20; ++i)
        puncte.append(QJsonObject {{"camera", i % 7}, {"lat", linie[i * 500].lat}, {"lng", linie[i * 500].lng},
                                   {"dt", i * 40 - 200}, {"nivel", i % 3 ? "sigur" : "timp"}, {"ora", "2025-03-07T14:05:09Z"}});
    const QJsonObject raspuns {{"ok", true}, {"linie", json}, {"puncte", puncte}};

    double controlRef = 0, controlSageti = 0;
    qsizetype sageti = 0, inainte = 0;
    std::vector<double> ref, arata, model;
    for (int r = 0; r < runde; ++r) {
        ref.push_back(msProcesor([&] {
            double s = 0;
            for (qsizetype i = 1; i < linie.size(); ++i)
                s += geodezie::distantaSfera(linie[i - 1], linie[i]);
            controlRef += s;
        }));
        arata.push_back(msProcesor([&] {
            const QList<traseu::Sageata> toate = traseu::sagetiLinie(linie);
            const QList<traseu::Sageata> s = traseu::rareste(toate);
            inainte = toate.size();
            sageti = s.size();
            controlSageti += s.constFirst().unghi;
        }));
        model.push_back(msProcesor([&] {
            const traseu::Traseu t(raspuns, 7200);
            controlSageti += double(t.sageti().size());
        }));
    }
    const double mr = mediana(ref), ma = mediana(arata), mm = mediana(model);
    std::printf("Linie de %d poziții: %lld săgeți, %lld după rărire; %d runde, mediana timpului de procesor\n", pozitii,
                static_cast<long long>(inainte), static_cast<long long>(sageti), runde);
    std::printf("  %8.3f ms   referința: haversine pe aceleași segmente\n", mr);
    std::printf("  %8.3f ms   (a) geodezica pe elipsoid, săgeți, rărire: %5.2f× referința (țintă: cel mult 10×)\n", ma, ma / mr);
    std::printf("  %8.3f ms   (b) tot modelul din răspunsul JSON: %5.2f× referința\n", mm, mm / mr);
    const bool bine = ma <= 10 * mr;
    std::printf("\n%s (suma de control %.3f)\n", bine ? "Ținta este atinsă." : "Ținta NU este atinsă.", controlRef + controlSageti);
    return bine ? 0 : 1;
}
