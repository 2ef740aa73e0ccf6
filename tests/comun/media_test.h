#pragma once
// Test helper: the fake camera media service (media_test.py) as a child process on 127.0.0.1
// and a system-chosen port. It serves the RES1 fixtures of tests/comun/fixturi.py (made once
// into the build folder and reused) at real-time pace, and their MP4 twins, fragmented and
// paced as a camera streams its live MP4; and the recording calls under /pbapi/
// (media_inregistrari.py): recorded days and months, playback sessions with a recorded HLS,
// cloud and kept-interval files, the session control; and snapshots (/pbapi/snap, media_snap.py), a JPEG frame per camera with failure modes.
//
//   MediaTest m;
//   QVERIFY(m.porneste());                              // clip "avc_aac"
//   QString url = m.adresa(u"abc-c1"_s);               // .../v2/live/abc-c1.42.tok/stream.es
//   QString rau = m.adresa(u"abc-c1"_s, u"status=403"_s); // failure modes: see media_test.py
//   QJsonArray j = m.jurnal();                          // every request, bytes sent, how it ended
//
//   m.ziua(u"c1"_s, u"20260302"_s, {{0, 3600}, {3700, 86400}});     // a recorded day
//   m.regula({{u"cale"_s, u"/pbapi/create"_s}, {u"eroare"_s, u"Nu"_s}, {u"ori"_s, 1}});
//   ... the client asks m.baza() with MediaTest::token(u"c1"_s) ...
//   QCOMPARE(m.sesiuni().size(), 1);                    // live playback sessions
//
// Header only: any test or benchmark can include it (tests/comun is on every test's include
// path). Runs only /usr/bin/python3; the first start makes the clips with ffmpeg (a few seconds).
#include <QByteArray>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QUrl>

#include <utility>

#include "peer_python.h"

class MediaTest : public PeerPython {
public:
    // The folder where the clips are kept between runs.
    static QString dosarClipuri() { return QStringLiteral(OSTREL_BUILD_DIR "/tests/media_clipuri"); }

    // `zileDemo`: the recorded days of the local demo (demo_zile.py) answer, and the demo
    // cameras have their tokens.
    bool porneste(const QString& clip = QStringLiteral("avc_aac"), bool zileDemo = false)
    {
        QDir().mkpath(dosarClipuri());
        QStringList arg{QStringLiteral(OSTREL_TESTE_DIR "/comun/media_test.py"), QStringLiteral("--gazda"),
                        QStringLiteral("127.0.0.1"), QStringLiteral("--dosar"), dosarClipuri(),
                        QStringLiteral("--clip"), clip};
        if (zileDemo)
            arg << QStringLiteral("--demo");
        // The clips are made before the port is announced: allow for ffmpeg on the first run.
        return pornestePeer(arg, 120000);
    }

    QString baza() const { return QStringLiteral("http://127.0.0.1:") + QString::number(m_port); }

    // The raw stream address of the camera stream `nume`, with an optional query that picks a
    // failure mode ("status=403", "mod=taci", "mod=opreste&dupa=5000", "ritm=repede&bucle=0", ...).
    QString adresa(const QString& nume, const QString& interogare = {},
                   const QString& fisier = QStringLiteral("stream.es")) const
    {
        QString a = baza() + QStringLiteral("/v2/live/") + nume + QStringLiteral(".42.tokSecret/") + fisier;
        if (!interogare.isEmpty())
            a += u'?' + interogare;
        return a;
    }

    // Every request since the start or the last goleste(): "cale", "interogare", "parametri"
    // (the decoded query), "antete", "trimis" (body bytes sent), "sfarsit" ("activ",
    // "complet", "client_plecat", "taiat", "inchis", ...).
    QJsonArray jurnal()
    {
        return comanda({{QStringLiteral("cmd"), QStringLiteral("jurnal")}}).value(QStringLiteral("jurnal")).toArray();
    }
    // The log entries whose path starts with `cale` ("/pbapi/create", "/pbapi/hls/pb0001/").
    QJsonArray cereri(const QString& cale)
    {
        QJsonArray r;
        for (const QJsonValue& v : jurnal())
            if (v.toObject().value(QStringLiteral("cale")).toString().startsWith(cale))
                r.append(v);
        return r;
    }
    // Forgets the log, the rules, the sessions, the scenarios and the tokens set.
    bool goleste()
    {
        return comanda({{QStringLiteral("cmd"), QStringLiteral("goleste")}}).value(QStringLiteral("ok")).toBool();
    }

    // ---- snapshots (/pbapi/snap?cam=ID&t=TOKEN, see media_snap.py) ----

    // From now on answers the snapshots of `cam` (all cameras without a setting of their own
    // when `cam` is empty) as `raspuns` says: {"octeti": N} N bytes starting FF D8, {"html":
    // true}, {"status": N}, {"intarziere": seconds}, {"tine": true} held until elibereazaSnap();
    // {} the camera's JPEG frame again.
    bool snap(const QString& cam, QJsonObject raspuns)
    {
        raspuns.insert(QStringLiteral("cmd"), QStringLiteral("snap"));
        if (!cam.isEmpty())
            raspuns.insert(QStringLiteral("cam"), cam);
        return comanda(raspuns).value(QStringLiteral("ok")).toBool();
    }
    // Lets the held snapshot answers of `cam` go; later ones are no longer held.
    bool elibereazaSnap(const QString& cam)
    {
        return snap(cam, {{QStringLiteral("elibereaza"), true}});
    }
    // The snapshot requests of each camera since the start or the last goleste().
    int snapuri(const QString& cam)
    {
        return comanda({{QStringLiteral("cmd"), QStringLiteral("snapuri")}})
            .value(QStringLiteral("snapuri")).toObject().value(cam).toInt();
    }

    // ---- the bandwidth test body (/pbapi/viteza?kb=N) ----

    // From now on the body is sent at `mbps` Mbit/s; `octeti` above zero sends that many bytes
    // whatever the client asks; `mod` "taci" answers nothing, "opreste" stalls after the first
    // piece. viteza() alone returns to the defaults (40 Mbit/s, as asked).
    bool viteza(double mbps = 40, int octeti = 0, const QString& mod = {})
    {
        return comanda({{QStringLiteral("cmd"), QStringLiteral("viteza")}, {QStringLiteral("mbps"), mbps},
                        {QStringLiteral("octeti"), octeti}, {QStringLiteral("mod"), mod}})
            .value(QStringLiteral("ok"))
            .toBool();
    }

    // ---- recording calls ----

    // The token of a camera whose token no test set (the demo cameras have their own).
    static QString token(const QString& cam) { return QStringLiteral("tok_") + cam; }

    // The address of a call under /pbapi/ with its query keys percent-encoded:
    // pbapi(u"rec"_s, {{u"cam"_s, id}, {u"t"_s, tok}, {u"day"_s, u"20260302"_s}}).
    QString pbapi(const QString& apel, const QList<std::pair<QString, QString>>& interogare = {}) const
    {
        QString a = baza() + QStringLiteral("/pbapi/") + apel;
        for (qsizetype i = 0; i < interogare.size(); ++i)
            a += (i ? u'&' : u'?') + interogare[i].first + u'='
                + QString::fromLatin1(QUrl::toPercentEncoding(interogare[i].second));
        return a;
    }

    // Appends rules; see media_inregistrari.py for their keys.
    bool reguli(const QJsonArray& r)
    {
        return comanda({{QStringLiteral("cmd"), QStringLiteral("reguli")}, {QStringLiteral("reguli"), r}})
            .value(QStringLiteral("ok"))
            .toBool();
    }
    bool regula(const QJsonObject& r) { return reguli(QJsonArray{r}); }

    // Lays a scenario over camera `cam`: "tok", "zile" {"YYYYMMDD": {"cunoscut", "segmente",
    // "cloud", "hd"}}, "luni" {"YYYYMM": {"cunoscut", "zile"}}; days merge key by key.
    bool scenariu(const QString& cam, QJsonObject s)
    {
        s.insert(QStringLiteral("cmd"), QStringLiteral("scenariu"));
        s.insert(QStringLiteral("cam"), cam);
        return comanda(s).value(QStringLiteral("ok")).toBool();
    }
    bool seteazaToken(const QString& cam, const QString& tok) { return scenariu(cam, {{QStringLiteral("tok"), tok}}); }
    // The recorder's segments of a day ("YYYYMMDD"), in seconds of the day; `cunoscut` false:
    // the recorder cannot tell.
    bool ziua(const QString& cam, const QString& zi, const QList<std::pair<int, int>>& segmente, bool cunoscut = true)
    {
        QJsonArray s;
        for (const auto& [de, pana] : segmente)
            s.append(QJsonArray{de, pana});
        return scenariu(cam, {{QStringLiteral("zile"), QJsonObject{{zi, QJsonObject{{QStringLiteral("segmente"), s},
                                                                              {QStringLiteral("cunoscut"), cunoscut}}}}}});
    }
    // The cloud files of a day, SD and HD.
    struct FisierCloud {
        int de = 0, pana = 0;
        QString fisier; // without ".mp4"
    };
    bool cloud(const QString& cam, const QString& zi, const QList<FisierCloud>& sd, const QList<FisierCloud>& hd = {})
    {
        auto lista = [](const QList<FisierCloud>& f) {
            QJsonArray a;
            for (const FisierCloud& x : f)
                a.append(QJsonArray{x.de, x.pana, x.fisier});
            return a;
        };
        return scenariu(cam, {{QStringLiteral("zile"), QJsonObject{{zi, QJsonObject{{QStringLiteral("cloud"), lista(sd)},
                                                                              {QStringLiteral("hd"), lista(hd)}}}}}});
    }
    // The recorded days of a month ("YYYYMM"); without it, the days scripted with segments.
    bool luna(const QString& cam, const QString& luna, const QJsonArray& zile, bool cunoscut = true)
    {
        return scenariu(cam, {{QStringLiteral("luni"), QJsonObject{{luna, QJsonObject{{QStringLiteral("zile"), zile},
                                                                                  {QStringLiteral("cunoscut"), cunoscut}}}}}});
    }

    // The playback sessions: the live ones, or all of them, in order of creation:
    // "nume", "cam", "start", "cal", "old", "stare" ("activa", "inlocuita", "oprita"), "pauza".
    QJsonArray sesiuni(bool toate = false)
    {
        return comanda({{QStringLiteral("cmd"), QStringLiteral("sesiuni")}, {QStringLiteral("toate"), toate}})
            .value(QStringLiteral("sesiuni"))
            .toArray();
    }

    // How camera `cam` answers `create` from now on: "normala", "refuza" ({"ok": false}),
    // "lenta" (after `intarziere` s), "muta" (never answers), "blocata" (a session whose stream
    // never sends a byte).
    bool felCamera(const QString& cam, const QString& fel, double intarziere = 0.5)
    {
        return comanda({{QStringLiteral("cmd"), QStringLiteral("fel_camera")}, {QStringLiteral("cam"), cam},
                        {QStringLiteral("fel"), fel}, {QStringLiteral("intarziere"), intarziere}})
            .value(QStringLiteral("ok"))
            .toBool();
    }
};
