// The search-by-image screens on the run's X display, against the scripted backend and the
// fake media service: the settings off and on, the results with their small pictures, the
// journal. Each picture is saved in the build folder (tests/captura_cauta_imagine/); the test
// checks what a picture must show: the results' photos drawn (not the dark box), the bands'
// colours, the green status box.
#include "../../desktop/sesiune_bara.h"
#include "fereastra_telefon.h"
#include "media_test.h"

#include "ecrane/cauta_imagine/card_rezultat_ci.h"
#include "ecrane/cauta_imagine/jurnal_ci_screen.h"
#include "ecrane/cauta_imagine/rezultate_ci_screen.h"
#include "ecrane/cauta_imagine/setari_ci_screen.h"
#include "nucleu/cauta_imagine/ci_stare.h"
#include "nucleu/cauta_imagine/rezultate_ci.h"

#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// Works like the behaviour tests, one session and one window with init() going back to the first
// page, but reads pixels from the grabbed window as well as asking the widgets.
class TestCautaImagineCaptura : public QObject {
    Q_OBJECT

    SesiuneBara m_s;
    MediaTest m_media;
    std::unique_ptr<FereastraTelefon> m_t;

    // Runs the pending events and repaints before grabbing, so late layout changes are in the
    // picture. The image is saved under the given name and also returned, for tests that look at
    // its pixels.
    QImage captura(const QString& nume)
    {
        QTest::qWait(0);
        m_t->fereastra->repaint();
        const QImage img = m_t->fereastra->grab().toImage();
        const QString dosar = QStringLiteral(OSTREL_BUILD_DIR "/tests/captura_cauta_imagine");
        // Creates the missing parent folders too, and does no harm when the folder is already
        // there.
        QDir().mkpath(dosar);
        img.save(dosar + u'/' + nume + u".png"_s);
        return img;
    }
    // True once the navigator has that many routes and no transition runs, so a picture does not
    // catch a page on its way in.
    bool asezat(int rute)
    {
        ui::Navigator* n = m_t->nav;
        return QTest::qWaitFor([n, rute] { return n->numarRute() == rute && !n->inTranzitie(); }, 10000);
    }
    // One flag drives the function and both kinds: all on or all off.
    QJsonObject stare(bool activ)
    {
        return {{"ok", true}, {"titular", true}, {"pro", true}, {"persoane_permis", true}, {"activ", activ},
                {"vehicule", activ}, {"persoane", activ}, {"zile", 30}};
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The media service must run before the results test, which puts its base address into the
        // photo links.
        QVERIFY(m_media.porneste());
        QVERIFY(m_s.porneste());
        QVERIFY(m_s.intra({camera("c1", "Curte", "Sediu")}));
        CiStare::seteazaCeas(&m_s.ceas);
        m_t = std::make_unique<FereastraTelefon>(QSize(440, 900));
        QVERIFY(m_t->arata());
    }
    void cleanupTestCase() { m_t.reset(); }
    void init()
    {
        m_t->nav->inchideTotPestePrima(false);
        QVERIFY(asezat(1));
        QVERIFY(m_s.backend.goleste());
    }

    void setari_data()
    {
        QTest::addColumn<bool>("activ");
        QTest::newRow("oprita") << false;
        QTest::newRow("pornita") << true;
    }
    void setari()
    {
        QFETCH(bool, activ);
        // The settings read the state themselves even if CiStare still holds the one from the
        // previous row, so this answer is what the picture shows.
        QVERIFY(m_s.backend.raspunde("ci_stare", 200, stare(activ)));
        auto* s = new CautaImagineSetariScreen(u"persoana"_s);
        // Connected before the push, so the end of the read is not missed.
        QSignalSpy citit(s, &CautaImagineSetariScreen::citit);
        auto p = m_t->nav->push(ui::rutaPagina(s), false);
        Q_UNUSED(p);
        QVERIFY(citit.wait(10000));
        QVERIFY(asezat(2));
        const QImage img = captura(activ ? u"setari_pornita"_s : u"setari_oprita"_s);
        if (activ) {
            QLabel* verde = s->findChild<QLabel*>(u"pornita"_s);
            QVERIFY(verde && verde->isVisible());
            // A point 6 pixels in from the right edge, at half height, meant to land on the box's
            // background and not on its text.
            const QPoint c = verde->mapTo(m_t->fereastra, QPoint(verde->width() - 6, verde->height() / 2));
            // Widget positions are in logical pixels and the grabbed image in device pixels. At a
            // ratio of 2, the point (100, 50) is read at (200, 100).
            const QColor fond = img.pixelColor(c * img.devicePixelRatio());
            QVERIFY2(fond.green() > fond.red() && fond.green() > fond.blue(), "the status box is green-tinted");
        }
    }

    void rezultate()
    {
        QJsonArray lista;
        // The first value, 92.5, is above the limit of 80, so the first card is the one checked
        // for green at the end.
        const QList<double> asemanari {92.5, 71, 48};
        // Each card gets its own photo address, with n going 0, 40, 80.
        for (int k = 0; k < 3; ++k)
            lista << QJsonObject {{"id", 900 + k}, {"ora", "2026-02-27 18:20:05"},
                                  {"canal_nume", QStringList {u"Poarta"_s, u"Parcare"_s, u"Depozit"_s}[k]},
                                  {"asemanare", asemanari[k]},
                                  {"foto_mic", QString(m_media.baza() + u"/ci/poza.jpg?n="_s + QString::number(k * 40))}};
        QVERIFY(m_s.backend.raspunde("ci_cauta", 200, QJsonObject {{"ok", true}, {"rezultate", lista}}));
        auto* r = new CautaImagineRezultateScreen(m_s.stare.get(), Eveniment::din({{"id", 5}}), 0, u"persoana"_s);
        auto p = m_t->nav->push(ui::rutaPagina(r), false);
        Q_UNUSED(p);
        QVERIFY(asezat(2));
        QTRY_VERIFY_WITH_TIMEOUT(r->findChildren<CardRezultatCi*>().size() == 3, 20000);
        // The cards exist before their photos arrive, so the picture waits until each card holds
        // one.
        QTRY_VERIFY_WITH_TIMEOUT(std::ranges::all_of(r->findChildren<CardRezultatCi*>(),
                                                     [](CardRezultatCi* c) { return !c->poza().isNull(); }),
                                 60000);
        const QImage img = captura(u"rezultate"_s);
        // A photo is drawn: its box holds many colours, not the flat dark box.
        CardRezultatCi* card = r->findChildren<CardRezultatCi*>()[0];
        QCOMPARE(card->poza().size(), QSize(120, 68));
        QSet<QRgb> culori;
        // The photo starts 8 pixels in from the card's top left corner.
        const QPoint o = card->mapTo(m_t->fereastra, QPoint(8, 8));
        // Samples a grid inside the 120 by 68 photo, keeping 4 pixels from its edges: 10 rows of
        // 19 points, 190 in all. A flat box would give a single colour.
        for (int y = 4; y < 64; y += 6)
            for (int x = 4; x < 116; x += 6)
                culori.insert(img.pixel((o + QPoint(x, y)) * img.devicePixelRatio()));
        QVERIFY2(culori.size() > 10, "the photo is drawn");
        // The similarity of the first card is drawn in green.
        const QRect dreapta(card->mapTo(m_t->fereastra, QPoint(card->width() - 70, 20)), QSize(60, card->height() - 40));
        bool verde = false;
        // Looks for an exact match and stops at the first. Smoothed edges of the letters blend
        // with the background, but one fully covered pixel is enough.
        for (int y = dreapta.top(); y < dreapta.bottom() && !verde; ++y)
            for (int x = dreapta.left(); x < dreapta.right() && !verde; ++x)
                verde = img.pixelColor(QPoint(x, y) * img.devicePixelRatio()) == QColor::fromRgba(asemanareVerde);
        QVERIFY2(verde, "the similarity is green");
    }

    void jurnal()
    {
        // The last entry has an unreadable time, and it must still get its row in the journal.
        QVERIFY(m_s.backend.raspunde("ci_jurnal", 200, QJsonObject {{"ok", true}, {"jurnal", QJsonArray {
            QJsonObject {{"la", "2026-03-02 07:40:10"}, {"tinta", "persoana"}, {"rezultate", 6}, {"cine", "Ana Pop"}, {"ev_id", 812}},
            QJsonObject {{"la", "2026-03-01 19:02:44"}, {"tinta", "vehicul"}, {"rezultate", 3}, {"cine", "Ana Pop"}, {"ev_id", 790}},
            QJsonObject {{"la", "?"}, {"tinta", "vehicul"}, {"rezultate", 0}, {"cine", "Ion Pop"}, {"ev_id", 611}}}}}));
        auto* j = new CautaImagineJurnalScreen;
        QSignalSpy citit(j, &CautaImagineJurnalScreen::citit);
        auto p = m_t->nav->push(ui::rutaPagina(j), false);
        Q_UNUSED(p);
        QVERIFY(citit.wait(10000));
        QVERIFY(asezat(2));
        captura(u"jurnal"_s);
        // Counts the rows by object name: the three entries sent give three rows.
        QCOMPARE(j->findChildren<QWidget*>(u"intrare"_s).size(), 3);
    }
};

// Runs the class as a program of its own, separate from the behaviour tests.
QTEST_MAIN(TestCautaImagineCaptura)
#include "test_cauta_imagine_captura.moc"
