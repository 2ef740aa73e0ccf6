// The camera screen's full-screen live and clip view, built on a screen's state on a navigator
// in an offscreen window, against the fake media service (its request, snapshot and talk
// logs) with a silent microphone and the test's clock:
// - the talk button only while live and when talk is possible (no "talk", no talk token or no
//   media address: none), the badge while the talk connects and while it runs, the crossed
//   microphone while talking, talk_stop on the second press;
// - the live start's thumbnail: one snapshot at the first start, one per 60 s while live, none
//   while recorded, none once the screen has gone;
// - the swipe: left opens the next camera, right the previous, in full screen and announced;
//   with one camera nothing happens;
// - "Ieși din ecranul complet" and "Înapoi"; a detection clip in place of the live picture,
//   without the status badge and with the exit button lower;
// - leaving live with "−10": the pan-tilt-zoom panel closes, the talk ends (talk_stop);
// - the screen closed while a talk start or a session start waits: no crash, the late session
//   dropped, no player left.
#include "captare_tacuta.h"
#include "fereastra_telefon.h"
#include "media_test.h"
#include "media_vorbire.h"
#include "miniaturi_test.h"

#include "ecrane/camera/actiuni_camera.h"
#include "ecrane/camera/ecran_complet_live.h"
#include "ecrane/camera/pagina_unica.h"
#include "ecrane/camera/playback_screen.h"
#include "media/evenimente/clip_detectie.h"
#include "media/live/live_player.h"
#include "nucleu/live/ecran_complet.h"
#include "nucleu/live/vorbire.h"
#include "nucleu/state.h"
#include "ui/eticheta_camera.h"
#include "ui/glisare.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class TestEcranCompletLive : public QObject {
    Q_OBJECT

    MiniaturiTest m_;          // the media service and the thumbnail cache on the test's clock
    MediaTest& media_ = m_.media;
    CeasTest& ceas_ = m_.ceas;
    VorbireMedia vm_ {media_};
    CaptareTacuta captare_;

    CameraPtr camera(const QString& id, const QJsonArray& caps = {u"talk"_s, u"audio"_s}, const QJsonObject& extra = {})
    {
        QJsonObject o {{u"id"_s, id}, {u"nume"_s, QString(u"Camera "_s + id)}, {u"pb"_s, media_.baza()},
                       {u"tok"_s, MediaTest::token(id)}, {u"tok_talk"_s, VorbireMedia::token(id)}, {u"caps"_s, caps},
                       {u"mp4"_s, media_.adresa(id, u"bucle=0"_s, u"stream.mp4"_s)}};
        for (auto i = extra.begin(); i != extra.end(); ++i)
            o.insert(i.key(), i.value());
        return Camera::fromJson(o);
    }

    // A screen on the navigator, with the view over it as the unified page will place it.
    struct Ecran {
        QPointer<PlaybackScreen> ecran;
        QPointer<EcranCompletLive> vedere;
        PlaybackScreenState_& stare() const { return ecran->stare(); }
    };
    Ecran deschide(FereastraTelefon& t, ArgumentePlayback a)
    {
        a.tz = 0;
        auto* e = new PlaybackScreen(a, nullptr, &ceas_);
        auto r = t.nav->push(ui::rutaPagina(e), false);
        Q_UNUSED(r);
        auto* v = new EcranCompletLive(e->stare(), e);
        v->seteazaActiuni(e->pagina()->actiuni());
        v->setGeometry(e->rect());
        v->show();
        v->raise();
        return {e, v};
    }
    Ecran deschideLive(FereastraTelefon& t, CameraPtr c, std::optional<QList<CameraPtr>> camere = std::nullopt)
    {
        ArgumentePlayback a;
        a.camera = std::move(c);
        a.live = true;
        a.camere = std::move(camere);
        return deschide(t, a);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_.porneste());
        Vorbire::configureaza(&captare_);
        QVERIFY(AppState::cameraUnica());
    }
    void cleanupTestCase() { Vorbire::configureaza(nullptr); }
    void cleanup() { live::_orient(false); }

    void butonVorbire_data()
    {
        QTest::addColumn<QJsonArray>("caps");
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<bool>("live");
        QTest::addColumn<bool>("buton");
        QTest::newRow("posibila") << QJsonArray {u"talk"_s} << QJsonObject {} << true << true;
        QTest::newRow("fara talk") << QJsonArray {u"audio"_s} << QJsonObject {} << true << false;
        QTest::newRow("fara token") << QJsonArray {u"talk"_s} << QJsonObject {{u"tok_talk"_s, u""_s}} << true << false;
        QTest::newRow("fara pb") << QJsonArray {u"talk"_s} << QJsonObject {{u"pb"_s, u""_s}} << true << false;
        QTest::newRow("inregistrat") << QJsonArray {u"talk"_s} << QJsonObject {} << false << false;
    }
    // The talk button only while live and when talk is possible; the status badge while live.
    void butonVorbire()
    {
        QFETCH(QJsonArray, caps);
        QFETCH(QJsonObject, extra);
        QFETCH(bool, live);
        FereastraTelefon t;
        QVERIFY(t.arata());
        ArgumentePlayback a;
        a.camera = camera(u"b1"_s, caps, extra);
        a.live = live;
        a.start = ceas_.acum().addSecs(-3600);
        Ecran e = deschide(t, a);
        QTEST(e.vedere->butonVorbire() != nullptr, "buton");
        QCOMPARE(e.vedere->insigna() != nullptr, live);
        QCOMPARE(e.vedere->livePlayer() != nullptr, live);
        QVERIFY(!e.vedere->insignaVorbire());
        if (live) {
            QCOMPARE(e.vedere->insigna()->text(), u"<span style=\"color:#3DDC97\">LIVE</span>"_s);
            // The bit rate follows the player's figure.
            e.vedere->bps().seteaza(2'500'000);
            QVERIFY(e.vedere->insigna()->text().contains(u"&nbsp;&nbsp;SD · "_s));
        }
        QCOMPARE(e.vedere->butonIesire()->toolTip(), u"Ieși din ecranul complet"_s);
        QCOMPARE(e.vedere->butonInapoi()->toolTip(), u"Înapoi"_s);
    }

    // The talk badge while connecting and while talking; the crossed microphone on the brand
    // red; a second press ends the talk.
    void vorbire()
    {
        QVERIFY(vm_.regula({{u"apel"_s, u"talk_start"_s}, {u"intarziere"_s, 1.0}, {u"ori"_s, 1}}));
        FereastraTelefon t;
        QVERIFY(t.arata());
        Ecran e = deschideLive(t, camera(u"v1"_s));
        QCOMPARE(e.vedere->butonVorbire()->toolTip(), u"Vorbește"_s);
        QTest::mouseClick(e.vedere->butonVorbire(), Qt::LeftButton);
        QVERIFY(e.vedere->insignaVorbire());
        QCOMPARE(e.vedere->insignaVorbire()->text(), EcranCompletLive::textSeConecteaza);
        QTRY_VERIFY_WITH_TIMEOUT(e.stare().vorbire()->idVorbire().has_value(), 10000);
        QCOMPARE(e.vedere->insignaVorbire()->text(), EcranCompletLive::textVorbesti);
        QCOMPARE(e.vedere->butonVorbire()->toolTip(), u"Închide vorbirea"_s);
        QTest::mouseClick(e.vedere->butonVorbire(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(vm_.cereri(u"talk_stop"_s).size(), 1, 10000);
        QTRY_VERIFY(!e.vedere->insignaVorbire());
        QCOMPARE(e.vedere->butonVorbire()->toolTip(), u"Vorbește"_s);
    }

    // One snapshot at the first live start, one per 60 s while live, none while recorded and
    // none once the screen has gone.
    void miniaturi()
    {
        FereastraTelefon t;
        QVERIFY(t.arata());
        Ecran e = deschideLive(t, camera(u"m1"_s));
        QVERIFY(!e.stare().ceasMiniaturaPornit());
        QCOMPARE(media_.snapuri(u"m1"_s), 0);
        // Each fetch is awaited to its end (the picture written): a fetch still running is not
        // doubled.
        int generatie = Miniaturi::i().generatie();
        const auto scrisa = [&generatie] {
            if (!QTest::qWaitFor([&generatie] { return Miniaturi::i().generatie() > generatie; }, 5000))
                return false;
            generatie = Miniaturi::i().generatie();
            return true;
        };
        e.stare()._livePornit();
        QVERIFY(scrisa());
        QCOMPARE(media_.snapuri(u"m1"_s), 1);
        QVERIFY(e.stare().ceasMiniaturaPornit());
        // A restart of the picture within 50 s asks nothing more (the cache's spacing).
        e.stare()._livePornit();
        for (int i = 2; i <= 3; ++i) {
            ceas_.avanseaza(60s);
            QVERIFY(scrisa());
            QCOMPARE(media_.snapuri(u"m1"_s), i);
        }
        // Recorded: the ticks do nothing.
        e.stare()._salt(-10);
        ceas_.avanseaza(0ms);
        QVERIFY(!e.stare().live());
        ceas_.avanseaza(60s);
        ceas_.avanseaza(60s);
        QTest::qWait(100);
        QCOMPARE(media_.snapuri(u"m1"_s), 3);
        // Live again: the same timer refreshes again.
        e.stare()._laLive();
        ceas_.avanseaza(60s);
        QVERIFY(scrisa());
        QCOMPARE(media_.snapuri(u"m1"_s), 4);
        // The screen gone: nothing more.
        delete e.ecran.data();
        ceas_.avanseaza(60s);
        ceas_.avanseaza(60s);
        QTest::qWait(100);
        QCOMPARE(media_.snapuri(u"m1"_s), 4);
    }

    // Left opens the next camera, right the previous, both in full screen and announced by
    // name; with one camera nothing happens.
    void glisare_data()
    {
        QTest::addColumn<int>("dx");
        QTest::addColumn<QString>("vecin");
        QTest::newRow("stanga") << -200 << u"g3"_s;
        QTest::newRow("dreapta") << 200 << u"g1"_s;
    }
    void glisare()
    {
        QFETCH(int, dx);
        FereastraTelefon t;
        QVERIFY(t.arata());
        const QList<CameraPtr> camere {camera(u"g1"_s), camera(u"g2"_s), camera(u"g3"_s)};
        Ecran e = deschideLive(t, camere[1], camere);
        e.stare()._pornesteEcranComplet(true);
        const int rute = t.nav->numarRute();
        trage(e.vedere->glisare(), dx);
        QTRY_VERIFY(!t.nav->inTranzitie());
        auto* nou = qobject_cast<PlaybackScreen*>(t.nav->rutaSus()->pagina());
        QVERIFY(nou);
        QVERIFY(nou != e.ecran.data());
        QCOMPARE(t.nav->numarRute(), rute);
        QTEST(nou->stare().camera()->id(), "vecin");
        QVERIFY(nou->stare().argumente().glisat);
        QVERIFY(nou->stare().fs());
        QVERIFY(nou->stare().live());
        QVERIFY(live::_esteLand());
        // The new screen's view announces the camera.
        auto* v = new EcranCompletLive(nou->stare(), nou);
        QVERIFY(v->eticheta());
        QCOMPARE(v->eticheta()->nume(), nou->stare().camera()->nume());

        // One camera: nothing happens.
        Ecran singur = deschideLive(t, camera(u"g9"_s), QList<CameraPtr> {camera(u"g9"_s)});
        QTRY_VERIFY(!t.nav->inTranzitie());
        const int inainte = t.nav->numarRute();
        trage(singur.vedere->glisare(), -200);
        QTest::qWait(50);
        QCOMPARE(t.nav->numarRute(), inainte);
        QCOMPARE(t.nav->rutaSus()->pagina(), singur.ecran.data());
    }

    // The exit button leaves the full screen; "Înapoi" pops the screen; a detection clip shows
    // without the status badge, the exit button lower; its back action returns to live.
    void butoaneSiClip()
    {
        FereastraTelefon t;
        QVERIFY(t.arata());
        Ecran e = deschideLive(t, camera(u"k1"_s));
        e.stare()._pornesteEcranComplet(true);
        const int sus = e.vedere->butonIesire()->y();
        const EvenimentPtr ev = Eveniment::din(QJsonObject {{"id", 7}, {"ora", "2026-03-02 09:58:00"}, {"clasa", "persoana"},
                                                            {"clip", media_.adresa(u"k1"_s, u"bucle=0"_s, u"stream.mp4"_s)}});
        QVERIFY(e.stare()._alegeDetectie(ev));
        QVERIFY(e.vedere->clip());
        QVERIFY(!e.vedere->livePlayer());
        QVERIFY(!e.vedere->insigna());
        QVERIFY(!e.vedere->butonVorbire());
        QVERIFY(e.vedere->butonIesire()->y() > sus);
        e.vedere->clip()->argumente().inapoiLaLive();
        QVERIFY(e.stare().live());
        QTRY_VERIFY(!e.vedere->clip());
        QVERIFY(e.vedere->livePlayer());
        QCOMPARE(e.vedere->butonIesire()->y(), sus);

        QTest::mouseClick(e.vedere->butonIesire(), Qt::LeftButton);
        QVERIFY(!e.stare().fs());
        QVERIFY(!live::_esteLand());
        const int rute = t.nav->numarRute();
        QTest::mouseClick(e.vedere->butonInapoi(), Qt::LeftButton);
        QTRY_COMPARE(t.nav->numarRute(), rute - 1);
        QTRY_VERIFY(!e.ecran);
    }

    // "−10" from live: the pad closes, the talk ends (talk_stop).
    void iesireDinLive()
    {
        FereastraTelefon t;
        QVERIFY(t.arata());
        Ecran e = deschideLive(t, camera(u"x1"_s, {u"talk"_s, u"ptz"_s}));
        ActiuniCamera* a = e.ecran->pagina()->actiuni();
        a->_comutaPtz();
        QVERIFY(a->ptzDeschis());
        QTest::mouseClick(e.vedere->butonVorbire(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(e.stare().vorbire()->idVorbire().has_value(), 10000);
        const qsizetype opriri = vm_.cereri(u"talk_stop"_s).size();

        e.stare()._salt(-10);
        ceas_.avanseaza(0ms);
        QVERIFY(!e.stare().live());
        QVERIFY(!a->ptzDeschis());
        QTRY_COMPARE_WITH_TIMEOUT(vm_.cereri(u"talk_stop"_s).size(), opriri + 1, 10000);
        QTRY_VERIFY(!e.stare().vorbire()->idVorbire());
        QVERIFY(!e.vedere->livePlayer());
        QVERIFY(!e.vedere->butonVorbire());
        QVERIFY(!e.vedere->insigna());
    }

    // The screen closed while a talk start waits, and while a session start waits: nothing
    // breaks, the late talk is stopped, the late session dropped, no player stays.
    void inchisInAsteptare()
    {
        QVERIFY(vm_.regula({{u"apel"_s, u"talk_start"_s}, {u"cam"_s, u"w1"_s}, {u"intarziere"_s, 1.0}, {u"ori"_s, 1}}));
        {
            FereastraTelefon t;
            QVERIFY(t.arata());
            Ecran e = deschideLive(t, camera(u"w1"_s));
            QTest::mouseClick(e.vedere->butonVorbire(), Qt::LeftButton);
            QVERIFY(e.vedere->insignaVorbire());
            delete e.ecran.data();
            QVERIFY(!e.vedere);
        }
        QTRY_VERIFY_WITH_TIMEOUT([&] {
            for (const QJsonValue& v : vm_.cereri(u"talk_stop"_s))
                if (v[u"parametri"_s][u"t"_s].toString() == VorbireMedia::token(u"w1"_s))
                    return true;
            return false;
        }(), 10000);

        QVERIFY(media_.ziua(u"w2"_s, ceas_.acum().date().toString(u"yyyyMMdd"_s), {{0, 86400}}));
        QVERIFY(media_.regula({{u"cale"_s, u"/pbapi/create"_s}, {u"intarziere"_s, 1.0}, {u"ori"_s, 1}}));
        FereastraTelefon t;
        QVERIFY(t.arata());
        Ecran e = deschideLive(t, camera(u"w2"_s, {u"talk"_s, u"playback"_s}));
        const auto createW2 = [this] {
            qsizetype n = 0;
            for (const QJsonValue& v : media_.cereri(u"/pbapi/create"_s))
                n += v[u"parametri"_s][u"cam"_s].toString() == u"w2"_s;
            return n;
        };
        e.stare()._salt(-10);
        ceas_.avanseaza(0ms);
        QTRY_VERIFY_WITH_TIMEOUT(createW2() >= 1, 10000);
        // Earlier screens' late sessions may be dropped meanwhile: this one's drop comes after.
        QTest::qWait(200);
        const qsizetype drop = media_.cereri(u"/pbapi/drop"_s).size();
        delete e.ecran.data();
        QTRY_VERIFY_WITH_TIMEOUT(media_.cereri(u"/pbapi/drop"_s).size() > drop, 10000);
        QTest::qWait(100);
        QVERIFY(!t.nav->findChild<LivePlayer*>());
    }

private:
    void trage(QWidget* g, int dx)
    {
        QWidget* imagine = static_cast<ui::Glisare*>(g)->copil();
        const QPoint start(imagine->width() / 2, imagine->height() / 2);
        QTest::mousePress(imagine, Qt::LeftButton, {}, start);
        for (int i = 1; i <= 8; ++i) {
            ceas_.avanseaza(25ms);
            QTest::mouseMove(imagine, start + QPoint(dx * i / 8, 0));
        }
        QTest::mouseRelease(imagine, Qt::LeftButton, {}, start + QPoint(dx, 0));
        QCoreApplication::processEvents();
        ceas_.avanseaza(400ms);
    }
};

QTEST_MAIN(TestEcranCompletLive)
#include "test_ecran_complet_live.moc"
