// The home page over the local demo's account, as the README's run command shows it (the demo
// backend and the demo's media service as children on the loopback address): the demo's
// devices (one shared by another account, offline) and latest detections with their photos;
// arming every device leaves the shared one unchanged and says so; the tiles play the media
// service's streams, let them go while a window of "Mai mult" is open and open them again
// once it closes. Also saves a picture of the two-column page (ACASA_CAPTURA names the file)
// to look at.
#include "demo_sesiune.h"
#include "media_test.h"
#include "montaj_acasa.h"
#include "urmarire.h"
#include "desktop/fereastra_pc.h"
#include "ecrane/live/live_player.h"
#include "nucleu/live/serviciu_video.h"
#include "nucleu/state.h"
#include "ui/navigator.h"
#include "video_mpv.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

class TestAcasaDemo : public QObject {
    Q_OBJECT

    MediaTest media_;
    DemoBackend demo_;
    platforma::VideoMpv video_;
    std::unique_ptr<AppState> stare_;

    // The live streams the media service is sending now.
    int fluxuriActive()
    {
        int n = 0;
        for (const QJsonValue& v : media_.cereri(QStringLiteral("/v2/live/")))
            n += v.toObject().value(QStringLiteral("sfarsit")).toString() == u"activ";
        return n;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(media_.porneste(QStringLiteral("avc_aac"), true));
        video_.initVideo();
        ServiciuVideo::configureaza(&video_);
        QVERIFY(pornesteDemo(demo_, media_.baza()));
        stare_ = intraInDemo();
        QVERIFY(stare_);
    }
    void cleanupTestCase() { stare_.reset(); }

    void acasa()
    {
        MontajAcasa m(*stare_, 1360);
        QVERIFY(m.arata());
        QPointer<AcasaPC> pagina = m.pagina;
        QVERIFY(pagina->douaColoane());
        QCOMPARE(pagina->echipamente().size(), 4);
        QVERIFY(!pagina->evenimente().isEmpty());
        QVERIFY(pagina->card("1 lucru de rezolvat"));
        QCOMPARE(pagina->card("stare")->findChild<QLabel*>("titluStare")->text(), "Armat parțial");

        pagina->buton("Armează")->click();
        QTRY_COMPARE_WITH_TIMEOUT(pagina->ultimulMesaj(),
                                  "Armat: primești notificări la detecții. 1 echipament primit de la altcineva a rămas neschimbate.",
                                  20000);
        QTRY_VERIFY(!pagina->ocupat());
        QCOMPARE(pagina->card("stare")->findChild<QLabel*>("titluStare")->text(), "Armat parțial");
        int armate = 0;
        for (const QJsonObject& e : pagina->echipamente())
            armate += e.value("armat").toBool();
        QCOMPARE(armate, 3);

        // Six tiles, the first six online cameras, playing the media service's streams; a
        // reading keeps their players (and streams).
        const QList<LivePlayer*> playere = pagina->findChildren<LivePlayer*>();
        QCOMPARE(playere.size(), 6);
        QPointer<LivePlayer> primul = playere.first();
        QCOMPARE(primul->config().camera->id(), stare_->camere().first()->id());
        for (const QPointer<LivePlayer> p : playere)
            QTRY_VERIFY_WITH_TIMEOUT(p && p->situatie() == LivePlayer::Situatie::Reda, 20000);
        auto citire = urmareste(pagina->citeste());
        QTRY_VERIFY_WITH_TIMEOUT(citire->gata, 20000);
        QVERIFY(primul);
        QCOMPARE(pagina->findChildren<LivePlayer*>().size(), 6);

        // The detections' photos, JPEGs of the media service, replace the dark placeholders.
        int cuPoza = 0;
        for (const EvenimentPtr& ev : pagina->evenimente())
            if (!ev->fotoMic().isEmpty()) {
                ++cuPoza;
                QTRY_VERIFY_WITH_TIMEOUT(!pagina->pozaDetectie(ev->id()).isNull(), 20000);
            }
        QVERIFY(cuPoza >= 4);

        // A window of "Mai mult" lets every tile's stream go; closing it opens them again.
        QCOMPARE(fluxuriActive(), 6);
        QVERIFY(media_.goleste());
        pagina->buton("Statistici")->click();
        QPointer<FereastraPC> fereastra;
        QTRY_VERIFY((fereastra = m.fereastra.findChild<FereastraPC*>()));
        QTRY_COMPARE_WITH_TIMEOUT(fluxuriActive(), 0, 10000);
        for (const QPointer<LivePlayer> p : playere)
            QCOMPARE(p->situatie(), LivePlayer::Situatie::Oprit);
        QVERIFY(ui::Navigator::inchide(fereastra));
        QTRY_COMPARE_WITH_TIMEOUT(fluxuriActive(), 6, 20000);
        for (const QPointer<LivePlayer> p : playere)
            QTRY_VERIFY_WITH_TIMEOUT(p && p->situatie() == LivePlayer::Situatie::Reda, 20000);

        const QByteArray captura = qgetenv("ACASA_CAPTURA");
        if (!captura.isEmpty()) {
            QTest::qWait(300);
            QVERIFY(m.fereastra.grab().save(QString::fromLocal8Bit(captura)));
        }
    }
};

QTEST_MAIN(TestAcasaDemo)
#include "test_acasa_demo.moc"
