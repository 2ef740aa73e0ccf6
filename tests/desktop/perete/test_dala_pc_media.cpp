// The wall tile's snapshot and talk against the fake media service (offline cameras, so no
// video is opened): a snapshot lands in the Pictures album with "Poza a fost salvată în
// Imagini.", a 500-byte picture shows the snapshot's error text; starting talk turns the sound
// on also for a camera without "audio", shows the banner and keeps the controls up, leaving the
// enlarged form ends the call (talk_stop), and a refused start shows the device's text.
#include "captura_test.h"
#include "desktop/perete/dala_pc.h"
#include "desktop/tema_pc.h"
#include "media/live/live_player.h"
#include "media_vorbire.h"
#include "nucleu/live/vorbire.h"
#include "captare_tacuta.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The desktop message on screen over `w`'s window ("" when none), then closes it.
QString mesaj(QWidget* w)
{
    auto* g = GazdaMesajePC::pentru(w);
    if (!g || !g->curent())
        return {};
    QStringList t;
    for (auto* l : g->curent()->findChildren<QLabel*>())
        if (!l->text().isEmpty())
            t << l->text();
    g->inchideCurent();
    return t.join(u' ');
}

} // namespace

class TestDalaPCMedia : public QObject {
    Q_OBJECT
    CapturaTest c_;
    VorbireMedia vm_ {c_.media};
    CaptareTacuta captare_;

    ConfigDala dala(const QStringList& caps, bool mare)
    {
        ConfigDala d;
        d.camera = Camera::fromJson(QJsonObject {{"id", "c1"}, {"nume", "Intrare"}, {"on", false}, {"pb", c_.media.baza()},
                                                 {"tok", MediaTest::token(u"c1"_s)}, {"tok_talk", VorbireMedia::token(u"c1"_s)},
                                                 {"caps", QJsonArray::fromStringList(caps)}});
        d.mare = mare;
        return d;
    }
    static Dala_::Control control(Dala_& d, Dala_::Fel fel)
    {
        for (const auto& c : d.controaleVizibile())
            if (c.fel == fel)
                return c;
        return {fel, {}};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(c_.porneste());
        Vorbire::configureaza(&captare_);
    }
    void cleanupTestCase() { Vorbire::configureaza(nullptr); }

    void poza_data()
    {
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<int>("poze");
        QTest::addColumn<QString>("text");
        QTest::newRow("poza camerei") << QJsonObject {} << 1 << Dala_::textPozaSalvata;
        QTest::newRow("500 octeți") << QJsonObject {{"octeti", 500}} << 0 << live::textPozaEsuata;
    }
    void poza()
    {
        QFETCH(QJsonObject, raspuns);
        QFETCH(int, poze);
        QFETCH(QString, text);
        c_.goleste();
        QVERIFY(c_.media.snap(u"c1"_s, raspuns));
        Dala_ d(dala({}, false));
        d.resize(600, 340);
        d.show();
        QCoro::waitFor(d._poza());
        QCOMPARE(c_.poze().size(), poze);
        QCOMPARE(mesaj(&d), text);
    }

    void vorbire()
    {
        QVERIFY(vm_.reguli({}));
        Dala_ d(dala({u"talk"_s}, true));
        d.resize(800, 450);
        d.show();
        QVERIFY(!d.cuSunet());
        QCoro::waitFor(d._vorbeste());
        QVERIFY(d.vorbire() && d.vorbire()->idVorbire());
        QVERIFY(d.cuSunet());
        QVERIFY(d.player()->config().sunet);
        QCOMPARE(d.banner(), u"Vorbești · apasă microfonul ca să închei"_s);
        // The controls stay up during a call, without the pointer over the tile.
        QEvent iesire(QEvent::Leave);
        QApplication::sendEvent(&d, &iesire);
        QVERIFY(!d.peste());
        QCOMPARE(control(d, Dala_::Fel::Vorbeste).indiciu, u"Închide vorbirea"_s);
        // The same camera, still enlarged: the call goes on.
        d.seteazaConfig(dala({u"talk"_s}, true));
        QVERIFY(d.vorbire() && d.vorbire()->idVorbire());
        // Back to a wall tile: the call ends and the device is told.
        d.seteazaConfig(dala({u"talk"_s}, false));
        QVERIFY(!d.vorbire());
        QTRY_COMPARE(vm_.cereri(u"talk_stop"_s).size(), 1);
        QCOMPARE(d.banner(), QString());
    }

    // The call also ends when the enlarged tile shows another camera, and when the tile goes.
    void vorbireIncheiata()
    {
        QVERIFY(vm_.reguli({}));
        const int inainte = vm_.cereri(u"talk_stop"_s).size();
        auto d = std::make_unique<Dala_>(dala({u"talk"_s}, true));
        d->show();
        QCoro::waitFor(d->_vorbeste());
        QVERIFY(d->vorbire()->idVorbire());
        ConfigDala alta = dala({u"talk"_s}, true);
        alta.camera = Camera::fromJson(QJsonObject {{"id", "c2"}, {"on", false}});
        d->seteazaConfig(alta);
        QVERIFY(!d->vorbire());
        QTRY_COMPARE(vm_.cereri(u"talk_stop"_s).size(), inainte + 1);
        d->seteazaConfig(dala({u"talk"_s}, true));
        QCoro::waitFor(d->_vorbeste());
        QVERIFY(d->vorbire()->idVorbire());
        d.reset();
        QTRY_COMPARE(vm_.cereri(u"talk_stop"_s).size(), inainte + 2);
    }

    void vorbireRefuzata()
    {
        QVERIFY(vm_.regula({{"apel", "talk_start"}, {"eroare", "Interfonul vorbește deja."}}));
        Dala_ d(dala({u"talk"_s}, true));
        d.show();
        QCoro::waitFor(d._vorbeste());
        QVERIFY(!d.vorbire()->idVorbire());
        QCOMPARE(mesaj(&d), u"Interfonul vorbește deja."_s);
        QCOMPARE(d.banner(), QString());
        QVERIFY(vm_.reguli({}));
    }
};

QTEST_MAIN(TestDalaPCMedia)
#include "test_dala_pc_media.moc"
