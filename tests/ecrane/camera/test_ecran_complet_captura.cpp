// The full-screen layout under a real X display (Xvfb): one of the local demo's recorded days
// played by a real player in a screen opened in full screen, with the panel up over the video.
// The window's picture is saved for a look (build folder, tests/captura_playback/) and checked
// to hold a moving picture above the panel.
#include "ceas_test.h"
#include "media_test.h"

#include "ecrane/camera/pagina_unica.h"
#include "ecrane/camera/ecran_complet.h"
#include "ecrane/camera/playback_screen.h"
#include "nucleu/live/ecran_complet.h"
#include "nucleu/live/serviciu_video.h"
#include "ui/theme.h"
#include "video_mpv.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

class TestEcranCompletCaptura : public QObject {
    Q_OBJECT
    platforma::VideoMpv video_;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == u"xcb", "runs on an X display");
        video_.initVideo();
        ServiciuVideo::configureaza(&video_);
    }

    void panouPesteInregistrare()
    {
        MediaTest demo;
        QVERIFY(demo.porneste(u"avc_aac"_s, true));
        ArgumentePlayback a;
        a.camera = Camera::fromJson(QJsonObject {{"id", "cam-1"}, {"nume", "Intrare principală"}, {"pb", demo.baza()},
                                                 {"tok", "democam1"}, {"on", true},
                                                 {"caps", QJsonArray {"playback", "audio"}}});
        a.tz = 7200;
        CeasTest ceas(QDateTime::currentDateTimeUtc());
        a.start = ceas.acum().addSecs(7200 - 3600);
        a.ecranComplet = true;
        auto ecran = std::make_unique<PlaybackScreen>(a, nullptr, &ceas);
        ui::buildTheme().aplica(ecran.get());
        ecran->resize(960, 540);
        ecran->show();
        QVERIFY(QTest::qWaitForWindowExposed(ecran.get()));
        PlaybackScreenState_& s = ecran->stare();
        QTRY_VERIFY_WITH_TIMEOUT(s.zi().segmente().has_value() && !s.zi().segmente()->isEmpty(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(s.player() && !s.seIncarca() && s.player()->jucator()->cadreDesenate() > 10, 30000);
        EcranComplet* fs = ecran->pagina()->cadruComplet();
        QVERIFY(fs);
        QTRY_VERIFY(fs->baraVizibila() && fs->panou()->pos() == fs->pozitiePanou(true));

        const QRect video(0, 0, fs->width(), fs->panou()->y());
        const auto grab = [&] { return ecran->screen()->grabWindow(ecran->winId()).toImage(); };
        const QImage primul = grab();
        QTRY_VERIFY_WITH_TIMEOUT(grab().copy(video) != primul.copy(video), 10000);
        const QImage captura = grab();
        const QString dosar = QStringLiteral(OSTREL_BUILD_DIR "/tests/captura_playback");
        QDir().mkpath(dosar);
        QVERIFY(captura.save(dosar + u"/ecran_complet.png"_s));
        live::_orient(false);
    }
};

QTEST_MAIN(TestEcranCompletCaptura)
#include "test_ecran_complet_captura.moc"
