// The classic live screen of one camera with real libmpv on an X display, against the fake
// media service: its pure rules in tables (quality presses, the swipe's index, the texts of the
// header and badges), the quality kept for later screens, the header and panel of a camera
// without a device, the full-screen layout kept across a swipe and left when the screen
// closes, the recording address, and pictures of the layouts while playing (full screen while
// talking).
#include "ecrane/camera/playback_screen.h"
#include "ecrane/live/live_screen.h"
#include "flux/es_mkv_proxy.h"
#include "media/live/live_player.h"
#include "media/live/unelte.h"
#include "captare_tacuta.h"
#include "media_vorbire.h"
#include "miniaturi_test.h"
#include "texte_ostile.h"
#include "nucleu/live/ecran_complet.h"
#include "nucleu/live/serviciu_video.h"
#include "nucleu/live/vorbire.h"
#include "nucleu/neprinse.h"
#include "nucleu/state.h"
#include "ui/blocuri.h"
#include "ui/eticheta_camera.h"
#include "ui/navigator.h"
#include "video_mpv.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

class TestLiveScreen : public QObject {
    Q_OBJECT

    MiniaturiTest m_;
    MediaTest& media_ = m_.media;
    platforma::VideoMpv video_;
    CaptareTacuta captare_;
    QString dosar_;

    CameraPtr camera(const QString& id, const QJsonObject& extra = {})
    {
        QJsonObject o {{u"id"_s, id}, {u"nume"_s, QString(u"Camera "_s + id)}, {u"pb"_s, media_.baza()},
                       {u"tok"_s, MediaTest::token(id)},
                       {u"mp4"_s, media_.adresa(id + u"-c1"_s, u"bucle=0&clip=avc_video"_s, u"stream.mp4"_s)}};
        for (auto i = extra.begin(); i != extra.end(); ++i)
            o.insert(i.key(), i.value());
        return Camera::fromJson(o);
    }
    static CameraPtr simpla(const QString& id)
    {
        return Camera::fromJson(QJsonObject {{u"id"_s, id}, {u"nume"_s, id}});
    }
    // The screen's tool with this tooltip, or nullptr.
    static Unealta* unealta(QWidget* ecran, const QString& eticheta)
    {
        for (Unealta* u : ecran->findChildren<Unealta*>())
            if (u->eticheta() == eticheta)
                return u;
        return nullptr;
    }
    void captura(QWidget* w, const QString& nume)
    {
        w->raise();
        QTest::qWait(300);
        w->screen()->grabWindow(w->winId()).save(dosar_ + u'/' + nume + u".png"_s);
    }
    static bool joaca(LiveScreenVechi* s)
    {
        return QTest::qWaitFor([&] { return s->player() && s->player()->situatie() == LivePlayer::Situatie::Reda; }, 20000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == u"xcb", "runs on an X display");
        QVERIFY(m_.porneste());
        QVERIFY(EsMkvProxy::porneste());
        video_.configureaza({{u"software"_s}, true});
        ServiciuVideo::configureaza(&video_);
        Vorbire::configureaza(&captare_);
        dosar_ = QStringLiteral(OSTREL_BUILD_DIR "/tests/live_screen");
        QVERIFY(QDir().mkpath(dosar_));
    }
    void cleanupTestCase()
    {
        Vorbire::configureaza(nullptr);
        ServiciuVideo::configureaza(nullptr);
    }

    void reguli()
    {
        // Quality presses: auto → HD → SD → auto, each with its tooltip.
        QCOMPARE(live::calitateUrmatoare(Calitate::Auto), Calitate::Hd);
        QCOMPARE(live::calitateUrmatoare(Calitate::Hd), Calitate::Sd);
        QCOMPARE(live::calitateUrmatoare(Calitate::Sd), Calitate::Auto);
        QCOMPARE(live::textCalitate(Calitate::Auto), u"Calitate: Auto (apasă pentru HD)"_s);
        QCOMPARE(live::textCalitate(Calitate::Hd), u"Calitate: HD (apasă pentru SD)"_s);
        QCOMPARE(live::textCalitate(Calitate::Sd), u"Calitate: SD (apasă pentru Auto)"_s);

        // The swipe's index.
        const QList<CameraPtr> trei {simpla(u"a"_s), simpla(u"b"_s), simpla(u"c"_s)};
        const struct {
            QList<CameraPtr> camere;
            QString id;
            int delta;
            std::optional<int> index;
        } vecini[] = {
            {trei, u"a"_s, +1, 1},
            {trei, u"c"_s, +1, 0},
            {trei, u"a"_s, -1, 2},  // from the first back to the last
            {trei, u"b"_s, -1, 0},
            {trei, u"x"_s, +1, 1},  // a camera missing from the list counts as index 0
            {trei, u"x"_s, -1, 2},
            {{simpla(u"a"_s)}, u"a"_s, +1, std::nullopt}, // one camera: nothing
            {{}, u"a"_s, -1, std::nullopt},
        };
        for (const auto& v : vecini)
            QCOMPARE(live::indexVecin(v.camere, v.id, v.delta), v.index);

        // The header's subtitle.
        const struct {
            QJsonObject o;
            QString subtitlu;
        } subtitluri[] = {
            {{{u"nume"_s, u"Poarta"_s}, {u"echip"_s, u"NVR"_s}}, u"NVR · online"_s},
            {{{u"nume"_s, u"Poarta"_s}, {u"echip"_s, u"Poarta"_s}, {u"grup_nume"_s, u"Curte"_s}}, u"Curte · online"_s},
            {{{u"nume"_s, u"Poarta"_s}, {u"privat"_s, true}}, u"mod privat"_s},
            {{{u"nume"_s, u"Poarta"_s}, {u"on"_s, false}, {u"grup_nume"_s, u"Curte"_s}}, u"Curte · fără internet"_s},
        };
        for (const auto& s : subtitluri) {
            const CameraPtr c = Camera::fromJson(s.o);
            QCOMPARE(live::subtitluCamera(*c), s.subtitlu);
        }

        // The badges.
        QCOMPARE(live::textRec(127'400), u"● REC 02:07"_s);
        QCOMPARE(live::textRec(0), u"● REC 00:00"_s);
        QVERIFY(live::textInsigna(Calitate::Auto, false, 850'000).startsWith(u"Live · Auto SD · "_s));
        QVERIFY(live::textInsigna(Calitate::Hd, true, 0).startsWith(u"Live · HD · "_s));
    }

    // Quality presses on a screen, kept for the next screen; the player's offer of SD sets SD
    // here and for later screens; a camera without a device: no settings, the fixed panel.
    void calitateSiAntet()
    {
        live::_ultima() = Calitate::Auto;
        const CameraPtr c = camera(u"ls1"_s);
        {
            LiveScreenVechi s(c, 0, QList<CameraPtr> {c}, false);
            s.resize(800, 700);
            s.show();
            QVERIFY(QTest::qWaitForWindowExposed(&s));
            QCOMPARE(s.calitate(), Calitate::Auto);
            // The player starts on SD and reports only a change from it: the badge agrees.
            QVERIFY(s.textInsigna().startsWith(u"Live · Auto SD · "_s));
            for (Calitate astept : {Calitate::Hd, Calitate::Sd, Calitate::Auto, Calitate::Hd}) {
                Unealta* u = unealta(&s, live::textCalitate(s.calitate()));
                QVERIFY(u);
                u->click();
                QCOMPARE(s.calitate(), astept);
                QCOMPARE(live::_ultima(), astept);
                QCOMPARE(s.player()->config().calitate, std::optional(astept));
            }
            QVERIFY(!s.findChild<QWidget*>(u"setari"_s));
            auto* gol = s.findChild<ui::GolState*>(u"gol"_s);
            QVERIFY(gol);
            QCOMPARE(gol->titlu()->text(), u"Nu sunt mesaje"_s);
            QVERIFY(!s.flux());
            QVERIFY(!unealta(&s, u"Sunet"_s)); // no audio: no sound tool
            QVERIFY(!s.sunet());
        }
        {
            LiveScreenVechi s(camera(u"ls1"_s, {{u"isup"_s, QJsonObject {{u"device_id"_s, u"nvr1"_s}}}}), 0, std::nullopt, false);
            QCOMPARE(s.calitate(), Calitate::Hd); // the last choice
            QVERIFY(s.findChild<QWidget*>(u"setari"_s));
            QVERIFY(!s.findChild<ui::GolState*>(u"gol"_s));
            QVERIFY(s.flux()); // the camera's live event panel
            s.player()->config().onSd();
            QCOMPARE(s.calitate(), Calitate::Sd);
        }
        LiveScreenVechi s(camera(u"ls1"_s), 0, std::nullopt, false);
        QCOMPARE(s.calitate(), Calitate::Sd);
    }

    // The recording's address: HD while on HD and the camera has one, else SD.
    void adresaInregistrare()
    {
        LiveScreenVechi s(camera(u"ls2"_s, {{u"mp4_hd"_s, u"https://127.0.0.1:1/hd.mp4"_s}}), 0, std::nullopt, false);
        QCOMPARE(s.urlRec(), s.camera().mp4()); // on SD until the player reports HD
        s.player()->config().onHd(true);
        QTRY_VERIFY(s.peHd());
        QVERIFY(s.textInsigna().contains(u" HD · "_s));
        QCOMPARE(s.urlRec(), u"https://127.0.0.1:1/hd.mp4"_s);
        LiveScreenVechi f(camera(u"ls2"_s), 0, std::nullopt, false);
        QCOMPARE(f.urlRec(), f.camera().mp4());
    }

    // Full screen kept across a swipe (here to the camera screen: without a session,
    // "camera_unica" counts as on) and left when the classic screen closes.
    void glisareEcranComplet()
    {
        QVERIFY(AppState::cameraUnica());
        const QList<CameraPtr> camere {camera(u"ls3"_s, {{u"caps"_s, QJsonArray {u"live"_s, u"talk"_s}},
                                                         {u"tok_talk"_s, VorbireMedia::token(u"ls3"_s)}}),
                                       camera(u"ls4"_s)};
        ui::Navigator nav;
        nav.resize(1000, 700);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        nav.push(ui::rutaPagina(new QWidget), false);
        QPointer<LiveScreenVechi> s = new LiveScreenVechi(camere[0], 0, camere, false);
        nav.push(ui::rutaPagina(s), false);
        QTRY_VERIFY(s->isVisible());
        QCOMPARE(s->vecinNume(+1), u"Camera ls4"_s);
        QCOMPARE(s->vecinNume(-1), u"Camera ls4"_s);
        QVERIFY(joaca(s));
        s->comutaEcranComplet();
        QVERIFY(live::_esteLand());
        QVERIFY(!unealta(s, u"Ecran complet"_s)->isVisible());
        // Talking: the banner and the red round button over the picture.
        neasteptat(s->vorbeste());
        QTRY_VERIFY_WITH_TIMEOUT(s->vorbire()->idVorbire().has_value(), 10000);
        captura(&nav, u"ecran_complet"_s);
        s->alta(+1);
        QTRY_VERIFY_WITH_TIMEOUT(!s, 5000);
        QPointer<PlaybackScreen> p;
        QTRY_VERIFY((p = nav.findChild<PlaybackScreen*>()));
        QCOMPARE(p->stare().argumente().camera->id(), u"ls4"_s);
        QVERIFY(p->stare().argumente().live);
        QVERIFY(p->stare().argumente().glisat);
        QVERIFY(live::_esteLand());
        ui::Navigator::inchide(p);
        QTRY_VERIFY_WITH_TIMEOUT(!p, 5000);

        live::_orient(false);
        QPointer<LiveScreenVechi> t = new LiveScreenVechi(camere[1], 0, camere, true);
        nav.push(ui::rutaPagina(t), false);
        QVERIFY(t->findChild<ui::EtichetaCamera*>()); // opened by a swipe: the name over the picture
        t->comutaEcranComplet();
        QVERIFY(live::_esteLand());
        ui::Navigator::inchide(t);
        QTRY_VERIFY_WITH_TIMEOUT(!t, 5000);
        QVERIFY(!live::_esteLand());
    }

    // Backend texts in the header and badges are drawn as plain text: a camera, group or
    // device named like a picture in markup makes no picture and no tall label.
    void texteOstile_data()
    {
        QTest::addColumn<QString>("cheie");
        QTest::newRow("numele camerei") << u"nume"_s;
        QTest::newRow("grupul") << u"grup_nume"_s;
        QTest::newRow("echipamentul") << u"echip"_s;
    }
    void texteOstile()
    {
        QFETCH(QString, cheie);
        const CameraPtr c = camera(u"ls6"_s, {{cheie, texteOstile::imagine}});
        LiveScreenVechi s(c, 0, QList<CameraPtr> {c, camera(u"ls7"_s, {{u"nume"_s, texteOstile::imagine}})}, true);
        s.resize(1000, 700);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QCOMPARE(texteOstile::marcaje(&s), QStringList {});
        QStringList texte;
        for (QLabel* l : s.findChildren<QLabel*>())
            texte << l->text();
        QVERIFY2(texte.join(u'\n').contains(texteOstile::imagine), qPrintable(texte.join(u'|')));
    }

    // Pictures of the normal layout, wide and narrow, while playing.
    void capturi()
    {
        const CameraPtr c = camera(u"ls5"_s, {{u"isup"_s, QJsonObject {{u"device_id"_s, u"nvr1"_s}}}, {u"caps"_s, QJsonArray {u"live"_s, u"ptz"_s, u"usa"_s, u"playback"_s}}});
        for (int latime : {1280, 600}) {
            LiveScreenVechi s(c, 0, std::nullopt, false);
            s.resize(latime, 760);
            s.show();
            QVERIFY(QTest::qWaitForWindowExposed(&s));
            QCOMPARE(s.lat(), latime >= live::latimeLata);
            QVERIFY(joaca(&s));
            // The badge follows the bytes the relay counts, renewed each second.
            QTRY_VERIFY_WITH_TIMEOUT(!s.textInsigna().endsWith(u" 0 kb/s"_s), 5000);
            QCOMPARE(s.findChild<QLabel*>(u"insigna"_s)->text(), s.textInsigna());
            QVERIFY(s.findChild<ButonActiune*>(u"misca"_s));
            QVERIFY(s.findChild<ButonActiune*>(u"usa"_s));
            QVERIFY(s.findChild<ButonActiune*>(u"inregistrari"_s));
            captura(&s, latime >= live::latimeLata ? u"lat"_s : u"ingust"_s);
        }
    }
};

QTEST_MAIN(TestLiveScreen)
#include "test_live_screen.moc"
