// The camera screen's playback engine without widgets, as tables:
// - where a start plays from (the camera online or not, the day's segments known or not, the
//   second in a segment or 2 s before one, a cloud file at the second, a day without cloud);
// - the failure ladder (the raw stream, "max" already failed, the retries so far);
// - what a player's report asks for (the end of a cloud file, an error on the raw stream or
//   on another one at its first frame or later, the third error, reports while a start, a drag
//   or a seek is pending, a paused or uninitialised player, the second followed and clamped);
// - the speeds' cycle, the second of a player position and the filtered intervals' hold.
#include "nucleu/camera/motor_playback.h"

#include <QTest>

using namespace std::chrono_literals;
using inregistrari::Fragment;
using inregistrari::Interval;

Q_DECLARE_METATYPE(PlanPornire)
Q_DECLARE_METATYPE(TreaptaScara)
Q_DECLARE_METATYPE(IntrareJucator)
Q_DECLARE_METATYPE(ReactieJucator)

class TestMotorPlayback : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pornire_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("cunoscute");  // the segments are known
        QTest::addColumn<int>("secunda");
        QTest::addColumn<bool>("cloud");      // a cloud file at the second
        QTest::addColumn<bool>("cloudGol");   // the day has no cloud file
        QTest::addColumn<PlanPornire>("plan");
        using P = PasPornire;
        // The day's device segments, when known: 1000–2000 and 5000–6000.
        QTest::newRow("online, in segment") << true << true << 1500 << false << true << PlanPornire {{P::Dispozitiv}, {}};
        QTest::newRow("2 s inainte de segment") << true << true << 998 << false << true << PlanPornire {{P::Dispozitiv}, {}};
        QTest::newRow("3 s inainte de segment: tot dispozitivul")
            << true << true << 997 << false << false << PlanPornire {{P::Dispozitiv}, {}};
        QTest::newRow("la capatul segmentului") << true << true << 2000 << true << false
                                                << PlanPornire {{P::CloudFaraInregistrare, P::Dispozitiv}, {}};
        QTest::newRow("segmente necunoscute") << true << false << 3000 << false << true << PlanPornire {{P::Dispozitiv}, {}};
        QTest::newRow("offline cu cloud") << false << false << 3000 << true << false
                                          << PlanPornire {{P::CloudOffline, P::Dispozitiv}, {}};
        QTest::newRow("offline, gol in zi, cloud") << false << true << 3000 << true << false
                                                   << PlanPornire {{P::CloudOffline, P::CloudFaraInregistrare, P::Dispozitiv}, {}};
        QTest::newRow("offline fara cloud") << false << true << 3000 << false << false << PlanPornire {{P::Dispozitiv}, {}};
    }
    void pornire()
    {
        QFETCH(bool, online);
        QFETCH(bool, cunoscute);
        QFETCH(int, secunda);
        QFETCH(bool, cloud);
        QFETCH(bool, cloudGol);
        const std::optional<QList<Interval>> segmente =
            cunoscute ? std::optional<QList<Interval>>(QList<Interval> {{1000, 2000}, {5000, 6000}}) : std::nullopt;
        QTEST(planPornire(online, segmente, secunda, cloud, cloudGol), "plan");
    }

    // A day whose device has no segment at all: the message says whether the cloud has any.
    void ziFaraSegmente_data()
    {
        QTest::addColumn<bool>("cloud");
        QTest::addColumn<bool>("cloudGol");
        QTest::addColumn<PlanPornire>("plan");
        QTest::newRow("nimic in ziua") << false << true << PlanPornire {{}, textFaraZi};
        QTest::newRow("cloud la alta ora") << false << false << PlanPornire {{}, textFaraOra};
        QTest::newRow("cloud la secunda") << true << false
                                          << PlanPornire {{PasPornire::CloudFaraInregistrare, PasPornire::Dispozitiv}, {}};
    }
    void ziFaraSegmente()
    {
        QFETCH(bool, cloud);
        QFETCH(bool, cloudGol);
        QTEST(planPornire(true, QList<Interval> {}, 3000, cloud, cloudGol), "plan");
    }

    void scara_data()
    {
        QTest::addColumn<bool>("prinConducta");
        QTest::addColumn<bool>("maxEsuat");
        QTest::addColumn<int>("reincercari");
        QTest::addColumn<TreaptaScara>("treapta");
        QTest::newRow("flux brut") << true << true << 5 << TreaptaScara {PasScara::Direct, 200ms};
        QTest::newRow("max neincercat") << false << false << 0 << TreaptaScara {PasScara::Fhd, 300ms};
        QTest::newRow("fhd, prima reincercare") << false << true << 0 << TreaptaScara {PasScara::Reincearca, 2s};
        QTest::newRow("fhd, a doua reincercare") << false << true << 1 << TreaptaScara {PasScara::Reincearca, 2s};
        QTest::newRow("fhd, reincercarile terminate") << false << true << 2 << TreaptaScara {PasScara::Cloud, 0ms};
    }
    void scara()
    {
        QFETCH(bool, prinConducta);
        QFETCH(bool, maxEsuat);
        QFETCH(int, reincercari);
        QTEST(treaptaScara(prinConducta, maxEsuat, reincercari), "treapta");
    }

    void jucator_data()
    {
        QTest::addColumn<IntrareJucator>("in");
        QTest::addColumn<ReactieJucator>("reactie");
        using F = ReactieJucator::Fel;
        IntrareJucator reda;
        reda.initializat = reda.reda = true;
        reda.secStart = 3000;
        reda.pozitieMs = 12'999;
        reda.limita = 40000;
        QTest::newRow("reda: secunda urmata") << reda << ReactieJucator {F::Urmareste, 3012};
        IntrareJucator x = reda;
        x.pozitieMs = -500;
        QTest::newRow("pozitie negativa") << x << ReactieJucator {F::Urmareste, 3000};
        x = reda;
        x.limita = 3005;
        QTest::newRow("peste limita zilei") << x << ReactieJucator {F::Urmareste, 3005};
        for (const auto& [nume, camp] : {std::pair {"tras", &IntrareJucator::tras}, std::pair {"se incarca", &IntrareJucator::seIncarca},
                                         std::pair {"amanare", &IntrareJucator::amanare}}) {
            x = reda;
            x.*camp = true;
            QTest::newRow(nume) << x << ReactieJucator {};
        }
        x = reda;
        x.reda = false;
        QTest::newRow("pe pauza") << x << ReactieJucator {};
        x = reda;
        x.initializat = false;
        QTest::newRow("neinitializat") << x << ReactieJucator {};

        IntrareJucator cloud = reda;
        cloud.peCloud = true;
        cloud.terminat = true;
        cloud.reda = false;
        cloud.capatCloud = 3600;
        QTest::newRow("capatul fisierului cloud") << cloud << ReactieJucator {F::CapatCloud, 3600};
        x = cloud;
        x.capatCloud = 90000;
        QTest::newRow("capat peste limita") << x << ReactieJucator {F::CapatCloud, 40000};
        x = cloud;
        x.seIncarca = true;
        QTest::newRow("capat in timpul unei porniri") << x << ReactieJucator {};

        IntrareJucator err = reda;
        err.eroareJucator = true;
        x = err;
        x.prinConducta = true;
        QTest::newRow("eroare pe fluxul brut") << x << ReactieJucator {F::EsecConducta, 3012};
        QTest::newRow("eroare in redare") << err << ReactieJucator {F::Reincearca, 3012, false};
        x = err;
        x.pozitieMs = 0;
        QTest::newRow("eroare la primul cadru") << x << ReactieJucator {F::Reincearca, 3000, true};
        x = err;
        x.reincercari = 2;
        QTest::newRow("a treia eroare") << x << ReactieJucator {F::Opreste, 3012, false};
        x.pozitieMs = 0;
        QTest::newRow("a treia, la primul cadru") << x << ReactieJucator {F::Opreste, 3000, true};
        x = err;
        x.areEroare = true;
        QTest::newRow("eroare cu mesaj afisat") << x << ReactieJucator {F::Urmareste, 3012};
        x = err;
        x.seIncarca = true;
        QTest::newRow("eroare in timpul unei porniri") << x << ReactieJucator {};
    }
    void jucator()
    {
        QFETCH(IntrareJucator, in);
        QTEST(reactieJucator(in), "reactie");
    }

    void mici()
    {
        QCOMPARE(MotorPlayback::vitezaDupa(1.0), 2.0);
        QCOMPARE(MotorPlayback::vitezaDupa(8.0), 0.5);
        QCOMPARE(MotorPlayback::vitezaDupa(0.5), 1.0);
        QCOMPARE(MotorPlayback::vitezaDupa(3.0), 1.0);
        QCOMPARE(secundaLa(100, 2'500, 86399), 102);
        QCOMPARE(secundaLa(86000, 999'000, 86399), 86399);
        const QList<Fragment> f {Fragment::derivat(1000, 1100, QStringLiteral("persoana"))};
        QVERIFY(inIntervalFiltrat(f, 995));
        QVERIFY(!inIntervalFiltrat(f, 994));
        QVERIFY(inIntervalFiltrat(f, 1100));
        QVERIFY(!inIntervalFiltrat(f, 1101));
        MotorPlayback::_pbMaxEsuat().insert(QStringLiteral("c1"));
        MotorPlayback::_calUltima() = Calitate::Hd;
        MotorPlayback::_calCitita() = true;
        MotorPlayback::reseteazaProces();
        QVERIFY(MotorPlayback::_pbMaxEsuat().isEmpty());
        QCOMPARE(MotorPlayback::_calUltima(), Calitate::Sd);
        QVERIFY(!MotorPlayback::_calCitita());
    }
};

QTEST_GUILESS_MAIN(TestMotorPlayback)
#include "test_motor_playback.moc"
