// The event detail in the dialog of a tapped notification, on the run's X display: the event
// comes from the scripted backend, its photo from the fake media service's snapshot. The
// window's picture is saved in the build folder for a look and checked: the 960 × 680 box
// stands 24 px or more inside the window, in the light scheme with rounded corners, over the
// darkened window, and shows the photo. The event list of a plate search over two days, in a
// 1024 × 768 window: the search header, the day headings, the rows' photos (a face cut out of
// one) from the fake media service, the first with the AI's text, chips and estimated speed;
// its picture is saved too and checked for the photos.
// The detail's clip with a real libmpv player: a spinner, then the video, which loops past its
// end, pauses and plays again; "Poza" and the page going release the player; a clip answered
// 404 shows the failure in the media area with the error message, and "Poza" returns to the
// photo. Pictures of the detail's AI box and of its playing clip are saved.
// The vehicle block of a rich plate reading (the plate picture from the fake media service, the
// driver cut out of the photo, the make, the estimate, every row) and of a reading without the
// modules (the offer), in a 1024 × 768 window; both pictures are saved.
#include "../../desktop/sesiune_bara.h"
#include "fereastra_telefon.h"
#include "media_test.h"

#include "ecrane/camera/deschidere_playback.h"
#include "ecrane/evenimente/delegat_lista_evenimente.h"
#include "ecrane/evenimente/eveniment_screen.h"
#include "ecrane/evenimente/evenimente_screen.h"
#include "ecrane/evenimente/media_eveniment.h"
#include "ecrane/evenimente/model_lista_evenimente.h"
#include "ecrane/evenimente/vehicul_ev.h"
#include "media/evenimente/fata_decupata.h"
#include "media/camera/jucator_inregistrare.h"
#include "media/evenimente/poze_randuri.h"
#include "nucleu/harta/stare_harta.h"
#include "nucleu/live/serviciu_video.h"
#include "video_mpv.h"

#include <QDir>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

void salveaza(QWidget* fereastra, const QString& nume)
{
    const QString dosar = QStringLiteral(OSTREL_BUILD_DIR "/tests/captura_evenimente");
    QDir().mkpath(dosar);
    QVERIFY(fereastra->screen()->grabWindow(fereastra->winId()).save(dosar + u'/' + nume));
}

// The detail rebuilds its actions on each change: the ones it let go are deleted first.
QPushButton* buton(QWidget* w, const QString& nume)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return w->findChild<QPushButton*>(nume);
}

} // namespace

class TestEvenimentCaptura : public QObject {
    Q_OBJECT
    platforma::VideoMpv video_;

    // A detail of camera c1 with the photo, the clip at `caleClip` and an AI account, pushed
    // on `t`'s navigator.
    static EvenimentScreen* detaliu(FereastraTelefon& t, SesiuneBara& s, MediaTest& media, const QString& caleClip)
    {
        const QJsonObject ev {
            {"id", 556}, {"ora", "2026-03-02 09:30:05"}, {"camera", "c1"}, {"clasa", "persoana"},
            {"categorie", "intrare"}, {"tinta", "persoana"}, {"descriere", "Poarta: Persoană la poartă"},
            {"canal_nume", "Poarta"}, {"echipament_nume", "NVR Sediu"},
            {"foto", QString(media.baza() + u"/pbapi/snap?cam=c1&t="_s + MediaTest::token(u"c1"_s))},
            {"clip", QString(media.baza() + caleClip)},
            {"ai", QJsonObject {{"clasa", "reala"}, {"incredere", 86}, {"verificat_claude", true},
                                {"taguri", QJsonArray {"persoana", "la_usa", "noapte", "ceva_nou"}},
                                {"descriere", "Un bărbat în geacă albastră se apropie de poartă și sună."},
                                {"reverificare", "asteapta"}, {"risc", "mediu"}, {"motiv_risc", "persoană necunoscută, după program"},
                                {"scena", QJsonObject {{"loc", "intrare"}, {"moment", "noapte"}, {"imagine", "infrarosu"}}}}}};
        auto* e = new EvenimentScreen(s.stare.get(), Eveniment::din(ev));
        auto p = t.nav->push(ui::rutaPagina(e), false);
        Q_UNUSED(p);
        return e;
    }

    // The fake media service, a session with camera c1 (it keeps recordings) and the window.
    static bool pregateste(MediaTest& media, SesiuneBara& s, FereastraTelefon& t)
    {
        QJsonObject c1 = camera("c1", "Poarta", "Sediu");
        c1.insert("caps", QJsonArray {"live", "playback"});
        return media.porneste() && s.porneste() && s.intra({c1}) && t.arata();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == u"xcb", "runs on an X display");
        video_.initVideo();
        ServiciuVideo::configureaza(&video_);
        EvenimentScreen::seteazaLimitaInitializare(10s);
    }
    void cleanup() { QTRY_COMPARE(JucatorInregistrare::vii(), 0); }

    void dialog()
    {
        MediaTest media;
        SesiuneBara s;
        FereastraTelefon t(QSize(1100, 780));
        QVERIFY(pregateste(media, s, t));
        const QJsonObject ev {
            {"id", 555}, {"ora", "2026-03-02 09:30:05"}, {"camera", "c1"}, {"clasa", "vehicul"},
            {"descriere", "Poarta: Autoturism intrat (B 123 OST)"}, {"canal_nume", "Poarta"},
            {"echipament_nume", "NVR Sediu"}, {"placuta", "B 123 OST"},
            {"foto", QString(media.baza() + u"/pbapi/snap?cam=c1&t="_s + MediaTest::token(u"c1"_s))},
            {"anpr", QJsonObject {{"marca", ""}, {"marca_cod", "D17"}, {"poate_denumi", true}}}};
        QVERIFY(s.backend.raspunde("harta", 200, QJsonObject {{"ok", true}, {"traseu", true}}));
        QVERIFY(s.backend.raspunde("evenimente", 200, QJsonObject {{"ok", true}, {"evenimente", QJsonArray {ev}}}));

        // As the start-up does: the detail's recordings action opens the camera screen.
        EvenimentScreen::deschideInregistrari() = [](QWidget* c, std::shared_ptr<Camera> cam, QDateTime o, int tz) {
            return deschidePlayback(c, argumentePentruEveniment(std::move(cam), o, tz));
        };
        auto r = urmareste(EvenimentScreen::deschideDupaId(t.pagina, *s.stare, 555, true));
        MediaEveniment* media_ = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((media_ = t.fereastra->findChild<MediaEveniment*>()) && media_->isVisible()
                                     && media_->continut() == MediaEveniment::Continut::poza && !t.nav->inTranzitie(),
                                 20000);
        QWidget* poza = media_->findChild<QWidget*>(u"poza"_s);
        QWidget* cutie = t.fereastra->findChild<QWidget*>(u"cutieEveniment"_s);
        QVERIFY(cutie);
        QTest::qWait(300); // the last paint of the dialog's entry
        const QImage captura = t.fereastra->screen()->grabWindow(t.fereastra->winId()).toImage();
        const QString dosar = QStringLiteral(OSTREL_BUILD_DIR "/tests/captura_evenimente");
        QDir().mkpath(dosar);
        QVERIFY(captura.save(dosar + u"/detaliu.png"_s));

        const QRect loc(cutie->mapTo(t.fereastra, QPoint(0, 0)), cutie->size());
        QCOMPARE(loc.size(), EvenimentScreen::marimeCutie);
        QVERIFY(QRect(24, 24, captura.width() - 48, captura.height() - 48).contains(loc));
        // The program's page ground inside the box (the pages opened in it are made for it),
        // the barrier's dark outside it.
        const QColor fundal = captura.pixelColor(loc.right() - 30, loc.bottom() - 30);
        QVERIFY2(qAbs(fundal.red() - ui::kBg().red()) <= 3 && qAbs(fundal.green() - ui::kBg().green()) <= 3
                     && qAbs(fundal.blue() - ui::kBg().blue()) <= 3,
                 qPrintable(fundal.name()));
        QVERIFY2(qGray(captura.pixel(5, 5)) < 60, "the window around is darkened");
        QVERIFY2(qGray(captura.pixel(loc.topLeft() + QPoint(1, 1))) < 60, "the box's corners are cut round");
        // The photo: more than one colour where it stands.
        const QRect p(poza->mapTo(t.fereastra, QPoint(0, 0)), poza->size());
        QSet<QRgb> culori;
        for (int y = p.top(); y < p.bottom(); y += 7)
            for (int x = p.left(); x < p.right(); x += 7)
                culori.insert(captura.pixel(x, y));
        QVERIFY(culori.size() > 20);
        QVERIFY(cutie->findChild<QWidget*>(u"inregistrari"_s));
        QVERIFY(cutie->findChild<QWidget*>(u"marcaButon"_s));
        QVERIFY(cutie->findChild<QWidget*>(u"linkTemporar"_s));
    }
    void vehicul_data()
    {
        QTest::addColumn<bool>("blocat");
        QTest::newRow("bogat") << false;
        QTest::newRow("fara module") << true;
    }
    void vehicul()
    {
        QFETCH(bool, blocat);
        MediaTest media;
        SesiuneBara s;
        FereastraTelefon t(QSize(1024, 768));
        QVERIFY(pregateste(media, s, t));
        StareHarta::i().seteaza(QJsonObject {{"camere", QJsonArray {QJsonObject {{"id", "c1"}}}}, {"traseu", true}});
        const QJsonObject plin {
            {"marca", "Dacia"}, {"submarca", "Duster"}, {"model", "Duster II"}, {"an_model", "2021"}, {"tip_vehicul", "suv"},
            {"culoare", "alb"}, {"culoare_adancime", "deschis"}, {"directie", "intrare"}, {"viteza", "57"},
            {"viteza_est", 58}, {"limita", 50}, {"banda", "1"}, {"culoare_placuta", "alb"}, {"tara", "RO"},
            {"incredere", 97}, {"marca_cod", "D17"}, {"poate_denumi", true},
            {"foto_placuta", QString(media.baza() + u"/anpr/placuta.jpg?nr=B%20123%20OST"_s)},
            {"placuta_rect", QJsonObject {{"x", 0.41}, {"y", 0.62}, {"width", 0.12}, {"height", 0.05}}},
            {"sofer_rect", QJsonObject {{"x", 0.52}, {"y", 0.38}, {"width", 0.1}, {"height", 0.14}}}};
        const QJsonObject ev {
            {"id", 557}, {"ora", "2026-03-02 09:30:05"}, {"camera", "c1"}, {"clasa", "vehicul"}, {"categorie", "linie"},
            {"tinta", "vehicul"}, {"descriere", "Poarta: Autoturism intrat (B 123 OST)"}, {"canal_nume", "Poarta"},
            {"echipament_nume", "NVR Sediu"}, {"placuta", "B 123 OST"},
            {"foto", QString(media.baza() + u"/pbapi/snap?cam=c1&t="_s + MediaTest::token(u"c1"_s))},
            {"ai", QJsonObject {{"persoane", 2}}},
            {"anpr", blocat ? QJsonObject {{"blocat", true}} : plin}};
        auto* e = new EvenimentScreen(s.stare.get(), Eveniment::din(ev));
        auto p = t.nav->push(ui::rutaPagina(e), false);
        Q_UNUSED(p);
        auto* bloc = e->findChild<VehiculEv*>();
        QVERIFY(bloc);
        if (!blocat) {
            QWidget* placuta = bloc->poze()->findChild<QWidget*>(u"pozaAdresa"_s);
            QVERIFY(placuta);
            QTRY_COMPARE_WITH_TIMEOUT(placuta->property("stare").toString(), u"gata"_s, 20000);
            auto* sofer = bloc->poze()->findChild<QWidget*>(u"pozaSofer"_s)->findChild<FataDecupata*>();
            QTRY_VERIFY_WITH_TIMEOUT(sofer->gata(), 20000);
        }
        QTRY_VERIFY(bloc->isVisible() && !t.nav->inTranzitie());
        e->findChild<QScrollArea*>()->ensureWidgetVisible(bloc, 0, 0);
        QTest::qWait(200); // the scroll's last paint
        salveaza(t.fereastra, blocat ? u"vehicul_fara_module.png"_s : u"vehicul.png"_s);
        // The whole block in view, nothing clipped at its right.
        const QRect r(bloc->mapTo(t.fereastra, QPoint(0, 0)), bloc->size());
        QVERIFY(t.fereastra->rect().contains(QRect(r.topLeft(), QSize(r.width(), 1))));
    }

    // The clip plays, loops past its end, pauses and plays again; "Poza" and the page going
    // release the player.
    void clip()
    {
        MediaTest media;
        SesiuneBara s;
        FereastraTelefon t(QSize(1024, 768));
        QVERIFY(pregateste(media, s, t));
        QPointer<EvenimentScreen> e = detaliu(t, s, media, u"/clipuri/avc_aac.mp4"_s);
        MediaEveniment* m = e->media();
        QTRY_COMPARE_WITH_TIMEOUT(m->continut(), MediaEveniment::Continut::poza, 20000);
        QTRY_VERIFY(!t.nav->inTranzitie());
        // The AI box in view, for a look.
        QWidget* ai = e->findChild<QWidget*>(u"cutieAi"_s);
        QVERIFY(ai);
        e->findChild<QScrollArea*>()->ensureWidgetVisible(ai, 0, 0);
        QTest::qWait(200); // the scroll's last paint
        salveaza(t.fereastra, u"detaliu_ai.png"_s);
        e->findChild<QScrollArea*>()->ensureWidgetVisible(m, 0, 0);

        buton(e, u"clip"_s)->click();
        QVERIFY(e->modClip());
        QCOMPARE(m->continut(), MediaEveniment::Continut::clipSeIncarca);
        QVERIFY(m->findChild<QWidget*>(u"seIncarcaClip"_s)->isVisible());
        QVERIFY(!buton(e, u"clip"_s));
        QVERIFY(buton(e, u"poza"_s));
        const auto jucator = [&] { return e && e->jucator() ? e->jucator()->jucator() : nullptr; };
        QTRY_VERIFY_WITH_TIMEOUT(jucator() && jucator()->stare().reda, 15000);
        QTRY_COMPARE(m->continut(), MediaEveniment::Continut::video);
        QTRY_VERIFY(buton(e, u"pauza"_s));
        QTRY_VERIFY_WITH_TIMEOUT(jucator()->cadreDesenate() > 10, 10000);
        salveaza(t.fereastra, u"detaliu_clip.png"_s);
        // Past the end it starts over, still playing.
        QTRY_VERIFY_WITH_TIMEOUT(jucator()->stare().durataMs > 0
                                     && jucator()->stare().pozitieMs > jucator()->stare().durataMs - 1200,
                                 20000);
        QTRY_VERIFY_WITH_TIMEOUT(jucator()->stare().pozitieMs < 1000, 10000);
        QVERIFY(jucator()->stare().reda && !jucator()->stare().terminat);

        buton(e, u"pauza"_s)->click();
        QTRY_VERIFY(!jucator()->stare().reda);
        QTRY_VERIFY(buton(e, u"reda"_s));
        buton(e, u"reda"_s)->click();
        QTRY_VERIFY(jucator()->stare().reda);
        QTRY_VERIFY(buton(e, u"pauza"_s));

        // "Poza" releases the player.
        buton(e, u"poza"_s)->click();
        QVERIFY(!e->modClip() && !e->jucator());
        QCOMPARE(m->continut(), MediaEveniment::Continut::poza);
        QTRY_COMPARE(JucatorInregistrare::vii(), 0);
        QVERIFY(buton(e, u"clip"_s));

        // The page going releases it too.
        buton(e, u"clip"_s)->click();
        QTRY_VERIFY_WITH_TIMEOUT(jucator() && jucator()->stare().reda, 15000);
        QCOMPARE(JucatorInregistrare::vii(), 1);
        t.nav->inchideTotPestePrima(false);
        QTRY_VERIFY(!e);
        QTRY_COMPARE(JucatorInregistrare::vii(), 0);
    }

    // A clip that cannot be opened: the message, the failure in the media area; "Poza" returns
    // to the photo.
    void clipEsuat()
    {
        MediaTest media;
        SesiuneBara s;
        FereastraTelefon t(QSize(1024, 768));
        QVERIFY(pregateste(media, s, t));
        QPointer<EvenimentScreen> e = detaliu(t, s, media, u"/clipuri/nu_exista.mp4"_s);
        MediaEveniment* m = e->media();
        QTRY_COMPARE_WITH_TIMEOUT(m->continut(), MediaEveniment::Continut::poza, 20000);
        QSignalSpy afisate(t.mesaje, &ui::GazdaMesaje::afisat);
        buton(e, u"clip"_s)->click();
        QTRY_VERIFY_WITH_TIMEOUT(e->clipEsuat(), 15000);
        QCOMPARE(m->continut(), MediaEveniment::Continut::clipEsuat);
        QVERIFY(!m->findChild<QWidget*>(u"seIncarcaClip"_s)->isVisible());
        QTRY_COMPARE(afisate.size(), 1);
        QCOMPARE(afisate[0][0].toString(), u"Clipul nu a putut fi deschis."_s);
        QCOMPARE(afisate[0][1].toBool(), true);
        QVERIFY(!buton(e, u"pauza"_s) && !buton(e, u"reda"_s));
        QTRY_COMPARE(JucatorInregistrare::vii(), 0);
        QTRY_VERIFY(!t.nav->inTranzitie());
        salveaza(t.fereastra, u"detaliu_clip_esuat.png"_s);
        buton(e, u"poza"_s)->click();
        QCOMPARE(m->continut(), MediaEveniment::Continut::poza);
        QVERIFY(buton(e, u"clip"_s));
    }

    void lista()
    {
        MediaTest media;
        QVERIFY(media.porneste());
        SesiuneBara s;
        QVERIFY(s.porneste());
        QVERIFY(s.intra({camera("c1", "Poarta", "Sediu"), camera("c2", "Curte", "Sediu")}));
        StareHarta::i().seteaza(QJsonObject {{"camere", QJsonArray {QJsonObject {{"id", "c1"}}}}, {"traseu", true}});
        const auto foto = [&](const QString& cam) {
            return QString(media.baza() + u"/pbapi/snap?cam="_s + cam + u"&t="_s + MediaTest::token(cam));
        };
        const QJsonObject fata {{"x", 0.35}, {"y", 0.25}, {"width", 0.3}, {"height", 0.45}};
        QJsonArray evenimente;
        const QStringList ore {u"2026-03-02 09:30:05"_s, u"2026-03-02 08:12:40"_s, u"2026-03-01 18:03:11"_s,
                               u"2026-03-01 07:45:00"_s};
        for (int i = 0; i < ore.size(); ++i) {
            const QString cam = i % 2 ? u"c2"_s : u"c1"_s;
            QJsonObject ev {{"id", 900 - i}, {"ora", ore[i]}, {"camera", cam}, {"categorie", "linie"},
                            {"tinta", "vehicul"}, {"descriere", u"Poarta: Autoturism intrat (B 123 OST)"_s},
                            {"canal_nume", i % 2 ? "Curte" : "Poarta"}, {"placuta", "B 123 OST"}, {"foto", foto(cam)}};
            if (i == 0) {
                // The AI's text, chips and the estimated speed on the row.
                ev.insert("ai", QJsonObject {{"clasa", "reala"}, {"incredere", 88}, {"descriere", "Un SUV alb intră pe poartă."},
                                             {"taguri", QJsonArray {"vehicul", "la_poarta", "noapte", "ceva_nou"}}});
                ev.insert("anpr", QJsonObject {{"viteza_est", "61"}, {"limita", "50"}});
            }
            if (i == 1)
                ev.insert("clip", QString(media.baza() + u"/clip.mp4"_s));
            if (i == 2) {
                ev.insert("categorie", "acces");
                ev.insert("tinta", "");
                ev.insert("descriere", "Acces permis");
                ev.insert("acces", QJsonObject {{"nume", "Ion Pop"}, {"fata", fata}});
            }
            evenimente << ev;
        }
        QVERIFY(s.backend.raspunde("evenimente", 200, QJsonObject {{"ok", true}, {"evenimente", evenimente}}));

        FereastraTelefon t(QSize(1024, 768));
        QVERIFY(t.arata());
        auto* e = new EvenimenteScreen({.stare = s.stare.get(), .titlu = u"Caută un număr"_s, .cautareVehicul = true,
                                        .textCautare = u"b 123 ost"_s});
        auto p = t.nav->push(ui::rutaPagina(e), false);
        Q_UNUSED(p);
        // Every photo at hand (the face's source too), and the list painted after.
        const qreal dpr = e->devicePixelRatioF();
        const QSize m = DelegatListaEvenimente::marimeDecodare(dpr);
        QTRY_VERIFY_WITH_TIMEOUT(e->model()->numarEvenimente() == 4 && PozeRanduri::i().gata(foto(u"c1"_s), m)
                                     && PozeRanduri::i().gata(foto(u"c2"_s), m)
                                     && PozeRanduri::i().gataFata(foto(u"c1"_s), fata,
                                                                  int(std::ceil(72 * dpr)), false),
                                 20000);
        e->vedere()->viewport()->repaint();
        QTRY_VERIFY(!t.nav->inTranzitie());
        const QImage captura = t.fereastra->screen()->grabWindow(t.fereastra->winId()).toImage();
        const QString dosar = QStringLiteral(OSTREL_BUILD_DIR "/tests/captura_evenimente");
        QDir().mkpath(dosar);
        QVERIFY(captura.save(dosar + u"/lista.png"_s));
        QCOMPARE(e->findChild<QLabel*>(u"antetCautare"_s)->text(), u"4 treceri pentru „b 123 ost” (tot istoricul)"_s);
        QVERIFY(e->butonTraseu()->isVisible());
        // Each event row's picture: many colours where it stands.
        for (int r = 0; r < e->model()->rowCount(); ++r) {
            if (e->model()->rand(r).fel != ModelListaEvenimente::Fel::Eveniment)
                continue;
            const QRect rand = e->vedere()->visualRect(e->model()->index(r, 0));
            if (!e->vedere()->viewport()->rect().contains(rand))
                continue;
            const QRect poza(e->vedere()->viewport()->mapTo(t.fereastra, rand.topLeft() + QPoint(8, 12)), QSize(120, 64));
            QSet<QRgb> culori;
            for (int y = poza.top(); y < poza.bottom(); y += 5)
                for (int x = poza.left(); x < poza.right(); x += 5)
                    culori.insert(captura.pixel(int(x * captura.devicePixelRatio()), int(y * captura.devicePixelRatio())));
            QVERIFY2(culori.size() > 12, qPrintable(u"rândul %1"_s.arg(r)));
        }
    }
};

QTEST_MAIN(TestEvenimentCaptura)
#include "test_eveniment_captura.moc"
