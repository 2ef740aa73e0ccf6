// Search by image, its core:
// - the state cache against the scripted backend with the test clock: 9 min 59 s after storing
//   no request, from 10 min on one; a forced read always asks; a failure keeps the cache; a
//   stored reply (switching on or off) is answered at once; another session never reads it;
// - the targets of an event and those offered for a state (kinds, order, persons permitted);
// - the boxes ticked when the settings open, the start rule and the body it sends;
// - the similarity bands, the count header, a result's place, the journal's reader and rows;
// - the requests of the results, the journal and the settings against the scripted backend.
#include "backend_folosit.h"
#include "ceas_test.h"
#include "sarcina_test.h"
#include "urmarire.h"

#include "nucleu/cauta_imagine/ci_stare.h"
#include "nucleu/cauta_imagine/rezultate_ci.h"
#include "nucleu/cauta_imagine/setari_ci.h"
#include "nucleu/cauta_imagine/texte_ci.h"
#include "nucleu/cauta_imagine/tinte_ci.h"
#include "nucleu/evenimente/ceas_camera.h"
#include "nucleu/modele.h"

#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// One read; its result, or the text of its ApiError.
struct Citire {
    // Set after either outcome, so a waiter that sees true can read stare or eroare without racing
    // the coroutine.
    bool gata = false;
    QJsonObject stare;
    QString eroare;
};

// Starts the read and returns before it has ended. The caller and the coroutine share the result
// through the shared_ptr, so a caller that stops waiting after a timeout leaves the coroutine a
// live object to write to.
std::shared_ptr<Citire> citeste(bool fortat = false)
{
    auto r = std::make_shared<Citire>();
    // The values come in as parameters, not captures: a coroutine copies its parameters into its
    // own frame, while captures would stay in this temporary lambda and dangle once the full
    // expression ends, at the first real suspension.
    [](std::shared_ptr<Citire> r, bool fortat) -> QCoro::Task<> {
        try {
            auto t = CiStare::citeste(fortat);
            r->stare = co_await t;
        } catch (const ApiError& e) {
            // An ApiError is the one failure turned into text here. Another exception would skip
            // the line that sets gata, and the waiting case would end in its timeout.
            r->eroare = e.mesaj;
        }
        r->gata = true;
    }(r, fortat);
    return r;
}

} // namespace

// The cases share one backend, one clock and the static state of CiStare. init() clears the cache
// and the scripted replies before each case, but the clock runs on from case to case, so the cases
// count time by advances and not by absolute times.
class TestCautaImagineNucleu : public QObject {
    Q_OBJECT

    BackendTest m_b;
    // CiStare is given the address of this clock in initTestCase(), so the clock must live as long
    // as reads may happen.
    CeasTest m_ceas;

    // Counts the "ci_stare" requests recorded since init() last emptied the backend. A count that
    // stays the same between two reads proves that the cache gave the answer.
    int cereri() { return int(m_b.corpuri(u"ci_stare"_s).size()); }
    // Runs a read to its end and folds the three outcomes into one object: the state itself,
    // {"eroare": text} or {"timeout": true}. A failed read has no "n", so a comparison on "n"
    // fails instead of hanging or throwing.
    QJsonObject stareCitita(bool fortat = false)
    {
        auto r = citeste(fortat);
        // qWaitFor keeps the event loop running while it waits, which the coroutine needs in order
        // to resume when the reply arrives.
        if (!QTest::qWaitFor([&] { return r->gata; }, 20000))
            return {{"timeout", true}};
        return r->eroare.isEmpty() ? r->stare : QJsonObject {{"eroare", r->eroare}};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(pornesteBackendulEcranelor(m_b));
        CiStare::seteazaCeas(&m_ceas);
        // The stored state belongs to the token in use, so the token is fixed before the first
        // read. A case that changes it must put it back.
        Api::token = u"T-1"_s;
    }
    void init()
    {
        // The cache is static and outlives a case. Without this call a fresh state left by one
        // case would answer the next one's first read, and the request counts would be off by one.
        CiStare::uita();
        QVERIFY(m_b.goleste());
    }

    // The three replies differ in "n", which tells which request a state came from. A reply with
    // "ori" 1 is used once and then gives way to the next one scripted for the same action; the
    // last has no limit.
    void cacheZeceMinute()
    {
        QVERIFY(m_b.raspunde("ci_stare", 200, QJsonObject {{"ok", true}, {"titular", true}, {"n", 1}}, {{"ori", 1}}));
        QVERIFY(m_b.raspunde("ci_stare", 200, QJsonObject {{"ok", true}, {"titular", true}, {"n", 2}}, {{"ori", 1}}));
        QVERIFY(m_b.raspunde("ci_stare", 200, QJsonObject {{"ok", true}, {"titular", true}, {"n", 3}}));
        QCOMPARE(stareCitita().value("n"), 1);
        QCOMPARE(cereri(), 1);
        // A read sends an empty body: the state asked for takes no parameters.
        QCOMPARE(m_b.corpuri(u"ci_stare"_s)[0].toObject(), QJsonObject {});
        // Tests both sides of the limit: at 9 min 59 s the stored state still answers, and the
        // second added below makes exactly 10 min, which already counts as stale.
        m_ceas.avanseaza(9min + 59s);
        QCOMPARE(stareCitita().value("n"), 1);
        QCOMPARE(cereri(), 1);
        m_ceas.avanseaza(1s);
        QCOMPARE(stareCitita().value("n"), 2);
        QCOMPARE(cereri(), 2);
        // Fresh again, yet a forced read asks.
        QCOMPARE(stareCitita(true).value("n"), 3);
        QCOMPARE(cereri(), 3);
    }

    // The 500 reply has no "ori", so it answers both later requests: the forced read after 2
    // minutes and the one made when the state has gone stale.
    void esecPastreazaCache()
    {
        QVERIFY(m_b.raspunde("ci_stare", 200, QJsonObject {{"ok", true}, {"n", 1}}, {{"ori", 1}}));
        QVERIFY(m_b.raspunde("ci_stare", 500, QJsonObject {{"ok", false}, {"eroare", "Serverul nu răspunde."}}));
        QCOMPARE(stareCitita().value("n"), 1);
        m_ceas.avanseaza(2min);
        QVERIFY(stareCitita(true).contains("eroare"));
        // stare() hands out the stored state without a request, so it shows that the failed read
        // left the old one in place.
        QCOMPARE(CiStare::stare()->value("n"), 1);
        // The failed read did not renew the time: 8 more minutes make it stale.
        m_ceas.avanseaza(7min + 59s);
        // 2 min and 7 min 59 s make 9 min 59 s since the successful read, so the cache still
        // answers although a read failed in between.
        QCOMPARE(stareCitita().value("n"), 1);
        m_ceas.avanseaza(1s);
        // At exactly 10 min the state is stale and a request goes out. Its failure reaches the
        // caller and is not covered up with the old state, yet that state remains stored.
        QVERIFY(stareCitita().contains("eroare"));
        QCOMPARE(CiStare::stare()->value("n"), 1);
    }

    // A state stored with pune() counts as freshly read: it must answer later reads with no
    // request, under the same time limit as a state that was fetched.
    void puneSiAltaSesiune()
    {
        QVERIFY(m_b.raspunde("ci_stare", 200, QJsonObject {{"ok", true}, {"n", 9}}));
        // The hour shows that pune() takes the time from the clock at the moment of storing. With
        // an older time, the read 9 minutes later would find a stale state and send a request.
        m_ceas.avanseaza(1h);
        CiStare::pune({{"activ", true}, {"n", 5}});
        m_ceas.avanseaza(9min);
        QCOMPARE(stareCitita().value("n"), 5);
        QCOMPARE(cereri(), 0);
        // Another account signed in: its first read asks the backend.
        Api::token = u"T-2"_s;
        // The stored state is 9 minutes old and would still be fresh, so the change of token alone
        // is what sends this request.
        QCOMPARE(stareCitita().value("n"), 9);
        QCOMPARE(cereri(), 1);
        Api::token = u"T-1"_s;
    }

    // First the reading of an event's targets, then the choice of those offered for a state, last
    // the rectangle number taken from a target.
    void tinte()
    {
        const QJsonObject p1 {{"t", "persoana"}, {"i", 0}}, p2 {{"t", "persoana"}, {"i", 3}}, v {{"t", "vehicul"}, {"i", 2}};
        // Entries that are not objects (7, "x", null) are dropped and the rest keep their order.
        auto ev = Eveniment::din({{"id", 1}, {"tinte", QJsonArray {7, p1, "x", v, p2, QJsonValue::Null}}});
        QCOMPARE(tinteEveniment(*ev), (QList<QJsonObject> {p1, v, p2}));
        // An object where the array should be gives no targets, the same as a missing key.
        QCOMPARE(tinteEveniment(*Eveniment::din({{"id", 1}, {"tinte", QJsonObject {{"t", "vehicul"}}}})),
                 QList<QJsonObject> {});
        QCOMPARE(tinteEveniment(*Eveniment::din({{"id", 1}})), QList<QJsonObject> {});

        const QList<QJsonObject> toate {p1, p2, v};
        const QJsonObject permis {{"titular", true}, {"pro", true}, {"persoane_permis", true}};
        // One target per kind is offered, the first in the list: p1 wins over p2. The next line
        // turns the order round, and p2 then wins, after the vehicle.
        QCOMPARE(tinteOferite(toate, permis), (QList<QJsonObject> {p1, v}));
        QCOMPARE(tinteOferite({v, p2, p1}, permis), (QList<QJsonObject> {v, p2}));
        // Without the permission the persons drop out and the vehicle stays. The text "true" in
        // the next check does not count as permission.
        QCOMPARE(tinteOferite(toate, {{"titular", true}, {"pro", true}}), QList<QJsonObject> {v});
        QCOMPARE(tinteOferite(toate, {{"titular", true}, {"pro", true}, {"persoane_permis", "true"}}),
                 QList<QJsonObject> {v});
        // The flags must be JSON booleans: "pro" given as 1 takes away the vehicles too, and so
        // does a missing "titular" on the next line.
        QCOMPARE(tinteOferite(toate, {{"titular", true}, {"pro", 1}, {"persoane_permis", true}}), QList<QJsonObject> {});
        QCOMPARE(tinteOferite(toate, {{"pro", true}, {"persoane_permis", true}}), QList<QJsonObject> {});

        // The number comes from "i"; a missing or textual one falls back to 0.
        QCOMPARE(rectTinta(p2), 3);
        QCOMPARE(rectTinta({{"t", "vehicul"}}), 0);
        QCOMPARE(rectTinta({{"i", "4"}}), 0);
    }

    // The Part's check-box cases, and the boxes that count.
    void bife_data()
    {
        QTest::addColumn<QJsonObject>("stare");
        QTest::addColumn<QString>("tinta");
        QTest::addColumn<bool>("vehicule");
        QTest::addColumn<bool>("persoane");
        QTest::addColumn<bool>("persoaneArata");
        // There is no "activ" key here, which means switched off. The boxes then follow the target
        // the settings were opened from.
        const QJsonObject oprit {{"titular", true}, {"pro", true}, {"persoane_permis", true}};
        // Opened from the account, with no target, the vehicles box starts ticked and the persons
        // box does not.
        QTest::newRow("cont, oprit") << oprit << "" << true << false << false;
        QTest::newRow("persoana, oprit") << oprit << "persoana" << false << true << true;
        // A person target without the permission ticks nothing, and vehicles are not chosen in its
        // place.
        QTest::newRow("persoana nepermisa") << QJsonObject {{"titular", true}, {"pro", true}} << "persoana" << false
                                            << false << false;
        QTest::newRow("vehicul, oprit") << oprit << "vehicul" << true << false << false;
        // This object is changed step by step between the rows. A row copies the state at the
        // moment it is added, so the order of the inserts matters.
        QJsonObject activ = oprit;
        activ.insert("activ", true);
        activ.insert("persoane", true);
        QTest::newRow("activ, persoane, din cont") << activ << "" << false << true << true;
        // Once switched on, the boxes start from the kinds already running and the target's kind
        // is added: persons were on, vehicles join them.
        QTest::newRow("activ, persoane, tinta vehicul") << activ << "vehicul" << true << true << true;
        activ.insert("persoane", false);
        activ.insert("vehicule", true);
        QTest::newRow("activ, vehicule, tinta persoana") << activ << "persoana" << true << true << true;
        activ.insert("persoane_permis", false);
        activ.insert("persoane", true);
        // Persons are held as on although not permitted, which is where the held value (true) and
        // the shown one (false) part.
        QTest::newRow("persoane pornite dar nepermise") << activ << "" << true << true << false;
    }
    void bife()
    {
        QFETCH(QJsonObject, stare);
        QFETCH(QString, tinta);
        QFETCH(bool, vehicule);
        QFETCH(bool, persoane);
        QFETCH(bool, persoaneArata);
        const BifeCi b = bifeInitiale(stare, tinta);
        QCOMPARE(b, (BifeCi {vehicule, persoane}));
        // BifeCi keeps what is held; what the persons box shows also depends on the permission in
        // the state, hence the second argument.
        QCOMPARE(persoaneEfective(b, stare), persoaneArata);
    }

    // "Pornesc": both consents, one kind held, not busy. The body carries the kinds as held:
    // persons held without the permission (the vendor switched them on) stay on.
    void pornire_data()
    {
        QTest::addColumn<bool>("vehicule");
        QTest::addColumn<bool>("persoane");
        QTest::addColumn<bool>("semnalizare");
        QTest::addColumn<bool>("politica");
        QTest::addColumn<bool>("ocupat");
        QTest::addColumn<bool>("poate");
        QTest::newRow("fara politica") << true << false << true << false << false << false;
        QTest::newRow("fara semnalizare") << true << false << false << true << false << false;
        QTest::newRow("vehicule") << true << false << true << true << false << true;
        QTest::newRow("persoane") << false << true << true << true << false << true;
        QTest::newRow("niciun fel") << false << false << true << true << false << false;
        QTest::newRow("ocupat") << true << true << true << true << true << false;
    }
    void pornire()
    {
        QFETCH(bool, vehicule);
        QFETCH(bool, persoane);
        QFETCH(bool, semnalizare);
        QFETCH(bool, politica);
        QFETCH(bool, ocupat);
        QTEST(poatePorni({vehicule, persoane}, semnalizare, politica, ocupat), "poate");
        // The body is checked on the refused rows too: corpActivare() copies the four values as
        // given and leaves the start rule to poatePorni(), so a caller has to ask that one first.
        QCOMPARE(corpActivare({vehicule, persoane}, semnalizare, politica),
                 (QJsonObject {{"vehicule", vehicule}, {"persoane", persoane}, {"accept_semnalizare", semnalizare},
                               {"accept_politica", politica}}));
    }

    // Persons on but not permitted: held (and sent) as on, shown unticked.
    void persoaneNepermise()
    {
        const QJsonObject stare {{"titular", true}, {"pro", true}, {"activ", true}, {"persoane", true}};
        const BifeCi b = bifeInitiale(stare, QString());
        QCOMPARE(b, (BifeCi {false, true}));
        QVERIFY(!persoaneEfective(b, stare));
        // The held persons count as the one kind needed to start, even though no box appears
        // ticked.
        QVERIFY(poatePorni(b, true, true, false));
        QCOMPARE(corpActivare(b, true, true).value("persoane"), QJsonValue(true));
    }

    // The policy address is taken from the reply, then from the setting, then built from the
    // vendor's site. The setting is stored after the two fallback checks, since it would take the
    // place of the site address.
    void politicaSiZile()
    {
        // The site is stored with a final slash, yet the addresses expected below have a single
        // slash before the page.
        Setari::seteaza(u"vanzator/site"_s, u"https://www.ostrel.test/"_s);
        QCOMPARE(adresaPolitica({{"politica", " https://x.test/p "}}), u"https://x.test/p"_s);
        QCOMPARE(adresaPolitica({{"politica", ""}}), u"https://www.ostrel.test/termeni-gdpr.php"_s);
        QCOMPARE(adresaPolitica({{"politica", 7}}), u"https://www.ostrel.test/termeni-gdpr.php"_s);
        Setari::seteaza(u"cauta_imagine/politica"_s, u"https://gdpr.ostrel.test/ci"_s);
        QCOMPARE(adresaPolitica({}), u"https://gdpr.ostrel.test/ci"_s);
        // The number of days falls back to 30 when it is missing, and also when it comes as text,
        // as the "14" below.
        QVERIFY(ci::introducere({}).contains(u"în ultimele 30 de zile."_s));
        QVERIFY(ci::introducere({{"zile", 14}}).contains(u"în ultimele 14 de zile."_s));
        QVERIFY(ci::introducere({{"zile", "14"}}).contains(u"în ultimele 30 de zile."_s));
        QCOMPARE(ci::pornitaPentru({{"vehicule", true}, {"persoane", true}}), u"Pornită pentru: vehicule și persoane"_s);
        QCOMPARE(ci::pornitaPentru({{"persoane", true}}), u"Pornită pentru: persoane"_s);
    }

    // Green starts at 80 and amber at 60, both limits included; anything lower or not a number is
    // grey.
    void benzi_data()
    {
        QTest::addColumn<QJsonValue>("asemanare");
        QTest::addColumn<QRgb>("culoare");
        QTest::addColumn<QString>("text");
        QTest::newRow("100") << QJsonValue(100) << asemanareVerde << "100%";
        QTest::newRow("80") << QJsonValue(80) << asemanareVerde << "80%";
        // The band is chosen from the unrounded value: 79.9 stays amber, although it would round
        // to 80.
        QTest::newRow("79.9") << QJsonValue(79.9) << asemanareAmbra << "79.9%";
        QTest::newRow("60") << QJsonValue(60) << asemanareAmbra << "60%";
        QTest::newRow("59.99") << QJsonValue(59.99) << asemanareGri << "59.99%";
        QTest::newRow("lipsa") << QJsonValue(QJsonValue::Undefined) << asemanareGri << "%";
        // A text value is printed as it came but gets no band, so "85" is grey while the number 85
        // would be green.
        QTest::newRow("text") << QJsonValue("85") << asemanareGri << "85%";
    }
    void benzi()
    {
        QFETCH(QJsonValue, asemanare);
        QFETCH(QRgb, culoare);
        QFETCH(QString, text);
        QCOMPARE(culoareAsemanare(asemanare), culoare);
        QJsonObject r;
        if (!asemanare.isUndefined())
            r.insert("asemanare", asemanare);
        QCOMPARE(ci::textAsemanare(r), text);
    }

    void rezultate()
    {
        QCOMPARE(ci::antetAparitii(1), u"1 apariție posibile"_s);
        QCOMPARE(ci::antetAparitii(2), u"2 apariții posibile"_s);
        QCOMPARE(ci::locRezultat({{"canal_nume", "Curte"}, {"echipament_nume", "NVR"}}), u"Curte"_s);
        // An empty channel name counts as missing, and the device name takes its place.
        QCOMPARE(ci::locRezultat({{"canal_nume", ""}, {"echipament_nume", "NVR"}}), u"NVR"_s);
        // The entry 3 is not an object and is skipped. A missing or malformed list gives an empty
        // result here, unlike the journal below, which throws for a malformed one.
        const auto r = rezultateDin({{"rezultate", QJsonArray {QJsonObject {{"id", 5}, {"asemanare", 91}}, 3}}});
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0]->id(), 5);
        QVERIFY(rezultateDin({}).isEmpty());
        QVERIFY(rezultateDin({{"rezultate", "x"}}).isEmpty());
    }

    void jurnal()
    {
        QCOMPARE(jurnalDin({}), QList<QJsonObject> {});
        const QList<QJsonObject> unul {QJsonObject {{"cine", "Ana"}}};
        QCOMPARE(jurnalDin({{"jurnal", QJsonArray {QJsonObject {{"cine", "Ana"}}, 2}}}), unul);
        // A missing "jurnal" means an empty journal, but one present with another type than array
        // is an error, so a broken reply cannot pass for "no searches yet".
        QVERIFY_THROWS_EXCEPTION(EroareFormat, jurnalDin({{"jurnal", QJsonObject {}}}));
        QVERIFY_THROWS_EXCEPTION(EroareFormat, jurnalDin({{"jurnal", "nimic"}}));

        // The clock is fixed on 7 March 2026, the day of the entry below, and this is what makes
        // its subtitle begin with "Azi".
        CeasTest ceas(QDateTime(QDate(2026, 3, 7), QTime(10, 0), Qt::UTC));
        const CeasCamera cc {&ceas, 0};
        const QJsonObject e {{"la", "2026-03-07 08:15:02"}, {"tinta", "persoana"}, {"rezultate", 4}, {"cine", "Ana Pop"},
                             {"ev_id", 812}};
        QCOMPARE(ci::titluIntrare(e), u"Persoană · 4 rezultate"_s);
        QCOMPARE(ci::subtitluIntrare(e, cc), u"Azi · 7 mar 2026 · 08:15:02 · Ana Pop · detecția #812"_s);
        // A copy with an unknown target and an unreadable date: the title falls back to the
        // vehicle wording, and the date parts disappear together with their separators.
        QJsonObject v = e;
        v.insert("tinta", "altceva");
        v.insert("la", "ieri la prânz");
        QCOMPARE(ci::titluIntrare(v), u"Vehicul · 4 rezultate"_s);
        QCOMPARE(ci::subtitluIntrare(v, cc), u"Ana Pop · detecția #812"_s);
        v.insert("cine", "");
        QCOMPARE(ci::subtitluIntrare(v, cc), u"detecția #812"_s);
    }

    // The requests of the results, the journal and the settings: the bodies as sent, the
    // replies read, the state stored by switching on or off (and kept by a refusal).
    void cereriEcrane()
    {
        // The "x" among the results checks that the request goes through the tolerant reader: one
        // event remains and no error is raised.
        QVERIFY(m_b.raspunde("ci_cauta", 200,
                             QJsonObject {{"ok", true}, {"rezultate", QJsonArray {QJsonObject {{"id", 5}}, "x"}}}));
        const Iesire<QList<EvenimentPtr>> gasite = asteaptaSarcina(cautaDupaImagine(812, 2));
        QCOMPARE(gasite.eroare, QString());
        QCOMPARE(gasite.valoare.size(), 1);
        QCOMPARE(m_b.corpuri(u"ci_cauta"_s), (QJsonArray {QJsonObject {{"ev_id", 812}, {"rect", 2}}}));

        QVERIFY(m_b.raspunde("ci_jurnal", 200, QJsonObject {{"ok", true}, {"jurnal", QJsonArray {QJsonObject {{"cine", "Ana"}}}}},
                             {{"ori", 1}}));
        // HTTP 200 with "ok" true, but a journal of the wrong type: the format error must reach
        // the caller as the task's error text.
        QVERIFY(m_b.raspunde("ci_jurnal", 200, QJsonObject {{"ok", true}, {"jurnal", "nimic"}}));
        QCOMPARE(asteaptaSarcina(citesteJurnalCi()).valoare, (QList<QJsonObject> {QJsonObject {{"cine", "Ana"}}}));
        QVERIFY(!asteaptaSarcina(citesteJurnalCi()).eroare.isEmpty());
        QCOMPARE(m_b.corpuri(u"ci_jurnal"_s), (QJsonArray {QJsonObject {}, QJsonObject {}}));

        QVERIFY(m_b.raspunde("ci_activeaza", 200, QJsonObject {{"ok", true}, {"activ", true}}));
        QVERIFY(m_b.raspunde("ci_opreste", 200, QJsonObject {{"ok", true}, {"activ", false}}, {{"ori", 1}}));
        QVERIFY(m_b.raspunde("ci_opreste", 403, QJsonObject {{"ok", false}, {"eroare", "Nu ești titularul."}}));
        const QJsonObject corp {{"vehicule", true}, {"accept_politica", true}};
        // The reply is both returned and stored: stare() shows the new state on the next line with
        // no "ci_stare" request in between.
        QCOMPARE(asteaptaSarcina(CiStare::activeaza(corp)).valoare.value("activ"), true);
        QCOMPARE(CiStare::stare()->value("activ"), true);
        QCOMPARE(m_b.corpuri(u"ci_activeaza"_s), QJsonArray {corp});
        QCOMPARE(asteaptaSarcina(CiStare::opreste()).valoare.value("activ"), false);
        QCOMPARE(CiStare::stare()->value("activ"), false);
        // The refusal hands over the server's own text, and the state left by the successful
        // switch-off remains.
        QCOMPARE(asteaptaSarcina(CiStare::opreste()).eroare, u"Nu ești titularul."_s);
        QCOMPARE(CiStare::stare()->value("activ"), false);
        QCOMPARE(m_b.corpuri(u"ci_opreste"_s), (QJsonArray {QJsonObject {}, QJsonObject {}}));
    }
};

// No widgets are used, so a QCoreApplication is enough: it gives the coroutines their event loop
// and needs no display.
QTEST_GUILESS_MAIN(TestCautaImagineNucleu)
#include "test_cauta_imagine_nucleu.moc"
