// The camera screen's full-screen live and clip view under a real X display (Xvfb), against
// the fake media service with real libmpv players: the live picture plays, its first start
// refreshes the camera's thumbnail once (one snapshot request), and the window with the talk
// badge is saved; a detection clip plays in the view and is saved. Pictures in
// build/tests/captura_ecran_complet/.
#include "captare_tacuta.h"
#include "media_vorbire.h"
#include "miniaturi_test.h"

#include "ecrane/camera/actiuni_camera.h"
#include "ecrane/camera/ecran_complet_live.h"
#include "ecrane/camera/pagina_unica.h"
#include "ecrane/camera/playback_screen.h"
#include "media/evenimente/clip_detectie.h"
#include "media/live/live_player.h"
#include "nucleu/live/serviciu_video.h"
#include "nucleu/live/vorbire.h"
#include "ui/theme.h"
#include "video_mpv.h"

#include <QAbstractButton>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class TestEcranCompletLiveCaptura : public QObject {
    Q_OBJECT

    MiniaturiTest m_;
    MediaTest& media_ = m_.media;
    VorbireMedia vm_ {media_};
    CaptareTacuta captare_;
    platforma::VideoMpv video_;
    QString dosar_ = QStringLiteral(OSTREL_BUILD_DIR "/tests/captura_ecran_complet");

    // The clip has no sound: this machine has no sound device.
    CameraPtr camera(const QString& id, const QJsonArray& caps = {u"talk"_s})
    {
        return Camera::fromJson(QJsonObject {
            {u"id"_s, id}, {u"nume"_s, u"Curte spate"_s}, {u"pb"_s, media_.baza()}, {u"tok"_s, MediaTest::token(id)},
            {u"tok_talk"_s, VorbireMedia::token(id)}, {u"caps"_s, caps},
            {u"mp4"_s, media_.adresa(id + u"-c1"_s, u"bucle=0&clip=avc_video"_s, u"stream.mp4"_s)}});
    }
    struct Ecran {
        std::unique_ptr<PlaybackScreen> ecran;
        QPointer<EcranCompletLive> vedere;
    };
    Ecran deschide(const CameraPtr& c)
    {
        ArgumentePlayback a;
        a.camera = c;
        a.live = true;
        a.ecranComplet = true;
        auto e = std::make_unique<PlaybackScreen>(a, nullptr, &m_.ceas);
        ui::buildTheme().aplica(e.get());
        e->resize(760, 428);
        auto* v = new EcranCompletLive(e->stare(), e.get());
        v->seteazaActiuni(e->pagina()->actiuni());
        v->setGeometry(0, 0, 760, 428);
        e->show();
        return {std::move(e), v};
    }
    bool salveaza(QWidget* w, const QString& nume)
    {
        QDir().mkpath(dosar_);
        return w->screen()->grabWindow(w->winId()).save(dosar_ + u'/' + nume);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == u"xcb", "runs on an X display");
        QVERIFY(m_.porneste());
        video_.initVideo();
        ServiciuVideo::configureaza(&video_);
        Vorbire::configureaza(&captare_);
    }
    void cleanupTestCase() { Vorbire::configureaza(nullptr); }

    // Full-screen live while talking: the picture plays, its start refreshed the thumbnail
    // once, and the talk badge shows.
    void liveCuVorbire()
    {
        Ecran e = deschide(camera(u"f1"_s));
        QVERIFY(QTest::qWaitForWindowExposed(e.ecran.get()));
        QVERIFY(e.vedere->livePlayer());
        QTRY_COMPARE_WITH_TIMEOUT(e.vedere->livePlayer()->situatie(), LivePlayer::Situatie::Reda, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(media_.snapuri(u"f1"_s), 1, 10000);
        QVERIFY(e.ecran->stare().ceasMiniaturaPornit());
        QTest::mouseClick(e.vedere->butonVorbire(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(e.ecran->stare().vorbire()->idVorbire().has_value(), 10000);
        QVERIFY(e.vedere->insignaVorbire());
        QCOMPARE(e.vedere->insignaVorbire()->text(), EcranCompletLive::textVorbesti);
        QTRY_VERIFY_WITH_TIMEOUT(e.vedere->livePlayer()->jucator()->cadreDesenate() > 10, 10000);
        // The player hands its bit rate on at its ticks, on the test's clock.
        QVERIFY(QTest::qWaitFor([&] {
            m_.ceas.avanseaza(1s);
            return e.vedere->bps().valoare() > 0;
        }, 10000));
        QVERIFY(e.vedere->insigna()->text().contains(u"SD · "_s));
        QVERIFY(salveaza(e.ecran.get(), u"live_vorbire.png"_s));
    }

    // A detection clip in full screen.
    void clip()
    {
        const QDateTime ora = m_.ceas.acum().addSecs(-600);
        QVERIFY(media_.ziua(u"f2"_s, ora.date().toString(u"yyyyMMdd"_s), {{0, 86400}}));
        Ecran e = deschide(camera(u"f2"_s, {u"talk"_s, u"playback"_s}));
        QVERIFY(QTest::qWaitForWindowExposed(e.ecran.get()));
        const EvenimentPtr ev = Eveniment::din(
            QJsonObject {{"id", 9}, {"ora", ora.toString(u"yyyy-MM-dd HH:mm:ss"_s)}, {"clasa", "persoana"},
                         {"clip", media_.adresa(u"f2-clip"_s, u"bucle=0&clip=avc_video"_s, u"stream.mp4"_s)}});
        QVERIFY(e.ecran->stare()._alegeDetectie(ev));
        QVERIFY(e.vedere->clip());
        QVERIFY(!e.vedere->livePlayer());
        // The clip's recording plays (its tick runs on the test's clock).
        QVERIFY(QTest::qWaitFor([&] {
            m_.ceas.avanseaza(250ms);
            return !media_.cereri(u"/pbapi/hls/"_s).isEmpty();
        }, 15000));
        for (int i = 0; i < 12; ++i) {
            m_.ceas.avanseaza(250ms);
            QTest::qWait(250);
        }
        QVERIFY(salveaza(e.ecran.get(), u"clip.png"_s));
    }
};

QTEST_MAIN(TestEcranCompletLiveCaptura)
#include "test_ecran_complet_live_captura.moc"
