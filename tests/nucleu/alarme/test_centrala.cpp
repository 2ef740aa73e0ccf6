// The alarm panel's core: the status of a "cp_stare" reply (the panel that did not answer, a
// status that does not read, missing lists), sent and read against the scripted backend; the
// command right; a partition's state and open zones; a zone's faults, line, icon and name; the
// commands' keys and confirmations; the order of overlapping reads and the staleness line.
// The access journal's read against the same backend, its date form, kind filters and row texts.
#include "backend_folosit.h"
#include "sarcina_test.h"

#include "nucleu/alarme/centrala.h"
#include "nucleu/alarme/citiri_centrala.h"
#include "nucleu/alarme/jurnal_acces.h"
#include "nucleu/modele.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Checks the alarm panel's logic and the access journal, mostly as tables: a _data slot fills the
// rows, and the slot of the same name runs once per row. Rows that need the network queue one
// reply on the shared m_b, wait for the read, reduce its outcome to a short string and compare the
// body that was sent. The partition, zone, filter and text rows call plain functions on JSON
// objects or structs. CitiriCentrala is driven by hand through numbered reads, with the time
// passed in, so nothing there depends on the clock.
QString textJson(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }
} // namespace

class TestCentrala : public QObject {
    Q_OBJECT
    BackendTest m_b;

private Q_SLOTS:
    void initTestCase() { QVERIFY(pornesteBackendulEcranelor(m_b)); }
    // Qt Test calls init before every data row as well as before every slot. Clearing the backend
    // here is what lets stare and jurnalCitire expect exactly one recorded body.
    void init() { QVERIFY(m_b.goleste()); }

    // Replies and what they give: "p/z" counts, or the error's text.
    void stare_data()
    {
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("rezultat");
        // The status travels as JSON text inside the reply's "mesaj" string, so it is parsed
        // separately from the reply. This one holds one partition and two zones, hence "1/2".
        const QJsonObject s {{"subsisteme", QJsonArray {QJsonObject {{"id", 1}}}},
                             {"zone", QJsonArray {QJsonObject {{"id", 1}}, QJsonObject {{"id", 2}}}}};
        QTest::newRow("buna") << QJsonObject {{"ok", true}, {"gata", true}, {"mesaj", textJson(s)}} << "1/2";
        // A missing list counts as empty, while a list of the wrong type, as in "zone obiect",
        // fails the read.
        QTest::newRow("obiect gol") << QJsonObject {{"ok", true}, {"gata", true}, {"mesaj", "{}"}} << "0/0";
        QTest::newRow("gata fals") << QJsonObject {{"ok", true}, {"gata", false}, {"mesaj", textJson(s)}} << "Centrala nu a răspuns la timp.";
        // Only a boolean true in "gata" counts as an answer. In the false, missing and text rows
        // "mesaj" holds a readable status, yet the timeout text wins.
        QTest::newRow("fara gata") << QJsonObject {{"ok", true}, {"mesaj", textJson(s)}} << "Centrala nu a răspuns la timp.";
        QTest::newRow("gata text") << QJsonObject {{"ok", true}, {"gata", "true"}, {"mesaj", textJson(s)}} << "Centrala nu a răspuns la timp.";
        QTest::newRow("nu e JSON") << QJsonObject {{"ok", true}, {"gata", true}, {"mesaj", "ok"}} << "Răspuns neașteptat de la centrală.";
        QTest::newRow("lista") << QJsonObject {{"ok", true}, {"gata", true}, {"mesaj", "[1]"}} << "Răspuns neașteptat de la centrală.";
        QTest::newRow("zone obiect") << QJsonObject {{"ok", true}, {"gata", true}, {"mesaj", R"({"zone":{}})"}}
                                     << "Răspuns neașteptat de la centrală.";
        // One element that is not an object rejects the whole status; the journal's lists further
        // down skip such elements instead.
        QTest::newRow("element numar") << QJsonObject {{"ok", true}, {"gata", true}, {"mesaj", R"({"subsisteme":[3]})"}}
                                       << "Răspuns neașteptat de la centrală.";
    }
    void stare()
    {
        QFETCH(QJsonObject, raspuns);
        // The reply has to be queued before the read starts, since the request is answered from
        // this script.
        QVERIFY(m_b.raspunde(u"comanda"_s, 200, raspuns));
        const Iesire<StareCentrala> r = asteaptaSarcina(citesteCentrala(u"cp-1"_s));
        QString rezultat = r.eroare;
        // Errors and counts share one string, so a single column can describe both outcomes; an
        // empty eroare means the read succeeded.
        if (rezultat.isEmpty())
            rezultat = u"%1/%2"_s.arg(r.valoare.subsisteme.size()).arg(r.valoare.zone.size());
        QTEST(rezultat, "rezultat");
        // The single entry also shows that a failed read is not sent again.
        QCOMPARE(m_b.corpuri(u"comanda"_s), (QJsonArray {QJsonObject {{"echipament", "cp-1"}, {"actiune", "cp_stare"}}}));
    }

    void drept_data()
    {
        QTest::addColumn<QJsonObject>("e");
        QTest::addColumn<bool>("poate");
        QTest::newRow("proprietar") << QJsonObject {{"perm", QJsonObject {{"proprietar", true}}}} << true;
        QTest::newRow("control") << QJsonObject {{"perm", QJsonObject {{"control", true}}}} << true;
        // Either the owner flag or the control flag is enough to give commands; the right to
        // rename alone is not.
        QTest::newRow("doar redenumire") << QJsonObject {{"perm", QJsonObject {{"redenumire", true}}}} << false;
        QTest::newRow("fara perm") << QJsonObject {} << false;
        // The flag must be a boolean, so the text "true" grants nothing.
        QTest::newRow("text") << QJsonObject {{"perm", QJsonObject {{"control", "true"}}}} << false;
    }
    void drept()
    {
        QFETCH(QJsonObject, e);
        QTEST(centrala::poate(e), "poate");
    }

    void partitie_data()
    {
        QTest::addColumn<QJsonObject>("p");
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("culoare");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("nume");
        // An active alarm outranks the arming mode: the partition is armed "away", yet text,
        // colour and icon are those of the alarm.
        QTest::newRow("alarma si total") << QJsonObject {{"id", 1}, {"nume", "Parter"}, {"armare", "away"}, {"alarma", true}} << "ALARMĂ"
                                         << 0xFFDC2626u << int(centrala::IconPartitie::clopot) << "Parter";
        QTest::newRow("total") << QJsonObject {{"id", 1}, {"armare", "away"}} << "Armat total" << 0xFF22C55Eu
                               << int(centrala::IconPartitie::scutPlin) << "Partiția 1";
        // Without a name, the partition is called by its id, which may be text or a number.
        QTest::newRow("acasa") << QJsonObject {{"id", "a"}, {"armare", "stay"}} << "Armat parțial (acasă)" << 0xFF22C55Eu
                               << int(centrala::IconPartitie::scutPlin) << "Partiția a";
        // The alarm flag given as text is ignored, so the partition shows as plainly disarmed.
        QTest::newRow("dezarmat") << QJsonObject {{"id", 2}, {"armare", "disarm"}, {"alarma", "true"}} << "Dezarmat" << 0xFF64748Bu
                                  << int(centrala::IconPartitie::scutContur) << "Partiția 2";
        // An unknown mode is shown word for word and styled as armed. The grey outlined shield
        // appears only for "disarm" and for a missing mode.
        QTest::newRow("alta valoare") << QJsonObject {{"id", 3}, {"armare", "noapte"}} << "noapte" << 0xFF22C55Eu
                                      << int(centrala::IconPartitie::scutPlin) << "Partiția 3";
        QTest::newRow("fara armare") << QJsonObject {{"id", 4}} << "stare necunoscută" << 0xFF64748Bu
                                     << int(centrala::IconPartitie::scutContur) << "Partiția 4";
    }
    void partitie()
    {
        QFETCH(QJsonObject, p);
        const centrala::StarePartitie s = centrala::starePartitie(p);
        QTEST(s.text, "text");
        // QTEST needs the value to have the column's exact type, hence the casts to uint for the
        // colour and to int for the icon.
        QTEST(uint(s.culoare), "culoare");
        QTEST(int(s.icon), "icon");
        QTEST(centrala::numePartitie(p), "nume");
    }

    // Open zones: a bypassed open zone is not counted; "Total" asks only with open zones.
    void deschise_data()
    {
        QTest::addColumn<QJsonArray>("zone");
        QTest::addColumn<QString>("linie");
        QTest::addColumn<QString>("confirmare");
        const QJsonObject deschisa {{"sub", 1}, {"deschis", true}};
        QJsonObject ocolita = deschisa;
        ocolita.insert("ocolit", true);
        QTest::newRow("niciuna") << QJsonArray {QJsonObject {{"sub", 1}}} << "" << "";
        // The second open zone belongs to partition 2, while the test asks about partition 1, so
        // the count is 1.
        QTest::newRow("una") << QJsonArray {deschisa, QJsonObject {{"sub", 2}, {"deschis", true}}} << "1 zonă deschisă"
                             << "Sunt 1 zone deschise. Armezi totuși?";
        // Zone and partition are matched across types: "sub" given as the text "1" still belongs
        // to the partition whose id is the number 1.
        QTest::newRow("doua") << QJsonArray {deschisa, QJsonObject {{"sub", "1"}, {"deschis", true}}} << "2 zone deschise"
                              << "Sunt 2 zone deschise. Armezi totuși?";
        QTest::newRow("ocolita") << QJsonArray {ocolita} << "" << "";
    }
    void deschise()
    {
        QFETCH(QJsonArray, zone);
        StareCentrala s;
        for (const QJsonValue& z : zone)
            s.zone << z.toObject();
        // Zones are first narrowed to the partition, then the open ones that are not bypassed are
        // counted. The same count feeds both the line and the question.
        const int n = centrala::deschise(centrala::zoneleLui(s, QJsonObject {{"id", 1}}));
        QTEST(centrala::linieDeschise(n), "linie");
        // confirmareTotal returns no value when nothing is open, meaning total arming goes ahead
        // without a question; the table writes that as an empty string.
        QTEST(centrala::confirmareTotal(n).value_or(QString()), "confirmare");
    }

    void zona_data()
    {
        QTest::addColumn<QJsonObject>("z");
        QTest::addColumn<QString>("linie");
        QTest::addColumn<int>("icon");
        QTest::addColumn<uint>("culoare");
        // Bypassing decides the icon even when the zone is open, while the line still names both
        // conditions, bypass first.
        QTest::newRow("ocolita si deschisa") << QJsonObject {{"ocolit", true}, {"deschis", true}} << "ocolită · deschisă"
                                             << int(centrala::IconZona::blocat) << 0u;
        QTest::newRow("in regula, semnal 4") << QJsonObject {{"semnal", 4}} << "în regulă · semnal 4" << int(centrala::IconZona::bine)
                                             << 0xFF22C55Eu;
        // A null or empty signal drops the signal part altogether, instead of leaving a separator
        // with nothing after it.
        QTest::newRow("semnal null") << QJsonObject {{"semnal", QJsonValue()}} << "în regulă" << int(centrala::IconZona::bine) << 0xFF22C55Eu;
        QTest::newRow("semnal gol") << QJsonObject {{"semnal", ""}} << "în regulă" << int(centrala::IconZona::bine) << 0xFF22C55Eu;
        // Battery and link values are compared without regard to case: "LOW" and "Offline" here
        // give the same texts as "low" and "offline" in the row with all faults.
        QTest::newRow("baterie LOW") << QJsonObject {{"baterie", "LOW"}} << "baterie slabă" << int(centrala::IconZona::eroare) << 0xFFD97706u;
        QTest::newRow("Offline") << QJsonObject {{"stare", "Offline"}, {"semnal", 1}} << "fără legătură · semnal 1"
                                 << int(centrala::IconZona::eroare) << 0xFFD97706u;
        // The faults are listed in a fixed order that linieZona sets, since QJsonObject does not
        // keep insertion order. The alarm turns the colour red, where a low battery or a lost link
        // alone gives amber.
        QTest::newRow("toate in ordine") << QJsonObject {{"alarma", true}, {"deschis", true}, {"sabotaj", true}, {"stare", "offline"}, {"baterie", "low"}}
                                         << "alarmă · deschisă · sabotaj · fără legătură · baterie slabă" << int(centrala::IconZona::eroare)
                                         << 0xFFDC2626u;
        // Neither the text "true" nor the number 1 sets a flag, so the zone counts as being in
        // order.
        QTest::newRow("steaguri text") << QJsonObject {{"alarma", "true"}, {"deschis", 1}} << "în regulă" << int(centrala::IconZona::bine)
                                       << 0xFF22C55Eu;
    }
    void zona()
    {
        QFETCH(QJsonObject, z);
        QTEST(centrala::linieZona(z), "linie");
        const centrala::AspectZona a = centrala::aspectZona(z);
        QTEST(int(a.icon), "icon");
        QTEST(uint(a.culoare), "culoare");
    }

    void comenzi()
    {
        const QJsonObject p {{"id", "sub-2"}, {"nume", "Etaj"}};
        const QJsonObject z {{"id", 7}, {"nume", "Ușă <b>spate</b>"}};
        // corpComanda joins the device and the action with the command's own parameters. The
        // partition id goes out as it came, here as text.
        QCOMPARE(corpComanda(u"cp"_s, u"cp_armare"_s, centrala::parametriArmare(p, u"stay"_s)),
                 (ParametriComanda {{u"echipament"_s, u"cp"_s}, {u"actiune"_s, u"cp_armare"_s}, {u"sub"_s, u"sub-2"_s}, {u"mod"_s, u"stay"_s}}));
        QCOMPARE(centrala::parametriStergeAlarma(p), (ParametriComanda {{u"sub"_s, u"sub-2"_s}}));
        // The zone id stays the number 7 in the parameters; turning it into text would change the
        // body sent.
        QCOMPARE(centrala::parametriOcolire(z, false), (ParametriComanda {{u"zona"_s, 7}, {u"on"_s, false}}));
        // The zone's name enters the question exactly as stored, with markup characters neither
        // removed nor escaped.
        QCOMPARE(centrala::confirmareOcolire(z), u"Ocolești zona „Ușă <b>spate</b>”? Nu va mai declanșa alarma până o activezi din nou."_s);
        QCOMPARE(centrala::numeZona(QJsonObject {{"id", 3}}), u"Zona 3"_s);
    }

    // Overlapping reads: an outcome older than the one applied changes nothing; the error
    // rules of quiet and loud reads.
    void ordineCitiri()
    {
        using E = CitiriCentrala::Esec;
        const QDateTime t0(QDate(2026, 3, 5), QTime(10, 0), Qt::UTC);
        CitiriCentrala c;
        // Each incepe hands out the number of a new read. The slow one is started first, so it is
        // the older of the two whatever order they finish in.
        const quint64 lent = c.incepe(), rapid = c.incepe();
        QVERIFY(c.ocupat());
        QVERIFY(c.reusita(rapid, t0));
        QVERIFY(!c.reusita(lent, t0)); // the slow read's older state is dropped
        // Both reads have ended by now, and the dropped one does not keep the busy state on.
        QVERIFY(!c.ocupat());
        const quint64 vechi = c.incepe(), nou = c.incepe();
        QVERIFY(c.reusita(nou, t0));
        // The rule for late outcomes covers failures too: even a loud read's error is discarded
        // once a newer read has succeeded.
        QVERIFY(!c.esuata(vechi, false, true, E::api, u"Eroare veche"_s));
        QVERIFY(!c.eroare());

        // A quiet read with partitions shown keeps its ApiError; a loud one shows it; a status
        // that does not read shows on every read.
        QVERIFY(!c.esuata(c.incepe(), true, true, E::api, u"Nu răspunde"_s));
        QVERIFY(!c.eroare());
        QVERIFY(c.esuata(c.incepe(), true, false, E::api, u"Nu răspunde"_s));
        QCOMPARE(*c.eroare(), u"Nu răspunde"_s);
        // A format failure brings no text of its own; the fixed textNeasteptat is shown instead,
        // even though this read is quiet and partitions are present.
        QVERIFY(c.esuata(c.incepe(), true, true, E::format, {}));
        QCOMPARE(*c.eroare(), centrala::textNeasteptat);
        QVERIFY(c.esuata(c.incepe(), false, true, E::api, u"Refuzat"_s));
        QCOMPARE(*c.eroare(), u"Refuzat"_s);
        // A good read clears the error left by earlier failures.
        QVERIFY(c.reusita(c.incepe(), t0));
        QVERIFY(!c.eroare());
    }

    // The staleness line: after three failures in a row that follow a good read, in whole
    // minutes (at least 1); gone at the next good read; never without a good read.
    void vechime()
    {
        using E = CitiriCentrala::Esec;
        const QDateTime t0(QDate(2026, 3, 5), QTime(10, 0), Qt::UTC);
        CitiriCentrala c;
        // Four failures pass the limit of three, but with no good read before them there is no
        // time to count from, so the line stays empty.
        for (int i = 0; i < 4; ++i)
            c.esuata(c.incepe(), true, false, E::api, u"x"_s);
        QCOMPARE(c.linieVechime(t0), QString());
        QVERIFY(c.reusita(c.incepe(), t0));
        c.esuata(c.incepe(), true, true, E::api, u"x"_s);
        // Format failures count towards the three just as API failures do; this is the second, so
        // there is no line yet.
        c.esuata(c.incepe(), true, true, E::format, {});
        QCOMPARE(c.linieVechime(t0.addSecs(40)), QString());
        // This third failure is quiet and shows no error itself, yet it still counts and makes the
        // line appear.
        c.esuata(c.incepe(), true, true, E::api, u"x"_s);
        QCOMPARE(c.linieVechime(t0.addSecs(20)), u"Ultima citire reușită: acum 1 min"_s);
        // Minutes are rounded down: 179 seconds is 2 full minutes. The 20 seconds above would give
        // 0 and are raised to 1, and an hour stays "60 min".
        QCOMPARE(c.linieVechime(t0.addSecs(179)), u"Ultima citire reușită: acum 2 min"_s);
        QCOMPARE(c.linieVechime(t0.addSecs(3600)), u"Ultima citire reușită: acum 60 min"_s);
        // The good read restarts the count of failures, so the line is gone 100 seconds later.
        QVERIFY(c.reusita(c.incepe(), t0.addSecs(3600)));
        QCOMPARE(c.linieVechime(t0.addSecs(3700)), QString());
    }

    // The access journal's read: the body sent, and what a reply gives ("events/members: first
    // event kind, first member's sessions"), or the error's text.
    void jurnalCitire_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("rezultat");
        const QJsonObject ev {{"tip", "usa"}, {"cine", "Ana"}, {"text", "a deschis ușa"}, {"la", "2026-03-05 09:05"}, {"ip", ""}};
        const QJsonObject mb {{"nume", "Ana"}, {"tu", true}, {"contact", "ana@exemplu.ro"}, {"ultima_conectare", ""}, {"sesiuni", 2}};
        QTest::newRow("buna") << 200 << QJsonObject {{"ok", true}, {"evenimente", QJsonArray {ev, ev}}, {"membri", QJsonArray {mb}}}
                              << "2/1:usa,2,tu";
        QTest::newRow("fara liste") << 200 << QJsonObject {{"ok", true}} << "0/0";
        // Unlike the panel's status, a journal list of the wrong type is read as empty and the
        // read still succeeds.
        QTest::newRow("liste de alt tip") << 200 << QJsonObject {{"ok", true}, {"evenimente", "x"}, {"membri", QJsonObject {}}} << "0/0";
        // Elements that are not objects are skipped one by one: four events leave one, two members
        // leave one.
        QTest::newRow("elemente care nu sunt harti")
            << 200 << QJsonObject {{"ok", true}, {"evenimente", QJsonArray {1, "a", QJsonValue::Null, ev}}, {"membri", QJsonArray {true, mb}}}
            << "1/1:usa,2,tu";
        // Fields of the wrong type fall back to defaults: an empty kind, 0 sessions and "tu"
        // false, which gives ":,0," after the counts.
        QTest::newRow("campuri de alt tip")
            << 200
            << QJsonObject {{"ok", true}, {"evenimente", QJsonArray {QJsonObject {{"tip", 3}, {"cine", QJsonArray {}}}}},
                            {"membri", QJsonArray {QJsonObject {{"tu", "true"}, {"sesiuni", "2"}}}}}
            << "1/1:,0,";
        QTest::newRow("sesiuni negative") << 200 << QJsonObject {{"ok", true}, {"membri", QJsonArray {QJsonObject {{"sesiuni", -4}}}}}
                                          << "0/1";
        // The refusal arrives with HTTP status 200; "ok" being false makes it a failure, and the
        // backend's own text is passed on.
        QTest::newRow("refuz") << 200 << QJsonObject {{"ok", false}, {"eroare", "Doar proprietarul vede jurnalul."}}
                               << "Doar proprietarul vede jurnalul.";
    }
    void jurnalCitire()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, raspuns);
        QVERIFY(m_b.raspunde(u"jurnal_acces"_s, status, raspuns));
        const Iesire<JurnalAcces> r = asteaptaSarcina(citesteJurnalAcces(7));
        QString rezultat = r.eroare;
        if (rezultat.isEmpty()) {
            const JurnalAcces& j = r.valoare;
            rezultat = u"%1/%2"_s.arg(j.evenimente.size()).arg(j.membri.size());
            // Details are added only when both lists have an element, because the first of each is
            // indexed.
            if (!j.evenimente.isEmpty() && !j.membri.isEmpty())
                rezultat += u":%1,%2,%3"_s.arg(j.evenimente[0].tip).arg(j.membri[0].sesiuni).arg(j.membri[0].tu ? u"tu"_s : QString());
        }
        QTEST(rezultat, "rezultat");
        QCOMPARE(m_b.corpuri(u"jurnal_acces"_s), (QJsonArray {QJsonObject {{"zile", 7}}}));
    }

    // The date form of the journal, on 5 March 2026 at noon, local time.
    void jurnalData_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("afisat");
        QTest::newRow("azi") << "2026-03-05 09:05" << "azi 09:05";
        QTest::newRow("azi cu secunde") << "2026-03-05 09:05:59" << "azi 09:05";
        QTest::newRow("azi cu T") << "2026-03-05T23:59" << "azi 23:59";
        // "azi" needs the same year too, not just the same day and month. Other dates are written
        // as day and month, without the year.
        QTest::newRow("aceeasi zi, an trecut") << "2025-03-05 09:05" << "05.03 09:05";
        QTest::newRow("ieri") << "2026-03-04 00:00" << "04.03 00:00";
        // The trailing Z causes no conversion to local time; hour and minute appear as written.
        QTest::newRow("cu zona, campurile scrise") << "2026-03-05 09:05Z" << "azi 09:05";
        QTest::newRow("gol") << "" << "—";
        QTest::newRow("cuvant") << "ieri" << "ieri";
        // A text that does not form a real date and time is returned unchanged, so the reader
        // still sees what the backend sent.
        QTest::newRow("data imposibila") << "2026-02-30 10:00" << "2026-02-30 10:00";
        QTest::newRow("ora imposibila") << "2026-03-05 25:00" << "2026-03-05 25:00";
    }
    void jurnalData()
    {
        QFETCH(QString, text);
        // The current moment is an argument, so the "azi" rows hold on whatever day the test runs.
        const QDateTime acum(QDate(2026, 3, 5), QTime(12, 0));
        QTEST(jurnal_acces::data(text, acum), "afisat");
    }

    // Which kinds each chip lets through.
    void jurnalFiltre_data()
    {
        QTest::addColumn<QString>("filtru");
        QTest::addColumn<QStringList>("trec");
        // The last two, an unknown kind and an empty one, get through only under "toate".
        const QStringList toate {u"login"_s, u"login_nou"_s, u"usa"_s, u"armare"_s, u"armare_auto"_s, u"partajare"_s, u"retragere"_s, u"altceva"_s, u""_s};
        QTest::newRow("Toate") << "toate" << toate;
        QTest::newRow("Ușă") << "usa" << QStringList {u"usa"_s};
        QTest::newRow("Conectări") << "conectari" << QStringList {u"login"_s, u"login_nou"_s};
        QTest::newRow("Armare") << "armare" << QStringList {u"armare"_s, u"armare_auto"_s};
        QTest::newRow("Accese") << "acces" << QStringList {u"partajare"_s, u"retragere"_s};
    }
    void jurnalFiltre()
    {
        QFETCH(QString, filtru);
        QFETCH(QStringList, trec);
        QStringList r;
        // The kinds keep the order of the list in jurnalFiltre_data, because the final comparison
        // depends on order. Comparing whole lists also catches a kind that gets through by
        // mistake.
        for (const QString& tip : {u"login"_s, u"login_nou"_s, u"usa"_s, u"armare"_s, u"armare_auto"_s, u"partajare"_s, u"retragere"_s, u"altceva"_s, u""_s})
            if (jurnal_acces::trece(filtru, tip))
                r << tip;
        QCOMPARE(r, trec);
    }

    // A member's and an event's lines.
    void jurnalRanduri_data()
    {
        QTest::addColumn<int>("sesiuni");
        QTest::addColumn<bool>("tu");
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<QString>("subtitlu");
        // The singular "dispozitiv" is used for exactly 1; both 0 and 2 take the plural.
        QTest::newRow("1, tu") << 1 << true << "Ana (tu)" << "ana@exemplu.ro\nUltima conectare: azi 09:05 · 1 dispozitiv";
        QTest::newRow("0") << 0 << false << "Ana" << "ana@exemplu.ro\nUltima conectare: azi 09:05 · 0 dispozitive";
        QTest::newRow("2") << 2 << false << "Ana" << "ana@exemplu.ro\nUltima conectare: azi 09:05 · 2 dispozitive";
    }
    void jurnalRanduri()
    {
        QFETCH(int, sesiuni);
        QFETCH(bool, tu);
        const QDateTime acum(QDate(2026, 3, 5), QTime(12, 0));
        // The fields are filled by position, so reordering the members of MembruJurnal means
        // changing this line too.
        const MembruJurnal m {u"Ana"_s, tu, u"ana@exemplu.ro"_s, u"2026-03-05 09:05"_s, sesiuni};
        QTEST(jurnal_acces::titluMembru(m), "titlu");
        QTEST(jurnal_acces::subtitluMembru(m, acum), "subtitlu");
        // The address starts out empty, and the subtitle is then the date alone; once ip is set
        // below, it is appended after a separator.
        EvenimentJurnal e {u"login"_s, u"Ana"_s, u"s-a conectat"_s, u"2026-03-01 07:30"_s, QString()};
        QCOMPARE(jurnal_acces::titluEveniment(e), u"Ana · s-a conectat"_s);
        QCOMPARE(jurnal_acces::subtitluEveniment(e, acum), u"01.03 07:30"_s);
        e.ip = u"10.0.0.7"_s;
        QCOMPARE(jurnal_acces::subtitluEveniment(e, acum), u"01.03 07:30 · IP 10.0.0.7"_s);
    }
};

QTEST_GUILESS_MAIN(TestCentrala)
#include "test_centrala.moc"
