// The rules of moving on a recorded day, by tables on small days: the nearest recorded second
// (a segment's start or its end minus 5 s, a short segment's start only, ties to the earlier
// segment, the clamp), the end of a drag (silent within 30 s, the note beyond, live kept
// within 3 s of now), the zoom's bounds, where a chosen filter sends the second, and the walk
// of a day step over the months (today as the bound, the message for older days, the 63rd day
// after 62 checks, each month looked up through one cache).
#include "nucleu/inregistrari/navigare_zi.h"

#include <QTest>

using namespace inregistrari;
using namespace Qt::Literals::StringLiterals;

namespace {

// Builds a day whose kind follows from the limit alone: the default 86399 gives a day that is not
// today, and another value makes it today, with that second as now. So a table row needs no
// separate flag, and a row for today can't use 86399 as its limit.
DateZi cuSegmente(QList<Interval> s, int limita = 86399)
{
    DateZi d;
    d.segmente = std::move(s);
    d.limita = limita;
    d.esteAzi = limita != 86399;
    return d;
}

using Luni = QMap<QString, std::optional<QSet<int>>>;

// A day step fed from `luni` (a month missing from it is undetermined) through a cache like the
// screen's; `cerute` counts the service's questions per month.
struct Mers {
    std::optional<QDate> ziua;
    std::optional<QString> mesaj;
    int verificari = 0;
    QMap<QString, int> cerute;
};
// Plays the part of the screen for `PasZi`: `cere()` names the month it needs or nothing when the
// walk is over, and `raspunde()` must answer before the next question. The results are read after
// the loop, once there is nothing left to ask.
Mers mergi(QDate zi, int directie, QDate azi, const Luni& luni)
{
    Mers m;
    Luni cache;
    PasZi pas(zi, directie, azi);
    while (const auto luna = pas.cere()) {
        const QString cheie = luna->toString(u"yyyyMM"_s);
        if (!cache.contains(cheie)) {
            ++m.cerute[cheie];
            // `value()` gives an empty optional for a month that `luni` lacks, and that answer is
            // cached too. `contains()` then finds it, so an undetermined month is not asked for
            // again and `cerute` stays at 1.
            cache.insert(cheie, luni.value(cheie));
        }
        pas.raspunde(cache.value(cheie));
    }
    m.ziua = pas.ziua();
    m.mesaj = pas.mesaj();
    m.verificari = pas.verificari();
    return m;
}

} // namespace

class TestNavigareZi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void celMaiAproape()
    {
        struct Caz {
            const char* nume;
            QList<Interval> segmente;
            int limita;
            int s;
            int asteptat;
        };
        const QList<Interval> trei {{1000, 2000}, {3000, 3100}, {5000, 6000}};
        // Distances behind the rows: 2020 is 25 from 1995 but 980 from 3000; 2600 is 605 from 1995
        // and 400 from 3000. In the short segment 3003 − 5 falls before its start, so 3000 stands
        // for it: 10 away from 3010, against 11 for 3021, while 2998 would be 12 away and lose. In
        // both ties 3500 is 1500 from 2000 and from 5000, and the order of the list decides. For
        // today the nearest start, 4000, lies after now and is brought down to 3500.
        const QList<Caz> cazuri {
            {"într-un segment", trei, 86399, 1500, 1500},
            {"la începutul unui segment", trei, 86399, 3000, 3000},
            {"după un segment: sfârșitul minus 5 s", trei, 86399, 2020, 1995},
            {"mai aproape de următorul: începutul lui", trei, 86399, 2600, 3000},
            {"înaintea primului", trei, 86399, 10, 1000},
            {"după ultimul", trei, 86399, 9000, 5995},
            {"segment scurt: începutul, nu sfârșitul minus 5 s", {{3000, 3003}, {3021, 4000}}, 86399, 3010, 3000},
            {"egalitate: primul din listă (după)", {{5000, 6000}, {1000, 2005}}, 86399, 3500, 5000},
            {"egalitate: primul din listă (înainte)", {{1000, 2005}, {5000, 6000}}, 86399, 3500, 2000},
            {"azi: limitat la acum", {{4000, 5000}}, 3500, 3400, 3500},
        };
        for (const Caz& c : cazuri) {
            const VederiZi v(cuSegmente(c.segmente, c.limita));
            // `arg` applies to the literal before the name is joined to it, so the name's own text
            // is not searched for place markers. The name on both sides makes a failure show which
            // row it was.
            QCOMPARE(c.nume + u": %1"_s.arg(_celMaiAproape(v, c.s)), c.nume + u": %1"_s.arg(c.asteptat));
        }
        // With a filter, or without segments, the alignment decides.
        DateZi d = cuSegmente(trei);
        // The two expected 500 have different reasons: 9000 is after the last interval and goes
        // back to its start, while 300 goes on to the next start although the end at 200 is
        // nearer.
        d.fragmente = {Fragment::derivat(100, 200, u"persoana"_s), Fragment::derivat(500, 600, u"persoana"_s)};
        d.filtru = u"persoana"_s;
        QCOMPARE(_celMaiAproape(VederiZi(d), 9000), 500);
        QCOMPARE(_celMaiAproape(VederiZi(d), 300), 500);
        // Undetermined segments here and an empty list below are different states of the day, yet
        // both must leave the second where it is.
        d.segmente.reset();
        d.filtru.reset();
        QCOMPARE(_celMaiAproape(VederiZi(d), 2500), 2500);
        d.segmente = QList<Interval> {};
        QCOMPARE(_celMaiAproape(VederiZi(d), 2500), 2500);
    }

    void sfarsitulTragerii()
    {
        struct Caz {
            const char* nume;
            bool live;
            int limita;
            int tras;
            bool ramaneLive;
            int secunda;
            QString nota;
        };
        const QList<Interval> seg {{1000, 2000}};
        // The distance is measured to the second where playback will go, 1995, and not to the
        // segment's end at 2000: 2025 is exactly 30 away and stays silent, 2026 is 31 away and
        // gets the note. The note gives both times as hours, minutes and seconds, 2026 being
        // 00:33:46. Live is kept for a gap under 3 s, so 1898 snaps to now at 1900, while 1897,
        // exactly 3 s back, is played from the recording.
        const QList<Caz> cazuri {
            {"20 s de o înregistrare: fără notă", false, 86399, 2015, false, 1995, {}},
            {"30 s: fără notă", false, 86399, 2025, false, 1995, {}},
            {"31 s: nota", false, 86399, 2026, false, 1995,
             u"La 00:33:46 nu există înregistrare. Redarea merge la 00:33:15."_s},
            {"31 s înainte: nota", false, 86399, 969, false, 1000,
             u"La 00:16:09 nu există înregistrare. Redarea merge la 00:16:40."_s},
            {"în înregistrare", false, 86399, 1500, false, 1500, {}},
            {"live, 2 s înainte de acum: rămâne live", true, 1900, 1898, true, 1900, {}},
            {"live, chiar acum", true, 1900, 1900, true, 1900, {}},
            {"live, 3 s înainte de acum: înregistrarea", true, 1900, 1897, false, 1897, {}},
        };
        for (const Caz& c : cazuri) {
            const SfarsitTragere r = sfarsitTragere(VederiZi(cuSegmente(seg, c.limita)), {.live = c.live, .secunda = c.tras});
            QVERIFY2(r.ramaneLive == c.ramaneLive, c.nume);
            QVERIFY2(r.secunda == c.secunda, c.nume);
            // A missing note and an empty one compare equal here, which lets a row write `{}` for
            // no note.
            QCOMPARE(c.nume + u": "_s + r.nota.value_or(QString()), c.nume + u": "_s + c.nota);
        }
    }

    void zoom()
    {
        struct Caz {
            double interval, factor, asteptat;
        };
        // The interval is divided by the factor and then held between 30 and 86400: 50 / 3 is
        // under 17 and becomes 30, 60000 / (1/3) is 180000 and becomes 86400. A factor of 0 leaves
        // the interval unchanged instead of dividing. The thirds are not exact in binary, which
        // `QCOMPARE` allows for, as it compares doubles with a tolerance.
        const QList<Caz> cazuri {{90, 3, 30}, {86400, 1.0 / 3, 86400}, {21600, 3, 7200}, {7200, 1.0 / 3, 21600},
                                 {50, 3, 30}, {30, 3, 30}, {60000, 1.0 / 3, 86400}, {21600, 0, 21600}};
        for (const Caz& c : cazuri)
            QCOMPARE(zoomLinie(c.interval, c.factor), c.asteptat);
    }

    void tintaFiltrului()
    {
        struct Caz {
            const char* nume;
            std::optional<QString> filtru;
            int s;
            bool live;
            bool detectie;
            std::optional<int> asteptat;
        };
        // Both ends of an interval belong to it, so 600 stays where it is. After the last interval
        // the target is that interval's start, 500, not its end.
        const QList<Caz> cazuri {
            {"între intervale: următorul", u"persoana"_s, 300, false, false, 500},
            {"înaintea primului", u"persoana"_s, 50, false, false, 100},
            {"după ultimul: cel dinainte", u"persoana"_s, 9000, false, false, 500},
            {"într-un interval: rămâne", u"persoana"_s, 150, false, false, {}},
            {"la capătul intervalului: rămâne", u"persoana"_s, 600, false, false, {}},
            {"live: rămâne", u"persoana"_s, 300, true, false, {}},
            {"detecție arătată: rămâne", u"persoana"_s, 300, false, true, {}},
            {"clasă fără intervale: rămâne", u"fata"_s, 300, false, false, {}},
            {"fără filtru: rămâne", {}, 300, false, false, {}},
        };
        for (const Caz& c : cazuri) {
            DateZi d = cuSegmente({{0, 86400}});
            // The vehicle stands between the two persons in the list but after both in time. With
            // the person filter it must count in neither order: 300 goes to 500 and not 700, and
            // so does 9000.
            d.fragmente = {Fragment::derivat(100, 200, u"persoana"_s), Fragment::derivat(700, 750, u"vehicul"_s),
                           Fragment::derivat(500, 600, u"persoana"_s)};
            d.filtru = c.filtru;
            const auto r = tintaFiltru(VederiZi(d), c.s, c.live, c.detectie);
            // −1 stands for no target; no row expects it as a second.
            QCOMPARE(c.nume + u": %1"_s.arg(r.value_or(-1)), c.nume + u": %1"_s.arg(c.asteptat.value_or(-1)));
        }
    }

    void pasZi()
    {
        const QDate azi(2026, 3, 20);
        struct Caz {
            const char* nume;
            QDate zi;
            int directie;
            Luni luni;
            std::optional<QDate> ziua;
            bool mesaj;
            int verificari;
        };
        // Not the same as an empty set: an empty set is a month known to have no recordings, while
        // this one is a month whose answer is not known, and the walk accepts its first day
        // without a check.
        const std::optional<QSet<int>> necunoscut;
        // The count is of days looked at and passed over, not the one chosen: from 5 to 12 March
        // it is 6 to 11, so 6. Without a match the walk ends after today, and 6 to 20 March make
        // 15. Two known empty months going back give the message with no day counted. In the
        // backward limit row 9 days of March, 28 of February and 25 of January make 62, so 6
        // January is taken although only the 1st has recordings.
        const QList<Caz> cazuri {
            {"înainte: ziua următoare cu înregistrări", {2026, 3, 5}, 1, {{u"202603"_s, QSet<int> {5, 12}}}, QDate(2026, 3, 12), false, 6},
            {"înainte de la ultima zi: nicio schimbare până azi", {2026, 3, 5}, 1, {{u"202603"_s, QSet<int> {1, 5}}}, {}, false, 15},
            {"înainte de azi: nimic, nimic cerut", azi, 1, {}, {}, false, 0},
            {"înainte: luna nedeterminată ia ziua", {2026, 2, 27}, 1, {{u"202602"_s, QSet<int> {27}}, {u"202603"_s, necunoscut}}, QDate(2026, 3, 1), false, 1},
            {"înapoi: ziua dinainte cu înregistrări", {2026, 3, 10}, -1, {{u"202603"_s, QSet<int> {2, 10}}}, QDate(2026, 3, 2), false, 7},
            {"înapoi: lună goală, cea dinainte goală: mesajul", {2026, 3, 1}, -1,
             {{u"202603"_s, QSet<int> {1}}, {u"202602"_s, QSet<int> {}}, {u"202601"_s, QSet<int> {}}}, {}, true, 0},
            {"înapoi: peste o lună goală", {2026, 3, 1}, -1,
             {{u"202603"_s, QSet<int> {1}}, {u"202602"_s, QSet<int> {}}, {u"202601"_s, QSet<int> {3}}}, QDate(2026, 1, 3), false, 56},
            {"înapoi: lună goală, cea dinainte nedeterminată", {2026, 3, 1}, -1,
             {{u"202603"_s, QSet<int> {1}}, {u"202602"_s, QSet<int> {}}, {u"202601"_s, necunoscut}}, QDate(2026, 1, 31), false, 28},
            {"înapoi: a 63-a zi după 62 de verificări", {2026, 3, 10}, -1,
             {{u"202603"_s, QSet<int> {31}}, {u"202602"_s, QSet<int> {}}, {u"202601"_s, QSet<int> {1}}}, QDate(2026, 1, 6), false, 62},
            {"înainte: a 63-a zi după 62 de verificări", {2025, 11, 1}, 1,
             {{u"202511"_s, QSet<int> {}}, {u"202512"_s, QSet<int> {}}, {u"202601"_s, QSet<int> {}}}, QDate(2026, 1, 3), false, 62},
        };
        for (const Caz& c : cazuri) {
            const Mers m = mergi(c.zi, c.directie, azi, c.luni);
            QCOMPARE(c.nume + u": "_s + (m.ziua ? m.ziua->toString(Qt::ISODate) : u"-"_s),
                     c.nume + u": "_s + (c.ziua ? c.ziua->toString(Qt::ISODate) : u"-"_s));
            QCOMPARE(m.mesaj.value_or(QString()), c.mesaj ? u"Nu există înregistrări mai vechi."_s : QString());
            QVERIFY2(m.verificari == c.verificari, qPrintable(c.nume + u": %1 verificări"_s.arg(m.verificari)));
            // Holds for months the walk crosses day by day and for those it looks at ahead, such
            // as January while it is still entering February.
            for (auto i = m.cerute.cbegin(); i != m.cerute.cend(); ++i)
                QVERIFY(i.value() == 1);
        }
    }
};

QTEST_MAIN(TestNavigareZi)
#include "test_navigare_zi.moc"
