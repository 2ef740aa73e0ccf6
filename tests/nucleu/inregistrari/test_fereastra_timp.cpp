// The timeline strip's window rules, from the day's edge cases: centring, seeks inside and
// outside, following the head past 92 %, the wheel around the pointer, drags, the bounds of the
// 24-hour window, the second under a pixel (with a strip narrower than the name column) and the
// ticks with their labels.
#include "nucleu/inregistrari/fereastra_timp.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

using namespace inregistrari;
using namespace Qt::Literals::StringLiterals;

namespace {

// Seconds since midnight, the unit of the window starts and times below: ora(14, 31, 12) is 50400
// + 1860 + 12 = 52272.
constexpr int ora(int h, int m = 0, int s = 0) { return h * 3600 + m * 60 + s; }

// The labels of the ticks drawn in a window, as the strip walks them.
QStringList etichete(double inceput, int ore)
{
    const double vizibil = lungimeFereastra(ore);
    const int pas = pasRepere(vizibil);
    QStringList l;
    // The upper bound is inclusive, so a tick on the right edge counts: six hours from 09:00 give
    // seven labels, 09:00 to 15:00. A tick that falls before the window's start is stepped over
    // rather than labelled.
    for (int t = primulReper(inceput, pas); t <= inceput + vizibil; t += pas)
        if (t >= inceput)
            l << etichetaReper(t);
    return l;
}

} // namespace

// Two tables of cases over plain functions that take and return numbers, so the rows share no
// state and may stand in any order. A failed check leaves its test function at once, and the rows
// after it are not run.
class TestFereastraTimp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reguli()
    {
        // pas is a closure, so the rule under test runs inside the loop and not while the table is
        // being built.
        struct Caz {
            const char* nume;
            std::function<Fereastra()> pas;
            Fereastra asteptat;
            QStringList primaSiUltima; // labels of the first and last tick; empty: not checked
            int repere = 0;             // how many ticks; 0: not checked
        };
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // Following, worked: 92 % of 21600 s is 19872 s, which from 09:00 is 14:31:12; a head
        // exactly there leaves the window alone, and one second later it starts 36 min before the
        // head. Dragging by -100 px on a 600 px track moves 21600 * 100 / 600 = 3600 s, from 09:00
        // to 10:00. The wheel keeps the pointer's share of the window: 10:00 is halfway through
        // 07:00–13:00 and through 04:00–16:00. Where no zoom is possible, value_or gives {0, -1},
        // which cannot be mistaken for a real window.
        const QList<Caz> cazuri {
            {"6 h centrat la 12:00", [] { return Fereastra{6, centreaza(ora(12), 6)}; }, {6, ora(9)},
             {u"09:00"_s, u"15:00"_s}, 7},
            {"redare până la 14:31:12: rămâne", [] { return Fereastra{6, urmareste(ora(9), 6, ora(14, 31, 12))}; },
             {6, ora(9)}, {}},
            {"redare trecută de 14:31:12: 36 min înaintea capului",
             [] { return Fereastra{6, urmareste(ora(9), 6, ora(14, 31, 13))}; }, {6, ora(14, 31, 13) - 36 * 60}, {}},
            {"saltul la 14:00 în 09:00–15:00 nu mută", [] { return Fereastra{6, dupaSaritura(ora(9), 6, ora(14))}; },
             {6, ora(9)}, {}},
            {"saltul la 16:00 centrează: 13:00–19:00", [] { return Fereastra{6, dupaSaritura(ora(9), 6, ora(16))}; },
             {6, ora(13)}, {u"13:00"_s, u"19:00"_s}},
            {"saltul înaintea ferestrei centrează", [] { return Fereastra{6, dupaSaritura(ora(9), 6, ora(8))}; },
             {6, ora(5)}, {}},
            {"1 h la 00:10: 00:00–01:00, din 10 în 10 min", [] { return Fereastra{1, centreaza(ora(0, 10), 1)}; },
             {1, 0}, {u"00:00"_s, u"01:00"_s}, 7},
            {"1 h spre sfârșitul zilei: 23:00–24:00", [] { return Fereastra{1, centreaza(ora(23, 50), 1)}; },
             {1, ora(23)}, {u"23:00"_s, u"00:00"_s}, 7},
            {"24 h începe mereu la 0", [] { return Fereastra{24, centreaza(ora(17), 24)}; }, {24, 0},
             {u"00:00"_s, u"00:00"_s}, 9},
            {"24 h: tragerea nu mută", [] { return Fereastra{24, trage(0, 24, -300, 800)}; }, {24, 0}, {}},
            {"12 h, din 2 în 2 ore", [] { return Fereastra{12, centreaza(ora(12), 12)}; }, {12, ora(6)},
             {u"06:00"_s, u"18:00"_s}, 7},
            {"tragerea la stânga mută fereastra înainte",
             [] { return Fereastra{6, trage(ora(9), 6, -100, 600)}; }, {6, ora(10)}, {}},
            {"tragerea nu trece de 0", [] { return Fereastra{6, trage(ora(1), 6, 600, 600)}; }, {6, 0}, {}},
            {"tragerea nu trece de 18:00", [] { return Fereastra{6, trage(ora(17), 6, -600, 600)}; }, {6, ora(18)}, {}},
            {"tragerea pe o pistă fără lățime nu mută", [] { return Fereastra{6, trage(ora(9), 6, -100, 0)}; },
             {6, ora(9)}, {}},
            {"rotița în jos la 10:00 în 6 h de la 07:00: 12 h de la 04:00",
             [] { return *zoomRotita(6, ora(7), ora(10), true); }, {12, ora(4)}, {}},
            {"rotița în sus la 10:00 în 12 h de la 04:00: înapoi",
             [] { return *zoomRotita(12, ora(4), ora(10), false); }, {6, ora(7)}, {}},
            {"rotița în sus în 1 h: nimic", [] { return zoomRotita(1, ora(7), ora(7, 30), false).value_or(Fereastra{0, -1}); },
             {0, -1}, {}},
            {"rotița în jos în 24 h: nimic", [] { return zoomRotita(24, 0, ora(7), true).value_or(Fereastra{0, -1}); },
             {0, -1}, {}},
            {"rotița în jos spre 24 h: începe la 0", [] { return *zoomRotita(12, ora(10), ora(20), true); }, {24, 0}, {}},
            {"un început NaN ajunge la 0", [nan] { return Fereastra{6, limiteazaInceput(nan, 6)}; }, {6, 0}, {}},
        };
        for (const auto& c : cazuri) {
            const Fereastra f = c.pas();
            // The start is a double, hence the tolerance. A NaN start fails here as well, since a
            // comparison with NaN is false.
            QVERIFY2(f.ore == c.asteptat.ore && std::abs(f.inceput - c.asteptat.inceput) < 1e-6,
                     qPrintable(u"%1: %2 h de la %3"_s.arg(QString::fromUtf8(c.nume)).arg(f.ore).arg(f.inceput)));
            if (!c.primaSiUltima.isEmpty()) {
                // The labels are built from the computed window, not the expected one, so this
                // checks the tick rules on what the strip would really show. A window ending at
                // midnight has 00:00 as its last label, not 24:00.
                const QStringList l = etichete(f.inceput, f.ore);
                QVERIFY2(!l.isEmpty() && l.first() == c.primaSiUltima[0] && l.last() == c.primaSiUltima[1],
                         qPrintable(QString::fromUtf8(c.nume) + u": "_s + l.join(u' ')));
                if (c.repere)
                    QVERIFY2(l.size() == c.repere, qPrintable(QString::fromUtf8(c.nume) + u": "_s + l.join(u' ')));
            }
        }
    }

    void secundaSubPixel()
    {
        // x is measured from the left edge of the whole strip, name column included; latime is the
        // strip's full width and vizibil the window's length in seconds.
        struct Caz {
            const char* nume;
            double x, latime, inceput, vizibil;
            std::optional<int> asteptat;
        };
        // The name column takes 170 px, so a 770 px strip has a 600 px track. x = 470 is 300 px
        // into it, half of 21600 s, hence 09:00 + 3 h = 12:00. Positions off the track are held to
        // its ends, but the result stops at 86399, the day's last second. With no track left, at a
        // width of 170 or less, there is no second to return.
        const QList<Caz> cazuri {
            {"începutul pistei", 170, 770, ora(9), 21600, ora(9)},
            {"mijlocul pistei", 470, 770, ora(9), 21600, ora(12)},
            {"în coloana numelor: începutul", 20, 770, ora(9), 21600, ora(9)},
            {"dincolo de dreapta: sfârșitul", 900, 770, ora(9), 21600, ora(15)},
            {"rotunjit la secunda cea mai apropiată", 170.4, 770, 0, 600, 0},
            {"24 h la capăt: 86399, nu 86400", 770, 770, 0, 86400, 86399},
            {"fâșia cât coloana numelor: nimic", 100, 170, 0, 21600, std::nullopt},
            {"fâșia mai îngustă: nimic", 100, 50, 0, 21600, std::nullopt},
            {"lățime zero: nimic", 0, 0, 0, 21600, std::nullopt},
        };
        for (const auto& c : cazuri)
            QVERIFY2(secLa(c.x, c.latime, c.inceput, c.vizibil) == c.asteptat, c.nume);
        // The inverse of the middle row above: 12:00 is halfway through the window, so 170 + 300 =
        // 470.
        QCOMPARE(xLa(ora(12), 770, ora(9), 21600), 470.0);
    }
};

QTEST_GUILESS_MAIN(TestFereastraTimp)
#include "test_fereastra_timp.moc"
