// The classic live screen's talk, panel and returns, offscreen against the fake media service
// (talk calls included) with a silent microphone: talk turns a muted camera's sound on, shows
// the banner and the tile's states and tells the device on a second press and when the screen
// closes; the shortcuts and the visibility card by capability (a table); a detection replaces
// the player by its clip and "Înapoi la live" brings a new player; the recordings screen's
// return resumes live only if it had been playing; settings answering true restart the player;
// the system interface mode is requested once per change.
#include "ecrane/camera/playback_screen.h"
#include "ecrane/echipamente/vizibilitate_card.h"
#include "ecrane/evenimente/evenimente_screen.h"
#include "ecrane/evenimente/flux_evenimente.h"
#include "ecrane/inlocuitoare/ecrane_altele.h"
#include "ecrane/live/live_screen.h"
#include "media/evenimente/clip_detectie.h"
#include "media/live/live_player.h"
#include "media/live/unelte.h"
#include "captare_tacuta.h"
#include "media_vorbire.h"
#include "nucleu/live/ecran_complet.h"
#include "nucleu/live/vorbire.h"
#include "nucleu/state.h"
#include "ui/blocuri.h"
#include "ui/navigator.h"

#include <QJsonArray>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::Literals::StringLiterals;

class TestLiveScreenPanou : public QObject {
    Q_OBJECT

    MediaTest media_;
    VorbireMedia vm_ {media_};
    CaptareTacuta captare_;

    CameraPtr camera(const QString& id, const QJsonArray& caps, const QJsonObject& extra = {})
    {
        QJsonObject o {{u"id"_s, id}, {u"nume"_s, QString(u"Camera "_s + id)}, {u"pb"_s, media_.baza()},
                       {u"tok"_s, MediaTest::token(id)}, {u"tok_talk"_s, VorbireMedia::token(id)}, {u"caps"_s, caps},
                       {u"mp4"_s, media_.adresa(id, u"bucle=0"_s, u"stream.mp4"_s)}};
        for (auto i = extra.begin(); i != extra.end(); ++i)
            o.insert(i.key(), i.value());
        return Camera::fromJson(o);
    }
    static Unealta* unealta(QWidget* ecran, const QString& eticheta)
    {
        for (Unealta* u : ecran->findChildren<Unealta*>())
            if (u->eticheta() == eticheta)
                return u;
        return nullptr;
    }
    static ButonActiune* tile(QWidget* s, const QString& nume) { return s->findChild<ButonActiune*>(nume); }
    static QToolButton* banner(QWidget* s) { return s->findChild<QToolButton*>(u"banner"_s); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(media_.porneste());
        Vorbire::configureaza(&captare_);
    }
    void cleanupTestCase() { Vorbire::configureaza(nullptr); }
    void init() { live::_orient(false); }

    // A muted camera with audio: talk turns the sound on, the banner and the tile follow the
    // talk, a second press ends it with talk_stop; a camera without audio has no sound tool and
    // stays silent; closing the screen while talking tells the device.
    void vorbire()
    {
        QVERIFY(media_.goleste());
        {
            LiveScreenVechi s(camera(u"v1"_s, {u"live"_s, u"audio"_s, u"talk"_s}), 0, std::nullopt, false);
            s.resize(800, 700);
            s.show();
            QVERIFY(s.sunet());
            unealta(&s, u"Sunet"_s)->click();
            QVERIFY(!s.sunet());
            QVERIFY(banner(&s)->isHidden());
            QCOMPARE(tile(&s, u"vorbeste"_s)->eticheta(), u"Vorbește"_s);
            tile(&s, u"vorbeste"_s)->click();
            QVERIFY(s.sunet());
            QVERIFY(s.player()->config().sunet);
            QVERIFY(!banner(&s)->isHidden());
            QCOMPARE(banner(&s)->text(), u"Se conectează vorbirea…"_s);
            QVERIFY(!tile(&s, u"vorbeste"_s)->areActiune()); // disabled while starting
            QTRY_VERIFY_WITH_TIMEOUT(s.vorbire()->idVorbire().has_value(), 10000);
            QCOMPARE(banner(&s)->text(), u"Vorbești · apasă microfonul ca să închei"_s);
            QCOMPARE(tile(&s, u"vorbeste"_s)->eticheta(), u"Închide"_s);
            QVERIFY(tile(&s, u"vorbeste"_s)->activ());

            // Full screen: the round talk button, red while talking.
            s.comutaEcranComplet();
            auto* buton = s.findChild<QToolButton*>(u"vorbesteLand"_s);
            QVERIFY(buton && !buton->isHidden());
            QCOMPARE(buton->toolTip(), u"Închide vorbirea"_s);
            QVERIFY(!banner(&s)->isHidden());
            buton->click();
            QTRY_COMPARE_WITH_TIMEOUT(vm_.cereri(u"talk_stop"_s).size(), 1, 10000);
            QTRY_VERIFY(banner(&s)->isHidden());
            QCOMPARE(buton->toolTip(), u"Vorbește"_s);
            s.comutaEcranComplet();
        }
        {
            auto s = std::make_unique<LiveScreenVechi>(camera(u"v2"_s, {u"live"_s, u"talk"_s}), 0, std::nullopt, false);
            s->show();
            QVERIFY(!unealta(s.get(), u"Sunet"_s));
            tile(s.get(), u"vorbeste"_s)->click();
            QVERIFY(!s->sunet());
            QTRY_VERIFY_WITH_TIMEOUT(s->vorbire()->idVorbire().has_value(), 10000);
            s.reset();
            QTRY_COMPARE_WITH_TIMEOUT(vm_.cereri(u"talk_stop"_s).size(), 2, 10000);
        }
        // Without the talk capability there is no talk tile.
        LiveScreenVechi s(camera(u"v3"_s, {u"live"_s, u"audio"_s}), 0, std::nullopt, false);
        QVERIFY(!tile(&s, u"vorbeste"_s));
    }

    // The panel's shortcuts and visibility card by capability and session, and what they open.
    void scurtaturi()
    {
        auto stare = std::make_unique<AppState>();
        QList<ArgumenteEvenimente> deschise;
        QStringList fete;
        ecraneAltele().evenimente.inlocuieste([&](const ArgumenteEvenimente& a) -> QWidget* {
            deschise << a;
            return new QWidget;
        });
        ecraneAltele().fete.inlocuieste([&](QString dev, QString nume) -> QWidget* {
            fete << dev + u'|' + nume;
            return new QWidget;
        });
        const QJsonObject cuEchipament {{u"isup"_s, QJsonObject {{u"device_id"_s, u"nvr1"_s}}},
                                        {u"interfon"_s, QJsonObject {{u"id"_s, u"int7"_s}, {u"device_id"_s, u"acc3"_s}}}};
        const struct {
            const char* caz;
            QJsonArray caps;
            QJsonObject extra;
            QStringList scurtaturi;
            bool card;
        } cazuri[] = {
            {"nimic", {u"live"_s}, cuEchipament, {}, false},
            {"ușă", {u"live"_s, u"usa"_s}, cuEchipament, {u"jurnalAcces"_s, u"persoane"_s}, false},
            {"ușă fără dispozitiv", {u"live"_s, u"usa"_s}, {}, {u"jurnalAcces"_s}, false},
            {"numere și vizibilitate", {u"live"_s, u"anpr"_s, u"vizibilitate"_s}, cuEchipament, {u"vehicule"_s}, true},
            {"toate", {u"live"_s, u"usa"_s, u"anpr"_s}, cuEchipament, {u"jurnalAcces"_s, u"persoane"_s, u"vehicule"_s}, false},
        };
        for (const auto& c : cazuri) {
            LiveScreenVechi s(camera(u"p1"_s, c.caps, c.extra), 0, std::nullopt, false);
            QStringList gasite;
            for (Scurtatura_* b : s.findChildren<Scurtatura_*>())
                gasite << b->objectName();
            QCOMPARE(gasite, c.scurtaturi);
            QCOMPARE(bool(s.findChild<VizibilitateCard*>()), c.card);
            QCOMPARE(bool(s.flux()), !c.extra.isEmpty());
        }

        // What each shortcut opens, on the screen's navigator.
        ui::Navigator nav;
        auto* s = new LiveScreenVechi(camera(u"p2"_s, {u"live"_s, u"usa"_s, u"anpr"_s}, cuEchipament), 0, std::nullopt, false);
        nav.push(ui::rutaPagina(s), false);
        for (const char* n : {"jurnalAcces", "persoane", "vehicule"})
            s->findChild<Scurtatura_*>(QString::fromLatin1(n))->click();
        QCOMPARE(deschise.size(), 2);
        QCOMPARE(deschise[0].camera, u"int7"_s);
        QCOMPARE(deschise[0].titlu, u"Jurnal acces · Camera p2"_s);
        QCOMPARE(deschise[0].clase, (QStringList {u"acces"_s, u"apel"_s}));
        QVERIFY(!deschise[0].cautareVehicul);
        QCOMPARE(deschise[0].stare, stare.get());
        QCOMPARE(deschise[1].titlu, u"Numere citite · Camera p2"_s);
        QCOMPARE(deschise[1].clase, QStringList {u"vehicul"_s});
        QVERIFY(deschise[1].cautareVehicul);
        QCOMPARE(fete, QStringList {u"acc3|Camera p2"_s});

        // Without a session: no journal and no vehicles.
        stare.reset();
        LiveScreenVechi f(camera(u"p3"_s, {u"live"_s, u"usa"_s, u"anpr"_s}, cuEchipament), 0, std::nullopt, false);
        QCOMPARE(f.findChildren<Scurtatura_*>().size(), 1);
        QVERIFY(f.findChild<Scurtatura_*>(u"persoane"_s));
        ecraneAltele().evenimente.inlocuieste({});
        ecraneAltele().fete.inlocuieste({});
    }

    // A detection: a status event has no clip (the panel opens it its own way); one with a
    // clip replaces the player, hides the tiles and the live badge, moves the full-screen exit
    // down and shows "Înapoi la live", which brings a new player.
    void detectie()
    {
        LiveScreenVechi s(camera(u"d1"_s, {u"live"_s, u"audio"_s, u"ptz"_s}, {{u"isup"_s, QJsonObject {{u"device_id"_s, u"nvr1"_s}}}}),
                          0, std::nullopt, false);
        s.resize(1000, 700);
        s.show();
        QVERIFY(s.flux());
        QVERIFY(!s.alegeDetectie(Eveniment::din({{u"id"_s, 5}, {u"clasa"_s, u"offline"_s}, {u"clip"_s, u"https://127.0.0.1:1/c.mp4"_s}})));
        QVERIFY(!s.alegeDetectie(Eveniment::din({{u"id"_s, 6}, {u"clasa"_s, u"miscare"_s}}))); // no clip, no playback right
        QVERIFY(s.player() && !s.clip());

        const EvenimentPtr ev = Eveniment::din({{u"id"_s, 7}, {u"clasa"_s, u"persoana"_s}, {u"clip"_s, u"https://127.0.0.1:1/c.mp4"_s},
                                                {u"ora"_s, u"2026-03-02 10:00:00"_s}, {u"camera"_s, u"d1"_s}});
        QVERIFY(s.alegeDetectie(ev));
        QVERIFY(!s.player());
        QVERIFY(s.clip());
        QCOMPARE(s.clip()->argumente().eveniment, ev);
        QVERIFY(s.clip()->argumente().sunet);
        QVERIFY(!tile(&s, u"captura"_s)->isVisible());
        QVERIFY(s.findChild<QLabel*>(u"insigna"_s)->isHidden());
        QTRY_VERIFY(!unealta(&s, u"Pauză"_s)); // the old tools go after the event
        QVERIFY(unealta(&s, u"Înapoi la live"_s));
        unealta(&s, u"Sunet"_s)->click(); // the clip follows the sound
        QVERIFY(!s.clip()->argumente().sunet);
        s.comutaEcranComplet();
        QToolButton* iesire = nullptr;
        for (QToolButton* b : s.findChildren<QToolButton*>())
            if (b->toolTip() == u"Ieși din ecran complet"_s)
                iesire = b;
        QCOMPARE(iesire->y(), 44);
        QVERIFY(s.findChild<QToolButton*>(u"vorbesteLand"_s)->isHidden());
        s.comutaEcranComplet();

        QPointer<ClipDetectie> clip = s.clip();
        unealta(&s, u"Înapoi la live"_s)->click();
        QVERIFY(s.player());
        QVERIFY(!s.clip());
        QVERIFY(!s.eveniment());
        QTRY_VERIFY(!clip);
        QVERIFY(!s.player()->config().sunet);
        QVERIFY(tile(&s, u"captura"_s)->isVisible());
        QVERIFY(unealta(&s, u"Pauză"_s));
        QTRY_VERIFY(!unealta(&s, u"Înapoi la live"_s));
    }

    // The recordings screen: live resumes on return only if it had been playing.
    void revenireDinInregistrari_data()
    {
        QTest::addColumn<bool>("pauza");
        QTest::newRow("juca") << false;
        QTest::newRow("în pauză") << true;
    }
    void revenireDinInregistrari()
    {
        QFETCH(bool, pauza);
        ui::Navigator nav;
        nav.resize(900, 700);
        nav.show();
        QPointer s = new LiveScreenVechi(camera(u"r1"_s, {u"live"_s, u"playback"_s}), 0, std::nullopt, false);
        nav.push(ui::rutaPagina(s), false);
        if (pauza)
            s->comutaPauza();
        tile(s, u"inregistrari"_s)->click();
        QVERIFY(s->pauza());
        QPointer<PlaybackScreen> p;
        QTRY_VERIFY((p = nav.findChild<PlaybackScreen*>()));
        QVERIFY(!p->stare().argumente().live);
        ui::Navigator::inchide(p);
        QTRY_VERIFY(!p);
        QTRY_COMPARE(s->pauza(), pauza);
    }

    // Settings: true (private mode changed) restarts the player; false only rebuilds.
    void setari()
    {
        QPointer<QWidget> pagina;
        ecraneAltele().setariCamera.inlocuieste([&](std::shared_ptr<Camera>) -> QWidget* { return (pagina = new QWidget); });
        ui::Navigator nav;
        nav.show();
        // A private camera: its player opens no stream, so only a restart moves its generation.
        QPointer s = new LiveScreenVechi(camera(u"s1"_s, {u"live"_s}, {{u"isup"_s, QJsonObject {{u"device_id"_s, u"nvr1"_s}}},
                                                                      {u"privat"_s, true}}),
                                         0, std::nullopt, false);
        nav.push(ui::rutaPagina(s), false);
        QTRY_VERIFY(s->player()->generatie() > 0); // the first start
        for (bool raspuns : {false, true}) {
            const quint64 inainte = s->player()->generatie();
            s->findChild<Unealta*>(u"setari"_s)->click();
            QTRY_VERIFY(pagina);
            ui::Navigator::inchide(pagina, raspuns);
            QTRY_VERIFY(!pagina);
            QTRY_VERIFY(s->player()->generatie() > inainte || !raspuns);
            if (!raspuns) {
                QCoreApplication::processEvents();
                QCOMPARE(s->player()->generatie(), inainte);
            }
        }
        ecraneAltele().setariCamera.inlocuieste({});
    }

    // The system interface mode: asked once per change, again after the full-screen flag moves.
    void modUi()
    {
        live::_orient(false);
        QCOMPARE(live::_modUi(), std::nullopt);
        const int n = live::cereriModUi();
        live::_uiPentru(false);
        live::_uiPentru(false);
        QCOMPARE(live::_modUi(), std::optional(live::ModUi::Margini));
        QCOMPARE(live::cereriModUi(), n + 1);
        live::_uiPentru(true);
        QCOMPARE(live::_modUi(), std::optional(live::ModUi::Imersiv));
        QCOMPARE(live::cereriModUi(), n + 2);
        live::_orient(true);
        QCOMPARE(live::_modUi(), std::nullopt);
        {
            LiveScreenVechi s(camera(u"m1"_s, {u"live"_s}), 0, std::nullopt, false);
            QCOMPARE(live::_modUi(), std::optional(live::ModUi::Imersiv));
            QCOMPARE(live::cereriModUi(), n + 3);
            s.comutaEcranComplet();
            QCOMPARE(live::_modUi(), std::optional(live::ModUi::Margini));
        }
        live::_orient(false);
    }
};

QTEST_MAIN(TestLiveScreenPanou)
#include "test_live_screen_panou.moc"
