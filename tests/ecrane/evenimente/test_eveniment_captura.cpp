// The event detail in the dialog of a tapped notification, on the run's X display: the event
// comes from the scripted backend, its photo from the fake media service's snapshot. The
// window's picture is saved in the build folder for a look and checked: the 960 × 680 box
// stands 24 px or more inside the window, in the light scheme with rounded corners, over the
// darkened window, and shows the photo. The event list of a plate search over two days, in a
// 1024 × 768 window: the search header, the day headings, the rows' photos (a face cut out of
// one) from the fake media service; its picture is saved too and checked for the photos.
#include "../../desktop/sesiune_bara.h"
#include "fereastra_telefon.h"
#include "media_test.h"

#include "ecrane/camera/deschidere_playback.h"
#include "ecrane/evenimente/delegat_lista_evenimente.h"
#include "ecrane/evenimente/eveniment_screen.h"
#include "ecrane/evenimente/evenimente_screen.h"
#include "ecrane/evenimente/model_lista_evenimente.h"
#include "media/evenimente/poze_randuri.h"
#include "nucleu/harta/stare_harta.h"

#include <QDir>
#include <QLabel>
#include <QListView>
#include <QScreen>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;

class TestEvenimentCaptura : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dialog()
    {
        MediaTest media;
        QVERIFY(media.porneste());
        SesiuneBara s;
        QVERIFY(s.porneste());
        QVERIFY(s.intra({camera("c1", "Poarta", "Sediu")}));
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
        FereastraTelefon t(QSize(1100, 780));
        QVERIFY(t.arata());
        auto r = urmareste(EvenimentScreen::deschideDupaId(t.pagina, *s.stare, 555, true));
        QLabel* poza = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((poza = t.fereastra->findChild<QLabel*>(u"poza"_s)) && poza->isVisible()
                                     && !poza->pixmap().isNull() && !t.nav->inTranzitie(),
                                 20000);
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
        // The light scheme inside the box, the barrier's dark outside it.
        QVERIFY2(qGray(captura.pixel(loc.right() - 30, loc.bottom() - 30)) > 180, "the box is light");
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
