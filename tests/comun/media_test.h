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

class MediaTest {
public:
    MediaTest() = default;
    MediaTest(const MediaTest&) = delete;
    MediaTest& operator=(const MediaTest&) = delete;
    ~MediaTest() { opreste(); }

    // The folder where the clips are kept between runs.
    static QString dosarClipuri() { return QStringLiteral(OSTREL_BUILD_DIR "/tests/media_clipuri"); }

    bool porneste(const QString& clip = QStringLiteral("avc_aac"))
    {
        opreste();
        QDir().mkpath(dosarClipuri());
        m_p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_p.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral(OSTREL_TESTE_DIR "/comun/media_test.py"), QStringLiteral("--gazda"),
                   QStringLiteral("127.0.0.1"), QStringLiteral("--dosar"), dosarClipuri(), QStringLiteral("--clip"),
                   clip});
        if (!m_p.waitForStarted(10000))
            return false;
        // The clip is made before the port is announced: allow for ffmpeg on the first run.
        m_port = quint16(citeste(120000).value(QStringLiteral("port")).toInt());
        return m_port != 0;
    }

    void opreste()
    {
        if (m_p.state() == QProcess::NotRunning)
            return;
        comanda({{QStringLiteral("cmd"), QStringLiteral("opreste")}});
        m_p.closeWriteChannel();
        if (!m_p.waitForFinished(5000)) {
            m_p.kill();
            m_p.waitForFinished(5000);
        }
        m_port = 0;
    }

    quint16 port() const { return m_port; }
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

private:
    QJsonObject comanda(const QJsonObject& c)
    {
        if (m_p.state() != QProcess::Running)
            return {};
        m_p.write(QJsonDocument(c).toJson(QJsonDocument::Compact) + '\n');
        return citeste(10000);
    }

    // The child answers each command at once; waiting on its pipe does not hold up a server
    // that runs on the test's thread for more than that.
    QJsonObject citeste(int ms)
    {
        while (!m_p.canReadLine()) {
            if (m_p.state() != QProcess::Running || !m_p.waitForReadyRead(ms))
                return {};
        }
        return QJsonDocument::fromJson(m_p.readLine()).object();
    }

    QProcess m_p;
    quint16 m_port = 0;
};
