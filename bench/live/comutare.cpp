// An automatic live player (libmpv, software decoding) going from SD to HD through its muted
// trial, against the same player on SD in the same run.
//
// The fake media service sends the numbered clip (640x360, 25 fps, a key frame every second,
// its number drawn in its picture, see media_live.py) for the camera's SD address and, with
// another query, for its HD address: the two addresses differ, as a camera's do, and each
// request's frames are logged with the moment they were sent. The benchmark reads the number
// from the shown picture every 2 ms.
//
//  - switch gap: the longest interval without a new picture from 1 s before the switch to 1 s
//    after it; target: at most two frame intervals (80 ms). Reference: the longest interval of
//    the SD player playing on its own (from its third second).
//  - latency after the switch: how far the shown picture is behind the frame the service sent
//    last, sampled 10 times a second, in the first second after the switch and from 1 to 6 s
//    after it; target ≤ 0.35 s. Reference: the SD player from its third second.
//
//   live_hd_bench [--comutari N]      (on an X display: ruleaza_hd.sh starts one)
#include "cadru_numerotat.h"
#include "flux/es_mkv_proxy.h"
#include "flux/flux_es.h"
#include "media/live/live_player.h"
#include "media_test.h"
#include "nucleu/live/retea.h"
#include "nucleu/live/serviciu_video.h"
#include "video_mpv.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>
#include <map>
#include <memory>

namespace {

const QString flux = QStringLiteral("hdbanc-c1");
const QString sd = QStringLiteral("clip=numerotat&start=aleator");
const QString hd = QStringLiteral("clip=numerotat&start=aleator&calitate=hd");

struct Citire {
    int numar;
    double t;
    bool hd;
};

class Banc {
public:
    MediaTest media;

    CameraPtr camera() const
    {
        return Camera::fromJson(QJsonObject {
            {QStringLiteral("id"), QStringLiteral("hdbanc")},
            {QStringLiteral("pb"), media.baza()},
            {QStringLiteral("mp4"), media.adresa(flux, sd, QStringLiteral("stream.mp4"))},
            {QStringLiteral("mp4_hd"), media.adresa(flux, hd, QStringLiteral("stream.mp4"))}});
    }

    // The log number of the newest request of the clip for SD or HD.
    int ultimaCerere(bool peHd)
    {
        int nr = 0;
        for (const QJsonValue& v : media.jurnal())
            if (v[QStringLiteral("cale")].toString().contains(QLatin1Char('/') + flux + QLatin1Char('.'))
                && v[QStringLiteral("parametri")][QStringLiteral("calitate")].toString() == (peHd ? QStringLiteral("hd") : QString()))
                nr = v[QStringLiteral("nr")].toInt();
        return nr;
    }
    // When request `nr` sent each frame number (all the times, in order).
    std::map<int, std::vector<double>> trimise(int nr)
    {
        const QJsonObject r = media.comanda({{QStringLiteral("cmd"), QStringLiteral("cadre")}, {QStringLiteral("nr"), nr}});
        std::map<int, std::vector<double>> c;
        for (const QJsonValue& v : r[QStringLiteral("cadre")].toArray())
            c[v[0].toInt()].push_back(v[1].toDouble());
        return c;
    }
    // The delay of a picture read at `t`: from the last sending of its frame before then.
    static double intarziere(const std::map<int, std::vector<double>>& trimis, const Citire& c)
    {
        const auto i = trimis.find(c.numar);
        if (i == trimis.end())
            return -1;
        double cand = -1;
        for (double ts : i->second)
            if (ts <= c.t)
                cand = ts;
        return cand < 0 ? -1 : c.t - cand;
    }

    // One player for `secunde` s after its first picture (or its switch to HD, with `automat`):
    // every new picture read, and the moment of the switch.
    std::vector<Citire> reda(bool automat, double secunde, double* comutare)
    {
        FluxEs::reseteaza();
        ConfigLive c;
        c.camera = camera();
        c.calitate = automat ? Calitate::Auto : Calitate::Sd;
        double tHd = 0;
        c.onHd = [&tHd](bool peHd) {
            if (peHd && tHd == 0)
                tHd = acum();
        };
        auto p = std::make_unique<LivePlayer>(c);
        p->resize(640, 360);
        p->show();
        std::vector<Citire> citite;
        const double t0 = acum();
        double sfarsit = automat ? t0 + 60 : 0;
        while (acum() < sfarsit || sfarsit == 0) {
            asteapta(2);
            if (acum() - t0 > 60)
                break;
            platforma::JucatorVideo* j = p->jucator();
            if (!j || j->cadreDesenate() == 0)
                continue;
            const int n = numar(j->cadru());
            if (n < 0 || (!citite.empty() && citite.back().numar == n))
                continue;
            citite.push_back({n, acum(), p->peHd()});
            if (sfarsit == 0 && !automat)
                sfarsit = acum() + secunde;
            if (automat && tHd > 0 && sfarsit > tHd + secunde)
                sfarsit = tHd + secunde;
        }
        p.reset();
        asteapta(300);
        if (comutare)
            *comutare = tHd;
        return citite;
    }
};

// The longest interval between two new pictures read within [de, pana].
double golMaxim(const std::vector<Citire>& c, double de, double pana)
{
    double m = 0;
    for (size_t i = 1; i < c.size(); ++i)
        if (c[i].t >= de && c[i - 1].t <= pana)
            m = std::max(m, c[i].t - c[i - 1].t);
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int comutari = 5;
    const QStringList a = app.arguments();
    if (const qsizetype i = a.indexOf(QStringLiteral("--comutari")); i >= 0 && i + 1 < a.size())
        comutari = std::max(1, a[i + 1].toInt());

    Banc b;
    if (!b.media.porneste(QStringLiteral("avc_video")) || !EsMkvProxy::porneste()) {
        std::fprintf(stderr, "serviciul media sau serverul Matroska nu pornește\n");
        return 1;
    }
    platforma::VideoMpv video;
    video.configureaza({{QStringLiteral("software")}, true});
    ServiciuVideo::configureaza(&video);

    Statistica golSd, golComutare, intSd, intPrimaSecunda, intDupa, pana;
    std::printf("Se pregătește clipul numerotat...\n");
    b.reda(false, 1, nullptr);
    for (int k = 0; k < comutari; ++k) {
        // SD on its own.
        const std::vector<Citire> s = b.reda(false, 8, nullptr);
        const auto trimisSd = b.trimise(b.ultimaCerere(false));
        if (s.size() < 2) {
            std::printf("  SD: fără imagine\n");
            continue;
        }
        const double start = s.front().t;
        golSd.adauga(golMaxim(s, start + 3, s.back().t));
        Statistica i0;
        for (const Citire& c : s)
            if (c.t > start + 3)
                if (const double d = Banc::intarziere(trimisSd, c); d >= 0)
                    i0.adauga(d);
        for (double d : i0.v)
            intSd.adauga(d);

        // Automatic: an estimate that allows HD, so the first tick after a frame tries it.
        Retea::seteaza(100.0, QDateTime::currentDateTimeUtc());
        FluxEs::reseteaza();
        LivePlayer::maxEsuat().clear();
        double tHd = 0;
        const std::vector<Citire> c = b.reda(true, 6, &tHd);
        if (tHd == 0 || c.empty()) {
            std::printf("  automat: nu a trecut pe HD în 60 s\n");
            continue;
        }
        const auto trimisSd2 = b.trimise(b.ultimaCerere(false));
        const auto trimisHd = b.trimise(b.ultimaCerere(true));
        const double gol = golMaxim(c, tHd - 1, tHd + 1);
        golComutare.adauga(gol);
        pana.adauga(tHd - c.front().t);
        Statistica i1, i2;
        for (const Citire& x : c) {
            if (x.t < tHd)
                continue;
            const double d = Banc::intarziere(x.hd ? trimisHd : trimisSd2, x);
            if (d < 0)
                continue;
            (x.t < tHd + 1 ? i1 : i2).adauga(d);
        }
        for (double d : i1.v)
            intPrimaSecunda.adauga(d);
        for (double d : i2.v)
            intDupa.adauga(d);
        std::printf("  SD: gol maxim %.3f s, întârziere mediana %.3f s | automat: HD după %.3f s, gol la comutare %.3f s, "
                    "întârziere în prima secundă %.3f s, apoi %.3f s\n",
                    golSd.v.back(), i0.q(0.5), tHd - c.front().t, gol, i1.q(0.5), i2.q(0.5));
    }
    std::printf("\nRezumat: %d comutări SD → HD, decodare software, 640x360 25 fps (cadru la 0,040 s)\n", comutari);
    std::printf("  gol maxim, SD singur:          %s\n", qPrintable(golSd.text()));
    std::printf("  gol maxim la comutare:         %s (țintă ≤ 0,080 s)\n", qPrintable(golComutare.text()));
    std::printf("  de la primul cadru la HD:      %s\n", qPrintable(pana.text()));
    std::printf("  întârziere SD (după 3 s):      %s\n", qPrintable(intSd.text()));
    std::printf("  întârziere HD, prima secundă:  %s\n", qPrintable(intPrimaSecunda.text()));
    std::printf("  întârziere HD, 1–6 s după:     %s (țintă ≤ 0,35 s)\n", qPrintable(intDupa.text()));
    ServiciuVideo::configureaza(nullptr);
    return 0;
}
