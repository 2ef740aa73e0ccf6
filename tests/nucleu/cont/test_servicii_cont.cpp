// The account services' core against the scripted backend:
// - the modules catalogue: the replies read into records (what a missing or odd key reads as,
//   the holder flag only from a reply that has it), the request sent with `cod` exactly as
//   received, a refusal as the backend's text, and the texts written from a record (money,
//   price line, "active until", confirmation);
// - the signed-in devices: the list read (absent or null empty, a wrong shape refused), the
//   sign-out of one (`id` as received) or of all the others (`toate`), the titles and names,
//   and the relative time of a last activity at its edges;
// - the service requests: the record read tolerantly, its dates as written, the steps shown, the
//   invoice line, and a new request's keys in their order (feedback's blanks and application
//   text, the preferred time), its text on success and its deadline that grows with its body.
#include "backend_folosit.h"
#include "sarcina_test.h"

#include "nucleu/cont/module.h"
#include "nucleu/cont/telefoane.h"
#include "nucleu/cont/tichete.h"
#include "nucleu/api.h"
#include "nucleu/program.h"

#include <QFile>
#include <QTemporaryDir>

#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Takes the body by value, so the caller's object stays as it was. `insert` replaces an `ok`
// already present, so each body built here reads as a success; refusals are written out by hand
// with `ok` false.
QJsonObject ok(QJsonObject o)
{
    o.insert("ok", true);
    return o;
}
} // namespace

// Qt Test runs each private slot as a test, and a slot `x_data` fills the rows that `x` then
// fetches one by one with QFETCH. The scripted backend is shared by all of them, so what one test
// scripts or sends must be cleared before the next.
class TestServiciiCont : public QObject {
    Q_OBJECT
    BackendTest m_b;

private Q_SLOTS:
    // Runs once before the tests. If the backend does not start, Qt Test runs none of them, so
    // they need no check of their own.
    void initTestCase() { QVERIFY(pornesteBackendulEcranelor(m_b)); }
    // Qt Test calls this before each test function and again before each data row. The exact
    // comparisons with `corpuri` depend on it: a request left from an earlier row would add an
    // element to the array.
    void init() { QVERIFY(m_b.goleste()); }

    void raspuns_data()
    {
        QTest::addColumn<QJsonObject>("corp");
        QTest::addColumn<int>("numar");       // records read
        // Three states are needed because an absent flag and a false one are different answers:
        // the record holds an optional, which the test folds into one int.
        QTest::addColumn<int>("titular");     // -1: absent, 0: false, 1: true
        QTest::addColumn<QString>("primulCod");
        QTest::newRow("fără chei") << ok({}) << 0 << -1 << QString();
        QTest::newRow("titular adevărat") << ok({{"titular", true}, {"module", QJsonArray {QJsonObject {{"cod", "cautare"}}}}})
                                          << 1 << 1 << u"cautare"_s;
        QTest::newRow("titular fals") << ok({{"titular", false}}) << 0 << 0 << QString();
        // A key that is present but is not a JSON boolean reads as false, not as absent, so the
        // expected value is 0 and not -1. The next row shows the same for the number 1.
        QTest::newRow("titular text") << ok({{"titular", "true"}}) << 0 << 0 << QString();
        QTest::newRow("titular 1") << ok({{"titular", 1}}) << 0 << 0 << QString();
        // A `module` of the wrong type gives an empty list and no error, unlike the device list
        // below, which refuses a wrong shape.
        QTest::newRow("module nu e listă") << ok({{"module", QJsonObject {{"cod", "x"}}}}) << 0 << -1 << QString();
        // Of the five entries only the object becomes a record; the number, the text, the null and
        // the inner array are skipped. Its numeric code 7 is read as the text "7".
        QTest::newRow("intrări care nu sunt obiecte")
            << ok({{"module", QJsonArray {1, "x", QJsonValue(), QJsonObject {{"cod", 7}}, QJsonArray {}}}}) << 1 << -1
            << u"7"_s;
    }
    void raspuns()
    {
        QFETCH(QJsonObject, corp);
        QFETCH(int, numar);
        QFETCH(int, titular);
        QFETCH(QString, primulCod);
        QVERIFY(m_b.raspunde("module", 200, corp));
        const Iesire<RaspunsModule> r = asteaptaSarcina(cereModulele());
        QCOMPARE(r.eroare, QString());
        QCOMPARE(r.valoare.module.size(), numar);
        // The optional is folded to the column's coding: no value gives -1, otherwise the bool
        // becomes 0 or 1.
        QCOMPARE(r.valoare.titular.has_value() ? int(*r.valoare.titular) : -1, titular);
        // `first()` must not be called on an empty list, so the code is compared only in rows that
        // expect a record.
        if (numar)
            QCOMPARE(r.valoare.module.first().cod, primulCod);
        // The catalogue is asked for exactly once and the request has no keys of its own.
        QCOMPARE(m_b.corpuri(u"module"_s), (QJsonArray {QJsonObject {}}));
    }

    // A record as read: every key, then what missing or odd values read as.
    void inregistrare()
    {
        const QJsonObject plin {{"cod", "anpr_poarta"}, {"nume", "Numere la poartă"}, {"stare", "activ"},
                                {"scurt", "Citește numerele."}, {"descriere", "Pe camerele alese."},
                                {"pret_text", "39 lei / cameră / lună"}, {"unitati_text", "2 camere"},
                                {"total", 78}, {"cu_tva", true}, {"pana", "2026-12-31 23:59:59"},
                                {"motiv", "Notă"}, {"doar_crm", true}};
        const Modul m = Modul::din(plin);
        QCOMPARE(m.cod, u"anpr_poarta"_s);
        // The code is kept twice: as text in `cod`, and as the JSON value received in `codBrut`.
        // The second form is the type `cereModulul` takes, so a numeric code does not have to pass
        // through text.
        QCOMPARE(m.codBrut, QJsonValue("anpr_poarta"));
        QCOMPARE(m.nume, u"Numere la poartă"_s);
        QCOMPARE(m.stareModul(), StareModul::Activ);
        QCOMPARE(m.scurt, u"Citește numerele."_s);
        QCOMPARE(m.descriere, u"Pe camerele alese."_s);
        QCOMPARE(m.pretText, u"39 lei / cameră / lună"_s);
        QCOMPARE(m.unitatiText, u"2 camere"_s);
        QCOMPARE(m.total, 78.0);
        QVERIFY(m.cuTva);
        QVERIFY(m.doarCrm);
        QCOMPARE(m.pana, std::optional<QString>(u"2026-12-31 23:59:59"_s));
        QCOMPARE(m.motiv, u"Notă"_s);

        // Each wrong type falls back to the field's neutral value: an array as name gives an empty
        // text, "abc" gives 0, the text "da" gives false and a null date gives no value.
        const Modul gol = Modul::din({{"nume", QJsonArray {}}, {"total", "abc"}, {"cu_tva", "da"}, {"pana", QJsonValue()}});
        QCOMPARE(gol.cod, QString());
        QCOMPARE(gol.nume, QString());
        QCOMPARE(gol.total, 0.0);
        QVERIFY(!gol.cuTva);
        QVERIFY(!gol.pana);
        // With no `stare` key the state is `Alta`, not one of the named states, and this record
        // cannot be requested.
        QCOMPARE(gol.stareModul(), StareModul::Alta);
        QVERIFY(!gol.sePoateCere());
        // A number sent as text is still parsed, so "49.9" gives 49.9, while "abc" above gave 0.
        QCOMPARE(Modul::din({{"total", "49.9"}}).total, 49.9);
    }

    // "modul_cere" carries `cod` as received (a number stays a number); the reply's list, the
    // holder flag and the message come back; a refusal is the backend's text.
    void cerere()
    {
        // `ori` sets how many requests a scripted reply serves. With 1 on the first two, the three
        // calls below get the three replies in the order they were scripted.
        QVERIFY(m_b.raspunde("modul_cere", 200,
                             ok({{"module", QJsonArray {QJsonObject {{"cod", 12}, {"stare", "cerut"}}}}, {"mesaj", "Te sunăm."}}),
                             {{"ori", 1}}));
        QVERIFY(m_b.raspunde("modul_cere", 200, ok({{"titular", true}, {"mesaj", ""}}), {{"ori", 1}}));
        QVERIFY(m_b.raspunde("modul_cere", 403, QJsonObject {{"ok", false}, {"eroare", "Doar titularul poate cere."}}));
        const Iesire<RaspunsModule> a = asteaptaSarcina(cereModulul(QJsonValue(12)));
        QCOMPARE(a.eroare, QString());
        QCOMPARE(a.valoare.module.size(), 1);
        // The same code is the text "12" in the record and the number 12 in the request checked at
        // the end of this test.
        QCOMPARE(a.valoare.module.first().cod, u"12"_s);
        QCOMPARE(a.valoare.module.first().stareModul(), StareModul::Cerut);
        QCOMPARE(a.valoare.mesaj, std::optional<QString>(u"Te sunăm."_s));
        // The first reply has no `titular` key, so the optional stays empty. A caller can then
        // tell "not said" from "not the holder".
        QVERIFY(!a.valoare.titular);
        const Iesire<RaspunsModule> b = asteaptaSarcina(cereModulul(QJsonValue("cautare")));
        QCOMPARE(b.eroare, QString());
        QVERIFY(!b.valoare.mesaj); // an empty text is no message of its own
        QCOMPARE(b.valoare.titular, std::optional<bool>(true));
        QCOMPARE(asteaptaSarcina(cereModulul(QJsonValue("x"))).eroare, u"Doar titularul poate cere."_s);
        // QJsonValue compares type as well as value, so 12 sent as "12" would fail here. The
        // refused request is in the list too, since it did reach the backend.
        QCOMPARE(m_b.corpuri(u"modul_cere"_s), (QJsonArray {QJsonObject {{"cod", 12}}, QJsonObject {{"cod", "cautare"}},
                                                            QJsonObject {{"cod", "x"}}}));
    }

    void lei_data()
    {
        QTest::addColumn<double>("valoare");
        QTest::addColumn<QString>("text");
        // Amounts have a decimal comma and always two decimals, so 49.9 is padded to 49,90.
        QTest::newRow("49.9") << 49.9 << u"49,90"_s;
        QTest::newRow("1234.5") << 1234.5 << u"1234,50"_s;
        QTest::newRow("0") << 0.0 << u"0,00"_s;
        // No separator is put between thousands, whatever the size of the amount.
        QTest::newRow("1000000") << 1000000.0 << u"1000000,00"_s;
        QTest::newRow("rotunjire") << 19.999 << u"20,00"_s;
        // Rounded to two decimals this is zero, and the minus sign must go with it: the text is
        // 0,00 and not -0,00.
        QTest::newRow("-0.001") << -0.001 << u"0,00"_s;
        // An infinite amount has no digits to show and is written as zero.
        QTest::newRow("infinit") << qInf() << u"0,00"_s;
    }
    void lei()
    {
        QFETCH(double, valoare);
        QFETCH(QString, text);
        QCOMPARE(texte_module::lei(valoare), text);
    }

    void linii_data()
    {
        QTest::addColumn<QJsonObject>("modul");
        QTest::addColumn<QString>("cip");
        QTest::addColumn<QString>("pret");  // "-": none
        QTest::addColumn<QString>("pana");  // "-": none
        QTest::addColumn<QString>("buton");
        const QJsonObject baza {{"unitati_text", "4 camere"}, {"total", 1234.5}};
        // Lays the row's own keys over a copy of the common record. `insert` replaces a key that
        // exists, so a row could also change the units or the total without touching `baza`.
        auto cu = [&](QJsonObject extra) {
            QJsonObject o = baza;
            for (auto it = extra.begin(); it != extra.end(); ++it)
                o.insert(it.key(), it.value());
            return o;
        };
        // The price line joins the units and the total with a middle dot, and adds "+ TVA" as long
        // as `cu_tva` is not set.
        QTest::newRow("fără TVA") << cu({{"stare", "disponibil"}}) << u"Disponibil"_s
                                  << u"4 camere · 1234,50 lei pe lună + TVA"_s << u"-"_s << u"Cere modulul"_s;
        // Two flags act on two different texts: `cu_tva` drops the "+ TVA" ending, and `doar_crm`
        // turns the button into a request for an offer.
        QTest::newRow("cu TVA") << cu({{"stare", "disponibil"}, {"cu_tva", true}, {"doar_crm", true}}) << u"Disponibil"_s
                                << u"4 camere · 1234,50 lei pe lună"_s << u"-"_s << u"Cere o ofertă"_s;
        // Built without `baza`, so both units and total are missing. The line is still written,
        // with nothing before the dot and a total of 0,00.
        QTest::newRow("fără total") << QJsonObject {{"stare", "cerut"}} << u"Cerut, în așteptare"_s
                                    << u" · 0,00 lei pe lună + TVA"_s << u"-"_s << u"Cere modulul"_s;
        // This is the one state here without a price line, even though the record has units and a
        // total.
        QTest::newRow("indisponibil") << cu({{"stare", "indisponibil"}}) << u"Indisponibil"_s << u"-"_s << u"-"_s
                                      << u"Cere modulul"_s;
        // Only the day is shown: the time after "2026-12-31" is cut off.
        QTest::newRow("activ, pana lung") << cu({{"stare", "activ"}, {"pana", "2026-12-31 23:59:59"}}) << u"Activ"_s
                                          << u"4 camere · 1234,50 lei pe lună + TVA"_s << u"Activ până la 2026-12-31"_s
                                          << u"Cere modulul"_s;
        // A text shorter than a full date is shown whole, so "2025-12" must not be read past its
        // end or rejected.
        QTest::newRow("activ, pana scurt") << cu({{"stare", "activ"}, {"pana", "2025-12"}}) << u"Activ"_s
                                           << u"4 camere · 1234,50 lei pe lună + TVA"_s << u"Activ până la 2025-12"_s
                                           << u"Cere modulul"_s;
        QTest::newRow("activ, fără pana") << cu({{"stare", "activ"}}) << u"Activ"_s
                                          << u"4 camere · 1234,50 lei pe lună + TVA"_s << u"-"_s << u"Cere modulul"_s;
        // An unknown state is shown as "Disponibil" and keeps its price line. Its `pana` is
        // ignored, because the "active until" line belongs to the active state.
        QTest::newRow("alt text, pana") << cu({{"stare", "suspendat"}, {"pana", "2026-01-01"}}) << u"Disponibil"_s
                                        << u"4 camere · 1234,50 lei pe lună + TVA"_s << u"-"_s << u"Cere modulul"_s;
    }
    void linii()
    {
        QFETCH(QJsonObject, modul);
        QFETCH(QString, cip);
        QFETCH(QString, pret);
        QFETCH(QString, pana);
        QFETCH(QString, buton);
        const Modul m = Modul::din(modul);
        QCOMPARE(texte_module::cip(m.stareModul()), cip);
        // The optional lines are compared as text, with "-" standing for no line. That tells a
        // missing line from an empty one.
        QCOMPARE(texte_module::liniePret(m).value_or(u"-"_s), pret);
        QCOMPARE(texte_module::liniePana(m).value_or(u"-"_s), pana);
        QCOMPARE(texte_module::buton(m), buton);
    }

    void confirmare()
    {
        Modul m = Modul::din({{"nume", "Căutare inteligentă"}, {"pret_text", "25 lei / cameră"},
                              {"unitati_text", "4 camere"}, {"total", 100}});
        QCOMPARE(texte_module::titluConfirmare(m), u"Ceri modulul „Căutare inteligentă”?"_s);
        QCOMPARE(texte_module::textConfirmare(m),
                 u"25 lei / cameră · 4 camere\nTotal estimat: 100,00 lei pe lună + TVA.\n\nModulul pornește după "
                 "confirmarea noastră, de obicei în aceeași zi. Plata se adaugă la abonament."_s);
        // The fields are changed on the same record, so the two texts differ only by these flags:
        // `cuTva` removes "+ TVA" after the total, and `doarCrm` replaces the last paragraph.
        m.cuTva = true;
        m.doarCrm = true;
        QCOMPARE(texte_module::textConfirmare(m), u"25 lei / cameră · 4 camere\nTotal estimat: 100,00 lei pe lună.\n\n"
                                                  "Te sunăm pentru contract și pornire."_s);
    }
    void sesiuni_data()
    {
        QTest::addColumn<QJsonObject>("corp");
        QTest::addColumn<int>("numar");   // -1: a reply of the wrong shape
        QTest::newRow("fără listă") << ok({}) << 0;
        QTest::newRow("null") << ok({{"sesiuni", QJsonValue()}}) << 0;
        QTest::newRow("două") << ok({{"sesiuni", QJsonArray {QJsonObject {{"id", 4}}, QJsonObject {{"id", 5}}}}}) << 2;
        QTest::newRow("obiect") << ok({{"sesiuni", QJsonObject {{"id", 4}}}}) << -1;
        // One entry that is not an object refuses the whole reply, although the first entry is
        // good. The modules and the service requests skip such entries instead.
        QTest::newRow("element text") << ok({{"sesiuni", QJsonArray {QJsonObject {{"id", 4}}, "x"}}}) << -1;
    }
    void sesiuni()
    {
        QFETCH(QJsonObject, corp);
        QFETCH(int, numar);
        QVERIFY(m_b.raspunde("sesiuni", 200, corp));
        const Iesire<QList<DispozitivConectat>> r = asteaptaSarcina(cereSesiunile());
        // An error is expected exactly when the row has -1. The size is compared only for accepted
        // replies, as a refused one has no list to count.
        QCOMPARE(r.eroare.isEmpty(), numar >= 0);
        if (numar >= 0)
            QCOMPARE(r.valoare.size(), numar);
        QCOMPARE(m_b.corpuri(u"sesiuni"_s), (QJsonArray {QJsonObject {}}));
    }

    void dispozitiv()
    {
        const DispozitivConectat a = DispozitivConectat::din(
            {{"id", 17}, {"dispozitiv", "Linux · Debian 12"}, {"ultima", "2026-03-02T09:00:00Z"}, {"acesta", true}});
        QCOMPARE(a.id, QJsonValue(17));
        QCOMPARE(a.titlu(), u"Linux · Debian 12"_s);
        QCOMPARE(a.numeConfirmare(), u"Linux · Debian 12"_s);
        QVERIFY(a.acesta);
        // For the device in use the subtitle is a fixed text, and its `ultima` does not appear in
        // it.
        QCOMPARE(texte_telefoane::subtitlu(a, QDateTime::currentDateTime()), u"Acest telefon"_s);
        // An empty name and a missing one are kept apart. Both get the title "Dispozitiv
        // necunoscut", but here the confirmation name stays empty, while the record without the
        // key further down gets "acest dispozitiv".
        const DispozitivConectat gol = DispozitivConectat::din({{"id", 3}, {"dispozitiv", ""}, {"acesta", "true"}});
        QCOMPARE(gol.titlu(), u"Dispozitiv necunoscut"_s);
        QCOMPARE(gol.numeConfirmare(), QString());
        // The text "true" does not mark the device as the current one; a JSON true is needed.
        QVERIFY(!gol.acesta);
        // With no `ultima` there is no relative time to add, so only the word and its trailing
        // space remain.
        QCOMPARE(texte_telefoane::subtitlu(gol, QDateTime::currentDateTime()), u"Activ "_s);
        const DispozitivConectat fara = DispozitivConectat::din({{"id", 3}});
        QCOMPARE(fara.titlu(), u"Dispozitiv necunoscut"_s);
        QCOMPARE(fara.numeConfirmare(), u"acest dispozitiv"_s);
        QCOMPARE(texte_telefoane::textUnul(gol.numeConfirmare()),
                 u"„” va fi scos din cont și va trebui să se autentifice din nou."_s);
    }

    void inchidere()
    {
        // The first reply serves two requests, one sign-out by `id` and one of all the others; the
        // third request then gets the refusal.
        QVERIFY(m_b.raspunde("sesiune_inchide", 200, ok({}), {{"ori", 2}}));
        QVERIFY(m_b.raspunde("sesiune_inchide", 409, QJsonObject {{"ok", false}, {"eroare", "Sesiunea nu mai există."}}));
        QCOMPARE(asteaptaSarcina(inchideSesiunea(QJsonValue(17))).eroare, QString());
        QCOMPARE(asteaptaSarcina(inchideCelelalteSesiuni()).eroare, QString());
        QCOMPARE(asteaptaSarcina(inchideSesiunea(QJsonValue(18))).eroare, u"Sesiunea nu mai există."_s);
        // Both kinds of sign-out use the same action and differ only in the body: either `id` or
        // `toate`, not both.
        QCOMPARE(m_b.corpuri(u"sesiune_inchide"_s),
                 (QJsonArray {QJsonObject {{"id", 17}}, QJsonObject {{"toate", true}}, QJsonObject {{"id", 18}}}));
    }

    void candva_data()
    {
        QTest::addColumn<qint64>("inUrma"); // seconds before the present
        QTest::addColumn<QString>("text");
        // Units are cut down, not rounded: 3599 seconds is 59 full minutes, and one second more
        // makes it an hour.
        QTest::newRow("59 min 59 s") << qint64(59 * 60 + 59) << u"acum 59 min"_s;
        QTest::newRow("60 min") << qint64(3600) << u"acum 1 h"_s;
        QTest::newRow("24 h") << qint64(24 * 3600) << u"acum 1 zile"_s;
        // 6 * 24 + 23 = 167 hours, which is 6 full days, the last whole-day value before the text
        // becomes a date.
        QTest::newRow("6 zile 23 h") << qint64((6 * 24 + 23) * 3600) << u"acum 6 zile"_s;
        // "data" is a marker, not the expected text. The date depends on the machine's time zone,
        // so `candva` works it out when the row runs.
        QTest::newRow("7 zile") << qint64(7 * 24 * 3600) << u"data"_s;
        QTest::newRow("59 s") << qint64(59) << u"chiar acum"_s;
        // A moment ahead of the present, as when two clocks differ, is shown as just now and not
        // as a negative time.
        QTest::newRow("în viitor") << qint64(-5) << u"chiar acum"_s;
    }
    void candva()
    {
        QFETCH(qint64, inUrma);
        QFETCH(QString, text);
        // A fixed present keeps the edges exact: with the real clock, a second passing between the
        // two readings could move a row over its limit.
        const QDateTime acum(QDate(2026, 3, 10), QTime(12, 0, 30), Qt::UTC);
        const QDateTime atunci = acum.addSecs(-inUrma);
        if (text == u"data"_s)
            text = atunci.toLocalTime().toString(u"dd.MM.yyyy"_s);
        QCOMPARE(texte_telefoane::candva(atunci.toString(Qt::ISODate), acum), text);
        // The same moment written with an offset of its own.
        QCOMPARE(texte_telefoane::candva(atunci.toOffsetFromUtc(7200).toString(Qt::ISODate), acum), text);
    }
    void candvaNecitit()
    {
        const QDateTime acum = QDateTime::currentDateTime();
        // Text that cannot be read as a date gives an empty text, including one with the right
        // shape but month 13 and day 45.
        for (const QString& t : {u""_s, u"ieri"_s, u"2026-13-45T99:00:00"_s})
            QCOMPARE(texte_telefoane::candva(t, acum), QString());
        // A text without a zone is taken as local time. The present is built as local time too, so
        // 09:00 to 09:05 is 5 minutes in whatever zone the test runs.
        QCOMPARE(texte_telefoane::candva(u"2026-03-02 09:00:00"_s, QDateTime(QDate(2026, 3, 2), QTime(9, 5)).toLocalTime()),
                 u"acum 5 min"_s);
    }

    // ---- Service requests ----

    void tichetCitit()
    {
        const QJsonObject plin {{"id", 41}, {"tip", "reparatie"}, {"tip_nume", "Reparație"}, {"status", "vazut"},
                                {"status_nume", "Văzut"}, {"data", "2025-03-05T14:07:00"}, {"programat_la", "2025-03-09"},
                                {"locatie", "Str. Lalelelor 4"}, {"text", "Camera din curte nu mai merge."},
                                {"pasi", QJsonArray {QJsonObject {{"t", "Primit"}, {"d", "2025-03-05 14:07"}, {"ok", true}},
                                                     QJsonObject {{"t", "Tehnician"}, {"ok", "true"}}}},
                                {"poze", 2},
                                {"factura", QJsonObject {{"nr", "OZ-17"}, {"total", 150}, {"achitata", true}, {"url", "https://x/f.pdf"}}}};
        // Each key here has a type the reader does not accept for it: an object for the steps, a
        // fraction for the photo count, an array for the invoice. The record is still kept, with
        // those fields empty.
        const QJsonObject ciudat {{"id", "A-2"}, {"pasi", QJsonObject {}}, {"poze", 2.5}, {"factura", QJsonArray {}}};
        QJsonArray lista;
        lista.append(plin);
        lista.append(3);
        lista.append(ciudat);
        QVERIFY(m_b.raspunde("tichete", 200, ok({{"tichete", lista}})));
        const Iesire<QList<Tichet>> r = asteaptaSarcina(citesteTichete());
        QCOMPARE(r.eroare, QString());
        // The bare number 3 between the two records is skipped, so the odd record is at index 1
        // and not 2.
        QCOMPARE(r.valoare.size(), 2);
        const Tichet& t = r.valoare[0];
        // A numeric `id` and a text one both end up as text, so 41 reads as "41" and "A-2" stays
        // as it is.
        QCOMPARE(t.id, u"41"_s);
        QCOMPARE(t.tipNume, u"Reparație"_s);
        QCOMPARE(t.statusNume, u"Văzut"_s);
        QCOMPARE(t.pasi->size(), 2);
        QVERIFY(t.pasi->at(0).ok);
        QVERIFY(!t.pasi->at(1).ok); // only a JSON true is done
        QCOMPARE(*t.poze, 2);
        QCOMPARE(t.factura->nr, u"OZ-17"_s);
        QVERIFY(t.factura->achitata);
        QCOMPARE(texte_tichete::antet(t), u"Tichet #41 · 05.03.2025 · programat 09.03.2025"_s);
        const Tichet& g = r.valoare[1];
        QCOMPARE(g.id, u"A-2"_s);
        // The three optionals are empty rather than zero or an empty list, so "not given" stays
        // distinct from "none".
        QVERIFY(!g.pasi);
        QVERIFY(!g.poze);
        QVERIFY(!g.factura);
        QCOMPARE(g.tip, QString());
        // Without a date the header keeps its separator with nothing after it, while the scheduled
        // part is left out entirely.
        QCOMPARE(texte_tichete::antet(g), u"Tichet #A-2 · "_s);
        QCOMPARE(m_b.corpuri(u"tichete"_s), (QJsonArray {QJsonObject {}}));

        // Clears the first reply and the recorded request, so the next call is answered by the
        // reply without a list.
        QVERIFY(m_b.goleste());
        QVERIFY(m_b.raspunde("tichete", 200, ok({})));
        QCOMPARE(asteaptaSarcina(citesteTichete()).valoare.size(), 0);
    }

    void tipuri()
    {
        QStringList chei;
        for (const TipTichet& t : tipuriTichet())
            chei << t.cheie;
        // The order is checked as well as the set of keys.
        QCOMPARE(chei, (QStringList {"reparatie", "garantie", "instalare", "mentenanta", "feedback"}));
        // A type the application does not know gets the general ticket icon, and below it a
        // general description, so a new type from the backend can still be shown.
        QCOMPARE(pictogramaTip(u"necunoscut"_s), PictogramaTichet::Tichet);
        QCOMPARE(pictogramaTip(u"feedback"_s), PictogramaTichet::Bec);
        QCOMPARE(descriereTip(u"necunoscut"_s), u"Ce nu funcționează? De când?"_s);
        QCOMPARE(descriereTip(u"instalare"_s), u"Ce vrei să instalăm (câte camere, unde, ce vrei să acoperi)?"_s);
    }

    void dateTichet_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("ora");
        // A date without a time is still accepted by `ora`, which then writes midnight.
        QTest::newRow("dată") << u"2025-03-05"_s << u"05.03.2025"_s << u"05.03 00:00"_s;
        QTest::newRow("cu T") << u"2025-03-05T14:07:09"_s << u"05.03.2025"_s << u"05.03 14:07"_s;
        QTest::newRow("cu spațiu") << u"2025-03-05 14:07"_s << u"05.03.2025"_s << u"05.03 14:07"_s;
        // The clock digits are shown as written: 23:30 with +02:00 stays 23:30. This differs from
        // `texte_telefoane::candva`, where the offset counts.
        QTest::newRow("zonă: fără conversie") << u"2025-03-05T23:30:00+02:00"_s << u"05.03.2025"_s << u"05.03 23:30"_s;
        QTest::newRow("Z și fracțiuni") << u"2025-12-31T23:59:59.5Z"_s << u"31.12.2025"_s << u"31.12 23:59"_s;
        QTest::newRow("nedată") << u"mâine"_s << u"mâine"_s << u"mâine"_s;
        // The shape is right but February has no day 30, so the text is returned unchanged by both
        // functions, just like the unreadable one above.
        QTest::newRow("zi imposibilă") << u"2025-02-30"_s << u"2025-02-30"_s << u"2025-02-30"_s;
        QTest::newRow("gol") << QString() << QString() << QString();
    }
    void dateTichet()
    {
        QFETCH(QString, text);
        QFETCH(QString, data);
        QFETCH(QString, ora);
        QCOMPARE(texte_tichete::data(text), data);
        QCOMPARE(texte_tichete::ora(text), ora);
    }

    void pasi_data()
    {
        QTest::addColumn<QList<bool>>("facuti");
        QTest::addColumn<QList<int>>("aratati");
        QTest::addColumn<int>("urmator"); // index of the next step; -1: none
        // Shown are the steps done and the first one not done after the last done. Here 0 and 2
        // are done, so the next is 3; step 1 was passed over and is left out.
        QTest::newRow("[da, nu, da, nu, nu]") << QList<bool> {true, false, true, false, false} << QList<int> {0, 2, 3} << 3;
        // With nothing done, the next step is the first one, and it is the only one shown.
        QTest::newRow("niciunul") << QList<bool> {false, false, false} << QList<int> {0} << 0;
        QTest::newRow("toți") << QList<bool> {true, true} << QList<int> {0, 1} << -1;
        QTest::newRow("gol") << QList<bool> {} << QList<int> {} << -1;
    }
    void pasi()
    {
        QFETCH(QList<bool>, facuti);
        QFETCH(QList<int>, aratati);
        QFETCH(int, urmator);
        QList<PasTichet> l;
        // Only the first step gets a date, so the loop below can check both forms of the text:
        // "Pas 1 · 05.03 14:07" with a date and "Pas 3" without.
        for (int i = 0; i < facuti.size(); ++i)
            l.append({u"Pas %1"_s.arg(i + 1), i == 0 ? u"2025-03-05T14:07:00"_s : QString(), facuti[i]});
        QList<int> idx;
        int next = -1;
        for (const auto& p : texte_tichete::pasiAfisati(l)) {
            idx << p.index;
            // At most one shown step is not done, and that is the next one. `next` stays -1 when
            // all shown steps are done.
            if (!p.facut)
                next = p.index;
            // `index` is the place in the full list, not among the steps shown. In the first row
            // the second step shown has index 2 and must read "Pas 3".
            QCOMPARE(p.text, p.index == 0 ? u"Pas 1 · 05.03 14:07"_s : u"Pas %1"_s.arg(p.index + 1));
        }
        QCOMPARE(idx, aratati);
        QCOMPARE(next, urmator);
    }

    void factura_data()
    {
        QTest::addColumn<bool>("achitata");
        QTest::addColumn<bool>("stornata");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("text");
        // The invoice total has a decimal point, 150.00, unlike the comma used by
        // `texte_module::lei`.
        QTest::newRow("de plată") << false << false << 150.0 << u"Factura F1 · 150.00 lei · de plată"_s;
        QTest::newRow("achitată") << true << false << 99.5 << u"Factura F1 · 99.50 lei · achitată"_s;
        // When both flags are set, the cancelled state wins over the paid one in the text.
        QTest::newRow("achitată și stornată") << true << true << 0.0 << u"Factura F1 · 0.00 lei · stornată"_s;
    }
    void factura()
    {
        QFETCH(bool, achitata);
        QFETCH(bool, stornata);
        QFETCH(double, total);
        QFETCH(QString, text);
        const FacturaTichet f {u"F1"_s, total, achitata, stornata, {}};
        QCOMPARE(texte_tichete::factura(f), text);
        // Either flag is enough for the invoice to count as settled, so only the "de plată" row
        // gives false.
        QCOMPARE(texte_tichete::facturaStinsa(f), achitata || stornata);
    }

    void interval_data()
    {
        // A null QDate stands for no day chosen, and the test turns it into an empty optional
        // before the call.
        QTest::addColumn<QDate>("zi");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("text");
        // No day and any time is no preference at all, so the text is empty. With a day, "oricând"
        // is written out.
        QTest::newRow("nimic, oricând") << QDate() << u"oricând"_s << QString();
        QTest::newRow("nimic, seara") << QDate() << u"seara (17–20)"_s << u"seara (17–20)"_s;
        QTest::newRow("5 martie, oricând") << QDate(2025, 3, 5) << u"oricând"_s << u"05.03.2025, oricând"_s;
        QTest::newRow("5 martie, dimineața") << QDate(2025, 3, 5) << u"dimineața (8–12)"_s << u"05.03.2025, dimineața (8–12)"_s;
    }
    void interval()
    {
        QFETCH(QDate, zi);
        QFETCH(QString, interval);
        QFETCH(QString, text);
        QCOMPARE(textInterval(zi.isValid() ? std::optional<QDate>(zi) : std::nullopt, interval), text);
    }

    void descriere_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("destul");
        // The limit is 10 characters after trimming. This text is 14 long with its spaces but only
        // 9 without them, so it is too short.
        QTest::newRow("9 după tăiere") << u"   123456789  "_s << false;
        QTest::newRow("10") << u"1234567890"_s << true;
        QTest::newRow("10 cu spații") << u"  ăîâșț12345  "_s << true;
    }
    void descriere()
    {
        QFETCH(QString, text);
        QFETCH(bool, destul);
        QCOMPARE(descriereDestul(text), destul);
    }

    // The keys in their order; feedback's blanks and application text; another type keeps
    // the equipment typed.
    void tichetNou_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("osRelease"); // "": none readable
        QTest::addColumn<QJsonObject>("asteptat");
        QJsonArray poze;
        // Photos travel as Base64 text inside the JSON, so the two bytes "ab" are expected as
        // "YWI=".
        poze.append(QString::fromLatin1(QByteArray("ab").toBase64()));
        // Place, equipment, urgency and interval are blank here although the test fills them all
        // in: for feedback the sender must drop them. The version "2.50.2+159" is split at the
        // plus into "2.50.2 (build 159)".
        const QJsonObject feedback {{"tip", "feedback"}, {"descriere", "Aplicația se închide la pornire."}, {"locatie", ""},
                                    {"telefon", "0722 000 000"}, {"echipament", ""}, {"urgent", false}, {"interval", ""},
                                    {"poze", poze}, {"app", "2.50.2 (build 159) · linux Debian GNU/Linux 12 (bookworm)"}};
        QTest::newRow("feedback") << u"feedback"_s << u"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"_s << feedback;
        // With no system file to read, the application text is just "linux", without the version
        // either.
        QJsonObject faraSistem = feedback;
        faraSistem["app"] = "linux";
        QTest::newRow("feedback fără sistem") << u"feedback"_s << QString() << faraSistem;
        // The same input under another type keeps all its fields, joins day and interval into one
        // text, and has no `app` key.
        const QJsonObject instalare {{"tip", "instalare"}, {"descriere", "Aplicația se închide la pornire."},
                                     {"locatie", "Str. Lalelelor 4"}, {"telefon", "0722 000 000"}, {"echipament", "Curte"},
                                     {"urgent", true}, {"interval", "05.03.2025, seara (17–20)"}, {"poze", poze}};
        QTest::newRow("instalare") << u"instalare"_s << QString() << instalare;
    }
    void tichetNou()
    {
        QFETCH(QString, tip);
        QFETCH(QString, osRelease);
        QFETCH(QJsonObject, asteptat);
        QTemporaryDir d;
        const QString os = d.filePath(u"os-release"_s);
        // The file is created only when the row has content. Otherwise the path set below points
        // to nothing, which is the unreadable case.
        if (!osRelease.isEmpty()) {
            QFile f(os);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(osRelease.toUtf8());
        }
        Api::seteazaOsRelease({os});
        Program::seteaza(u"2.50.2+159"_s, u"Ostrel"_s, u"Ostrel Zadeda"_s, u"ostrel_camere"_s);
        QVERIFY(m_b.raspunde("tichet_nou", 200, ok({{"mesaj", "Am primit cererea #42."}})));
        CerereTichet c;
        c.tip = tip;
        // The spaces around this and the next texts are there to be removed: the expected bodies
        // hold the trimmed forms.
        c.descriere = u"  Aplicația se închide la pornire.  "_s;
        c.locatie = u" Str. Lalelelor 4 "_s;
        c.telefon = u"0722 000 000 "_s;
        c.echipament = u"Curte "_s;
        c.urgent = true;
        c.zi = QDate(2025, 3, 5);
        c.interval = u"seara (17–20)"_s;
        c.poze = {QByteArray("ab")};
        const Iesire<QString> r = asteaptaSarcina(trimiteTichet(c));
        // Cleared before the comparisons, because a failing QCOMPARE leaves the function at once
        // and the path into the temporary folder would stay set for later tests.
        Api::seteazaOsRelease({});
        QCOMPARE(r.eroare, QString());
        QCOMPARE(r.valoare, u"Am primit cererea #42."_s);
        // Comparing objects does not check the order of keys, since QJsonObject keeps them sorted.
        // The order is checked on the raw text below.
        QCOMPARE(m_b.corpuri(u"tichet_nou"_s), (QJsonArray {asteptat}));
        // The last journal entry holds the request as it was sent, the only form in which the
        // order of keys can still be seen.
        const QString text = m_b.jurnal().last().toObject().value("text").toString();
        QStringList ordine {"\"act\"", "\"dispozitiv\"", "\"tip\"", "\"descriere\"", "\"locatie\"", "\"telefon\"",
                            "\"echipament\"", "\"urgent\"", "\"interval\"", "\"poze\""};
        if (tip == u"feedback")
            ordine << "\"app\"";
        else
            QVERIFY(!text.contains("\"app\""));
        // Each key must come before the next one in the list. The quotes are part of the search,
        // so a key name inside a longer word does not match.
        for (int i = 1; i < ordine.size(); ++i)
            QVERIFY2(text.indexOf(ordine.at(i - 1)) < text.indexOf(ordine.at(i)), qPrintable(ordine.at(i)));
    }

    void tichetNouFaraMesaj()
    {
        QVERIFY(m_b.raspunde("tichet_nou", 200, ok({})));
        CerereTichet c;
        c.tip = u"reparatie"_s;
        c.descriere = u"Nu merge camera."_s;
        c.interval = u"oricând"_s;
        const Iesire<QString> r = asteaptaSarcina(trimiteTichet(c));
        // Without a `mesaj` in the reply, the result is a text of the application's own, so the
        // user still gets a confirmation.
        QCOMPARE(r.valoare, u"Cererea a fost trimisă."_s);
        // With no photos the key is sent as an empty array. A missing key would read as undefined
        // and not compare equal.
        QCOMPARE(m_b.corpuri(u"tichet_nou"_s)[0].toObject().value("poze"), QJsonValue(QJsonArray {}));
        // "oricând" with no day is sent as an empty text, the same rule as in the first row of
        // `interval_data`.
        QCOMPARE(m_b.corpuri(u"tichet_nou"_s)[0].toObject().value("interval"), QJsonValue(u""_s));
    }

    // A large request has a deadline of its own: it still gets through after the usual deadline.
    void tichetNouTermen()
    {
        // The deadline is 25 s plus 10 s for each MiB: 25 + 1 * 10 = 35 s, and 25 + 14 * 10 = 165
        // s.
        QCOMPARE(termenTichetNou(0), std::chrono::milliseconds(25000));
        QCOMPARE(termenTichetNou(1024 * 1024), std::chrono::milliseconds(35000));
        QCOMPARE(termenTichetNou(14 * 1024 * 1024), std::chrono::milliseconds(165000));
        // The usual deadline is cut to 300 ms and the reply is held back longer than that, so the
        // request succeeds only if `trimiteTichet` uses its own deadline.
        Api::seteazaTermen(std::chrono::milliseconds(300));
        QVERIFY(m_b.raspunde("tichet_nou", 200, ok({}), {{"intarziere", 1.0}}));
        CerereTichet c;
        c.tip = u"reparatie"_s;
        c.descriere = u"Nu merge camera."_s;
        c.interval = u"oricând"_s;
        // 3 MiB of photo becomes 4 MiB in Base64, since every 3 bytes take 4 characters.
        c.poze = {QByteArray(3 * 1024 * 1024, 'x')};
        const Iesire<QString> r = asteaptaSarcina(trimiteTichet(c));
        // Put back before the checks, so a failing one cannot leave the short deadline on for
        // other tests.
        Api::seteazaTermen(std::chrono::milliseconds(0));
        QCOMPARE(r.eroare, QString());
        QCOMPARE(r.valoare, u"Cererea a fost trimisă."_s);
    }
};

// Runs the tests under a QCoreApplication, with no window system needed. The moc include that
// follows is required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestServiciiCont)
#include "test_servicii_cont.moc"
