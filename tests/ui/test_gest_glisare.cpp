// The gesture of the swipe between neighbouring cameras, fed by hand with a clock moved by
// hand: one table of gestures in a component 400 wide, written as short scripts, then the
// spring back's curve, an interrupted spring back, and the look at a given offset.
//
// Script steps, separated by ';':
//   jN x,y   pointer N goes down      mN x,y   pointer N moves     sN x,y   pointer N goes up
//   aN       pointer N is cancelled   t ms     the clock moves on
//   z / Z    a picture becomes magnified / stops being so
//   r        reduced motion is on from here
#include "ceas_test.h"
#include "ui/curbe.h"
#include "ui/gest_glisare.h"

#include <QTest>

using namespace ui;
using namespace std::chrono_literals;
using Comutare = GestGlisare::Comutare;

Q_DECLARE_METATYPE(GestGlisare::Comutare)

namespace {

struct Lume {
    CeasTest ceas;
    bool zoom = false, redusa = false;
    GestGlisare gest {{[this] { return zoom; }, [this] { return redusa; }}, ceas};
    Lume() { gest.seteazaLatime(400); }
};

struct Rezultat {
    Comutare comutare = Comutare::Niciuna;
    qreal maxim = 0;         // the largest |offset| seen
    qreal inainteDeSus = 0;  // the offset just before the last pointer-up
    bool revineDupa = false; // springing back after the last step
};

Rezultat ruleaza(Lume& l, const QString& script)
{
    Rezultat r;
    for (QString pas : script.split(u';', Qt::SkipEmptyParts)) {
        pas = pas.trimmed();
        const QChar c = pas.at(0);
        const QStringList parti = pas.mid(1).trimmed().split(u' ', Qt::SkipEmptyParts);
        const int id = parti.value(0).toInt();
        QPointF p;
        if (parti.size() > 1) {
            const QStringList xy = parti[1].split(u',');
            p = QPointF(xy[0].toDouble(), xy[1].toDouble());
        }
        if (c == u'j')
            l.gest.apasa(id, p);
        else if (c == u'm')
            l.gest.muta(id, p);
        else if (c == u's') {
            r.inainteDeSus = l.gest.valoare();
            const Comutare x = l.gest.ridica(id, p);
            if (x != Comutare::Niciuna)
                r.comutare = x;
        } else if (c == u'a')
            l.gest.anuleaza(id);
        else if (c == u't')
            l.ceas.avanseaza(std::chrono::milliseconds(pas.mid(1).trimmed().toInt()));
        else if (c == u'z')
            l.zoom = true;
        else if (c == u'Z')
            l.zoom = false;
        else if (c == u'r')
            l.redusa = true;
        else
            qFatal("pas necunoscut: %s", qPrintable(pas));
        r.maxim = std::max(r.maxim, std::abs(l.gest.valoare()));
    }
    r.revineDupa = l.gest.revine();
    return r;
}

// A drag of pointer 1 from (200, 200) by (dx, dy) in `pasi` equal moves over `ms`, then up.
QString trage(qreal dx, qreal dy, int ms, int pasi = 10, bool ridica = true)
{
    QString s = QStringLiteral("j1 200,200;");
    for (int i = 1; i <= pasi; ++i)
        s += QStringLiteral("t %1; m1 %2,%3;").arg(ms / pasi).arg(200 + dx * i / pasi).arg(200 + dy * i / pasi);
    if (ridica)
        s += QStringLiteral("s1 %1,%2;").arg(200 + dx).arg(200 + dy);
    return s;
}

} // namespace

class TestGestGlisare : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gesturi_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<Comutare>("comutare");
        QTest::addColumn<qreal>("maxim");       // < 0: not checked
        QTest::addColumn<qreal>("inainteDeSus"); // < -1000: not checked
        QTest::addColumn<bool>("revine");
        const qreal nu = -1, oricare = -10000;
        const Comutare niciuna = Comutare::Niciuna, urm = Comutare::Urmatoare, ant = Comutare::Anterioara;

        // W = 400: the switching distance is 0.28 × 400 = 112.
        QTest::newRow("flick de 100 spre stanga in 200 ms: urmatoarea")
            << trage(-100, 0, 200) << urm << nu << -100 * (1 - 100.0 / 1200) << false;
        QTest::newRow("flick de 100 spre dreapta: anterioara") << trage(100, 0, 200) << ant << nu << oricare << false;
        QTest::newRow("tragere lenta de 120 spre dreapta: anterioara") << trage(120, 0, 900) << ant << nu << 108.0 << false;
        QTest::newRow("tragere lenta de 100: revine") << trage(100, 0, 900) << niciuna << nu << oricare << true;
        QTest::newRow("tragere lenta de 113 spre stanga: urmatoarea") << trage(-113, 0, 900) << urm << nu << oricare << false;
        QTest::newRow("tragere lenta de 112: revine (nu peste prag)") << trage(112, 0, 900) << niciuna << nu << oricare << true;
        QTest::newRow("flick de 79: prea scurt") << trage(-79, 0, 100) << niciuna << nu << oricare << true;
        QTest::newRow("flick in 601 ms: prea lent")
            << QStringLiteral("j1 200,200; t 300; m1 150,200; t 301; s1 100,200") << niciuna << nu << oricare << true;
        QTest::newRow("flick in exact 600 ms") << QStringLiteral("j1 200,200; t 300; m1 150,200; t 300; s1 100,200")
                                               << urm << nu << oricare << false;
        QTest::newRow("flick prea oblic (|dx| < 1.8 |dy|)") << trage(-100, 60, 200) << niciuna << nu << oricare << true;
        QTest::newRow("tragere lunga care se intoarce sub prag") << trage(150, 0, 900, 10, false) + QStringLiteral("t 500; m1 300,200; s1 300,200")
                                                                 << niciuna << nu << 100 * (1 - 100.0 / 1200) << true;

        // A start mostly vertical: at 10 of travel |dx| < 1.4 |dy|.
        QTest::newRow("inceput vertical, eliberare lenta: nimic, imaginea nu se misca")
            << QStringLiteral("j1 200,200; t 50; m1 206,209; t 400; m1 260,212; t 400; m1 350,215; s1 350,215")
            << niciuna << 0.0 << 0.0 << false;
        QTest::newRow("inceput vertical, terminat ca flick: comuta, imaginea nu se misca")
            << QStringLiteral("j1 200,200; t 30; m1 203,210; t 60; m1 150,215; t 60; m1 90,215; s1 90,215")
            << urm << 0.0 << 0.0 << false;
        QTest::newRow("oblic, dar |dx| >= 1.4 |dy|: urmareste")
            << QStringLiteral("j1 200,200; t 30; m1 215,210") << niciuna << 15 * (1 - 15.0 / 1200) << oricare << false;
        QTest::newRow("oblic, |dx| < 1.4 |dy|: vertical")
            << QStringLiteral("j1 200,200; t 30; m1 214,210.5; t 30; m1 300,211") << niciuna << 0.0 << oricare << false;

        // Two fingers.
        QTest::newRow("ciupire cu doua degete: nimic, revine")
            << QStringLiteral("j1 150,200; j2 250,200; t 50; m1 100,200; m2 300,200; t 50; m1 20,200; m2 380,200;"
                              "s1 20,200; s2 380,200")
            << niciuna << 0.0 << oricare << false;
        QTest::newRow("al doilea deget in timpul tragerii: revine, fara comutare")
            << QStringLiteral("j1 200,200; t 20; m1 150,200; t 20; m1 60,200; j2 300,300; t 20; m1 40,200; s2 300,300; s1 40,200")
            << niciuna << 140 * (1 - 140.0 / 1200) << oricare << true;

        // A magnified picture.
        QTest::newRow("zoomActiv: miscarile ignorate, un flick revine")
            << QStringLiteral("z;") + trage(-150, 0, 200) << niciuna << 0.0 << 0.0 << false;
        QTest::newRow("zoomActiv pornit in timpul tragerii: revine")
            << trage(-150, 0, 900, 10, false) + QStringLiteral("z; t 50; m1 0,200; s1 0,200") << niciuna << 150 * (1 - 150.0 / 1200)
            << -150 * (1 - 150.0 / 1200) << true;

        // The rubber band.
        QTest::newRow("tragere de 600: decalaj 450") << trage(600, 0, 1200) << ant << 450.0 << 450.0 << false;
        QTest::newRow("tragere de 120: decalaj 108") << trage(-120, 0, 900) << urm << 108.0 << -108.0 << false;

        // Reduced motion.
        QTest::newRow("miscare redusa: nu urmareste, un flick comuta") << QStringLiteral("r;") + trage(-100, 0, 200) << urm << 0.0 << 0.0 << false;
        QTest::newRow("miscare redusa: o tragere lunga lenta nu comuta") << QStringLiteral("r;") + trage(-200, 0, 900) << niciuna << 0.0 << 0.0
                                                                         << false;

        // Cancel and stray events.
        QTest::newRow("anulare in timpul tragerii: revine") << trage(-150, 0, 200, 10, false) + QStringLiteral("a1") << niciuna << nu
                                                            << oricare << true;
        QTest::newRow("ridicare fara apasare") << QStringLiteral("s7 10,10") << niciuna << 0.0 << 0.0 << false;
        QTest::newRow("miscari ale altui pointer") << QStringLiteral("j1 200,200; t 10; m5 50,200; t 10; s1 200,200") << niciuna << 0.0
                                                   << 0.0 << false;
    }
    void gesturi()
    {
        QFETCH(QString, script);
        QFETCH(Comutare, comutare);
        QFETCH(qreal, maxim);
        QFETCH(qreal, inainteDeSus);
        QFETCH(bool, revine);
        Lume l;
        const Rezultat r = ruleaza(l, script);
        QCOMPARE(r.comutare, comutare);
        if (maxim >= 0)
            QVERIFY2(qAbs(r.maxim - maxim) < 1e-9, qPrintable(QString::number(r.maxim)));
        if (inainteDeSus > -1000)
            QVERIFY2(qAbs(r.inainteDeSus - inainteDeSus) < 1e-9, qPrintable(QString::number(r.inainteDeSus)));
        QCOMPARE(r.revineDupa, revine);
        if (revine) {
            l.ceas.avanseaza(380ms);
            QVERIFY(!l.gest.pas());
            QCOMPARE(l.gest.valoare(), 0.0);
        } else if (comutare != Comutare::Niciuna) {
            // The page is about to be replaced: the picture stays where it was let go.
            QCOMPARE(l.gest.valoare(), r.inainteDeSus);
        }
    }

    // Armed beyond 0.28 W; the width follows the layout only when bounded; 360 before it.
    void armareSiLatime()
    {
        Lume l;
        ruleaza(l, QStringLiteral("j1 200,200; t 10; m1 312,200"));
        QVERIFY(l.gest.blocat());
        QVERIFY(!l.gest.armat()); // 112 is not beyond 112
        ruleaza(l, QStringLiteral("m1 313,200"));
        QVERIFY(l.gest.armat());
        ruleaza(l, QStringLiteral("m1 250,200"));
        QVERIFY(!l.gest.armat());

        CeasTest ceas;
        GestGlisare g({}, ceas);
        QCOMPARE(g.latime(), 360.0);
        g.seteazaLatime(0);
        g.seteazaLatime(qInf());
        g.seteazaLatime(-5);
        QCOMPARE(g.latime(), 360.0);
        g.seteazaLatime(500);
        QCOMPARE(g.latime(), 500.0);
        QCOMPARE(GestGlisare::decalajPentru(600, 400), 450.0);
        QCOMPARE(GestGlisare::decalajPentru(-120, 400), -108.0);
        QCOMPARE(GestGlisare::decalajPentru(3000, 400), 2250.0); // the cap holds for any travel
    }

    // The spring back: o × (1 − easeOutBack(t)) over 380 ms, a little past the rest position.
    void revenire()
    {
        Lume l;
        ruleaza(l, trage(100, 0, 900));
        const qreal o = 100 * (1 - 100.0 / 1200);
        QCOMPARE(l.gest.valoare(), o);
        QVERIFY(l.gest.revine());
        bool trecut = false;
        for (int ms = 38; ms < 380; ms += 38) {
            l.ceas.avanseaza(38ms);
            QVERIFY(l.gest.pas());
            QVERIFY(qAbs(l.gest.valoare() - o * (1 - curbe::easeOutBack(ms / 380.0))) < 1e-9);
            trecut = trecut || l.gest.valoare() < 0;
        }
        QVERIFY(trecut); // past the rest position on the other side
        l.ceas.avanseaza(1000ms); // a late tick ends it where it would have ended
        QVERIFY(!l.gest.pas());
        QCOMPARE(l.gest.valoare(), 0.0);
        QVERIFY(!l.gest.revine());
    }

    // A pointer-down stops the spring back; the picture keeps its offset until the new drag
    // locks, then follows that drag from its own start.
    void revenireIntrerupta()
    {
        Lume l;
        ruleaza(l, trage(-100, 0, 900) + QStringLiteral("t 100"));
        QVERIFY(l.gest.pas());
        const qreal ramas = l.gest.valoare();
        QVERIFY(ramas < 0);
        ruleaza(l, QStringLiteral("j1 50,100; t 100; m1 52,101"));
        QVERIFY(!l.gest.revine());
        QCOMPARE(l.gest.valoare(), ramas);
        QVERIFY(!l.gest.pas());
        QCOMPARE(l.gest.valoare(), ramas);
        ruleaza(l, QStringLiteral("m1 80,100"));
        QCOMPARE(l.gest.valoare(), GestGlisare::decalajPentru(30, 400));
        // A tap springs back from wherever the picture was left.
        Lume l2;
        ruleaza(l2, trage(-100, 0, 900) + QStringLiteral("t 100; j1 50,100; t 50; s1 50,100"));
        QVERIFY(l2.gest.revine());
    }

    // The look at an offset v in a width of 400.
    void aspect_data()
    {
        QTest::addColumn<qreal>("v");
        QTest::addColumn<qreal>("scara");
        QTest::addColumn<qreal>("opacitate");
        QTest::addColumn<int>("directie");
        QTest::addColumn<qreal>("opacitateEticheta");
        QTest::addColumn<qreal>("iesire");
        QTest::newRow("repaus") << 0.0 << 1.0 << 1.0 << 0 << 0.0 << 40.0;
        QTest::newRow("100 spre dreapta") << 100.0 << 1 - 0.06 * 0.25 << 1 - 0.35 * 0.25 << -1 << 0.25 / 0.28 << 40 * (1 - 0.25 / 0.28);
        QTest::newRow("56 spre stanga") << -56.0 << 1 - 0.06 * 0.14 << 1 - 0.35 * 0.14 << 1 << 0.5 << 20.0;
        QTest::newRow("la prag") << -112.0 << 1 - 0.06 * 0.28 << 1 - 0.35 * 0.28 << 1 << 1.0 << 0.0;
        QTest::newRow("dincolo de latime") << 900.0 << 0.94 << 0.65 << -1 << 1.0 << 0.0;
    }
    void aspect()
    {
        QFETCH(qreal, v);
        QFETCH(qreal, scara);
        QFETCH(qreal, opacitate);
        QFETCH(int, directie);
        QFETCH(qreal, opacitateEticheta);
        QFETCH(qreal, iesire);
        const AspectGlisare a = aspectGlisare(v, 400);
        QVERIFY(qAbs(a.scara - scara) < 1e-9);
        QVERIFY(qAbs(a.opacitate - opacitate) < 1e-9);
        QCOMPARE(a.directieVecin, directie);
        QVERIFY(qAbs(a.opacitateEticheta - opacitateEticheta) < 1e-9);
        QVERIFY(qAbs(a.iesireEticheta - iesire) < 1e-9);
    }
};

QTEST_GUILESS_MAIN(TestGestGlisare)
#include "test_gest_glisare.moc"
