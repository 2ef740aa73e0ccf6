// The classic live screen over the local demo's account and its media service, reached as a user reaches it without
// the "Monitor" page: a camera's event panel → an event's detail → "Live" (the demo turns
// "camera_unica" off). On the screen: the panel's detection opens its clip and "Înapoi la live"
// returns, "Captură" and "Filmează" save into the real gallery (the downloads history in the
// real encrypted store), talk starts on the intercom, and the swipe moves to the next camera.
#include "media_test.h"
#include "sesiune_demo.h"
#include "captare_tacuta.h"
#include "galerie_linux.h"
#include "stocare_secret.h"

#include "ecrane/evenimente/eveniment_screen.h"
#include "ecrane/evenimente/flux_evenimente.h"
#include "ecrane/live/live_screen.h"
#include "media/evenimente/clip_detectie.h"
#include "media/live/unelte.h"
#include "nucleu/evenimente/clip_posibil.h"
#include "nucleu/live/captura.h"
#include "nucleu/live/inregistrare_locala.h"
#include "nucleu/live/vorbire.h"
#include "nucleu/store.h"
#include "ui/navigator.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

using namespace Qt::Literals::StringLiterals;

class TestLiveDemo : public QObject {
    Q_OBJECT

    MediaTest media_;
    DemoBackend demo_;
    std::unique_ptr<AppState> stare_;
    QTemporaryDir date_;
    QTemporaryDir galerie_ {u"/tmp/galerie-XXXXXX"_s};
    platforma::StocareSecretLinux stocare_;
    std::unique_ptr<platforma::GalerieLinux> g_;
    CaptareTacuta captare_;

    static QStringList album(const QString& dosar)
    {
        return QDir(dosar + u'/' + live::albumGalerie).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(date_.isValid() && galerie_.isValid());
        Store::configureaza(&stocare_, date_.filePath(u"stocare.bin"_s));
        g_ = std::make_unique<platforma::GalerieLinux>(galerie_.filePath(u"Poze"_s), galerie_.filePath(u"Video"_s));
        live::configureazaGalerie(g_.get());
        Vorbire::configureaza(&captare_);
        QVERIFY(media_.porneste(u"avc_aac"_s, true));
        stare_ = intraInDemo(demo_, media_.baza());
        QVERIFY(stare_);
        QVERIFY(!AppState::cameraUnica());
        // As the start-up does.
        EvenimentScreen::ecranLive() = [](std::shared_ptr<Camera> c, int tz) -> QWidget* {
            return liveScreen(std::move(c), tz, std::nullopt, false);
        };
    }

    void cleanupTestCase()
    {
        EvenimentScreen::ecranLive() = {};
        Vorbire::configureaza(nullptr);
        live::configureazaGalerie(nullptr);
        stare_.reset();
    }

    void dinDetaliulEvenimentului()
    {
        CameraPtr intrare;
        for (const CameraPtr& c : stare_->camere())
            if (c->can(u"usa"_s))
                intrare = c;
        QVERIFY(intrare);

        ui::Navigator nav;
        nav.resize(1280, 800);
        nav.show();
        nav.push(ui::rutaPagina(new FluxEvenimente(stare_.get(), {.camere = {intrare}})), false);
        QPushButton* rand = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((rand = nav.findChild<QPushButton*>(u"rand"_s)), 10000);
        // Without the live screen's maker the detail offers no "Live".
        const EvenimentPtr laIntrare = Eveniment::din({{u"id"_s, 1}, {u"camera"_s, intrare->id()}});
        const auto maker = std::exchange(EvenimentScreen::ecranLive(), {});
        QVERIFY(!EvenimentScreen(stare_.get(), laIntrare).findChild<QPushButton*>(u"live"_s));
        EvenimentScreen::ecranLive() = maker;
        QVERIFY(EvenimentScreen(stare_.get(), laIntrare).findChild<QPushButton*>(u"live"_s));

        rand->click();
        QPointer<EvenimentScreen> detaliu;
        QTRY_VERIFY_WITH_TIMEOUT((detaliu = qobject_cast<EvenimentScreen*>(nav.paginaSus())), 5000);
        QPushButton* live = nullptr;
        // (The detail lays its actions out once the event is read; a loaded machine took over
        // the default 5 s.)
        QTRY_VERIFY_WITH_TIMEOUT((live = detaliu->findChild<QPushButton*>(u"live"_s)), 30000);
        live->click();
        QPointer<LiveScreenVechi> s;
        QTRY_VERIFY_WITH_TIMEOUT((s = qobject_cast<LiveScreenVechi*>(nav.paginaSus())), 5000);
        QCOMPARE(s->camera().id(), intrare->id());
        QVERIFY(!s->glisat());
        for (const char* t : {"vorbeste", "inregistrari", "captura", "filmeaza", "usa"})
            QVERIFY2(s->findChild<ButonActiune*>(QString::fromLatin1(t)), t);
        QVERIFY(s->findChild<Scurtatura_*>(u"jurnalAcces"_s));

        // The panel's detection: its clip in the player's place, then back to live.
        QVERIFY(s->flux());
        EvenimentPtr ev;
        QTRY_VERIFY_WITH_TIMEOUT(!s->flux()->stare().evenimente().isEmpty(), 10000);
        s->flux()->grab().save(QStringLiteral(OSTREL_BUILD_DIR "/live_demo_flux.png")); // the demo's panel, as shown
        for (const EvenimentPtr& e : s->flux()->stare().evenimente())
            if (!ev && clipPosibil(*e, intrare.get(), stare_->tz()))
                ev = e;
        QVERIFY(ev);
        for (QPushButton* b : s->flux()->findChildren<QPushButton*>(u"rand"_s))
            if (b->property("idEveniment").toLongLong() == ev->id()) {
                b->click();
                break;
            }
        QVERIFY(s->clip());
        QCOMPARE(s->eveniment()->id(), ev->id());
        QCOMPARE(nav.paginaSus(), s.data()); // the panel did not open the detail
        // The panel marks the chosen detection, and forgets it back on live.
        const auto selectate = [&] {
            QList<qint64> r;
            for (QPushButton* b : s->flux()->findChildren<QPushButton*>(u"rand"_s))
                if (b->property("selectat").toBool())
                    r << b->property("idEveniment").toLongLong();
            return r;
        };
        QTRY_COMPARE(selectate(), QList<qint64> {ev->id()});
        s->laLive();
        QVERIFY(s->player());
        QTRY_COMPARE(selectate(), QList<qint64> {});

        // Snapshot and local recording into the gallery.
        s->findChild<ButonActiune*>(u"captura"_s)->click();
        QTRY_COMPARE_WITH_TIMEOUT(album(galerie_.filePath(u"Poze"_s)).size(), 1, 10000);
        s->findChild<ButonActiune*>(u"filmeaza"_s)->click();
        QTRY_COMPARE_WITH_TIMEOUT(s->inregistrare().stare(), InregistrareLocala::Stare::Inregistrare, 10000);
        QTest::qWait(1200);
        s->findChild<ButonActiune*>(u"filmeaza"_s)->click();
        QTRY_VERIFY_WITH_TIMEOUT(album(galerie_.filePath(u"Video"_s)).size() == 1
                                     && !album(galerie_.filePath(u"Video"_s)).first().endsWith(u".tmp"_s),
                                 10000);

        // Talk on the intercom.
        s->findChild<ButonActiune*>(u"vorbeste"_s)->click();
        QTRY_VERIFY_WITH_TIMEOUT(s->vorbire() && s->vorbire()->idVorbire(), 10000);

        // The swipe: the next camera of the account, opened by a swipe.
        const QString urmator = s->vecinNume(+1);
        QVERIFY(!urmator.isEmpty());
        s->alta(+1);
        QTRY_VERIFY_WITH_TIMEOUT(!s, 5000);
        LiveScreenVechi* t = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((t = qobject_cast<LiveScreenVechi*>(nav.paginaSus())), 5000);
        QCOMPARE(t->camera().nume(), urmator);
        QVERIFY(t->glisat());
    }
};

QTEST_MAIN(TestLiveDemo)
#include "test_live_demo.moc"
