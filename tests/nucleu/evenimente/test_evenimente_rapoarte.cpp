// The site reports, the detection statistics and the people counting, their core:
// - the statistics read from a table of replies (counts as numbers, a text where a number is
//   expected counting 0, hours always 24, kinds sorted, plates and access passes), and the
//   request against the scripted backend;
// - the texts and series the screen lays out: day labels (weekday letters for 7 dated days,
//   the day of the month, the key whole), label spacing, the days chart's caption, the share of
//   cameras online, a plate's last time;
// - the people counting's reply read from a table (rows, the empty day, the device that has
//   not answered, what does not read) and its request body;
// - the reports' request, and a report's card and page texts.
#include "backend_folosit.h"
#include "sarcina_test.h"

#include "nucleu/evenimente/numarare.h"
#include "nucleu/evenimente/raport_obiectiv.h"
#include "nucleu/evenimente/statistici.h"
#include "nucleu/echipamente/comanda.h"
#include "nucleu/modele.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks that replies of the statistics, reports and people counting requests become the right
// values and texts. The _data slots pair input with the expected result, and the slot of the same
// name fetches one row at a time and compares. The pure functions are called directly; the
// requests go to one scripted backend, shared by the tests, which hands out its replies in the
// order they were set up and keeps the bodies it received for comparison. Both value types are
// declared as metatypes because addColumn and QFETCH carry them through Qt's metatype system.
Q_DECLARE_METATYPE(Statistici)
Q_DECLARE_METATYPE(NumarareZi)

namespace {

// Gives the 24 hour counts a parsed reply must have from only the leading ones: ore({1, 2, 3}) is
// 1, 2, 3 and then 21 zeros.
QList<int> ore(std::initializer_list<int> primele)
{
    QList<int> r(primele);
    r.resize(24, 0);
    return r;
}

// Keeps only the labels, in bar order, so a label test doesn't have to spell out the values as
// well.
QStringList etichete(const QList<BaraStatistica>& b)
{
    QStringList r;
    for (const BaraStatistica& x : b)
        r << x.eticheta;
    return r;
}

} // namespace

// The backend member lives as long as the test object: it is started once and emptied between
// tests, so each test must script its own replies before it sends a request.
class TestEvenimenteRapoarte : public QObject {
    Q_OBJECT
    BackendTest m_b;

private Q_SLOTS:
    void initTestCase() { QVERIFY(pornesteBackendulEcranelor(m_b)); }
    // QTest calls init before each data row too, not just before each function. The exact
    // comparisons of recorded bodies depend on this: without it, cereri() would also find the
    // bodies sent by the rows of statistici().
    void init() { QVERIFY(m_b.goleste()); }

    void statistici_data()
    {
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<Statistici>("asteptat");
        // One object serves all the rows. Each << s copies it, so a later change leaves earlier
        // rows alone, but a field not reset carries over into the next row.
        Statistici s;
        s.total = 412;
        // The reply has no separate count of persons or vehicles; 236 and 151 are the ones under
        // pe_categorie.
        s.persoane = 236;
        s.vehicule = 151;
        // Kinds go by falling count and, when equal, by key: animal and miscare both have 25, so
        // animal comes first.
        s.peCategorie = {{u"persoana"_s, 236}, {u"vehicul"_s, 151}, {u"animal"_s, 25}, {u"miscare"_s, 25}};
        s.peZi = {{u"2024-03-04"_s, 60}, {u"2024-03-05"_s, 0}};
        s.peOra = ore({1, 2, 3});
        s.persoaneOra = ore({0, 1});
        // The reply leaves out vehicule_ora, and the result is still 24 zeros, not an empty list.
        s.vehiculeOra = ore({});
        s.persoaneZi = {{u"2024-03-04"_s, 30}};
        // Markup in a camera's name is kept as plain characters. The list element "x", which isn't
        // an object, still gives a row, with an empty name and 0.
        s.topCamere = {{u"<i>Curte</i>"_s, 9}, {u""_s, 0}};
        s.fete = 4;
        s.numere = {{u"B 204 XKT"_s, u"Parcare"_s, u"2024-03-05 08:12"_s, 11}};
        // The reply carries no numere_total, so the total is the number of plate rows, here 1.
        s.numereTotal = 1;
        s.accesTotal = 23;
        s.accesPersoane = {{u"Ana Pop"_s, 14}};
        QTest::newRow("intreaga")
            << QJsonObject {{"ok", true}, {"total", 412},
                            {"pe_categorie", QJsonObject {{"persoana", 236}, {"vehicul", 151}, {"miscare", 25}, {"animal", 25}}},
                            {"pe_zi", QJsonObject {{"2024-03-05", 0}, {"2024-03-04", 60}}},
                            {"pe_ora", QJsonArray {1, 2, 3}}, {"persoane_ora", QJsonArray {0, 1}},
                            {"persoane_zi", QJsonObject {{"2024-03-04", 30}}},
                            {"top_camere", QJsonArray {QJsonObject {{"nume", "<i>Curte</i>"}, {"n", 9}}, "x"}},
                            {"fete", 4},
                            {"numere", QJsonArray {QJsonObject {{"numar", "B 204 XKT"}, {"camera", "Parcare"},
                                                                {"ultima", "2024-03-05 08:12"}, {"n", 11}}}},
                            {"acces_total", 23}, {"acces_persoane", QJsonArray {QJsonObject {{"nume", "Ana Pop"}, {"n", 14}}}}}
            << s;
        s = {};
        // Even a reply with nothing but ok has its three hour lists filled to 24, so code that
        // indexes by hour needs no size check.
        s.peOra = s.persoaneOra = s.vehiculeOra = ore({});
        QTest::newRow("goala") << QJsonObject {{"ok", true}} << s;
        // A text where a number is expected counts 0; fractions are cut, negatives read 0.
        s.trunchiat = true;
        // From "3", -2, 4.5: the text gives 0, the negative gives 0 and the fraction is cut to 4.
        s.peOra = ore({0, 0, 4});
        s.numereTotal = 0;
        // The key doesn't have to be a date, and a count that doesn't read gives 0 without
        // dropping the day.
        s.peZi = {{u"luni"_s, 0}};
        QTest::newRow("trunchiata, valori ciudate")
            << QJsonObject {{"ok", true}, {"total", "12"}, {"trunchiat", true}, {"pe_ora", QJsonArray {"3", -2, 4.5}},
                            {"pe_categorie", "nu"}, {"top_camere", 7}, {"pe_zi", QJsonObject {{"luni", "7"}}},
                            {"numere_total", "9"}, {"fete", "3"}}
            << s;
        // The text "true" isn't the boolean true, so the flag stays off. The hours and the day are
        // the ones left from the row before.
        s.trunchiat = false;
        s.numere = {{u"CJ 1 ABC"_s, u""_s, u""_s, 2}};
        s.numereTotal = 1;
        QTest::newRow("trunchiat text, numere fara total")
            << QJsonObject {{"ok", true}, {"total", "12"}, {"trunchiat", "true"}, {"pe_ora", QJsonArray {"3", -2, 4.5}},
                            {"pe_zi", QJsonObject {{"luni", "7"}}}, {"numere", QJsonArray {QJsonObject {{"numar", "CJ 1 ABC"}, {"n", 2}}}}}
            << s;
    }
    void statistici()
    {
        QFETCH(QJsonObject, raspuns);
        QFETCH(Statistici, asteptat);
        // The same reply is read twice, directly and through the request, so a row that fails only
        // in the second half points to the request and not to the parsing.
        QCOMPARE(Statistici::din(raspuns), asteptat);
        QVERIFY(m_b.raspunde("statistici", 200, raspuns));
        const Iesire<Statistici> r = asteaptaSarcina(cereStatistici(30, u"nvr-1"_s));
        // The error is compared before the value, so a failed request shows its own text and not a
        // mismatch of two statistics.
        QCOMPARE(r.eroare, QString());
        QCOMPARE(r.valoare, asteptat);
    }

    // The bodies: the period, and the device only when one is given; a refusal's text.
    void cereri()
    {
        // "ori" is how many times a reply is given before the next one takes over: the first two
        // requests succeed and the third gets the 500.
        QVERIFY(m_b.raspunde("statistici", 200, QJsonObject {{"ok", true}}, {{"ori", 2}}));
        QVERIFY(m_b.raspunde("statistici", 500, QJsonObject {{"ok", false}, {"eroare", "Statisticile nu sunt gata."}}));
        QCOMPARE(asteaptaSarcina(cereStatistici(7, QString())).eroare, QString());
        QCOMPARE(asteaptaSarcina(cereStatistici(30, u"nvr-1"_s)).eroare, QString());
        QCOMPARE(asteaptaSarcina(cereStatistici(7, QString())).eroare, u"Statisticile nu sunt gata."_s);
        // The comparison is exact, so an empty device must leave the "echipament" key out
        // altogether, not send it as empty text. The refused request is recorded too.
        QCOMPARE(m_b.corpuri(u"statistici"_s), (QJsonArray {QJsonObject {{"zile", 7}}, QJsonObject {{"zile", 30}, {"echipament", "nvr-1"}},
                                                            QJsonObject {{"zile", 7}}}));

        // The list holds an object and the number 3. Only the object becomes a report, unlike the
        // cameras of the statistics, where such an element gives an empty row.
        QVERIFY(m_b.raspunde("rapoarte", 200,
                             QJsonObject {{"ok", true},
                                          {"rapoarte", QJsonArray {QJsonObject {{"tip", "lunar"}, {"titlu", "Martie"}}, 3}}},
                             {{"ori", 1}}));
        QVERIFY(m_b.raspunde("rapoarte", 403, QJsonObject {{"ok", false}, {"eroare", "Nu ai acces."}}));
        const Iesire<QList<RaportObiectiv>> r = asteaptaSarcina(cereRapoarte());
        QCOMPARE(r.eroare, QString());
        QCOMPARE(r.valoare.size(), 1);
        QCOMPARE(r.valoare[0].tip, u"lunar"_s);
        QCOMPARE(r.valoare[0].titlu, u"Martie"_s);
        QCOMPARE(asteaptaSarcina(cereRapoarte()).eroare, u"Nu ai acces."_s);
        // The request has no parameters, but its body is still an empty object.
        QCOMPARE(m_b.corpuri(u"rapoarte"_s), (QJsonArray {QJsonObject {}, QJsonObject {}}));
    }

    // Day labels: weekday letters for a 7-day period and a dated key, else the third part,
    // else the key whole.
    void bareZile_data()
    {
        QTest::addColumn<QStringList>("chei");
        QTest::addColumn<int>("zile");
        QTest::addColumn<QStringList>("etichete");
        // 2024-03-04 is a Monday. Tuesday and Wednesday take two letters, since both begin with M.
        QTest::newRow("7 zile datate") << QStringList {"2024-03-04", "2024-03-05", "2024-03-06", "2024-03-07", "2024-03-08",
                                                       "2024-03-09", "2024-03-10"}
                                       << 7 << QStringList {"L", "Ma", "Mi", "J", "V", "S", "D"};
        QTest::newRow("30 de zile: ziua lunii") << QStringList {"2024-03-04", "2024-03-15"} << 30 << QStringList {"04", "15"};
        // 2024-02-30 has the shape of a date but doesn't exist, so it has no weekday and falls
        // back to its third part, 30. "2024-03" has only two parts and stays whole.
        QTest::newRow("7 zile, cheie care nu e data") << QStringList {"2024-02-30", "a-b-c", "luni", "2024-03"} << 7
                                                      << QStringList {"30", "c", "luni", "2024-03"};
    }
    void bareZile()
    {
        QFETCH(QStringList, chei);
        QFETCH(int, zile);
        QFETCH(QStringList, etichete);
        Statistici::Serie s;
        for (const QString& k : chei)
            s.append({k, 1});
        // The leading :: is needed: the fetched local variable of the same name hides the helper
        // function.
        QCOMPARE(::etichete(statistici::bareZile(s, zile)), etichete);
    }

    void texte()
    {
        // Hours: always 24, labelled by their hour, missing ones 0.
        const QList<BaraStatistica> h = statistici::bareOre({5, 6});
        QCOMPARE(h.size(), 24);
        QCOMPARE(h[1], (BaraStatistica {u"1"_s, 6}));
        QCOMPARE(h[23], (BaraStatistica {u"23"_s, 0}));
        // Label spacing of the day charts.
        QCOMPARE(statistici::pasEticheteZile(7), 1);
        // 7 is the last length checked that labels each day; 8 and 14 both use a step of 2, and 30
        // a step of 3.
        QCOMPARE(statistici::pasEticheteZile(8), 2);
        QCOMPARE(statistici::pasEticheteZile(14), 2);
        QCOMPARE(statistici::pasEticheteZile(30), 3);
        // The kinds' labels.
        QCOMPARE(statistici::etichetaCategorie(u"miscare"_s), u"Mișcare"_s);
        // A kind without a label of its own is shown by its key, unchanged.
        QCOMPARE(statistici::etichetaCategorie(u"animal"_s), u"animal"_s);
        // A plate's last time; "" when it does not read.
        QCOMPARE(statistici::ultimaScurta(u"2024-03-05 08:12"_s, 7200), u"05.03 08:12"_s);
        // The second argument is the offset from UTC in seconds: 06:12 UTC plus 7200 is 08:12. The
        // text without a zone, just above, is already local and isn't shifted.
        QCOMPARE(statistici::ultimaScurta(u"2024-03-05T06:12:00Z"_s, 7200), u"05.03 08:12"_s);
        QCOMPARE(statistici::ultimaScurta(u"ieri"_s, 7200), QString());
    }

    void legenda_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("zile");
        QTest::addColumn<bool>("trunchiat");
        QTest::addColumn<QString>("text");
        // One event takes the singular noun; the row after it takes the plural.
        QTest::newRow("unul") << 1 << 7 << false << u"1 eveniment în 7 zile"_s;
        QTest::newRow("doua") << 2 << 7 << false << u"2 evenimente în 7 zile"_s;
        QTest::newRow("trunchiat") << 3000 << 30 << true << u"3000 evenimente în 30 zile (numărate primele 3000)"_s;
    }
    void legenda()
    {
        QFETCH(int, total);
        QFETCH(int, zile);
        QFETCH(bool, trunchiat);
        QFETCH(QString, text);
        QCOMPARE(statistici::legendaZile(total, zile, trunchiat), text);
    }

    // The share of cameras online: all of them, or the device's; "–" without any.
    void online()
    {
        // Builds a camera from the fields this test depends on: its state and, nested under isup,
        // the device it belongs to.
        const auto cam = [](const char* id, const char* dev, bool on) {
            return Camera::fromJson(QJsonObject {{"id", id}, {"on", on}, {"isup", QJsonObject {{"device_id", dev}, {"canal", 1}}}});
        };
        const QList<CameraPtr> c {cam("a", "nvr-1", true), cam("b", "nvr-1", false), cam("c", "nvr-2", true)};
        // 2 of 3 is 66.67%, rounded to 67%.
        QCOMPARE(statistici::procentOnline(c, QString()), u"67%"_s);
        QCOMPARE(statistici::procentOnline(c, u"nvr-1"_s), u"50%"_s);
        // A device without cameras gives a dash and not 0%, which would read as all of them being
        // offline.
        QCOMPARE(statistici::procentOnline(c, u"nvr-9"_s), u"–"_s);
        QCOMPARE(statistici::procentOnline({}, QString()), u"–"_s);
    }

    void numarare_data()
    {
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<NumarareZi>("asteptat");
        // The table travels as JSON text inside "mesaj", so an object is serialised first, while a
        // string goes in as it is. A list must be passed as a string: toObject() on it would give
        // an empty object.
        const auto mesaj = [](const QJsonValue& v) {
            return QJsonObject {{"ok", true}, {"gata", true},
                                {"mesaj", v.isString() ? v : QJsonValue(QString::fromUtf8(QJsonDocument(v.toObject()).toJson()))}};
        };
        NumarareZi z;
        // Each row is hour, entries, exits; a count left out of the reply is 0, as the exits at 8.
        z.ore = {{8, 3, 0}, {9, 5, 2}, {17, 0, 4}};
        QTest::newRow("ore") << mesaj(QJsonObject {{"ore", QJsonArray {QJsonObject {{"ora", 8}, {"intrari", 3}},
                                                                     QJsonObject {{"ora", 9}, {"intrari", 5}, {"iesiri", 2}},
                                                                     QJsonObject {{"ora", 17}, {"iesiri", 4}}}}})
                             << z;
        // Hours given as text, as a fraction, as 24 or not at all drop their row. At hour 10 the
        // row stays: the text "7" counts 0 and 2.8 is cut to 2.
        z.ore = {{10, 0, 2}};
        QTest::newRow("ore fara numar intreg sarite")
            << mesaj(QJsonObject {{"ore", QJsonArray {QJsonObject {{"ora", "9"}}, QJsonObject {{"ora", 9.5}},
                                                      QJsonObject {{"ora", 24}}, QJsonObject {{"iesiri", 1}},
                                                      QJsonObject {{"ora", 10}, {"intrari", "7"}, {"iesiri", 2.8}}}}})
            << z;
        z = {};
        z.mesaj = numarare::textNicioTrecere;
        QTest::newRow("zi goala") << mesaj(QJsonObject {{"ore", QJsonArray {}}}) << z;
        // When no row survives, the result is the same as for an empty day, message included.
        QTest::newRow("toate sarite") << mesaj(QJsonObject {{"ore", QJsonArray {QJsonObject {{"ora", -1}}}}}) << z;
        z.mesaj = textComandaNeconfirmata;
        // The text alone would read as an empty day, so "gata" false has to win over the table.
        QTest::newRow("gata fals") << QJsonObject {{"ok", true}, {"gata", false}, {"mesaj", "{\"ore\": []}"}} << z;
        z.mesaj = numarare::textNecitit;
        QTest::newRow("nu e json") << mesaj(u"nu e json"_s) << z;
        // A missing "gata" isn't taken as false: the outcome is the text for an unreadable reply,
        // not the one for an unconfirmed command.
        QTest::newRow("fara mesaj") << QJsonObject {{"ok", true}} << z;
        QTest::newRow("fara ore") << mesaj(QJsonObject {{"zi", "2024-03-05"}}) << z;
        QTest::newRow("ore nu e lista") << mesaj(QJsonObject {{"ore", 3}}) << z;
        // An element that isn't an object rejects the whole table, even beside a good row, whereas
        // an object with a bad hour is merely skipped.
        QTest::newRow("element care nu e obiect") << mesaj(QJsonObject {{"ore", QJsonArray {QJsonObject {{"ora", 1}}, 2}}}) << z;
        QTest::newRow("lista, nu obiect") << mesaj(u"[{\"ora\": 1}]"_s) << z;
    }
    void numarare()
    {
        QFETCH(QJsonObject, raspuns);
        QFETCH(NumarareZi, asteptat);
        QCOMPARE(numarareDin(raspuns), asteptat);
    }

    // The day's totals and scale, a bar's height, and the request with its refusal.
    void numarareCerere()
    {
        NumarareZi z;
        z.ore = {{8, 5, 0}, {9, 2, 3}};
        // The totals add up the hours: 5 + 2 entries, 0 + 3 exits.
        QCOMPARE(z.intrari(), 7);
        QCOMPARE(z.iesiri(), 3);
        QCOMPARE(z.scara(), 5);
        // A count equal to the scale gives the full height, 81, and a count of 0 still gives 1.
        QCOMPARE(NumarareZi::inaltimeBara(5, 5), 81.0);
        QCOMPARE(NumarareZi::inaltimeBara(0, 5), 1.0);
        // The scale of a day without rows is 1, not 0, so it can't become a zero divisor.
        QCOMPARE(NumarareZi {}.scara(), 1);

        // The reply has no "gata", and its table is read all the same.
        QVERIFY(m_b.raspunde("comanda", 200,
                             QJsonObject {{"ok", true}, {"mesaj", "{\"ore\": [{\"ora\": 8, \"intrari\": 5}]}"}}, {{"ori", 1}}));
        QVERIFY(m_b.raspunde("comanda", 403, QJsonObject {{"ok", false}, {"eroare", "Camera nu numără persoane."}}));
        const Iesire<NumarareZi> r = asteaptaSarcina(cereNumarare(u"nvr-1"_s, 3, QDate(2024, 3, 5)));
        QCOMPARE(r.eroare, QString());
        QCOMPARE(r.valoare.ore, (QList<OraNumarare> {{8, 5, 0}}));
        QCOMPARE(asteaptaSarcina(cereNumarare(u"nvr-1"_s, 3, QDate(2024, 3, 5))).eroare, u"Camera nu numără persoane."_s);
        // The day is sent as an ISO date. Both requests have the same body, so one object is
        // compared twice.
        const QJsonObject corp {{"echipament", "nvr-1"}, {"actiune", "numarare"}, {"canal", 3}, {"zi", "2024-03-05"}};
        QCOMPARE(m_b.corpuri(u"comanda"_s), (QJsonArray {corp, corp}));
    }

    // A report's card and page texts: monthly only for "lunar"; the period before the kind
    // only under a title; the day it was made as DD.MM.YYYY, or as written.
    void texteRaport_data()
    {
        QTest::addColumn<QJsonObject>("raport");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("pregatit");
        QTest::newRow("lunar") << QJsonObject {{"tip", "lunar"}, {"titlu", "Martie"}, {"perioada", "03.2024"},
                                               {"creat", "2024-03-05 10:00:00"}}
                               << u"03.2024 · raport lunar"_s << u"Raport lunar · pregătit 05.03.2024"_s;
        // Without a kind the report counts as weekly. The text "mâine" can't be read as a date, so
        // it is shown as written.
        QTest::newRow("fara tip") << QJsonObject {{"titlu", "T"}, {"creat", "mâine"}} << u"raport săptămânal"_s
                                  << u"Raport săptămânal · pregătit mâine"_s;
        // Any kind other than "lunar" reads as weekly, "zilnic" included. With no title, the
        // period is left off the card.
        QTest::newRow("zilnic, fara titlu") << QJsonObject {{"tip", "zilnic"}, {"perioada", "01.03"}, {"creat", "2024-03-05"}}
                                            << u"raport săptămânal"_s << u"Raport săptămânal · pregătit 05.03.2024"_s;
        // 23:30 UTC on 4 March is 01:30 on 5 March at the offset of 7200 seconds, so the day shown
        // moves on by one.
        QTest::newRow("cu zona") << QJsonObject {{"tip", "lunar"}, {"creat", "2024-03-04T23:30:00Z"}} << u"raport lunar"_s
                                 << u"Raport lunar · pregătit 05.03.2024"_s;
        // Without a creation time the second half goes away together with its separator.
        QTest::newRow("gol") << QJsonObject {} << u"raport săptămânal"_s << u"Raport săptămânal"_s;
    }
    void texteRaport()
    {
        QFETCH(QJsonObject, raport);
        QFETCH(QString, card);
        QFETCH(QString, pregatit);
        const RaportObiectiv r = RaportObiectiv::fromJson(raport);
        QCOMPARE(r.textCard(), card);
        QCOMPARE(r.textPregatit(7200), pregatit);
    }
};

// The guiless main creates a QCoreApplication, which gives the asynchronous requests an event loop
// without needing a display.
QTEST_GUILESS_MAIN(TestEvenimenteRapoarte)
#include "test_evenimente_rapoarte.moc"
