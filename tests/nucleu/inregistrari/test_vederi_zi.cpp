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

// The defaults (count 1, id 0, no photo, no plates) are also what a fragment derived from a mark
// or a no-internet stretch is expected to carry, so the tables write those with three arguments.
Fragment fr(int de, int pana, const QString& clasa = u"persoana"_s, int n = 1, qint64 id = 0, const QString& foto = {},
            const QStringList& placute = {})
{
    return Fragment {de, pana, clasa, n, id, foto, placute};
}

// Keeps the order of the list, so comparing two texts also checks the order of the intervals. An
// empty list gives an empty text.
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
    // The photo and the plates go in through one `arg` call, which fills both places in a single
    // pass: a marker inside the photo's name would not be replaced by the plates.
    for (const Fragment& x : l)
        r << u"%1-%2 %3 n%4 id%5 %6 [%7]"_s.arg(x.de).arg(x.pana).arg(x.clasa).arg(x.n).arg(x.id).arg(x.foto, x.placute.join(u','));
    return r.join(u" | "_s);
}

QString text(const std::optional<ElementMarcaj>& e)
{
    // The empty case must come first, because dereferencing an empty optional is undefined. After
    // it, what is not a `Marcaj` is read as a `SegmentCloud`.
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

// ---- random days ----

Interval aleator(QRandomGenerator& g, int minim = 0)
{
    // The start is within 0 to 86399. The length is drawn in two steps, first a scale and then a
    // value from 0 up to it, so very short and empty intervals come up often and not just long
    // ones. The + 1 is there because `bounded` leaves out its upper end.
    const int de = g.bounded(0, 86400);
    static const int lungimi[] = {1, 60, 3000, 20000};
    const int lung = std::max(minim, g.bounded(0, lungimi[g.bounded(4)] + 1));
    // With a minimum length the end may pass midnight by that much: a start at 86399 with a
    // minimum of 1 can end at 86401. Without one the end is held to 86400.
    return {de, std::min(de + lung, 86400 + (minim > 0 ? minim : 0))};
}

// Gives from 0 to `maxim` elements, both included, and calls `unul` once for each in list order.
// The callers that number their elements with a captured counter rely on this: the ids and file
// names run from 1 without gaps.
template<class T, class F>
QList<T> lista(QRandomGenerator& g, int maxim, F&& unul)
{
    QList<T> r;
    const int n = g.bounded(0, maxim + 1);
    for (int i = 0; i < n; ++i)
        r.append(unul());
    return r;
}

// The class `fata` is left out on purpose of the tests: it can be chosen as a filter below, and
// then it has no fragments and no count.
const QStringList kClase {u"persoana"_s, u"vehicul"_s, u"miscare"_s};

// Changes one input of `d` at random; the others stay the same list objects.
void schimbaUna(QRandomGenerator& g, DateZi& d)
{
    switch (g.bounded(9)) {
    case 0:
        // One time in five the segments become undetermined, which is not the same as the empty
        // list that the other branch can also give.
        if (g.bounded(5) == 0)
            d.segmente.reset();
        else
            d.segmente = lista<Interval>(g, 40, [&] { return aleator(g); });
        break;
    case 1:
        d.fragmente = lista<Fragment>(g, 80, [&] {
            const Interval x = aleator(g);
            return fr(x.de, x.pana, kClase[g.bounded(3)], g.bounded(1, 4), g.bounded(0, 3), g.bounded(2) ? u"f.jpg"_s : u""_s,
                      g.bounded(3) == 0 ? QStringList {u"B 1"_s} : QStringList {});
        });
        break;
    case 2:
        d.offline = lista<Interval>(g, 6, [&] { return aleator(g); });
        break;
    case 3: {
        // The deleted state is listed twice, so two marks in five cut something on average. The
        // others must pass through the views without cutting.
        static const QStringList stari {stareSters, stareSters, stareSalvat, stareBlocat, stareLucru};
        qint64 id = 0;
        d.marcaje = lista<Marcaj>(g, 12, [&] {
            // The minimum of 1 keeps each mark at least one second long; marks that are empty or
            // turned round are tried in `taieri`.
            const Interval x = aleator(g, 1);
            return Marcaj {x.de, x.pana, stari[g.bounded(5)], ++id, {}};
        });
        break;
    }
    case 4: {
        int k = 0;
        d.cloud = lista<SegmentCloud>(g, 10, [&] {
            const Interval x = aleator(g);
            return SegmentCloud {x.de, x.pana, g.bounded(2) ? felCloud : felCloudHd, u"c%1"_s.arg(++k)};
        });
        break;
    }
    case 5: {
        static const QStringList filtre {u""_s, u""_s, u"persoana"_s, u"vehicul"_s, u"faranet"_s, u"salvat"_s, u"blocat"_s, u"fata"_s};
        const QString f = filtre[g.bounded(filtre.size())];
        // An empty name becomes no filter at all, so a day here does not hold a filter with an
        // empty class.
        d.filtru = f.isEmpty() ? std::nullopt : std::optional(f);
        break;
    }
    case 6:
        d.istoric = g.bounded(4) != 0;
        d.primaZi = g.bounded(3) == 0;
        break;
    case 7:
        d.esteAzi = g.bounded(2) == 0;
        // Drawn apart from `esteAzi`, so days that are not today get unusual limits as well, and a
        // view that reads the limit where the plain rules don't would differ from them.
        d.limita = g.bounded(0, 86400);
        break;
    default:
        // The counts have no tie to the fragments drawn above. A count taken from the list instead
        // of from `numar` would therefore soon disagree.
        d.numar = {{u"persoana"_s, g.bounded(0, 5)}, {u"vehicul"_s, g.bounded(0, 5)}};
        break;
    }
}

// `_fragmentLanga` as the rule is written, over the plain filtered list.
std::optional<Fragment> langaDirect(const QList<Fragment>& f, int s, int directie)
{
    // Forward, the first match in the list is returned at once. Backward, each match replaces the
    // one before, so the last in the list wins even if it is not the closest in time: with starts
    // 100, 300, 200 and `s` at 303 the answer is 200. A direction of 0 counts as backward.
    std::optional<Fragment> r;
    for (const Fragment& x : f) {
        if (directie > 0 && x.de > s + 1)
            return x;
        if (directie <= 0 && x.de < s - 2)
            r = x;
    }
    return r;
}

int nrFiltruDirect(const DateZi& d, const QString& clasa)
{
    // Taken from the calculated stretches and not from `faraNet`, which is empty while another
    // class is the filter; the count must not depend on the chosen filter. Stretches are counted
    // after cutting, so one split in two counts twice.
    if (clasa == clasaFaraNet)
        return int(directe::faraNetCalc(d).size());
    if (clasa == clasaSalvat || clasa == clasaBlocat) {
        // Marks are counted as they are in the day, before cutting: a kept interval split by a
        // deleted one is still one.
        int n = 0;
        for (const Marcaj& m : d.marcaje)
            n += m.stare == clasa;
        return n;
    }
    return d.numar.value(clasa, 0);
}

// A list handed out again is the same object exactly when its contents are the same.
template<class T>
bool identitateCorecta(const std::shared_ptr<const T>& vechi, const std::shared_ptr<const T>& nou)
{
    // Has to come before the comparison of contents, which dereferences both pointers. Null occurs
    // for the shown segments, when the day's segments are undetermined.
    if (!vechi || !nou)
        return (vechi == nou) == (!vechi && !nou);
    // Fails when equal contents come in a new object. An old object wrongly kept would pass, as it
    // equals itself; the comparison with the plain rules in `caTranscrierea` is what catches that.
    return (vechi == nou) == (*vechi == *nou);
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
        // Between segments a gap needs 60 s, after the last one 120 s. The day's end is 86400 when
        // it is not today, although the limit says 86399, and the limit itself when it is: 50000 −
        // 49880 is 120 and counts, 49999 − 49880 is 119 and does not. On the first day nothing is
        // a gap before the earliest segment. The unordered row needs sorting and joining: 0-4000
        // and 3000-4500 reach 4500, so the gap starts there and not at 4000.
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
        // The saved mark at 600-700 is there to show that it deletes nothing. The interval 190-310
        // covers the segment 200-300 with room at both ends and takes the start of the cloud
        // recording 250-450, leaving 310-450.
        d.marcaje = {{1400, 1500, stareSters, 1, {}}, {190, 310, stareSters, 2, {}}, {600, 700, stareSalvat, 3, {}}};
        const VederiZi v(d);

        // The order is that of the marks, not of time: 1400 stays before 190.
        QCOMPARE(text(*v._sterse()), u"1400-1500 190-310"_s);
        // One detection split in two, all but the ends the same.
        QCOMPARE(text(*v._frFiltrate()),
                 text(QList<Fragment> {fr(10, 20), detectie.cuLimite(1000, 1400), detectie.cuLimite(1500, 2000)}));
        // The raw list has the filter applied but no cutting, so the detection is still whole in
        // it.
        QCOMPARE(*v._frFiltrateBrut(), d.fragmente);
        // The segment wholly deleted is gone, its neighbours stay.
        QVERIFY(v._segAfisat());
        QCOMPARE(text(*v._segAfisat()), u"0-100 400-500"_s);
        // Cloud pieces keep kind and file; the kept intervals follow as they are.
        QCOMPARE(*v._toateMarcajele(), (QList<ElementMarcaj> {SegmentCloud {310, 450, felCloudHd, u"hd1"_s}, d.marcaje[0],
                                                             d.marcaje[1], d.marcaje[2]}));

        d.segmente.reset();
        // Undetermined segments give a null pointer, not a pointer to an empty list, so a caller
        // must test it before reading the list.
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
        // Overlapping intervals act as one: 10-30 and 20-40 remove 10-40. Touching ones leave no
        // empty piece between them at 50. An interval that meets the piece just at its end or
        // start takes nothing, since the ends are exclusive. In the last row a zero-length
        // interval vanishes although the deleted one is far from it.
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
        // Equal addresses prove that the list shares its data with the input and was not rebuilt.
        // The interval 5-5 stays here because there is nothing deleted, unlike the last row above.
        QVERIFY(_taieIntervale(l, Taieri {}).constData() == l.constData());
        // Nothing cut: the list itself as well.
        const QList<Interval> m {{10, 20}, {30, 40}};
        // `m` has no zero-length interval, as one would be dropped once anything is deleted and
        // the list could not stay the same.
        QVERIFY(_taieIntervale(m, Taieri({{50, 60}})).constData() == m.constData());
    }

    void filtreDerivate()
    {
        // Crossed with the offline intervals below, the segments give 1000-1500, 1600-1620,
        // 1700-2000, 5000-5030 and 6000-6029. The second and the last are too short, and the
        // deleted 1400-1450 then splits the first, which leaves four.
        DateZi d = zi(QList<Interval> {{0, 1500}, {1600, 1620}, {1700, 3000}, {5000, 5030}, {6000, 6029}});
        d.offline = {{1000, 2000}, {4000, 7000}};
        d.fragmente = {fr(100, 200, u"persoana"_s, 2, 9), fr(300, 400, u"vehicul"_s), fr(500, 600, u"persoana"_s)};
        d.numar = {{u"persoana"_s, 3}, {u"vehicul"_s, 1}};
        d.marcaje = {{1400, 1450, stareSters, 1, {}},      {10, 20, stareSalvat, 2, {}}, {30, 40, stareSalvat, 3, {}},
                     {50, 60, stareBlocat, 4, {}},         {550, 580, stareSalvat, 5, {}}, {70, 80, stareLucru, 6, u"În coadă"_s}};
        // Captures `d` by reference and copies it at each call, so the later changes to `d` are
        // seen by the next call, while the filter set on the copy does not reach `d`.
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
        // With another class as the filter this view is empty, though the calculated stretches
        // remain available for the count.
        QVERIFY(cu(u"vehicul"_s)._faraNet()->isEmpty());

        struct Caz {
            QString filtru;
            QList<Fragment> asteptat;
            int numar;
        };
        // The count for persons is 3 while the list has 2: it comes from `numar`, not from the
        // fragments. The mark in state `stareLucru` belongs to none of these filters.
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
            // Asked once with the class as the active filter and once with none, because the
            // number must be the same in both.
            QCOMPARE(v._nrFiltru(c.filtru), c.numar);
            QCOMPARE(cu({})._nrFiltru(c.filtru), c.numar);
        }
        // A derived interval is cut like any other.
        d.marcaje.append({15, 35, stareSters, 7, {}});
        // The deleted 15-35 takes the end of 10-20 and the start of 30-40, so both keep 5 s.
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

        // A recording is found from 2 s before its start up to but not including its end: 98 finds
        // `a` and 97 does not, 249 finds `b` and 250 does not. Where both match, `b` is given,
        // already from 148, two seconds before it starts.
        const QList<std::pair<int, QString>> cloud {{160, u"b"_s}, {148, u"b"_s}, {147, u"a"_s}, {98, u"a"_s},
                                                    {97, u""_s}, {249, u"b"_s}, {250, u""_s}};
        for (const auto& [s, fisier] : cloud) {
            const auto c = v._cloudLa(s);
            QCOMPARE(u"%1: "_s.arg(s) + (c ? c->fisier : u""_s), u"%1: "_s.arg(s) + fisier);
        }

        // A copy, because `d` with its own cloud list is used again below.
        DateZi e = d;
        e.cloud = {{1050, 1300, felCloud, u"c"_s}};
        const VederiZi w(e);
        // Here the margin is 2 s at both ends and both are included: the mark answers from 998 to
        // 1102, and it goes before the cloud recording it overlaps. From 1103 the cloud recording
        // is found, up to 1302, two seconds after its end.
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
        // The starts stand in the list as 100, 300, 200. From 99 forward, 100 is not after 99 + 1,
        // so 300 is next; from 299 nothing is. Going back from 202, 200 is not before 202 − 2, so
        // the answer is 100, and from 203 it is 200.
        for (const auto& [s, directie, de] : langa) {
            const auto f = v._fragmentLanga(s, directie);
            QCOMPARE(u"%1 %2: %3"_s.arg(s).arg(directie).arg(f ? f->de : -1), u"%1 %2: %3"_s.arg(s).arg(directie).arg(de));
        }

        // On the first day the bar starts at the earliest segment, whatever the order of the list,
        // which is why the same two are tried again reversed. On other days it starts at 0.
        d.primaZi = true;
        QCOMPARE(VederiZi(d)._inceputBara(), 100);
        d.segmente = QList<Interval> {{3600, 7200}, {100, 200}};
        QCOMPARE(VederiZi(d)._inceputBara(), 100);
        d.primaZi = false;
        QCOMPARE(VederiZi(d)._inceputBara(), 0);
    }
    // The views are computed once per change of what they read, and a list keeps its object
    // until its contents change.
    void identitate()
    {
        DateZi d = zi(QList<Interval> {{0, 1000}, {2000, 86400}});
        d.fragmente = {fr(100, 200), fr(2100, 2300, u"vehicul"_s)};
        d.offline = {{2000, 3000}};
        d.marcaje = {{150, 160, stareSters, 1, {}}, {5000, 5100, stareSalvat, 2, {}}};
        d.cloud = {{100, 400, felCloud, u"a"_s}};
        VederiZi v(d);
        // The tuple holds shared pointers, so comparing two tuples compares objects and not
        // contents. It also keeps the old lists alive: a new list can't get the address of a freed
        // one and pass for it. The `std::get` numbers below follow this order.
        const auto citeste = [&v] {
            return std::tuple(v._sterse(), v._faraNetCalc(), v._faraNet(), v._frFiltrateBrut(), v._frFiltrate(), v._goluri(),
                              v._segAfisat(), v._toateMarcajele());
        };
        const auto prima = citeste();
        // Read after the first round of views, so that work done when a view is first asked for is
        // already in the number.
        const quint64 calcule = v.calcule();
        // One second of painting at 60 frames: the same objects, nothing computed.
        for (int i = 0; i < 60; ++i)
            QVERIFY(citeste() == prima);
        QCOMPARE(v.calcule(), calcule);

        // A reload that brings the same contents in new lists: nothing computed.
        DateZi copie = d;
        // Built from iterators because a plain copy of a `QList` shares its data. Sharing would
        // let a comparison of addresses pass where this test wants the contents compared; the
        // check on `constData()` below confirms that the lists are apart.
        copie.segmente = QList<Interval>(d.segmente->cbegin(), d.segmente->cend());
        copie.fragmente = QList<Fragment>(d.fragmente.cbegin(), d.fragmente.cend());
        copie.marcaje = QList<Marcaj>(d.marcaje.cbegin(), d.marcaje.cend());
        copie.cloud = QList<SegmentCloud>(d.cloud.cbegin(), d.cloud.cend());
        QVERIFY(copie.fragmente.constData() != d.fragmente.constData());
        v.seteaza(copie);
        QVERIFY(citeste() == prima);
        QCOMPARE(v.calcule(), calcule);

        // New cloud recordings: only the marks are another object.
        copie.cloud.append({7000, 7100, felCloudHd, u"b"_s});
        v.seteaza(copie);
        auto acum = citeste();
        QVERIFY(std::get<7>(acum) != std::get<7>(prima));
        // Puts the old marks in place of the new ones, so that a single comparison shows the other
        // seven views kept their objects.
        std::get<7>(acum) = std::get<7>(prima);
        QVERIFY(acum == prima);

        // A deleted interval that cuts nothing: the deleted list changes, the cut lists stay.
        copie.marcaje.append({1200, 1300, stareSters, 3, {}});
        // The deleted 1200-1300 lies between the segments 0-1000 and 2000-86400 and meets no
        // fragment and no offline interval. The cut lists may be worked out again, but their
        // contents are equal, so the old objects must be handed out.
        v.seteaza(copie);
        const auto sters = citeste();
        QVERIFY(std::get<0>(sters) != std::get<0>(prima));
        QVERIFY(std::get<4>(sters) == std::get<4>(prima));
        QVERIFY(std::get<6>(sters) == std::get<6>(prima));
        QVERIFY(std::get<1>(sters) == std::get<1>(prima));

        // A class filter: new filtered lists, no gaps nor no-internet stretches; the segments stay.
        copie.filtru = u"vehicul"_s;
        v.seteaza(copie);
        QCOMPARE(text(*v._frFiltrate()), text(QList<Fragment> {fr(2100, 2300, u"vehicul"_s)}));
        QVERIFY(v._goluri()->isEmpty());
        QVERIFY(v._faraNet()->isEmpty());
        // Still the object from the first reading, after the reload, the new deleted interval and
        // the filter, because the shown segments don't depend on the filter.
        QVERIFY(v._segAfisat() == std::get<6>(prima));
    }

    // On random days, changed one input at a time: every view equals the plain rules, and
    // keeps its object exactly while its contents stay.
    void caTranscrierea()
    {
        // The fixed seed repeats the same draws at each run, so the number of a failing day can be
        // looked up again.
        QRandomGenerator g(20261216);
        // One object goes through all the days, with what it has kept from the day before. A fresh
        // one each time would not show a view that misses a change in something it reads.
        VederiZi v;
        DateZi d;
        // The views of the default day, taken before the first change, so the first random day has
        // something to be compared with.
        auto vechi = std::tuple(v._sterse(), v._faraNetCalc(), v._faraNet(), v._frFiltrateBrut(), v._frFiltrate(), v._goluri(),
                                v._segAfisat(), v._toateMarcajele());
        for (int zi = 0; zi < 400; ++zi) {
            // One to three changes, leaving most inputs as they were, so that both kept and
            // replaced lists are met. A change can also draw the value already there.
            const int schimbari = g.bounded(1, 4);
            for (int i = 0; i < schimbari; ++i)
                schimbaUna(g, d);
            v.seteaza(d);
            const QByteArray caz = "ziua " + QByteArray::number(zi);

            QVERIFY2(*v._sterse() == directe::sterse(d), caz.constData());
            QVERIFY2(*v._faraNetCalc() == directe::faraNetCalc(d), caz.constData());
            QVERIFY2(*v._faraNet() == directe::faraNet(d), caz.constData());
            QVERIFY2(*v._frFiltrateBrut() == directe::frFiltrateBrut(d), caz.constData());
            // Compared as text where a readable difference helps most; the views checked with
            // `QVERIFY2` give just the day's number.
            QCOMPARE(caz + ": " + text(*v._frFiltrate()).toUtf8(), caz + ": " + text(directe::frFiltrate(d)).toUtf8());
            QCOMPARE(caz + ": " + text(*v._goluri()).toUtf8(), caz + ": " + text(directe::goluri(d)).toUtf8());
            const auto seg = directe::segAfisat(d);
            // Both must agree on whether the segments are determined before the lists are read,
            // since the pointer is null when they are not.
            QVERIFY2(bool(v._segAfisat()) == seg.has_value(), caz.constData());
            if (seg)
                QCOMPARE(caz + ": " + text(*v._segAfisat()).toUtf8(), caz + ": " + text(*seg).toUtf8());
            QVERIFY2(*v._toateMarcajele() == directe::toateMarcajele(d), caz.constData());
            QVERIFY2(v._inceputBara() == directe::inceputBara(d), caz.constData());
            // The counts are asked whatever filter the day has, and `fata` is among them to cover
            // a class without an entry in `numar`, where 0 is expected.
            for (const QString& c : {u"persoana"_s, u"vehicul"_s, u"fata"_s, u"faranet"_s, u"salvat"_s, u"blocat"_s})
                QVERIFY2(v._nrFiltru(c) == nrFiltruDirect(d, c), caz.constData());
            // The neighbours are looked for in the list after filtering and cutting, so a piece
            // left by a deleted interval can be the answer.
            const QList<Fragment> f = directe::frFiltrate(d);
            for (int i = 0; i < 10; ++i) {
                // From −5 to 86404, to reach the margins before the first second and after the end
                // of the day.
                const int s = g.bounded(-5, 86405);
                QVERIFY2(v._fragmentLanga(s, 1) == langaDirect(f, s, 1), caz.constData());
                QVERIFY2(v._fragmentLanga(s, -1) == langaDirect(f, s, -1), caz.constData());
            }

            const auto nou = std::tuple(v._sterse(), v._faraNetCalc(), v._faraNet(), v._frFiltrateBrut(), v._frFiltrate(),
                                        v._goluri(), v._segAfisat(), v._toateMarcajele());
            // Each day is compared with the one just before it. A list that goes back to contents
            // from an earlier day may be a new object.
            QVERIFY2(identitateCorecta(std::get<0>(vechi), std::get<0>(nou)), caz.constData());
            QVERIFY2(identitateCorecta(std::get<1>(vechi), std::get<1>(nou)), caz.constData());
            QVERIFY2(identitateCorecta(std::get<2>(vechi), std::get<2>(nou)), caz.constData());
            QVERIFY2(identitateCorecta(std::get<3>(vechi), std::get<3>(nou)), caz.constData());
            QVERIFY2(identitateCorecta(std::get<4>(vechi), std::get<4>(nou)), caz.constData());
            QVERIFY2(identitateCorecta(std::get<5>(vechi), std::get<5>(nou)), caz.constData());
            QVERIFY2(identitateCorecta(std::get<6>(vechi), std::get<6>(nou)), caz.constData());
            QVERIFY2(identitateCorecta(std::get<7>(vechi), std::get<7>(nou)), caz.constData());
            // Done after the checks, and it keeps the last lists alive until the next day is
            // compared, so their addresses can't be used again meanwhile.
            vechi = nou;
        }
    }
};

QTEST_GUILESS_MAIN(TestVederiZi)
#include "test_vederi_zi.moc"
