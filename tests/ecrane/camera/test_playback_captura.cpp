// The camera screen's unified page with a recording playing, under a real X display
// (Xvfb): the fake media service's recorded day played by a real player; the window's picture
// is saved for a look and checked to hold a moving picture in the 16:9 box (two grabs apart
// differ inside the box, and the box is not black); one of the local demo's recorded days, and
// the demo's cloud camera playing a cloud file in a gap of its recorder.
#include "banc_redare.h"

#include "ecrane/camera/playback_screen.h"
#include "ecrane/camera/pagina_unica.h"
#include "nucleu/live/serviciu_video.h"
#include "ui/incarcare.h"
#include "ui/theme.h"
#include "video_mpv.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The share of pixels of `a` inside `zona` that are not near black.
double parteNeagra(const QImage& a, const QRect& zona)
{
    qint64 negri = 0, toti = 0;
    for (int y = zona.top(); y <= zona.bottom(); y += 2)
        for (int x = zona.left(); x <= zona.right(); x += 2) {
            const QColor c = a.pixelColor(x, y);
            negri += c.red() + c.green() + c.blue() < 40;
            ++toti;
        }
    return toti ? double(negri) / double(toti) : 1.0;
}

} // namespace

class TestPlaybackCaptura : public QObject {
    Q_OBJECT
    MediaTest media_;
    platforma::VideoMpv video_;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == u"xcb", "runs on an X display");
        QVERIFY(media_.porneste());
        video_.initVideo();
        ServiciuVideo::configureaza(&video_);
    }

    void redaInPrezentare()
    {
        const QString id = u"c1"_s;
        QVERIFY(media_.ziua(id, u"20260302"_s, {{0, 86400}}));
        ArgumentePlayback a;
        a.camera = Camera::fromJson(QJsonObject {{"id", id}, {"nume", "Curte spate"}, {"pb", media_.baza()},
                                                 {"tok", MediaTest::token(id)}, {"on", true},
                                                 {"caps", QJsonArray {"playback"}}});
        a.start = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
        a.tz = 7200;
        CeasTest ceas(QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC));
        auto ecran = std::make_unique<PlaybackScreen>(a, nullptr, &ceas);
        ui::buildTheme().aplica(ecran.get());
        ecran->resize(420, 560);
        ecran->show();
        QVERIFY(QTest::qWaitForWindowExposed(ecran.get()));
        PlaybackScreenState_& s = ecran->stare();
        QTRY_VERIFY_WITH_TIMEOUT(s.player() && !s.seIncarca(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(s.player()->jucator()->cadreDesenate() > 10, 20000);

        QWidget* cutie = ecran->pagina()->cutie();
        const QRect zona(cutie->mapTo(ecran.get(), QPoint(0, 0)), cutie->size());
        QVERIFY(zona.width() > 300 && zona.height() > 150);
        const auto ecranAcum = [&] { return ecran->screen()->grabWindow(ecran->winId()).toImage(); };
        const QImage primul = ecranAcum();
        QTRY_VERIFY_WITH_TIMEOUT(ecranAcum().copy(zona) != primul.copy(zona), 10000);
        const QImage captura = ecranAcum();
        const QString dosar = QStringLiteral(OSTREL_BUILD_DIR "/tests/captura_playback");
        QDir().mkpath(dosar);
        QVERIFY(captura.save(dosar + u"/redare.png"_s));
        QVERIFY2(parteNeagra(captura, zona.adjusted(4, 4, -4, -4)) < 0.5, "the box shows a picture");
        QVERIFY(!ecran->pagina()->spinner()->isVisible());
    }

    // The local demo's recorded day: the demo's entrance camera an hour ago on its own clock
    // (the demo's media service and the system clock, as the demo runs).
    void redaZiuaDemo()
    {
        MediaTest demo;
        QVERIFY(demo.porneste(QStringLiteral("avc_aac"), true));
        ArgumentePlayback a;
        a.camera = Camera::fromJson(QJsonObject {{"id", "cam-1"}, {"nume", "Intrare principală"}, {"pb", demo.baza()},
                                                 {"tok", "democam1"}, {"on", true}, {"caps", QJsonArray {"playback"}}});
        a.tz = 7200;
        a.start = QDateTime::currentDateTimeUtc().addSecs(7200 - 3600);
        auto ecran = std::make_unique<PlaybackScreen>(a);
        ui::buildTheme().aplica(ecran.get());
        ecran->resize(420, 560);
        ecran->show();
        PlaybackScreenState_& s = ecran->stare();
        QTRY_VERIFY_WITH_TIMEOUT(s.zi().segmente().has_value() && !s.zi().segmente()->isEmpty(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(s.player() && !s.seIncarca() && s.player()->jucator()->cadreDesenate() > 10, 30000);
        QVERIFY(!s.eroare());
        QVERIFY(s.sesiune().has_value());
        const QString dosar = QStringLiteral(OSTREL_BUILD_DIR "/tests/captura_playback");
        QDir().mkpath(dosar);
        QVERIFY(ecran->screen()->grabWindow(ecran->winId()).save(dosar + u"/demo.png"_s));
    }

    // The demo's cloud camera (the shop's, whose unreliable recorder the cloud covers for):
    // yesterday, a second in a gap of its recorder plays the cloud file that covers it.
    void redaCloudDemo()
    {
        MediaTest demo;
        QVERIFY(demo.porneste(QStringLiteral("avc_aac"), true));
        ArgumentePlayback a;
        a.camera = Camera::fromJson(QJsonObject {{"id", "isup_mg01_1"}, {"nume", "Casa de marcat"}, {"pb", demo.baza()},
                                                 {"tok", "demoisupmg011"}, {"on", true}, {"caps", QJsonArray {"playback"}}});
        a.tz = 7200;
        const QDateTime ieri = QDateTime::currentDateTimeUtc().addSecs(7200).addDays(-1);
        a.start = QDateTime(ieri.date(), QTime(12, 0), Qt::UTC);
        auto ecran = std::make_unique<PlaybackScreen>(a);
        ui::buildTheme().aplica(ecran.get());
        ecran->resize(420, 560);
        ecran->show();
        PlaybackScreenState_& s = ecran->stare();
        QTRY_VERIFY_WITH_TIMEOUT(s.zi().segmente().has_value() && !s.zi().cloud().isEmpty(), 20000);
        // The middle of a cloud file of the recorder's gaps, outside every segment.
        std::optional<inregistrari::SegmentCloud> fisier;
        int secunda = 0;
        for (const auto& c : s.zi().cloud()) {
            const int m = (c.de + c.pana) / 2;
            const bool inSegment = std::any_of(s.zi().segmente()->begin(), s.zi().segmente()->end(),
                                               [m](const inregistrari::Interval& i) { return i.de - 2 <= m && m < i.pana; });
            if (c.fel == inregistrari::felCloud && !inSegment && s.zi().vederi()._cloudLa(m) == c) {
                fisier = c;
                secunda = m;
                break;
            }
        }
        QVERIFY(fisier);
        // A seek would move it onto the recorder's time: the second is placed as it stands.
        pornesteLaSecunda(s, secunda);
        QTRY_VERIFY_WITH_TIMEOUT(s.peCloud() && s.player() && !s.seIncarca() && s.player()->jucator()->cadreDesenate() > 10,
                                 30000);
        QVERIFY(!s.eroare());
        QCOMPARE(s.secStart(), fisier->de);
        QVERIFY(s.secunda() >= secunda);
        QCOMPARE(int(s.motivCloud()), int(PlaybackScreenState_::MotivCloud::FaraInregistrare));
        QVERIFY(s.adresa().endsWith(fisier->fisier + u".mp4"_s));
        const QString dosar = QStringLiteral(OSTREL_BUILD_DIR "/tests/captura_playback");
        QDir().mkpath(dosar);
        QVERIFY(ecran->screen()->grabWindow(ecran->winId()).save(dosar + u"/demo_cloud.png"_s));
    }
};

QTEST_MAIN(TestPlaybackCaptura)
#include "test_playback_captura.moc"
