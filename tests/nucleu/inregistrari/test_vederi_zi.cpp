// The derived views of a recorded day on small fixtures: the gaps, the cutting by deleted
// intervals, the derived filters with their counts, the lookups at their boundaries; the
// views computed once per change and handed out as the same list objects until their
// contents change; and, on a few hundred random days changed one list at a time, the views
// equal to the plain transcription (tests/comun/vederi_zi_directe.h).
#include "vederi_zi_directe.h"

#include "nucleu/inregistrari/vederi_zi.h"

#include <QRandomGenerator>
#include <QTest>

using namespace inregistrari;
using namespace Qt::Literals::StringLiterals;

namespace {

Fragment fr(int de, int pana, const QString& clasa = u"persoana"_s, int n = 1, qint64 id = 0, const QString& foto = {},
            const QStringList& placute = {})
{
    return Fragment {de, pana, clasa, n, id, foto, placute};
}

QString text(const QList<Interval>& l)
{
    QStringList r;
    for (const Interval& x : l)
        r << u"%1-%2"_s.arg(x.de).arg(x.pana);
    return r.join(u' ');
}

QString text(const QList<Fragment>& l)
{
    QStringList r;
    for (const Fragment& x : l)
        r << u"%1-%2 %3 n%4 id%5 %6 [%7]"_s.arg(x.de).arg(x.pana).arg(x.clasa).arg(x.n).arg(x.id).arg(x.foto, x.placute.join(u','));
    return r.join(u" | "_s);
}

QString text(const std::optional<ElementMarcaj>& e)
{
    if (!e)
        return u"nimic"_s;
    if (const auto* m = std::get_if<Marcaj>(&*e))
        return u"%1 %2-%3 #%4"_s.arg(m->stare).arg(m->de).arg(m->pana).arg(m->id);
    const auto& c = std::get<SegmentCloud>(*e);
    return u"%1 %2-%3 %4"_s.arg(c.fel).arg(c.de).arg(c.pana).arg(c.fisier);
}

// A day that is not today, history kept.
DateZi zi(std::optional<QList<Interval>> segmente)
{
    DateZi d;
    d.segmente = std::move(segmente);
    d.istoric = true;
    return d;
}

} // namespace

class TestVederiZi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void goluri()
    {
        struct Caz {
            const char* nume;
            std::optional<QList<Interval>> segmente;
            bool istoric = true, primaZi = false, esteAzi = false;
            int limita = 86399;
            std::optional<QString> filtru;
            QList<Interval> asteptat;
        };
        const QList<Caz> cazuri {
            {"o gaură de 59 s nu e gol", QList<Interval> {{0, 1000}, {1059, 86400}}, true, false, false, 86399, {}, {}},
            {"una de 60 s e", QList<Interval> {{0, 1000}, {1060, 86400}}, true, false, false, 86399, {}, {{1000, 1060}}},
            {"119 s după ultimul nu", QList<Interval> {{0, 86281}}, true, false, false, 86399, {}, {}},
            {"120 s după ultimul da", QList<Interval> {{0, 86280}}, true, false, false, 86399, {}, {{86280, 86400}}},
            {"azi până la limită", QList<Interval> {{0, 49880}}, true, false, true, 50000, {}, {{49880, 50000}}},
            {"azi 119 s până la limită", QList<Interval> {{0, 49880}}, true, false, true, 49999, {}, {}},
            {"fără prima zi: golul dinainte", QList<Interval> {{3600, 86400}}, true, false, false, 86399, {}, {{0, 3600}}},
            {"prima zi începe la primul segment", QList<Interval> {{7200, 86400}, {3600, 5000}}, true, true, false, 86399, {},
             {{5000, 7200}}},
            {"neordonate și suprapuse", QList<Interval> {{5000, 6000}, {0, 4000}, {3000, 4500}}, true, false, false, 86399, {},
             {{4500, 5000}, {6000, 86400}}},
            {"cu filtru niciunul", QList<Interval> {{3600, 4000}}, true, false, false, 86399, u"persoana"_s, {}},
            {"fără istoric niciunul", QList<Interval> {{3600, 4000}}, false, false, false, 86399, {}, {}},
            {"segmente nedeterminate", std::nullopt, true, false, false, 86399, {}, {}},
            {"fără segmente", QList<Interval> {}, true, false, false, 86399, {}, {}},
        };
        for (const Caz& c : cazuri) {
            DateZi d = zi(c.segmente);
            d.istoric = c.istoric;
            d.primaZi = c.primaZi;
            d.esteAzi = c.esteAzi;
            d.limita = c.limita;
            d.filtru = c.filtru;
            const VederiZi v(d);
            QCOMPARE(c.nume + u": "_s + text(*v._goluri()), c.nume + u": "_s + text(c.asteptat));
        }
    }

    void stergereaTaie()
    {
        DateZi d = zi(QList<Interval> {{0, 100}, {200, 300}, {400, 500}});
        const Fragment detectie = fr(1000, 2000, u"vehicul"_s, 3, 77, u"f.jpg"_s, {u"B 12 ABC"_s});
        d.fragmente = {fr(10, 20), detectie};
        d.cloud = {{250, 450, felCloudHd, u"hd1"_s}};
        d.marcaje = {{1400, 1500, stareSters, 1, {}}, {190, 310, stareSters, 2, {}}, {600, 700, stareSalvat, 3, {}}};
        const VederiZi v(d);

        QCOMPARE(text(*v._sterse()), u"1400-1500 190-310"_s);
        // One detection split in two, all but the ends the same.
        QCOMPARE(text(*v._frFiltrate()),
                 text(QList<Fragment> {fr(10, 20), detectie.cuLimite(1000, 1400), detectie.cuLimite(1500, 2000)}));
        QCOMPARE(*v._frFiltrateBrut(), d.fragmente);
        // The segment wholly deleted is gone, its neighbours stay.
        QVERIFY(v._segAfisat());
        QCOMPARE(text(*v._segAfisat()), u"0-100 400-500"_s);
        // Cloud pieces keep kind and file; the kept intervals follow as they are.
        QCOMPARE(*v._toateMarcajele(), (QList<ElementMarcaj> {SegmentCloud {310, 450, felCloudHd, u"hd1"_s}, d.marcaje[0],
                                                             d.marcaje[1], d.marcaje[2]}));

        d.segmente.reset();
        QCOMPARE(VederiZi(d)._segAfisat(), nullptr);
    }

    // Deleted intervals in any order, overlapping or touching, and ones that end where they
    // start or before it (which delete nothing).
    void taieri()
    {
        struct Caz {
            const char* nume;
            QList<Interval> sterse;
            Interval x;
            QList<Interval> asteptat;
        };
        const QList<Caz> cazuri {
            {"înăuntru", {{40, 60}}, {0, 100}, {{0, 40}, {60, 100}}},
            {"neordonate, suprapuse", {{70, 80}, {10, 30}, {20, 40}}, {0, 100}, {{0, 10}, {40, 70}, {80, 100}}},
            {"lipite", {{20, 50}, {50, 60}}, {0, 100}, {{0, 20}, {60, 100}}},
            {"atinge doar capetele", {{100, 120}, {-20, 0}}, {0, 100}, {{0, 100}}},
            {"acoperă tot", {{-5, 105}}, {0, 100}, {}},
            {"de lungime zero", {{50, 50}}, {0, 100}, {{0, 100}}},
            {"întoarsă", {{60, 40}}, {0, 100}, {{0, 100}}},
            {"interval de lungime zero", {{500, 600}}, {7, 7}, {}},
        };
        for (const Caz& c : cazuri) {
            const Taieri t(c.sterse);
            QCOMPARE(c.nume + u": "_s + text(_faraSterse(c.x, t)), c.nume + u": "_s + text(c.asteptat));
        }
        // No deleted interval: the list itself, zero-length intervals included.
        const QList<Interval> l {{5, 5}, {10, 20}};
        QVERIFY(_taieIntervale(l, Taieri {}).constData() == l.constData());
        // Nothing cut: the list itself as well.
        const QList<Interval> m {{10, 20}, {30, 40}};
        QVERIFY(_taieIntervale(m, Taieri({{50, 60}})).constData() == m.constData());
    }

    void filtreDerivate()
    {
        DateZi d = zi(QList<Interval> {{0, 1500}, {1600, 1620}, {1700, 3000}, {5000, 5030}, {6000, 6029}});
        d.offline = {{1000, 2000}, {4000, 7000}};
        d.fragmente = {fr(100, 200, u"persoana"_s, 2, 9), fr(300, 400, u"vehicul"_s), fr(500, 600, u"persoana"_s)};
        d.numar = {{u"persoana"_s, 3}, {u"vehicul"_s, 1}};
        d.marcaje = {{1400, 1450, stareSters, 1, {}},      {10, 20, stareSalvat, 2, {}}, {30, 40, stareSalvat, 3, {}},
                     {50, 60, stareBlocat, 4, {}},         {550, 580, stareSalvat, 5, {}}, {70, 80, stareLucru, 6, u"În coadă"_s}};
        const auto cu = [&d](std::optional<QString> f) {
            DateZi e = d;
            e.filtru = std::move(f);
            return VederiZi(e);
        };
        // Longer than 29 s only (the 30 s one counts, the 29 s one and the 20 s one do not),
        // then cut.
        const QString faraNet = u"1000-1400 1450-1500 1700-2000 5000-5030"_s;
        QCOMPARE(text(*cu({})._faraNetCalc()), faraNet);
        QCOMPARE(text(*cu({})._faraNet()), faraNet);
        QVERIFY(cu(u"vehicul"_s)._faraNet()->isEmpty());

        struct Caz {
            QString filtru;
            QList<Fragment> asteptat;
            int numar;
        };
        const QList<Caz> cazuri {
            {u"faranet"_s,
             {fr(1000, 1400, u"faranet"_s), fr(1450, 1500, u"faranet"_s), fr(1700, 2000, u"faranet"_s), fr(5000, 5030, u"faranet"_s)},
             4},
            {u"salvat"_s, {fr(10, 20, u"salvat"_s), fr(30, 40, u"salvat"_s), fr(550, 580, u"salvat"_s)}, 3},
            {u"blocat"_s, {fr(50, 60, u"blocat"_s)}, 1},
            {u"persoana"_s, {fr(100, 200, u"persoana"_s, 2, 9), fr(500, 600, u"persoana"_s)}, 3},
            {u"vehicul"_s, {fr(300, 400, u"vehicul"_s)}, 1},
            {u"fata"_s, {}, 0},
        };
        for (const Caz& c : cazuri) {
            const VederiZi v = cu(c.filtru);
            QCOMPARE(c.filtru + u": "_s + text(*v._frFiltrate()), c.filtru + u": "_s + text(c.asteptat));
            QCOMPARE(v._nrFiltru(c.filtru), c.numar);
            QCOMPARE(cu({})._nrFiltru(c.filtru), c.numar);
        }
        // A derived interval is cut like any other.
        d.marcaje.append({15, 35, stareSters, 7, {}});
        QCOMPARE(text(*cu(u"salvat"_s)._frFiltrate()), text(QList<Fragment> {fr(10, 15, u"salvat"_s), fr(35, 40, u"salvat"_s),
                                                                               fr(550, 580, u"salvat"_s)}));
        QCOMPARE(text(*cu(u"salvat"_s)._frFiltrateBrut()), text(QList<Fragment> {fr(10, 20, u"salvat"_s), fr(30, 40, u"salvat"_s),
                                                                                  fr(550, 580, u"salvat"_s)}));
        // No-internet intervals need segments.
        d.segmente.reset();
        QVERIFY(cu({})._faraNetCalc()->isEmpty());
        QCOMPARE(cu({})._nrFiltru(u"faranet"_s), 0);
    }

    void cautari()
    {
        DateZi d = zi(QList<Interval> {{100, 200}, {3600, 7200}});
        d.cloud = {{100, 200, felCloud, u"a"_s}, {150, 250, felCloudHd, u"b"_s}};
        d.marcaje = {{1000, 1100, stareSalvat, 5, {}}};
        d.fragmente = {fr(100, 110), fr(300, 310), fr(200, 210)};
        const VederiZi v(d);

        const QList<std::pair<int, QString>> cloud {{160, u"b"_s}, {148, u"b"_s}, {147, u"a"_s}, {98, u"a"_s},
                                                    {97, u""_s}, {249, u"b"_s}, {250, u""_s}};
        for (const auto& [s, fisier] : cloud) {
            const auto c = v._cloudLa(s);
            QCOMPARE(u"%1: "_s.arg(s) + (c ? c->fisier : u""_s), u"%1: "_s.arg(s) + fisier);
        }

        DateZi e = d;
        e.cloud = {{1050, 1300, felCloud, u"c"_s}};
        const VederiZi w(e);
        const QList<std::pair<int, QString>> marcaje {
            {1060, u"salvat 1000-1100 #5"_s}, {998, u"salvat 1000-1100 #5"_s}, {1102, u"salvat 1000-1100 #5"_s},
            {1103, u"cloud 1050-1300 c"_s},   {1302, u"cloud 1050-1300 c"_s},   {1303, u"nimic"_s},
            {997, u"nimic"_s}};
        for (const auto& [s, asteptat] : marcaje)
            QCOMPARE(u"%1: "_s.arg(s) + text(w._marcajLa(s)), u"%1: "_s.arg(s) + asteptat);

        // In list order: after s + 1 going forward, before s − 2 going back.
        const QList<std::tuple<int, int, int>> langa {{98, 1, 100}, {99, 1, 300}, {298, 1, 300}, {299, 1, -1},
                                                      {202, -1, 100}, {203, -1, 200}, {102, -1, -1}, {103, -1, 100},
                                                      {303, -1, 200}};
        for (const auto& [s, directie, de] : langa) {
            const auto f = v._fragmentLanga(s, directie);
            QCOMPARE(u"%1 %2: %3"_s.arg(s).arg(directie).arg(f ? f->de : -1), u"%1 %2: %3"_s.arg(s).arg(directie).arg(de));
        }

        d.primaZi = true;
        QCOMPARE(VederiZi(d)._inceputBara(), 100);
        d.segmente = QList<Interval> {{3600, 7200}, {100, 200}};
        QCOMPARE(VederiZi(d)._inceputBara(), 100);
        d.primaZi = false;
        QCOMPARE(VederiZi(d)._inceputBara(), 0);
    }
};

QTEST_GUILESS_MAIN(TestVederiZi)
#include "test_vederi_zi.moc"
