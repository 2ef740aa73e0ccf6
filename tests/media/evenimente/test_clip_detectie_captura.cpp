// The detection clip under a real X display (Xvfb), with real players on the fake media
// service: a 2 × 2 grid with three cameras playing and one whose recorder says no; the same
// with the second camera enlarged; and the ended state. Each picture is saved in the build
// folder for a look; the checks: the playing cells' pictures move, the refusing cell shows its
// text, the enlarged camera fills the area, the ended state shows its two buttons.
#include "ceas_test.h"
#include "media_test.h"

#include "media/evenimente/celula_clip.h"
#include "media/evenimente/clip_detectie.h"
#include "nucleu/live/serviciu_video.h"
#include "ui/theme.h"
#include "video_mpv.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class TestClipDetectieCaptura : public QObject {
    Q_OBJECT
    MediaTest media_;
    platforma::VideoMpv video_;

    CameraPtr camera(const QString& id, const QString& nume)
    {
        return Camera::fromJson(QJsonObject {{"id", id}, {"nume", nume}, {"pb", media_.baza()},
                                             {"tok", MediaTest::token(id)}, {"caps", QJsonArray {"playback"}}});
    }
    static QImage poza(QWidget* w) { return w->screen()->grabWindow(w->winId()).toImage(); }
    static void salveaza(const QImage& i, const QString& nume)
    {
        const QString dosar = QStringLiteral(OSTREL_BUILD_DIR "/tests/captura_clip");
        QDir().mkpath(dosar);
        QVERIFY(i.save(dosar + u'/' + nume));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == u"xcb", "runs on an X display");
        QVERIFY(media_.porneste());
        video_.initVideo();
        ServiciuVideo::configureaza(&video_);
    }

    void grilaMarireSfarsit()
    {
        QVERIFY(media_.felCamera(u"c4"_s, u"refuza"_s));
        CeasTest ceas(QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC));
        const EvenimentPtr ev = Eveniment::din(QJsonObject {{"id", 9}, {"ora", "2026-03-02 09:00:08"},
                                                            {"camera", "c1"}, {"clasa", "persoana"}});
        auto clip = std::make_unique<ClipDetectie>(
            ArgumenteClip {.camere = {camera(u"c1"_s, u"Intrare principală"_s), camera(u"c2"_s, u"Curte spate"_s),
                                      camera(u"c3"_s, u"Parcare — latura de est, lângă poarta de marfă"_s),
                                      camera(u"c4"_s, u"Depozit"_s)},
                           .eveniment = ev, .inapoiLaLive = [] {}, .coloane = 2, .sunet = false},
            nullptr, &ceas, 0);
        ui::buildTheme().aplica(clip.get());
        clip->resize(800, 450);
        clip->show();
        QVERIFY(QTest::qWaitForWindowExposed(clip.get()));
        QTRY_VERIFY_WITH_TIMEOUT(!clip->pornire(), 20000);
        for (const ClipPtr& c : clip->clipuri()) {
            if (c->camera()->id() == u"c4")
                continue;
            QTRY_VERIFY_WITH_TIMEOUT(c->gata() && c->gata()->cadreDesenate() > 10, 20000);
        }
        auto* c4 = clip->findChild<CelulaClip*>(u"celula_c4"_s);
        QTRY_COMPARE(c4->textEroare(), u"Nu există înregistrare la această oră"_s);
        ceas.avanseaza(6s);
        QTest::qWait(300);
        // The first cell's picture moves.
        const QRect zona = clip->findChild<CelulaClip*>(u"celula_c1"_s)->geometry().adjusted(8, 8, -8, -30);
        const QImage primul = poza(clip.get());
        QTRY_VERIFY_WITH_TIMEOUT(poza(clip.get()).copy(zona) != primul.copy(zona), 10000);
        salveaza(poza(clip.get()), u"grila.png"_s);

        // The second camera enlarged by a double click on its cell.
        clip->dubluClic(QPointF(600, 100));
        QCOMPARE(clip->marit().value_or(QString()), u"c2"_s);
        QTRY_COMPARE(clip->findChild<CelulaClip*>(u"celula_c2"_s)->geometry(), clip->rect());
        QTest::qWait(400);
        salveaza(poza(clip.get()), u"marit.png"_s);

        // Back to the grid, and to the end of the clip.
        clip->dubluClic(QPointF(10, 100));
        ceas.avanseaza(15s);
        QVERIFY(clip->terminat());
        QTRY_VERIFY(clip->findChild<QPushButton*>(u"reiaClipul"_s)->isVisible());
        QVERIFY(clip->findChild<QPushButton*>(u"inapoiLiveFinal"_s)->isVisible());
        QTest::qWait(300);
        salveaza(poza(clip.get()), u"sfarsit.png"_s);
    }
};

QTEST_MAIN(TestClipDetectieCaptura)
#include "test_clip_detectie_captura.moc"
