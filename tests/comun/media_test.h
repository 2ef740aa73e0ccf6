#pragma once
// Test helper: the fake camera media service (media_test.py) as a child process on 127.0.0.1
// and a system-chosen port. It serves the RES1 fixtures of tests/es_mkv/fixturi.py (made once
// into the build folder and reused) at real-time pace, and MP4 twins of them.
//
//   MediaTest m;
//   QVERIFY(m.porneste());                              // clip "avc_aac"
//   QString url = m.adresa(u"abc-c1"_s);               // .../v2/live/abc-c1.42.tok/stream.es
//   QString rau = m.adresa(u"abc-c1"_s, u"status=403"_s); // failure modes: see media_test.py
//   QJsonArray j = m.jurnal();                          // every request, bytes sent, how it ended
//
// Header only: any test or benchmark can include it (tests/comun is on every test's include
// path). Runs only /usr/bin/python3; the first start makes the clip with ffmpeg (a few seconds).
#include <QByteArray>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

#include "peer_python.h"

class MediaTest : public PeerPython {
public:
    // The folder where the clips are kept between runs.
    static QString dosarClipuri() { return QStringLiteral(OSTREL_BUILD_DIR "/tests/media_clipuri"); }

    bool porneste(const QString& clip = QStringLiteral("avc_aac"))
    {
        QDir().mkpath(dosarClipuri());
        // The clip is made before the port is announced: allow for ffmpeg on the first run.
        return pornestePeer({QStringLiteral(OSTREL_TESTE_DIR "/comun/media_test.py"), QStringLiteral("--gazda"),
                             QStringLiteral("127.0.0.1"), QStringLiteral("--dosar"), dosarClipuri(),
                             QStringLiteral("--clip"), clip},
                            120000);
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

    // Every request since the start or the last goleste(): "cale", "interogare", "antete",
    // "trimis" (body bytes sent), "sfarsit" ("activ", "complet", "client_plecat", "taiat", ...).
    QJsonArray jurnal()
    {
        return comanda({{QStringLiteral("cmd"), QStringLiteral("jurnal")}}).value(QStringLiteral("jurnal")).toArray();
    }
    bool goleste()
    {
        return comanda({{QStringLiteral("cmd"), QStringLiteral("goleste")}}).value(QStringLiteral("ok")).toBool();
    }

};
