// The home page over the local demo's account, as the README's run command shows it (the demo
// backend and the demo's media service as children on the loopback address): the demo's
// devices (one shared by another account, offline) and latest detections with their photos;
// arming every device leaves the shared one unchanged and says so; the tiles play the media
// service's streams, let them go while a window of "Mai mult" is open and open them again
// once it closes; the relay buttons' block refuses the offline output and presses the gate.
// Also saves pictures of the two- and one-column page (ACASA_CAPTURA names
// the file) to look at.
#include "demo_sesiune.h"
#include "media_test.h"
#include "montaj_acasa.h"
#include "urmarire.h"
#include "desktop/fereastra_pc.h"
#include "media/echipamente/butoane_acasa.h"
#include "media/live/live_player.h"
#include "nucleu/live/serviciu_video.h"
#include "nucleu/state.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "video_mpv.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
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
        QVERIFY2(QGuiApplication::platformName() == u"xcb", "needs the test run's X display (the players' OpenGL)");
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
        QCOMPARE(pagina->echipamente().size(), 6);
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
        QCOMPARE(armate, 5);

        // Six tiles, the first six online cameras, playing the media service's streams; a
        // reading keeps their players (and streams).
        const QList<LivePlayer*> playere = pagina->findChildren<LivePlayer*>();
        QCOMPARE(playere.size(), 6);
        QPointer<LivePlayer> primul = playere.first();
        QCOMPARE(primul->config().camera->id(), stare_->camere().first()->id());
        for (const QPointer<LivePlayer> p : playere)
            QTRY_VERIFY_WITH_TIMEOUT(p && p->situatie() == LivePlayer::Situatie::Reda, 20000);
        // The camera's name lies over the bottom of its tile on a gradient from transparent to
        // 0xB0000000, rounded like the tile: drawn over white, the top stays white, the bottom
        // row is white under 0xB0 of black, the bottom corner is outside the shape.
        {
            QFrame* placa = pagina->findChildren<QFrame*>("placa").first();
            auto* nume = placa->findChild<QWidget*>("numePlaca");
            QVERIFY(nume);
            QCOMPARE(nume->geometry().bottom(), placa->height() - 1);
            QCOMPARE(nume->width(), placa->width());
            QImage img(nume->size(), QImage::Format_RGB32);
            img.fill(Qt::white);
            nume->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
            const int jos = img.height() - 1, mijloc = img.width() / 2;
            QVERIFY(qRed(img.pixel(mijloc, 0)) >= 250);
            QVERIFY2(qAbs(qRed(img.pixel(mijloc, jos)) - (255 - 0xB0)) <= 6, qPrintable(QString::number(qRed(img.pixel(mijloc, jos)))));
            QCOMPARE(qRed(img.pixel(0, jos)), 255);
            // The picture's corners are rounded in the card's colour.
            const QImage dala = placa->grab().toImage();
            QCOMPARE(dala.pixel(0, 0), qRgb(0x11, 0x17, 0x22));
            QCOMPARE(dala.pixel(dala.width() - 1, dala.height() - 1), qRgb(0x11, 0x17, 0x22));
        }

        // A reading rebuilds the other cards; the tiles go on with the streams they have (on
        // the display's OpenGL, a player moved to another window would lose its picture's
        // context and open its stream anew).
        const qsizetype cereriLive = media_.cereri(QStringLiteral("/v2/live/")).size();
        auto citire = urmareste(pagina->citeste());
        QTRY_VERIFY_WITH_TIMEOUT(citire->gata, 20000);
        QVERIFY(primul);
        QCOMPARE(pagina->findChildren<LivePlayer*>().size(), 6);
        QTest::qWait(500);
        QCOMPARE(media_.cereri(QStringLiteral("/v2/live/")).size(), cereriLive);
        for (const QPointer<LivePlayer> p : playere)
            QCOMPARE(p->situatie(), LivePlayer::Situatie::Reda);

        // The detections' photos, JPEGs of the media service, replace the dark placeholders.
        int cuPoza = 0;
        for (const EvenimentPtr& ev : pagina->evenimente())
            if (!ev->fotoMic().isEmpty()) {
                ++cuPoza;
                QTRY_VERIFY_WITH_TIMEOUT(!pagina->pozaDetectie(ev->id()).isNull(), 20000);
            }
        QVERIFY(cuPoza >= 4);

        // The relay buttons' block: the demo's five, two to a row; the offline output answers
        // at once with its message, the gate after its question with the backend's message.
        {
            QPointer<ButoaneAcasa> bloc = pagina->card("Butoane")->findChild<ButoaneAcasa*>();
            QVERIFY(bloc);
            const QList<TilaButon*> tile = bloc->tile();
            QCOMPARE(tile.size(), 5);
            QCOMPARE(tile[1]->geometry().width(), (bloc->width() - 8) / 2);
            QCOMPARE(tile[4]->aDouaLinie()->text(), "fără internet");
            QSignalSpy afisate(ui::GazdaMesaje::instaleaza(&m.fereastra), &ui::GazdaMesaje::afisat);
            QTest::mouseClick(tile[4], Qt::LeftButton);
            QTRY_COMPARE(afisate.size(), 1);
            QCOMPARE(afisate[0][0].toString(), "Echipamentul e fără internet acum. „Releu 2” nu poate fi acționat.");
            QTest::mouseClick(tile[0], Qt::LeftButton);
            QPushButton* actioneaza = nullptr;
            QTRY_VERIFY((actioneaza = m.butonDialog("Acționează")));
            QVERIFY(tile[0]->apasareInCurs());
            actioneaza->click();
            QTRY_COMPARE_WITH_TIMEOUT(afisate.size(), 2, 20000);
            QCOMPARE(afisate[1][0].toString(), "Poarta se deschide.");
            QCOMPARE(afisate[1][1].toBool(), false);
            QTRY_VERIFY(bloc && !bloc->apasareInCurs());
        }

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
            // The two-column page, then the one-column page ("_o_coloana" added to the name).
            QTest::qWait(500);
            const QString cale = QString::fromLocal8Bit(captura);
            QVERIFY(m.fereastra.grab().save(cale));
            m.fereastra.resize(1000, 860);
            QTRY_VERIFY(!pagina->douaColoane());
            QTest::qWait(1000);
            QVERIFY(m.fereastra.grab().save(QString(cale).insert(cale.lastIndexOf(u'.'), QStringLiteral("_o_coloana"))));
        }
    }
};

QTEST_MAIN(TestAcasaDemo)
#include "test_acasa_demo.moc"
