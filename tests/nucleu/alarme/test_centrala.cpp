// The alarm panel's core: the status of a "cp_stare" reply (the panel that did not answer, a
// status that does not read, missing lists), sent and read against the scripted backend; the
// command right; a partition's state and open zones; a zone's faults, line, icon and name; the
// commands' keys and confirmations.
#include "backend_folosit.h"
#include "sarcina_test.h"

#include "nucleu/alarme/centrala.h"
#include "nucleu/modele.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
QString textJson(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }
} // namespace

class TestCentrala : public QObject {
    Q_OBJECT
    BackendTest m_b;

private Q_SLOTS:
    void initTestCase() { QVERIFY(pornesteBackendulEcranelor(m_b)); }
    void init() { QVERIFY(m_b.goleste()); }

    // Replies and what they give: "p/z" counts, or the error's text.
    void stare_data()
    {
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("rezultat");
        const QJsonObject s {{"subsisteme", QJsonArray {QJsonObject {{"id", 1}}}},
                             {"zone", QJsonArray {QJsonObject {{"id", 1}}, QJsonObject {{"id", 2}}}}};
        QTest::newRow("buna") << QJsonObject {{"ok", true}, {"gata", true}, {"mesaj", textJson(s)}} << "1/2";
        QTest::newRow("obiect gol") << QJsonObject {{"ok", true}, {"gata", true}, {"mesaj", "{}"}} << "0/0";
        QTest::newRow("gata fals") << QJsonObject {{"ok", true}, {"gata", false}, {"mesaj", textJson(s)}} << "Centrala nu a răspuns la timp.";
        QTest::newRow("fara gata") << QJsonObject {{"ok", true}, {"mesaj", textJson(s)}} << "Centrala nu a răspuns la timp.";
        QTest::newRow("gata text") << QJsonObject {{"ok", true}, {"gata", "true"}, {"mesaj", textJson(s)}} << "Centrala nu a răspuns la timp.";
        QTest::newRow("nu e JSON") << QJsonObject {{"ok", true}, {"gata", true}, {"mesaj", "ok"}} << "Răspuns neașteptat de la centrală.";
        QTest::newRow("lista") << QJsonObject {{"ok", true}, {"gata", true}, {"mesaj", "[1]"}} << "Răspuns neașteptat de la centrală.";
        QTest::newRow("zone obiect") << QJsonObject {{"ok", true}, {"gata", true}, {"mesaj", R"({"zone":{}})"}}
                                     << "Răspuns neașteptat de la centrală.";
        QTest::newRow("element numar") << QJsonObject {{"ok", true}, {"gata", true}, {"mesaj", R"({"subsisteme":[3]})"}}
                                       << "Răspuns neașteptat de la centrală.";
    }
    void stare()
    {
        QFETCH(QJsonObject, raspuns);
        QVERIFY(m_b.raspunde(u"comanda"_s, 200, raspuns));
        const Iesire<StareCentrala> r = asteaptaSarcina(citesteCentrala(u"cp-1"_s));
        QString rezultat = r.eroare;
        if (rezultat.isEmpty())
            rezultat = u"%1/%2"_s.arg(r.valoare.subsisteme.size()).arg(r.valoare.zone.size());
        QTEST(rezultat, "rezultat");
        QCOMPARE(m_b.corpuri(u"comanda"_s), (QJsonArray {QJsonObject {{"echipament", "cp-1"}, {"actiune", "cp_stare"}}}));
    }

    void drept_data()
    {
        QTest::addColumn<QJsonObject>("e");
        QTest::addColumn<bool>("poate");
        QTest::newRow("proprietar") << QJsonObject {{"perm", QJsonObject {{"proprietar", true}}}} << true;
        QTest::newRow("control") << QJsonObject {{"perm", QJsonObject {{"control", true}}}} << true;
        QTest::newRow("doar redenumire") << QJsonObject {{"perm", QJsonObject {{"redenumire", true}}}} << false;
        QTest::newRow("fara perm") << QJsonObject {} << false;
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
        QTest::newRow("alarma si total") << QJsonObject {{"id", 1}, {"nume", "Parter"}, {"armare", "away"}, {"alarma", true}} << "ALARMĂ"
                                         << 0xFFDC2626u << int(centrala::IconPartitie::clopot) << "Parter";
        QTest::newRow("total") << QJsonObject {{"id", 1}, {"armare", "away"}} << "Armat total" << 0xFF22C55Eu
                               << int(centrala::IconPartitie::scutPlin) << "Partiția 1";
        QTest::newRow("acasa") << QJsonObject {{"id", "a"}, {"armare", "stay"}} << "Armat parțial (acasă)" << 0xFF22C55Eu
                               << int(centrala::IconPartitie::scutPlin) << "Partiția a";
        QTest::newRow("dezarmat") << QJsonObject {{"id", 2}, {"armare", "disarm"}, {"alarma", "true"}} << "Dezarmat" << 0xFF64748Bu
                                  << int(centrala::IconPartitie::scutContur) << "Partiția 2";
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
        QTest::newRow("una") << QJsonArray {deschisa, QJsonObject {{"sub", 2}, {"deschis", true}}} << "1 zonă deschisă"
                             << "Sunt 1 zone deschise. Armezi totuși?";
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
        const int n = centrala::deschise(centrala::zoneleLui(s, QJsonObject {{"id", 1}}));
        QTEST(centrala::linieDeschise(n), "linie");
        QTEST(centrala::confirmareTotal(n).value_or(QString()), "confirmare");
    }

    void zona_data()
    {
        QTest::addColumn<QJsonObject>("z");
        QTest::addColumn<QString>("linie");
        QTest::addColumn<int>("icon");
        QTest::addColumn<uint>("culoare");
        QTest::newRow("ocolita si deschisa") << QJsonObject {{"ocolit", true}, {"deschis", true}} << "ocolită · deschisă"
                                             << int(centrala::IconZona::blocat) << 0u;
        QTest::newRow("in regula, semnal 4") << QJsonObject {{"semnal", 4}} << "în regulă · semnal 4" << int(centrala::IconZona::bine)
                                             << 0xFF22C55Eu;
        QTest::newRow("semnal null") << QJsonObject {{"semnal", QJsonValue()}} << "în regulă" << int(centrala::IconZona::bine) << 0xFF22C55Eu;
        QTest::newRow("semnal gol") << QJsonObject {{"semnal", ""}} << "în regulă" << int(centrala::IconZona::bine) << 0xFF22C55Eu;
        QTest::newRow("baterie LOW") << QJsonObject {{"baterie", "LOW"}} << "baterie slabă" << int(centrala::IconZona::eroare) << 0xFFD97706u;
        QTest::newRow("Offline") << QJsonObject {{"stare", "Offline"}, {"semnal", 1}} << "fără legătură · semnal 1"
                                 << int(centrala::IconZona::eroare) << 0xFFD97706u;
        QTest::newRow("toate in ordine") << QJsonObject {{"alarma", true}, {"deschis", true}, {"sabotaj", true}, {"stare", "offline"}, {"baterie", "low"}}
                                         << "alarmă · deschisă · sabotaj · fără legătură · baterie slabă" << int(centrala::IconZona::eroare)
                                         << 0xFFDC2626u;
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
        QCOMPARE(corpComanda(u"cp"_s, u"cp_armare"_s, centrala::parametriArmare(p, u"stay"_s)),
                 (ParametriComanda {{u"echipament"_s, u"cp"_s}, {u"actiune"_s, u"cp_armare"_s}, {u"sub"_s, u"sub-2"_s}, {u"mod"_s, u"stay"_s}}));
        QCOMPARE(centrala::parametriStergeAlarma(p), (ParametriComanda {{u"sub"_s, u"sub-2"_s}}));
        QCOMPARE(centrala::parametriOcolire(z, false), (ParametriComanda {{u"zona"_s, 7}, {u"on"_s, false}}));
        QCOMPARE(centrala::confirmareOcolire(z), u"Ocolești zona „Ușă <b>spate</b>”? Nu va mai declanșa alarma până o activezi din nou."_s);
        QCOMPARE(centrala::numeZona(QJsonObject {{"id", 3}}), u"Zona 3"_s);
    }
};

QTEST_GUILESS_MAIN(TestCentrala)
#include "test_centrala.moc"
