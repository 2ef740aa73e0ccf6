// What the loopback servers are for: players play the fake camera media service's streams
// through them. mpv and the program's own player (the platform's video service, drawing in
// software here) each open the Matroska server's address, the relay's address in front of it,
// and the relay's address of an MP4 stream, and must decode pictures from every one.
#include "flux/es_mkv_proxy.h"
#include "flux/trafic.h"
#include "jucator_video.h"
#include "media_test.h"
#include "video_mpv.h"

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QVBoxLayout>

#include <QCoroTask>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

// Plays the test media service's streams through the loopback servers, with mpv as a separate
// process and with the program's own player. Both tests take their rows from cai_data(), and
// adresa() turns the row's path into an address to open. The media service and the Matroska server
// start once, before any address is asked for, and cleanup() waits after each row until both
// loopback servers have no connections.
class TestRedareServere : public QObject {
    Q_OBJECT
    MediaTest media_;
    std::shared_ptr<Contor> contor_ = std::make_shared<Contor>();

    QString adresa(const QString& cale, const QString& nume)
    {
        const QString mkv = EsMkvProxy::adresa(media_.adresa(nume, u"bucle=0"_s));
        if (cale == u"server")
            return mkv;
        // The relay gives its address through a coroutine; waitFor() runs the event loop until it
        // is ready.
        if (cale == u"releu, server")
            return QCoro::waitFor(Trafic::prin(mkv, contor_));
        // The last path leaves the Matroska server out: the relay stands directly in front of the
        // stream.mp4 address.
        return QCoro::waitFor(Trafic::prin(media_.adresa(nume, {}, u"stream.mp4"_s), contor_));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(media_.porneste());
        QVERIFY(EsMkvProxy::porneste());
    }

    void cleanup()
    {
        // Connections close through the event loop, after the player has gone, so the counts are
        // polled. One left open fails the row that caused it, not a later one.
        QTRY_COMPARE_WITH_TIMEOUT(EsMkvProxy::conexiuni(), 0, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(Trafic::conexiuni(), 0, 10000);
    }

    void cai_data()
    {
        QTest::addColumn<QString>("cale");
        QTest::newRow("server") << u"server"_s;
        QTest::newRow("releu, server") << u"releu, server"_s;
        QTest::newRow("releu, mp4") << u"releu, mp4"_s;
    }

    void mpv_data() { cai_data(); }
    void mpv()
    {
        QFETCH(QString, cale);
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        // With --frames=20 mpv ends by itself, and the null outputs let it decode with no screen
        // or sound device.
        p.start(u"mpv"_s, {u"--no-config"_s, u"--vo=null"_s, u"--ao=null"_s, u"--frames=20"_s, u"--ytdl=no"_s,
                           u"--term-status-msg="_s, adresa(cale, u"mpv-c1"_s)});
        // Polling keeps this process's event loop turning while mpv plays; a blocking wait for the
        // process would stop it.
        QTRY_VERIFY_WITH_TIMEOUT(p.state() == QProcess::NotRunning, 60000);
        const QByteArray iesire = p.readAll();
        QVERIFY2(p.exitCode() == 0, iesire.constData());
        // Exit code 0 alone does not prove there was video; this line appears once mpv has set up
        // its video output.
        QVERIFY2(iesire.contains("VO: [null]"), iesire.constData());
    }

    void jucatorulPropriu_data() { cai_data(); }
    void jucatorulPropriu()
    {
        QFETCH(QString, cale);
        platforma::VideoMpv video;
        video.initVideo();
        QWidget ecran;
        auto* l = new QVBoxLayout(&ecran);
        platforma::JucatorVideo* j = video.creeazaJucator(&ecran);
        QVERIFY(j);
        l->addWidget(j->imagine());
        ecran.resize(320, 180);
        ecran.show();
        j->deschide(QUrl(adresa(cale, u"propriu-c1"_s)));
        QVERIFY2(QCoro::waitFor(j->initializeaza(20s)), qPrintable(j->stare().eroare));
        j->reda();
        // Opening is not enough: more than 10 pictures must be drawn.
        QTRY_VERIFY_WITH_TIMEOUT(j->cadreDesenate() > 10, 20000);
        QVERIFY(!j->cadru().isNull());
        QVERIFY2(j->stare().eroare.isEmpty(), qPrintable(j->stare().eroare));
        QCOMPARE(j->stare().marime.isEmpty(), false);
    }
};

// The test creates widgets, so it needs a full QApplication, unlike a GUILESS main.
QTEST_MAIN(TestRedareServere)
#include "test_redare_servere.moc"
