// The full-screen layout of the camera screen and its auto-hiding panel, offscreen, against the
// fake media service with real libmpv players and the test's clock: built directly around a
// plain video area on a screen's state, and through the screen's own "Ecran complet".
// - a press anywhere shows the panel and starts 4 s; a drag of the bar keeps it up until 4 s
//   after the drag ends, and a timer that fires during the drag changes nothing;
// - a press on play/pause shows the panel and pauses or resumes the recording;
// - a screen opened in full screen shows the panel, which hides 4 s after the first frame;
// - under reduced motion the panel fades in place instead of sliding;
// - the page fills the navigator's page; "Înapoi" closes the screen;
// - the speed button's cycle, the sound button only with "audio", the title;
// - the page or the screen gone while the timer runs: nothing happens when it would fire.
#include "banc_redare.h"
#include "fereastra_telefon.h"

#include "ecrane/camera/pagina_unica.h"
#include "ecrane/camera/ecran_complet.h"
#include "ecrane/camera/playback_screen.h"
#include "ecrane/inregistrari/linie_timp.h"
#include "nucleu/live/ecran_complet.h"
#include "nucleu/setari.h"
#include "ui/glisare.h"

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class TestEcranComplet : public QObject, protected BancRedare {
    Q_OBJECT
    std::unique_ptr<EcranComplet> pagina_;

    // A full-screen page around a plain video area on the state of the open screen.
    EcranComplet* pagina()
    {
        auto* video = new QWidget;
        video->setObjectName(u"video"_s);
        video->setMinimumSize(10, 10);
        pagina_ = std::make_unique<EcranComplet>(stare(), video);
        pagina_->resize(800, 450);
        pagina_->show();
        if (!QTest::qWaitForWindowExposed(pagina_.get()))
            return nullptr;
        QCoreApplication::processEvents();
        return pagina_.get();
    }
    static QAbstractButton* buton(QWidget* w, const QString& nume) { return w->findChild<QAbstractButton*>(nume); }
    void avanseaza(std::chrono::milliseconds cat) { ceas_->avanseaza(cat); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(pornesteBanc()); }
    void init() { QVERIFY(reseteazaBanc()); }
    void cleanup()
    {
        pagina_.reset();
        inchideEcranul();
        live::_orient(false);
    }

    void apasareaSiTragereaTinPanoul()
    {
        deschide(camera(u"c1"_s));
        EcranComplet* p = pagina();
        QVERIFY(p);
        // A fresh page shows its panel after the first frame, with 4 s to go.
        QVERIFY(p->baraVizibila());
        QVERIFY(p->temporizatorActiv());
        avanseaza(3999ms);
        QVERIFY(p->baraVizibila());
        avanseaza(1ms);
        QVERIFY(!p->baraVizibila());
        QTRY_VERIFY(p->panou()->isHidden());

        // A press on the video brings it back; it slides up to the bottom edge.
        QTest::mouseClick(p->findChild<QWidget*>(u"video"_s), Qt::LeftButton, {}, QPoint(200, 100));
        QVERIFY(p->baraVizibila());
        QTRY_COMPARE(p->panou()->pos(), p->pozitiePanou(true));
        QCOMPARE(p->panou()->width(), p->width());
        avanseaza(3s);
        QTest::mouseClick(p->findChild<QWidget*>(u"video"_s), Qt::LeftButton, {}, QPoint(10, 10));
        avanseaza(3s);
        QVERIFY2(p->baraVizibila(), "a second press restarts the 4 s");
        avanseaza(1s);
        QVERIFY(!p->baraVizibila());

        // A drag of the bar: shown while it lasts, 4 s more after it ends.
        LinieTimp* bara = p->linie();
        QTest::mouseClick(p->findChild<QWidget*>(u"video"_s), Qt::LeftButton);
        QVERIFY(p->baraVizibila());
        const int inainte = stare().secunda();
        const QPoint m(bara->width() / 2, 50);
        QTest::mousePress(bara, Qt::LeftButton, {}, m);
        QTest::mouseMove(bara, m + QPoint(40, 0));
        QTest::mouseMove(bara, m + QPoint(80, 0));
        QVERIFY(stare().tras());
        QVERIFY2(!p->temporizatorActiv(), "the drag cancels the hide timer");
        QVERIFY(stare().secunda() < inainte);
        avanseaza(10s);
        QVERIFY(p->baraVizibila());
        // A show during the drag (another press) starts a timer; when it fires, nothing changes.
        p->_arataBara();
        avanseaza(4s);
        QVERIFY(p->baraVizibila());
        QTest::mouseRelease(bara, Qt::LeftButton, {}, m + QPoint(80, 0));
        QVERIFY(!stare().tras());
        QVERIFY(p->temporizatorActiv());
        avanseaza(3999ms);
        QVERIFY(p->baraVizibila());
        avanseaza(1ms);
        QVERIFY(!p->baraVizibila());
    }

    void miscareRedusaEstompeaza()
    {
        Setari::seteaza(u"ui/miscare_redusa"_s, u"1"_s);
        deschide(camera(u"c1"_s));
        EcranComplet* p = pagina();
        QVERIFY(p);
        avanseaza(4s);
        QVERIFY(!p->baraVizibila());
        auto* ef = qobject_cast<QGraphicsOpacityEffect*>(p->panou()->graphicsEffect());
        QVERIFY(ef);
        QCOMPARE(p->panou()->pos(), p->pozitiePanou(true));
        QTRY_VERIFY(p->panou()->isHidden());
        QCOMPARE(ef->opacity(), 0.0);
        QTest::mouseClick(p->zonaVideo(), Qt::LeftButton);
        QVERIFY(p->panou()->isVisible());
        QTRY_COMPARE(ef->opacity(), 1.0);
        QCOMPARE(p->panou()->pos(), p->pozitiePanou(true));
        Setari::seteaza(u"ui/miscare_redusa"_s, u"0"_s);
    }

    void playPauzaArataSiComuta()
    {
        QVERIFY(media_.ziua(u"c1"_s, kZi, {{0, 86400}}));
        deschide(camera(u"c1"_s));
        QTRY_VERIFY_WITH_TIMEOUT(stare().player() && !stare().seIncarca(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(stare().player()->jucator()->stare().reda, 20000);
        EcranComplet* p = pagina();
        QVERIFY(p);
        QAbstractButton* play = buton(p, u"playPauza"_s);
        QTRY_COMPARE(play->toolTip(), u"Pauză"_s);
        avanseaza(3s);
        QTest::mouseClick(play, Qt::LeftButton);
        QTRY_COMPARE(play->toolTip(), u"Redă"_s);
        QVERIFY(!stare().player()->jucator()->stare().reda);
        avanseaza(3s);
        QVERIFY2(p->baraVizibila(), "the press on play restarted the 4 s");
        QTest::mouseClick(play, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(stare().player() && stare().player()->jucator()->stare().reda, 20000);
        QTRY_COMPARE(play->toolTip(), u"Pauză"_s);
    }

    void deschisInEcranComplet()
    {
        ArgumentePlayback a;
        a.camera = camera(u"c1"_s);
        a.start = kLa9;
        a.tz = 7200;
        a.ecranComplet = true;
        a.camere = QList<CameraPtr> {a.camera, camera(u"c2"_s)};
        ecran_ = std::make_unique<PlaybackScreen>(a, nullptr, ceas_.get());
        ecran_->resize(420, 600);
        QPointer<EcranComplet> p = ecran_->pagina()->cadruComplet();
        QVERIFY(p);
        QVERIFY(p->baraVizibila());
        QVERIFY2(!p->temporizatorActiv(), "nothing runs before the first frame");
        ecran_->show();
        QVERIFY(QTest::qWaitForWindowExposed(ecran_.get()));
        QTRY_VERIFY(p->temporizatorActiv());
        QCOMPARE(p->geometry(), ecran_->pagina()->rect());
        QVERIFY(p->zonaVideo() == ecran_->pagina()->cutie());
        // The swipe names the neighbour through the screen's action row (a drag to the left
        // shows the next camera's label).
        QVERIFY(!p->glisare()->zonaEticheta(-120).isEmpty());
        avanseaza(4s);
        QVERIFY(!p->baraVizibila());

        // Leaving full screen gives the box back to the page; entering it again shows the panel.
        QTest::mouseClick(p->zonaVideo(), Qt::LeftButton);
        QVERIFY(p->baraVizibila());
        QTest::mouseClick(buton(p, u"iesireEcranComplet"_s), Qt::LeftButton);
        QVERIFY(!stare().fs());
        QTRY_VERIFY(!p);
        QVERIFY(!ecran_->pagina()->cadruComplet());
        QVERIFY(ecran_->pagina()->cutie()->isVisible());
        QTest::mouseClick(buton(ecran_.get(), u"ecranComplet"_s), Qt::LeftButton);
        QVERIFY(stare().fs());
        p = ecran_->pagina()->cadruComplet();
        QVERIFY(p);
        QVERIFY(p->baraVizibila());
        QTRY_VERIFY(p->temporizatorActiv());
        QVERIFY(ecran_->pagina()->cutie()->isVisible());
    }

    void umplePaginaSiInapoiInchide()
    {
        FereastraTelefon t;
        QVERIFY(t.arata());
        ArgumentePlayback a;
        a.camera = camera(u"c1"_s);
        a.start = kLa9;
        a.tz = 7200;
        a.ecranComplet = true;
        QPointer<PlaybackScreen> e = new PlaybackScreen(a, nullptr, ceas_.get());
        auto r = t.nav->push(ui::rutaPagina(e), false);
        Q_UNUSED(r);
        QPointer<EcranComplet> p = e->pagina()->cadruComplet();
        QVERIFY(p);
        QTRY_VERIFY(p->isVisible());
        QTRY_COMPARE(p->size(), t.nav->size());
        QTRY_VERIFY(p->temporizatorActiv());
        QTest::mouseClick(buton(p, u"inapoi"_s), Qt::LeftButton);
        QTRY_VERIFY(!e);
        QVERIFY(!p);
        avanseaza(5s);
    }

    void butoaneleRandului()
    {
        deschide(camera(u"c1"_s));
        EcranComplet* p = pagina();
        QVERIFY(p);
        QCOMPARE(p->findChild<QLabel*>(u"titluEcranComplet"_s)->toolTip(), u"Curte c1 · Azi, 2 mar 2026"_s);
        QCOMPARE(p->findChild<QLabel*>(u"oraEcranComplet"_s)->text(), u"09:00:00"_s);

        QAbstractButton* v = buton(p, u"viteza"_s);
        QCOMPARE(v->text(), u"1×"_s);
        for (const QString& t : {u"2×"_s, u"4×"_s, u"8×"_s, u"0.5×"_s, u"1×"_s}) {
            QTest::mouseClick(v, Qt::LeftButton);
            QCOMPARE(v->text(), t);
        }
        QCOMPARE(stare().viteza(), 1.0);

        QAbstractButton* sunet = buton(p, u"sunet"_s);
        QVERIFY(sunet);
        QCOMPARE(sunet->toolTip(), u"Oprește sunetul"_s);
        QTest::mouseClick(sunet, Qt::LeftButton);
        QVERIFY(stare().mut());
        QCOMPARE(sunet->toolTip(), u"Pornește sunetul"_s);

        // The bar reads the day's shared views and the screen's span; its zoom sets the span.
        const LinieTimp::Date& d = p->linie()->date();
        QVERIFY(d.goluri == stare().zi().vederi()._goluri());
        QVERIFY(d.marcaje == stare().zi().vederi()._toateMarcajele());
        QCOMPARE(d.vizibil, stare().interval());
        const auto zoom = d.laZoom;
        zoom(3600);
        QCOMPARE(stare().interval(), 3600.0);
        QCOMPARE(p->linie()->date().vizibil, 3600.0);

        QTest::mouseClick(buton(p, u"inainte10"_s), Qt::LeftButton);
        avanseaza(0ms);
        QCOMPARE(stare().secunda(), 32410);

        // Without "audio" there is no sound button.
        pagina_.reset();
        inchideEcranul();
        CameraPtr mut = Camera::fromJson(QJsonObject {{"id", "c2"}, {"nume", "Poartă"}, {"pb", media_.baza()},
                                                      {"tok", MediaTest::token(u"c2"_s)}, {"on", true},
                                                      {"caps", QJsonArray {"playback"}}});
        deschide(mut);
        p = pagina();
        QVERIFY(p);
        QVERIFY(!buton(p, u"sunet"_s));
        QVERIFY(buton(p, u"iesireEcranComplet"_s));
    }

    void plecatInaintesaExpire()
    {
        // The page goes while its timer runs: the timer goes with it; the state's show is harmless.
        deschide(camera(u"c1"_s));
        EcranComplet* p = pagina();
        QVERIFY(p);
        QVERIFY(p->temporizatorActiv());
        const qsizetype inainte = ceas_->asteptari().size();
        pagina_.reset();
        QCOMPARE(ceas_->asteptari().size(), inainte - 1);
        stare()._pornesteEcranComplet(true);
        avanseaza(5s);

        // A page gone before its first frame is handled: the queued show finds nothing.
        auto* video = new QWidget;
        auto* q = new EcranComplet(stare(), video);
        q->show();
        delete q;
        QCoreApplication::processEvents();

        // The whole screen goes while the timer runs.
        pagina();
        QVERIFY(pagina_->temporizatorActiv());
        ecran_.reset();
        pagina_.reset();
        QVERIFY(ceas_->asteptari().isEmpty());
        avanseaza(5s);
    }
};

QTEST_MAIN(TestEcranComplet)
#include "test_ecran_complet.moc"
