// What the customer owes and was issued, without widgets: the money and date texts of the
// account pages, the tolerant reading of the "plati" and "documente" replies, the sorting of the
// check's answer, the rest shown in a documents row, the age of a list's links, and the four
// actions as sent to the scripted backend (bodies, replies, refusals).
#include "backend_folosit.h"
#include "sarcina_test.h"

#include "nucleu/cont/documente.h"
#include "nucleu/cont/plati.h"
#include "nucleu/cont/texte_cont.h"

#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks formatting and parsing functions by table rows and hand-written JSON objects, then runs
// the actions against a scripted backend. Qt Test calls each "_data" slot before the slot it is
// named after and repeats that slot once per row, so the column names and types in a pair must
// agree. The backend is started once, before the other slots, and is shared as m_b, though only
// the last slot uses it. That slot queues replies, makes the calls in the same order, then
// compares the recorded request bodies.
class TestPlati : public QObject {
    Q_OBJECT
    BackendTest m_b;

private Q_SLOTS:
    // A failure here makes Qt Test skip all the other slots, including those that need no backend.
    void initTestCase() { QVERIFY(pornesteBackendulEcranelor(m_b)); }

    void bani_data()
    {
        QTest::addColumn<double>("suma");
        QTest::addColumn<QString>("moneda");
        QTest::addColumn<QString>("text");
        QTest::newRow("zecimale completate") << 1234.5 << "" << "1.234,50 RON";
        QTest::newRow("zero") << 0.0 << "" << "0,00 RON";
        QTest::newRow("minus fără separator după el") << -1500.0 << "" << "-1.500,00 RON";
        QTest::newRow("milioane, rotunjit") << 1234567.891 << "" << "1.234.567,89 RON";
        // Rounding has to come before grouping: 999.999 becomes 1000.00, and only then has a
        // fourth digit that calls for the thousands separator.
        QTest::newRow("rotunjit peste mie") << 999.999 << "" << "1.000,00 RON";
        QTest::newRow("altă monedă") << 5.0 << "EUR" << "5,00 EUR";
        // The sign must not count as a digit when grouping, or three digits after a minus would
        // give "-.999,50".
        QTest::newRow("trei cifre") << -999.5 << "" << "-999,50 RON";
        // The sign is decided on the rounded amount: -0.001 rounds to zero, so a minus taken from
        // the raw value would show "-0,00".
        QTest::newRow("minus zero nu are semn") << -0.001 << "" << "0,00 RON";
    }
    void bani()
    {
        QFETCH(double, suma);
        QFETCH(QString, moneda);
        QFETCH(QString, text);
        // An empty currency in the row means the one-argument call, which is how the default of
        // RON gets tested; the empty text itself is never passed on.
        QCOMPARE(moneda.isEmpty() ? _bani(suma) : _bani(suma, moneda), text);
    }

    void ziua_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("zi"); // invalid: not a date
        QTest::newRow("zi") << "2024-03-05" << QDate(2024, 3, 5);
        // Midnight at +02:00 is 22:00 UTC on 4 March, so converting to UTC would move the day
        // back. The day must be taken as written.
        QTest::newRow("cu fus orar: ziua scrisă") << "2024-03-05T00:00:00+02:00" << QDate(2024, 3, 5);
        // The opposite trap: in a zone east of UTC by half an hour or more, converting 23:30Z to
        // local time would give 6 March.
        QTest::newRow("UTC seara") << "2024-03-05T23:30:00Z" << QDate(2024, 3, 5);
        QTest::newRow("cu spațiu și milisecunde") << "2024-03-05 10:20:30.250" << QDate(2024, 3, 5);
        QTest::newRow("gol") << "" << QDate();
        QTest::newRow("cuvânt") << "azi" << QDate();
        QTest::newRow("zi inexistentă") << "2024-02-30" << QDate();
        // The date part alone is good, but a wrong hour rejects the whole text, so reading just
        // the first ten characters is not enough.
        QTest::newRow("oră inexistentă") << "2024-03-05T25:00:00" << QDate();
        QTest::newRow("text după dată") << "2024-03-05 și ceva" << QDate();
    }
    void ziua()
    {
        QFETCH(QString, text);
        QFETCH(QDate, zi);
        // An empty result is turned into an invalid QDate, which equals the invalid date of the
        // refusal rows, so one comparison serves both kinds of row.
        QCOMPARE(_ziuaScrisa(text).value_or(QDate()), zi);
    }

    // An empty object is a valid input: lists come out empty, amounts and counts zero, and online
    // payment off.
    void citireGoala()
    {
        const Plati p = Plati::dinJson({});
        QVERIFY(p.facturi.isEmpty() && p.planuri.isEmpty() && p.conturi.isEmpty());
        QCOMPARE(p.totalDePlata, 0.0);
        QCOMPARE(p.nrRestante, 0);
        QVERIFY(!p.online);
        QCOMPARE(p.beneficiar, QString());
    }

    void citireToleranta()
    {
        // One reply mixes the types a field may arrive in: amounts as text or number, identifiers
        // as number or text, and list entries that are not objects.
        const QJsonObject r {
            {"total_de_plata", "149.50"},
            {"total_restant", 49},
            {"nr_restante", 1.0},
            {"online", "true"}, // only the JSON true counts
            {"beneficiar", "Ostrel SRL"},
            {"conturi", QJsonArray {QJsonObject {{"iban", "RO49 AAAA 1B31 0075 9384 0000"}, {"banca", "Banca A"}},
                                    QJsonObject {{"iban", 12345}}, "nu e un cont"}},
            {"facturi", QJsonArray {QJsonObject {{"id", 17}, {"nr", 388}, {"total", 100}, {"rest", "x"},
                                                 {"stare", "restanta"}, {"zile_intarziere", 12.7}},
                                    QJsonObject {{"id", "f-2"}, {"moneda", ""}}, QJsonArray {}}},
            {"planuri", QJsonArray {QJsonObject {{"descriere", "Kit"}, {"platite", 3}, {"nr_rate", 0}},
                                    QJsonObject {{"platite", 9}, {"nr_rate", 6},
                                                 {"rate", QJsonArray {QJsonObject {{"nr", 1}, {"factura", 401}}}}}}},
        };
        const Plati p = Plati::dinJson(r);
        QCOMPARE(p.totalDePlata, 149.5);
        QCOMPARE(p.totalRestant, 49.0);
        QCOMPARE(p.nrRestante, 1);
        QVERIFY(!p.online);
        // Three entries were sent; the plain string is dropped, while the object with a numeric
        // iban and no bank is kept.
        QCOMPARE(p.conturi.size(), 2);
        QCOMPARE(p.conturi[0].iban, u"RO49 AAAA 1B31 0075 9384 0000"_s);
        // The spaces are removed only in the returned text; the iban field keeps them, as the line
        // above checks.
        QCOMPARE(p.conturi[0].ibanFaraSpatii(), u"RO49AAAA1B31007593840000"_s);
        QCOMPARE(p.conturi[1].iban, u"12345"_s);
        QCOMPARE(p.conturi[1].banca, QString());
        QCOMPARE(p.facturi.size(), 2);
        // The id stays a JSON value and is not turned into text, so number 17 and text "f-2" keep
        // their types and can be sent back as they came.
        QCOMPARE(p.facturi[0].id, QJsonValue(17));
        QCOMPARE(p.facturi[0].nr, u"388"_s);
        // Text that is not a number reads as zero and does not discard the invoice.
        QCOMPARE(p.facturi[0].rest, 0.0);
        QCOMPARE(p.facturi[0].moneda, u"RON"_s);
        // Days are cut to whole ones, not rounded: 12.7 gives 12, not 13.
        QCOMPARE(p.facturi[0].zileIntarziere, 12);
        // The invoice counts as overdue although its rest was read as 0, so the answer must not
        // depend on the amount.
        QVERIFY(p.facturi[0].restanta());
        QCOMPARE(p.facturi[1].id, QJsonValue(u"f-2"_s));
        // An empty currency gets the same default as the missing one in the first invoice.
        QCOMPARE(p.facturi[1].moneda, u"RON"_s);
        QVERIFY(!p.facturi[1].restanta());
        QCOMPARE(p.planuri.size(), 2);
        QCOMPARE(p.planuri[0].progres(), 0.0); // no instalments: no division
        // 9 paid out of 6 would be 1.5; progress is capped at 1.
        QCOMPARE(p.planuri[1].progres(), 1.0);
        // value(0) yields a default entry if the list is empty, so a parsing error shows as a
        // failed comparison and not as an out-of-range access.
        QCOMPARE(p.planuri[1].rate.value(0).nr, u"1"_s);
        QCOMPARE(p.planuri[1].rate.value(0).factura, u"401"_s);
    }

    // Matching is exact and case-sensitive; any other text, the empty one included, falls into
    // Alta, so an unexpected answer still has a defined state.
    void starePlata_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stare");
        QTest::newRow("platita") << "platita" << int(StarePlata::Platita);
        QTest::newRow("creata") << "creata" << int(StarePlata::Creata);
        QTest::newRow("necunoscuta") << "necunoscuta" << int(StarePlata::Necunoscuta);
        QTest::newRow("de_verificat") << "de_verificat" << int(StarePlata::DeVerificat);
        QTest::newRow("altceva") << "esuata" << int(StarePlata::Alta);
        QTest::newRow("gol") << "" << int(StarePlata::Alta);
        QTest::newRow("majuscule") << "PLATITA" << int(StarePlata::Alta);
    }
    void starePlata()
    {
        QFETCH(QString, text);
        QFETCH(int, stare);
        QCOMPARE(int(starePlataDin(text)), stare);
    }

    void documente()
    {
        const Documente gol = Documente::dinJson({});
        QVERIFY(gol.facturi.isEmpty() && gol.contracte.isEmpty() && gol.documente.isEmpty());
        QCOMPARE(gol.dePlata, 0.0);
        const Documente d = Documente::dinJson(QJsonObject {
            {"de_plata", 12.5},
            {"facturi", QJsonArray {QJsonObject {{"nr", "F1"}, {"total", 10}, {"rest", "2.5"}, {"storno_url", "https://x/s.pdf"},
                                                 {"chitante", QJsonArray {QJsonObject {{"nr", 12}, {"url", "https://x/12.pdf"}},
                                                                          QJsonObject {{"nr", "13"}, {"url", 13}}, 7}}},
                                    "nu"}},
            {"contracte", QJsonArray {QJsonObject {{"titlu", "Contract"}, {"nr", 5}, {"detalii", "24/7"}}}},
            {"documente", QJsonArray {QJsonObject {{"titlu", "PV"}}}},
        });
        QCOMPARE(d.dePlata, 12.5);
        // The string beside the invoice is skipped, as is the bare 7 among its receipts below,
        // which leaves two receipts out of three entries.
        QCOMPARE(d.facturi.size(), 1);
        QCOMPARE(d.facturi[0].moneda, u"RON"_s);
        QCOMPARE(d.facturi[0].rest, 2.5);
        QCOMPARE(d.facturi[0].stornoUrl, u"https://x/s.pdf"_s);
        QCOMPARE(d.facturi[0].chitante.size(), 2);
        QCOMPARE(d.facturi[0].chitante[0].nr, u"12"_s);
        // A number in a text field is turned into text even for a link; nothing here checks that
        // it is a usable address.
        QCOMPARE(d.facturi[0].chitante[1].url, u"13"_s);
        QCOMPARE(d.contracte.value(0).nr, u"5"_s);
        QCOMPARE(d.documente.value(0).nr, QString());
    }

    void restAfisat_data()
    {
        QTest::addColumn<QString>("stare");
        QTest::addColumn<double>("rest");
        QTest::addColumn<double>("afisat"); // -1: "—"
        // A paid invoice shows no rest even when the reply still carries 20; the state wins over
        // the amount.
        QTest::newRow("plătită cu rest") << "platita" << 20.0 << -1.0;
        QTest::newRow("neplătită fără rest") << "neachitata" << 0.0 << -1.0;
        QTest::newRow("rest negativ") << "restanta" << -3.0 << -1.0;
        QTest::newRow("restantă") << "restanta" << 49.5 << 49.5;
        // Only the paid state hides a positive rest; a reversed invoice still shows its 10.
        QTest::newRow("stornată cu rest") << "stornata" << 10.0 << 10.0;
    }
    void restAfisat()
    {
        QFETCH(QString, stare);
        QFETCH(double, rest);
        QFETCH(double, afisat);
        FacturaEmisa f;
        f.stare = stare;
        f.rest = rest;
        // The leading :: is needed because this slot has the same name and would hide the free
        // function. -1 can stand for "nothing shown" because zero and negative rests are never
        // shown.
        QCOMPARE(::restAfisat(f).value_or(-1), afisat);
    }

    void linkuri_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<bool>("valabile");
        QTest::newRow("acum") << qint64(0) << true;
        // The limit falls between 5,459,000 ms, still valid, and 5,460,000 ms, expired: the whole
        // 90th minute is included.
        QTest::newRow("90 min 59 s") << qint64((90 * 60 + 59) * 1000) << true;
        QTest::newRow("91 min") << qint64(91 * 60 * 1000) << false;
        QTest::newRow("o zi") << qint64(86400) * 1000 << false;
    }
    void linkuri()
    {
        QFETCH(qint64, ms);
        QFETCH(bool, valabile);
        QCOMPARE(linkuriValabile(ms), valabile);
    }

    void actiuni()
    {
        // The exact body lists compared below require a backend with nothing left over from
        // earlier use.
        QVERIFY(m_b.goleste());
        QVERIFY(m_b.raspunde("plati", 200, QJsonObject {{"ok", true}, {"total_de_plata", 10},
                                                         {"facturi", QJsonArray {QJsonObject {{"id", 5}}}}}));
        // With "ori" at 1 this reply serves a single call; the next call to the same action gets
        // the 409 queued after it.
        QVERIFY(m_b.raspunde("plata_online", 200, QJsonObject {{"ok", true}, {"url", "https://plata.example/f/5?s=x"}},
                             {{"ori", 1}}));
        QVERIFY(m_b.raspunde("plata_online", 409, QJsonObject {{"ok", false}, {"eroare", "Factura este deja plătită."}}));
        QVERIFY(m_b.raspunde("plata_verifica", 200, QJsonObject {{"ok", true}, {"stare", "creata"}}, {{"ori", 1}}));
        QVERIFY(m_b.raspunde("plata_verifica", 200, QJsonObject {{"ok", true}}));

        const Iesire<Plati> p = asteaptaSarcina(citestePlati());
        // The error is compared first, so a failed call prints its message before the values are
        // looked at.
        QCOMPARE(p.eroare, QString());
        QCOMPARE(p.valoare.totalDePlata, 10.0);
        QCOMPARE(p.valoare.facturi.value(0).id, QJsonValue(5));

        QCOMPARE(asteaptaSarcina(incepePlataOnline(5)).valoare, u"https://plata.example/f/5?s=x"_s);
        // The server's own sentence from "eroare" must reach the caller unchanged, despite the 409
        // status.
        QCOMPARE(asteaptaSarcina(incepePlataOnline(u"f-2"_s)).eroare, u"Factura este deja plătită."_s);
        QCOMPARE(asteaptaSarcina(verificaPlata(5)).valoare, u"creata"_s);
        // A successful reply without "stare" is not an error: both the error and the value are
        // empty.
        const Iesire<QString> faraStare = asteaptaSarcina(verificaPlata(5));
        QCOMPARE(faraStare.eroare, QString());
        QCOMPARE(faraStare.valoare, QString());

        QVERIFY(m_b.raspunde("documente", 200, QJsonObject {{"ok", true}, {"de_plata", 3}}, {{"ori", 1}}));
        QVERIFY(m_b.raspunde("documente", 503, QJsonObject {{"ok", false}, {"eroare", "Nu acum."}}));
        QCOMPARE(asteaptaSarcina(citesteDocumente()).valoare.dePlata, 3.0);
        QCOMPARE(asteaptaSarcina(citesteDocumente()).eroare, u"Nu acum."_s);
        // The refused call is recorded too, and exactly two bodies also show that the 503 was not
        // retried. The extra parentheses keep the macro from splitting its argument at the commas
        // inside the braces.
        QCOMPARE(m_b.corpuri(u"documente"_s), (QJsonArray {QJsonObject {}, QJsonObject {}}));

        QCOMPARE(m_b.corpuri(u"plati"_s), (QJsonArray {QJsonObject {}}));
        // Number 5 and text "f-2" must arrive with their JSON types intact; sending "5" as text
        // would fail here.
        QCOMPARE(m_b.corpuri(u"plata_online"_s),
                 (QJsonArray {QJsonObject {{"factura_id", 5}}, QJsonObject {{"factura_id", "f-2"}}}));
        QCOMPARE(m_b.corpuri(u"plata_verifica"_s),
                 (QJsonArray {QJsonObject {{"factura_id", 5}}, QJsonObject {{"factura_id", 5}}}));
    }
};

// Runs with a QCoreApplication, which provides an event loop for the backend calls without needing
// a display.
QTEST_GUILESS_MAIN(TestPlati)
#include "test_plati.moc"
