// The stand-in of the "Activitate" page over the local demo's account, signed in as the
// README's run command does (the demo backend and the demo's media service as children on the
// loopback address), on the run's X display: the demo's detections are listed with "Clip
// sincron"; the clip of one takes the event's camera first and three more of its place; the
// button opens the clip in a dialog window, where the demo's recordings play (the picture is
// saved in the build folder); "Înapoi la live" closes the window.

#include "demo_sesiune.h"
#include "media_test.h"

#include "desktop/evenimente/detectii_recente_pc.h"
#include "desktop/fereastra_pc.h"
#include "desktop/tema_pc.h"
#include "media/evenimente/clip_detectie.h"
#include "nucleu/inregistrari/client_media.h"
#include "nucleu/live/serviciu_video.h"
#include "nucleu/state.h"
#include "ui/navigator.h"
#include "video_mpv.h"

#include <QDir>
#include <QScreen>

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class TestActivitateProvizorieDemo : public QObject {
    Q_OBJECT
    MediaTest media_;
    DemoBackend demo_;
    platforma::VideoMpv video_;
    std::unique_ptr<AppState> stare_;

private Q_SLOTS:
    void initTestCase()
    {
        inregistrari::ClientMedia::seteazaTermene({.apel = 3000ms, .cloud = 3000ms, .control = 3000ms});
        QVERIFY(media_.porneste(QStringLiteral("avc_aac"), true));
        video_.initVideo();
        ServiciuVideo::configureaza(&video_);
        QVERIFY(pornesteDemo(demo_, media_.baza()));
        stare_ = intraInDemo();
        QVERIFY(stare_);
    }
    void cleanupTestCase() { stare_.reset(); }

    void clipulUneiDetectii()
    {
        QWidget fereastra;
        fereastra.resize(1360, 860);
        P::tema().aplica(&fereastra);
        auto* nav = new ui::Navigator;
        auto* l = new QVBoxLayout(&fereastra);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(nav);
        nav->seteazaPrincipal();
        QPointer<DetectiiRecentePC> pagina = new DetectiiRecentePC(*stare_);
        (void)nav->push(ui::rutaPagina(pagina), false);
        fereastra.show();
        QTRY_VERIFY_WITH_TIMEOUT(!pagina->evenimente().isEmpty(), 10000);

        // The newest detection of the demo, with its button.
        const EvenimentPtr ev = pagina->evenimente().first();
        QPushButton* b = nullptr;
        QTRY_VERIFY((b = pagina->findChild<QPushButton*>(u"clip_"_s + QString::number(ev->id()))));
        const QList<CameraPtr> camere = DetectiiRecentePC::camerePentru(*ev, stare_->camere());
        QVERIFY(!camere.isEmpty() && camere.size() <= 4);
        QCOMPARE(camere.first()->id(), ev->camera());
        for (const CameraPtr& c : camere)
            QCOMPARE(c->loc(), camere.first()->loc());

        QTest::mouseClick(b, Qt::LeftButton);
        QPointer<ClipDetectie> clip;
        QTRY_VERIFY((clip = nav->findChild<ClipDetectie*>()));
        QCOMPARE(clip->clipuri().size(), camere.size());
        QCOMPARE(clip->coloane(), camere.size() > 1 ? 2 : 1);
        // The demo's recordings play in every cell.
        QTRY_VERIFY_WITH_TIMEOUT(!clip->pornire(), 20000);
        for (const ClipPtr& c : clip->clipuri()) {
            QVERIFY2(!c->eroare(), qPrintable(c->eroare().value_or(QString())));
            QTRY_VERIFY_WITH_TIMEOUT(c->gata() && c->gata()->cadreDesenate() > 5, 20000);
        }
        QTest::qWait(500);
        const QString dosar = QStringLiteral(OSTREL_BUILD_DIR "/tests/captura_clip");
        QDir().mkpath(dosar);
        QVERIFY(fereastra.screen()->grabWindow(fereastra.winId()).save(dosar + u"/activitate_demo.png"_s));
        // The top "Înapoi la live" closes the window while the clip plays.
        auto* inapoi = clip->findChild<QPushButton*>(u"inapoiLive"_s);
        QTRY_VERIFY(inapoi->isVisible());
        QTest::mouseClick(inapoi, Qt::LeftButton);
        QTRY_VERIFY(!clip);
    }
};

QTEST_MAIN(TestActivitateProvizorieDemo)
#include "test_detectii_recente_demo.moc"
