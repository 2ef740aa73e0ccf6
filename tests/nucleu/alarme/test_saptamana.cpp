// The schedules' rules without widgets: the weekly windows as the week bands draw them; the
// hours limit of a shared access (its emitted form, its time texts and its one-line
// description); a camera's detection schedule (its one line, the editor's state seeded from a
// row, the values a saved row takes); an automatic arming schedule (its card's texts, the band's
// rules, the form seeded from it, the body it saves with its keys in order); a recorder's
// recording schedule (its times read by position, a block's place on its bar, the whole-week,
// day-by-night and one-day changes, how a write's reply reads).
#include "nucleu/alarme/ore_acces.h"
#include "nucleu/alarme/program_inregistrare.h"
#include "nucleu/alarme/program_armare.h"
#include "nucleu/alarme/program_camere.h"
#include "nucleu/alarme/saptamana.h"
#include "nucleu/api.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <QTest>

using namespace Qt::StringLiterals;

// Checks the schedule functions by feeding them plain strings, day lists and JSON objects and
// comparing what comes back with literal expectations. Most checks are tables: a slot ending in
// _data declares typed columns and fills rows, and the slot with the same name fetches those
// columns by name, calls the function and compares. Regula lists and PlanZile are declared as
// metatypes because table columns carry their values by type through Qt's metatype system. The
// slots share no state, since each builds its own input, so they can run alone or in any order.
// The step-by-step slots, such as formArmare, do depend on the order of their own lines.
Q_DECLARE_METATYPE(QList<Regula>)
Q_DECLARE_METATYPE(PlanZile)

namespace QTest {
// Gives QCOMPARE a readable form of a plan when two of them differ. The specialization has to
// stand before the first comparison of plans. Days are joined with bars, so an empty day shows as
// nothing between two bars and the position tells the day.
template<> char* toString(const PlanZile& p)
{
    QStringList zile;
    for (const IntervaleZi& z : p) {
        QStringList i;
        for (const Interval& x : z)
            i.append(u"[%1,%2]"_s.arg(x.inceput).arg(x.sfarsit));
        zile.append(i.join(u' '));
    }
    // Qt Test frees the returned text with delete[], which is why it is a qstrdup copy and not a
    // pointer into the temporary string.
    return qstrdup(qPrintable(zile.join(u" | ")));
}
} // namespace QTest

namespace {

// Builds an expected plan from just the days that have intervals. Days are numbered 1 to 7 and
// stored at index zi - 1, so a number outside that range would index past the list. A day named
// twice keeps its last list, so two intervals on one day must be given together, as in the
// overlapping rules row.
PlanZile plan(std::initializer_list<std::pair<int, IntervaleZi>> zile)
{
    // Seven empty days, not an empty list: plan({}) must equal what planDinReguli returns when no
    // rule gives an interval.
    PlanZile p(7);
    for (const auto& [zi, i] : zile)
        p[zi - 1] = i;
    return p;
}

} // namespace

class TestSaptamana : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void minut_data()
    {
        QTest::addColumn<QString>("text");
        // The marker cannot be mistaken for a result, because a negative time is expected as 0 and
        // not as a negative minute.
        QTest::addColumn<int>("minut"); // -1: not a time
        QTest::newRow("obisnuit") << u"08:30"_s << 510;
        QTest::newRow("fara zerouri") << u"7:5"_s << 425;
        QTest::newRow("capatul zilei") << u"24:00"_s << 1440;
        // 25:30 would be 25 * 60 + 30 = 1530 minutes and is held at 1440, the end of the day. In
        // the next row -1:00 is held at 0 in the same way.
        QTest::newRow("peste zi") << u"25:30"_s << 1440;
        QTest::newRow("negativ") << u"-1:00"_s << 0;
        QTest::newRow("secunde ignorate") << u"10:15:59"_s << 615;
        QTest::newRow("fara doua puncte") << u"0800"_s << -1;
        QTest::newRow("gol") << QString() << -1;
        QTest::newRow("minute text") << u"08:xx"_s << -1;
        // 99999999 hours times 60 is 5999999940, more than a 32-bit int holds. The row expects the
        // end of the day, so the hours must be limited before the product can wrap to some other
        // number.
        QTest::newRow("ore uriase") << u"99999999:00"_s << 1440;
    }
    void minut()
    {
        QFETCH(QString, text);
        QFETCH(int, minut);
        const std::optional<int> m = minutDinText(text);
        QCOMPARE(m.value_or(-1), minut);
    }

    void dinReguli_data()
    {
        QTest::addColumn<QList<Regula>>("reguli");
        QTest::addColumn<PlanZile>("asteptat");
        // The end, 420, lies before the start, 1320, so the window is cut at midnight: 1320 to
        // 1440 stays on day 7 and 0 to 420 goes to the following day, which after Sunday is day 1
        // at the front of the plan.
        QTest::newRow("noaptea de duminica trece in luni")
            << QList<Regula> {{u"22:00"_s, u"07:00"_s, {7}}} << plan({{7, {{1320, 1440}}}, {1, {{0, 420}}}});
        IntervaleZi lucru {{480, 1200}};
        QTest::newRow("zilele lucratoare")
            << QList<Regula> {{u"08:00"_s, u"20:00"_s, {1, 2, 3, 4, 5}}}
            << plan({{1, lucru}, {2, lucru}, {3, lucru}, {4, lucru}, {5, lucru}});
        // Equal times draw nothing on the band. A camera's detection schedule reads equal times
        // the other way, as the whole day, so the two readings must not be merged.
        QTest::newRow("ore egale") << QList<Regula> {{u"09:30"_s, u"09:30"_s, {1}}} << plan({});
        QTest::newRow("toata ziua") << QList<Regula> {{u"00:00"_s, u"24:00"_s, {3}}} << plan({{3, {{0, 1440}}}});
        QTest::newRow("sfarsit gol") << QList<Regula> {{u"22:00"_s, QString(), {1}}} << plan({});
        // 00:00 as an end is minute 0, before 1380, so the rule is treated as crossing midnight.
        // Its second part, 0 to 0, has no length but still stands in the plan for day 3; code that
        // walks a plan has to cope with empty intervals.
        QTest::newRow("pana la miezul noptii")
            << QList<Regula> {{u"23:00"_s, u"00:00"_s, {2}}} << plan({{2, {{1380, 1440}}}, {3, {{0, 0}}}});
        // Day numbers out of range are moved to the nearest valid day, 0 to 1 and 9 to 7, rather
        // than dropped.
        QTest::newRow("ziua 0 si ziua 9")
            << QList<Regula> {{u"10:00"_s, u"11:00"_s, {0, 9}}} << plan({{1, {{600, 660}}}, {7, {{600, 660}}}});
        // Intervals are neither merged nor sorted by hour: 600 to 840 comes first because its rule
        // does, although 480 to 720 starts earlier and overlaps it.
        QTest::newRow("doua reguli suprapuse, in ordinea lor")
            << QList<Regula> {{u"10:00"_s, u"14:00"_s, {1}}, {u"08:00"_s, u"12:00"_s, {1}}}
            << plan({{1, {{600, 840}, {480, 720}}}});
        QTest::newRow("7:5") << QList<Regula> {{u"7:5"_s, u"8:00"_s, {1}}} << plan({{1, {{425, 480}}}});
        // The end is limited to 1440 before it is compared with the start, so the window stays
        // within day 1 and leaves no part on day 2.
        QTest::newRow("25:30") << QList<Regula> {{u"20:00"_s, u"25:30"_s, {1}}} << plan({{1, {{1200, 1440}}}});
        QTest::newRow("0800 nu e o ora") << QList<Regula> {{u"0800"_s, u"12:00"_s, {1}}} << plan({});
        QTest::newRow("fara zile") << QList<Regula> {{u"08:00"_s, u"12:00"_s, {}}} << plan({});
    }
    void dinReguli()
    {
        QFETCH(QList<Regula>, reguli);
        QFETCH(PlanZile, asteptat);
        const PlanZile p = planDinReguli(reguli);
        QCOMPARE(p.size(), 7);
        QCOMPARE(p, asteptat);
    }

    void limita_data()
    {
        QTest::addColumn<bool>("activ");
        QTest::addColumn<QList<int>>("zile");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("pana");
        // An invalid QVariant stands for no limit at all, which is expected both when the switch
        // is off and when no day is chosen.
        QTest::addColumn<QVariant>("asteptat");
        QTest::newRow("oprit") << false << QList<int> {1} << u"08:00"_s << u"18:00"_s << QVariant();
        QTest::newRow("fara zile") << true << QList<int> {} << u"08:00"_s << u"18:00"_s << QVariant();
        QTest::newRow("zile ordonate")
            << true << QList<int> {6, 1, 3} << u"08:00"_s << u"18:00"_s
            << QVariant(QVariantMap {{u"zile"_s, QVariantList {1, 3, 6}}, {u"de"_s, u"08:00"_s}, {u"pana"_s, u"18:00"_s}});
        // Unlike the band's plan, the emitted limit is not cut at midnight: it keeps day 5 and
        // both hours as given.
        QTest::newRow("peste miezul noptii, neschimbat")
            << true << QList<int> {5} << u"22:00"_s << u"06:00"_s
            << QVariant(QVariantMap {{u"zile"_s, QVariantList {5}}, {u"de"_s, u"22:00"_s}, {u"pana"_s, u"06:00"_s}});
    }
    void limita()
    {
        QFETCH(bool, activ);
        QFETCH(QList<int>, zile);
        QFETCH(QString, de);
        QFETCH(QString, pana);
        QFETCH(QVariant, asteptat);
        // The days pass through a QSet, which has no order, so the ascending list in the expected
        // map has to come from limitaOre itself.
        const std::optional<QVariantMap> l = limitaOre(activ, QSet<int>(zile.begin(), zile.end()), de, pana);
        // Presence is compared first; the map is then read only if there is one, and comparing it
        // whole also catches a missing or extra key.
        QCOMPARE(l.has_value(), asteptat.isValid());
        if (l)
            QCOMPARE(*l, asteptat.toMap());
    }

    void ora_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("asteptat");
        QTest::newRow("obisnuit") << u"22:15"_s << u"22:15"_s;
        QTest::newRow("o cifra") << u"7:5"_s << u"07:05"_s;
        // With a fallback of 08:00, an hour that is not a number is replaced on its own and the
        // minutes are kept, giving 08:30. The next row keeps hour 21 and gets minute 00.
        QTest::newRow("ora text") << u"xx:30"_s << u"08:30"_s;
        QTest::newRow("minut text") << u"21:yy"_s << u"21:00"_s;
        // A QTime ends at 23:59, so 24:00 falls back to 08:00 here, while minutDinText reads it as
        // 1440. A text with seconds also falls back here, though minutDinText ignores the seconds.
        QTest::newRow("ora prea mare") << u"24:00"_s << u"08:00"_s;
        QTest::newRow("trei bucati") << u"10:00:00"_s << u"08:00"_s;
        QTest::newRow("gol") << QString() << u"08:00"_s;
    }
    void ora()
    {
        QFETCH(QString, text);
        // QTEST fetches the expected column by its name, which is why that column has no QFETCH.
        QTEST(textOra(oraDinText(text, QTime(8, 0))), "asteptat");
    }

    void descriere_data()
    {
        QTest::addColumn<QVariantList>("zile");
        QTest::addColumn<QString>("asteptat");
        // The days come in reverse to show that the wording depends on which days are present, not
        // on their order.
        QTest::newRow("sapte zile") << QVariantList {7, 6, 5, 4, 3, 2, 1} << u"zilnic · 08:00–18:00"_s;
        QTest::newRow("luni-vineri") << QVariantList {5, 1, 2, 3, 4} << u"luni–vineri · 08:00–18:00"_s;
        // A run of days is not shortened just for being consecutive: Monday to Thursday is spelled
        // out, as is Tuesday to Saturday below, while exactly Monday to Friday has its short form.
        QTest::newRow("luni-joi") << QVariantList {1, 2, 3, 4} << u"luni, marți, miercuri, joi · 08:00–18:00"_s;
        QTest::newRow("marti-sambata") << QVariantList {2, 3, 4, 5, 6}
                                       << u"marți, miercuri, joi, vineri, sâmbătă · 08:00–18:00"_s;
        QTest::newRow("weekend") << QVariantList {7, 6} << u"sâmbătă, duminică · 08:00–18:00"_s;
        // Elements that are not whole day numbers are left out instead of failing.
        QTest::newRow("elemente straine") << QVariantList {u"2"_s, 6, 2.5, 9, QVariant(), 7.0}
                                          << u"sâmbătă, duminică · 08:00–18:00"_s;
        // A number in a variant list may be a qlonglong or a double, depending on how it was made.
        // Both must count as days when their value is whole, as 7.0 does in the row above.
        QTest::newRow("din json") << QVariantList {qlonglong(1), double(3)} << u"luni, miercuri · 08:00–18:00"_s;
    }
    void descriere()
    {
        QFETCH(QVariantList, zile);
        const QVariantMap l {{u"zile"_s, zile}, {u"de"_s, u"08:00"_s}, {u"pana"_s, u"18:00"_s}};
        QTEST(descriereOre(l), "asteptat");
    }

    void textProgram_data()
    {
        QTest::addColumn<QString>("rand");
        QTest::addColumn<QString>("text");
        // Shortens the rows. The JSON is kept as a raw literal and decoded as UTF-8; the slot
        // parses it later, so a literal with a typo would become an empty object and show up as a
        // wrong text, not as a parse error.
        auto rand = [](const char* nume, const char* json, const QString& text) {
            QTest::newRow(nume) << QString::fromUtf8(json) << text;
        };
        rand("în fiecare zi", R"({"activ": true, "de": "08:00", "pana": "18:00", "zile": "1111111"})",
             u"08:00–18:00 · în fiecare zi"_s);
        rand("zilele lucrătoare", R"({"activ": true, "de": "08:00", "pana": "18:00", "zile": "1111100"})",
             u"08:00–18:00 · Lu–Vi"_s);
        rand("sfârșitul săptămânii", R"({"activ": true, "de": "08:00", "pana": "18:00", "zile": "0000011"})",
             u"08:00–18:00 · Sâ–Du"_s);
        rand("luni, miercuri, vineri", R"({"activ": true, "de": "08:00", "pana": "18:00", "zile": "1010100"})",
             u"08:00–18:00 · Lu, Mi, Vi"_s);
        // The five characters mark the same days as 1111100, but the text lists them one by one
        // and does not take the missing two as chosen. The editor does the opposite and pads the
        // same mask to the full week, as stareDinRand shows.
        rand("mască scurtă", R"({"activ": true, "de": "08:00", "pana": "18:00", "zile": "11111"})",
             u"08:00–18:00 · Lu, Ma, Mi, Jo, Vi"_s);
        rand("ore egale", R"({"activ": true, "de": "09:00", "pana": "09:00", "zile": "1111111"})",
             u"Toată ziua · în fiecare zi"_s);
        // A missing "om" or "vehicul" counts as true: this row turns off just the vehicles, and
        // rows that name neither key get no suffix about the kind.
        rand("doar persoane", R"({"activ": true, "de": "08:00", "pana": "18:00", "zile": "1111100", "vehicul": false})",
             u"08:00–18:00 · Lu–Vi · doar persoane"_s);
        rand("doar vehicule", R"({"activ": true, "de": "22:00", "pana": "06:00", "zile": "1111111", "om": false})",
             u"22:00–06:00 · în fiecare zi · doar vehicule"_s);
        // With both kinds off there is nothing to detect, so the line reads as stopped even though
        // "activ" is true.
        rand("niciun fel", R"({"activ": true, "de": "08:00", "pana": "18:00", "zile": "1111111", "om": false, "vehicul": false})",
             u"Oprită"_s);
        rand("oprită", R"({"activ": false, "de": "08:00", "pana": "18:00", "zile": "1111111"})", u"Oprită"_s);
        // Only a JSON boolean switches the schedule on; the string "true" does not.
        rand("activ ca text", R"({"activ": "true", "de": "08:00", "pana": "18:00", "zile": "1111111"})", u"Oprită"_s);
    }
    void textProgram()
    {
        QFETCH(QString, rand);
        // The leading :: is needed because the slot has the same name as the function under test.
        // Inside the class the plain name finds the slot, which takes no arguments, and the call
        // would not compile.
        QTEST(::textProgram(QJsonDocument::fromJson(rand.toUtf8()).object()), "text");
    }

    // The editor's state from a row: the mask padded with "1", equal times the whole day.
    void stareDinRand_data()
    {
        QTest::addColumn<QString>("rand");
        QTest::addColumn<QString>("masca");
        QTest::addColumn<bool>("toata");
        QTest::addColumn<bool>("activ");
        QTest::addColumn<bool>("om");
        QTest::addColumn<bool>("vehicul");
        QTest::newRow("fără zile") << u"{\"activ\": true, \"de\": \"08:00\", \"pana\": \"18:00\"}"_s << u"1111111"_s << false
                                   << true << true << true;
        // The keys left out have different defaults: without "activ" the schedule is off, without
        // "om" and "vehicul" both kinds are on, and without either hour it covers the whole day.
        QTest::newRow("cinci caractere") << u"{\"zile\": \"11111\"}"_s << u"1111111"_s << true << false << true << true;
        // Characters past the seventh are cut off, so the trailing 111 has no effect.
        QTest::newRow("prea lungă") << u"{\"zile\": \"0101010111\"}"_s << u"0101010"_s << true << false << true << true;
        QTest::newRow("ore egale") << u"{\"de\": \"10:00\", \"pana\": \"10:00\", \"zile\": \"1000000\"}"_s
                                   << u"1000000"_s << true << false << true << true;
        QTest::newRow("niciun fel") << u"{\"activ\": true, \"om\": false, \"vehicul\": false, \"de\": \"08:00\", \"pana\": \"09:00\"}"_s
                                    << u"1111111"_s << false << true << false << false;
    }
    void stareDinRand()
    {
        QFETCH(QString, rand);
        const StareProgram s = StareProgram::dinRand(QJsonDocument::fromJson(rand.toUtf8()).object());
        QTEST(s.masca(), "masca");
        QTEST(s.toata, "toata");
        QTEST(s.activ, "activ");
        QTEST(s.om, "om");
        QTEST(s.vehicul, "vehicul");
    }

    // What a saved row takes: the whole day as "00:00" twice; neither kind reads off with both
    // preset; a window across midnight is marked.
    void valoriRand()
    {
        StareProgram s = StareProgram::dinRand({{"activ", true}, {"de", "08:00"}, {"pana", "18:00"}, {"zile", "1111100"}});
        s.toata = true;
        // The hours 08:00 and 18:00 are set aside while toata is on. The pair written instead is
        // equal, which dinRand reads back as the whole day, so saving and reopening agree.
        QCOMPARE(s.valoriRand(), (QJsonObject {{"activ", true}, {"de", "00:00"}, {"pana", "00:00"}, {"zile", "1111100"},
                                               {"om", true}, {"vehicul", true}}));
        // The state still has activ true at this point; it is the lack of any kind that turns the
        // saved value off. Both kinds are written as true, so the row never stores the combination
        // with neither.
        s.om = s.vehicul = false;
        QCOMPARE(s.valoriRand().value("activ"), QJsonValue(false));
        QCOMPARE(s.valoriRand().value("om"), QJsonValue(true));
        QCOMPARE(s.valoriRand().value("vehicul"), QJsonValue(true));
        s.toata = false;
        s.de = u"22:00"_s;
        s.pana = u"06:00"_s;
        QVERIFY(s.peste24());
        s.de = u"06:00"_s;
        s.pana = u"22:00"_s;
        QVERIFY(!s.peste24());
    }

    // An arming schedule's card: its title, its day text, whether the band draws it.
    void programArmare_data()
    {
        QTest::addColumn<QJsonObject>("program");
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<QString>("zile");
        QTest::addColumn<int>("reguli");
        // The days and "activ" are taken as JSON values, not as ints and a bool, so that rows can
        // pass wrong types such as "2" or "true".
        auto p = [](const char* arm, const char* dez, QJsonArray zile, QJsonValue activ) {
            return QJsonObject {{"id", 1}, {"ora_armare", arm}, {"ora_dezarmare", dez}, {"zile", zile}, {"activ", activ}};
        };
        QTest::newRow("zilnic") << p("22:00", "07:00", {1, 2, 3, 4, 5, 6, 7}, true) << u"Armat 22:00 – 07:00"_s << u"zilnic"_s << 1;
        QTest::newRow("luni-vineri") << p("22:00", "07:00", {5, 4, 3, 2, 1}, true) << u"Armat 22:00 – 07:00"_s
                                     << u"luni–vineri"_s << 1;
        QTest::newRow("doua zile") << p("22:00", "07:00", {3, 1}, true) << u"Armat 22:00 – 07:00"_s << u"luni, miercuri"_s << 1;
        QTest::newRow("cinci fara luni") << p("22:00", "07:00", {2, 3, 4, 5, 6}, true) << u"Armat 22:00 – 07:00"_s
                                         << u"marți, miercuri, joi, vineri, sâmbătă"_s << 1;
        // A band needs both ends of a window, so a schedule that only arms or only disarms has a
        // title but gives no rule.
        QTest::newRow("doar armare") << p("20:00", "", {1}, true) << u"Armează la 20:00"_s << u"luni"_s << 0;
        QTest::newRow("doar dezarmare") << p("", "08:30", {6, 7}, true) << u"Dezarmează la 08:30"_s << u"sâmbătă, duminică"_s << 0;
        QTest::newRow("inactiv") << p("22:00", "07:00", {7}, false) << u"Armat 22:00 – 07:00"_s << u"duminică"_s << 0;
        QTest::newRow("activ text") << p("22:00", "07:00", {7}, "true") << u"Armat 22:00 – 07:00"_s << u"duminică"_s << 0;
        // Days that are not whole numbers from 1 to 7 are dropped and 4 alone remains. This
        // differs from planDinReguli, which moves 0 and 8 to the nearest day.
        QTest::newRow("zile straine") << p("22:00", "07:00", {0, "2", 2.5, 8, 4}, true) << u"Armat 22:00 – 07:00"_s << u"joi"_s
                                      << 1;
    }
    void programArmare()
    {
        QFETCH(QJsonObject, program);
        QFETCH(QString, titlu);
        QFETCH(QString, zile);
        QFETCH(int, reguli);
        QCOMPARE(titluProgram(program), titlu);
        QCOMPARE(textZileProgram(program), zile);
        const QList<Regula> r = reguliArmare({program});
        QCOMPARE(r.size(), reguli);
        // r[0] exists only when a rule is expected; the size check above has already ended the row
        // if the count is wrong.
        if (reguli) {
            QCOMPARE(r[0].de, program.value("ora_armare").toString());
            QCOMPARE(r[0].pana, program.value("ora_dezarmare").toString());
        }
    }

    // The form seeded from a schedule; a switch turned on over an empty time takes the default;
    // the body's keys in their order; both switches off, or no day, cannot be saved.
    void formArmare()
    {
        StareFormProgram nou = StareFormProgram::din(std::nullopt);
        QVERIFY(nou.areArm && nou.areDez);
        QCOMPARE(nou.zile, (QSet<int> {1, 2, 3, 4, 5, 6, 7}));
        // Both bodies go through the same call with the same action name, so the comparison covers
        // the order of the pairs too. A new schedule has no "id" pair.
        QCOMPARE(Api::corpOrdonat(u"armare_program_salveaza"_s, nou.corp(u"nvr-1"_s, std::nullopt)),
                 Api::corpOrdonat(u"armare_program_salveaza"_s,
                                  {{u"echipament"_s, u"nvr-1"_s}, {u"ora_armare"_s, u"22:00"_s}, {u"ora_dezarmare"_s, u"07:00"_s},
                                   {u"zile"_s, QJsonArray {1, 2, 3, 4, 5, 6, 7}}, {u"activ"_s, true}}));

        // Chosen to differ from the defaults everywhere: no arming time, another disarming time,
        // unsorted days and inactive. A default that wrongly replaced a stored value would show.
        const QJsonObject vechi {{"id", 9}, {"ora_armare", ""}, {"ora_dezarmare", "06:00"}, {"zile", QJsonArray {7, 6}},
                                 {"activ", false}};
        StareFormProgram s = StareFormProgram::din(vechi);
        QVERIFY(!s.areArm);
        QVERIFY(s.areDez);
        QCOMPARE(s.arm, QString());
        s.comutaArmare(true);
        QCOMPARE(s.arm, u"22:00"_s);
        const CorpProgram c = s.corp(u"nvr-1"_s, vechi);
        QStringList chei;
        for (const auto& p : c)
            chei << p.first;
        // The id stands second when an existing schedule is saved. The checks below read the pairs
        // by index, so they rely on this order.
        QCOMPARE(chei, (QStringList {u"echipament"_s, u"id"_s, u"ora_armare"_s, u"ora_dezarmare"_s, u"zile"_s, u"activ"_s}));
        QCOMPARE(c[1].second, QJsonValue(9));
        QCOMPARE(c[2].second, QJsonValue(u"22:00"_s));
        // The form holds the days as a set and writes them ascending, so 7, 6 becomes 6, 7. The
        // next check shows that editing an inactive schedule does not activate it.
        QCOMPARE(c[4].second, QJsonValue(QJsonArray {6, 7}));
        QCOMPARE(c[5].second, QJsonValue(false));

        s.comutaArmare(false);
        s.comutaDezarmare(false);
        QVERIFY(!s.poateSalva());
        s.comutaDezarmare(true);
        // Turning a switch off does not erase its time: 06:00 returns, not the default 07:00. The
        // default fills in only where the time is empty.
        QCOMPARE(s.dez, u"06:00"_s);
        QVERIFY(s.poateSalva());
        s.zile.clear();
        QVERIFY(!s.poateSalva());

        // Missing keys: the defaults, and a schedule without `activ` is saved active.
        StareFormProgram f = StareFormProgram::din(QJsonObject {{"id", 3}});
        // A missing hour key is not the same as an empty one: missing turns the switch on with its
        // default, while the empty string in vechi left arming off.
        QVERIFY(f.areArm && f.areDez);
        QCOMPARE(f.zile.size(), 7);
        QCOMPARE(f.corp(u"x"_s, QJsonObject {{"id", 3}}).last().second, QJsonValue(true));

        // A switch: the fields as received, `activ` new.
        const CorpProgram k = corpComutare(u"nvr-1"_s, vechi, true);
        QCOMPARE(k.size(), 6);
        // The empty hour and the day order 7, 6 go back untouched. Building this body through the
        // form would sort the days, so a plain on/off switch must not take that way.
        QCOMPARE(k[2].second, QJsonValue(u""_s));
        QCOMPARE(k[4].second, QJsonValue(QJsonArray {7, 6}));
        QCOMPARE(k[5].second, QJsonValue(true));
    }

    // "HH:MM" by position, with range checks: short or malformed times never read.
    void minuteInregistrare_data()
    {
        QTest::addColumn<QString>("ora");
        QTest::addColumn<int>("minute"); // -1: does not read
        QTest::newRow("miezul noptii") << u"00:00"_s << 0;
        QTest::newRow("07:30") << u"07:30"_s << 450;
        QTest::newRow("23:59") << u"23:59"_s << 1439;
        // 24:00 is accepted as the end of a day, but nothing beyond it: 24:01 and 25:00 are
        // refused, not limited to 1440 as minutDinText does.
        QTest::newRow("sfarsitul zilei") << u"24:00"_s << 1440;
        // Only the first five characters are read, so seconds are ignored, while "24:0" with its
        // four characters is too short.
        QTest::newRow("cu secunde") << u"07:30:15"_s << 450;
        QTest::newRow("o cifra") << u"7:00"_s << -1;
        QTest::newRow("scurt") << u"24:0"_s << -1;
        QTest::newRow("gol") << QString() << -1;
        QTest::newRow("24:01") << u"24:01"_s << -1;
        QTest::newRow("25:00") << u"25:00"_s << -1;
        QTest::newRow("07:60") << u"07:60"_s << -1;
        QTest::newRow("fara doua puncte") << u"07-30"_s << -1;
        QTest::newRow("litere") << u"ab:cd"_s << -1;
        // These are Arabic-Indic digits spelling 07. QChar::isDigit() accepts them, so the check
        // has to be for the characters 0 to 9 themselves.
        QTest::newRow("cifre arabe") << u"\u0660\u0667:00"_s << -1;
    }
    void minuteInregistrare()
    {
        QFETCH(QString, ora);
        QFETCH(int, minute);
        QCOMPARE(program_inregistrare::minute(ora), minute < 0 ? std::nullopt : std::optional<int>(minute));
    }

    // A block's place on a bar of 1440 px: at its start, at least 1 px, never wider than the bar;
    // a time that does not read leaves it out.
    void segmentInregistrare_data()
    {
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("la");
        QTest::addColumn<double>("x"); // -1: not drawn
        QTest::addColumn<double>("latime");
        // On a bar of 1440 px one minute is one pixel: 07:00 gives x = 420, and 20:00 minus 07:00
        // gives 1200 - 420 = 780.
        QTest::newRow("ziua") << u"07:00"_s << u"20:00"_s << 420.0 << 780.0;
        QTest::newRow("toata ziua") << u"00:00"_s << u"24:00"_s << 0.0 << 1440.0;
        QTest::newRow("lungime zero") << u"12:00"_s << u"12:00"_s << 720.0 << 1.0;
        // An end before the start is not carried over midnight. The length, 420 - 1200, is
        // negative and is raised to 1 px, so the block stays visible at its start.
        QTest::newRow("lungime negativa") << u"20:00"_s << u"07:00"_s << 1200.0 << 1.0;
        QTest::newRow("7:00") << u"7:00"_s << u"20:00"_s << -1.0 << 0.0;
        QTest::newRow("24:0") << u"20:00"_s << u"24:0"_s << -1.0 << 0.0;
    }
    void segmentInregistrare()
    {
        QFETCH(QString, de);
        QFETCH(QString, la);
        QFETCH(double, x);
        QFETCH(double, latime);
        const auto s = program_inregistrare::segment({{"zi", 1}, {"de", de}, {"la", la}, {"mod", "CMR"}}, 1440);
        QCOMPARE(s, x < 0 ? std::nullopt : std::optional(program_inregistrare::Segment {x, latime}));
        const auto ingust = program_inregistrare::segment({{"zi", 1}, {"de", "00:00"}, {"la", "24:00"}}, 0.5);
        QVERIFY(!ingust || ingust->latime <= 1.0);
    }

    // The preset, day by day: three blocks (two from 00:00), or nothing when the end is not
    // after the start.
    void ziuaNoaptea_data()
    {
        QTest::addColumn<QTime>("de");
        QTest::addColumn<QTime>("pana");
        QTest::addColumn<QStringList>("zi"); // one day's blocks "de-la mod"; empty: refused
        QTest::newRow("07:00-20:00") << QTime(7, 0) << QTime(20, 0)
                                     << QStringList {u"00:00-07:00 AllEvent"_s, u"07:00-20:00 CMR"_s, u"20:00-24:00 AllEvent"_s};
        // From 00:00 the night block before the day would have no length, so it is left out and
        // two blocks still cover the whole day.
        QTest::newRow("00:00-20:00") << QTime(0, 0) << QTime(20, 0)
                                     << QStringList {u"00:00-20:00 CMR"_s, u"20:00-24:00 AllEvent"_s};
        QTest::newRow("pana la 23:59") << QTime(6, 30) << QTime(23, 59)
                                       << QStringList {u"00:00-06:30 AllEvent"_s, u"06:30-23:59 CMR"_s, u"23:59-24:00 AllEvent"_s};
        // A day window across midnight is refused, not split, so the caller gets no blocks to
        // write.
        QTest::newRow("20:00-07:00") << QTime(20, 0) << QTime(7, 0) << QStringList();
        QTest::newRow("egale") << QTime(9, 15) << QTime(9, 15) << QStringList();
    }
    void ziuaNoaptea()
    {
        QFETCH(QTime, de);
        QFETCH(QTime, pana);
        QFETCH(QStringList, zi);
        const auto b = program_inregistrare::ziuaNoaptea(de, pana);
        // An empty list means refusal, and returning here also keeps zi.size() above zero for the
        // division and remainder below.
        if (zi.isEmpty()) {
            QVERIFY(!b);
            return;
        }
        QVERIFY(b);
        QCOMPARE(b->size(), 7 * zi.size());
        for (int i = 0; i < b->size(); ++i) {
            const QJsonObject& x = b->at(i);
            QCOMPARE(x.keys().size(), 4);
            // Blocks come day by day. With three a day, block 4 gives 4 / 3 + 1 = 2, so Tuesday,
            // and 4 % 3 = 1, so its middle block.
            QCOMPARE(x.value("zi").toInt(), i / zi.size() + 1);
            QCOMPARE(u"%1-%2 %3"_s.arg(x.value("de").toString(), x.value("la").toString(), x.value("mod").toString()),
                     zi.at(i % zi.size()));
        }
    }

    // One day replaced: its blocks go, the others stay in order with their own keys, the new
    // whole-day block comes last; no mode leaves the day empty. The whole week: seven blocks.
    void ziInregistrare()
    {
        using program_inregistrare::Blocuri;
        // The days are out of order, some blocks carry an extra "flux" key, and day 5 has times
        // that do not read. Changing day 3 must leave the other blocks exactly as they are,
        // including what this code does not understand.
        const Blocuri inainte {{{"zi", 3}, {"de", "00:00"}, {"la", "08:00"}, {"mod", "AllEvent"}, {"flux", 2}},
                               {{"zi", 1}, {"de", "00:00"}, {"la", "24:00"}, {"mod", "CMR"}, {"flux", 2}},
                               {{"zi", 3}, {"de", "08:00"}, {"la", "24:00"}, {"mod", "CMR"}},
                               {{"zi", 5}, {"de", "7:00"}, {"la", "24:0"}, {"mod", "X"}}};
        Blocuri fara = program_inregistrare::cuZiua(inainte, 3, QString());
        QCOMPARE(fara, (Blocuri {inainte.at(1), inainte.at(3)}));
        QVERIFY(program_inregistrare::aleZilei(fara, 3).isEmpty());
        Blocuri cu = program_inregistrare::cuZiua(inainte, 3, u"AllEvent"_s);
        QCOMPARE(cu, (Blocuri {inainte.at(1), inainte.at(3), {{"zi", 3}, {"de", "00:00"}, {"la", "24:00"}, {"mod", "AllEvent"}}}));
        QCOMPARE(program_inregistrare::aleZilei(inainte, 3), (Blocuri {inainte.at(0), inainte.at(2)}));
        const Blocuri sapt = program_inregistrare::toataSaptamana(u"CMR"_s);
        QCOMPARE(sapt.size(), 7);
        for (int i = 0; i < 7; ++i)
            QCOMPARE(sapt.at(i), (QJsonObject {{"zi", i + 1}, {"de", "00:00"}, {"la", "24:00"}, {"mod", "CMR"}}));
        // The copy wraps the blocks in an object under "blocuri" and keeps their order and extra
        // keys.
        QCOMPARE(program_inregistrare::deCopiat(fara),
                 (QJsonObject {{"blocuri", QJsonArray {QJsonValue(fara.at(0)), QJsonValue(fara.at(1))}}}));
        QCOMPARE(program_inregistrare::numeZi(2), u"Marți"_s);
        QCOMPARE(program_inregistrare::numeZi(7), u"Duminică"_s);
        // A number that is no day gives an empty name instead of reading outside the list of
        // names.
        QCOMPARE(program_inregistrare::numeZi(0), QString());
    }

    // How a write's reply reads: confirmed unless `gata` is false; then its text or the default.
    void rezultatScriere()
    {
        using program_inregistrare::RezultatScriere;
        // A reply without "gata" counts as confirmed; only an explicit false does not. On success
        // the reply's message is dropped, as the next line shows.
        QCOMPARE(program_inregistrare::rezultat({{"ok", true}}), (RezultatScriere {true, {}}));
        QCOMPARE(program_inregistrare::rezultat({{"gata", true}, {"mesaj", "Salvat."}}), (RezultatScriere {true, {}}));
        QCOMPARE(program_inregistrare::rezultat({{"gata", false}}), (RezultatScriere {false, program_inregistrare::textNeconfirmat}));
        // An empty message is treated like a missing one, so the user never gets a failure without
        // a text.
        QCOMPARE(program_inregistrare::rezultat({{"gata", false}, {"mesaj", ""}}),
                 (RezultatScriere {false, program_inregistrare::textNeconfirmat}));
        QCOMPARE(program_inregistrare::rezultat({{"gata", false}, {"mesaj", "Ocupat."}}), (RezultatScriere {false, u"Ocupat."_s}));
    }
};

// Runs without a GUI application, which suffices since nothing here creates a widget. The moc
// include must follow the class, because Q_OBJECT is used in a .cpp and its generated code needs
// the full class definition.
QTEST_GUILESS_MAIN(TestSaptamana)
#include "test_saptamana.moc"
