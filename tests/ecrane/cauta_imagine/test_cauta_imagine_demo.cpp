// Search by image over the local demo, as the README's run command shows it (offscreen): a
// vehicle detection of the demo offers both searches; the vehicle's goes through the settings
// (the demo starts with the function off), the two consents switch it on, and the demo's
// proposals arrive from its other cameras with their pictures from the media service, across
// the three similarity bands; the journal then holds the search.
#include "demo_sesiune.h"
#include "fereastra_telefon.h"
#include "media_test.h"

#include "ecrane/cauta_imagine/butoane_ci.h"
#include "ecrane/cauta_imagine/card_rezultat_ci.h"
#include "ecrane/cauta_imagine/jurnal_ci_screen.h"
#include "ecrane/cauta_imagine/rezultate_ci_screen.h"
#include "ecrane/cauta_imagine/setari_ci_screen.h"
#include "ecrane/evenimente/eveniment_screen.h"
#include "nucleu/api.h"
#include "nucleu/cauta_imagine/ci_stare.h"
#include "nucleu/cauta_imagine/rezultate_ci.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

class TestCautaImagineDemo : public QObject {
    Q_OBJECT

    MediaTest m_media;
    DemoBackend m_demo;
    std::unique_ptr<AppState> m_stare;
    std::unique_ptr<FereastraTelefon> m_t;

    bool asezat(int rute)
    {
        ui::Navigator* n = m_t->nav;
        return QTest::qWaitFor([n, rute] { return n->numarRute() == rute && !n->inTranzitie(); }, 10000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_media.porneste());
        QVERIFY(pornesteDemo(m_demo, m_media.baza()));
        m_stare = intraInDemo();
        QVERIFY(m_stare);
        m_t = std::make_unique<FereastraTelefon>(QSize(480, 900));
        QVERIFY(m_t->arata());
    }
    void cleanupTestCase()
    {
        m_t.reset();
        m_stare.reset();
    }

    void drumulIntreg()
    {
        auto r = urmareste(Api::post(u"evenimente"_s, {{"clase", QJsonArray {"vehicul"}}}));
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 20000);
        const QList<EvenimentPtr> lista = Eveniment::dinLista(r->valoare.value("evenimente"));
        QVERIFY(!lista.isEmpty());
        EvenimentPtr ev = lista.first();
        QVERIFY(ev->obiect().value("tinte").isArray());

        auto p = m_t->nav->push(ui::rutaPagina(new EvenimentScreen(m_stare.get(), ev)), false);
        Q_UNUSED(p);
        QVERIFY(asezat(2));
        QPointer<CautaImagineButoane> b = m_t->nav->paginaSus()->findChild<CautaImagineButoane*>();
        QVERIFY(b);
        // The detail rebuilds its body once the map has said whether the vehicle's route is
        // offered: the buttons stay the same.
        QTRY_COMPARE_WITH_TIMEOUT(b->butoane().size(), 2, 10000);
        QPushButton* vehicul = b->findChild<QPushButton*>(u"cautaVehicul"_s);
        QVERIFY(vehicul);
        vehicul->click();

        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<CautaImagineSetariScreen*>(m_t->nav->paginaSus()), 10000);
        auto* s = qobject_cast<CautaImagineSetariScreen*>(m_t->nav->paginaSus());
        QTRY_VERIFY_WITH_TIMEOUT(s->stare().has_value(), 10000);
        QCOMPARE(s->findChild<QPushButton*>(u"porneste"_s)->text(), u"Pornesc"_s);
        QVERIFY(s->findChild<QCheckBox*>(u"vehicule"_s)->isChecked());
        s->findChild<QCheckBox*>(u"acordSemnalizare"_s)->click();
        s->findChild<QCheckBox*>(u"acordPolitica"_s)->click();
        s->findChild<QPushButton*>(u"porneste"_s)->click();

        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<CautaImagineRezultateScreen*>(m_t->nav->paginaSus()), 10000);
        auto* rez = qobject_cast<CautaImagineRezultateScreen*>(m_t->nav->paginaSus());
        QTRY_VERIFY_WITH_TIMEOUT(rez->gasite().has_value(), 10000);
        QVERIFY(!rez->eroare());
        QTRY_COMPARE_WITH_TIMEOUT(rez->findChildren<CardRezultatCi*>().size(), int(rez->gasite()->size()), 10000);
        QVERIFY(rez->gasite()->size() >= 3);
        QSet<QRgb> benzi;
        for (const EvenimentPtr& g : *rez->gasite()) {
            QVERIFY(g->camera() != ev->camera());
            benzi.insert(culoareAsemanare(g->obiect().value("asemanare")));
        }
        QCOMPARE(benzi, (QSet<QRgb> {asemanareVerde, asemanareAmbra, asemanareGri}));
        QTRY_VERIFY_WITH_TIMEOUT(std::ranges::all_of(rez->findChildren<CardRezultatCi*>(),
                                                     [](CardRezultatCi* c) { return !c->poza().isNull(); }),
                                 30000);

        auto* j = new CautaImagineJurnalScreen;
        auto pj = m_t->nav->push(ui::rutaPagina(j), false);
        Q_UNUSED(pj);
        QTRY_VERIFY_WITH_TIMEOUT(j->intrari().has_value(), 10000);
        QVERIFY(!j->intrari()->isEmpty());
        QCOMPARE(j->findChild<QLabel*>(u"titlu"_s)->text(),
                 u"Vehicul · "_s + QString::number(rez->gasite()->size()) + u" rezultate"_s);
    }
};

QTEST_MAIN(TestCautaImagineDemo)
#include "test_cauta_imagine_demo.moc"
