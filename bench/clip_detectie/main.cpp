// How the detection clip asks a grid's cameras "all at once": 16 cameras on one media host
// whose create answers after 100 ms. Measured from the fake media service's own log: the time
// from the first to the last create's arrival, against one camera's whole start (its create
// and the answer) in the same run. Parallel creates give a spread far below one create;
// creates queued behind a per-host connection limit give about one create per queue step.
//
//   clip_detectie_bench [--runde N]    (offscreen; no player is opened: the creates are
//                                       answered "no", so only the fan-out is measured;
//                                       CLIP_BANC_DETALII=1 prints each round's arrivals)
#include "media_test.h"

#include "media/evenimente/clip_detectie.h"
#include "nucleu/setari.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

double mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QList<CameraPtr> camere(MediaTest& m, int n)
{
    QList<CameraPtr> l;
    for (int i = 1; i <= n; ++i) {
        const QString id = u"b"_s + QString::number(i);
        l << Camera::fromJson(QJsonObject {{"id", id}, {"nume", id}, {"pb", m.baza()}, {"tok", MediaTest::token(id)},
                                           {"caps", QJsonArray {"playback"}}});
    }
    return l;
}

// One clip of `n` cameras from its first frame to the end of its start, ms; -1 on a time-out.
double porneste(MediaTest& m, int n)
{
    const EvenimentPtr ev = Eveniment::din(QJsonObject {{"id", 1}, {"ora", "2026-03-02 09:00:08"}, {"camera", "b1"}});
    ClipDetectie c({.camere = camere(m, n), .eveniment = ev, .inapoiLaLive = [] {}, .coloane = 4, .sunet = false});
    c.resize(640, 360);
    QElapsedTimer t;
    t.start();
    c.show();
    if (!QTest::qWaitFor([&] { return c.generatie() > 0 && !c.pornire(); }, 30000))
        return -1;
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Setari::incarca({});
    int runde = 5;
    const QStringList arg = app.arguments();
    if (const qsizetype i = arg.indexOf(u"--runde"_s); i >= 0 && i + 1 < arg.size())
        runde = std::max(1, arg[i + 1].toInt());

    MediaTest m;
    if (!m.porneste()) {
        std::fprintf(stderr, "the fake media service did not start\n");
        return 1;
    }
    std::vector<double> unu, toate, intindere;
    for (int r = 0; r < runde; ++r) {
        m.goleste();
        m.regula({{"cale", "/pbapi/create"}, {"intarziere", 0.1}, {"eroare", "banc"}});
        const double t1 = porneste(m, 1);
        m.goleste();
        m.regula({{"cale", "/pbapi/create"}, {"intarziere", 0.1}, {"eroare", "banc"}});
        const double t16 = porneste(m, 16);
        const QJsonArray c = m.cereri(u"/pbapi/create"_s);
        if (t1 < 0 || t16 < 0 || c.size() != 16) {
            std::fprintf(stderr, "round %d: a start did not end (%d creates)\n", r, int(c.size()));
            return 1;
        }
        double min = 1e18, max = -1e18;
        for (const QJsonValue& v : c) {
            min = std::min(min, v[u"sosit"_s].toDouble());
            max = std::max(max, v[u"sosit"_s].toDouble());
        }
        if (qEnvironmentVariableIsSet("CLIP_BANC_DETALII")) {
            for (const QJsonValue& v : c)
                std::printf("%.1f ", (v[u"sosit"_s].toDouble() - min) * 1000.0);
            std::printf("\n");
        }
        unu.push_back(t1);
        toate.push_back(t16);
        intindere.push_back((max - min) * 1000.0);
    }
    const double i = mediana(intindere), u = mediana(unu), t = mediana(toate);
    std::printf("rounds: %d (medians)\n", runde);
    std::printf("one camera, whole start:              %8.1f ms\n", u);
    std::printf("16 cameras, first to last create:     %8.1f ms\n", i);
    std::printf("16 cameras, whole start:              %8.1f ms\n", t);
    std::printf("spread / one camera's start:          %8.2f\n", u > 0 ? i / u : 0.0);
    std::printf("16-camera start / one camera's start: %8.2f\n", u > 0 ? t / u : 0.0);
    return 0;
}
