// Putting a second onto recorded time: the rule without and with a class filter, the clamp to
// the day's limit, and the day's first alignment with its conditions and the 30 / 31 s note.
#include "nucleu/inregistrari/aliniere.h"

#include <QTest>

using namespace inregistrari;
using namespace Qt::Literals::StringLiterals;

namespace {

// Two segments, [1000, 2000) and [3000, 4000), on a day that is not today.
DateZi zi()
{
    DateZi d;
    // Listed out of order on purpose: a scan in list order would send second 10 to 3000 instead of
    // 1000.
    d.segmente = QList<Interval> {{3000, 4000}, {1000, 2000}};
    // The "vehicul" interval comes after both "persoana" ones, so a filter that let it through
    // would give 700 instead of 500 for second 9000.
    d.fragmente = {Fragment::derivat(100, 200, u"persoana"_s), Fragment::derivat(700, 750, u"vehicul"_s),
                   Fragment::derivat(500, 600, u"persoana"_s)};
    return d;
}

} // namespace

class TestAliniere : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aliniaza()
    {
        struct Caz {
            const char* nume;
            // Without a value the recorded segments decide; with one, the intervals of that class
            // do.
            std::optional<QString> filtru;
            int limita;
            int s;
            int asteptat;
        };
        // The two rules differ at the edges. A segment's end is outside it (2000 goes to 3000), a
        // filtered interval's end is inside (200 stays). Past the last segment the result is its
        // end minus 10 s, 4000 - 10 = 3990, then cut to the limit, 3500 for today. Past the last
        // filtered interval it is that interval's start, 500.
        const QList<Caz> cazuri {
            {"într-un segment", {}, 86399, 1500, 1500},
            {"la începutul unui segment", {}, 86399, 1000, 1000},
            {"la sfârșitul unui segment (exclus)", {}, 86399, 2000, 3000},
            {"într-o gaură: începutul următorului", {}, 86399, 2500, 3000},
            {"înaintea primului", {}, 86399, 10, 1000},
            {"după ultimul: sfârșitul minus 10 s", {}, 86399, 5000, 3990},
            {"azi, înaintea limitei", {}, 3500, 2500, 3000},
            {"azi, după ultimul, limitat", {}, 3500, 5000, 3500},
            {"cu filtru, într-un interval", u"persoana"_s, 86399, 150, 150},
            {"cu filtru, la sfârșitul intervalului (inclus)", u"persoana"_s, 86399, 200, 200},
            {"cu filtru, între intervale", u"persoana"_s, 86399, 300, 500},
            {"cu filtru, după ultimul: începutul lui", u"persoana"_s, 86399, 9000, 500},
            {"cu filtru, înaintea primului", u"persoana"_s, 86399, 50, 100},
            {"cu filtru fără intervale", u"fata"_s, 86399, 9000, 9000},
            {"cu filtru fără intervale, limitat", u"fata"_s, 3500, 9000, 3500},
        };
        for (const Caz& c : cazuri) {
            DateZi d = zi();
            d.filtru = c.filtru;
            // 86399 is the last second of a full day, so any smaller limit in the table marks the
            // day as today.
            d.esteAzi = c.limita != 86399;
            d.limita = c.limita;
            const VederiZi v(d);
            // The case name is put on both sides so that a failure shows which row of the loop it
            // came from.
            QCOMPARE(c.nume + u": %1"_s.arg(_aliniaza(v, c.s)), c.nume + u": %1"_s.arg(c.asteptat));
        }
        // Segments undetermined or empty: the second as it is.
        DateZi d = zi();
        // Undetermined (no value) and empty (a known list without entries) are separate states.
        // With the segments present, 2500 would move to 3000.
        d.segmente.reset();
        QCOMPARE(_aliniaza(VederiZi(d), 2500), 2500);
        d.segmente = QList<Interval> {};
        QCOMPARE(_aliniaza(VederiZi(d), 2500), 2500);
        // A deleted stretch counts as unrecorded for a filter.
        d = zi();
        d.filtru = u"persoana"_s;
        // The deleted stretch covers the start of the interval [100, 200], leaving it from 160 on,
        // so 120 moves to 160.
        d.marcaje = {{100, 160, stareSters, 1, {}}};
        QCOMPARE(_aliniaza(VederiZi(d), 120), 160);
    }

    void primaAliniere()
    {
        const VederiZi v(zi());
        const QString nota31 = u"La 00:49:29 nu există înregistrare pe disc (poate a fost ștearsă). Redarea merge la 00:50:00."_s;
        struct Caz {
            const char* nume;
            StareAliniere stare;
            int secunda;
            std::optional<AliniereInitiala> asteptat;
        };
        // The note appears only when the jump exceeds 30 s: 3000 - 2969 = 31 has one, 3000 - 2970
        // = 30 does not. A second already on a recording still gives a result, with `muta` false.
        // The rows expecting nothing use 2969, which the first row shows would move, so the state
        // flag alone stops them.
        const QList<Caz> cazuri {
            {"31 s: mută cu notă", {}, 2969, AliniereInitiala {3000, true, nota31}},
            {"30 s: mută fără notă", {}, 2970, AliniereInitiala {3000, true, {}}},
            {"deja pe înregistrare", {}, 1500, AliniereInitiala {1500, false, {}}},
            {"după ultimul, înapoi", {}, 86000, AliniereInitiala {3990, true,
                                                                  u"La 23:53:20 nu există înregistrare pe disc (poate a fost ștearsă). Redarea merge la 01:06:30."_s}},
            {"deja aliniat", {.aliniat = true}, 2969, std::nullopt},
            {"în timpul unei trageri", {.tras = true}, 2969, std::nullopt},
            {"în direct", {.live = true}, 2969, std::nullopt},
            {"cu o detecție aleasă", {.detectieAratata = true}, 2969, std::nullopt},
        };
        for (const Caz& c : cazuri) {
            const auto r = aliniereInitiala(v, c.stare, c.secunda);
            // Presence is compared first, because the lines below dereference both optionals.
            QVERIFY2(r.has_value() == c.asteptat.has_value(), c.nume);
            if (!r)
                continue;
            QVERIFY2(r->secunda == c.asteptat->secunda && r->muta == c.asteptat->muta, c.nume);
            QCOMPARE(r->nota, c.asteptat->nota);
        }
        // No segments (undetermined or none): no alignment.
        DateZi d = zi();
        d.segmente = QList<Interval> {};
        // Here the absence of segments gives no result at all, whereas `_aliniaza` returns the
        // second unchanged.
        QVERIFY(!aliniereInitiala(VederiZi(d), {}, 2969));
        d.segmente.reset();
        QVERIFY(!aliniereInitiala(VederiZi(d), {}, 2969));
    }
};

QTEST_GUILESS_MAIN(TestAliniere)
#include "test_aliniere.moc"
