// The cloud contract without widgets: the page's money and date texts, the tolerant reading of
// "cloud_info" (defaults, feature flags, classes in seat order), the status card of a
// subscription (its texts, colour, lines and buttons per case), the due-payment card of a seat
// addition, the package price line, and "cloud_info" and "cloud_anuleaza" as sent to the
// scripted backend. The plans: the section per case, a plan's card and an upgrade card, the
// period chips, a purchase's picker, totals and request, a change's texts and request, the
// method rule, and "cloud_cumpara" and "cloud_schimba" with their replies. The plate lists:
// the requests of the form, an entry's line, the reading of "numere" and its bodies. The cloud
// seats and the add-on: the seats line, the extras and their prices, the notes, the offer, the
// add-on's devices, ticks, prices and request, a package's seat limit, and "abonament_camere"
// and "cloud_camere" with their replies.
#include "abonament_test.h"
#include "backend_folosit.h"
#include "sarcina_test.h"

#include "nucleu/cont/abonament.h"
#include "nucleu/cont/locuri_cloud.h"
#include "nucleu/cont/numere_lpr.h"
#include "nucleu/cont/planuri.h"
#include "nucleu/cont/texte_abonament.h"

#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace abonament_test;
using texte_abonament::_data;
using texte_abonament::_deplata;
using texte_abonament::_lei;
using texte_abonament::_pret;

namespace {

using T = texte_abonament::CardStare;

// An entry for "sisteme", available unless told otherwise. What extra holds is laid over the base,
// so a case can add benefits or turn "disponibil" to false.
QJsonObject plan(const QJsonValue& id, const QString& nume, double pret, const QJsonObject& extra = {})
{
    return cu({{"id", id}, {"nume", nume}, {"pret_luna", pret}, {"disponibil", true}}, extra);
}

// Cameras c1 to cn, all on one device and with no class or subscription, for the cases where only
// the number and the order count.
QJsonArray camere(int n)
{
    QJsonArray r;
    for (int i = 1; i <= n; ++i)
        r << QJsonObject {{"id", u"c%1"_s.arg(i)}, {"nume", u"Camera %1"_s.arg(i)}, {"echip", "NVR"}};
    return r;
}

} // namespace

// The data tables use these enums as column types, which needs them known to the meta-type system.
// The macro specialises a Qt template, so it must stand outside the anonymous namespace and before
// the class.
Q_DECLARE_METATYPE(T::Icon)
Q_DECLARE_METATYPE(planuri::IconButon)

class TestAbonament : public QObject {
    Q_OBJECT
    BackendTest m_b;

private Q_SLOTS:
    // The backend is started once for the whole class and no init() clears it, so the cases that
    // send requests call goleste() themselves before they script replies.
    void initTestCase() { QVERIFY(pornesteBackendulEcranelor(m_b)); }

    // The rows hold results already computed: the functions run while the table is built, and the
    // test itself merely compares the two texts.
    void formatare_data()
    {
        QTest::addColumn<QString>("calculat");
        QTest::addColumn<QString>("asteptat");
        QTest::newRow("lei întreg") << _lei(49) << u"49 lei"_s;
        QTest::newRow("lei zecimale") << _lei(49.5) << u"49,50 lei"_s;
        // Rounded to two decimals, with a decimal comma and no thousands separator.
        QTest::newRow("lei rotunjit, fără separator de mii") << _lei(1234.567) << u"1234,57 lei"_s;
        QTest::newRow("preț cu TVA") << _pret(121, 21, true) << u"121 lei"_s;
        // Prices come with VAT included, and the net one is found by division: 121 / 1.21 = 100, a
        // whole number, so it is written without decimals.
        QTest::newRow("preț fără TVA întreg") << _pret(121, 21, false) << u"100 lei + TVA"_s;
        // 50 / 1.21 = 41.322..., shown as 41,32.
        QTest::newRow("preț fără TVA rotunjit") << _pret(50, 21, false) << u"41,32 lei + TVA"_s;
        // Amounts due keep two decimals even when whole (49,00), unlike the prices above (49).
        QTest::newRow("de plată") << _deplata(12.1) << u"12,10 lei"_s;
        QTest::newRow("de plată întreg") << _deplata(49) << u"49,00 lei"_s;
        QTest::newRow("dată cu oră") << _data(u"2025-03-07 12:00:00"_s) << u"07.03.2025"_s;
        QTest::newRow("dată simplă") << _data(u"2025-12-31"_s) << u"31.12.2025"_s;
        // An empty date and an unreadable one both give an empty text, so a caller can test for
        // emptiness and need not tell the two apart.
        QTest::newRow("dată goală") << _data({}) << QString();
        QTest::newRow("dată greșită") << _data(u"mâine"_s) << QString();
        QTest::newRow("metodă numerar") << texte_abonament::metoda(u"numerar"_s) << u"numerar la tehnicianul Ostrel"_s;
        QTest::newRow("metodă transfer") << texte_abonament::metoda(u"transfer"_s) << u"transfer bancar"_s;
        QTest::newRow("metodă seap") << texte_abonament::metoda(u"seap"_s) << u"SEAP + ordin de plată"_s;
        // A method code that is not known is shown as it came, so a new one from the server still
        // reads as something.
        QTest::newRow("metodă necunoscută") << texte_abonament::metoda(u"op"_s) << u"op"_s;
    }
    void formatare()
    {
        QFETCH(QString, calculat);
        QFETCH(QString, asteptat);
        QCOMPARE(calculat, asteptat);
    }

    // The same price of 50 under several VAT settings. The suffix "(cu TVA)" goes with gross
    // prices; net ones carry "+ TVA" themselves and leave it empty.
    void tva_data()
    {
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("pret50");
        QTest::addColumn<QString>("sufix");
        QTest::newRow("nimic: inclus") << QJsonObject {} << u"50 lei"_s << u"(cu TVA)"_s;
        QTest::newRow("fără tva: 21 %") << QJsonObject {{"tva_inclus", false}} << u"41,32 lei + TVA"_s << QString();
        // 50 / 1.19 = 42.016..., shown as 42,02. In the next row the rate comes as the text "19",
        // is not accepted, and the default of 21 % gives 41,32.
        QTest::newRow("tva 19") << QJsonObject {{"tva_inclus", false}, {"tva", 19}} << u"42,02 lei + TVA"_s << QString();
        QTest::newRow("tva text: 21 %") << QJsonObject {{"tva_inclus", false}, {"tva", "19"}} << u"41,32 lei + TVA"_s
                                        << QString();
        // Prices turn net on an explicit JSON false; the number 0 leaves them gross.
        QTest::newRow("inclus doar fals explicit") << QJsonObject {{"tva_inclus", 0}} << u"50 lei"_s << u"(cu TVA)"_s;
    }
    void tva()
    {
        QFETCH(QJsonObject, raspuns);
        QFETCH(QString, pret50);
        QFETCH(QString, sufix);
        const InfoCloud i = InfoCloud::dinJson(raspuns);
        QCOMPARE(i.pret(50), pret50);
        QCOMPARE(i.sufixTva(), sufix);
    }

    void citire()
    {
        // A reply with valid values next to wrong types, so that one reading covers the defaults,
        // the conversions and the entries that are dropped.
        const QJsonObject r {
            {"abonamente", QJsonArray {sistem({{"proba", true}, {"sursa", "gratuit"}}), "nu", sistem({{"id", "s2"}})}},
            {"sisteme", QJsonArray {QJsonObject {{"id", 2}, {"nume", "Standard"}, {"pret_luna", "49.5"}},
                                    QJsonObject {{"id", "3"}, {"camere_incluse", 16}, {"disponibil", "true"}}}},
            {"pachete", QJsonArray {QJsonObject {{"id", 5}, {"preturi", QJsonObject {{"fhd", 30}, {"4k", "x"}}}}}},
            {"camere", QJsonArray {QJsonObject {{"id", 7}, {"nume", "Poartă"}, {"abonament", 12}}, QJsonObject {{"id", "c2"}}}},
            {"clase", QJsonObject {{"4k", "4K"}, {"qhd", "3–5 MP"}, {"fhd", "până la 2 MP"}, {"8k", "8K"}, {"alt", "Alt"}}},
            {"luni_platite", QJsonObject {{"12", 10}, {"6", "x"}}},
            {"extra_fara_tva", QJsonObject {{"fhd", 10}, {"qhd", "15"}}},
            {"functii", QJsonObject {{"nonstop_permis", true}, {"numere_lpr", 1}}},
        };
        const InfoCloud i = InfoCloud::dinJson(r);
        // The text "nu" among the subscriptions is skipped without spoiling the two around it.
        QCOMPARE(i.abonamente.size(), 2);
        // sistemOrice() accepts the first system subscription, the free trial included, while
        // sistemActiv() passes over that one and finds s2.
        QCOMPARE(i.sistemOrice()->id, QJsonValue(11));
        QCOMPARE(i.sistemActiv()->id, QJsonValue(u"s2"_s));
        QCOMPARE(i.sisteme.size(), 2);
        // A price sent as text is still read as a number, here "49.5".
        QCOMPARE(i.sisteme[0].pretLuna, 49.5);
        // The first plan gives no number of included cameras and gets 8; the second brings its own
        // 16.
        QCOMPARE(i.sisteme[0].camereIncluse, 8);
        QCOMPARE(i.sisteme[1].camereIncluse, 16);
        // "disponibil" must be a real boolean: the text "true" leaves the plan unavailable.
        QVERIFY(!i.sisteme[1].disponibil);
        // Plans are looked up by the text of their id, so the number 2 in the reply is found under
        // "2".
        QCOMPARE(i.plan(u"2"_s)->nume, u"Standard"_s);
        // The "4k" price is not a number and is left out, so that class counts as having no price
        // instead of a price of 0.
        QCOMPARE(i.pachete[0].preturi.size(), 1);
        // Camera ids and the subscription that covers a camera become text whatever their JSON
        // type, which lets 7 and 12 be compared with ids sent as text.
        QCOMPARE(i.camere[0].id, u"7"_s);
        QCOMPARE(i.camere[0].abonament.value_or(u"-"_s), u"12"_s);
        // A camera with no "abonament" keeps an empty optional; the non-stop picker relies on this
        // to tell free cameras from covered ones.
        QVERIFY(!i.camere[1].abonament);
        QStringList clase;
        for (const auto& c : i.clase)
            clase << c.first;
        // fhd, qhd and 4k come first, in seat order, and the other classes follow. The order has
        // to be imposed by the reader: QJsonObject keeps its keys sorted, which would put 4k ahead
        // of fhd.
        QCOMPARE(clase, (QStringList {"fhd", "qhd", "4k", "8k", "alt"}));
        // Twelve months are paid as ten. A discount that is not a number (6) or is missing (3)
        // leaves the full number of months to pay.
        QCOMPARE(i.luniDePlata(12), 10);
        QCOMPARE(i.luniDePlata(6), 6);
        QCOMPARE(i.luniDePlata(3), 3);
        // The extra seat prices are stricter than the plan prices: "15" as text is dropped here,
        // while "49.5" was accepted above.
        QCOMPARE(i.extraFaraTva.keys(), QList<QString>({u"fhd"_s}));
        QVERIFY(i.nonstopPermis && i.numereLpr);
        QVERIFY(!i.poatePlati());
        // "functii" of the wrong type leaves both flags off. This reply also shows that card
        // payment alone is enough to be able to pay, without a list of methods.
        const InfoCloud gol = InfoCloud::dinJson({{"functii", QJsonArray {1}}, {"plata_card", true}});
        QVERIFY(!gol.sistemOrice() && !gol.nonstopPermis && !gol.numereLpr);
        QVERIFY(gol.poatePlati());
        QCOMPARE(gol.tva, 21.0);
    }

    // A feature flag is on for the number 1 or for true; the text "1" and the number 2 leave it
    // off.
    void functii_data()
    {
        QTest::addColumn<QJsonValue>("valoare");
        QTest::addColumn<bool>("numara");
        QTest::newRow("1") << QJsonValue(1) << true;
        QTest::newRow("true") << QJsonValue(true) << true;
        QTest::newRow("\"1\"") << QJsonValue(u"1"_s) << false;
        QTest::newRow("false") << QJsonValue(false) << false;
        QTest::newRow("2") << QJsonValue(2) << false;
    }
    void functii()
    {
        QFETCH(QJsonValue, valoare);
        QFETCH(bool, numara);
        QCOMPARE(InfoCloud::dinJson({{"functii", QJsonObject {{"numere_lpr", valoare}}}}).numereLpr, numara);
    }

    // Each row changes a few fields of the common subscription and gives the whole card expected.
    // "-" in the column of days left stands for an empty optional, and the letters of the last
    // column for the buttons, in a fixed order.
    void stare_data()
    {
        QTest::addColumn<QJsonObject>("ab");
        QTest::addColumn<T::Icon>("icon");
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<QString>("ramas");   // "-": none
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ambra");
        QTest::addColumn<QString>("butoane"); // p(lată) v(erifică) a(nulează) r(eactivează)
        const QString pana = u"07.03.2025"_s;
        // Not yet confirmed and with a payment address: the payment can be continued as well as
        // checked. The next row has no address, so the check alone remains.
        QTest::newRow("neactiv") << sistem({{"stare", "in_asteptare"}, {"url", "https://plata.test/x"}})
                                 << T::Icon::Clepsidra << u"Abonament Standard"_s << u"-"_s
                                 << u"Plata nu e încă confirmată."_s << false << u"pv"_s;
        QTest::newRow("neactiv fără url, probă") << sistem({{"stare", "nou"}, {"sursa", "gratuit"}})
                                                 << T::Icon::Clepsidra << u"Abonament Standard"_s << u"-"_s
                                                 << u"Plata nu e încă confirmată."_s << false << u"v"_s;
        // Renewal is off here too, but the unpaid order wins: the text speaks of the payment and
        // not of a cancellation, while the button to reactivate is still offered.
        QTest::newRow("neplătit") << sistem({{"platit", false}, {"reinnoire", false}, {"plata_metoda", "transfer"},
                                            {"plata_termen", "2025-02-20 23:59:59"}, {"suma", 49.5}})
                                  << T::Icon::Bifa << u"Abonament Standard"_s << u"Mai sunt 9 zile (până la 07.03.2025)"_s
                                  << u"De plătit: 49,50 lei (transfer bancar) până la 20.02.2025. Abonamentul e activ de "
                                     "acum; dacă plata nu ajunge până atunci, se oprește."_s
                                  << true << u"r"_s;
        // One day left has its own wording, and a trial has no buttons since nothing is charged
        // automatically.
        QTest::newRow("probă") << sistem({{"proba", true}, {"sursa", "proba"}, {"zile_ramase", 1}}) << T::Icon::Bifa
                               << u"Abonament Standard"_s << u"Mai este o zi (până la 07.03.2025)"_s
                               << u"Perioadă de probă gratuită până la "_s + pana
                                      + u". Nu se plătește nimic automat; după probă îl poți activa de aici."_s
                               << false << QString();
        // A gift with renewal off is not shown as cancelled and offers no reactivation. Zero days
        // left are still written out, not hidden.
        QTest::newRow("gratuit") << sistem({{"sursa", "gratuit"}, {"reinnoire", false}, {"zile_ramase", 0}})
                                 << T::Icon::Bifa << u"Abonament Standard"_s << u"Mai sunt 0 zile (până la 07.03.2025)"_s
                                 << u"Oferit gratuit de Ostrel până la 07.03.2025."_s << false << QString();
        // The renewal amount and its number of months come from the subscription: 129 lei for 3
        // months, not the plain sum.
        QTest::newRow("se reînnoiește") << sistem({{"suma_reinnoire", 129}, {"luni", 3}}) << T::Icon::Bifa
                                        << u"Abonament Standard"_s << u"Mai sunt 9 zile (până la 07.03.2025)"_s
                                        << u"Se reînnoiește automat pe 07.03.2025: 129 lei pentru încă 3 luni."_s
                                        << false << u"a"_s;
        // This row adds no renewal amount, and the text then gives the subscription's sum of 49
        // lei for one month.
        QTest::newRow("reînnoire o lună din sumă") << sistem({{"sursa", "comanda"}}) << T::Icon::Bifa
                                                   << u"Abonament Standard"_s << u"Mai sunt 9 zile (până la 07.03.2025)"_s
                                                   << u"Se reînnoiește automat pe 07.03.2025: 49 lei pentru încă 1 lună."_s
                                                   << false << u"a"_s;
        // Paid, with renewal off: this is the case that reads as cancelled, in amber and with the
        // button to reactivate.
        QTest::newRow("anulat") << sistem({{"reinnoire", false}}) << T::Icon::Bifa << u"Abonament Standard"_s
                                << u"Mai sunt 9 zile (până la 07.03.2025)"_s
                                << u"Anulat: nu mai ești taxat. Activ până la 07.03.2025."_s << true << u"r"_s;
        // A camera package is titled with its own name and the number of its cameras. The list
        // mixes a text id with a number and both are counted.
        QTest::newRow("pachet non-stop") << sistem({{"tip", "camera"}, {"pachet", "Non-stop 7 zile"},
                                                   {"camere", QJsonArray {"c1", 2}}})
                                         << T::Icon::NorBifa << u"Non-stop 7 zile · 2 camere"_s
                                         << u"Mai sunt 9 zile (până la 07.03.2025)"_s
                                         << u"Se reînnoiește automat pe 07.03.2025: 49 lei pentru încă 1 lună."_s
                                         << false << u"a"_s;
    }
    void stare()
    {
        QFETCH(QJsonObject, ab);
        QFETCH(T::Icon, icon);
        QFETCH(QString, titlu);
        QFETCH(QString, ramas);
        QFETCH(QString, text);
        QFETCH(bool, ambra);
        QFETCH(QString, butoane);
        // The plan id is the text "2", to be matched with the plan of the subscription. Of the two
        // packages one lacks "disponibil", which the count of packages offered below relies on.
        const InfoCloud info = InfoCloud::dinJson(
            {{"sisteme", QJsonArray {QJsonObject {{"id", "2"}, {"beneficii", QJsonArray {"Alerte", "Clipuri 30 de zile"}}}}},
             {"pachete", QJsonArray {QJsonObject {{"id", 2}, {"disponibil", true}}, QJsonObject {{"id", 2}}}}});
        const AbonamentCloud a = InfoCloud::dinJson({{"abonamente", QJsonArray {ab}}}).abonamente.value(0);
        const T c = texte_abonament::cardStare(a, info);
        QCOMPARE(c.icon, icon);
        QCOMPARE(c.titlu, titlu);
        QCOMPARE(c.ramas.value_or(u"-"_s), ramas);
        QCOMPARE(c.stare, text);
        QCOMPARE(c.ambra, ambra);
        // The four button flags are folded into one text so that a row can state them together;
        // the order p, v, a, r must match the one used in the table.
        QString b;
        if (c.continuaPlata)
            b += u'p';
        if (c.verifica)
            b += u'v';
        if (c.anuleaza)
            b += u'a';
        if (c.reactiveaza)
            b += u'r';
        QCOMPARE(b, butoane);
        QCOMPARE(c.ceInclude, !a.camera());
        // The benefits come from the plan found in info through the subscription's plan id; a
        // camera package shows none.
        QCOMPARE(c.beneficii, a.camera() ? QStringList() : QStringList({u"Alerte"_s, u"Clipuri 30 de zile"_s}));
        // The cloud seats belong to a system subscription, and only while it is active. Changing
        // cameras is the counterpart for a camera package, active or not.
        QCOMPARE(c.locuriCloud, a.activ() && !a.camera());
        QCOMPARE(c.schimbaCamere, a.camera());
        // One of the two packages is offered, since the other is not marked as available.
        QCOMPARE(c.adaugaCamere.size(), a.camera() ? 1 : 0);
        QVERIFY(!c.urmator);
    }

    // A change of plan already scheduled adds its own line with the date the present period ends.
    // The empty info also shows that an unknown plan gives no benefits and no failure.
    void urmator()
    {
        const AbonamentCloud a = InfoCloud::dinJson({{"abonamente", QJsonArray {sistem({{"urmator", "Mini"}})}}}).abonamente[0];
        QCOMPARE(texte_abonament::cardStare(a, {}).urmator.value_or(QString()), u"De la 07.03.2025 treci pe Mini."_s);
        QCOMPARE(texte_abonament::cardStare(a, {}).beneficii, QStringList());
        QCOMPARE(texte_abonament::textAnulare(a),
                 u"Nu vei mai fi taxat la următoarea dată (07.03.2025). Rămâne activ până atunci; după aceea alertele și "
                 "clipurile din cloud se opresc, iar înregistrările din cloud se șterg."_s);
    }

    // The card appears for a seat addition that is active and not paid. The last three rows break
    // one of these conditions at a time and expect no card.
    void dePlata_data()
    {
        QTest::addColumn<QJsonObject>("ab");
        QTest::addColumn<QString>("titlu"); // "-": no card
        QTest::addColumn<QString>("linie");
        const QJsonObject locuri {{"tip", "locuri"}, {"stare", "activ"}, {"suma", 24.2}, {"nr_camere", 2}};
        // The term is cut to its first ten characters and not rewritten: "2025-03-31 23:59:59"
        // becomes "2025-03-31", unlike the dates on the status card.
        QTest::newRow("cu termen") << cu(locuri, {{"platit", false}, {"plata_termen", "2025-03-31 23:59:59"}})
                                   << u"De plată: 24,20 lei"_s << u"2 camere adăugate în abonament · termen 2025-03-31"_s;
        // A missing "platit" counts as unpaid. Without a term the line ends after the cameras,
        // with no separator left hanging.
        QTest::newRow("o cameră, fără platit") << cu(locuri, {{"nr_camere", 1}, {"suma", 12}}) << u"De plată: 12,00 lei"_s
                                               << u"1 cameră adăugată în abonament"_s;
        // A term shorter than ten characters is shown whole.
        QTest::newRow("termen scurt") << cu(locuri, {{"plata_termen", "31.03"}}) << u"De plată: 24,20 lei"_s
                                      << u"2 camere adăugate în abonament · termen 31.03"_s;
        QTest::newRow("plătit") << cu(locuri, {{"platit", true}}) << u"-"_s << QString();
        QTest::newRow("neactiv") << cu(locuri, {{"stare", "nou"}}) << u"-"_s << QString();
        QTest::newRow("alt tip") << cu(locuri, {{"tip", "sistem"}}) << u"-"_s << QString();
    }
    void dePlata()
    {
        QFETCH(QJsonObject, ab);
        QFETCH(QString, titlu);
        QFETCH(QString, linie);
        const auto c = texte_abonament::cardDePlata(InfoCloud::dinJson({{"abonamente", QJsonArray {ab}}}).abonamente[0]);
        // A missing card is compared as "-", so rows with and without a card share one check.
        QCOMPARE(c ? c->titlu : u"-"_s, titlu);
        if (c)
            QCOMPARE(c->linie, linie);
    }

    void pretPachet()
    {
        const InfoCloud i = InfoCloud::dinJson({{"tva_inclus", false},
                                                {"clase", QJsonObject {{"fhd", "până la 2 MP"}, {"qhd", "3–5 MP"}, {"4k", "4K"}}},
                                                {"pachete", QJsonArray {QJsonObject {{"preturi", QJsonObject {{"fhd", 121}, {"4k", 50}}}}}}});
        // qhd has no price in the package and is skipped; the others follow the class order. Net
        // prices: 121 / 1.21 = 100 and 50 / 1.21 = 41,32.
        QCOMPARE(texte_abonament::liniePretPachet(i.pachete[0], i),
                 u"până la 2 MP: 100 lei + TVA · 4K: 41,32 lei + TVA / cameră / lună"_s);
    }

    // The chip of a period mentions the months to pay when they are fewer than the months given,
    // while the plan card states the twelve-month figure in either case.
    void perioade_data()
    {
        QTest::addColumn<QJsonObject>("luniPlatite");
        QTest::addColumn<QStringList>("etichete");
        QTest::addColumn<QString>("douasprezece");
        QTest::newRow("12 la preț de 10") << QJsonObject {{"12", 10}} << QStringList {"1 lună", "3 luni", "6 luni", "12 luni · plătești 10"}
                                          << u"12 luni: plătești 10"_s;
        QTest::newRow("fără reduceri") << QJsonObject {} << QStringList {"1 lună", "3 luni", "6 luni", "12 luni"}
                                       << u"12 luni: plătești 12"_s;
        // A fractional number of months is cut, not rounded: 2.9 becomes 2. Twelve paid as twelve
        // is no reduction, so the chip has no addition.
        QTest::newRow("toate, zecimal") << QJsonObject {{"3", 2.9}, {"6", 5}, {"12", 12}}
                                        << QStringList {"1 lună", "3 luni · plătești 2", "6 luni · plătești 5", "12 luni"}
                                        << u"12 luni: plătești 12"_s;
    }
    void perioade()
    {
        QFETCH(QJsonObject, luniPlatite);
        QFETCH(QStringList, etichete);
        QFETCH(QString, douasprezece);
        const InfoCloud i = InfoCloud::dinJson({{"luni_platite", luniPlatite}, {"sisteme", QJsonArray {plan(1, "A", 50)}}});
        QStringList e;
        for (const int m : planuri::perioade)
            e << planuri::eticheta(m, i);
        QCOMPARE(e, etichete);
        QCOMPARE(planuri::cardPlan(i.sisteme[0], i).douasprezece, douasprezece);
    }

    // One plan of 50 lei with 8 cameras included and 10 lei for an extra one, bought on a system
    // with ten cameras, then with five and with none.
    void cumparare()
    {
        InfoCloud i = InfoCloud::dinJson({{"luni_platite", QJsonObject {{"12", 10}}}, {"tva_inclus", false},
                                          {"sisteme", QJsonArray {plan("p8", "Standard", 50, {{"pret_camera_extra", 10}})}},
                                          {"camere", camere(10)}});
        planuri::Cumparare c = planuri::Cumparare::pentru(i.sisteme[0], i);
        // The picker appears when the system has more cameras than the plan includes. The first
        // eight in list order start ticked, so the opening price contains no extras.
        QVERIFY(c.selector);
        QCOMPARE(c.alese, (QStringList {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8"}));
        QCOMPARE(c.lunar(), 50.0);
        QCOMPARE(planuri::titluCumparare(c.plan), u"Abonament Standard"_s);
        QCOMPARE(c.descriere(i), u"41,32 lei + TVA / lună, cu 8 camere cu clipuri în cloud; alertele și istoricul pe toate camerele."_s);
        c.luni = 12;
        // Twelve months are paid as ten: 50 × 10 = 500 gross, and the helper then takes the VAT
        // out.
        QCOMPARE(c.textTotal(i), _pret(500, 21, false));
        c.comuta(u"c9"_s, true);
        c.comuta(u"c10"_s, true);
        // The second tick of c10 must change nothing; a duplicate would make 11 cameras and a
        // monthly price of 80.
        c.comuta(u"c10"_s, true);
        // Ten cameras are two over the eight included: 50 + 2 × 10 = 70.
        QCOMPARE(c.lunar(), 70.0);
        QCOMPARE(c.linieSelector(i), u"Camerele cu clipuri în cloud: 10 (în plus față de 8: 8,26 lei + TVA / cameră / lună)"_s);
        // The total is worked out from the gross sum, 700 / 1.21 = 578,51. Multiplying the rounded
        // 57,85 by ten would give 578,50.
        QCOMPARE(c.linieTotal(i), u"57,85 lei + TVA / lună · total 578,51 lei + TVA"_s);
        // "nr_camere" stays 1 for a plan even with ten cameras chosen; the cameras travel in the
        // list, sent because there was a picker.
        QCOMPARE(c.cerere(), (QJsonObject {{"pachet_id", "p8"}, {"nr_camere", 1}, {"luni", 12},
                                           {"camere", QJsonArray {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9", "c10"}}}));
        c.comuta(u"c1"_s, false);
        QCOMPARE(c.alese.size(), 9);
        // Five cameras: no picker, no `camere`; none: nothing chosen.
        i.camere = i.camere.mid(0, 5);
        planuri::Cumparare cinci = planuri::Cumparare::pentru(i.sisteme[0], i);
        QVERIFY(!cinci.selector);
        QCOMPARE(cinci.alese.size(), 5);
        // Without a picker the request leaves out "camere" altogether, although the five cameras
        // are held as chosen.
        QCOMPARE(cinci.cerere(), (QJsonObject {{"pachet_id", "p8"}, {"nr_camere", 1}, {"luni", 1}}));
        i.camere.clear();
        QVERIFY(planuri::Cumparare::pentru(i.sisteme[0], i).alese.isEmpty());
        i.tvaInclus = true;
        // The purchase made earlier is reused with the changed info: VAT is decided by the info
        // passed at the time of writing the text. With gross prices the suffix stands once, at the
        // end of the line.
        QCOMPARE(cinci.linieTotal(i), u"50 lei / lună · total 50 lei (cu TVA)"_s);
    }

    // One list of plans at 30, 60 and 90 lei, the last not available, seen with no subscription,
    // with a trial, with a free plan, with a paid plan and with no way to pay.
    void sectiune()
    {
        const QJsonArray sisteme {plan("a", "A", 30, {{"beneficii", QJsonArray {"Alerte", "7 zile"}}}),
                                  plan("b", "B", 60, {{"beneficii", QJsonArray {"Alerte", "30 de zile", "AI"}}}),
                                  plan("c", "C", 90, {{"disponibil", false}})};
        // No plan: every plan, to buy.
        InfoCloud i = InfoCloud::dinJson({{"sisteme", sisteme}, {"plata_card", true}});
        planuri::Sectiune s = planuri::sectiune(i);
        QVERIFY(s.alege);
        QCOMPARE(s.toate.size(), 3);
        QCOMPARE(planuri::cardPlan(s.toate[0], i).buton.eticheta, u"Activează"_s);
        QCOMPARE(planuri::cardPlan(s.toate[0], i).buton.icon, planuri::IconButon::Cos);
        // An unavailable plan stays in the list, with its button disabled, instead of being left
        // out.
        QCOMPARE(planuri::cardPlan(s.toate[2], i).buton.eticheta, u"În curând"_s);
        QVERIFY(!planuri::cardPlan(s.toate[2], i).buton.activ);
        QCOMPARE(planuri::cardPlan(s.toate[0], i).subtitlu, u"pe lună cu TVA, tot sistemul"_s);
        // A trial on A, nothing paid: keep A after the trial; B and C are dearer.
        i = InfoCloud::dinJson({{"sisteme", sisteme}, {"plata_card", true},
                                {"abonamente", QJsonArray {sistem({{"pachet", "A"}, {"pachet_id", "a"}, {"proba", true},
                                                                   {"sursa", "proba"}})}}});
        s = planuri::sectiune(i);
        QVERIFY(!s.alege);
        QCOMPARE(s.pastreaza.value_or(QString()), u"Păstrează A după probă"_s);
        QCOMPARE(s.planPastrat->nume, u"A"_s);
        // The plan on trial is not marked as the user's own, because nothing has been paid for it:
        // its button must still let the user activate it.
        const planuri::CardPlan a = planuri::cardPlan(*s.planPastrat, i);
        QVERIFY(!a.alTau);
        QCOMPARE(a.buton.eticheta, u"Activează"_s);
        QVERIFY(a.buton.activ);
        QCOMPARE(s.maiMari.size(), 2);
        const planuri::CardUpgrade u = planuri::cardUpgrade(s.maiMari[0], *i.sistemOrice(), i);
        // The upgrade card lists the benefits the present plan lacks: "Alerte" is in both plans
        // and drops out.
        QCOMPARE(u.beneficiiNoi, (QStringList {"30 de zile", "AI"}));
        // No paid days exist during a trial, so there is nothing to subtract from the price and no
        // note about it.
        QVERIFY(!u.nota);
        // The button shows the difference in monthly price: 60 - 30 = 30.
        QCOMPARE(u.buton.eticheta, u"Upgrade la B · +30 lei / lună"_s);
        QCOMPARE(planuri::cardUpgrade(s.maiMari[1], *i.sistemOrice(), i).buton.eticheta, u"În curând"_s);
        // A free plan says so.
        i.abonamente[0].proba = false;
        // The subscription is edited in place, so the section is computed again from the same
        // plans; the wording follows the source and no longer the trial.
        i.abonamente[0].sursa = u"gratuit"_s;
        QCOMPARE(planuri::sectiune(i).pastreaza.value_or(QString()), u"Păstrează A după perioada gratuită"_s);
        // A paid B: its own card is marked; a change to A; an upgrade notes the days left.
        i = InfoCloud::dinJson({{"sisteme", sisteme}, {"tva_inclus", false},
                                {"metode_plata", QJsonArray {QJsonObject {{"cod", "transfer"}}}},
                                {"abonamente", QJsonArray {sistem({{"pachet", "B"}, {"pachet_id", "b"}})}}});
        s = planuri::sectiune(i);
        QVERIFY(!s.pastreaza);
        // The upgrades are the plans dearer than the present one, so from B there is C alone, even
        // though it is not available.
        QCOMPARE(s.maiMari.size(), 1);
        QVERIFY(planuri::cardPlan(i.sisteme[1], i).alTau);
        QCOMPARE(planuri::cardPlan(i.sisteme[1], i).buton.eticheta, u"Activ"_s);
        QVERIFY(!planuri::cardPlan(i.sisteme[1], i).buton.activ);
        // With a paid plan, the button of another plan changes the subscription instead of buying
        // a second one.
        QCOMPARE(planuri::cardPlan(i.sisteme[0], i).buton.eticheta, u"Treci pe A"_s);
        QCOMPARE(planuri::cardPlan(i.sisteme[0], i).buton.icon, planuri::IconButon::Schimba);
        // Net prices drop "cu TVA" from the subtitle, since the price text already carries "+
        // TVA".
        QCOMPARE(planuri::cardPlan(i.sisteme[0], i).subtitlu, u"pe lună, tot sistemul"_s);
        QCOMPARE(planuri::cardUpgrade(i.sisteme[2], *i.sistemOrice(), i).nota.value_or(QString()),
                 u"Zilele rămase din B (9) se scad din preț."_s);
        // The dearest paid plan: nothing to move up to.
        i.abonamente[0].pachetId = QJsonValue(u"c"_s);
        // The id is held twice, as JSON and as text. The reader fills both from one value, so a
        // change by hand has to keep them in step.
        i.abonamente[0].pachetIdText = u"c"_s;
        QVERIFY(planuri::sectiune(i).maiMari.isEmpty());
        // No way to pay.
        i.metode.clear();
        // This reply did not enable the card either, so clearing the list leaves no way to pay:
        // the buttons turn into an invitation to call and the plan's own is disabled.
        QCOMPARE(planuri::cardPlan(i.sisteme[0], i).buton.eticheta, u"Sună-ne pentru activare"_s);
        QVERIFY(!planuri::cardPlan(i.sisteme[0], i).buton.activ);
        QCOMPARE(planuri::cardUpgrade(i.sisteme[1], *i.sistemOrice(), i).buton.eticheta, u"Sună-ne pentru activare"_s);
    }

    void schimbare()
    {
        const InfoCloud i = InfoCloud::dinJson({{"sisteme", QJsonArray {plan(1, "Mini", 40), plan(2, "Standard", 60), plan(3, "Pro", 90)}},
                                                {"luni_platite", QJsonObject {{"3", 2}}}});
        // The present plan is Standard at 60 lei. Its price decides the direction: Mini at 40 is a
        // step down, Pro at 90 a step up.
        const AbonamentCloud cur = InfoCloud::dinJson({{"abonamente", QJsonArray {sistem({{"pachet_id", 2}})}}}).abonamente[0];
        planuri::Schimbare jos = planuri::Schimbare::pentru(i.sisteme[0], cur, i);
        // A cheaper plan starts when the present period ends, so the button schedules it and the
        // text names that date and the later price.
        QVERIFY(jos.maiIeftin);
        QCOMPARE(jos.titlu(), u"Treci pe Mini"_s);
        QCOMPARE(jos.buton(), u"Programează"_s);
        QCOMPARE(jos.text(i), u"Rămâi pe Standard până la 07.03.2025; de atunci treci pe Mini și plătești prețul lui (40 lei / lună)."_s);
        // The ids keep the JSON type they came with, numbers here, and the method is handed in by
        // the caller because it is chosen later than the plan.
        QCOMPARE(jos.cerere(u"card"_s), (QJsonObject {{"abonament_id", 11}, {"pachet_id", 1}, {"luni", 1}, {"metoda", "card"}}));
        planuri::Schimbare sus = planuri::Schimbare::pentru(i.sisteme[2], cur, i);
        QVERIFY(!sus.maiIeftin);
        QCOMPARE(sus.buton(), u"Continuă"_s);
        // A dearer plan starts at once, and the days left of the present one are taken off its
        // price.
        QCOMPARE(sus.text(i), u"Treci acum. Din preț se scad zilele rămase din Standard (9 zile)."_s);
        sus.luni = 3;
        // Three months are paid as two: 2 × 90 = 180. The deduction appears in words, not as an
        // amount, and is not part of this sum.
        QCOMPARE(sus.textTotal(i), u"180 lei, minus zilele rămase"_s);
    }

    // An empty result covers two situations, no way to pay at all and a list to choose from, so a
    // caller has to tell them apart by whether paying is possible.
    void metode_data()
    {
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("faraDialog"); // "-": none (a dialog when there are methods)
        QTest::newRow("niciuna") << QJsonObject {} << u"-"_s;
        QTest::newRow("doar card") << QJsonObject {{"plata_card", true}} << u"card"_s;
        // Card payment is enabled here as well, but once there is a list the user has to choose,
        // so no method is returned.
        QTest::newRow("listă") << QJsonObject {{"plata_card", true}, {"metode_plata", QJsonArray {QJsonObject {{"cod", "transfer"}}}}}
                               << u"-"_s;
    }
    void metode()
    {
        QFETCH(QJsonObject, raspuns);
        QFETCH(QString, faraDialog);
        QCOMPARE(planuri::metodaFaraDialog(InfoCloud::dinJson(raspuns)).value_or(u"-"_s), faraDialog);
        QCOMPARE(planuri::butonMetoda(u"card"_s), u"Plătește cu cardul"_s);
        QCOMPARE(planuri::butonMetoda(u"transfer"_s), u"Comandă"_s);
    }

    // The replies for one action are used in the order they were scripted, a limit of one use
    // moving on to the next. The requests below must therefore keep this order.
    void cereriPlata()
    {
        QVERIFY(m_b.goleste());
        QVERIFY(m_b.raspunde("cloud_schimba", 200, QJsonObject {{"ok", true}}, {{"ori", 1}}));
        QVERIFY(m_b.raspunde("cloud_schimba", 200, QJsonObject {{"ok", true}, {"url", "https://plata.test/1"}}, {{"ori", 1}}));
        QVERIFY(m_b.raspunde("cloud_cumpara", 200, QJsonObject {{"ok", true}}, {{"ori", 1}}));
        QVERIFY(m_b.raspunde("cloud_cumpara", 402, QJsonObject {{"ok", false}, {"eroare", "Plata nu e posibilă."}}));
        const QJsonObject schimba {{"abonament_id", 11}, {"pachet_id", 1}, {"luni", 1}, {"metoda", "card"}};
        const auto gata = asteaptaSarcina(schimbaPlanul(schimba));
        // A change that needs no payment page gets the default message; when an address comes
        // back, as next, the message stays empty and the address is what to act on.
        QCOMPARE(gata.valoare.mesaj, u"Gata."_s);
        QCOMPARE(gata.valoare.url, QString());
        const auto url = asteaptaSarcina(schimbaPlanul(schimba));
        QCOMPARE(url.valoare.url, u"https://plata.test/1"_s);
        QCOMPARE(url.valoare.mesaj, QString());
        const QJsonObject cumpara {{"pachet_id", 2}, {"nr_camere", 1}, {"luni", 3}, {"metoda", "transfer"}};
        const auto nimic = asteaptaSarcina(cumparaCloud(cumpara));
        QCOMPARE(nimic.eroare, QString());
        // A purchase answered with neither address nor message is a success with both texts empty,
        // and no default message is put in, unlike a change of plan.
        QVERIFY(nimic.valoare.url.isEmpty() && nimic.valoare.mesaj.isEmpty());
        QCOMPARE(asteaptaSarcina(cumparaCloud(cumpara)).eroare, u"Plata nu e posibilă."_s);
        // The bodies go out exactly as built by the caller, the refused purchase included.
        QCOMPARE(m_b.corpuri(u"cloud_schimba"_s), (QJsonArray {schimba, schimba}));
        QCOMPARE(m_b.corpuri(u"cloud_cumpara"_s), (QJsonArray {cumpara, cumpara}));
    }

    void numere_data()
    {
        QTest::addColumn<QString>("numar");
        QTest::addColumn<QString>("eticheta");
        QTest::addColumn<QJsonObject>("cerere"); // empty: nothing sent
        // A number made of spaces gives no request, even with a label filled in.
        QTest::newRow("gol") << u"   "_s << u"Furnizor"_s << QJsonObject {};
        // The number and the label are trimmed, but the case of the letters is kept: "b123abc" is
        // not turned into capitals here.
        QTest::newRow("tăiat, litere păstrate") << u" b123abc "_s << u" Vecin "_s
                                                 << QJsonObject {{"actiune", "adauga"}, {"numar", "b123abc"}, {"lista", "neagra"},
                                                                 {"eticheta", "Vecin"}};
        // An empty label is still sent, as an empty text, and the key is not left out.
        QTest::newRow("fără etichetă") << u"B1"_s << QString()
                                        << QJsonObject {{"actiune", "adauga"}, {"numar", "B1"}, {"lista", "neagra"}, {"eticheta", ""}};
    }
    void numere()
    {
        QFETCH(QString, numar);
        QFETCH(QString, eticheta);
        QFETCH(QJsonObject, cerere);
        // No request is an empty optional, turned here into the empty object that the table uses
        // for "nothing sent".
        QCOMPARE(numere_lpr::adaugare(numar, u"neagra"_s, eticheta).value_or(QJsonObject {}), cerere);
    }

    // Checks the reading of a list with faulty entries, the line shown for an entry, and then the
    // removal request with its reply.
    void numereCitire()
    {
        const RaspunsNumere r = RaspunsNumere::din(
            {{"numere", QJsonArray {QJsonObject {{"id", 4}, {"numar", "B123ABC"}, {"lista", "neagra"}, {"eticheta", "Furnizor"}},
                                    7, QJsonObject {{"id", "x"}, {"numar", 12}, {"lista", "alba"}},
                                    QJsonObject {{"id", 5}, {"numar", "IF1"}, {"lista", "NEAGRA"}, {"eticheta", "Vecin"}}}}});
        // The entry 7 is skipped as it is no object, while the one with a textual id and a numeric
        // plate is kept.
        QCOMPARE(r.numere.size(), 3);
        QCOMPARE(r.info, QString());
        QStringList linii;
        for (const NumarLpr& n : r.numere)
            linii << numere_lpr::linie(n);
        // The black list is recognised by the exact value "neagra"; "NEAGRA" falls to the white
        // list. An entry without a label has no separator after the list name.
        QCOMPARE(linii, (QStringList {"Lista neagră · Furnizor", "Lista albă", "Lista albă · Vecin"}));
        QCOMPARE(r.numere[1].numar, u"12"_s);
        // The id goes back with the JSON type it came in: the number 4 here, the text "a" in the
        // request below.
        QCOMPARE(numere_lpr::stergere(QJsonValue(4)), (QJsonObject {{"actiune", "sterge"}, {"id", 4}}));
        QVERIFY(m_b.goleste());
        QVERIFY(m_b.raspunde("numere", 200, QJsonObject {{"ok", true}, {"info", "Info."}, {"numere", QJsonArray {}}}));
        const auto raspuns = asteaptaSarcina(cereNumere(numere_lpr::stergere(QJsonValue(u"a"_s))));
        QCOMPARE(raspuns.valoare.info, u"Info."_s);
        QCOMPARE(m_b.corpuri(u"numere"_s), (QJsonArray {QJsonObject {{"actiune", "sterge"}, {"id", "a"}}}));
    }

    // Eight seats are included, and the rows vary the classes chosen and the prices known. They
    // settle which cameras count as extras, what these cost and which of the two notes is shown.
    void locuri_data()
    {
        QTest::addColumn<QStringList>("clase");    // of the chosen cameras, in list order
        QTest::addColumn<QJsonObject>("extra");    // `extra_fara_tva`
        QTest::addColumn<QString>("subtitlu");
        QTest::addColumn<QStringList>("inPlus");   // the extras' row subtitles
        QTest::addColumn<bool>("notaCompleta");
        const QJsonObject toate {{"fhd", 10}, {"qhd", 15}, {"4k", 20}};
        const QStringList zeceFhd(10, u"fhd"_s);
        QStringList optSiUnu(8, u"fhd"_s);
        optSiUnu << u"4k"_s;
        // The extra prices come without VAT: 10 × 1.21 = 12.10 for a camera, and 24.20 for the two
        // beyond the eight included.
        QTest::newRow("zece fhd") << zeceFhd << toate << u"10 alese · 8 incluse · 2 în plus: 24,20 lei pe lună"_s
                                  << QStringList {"NVR · până la 2 MP · în plus: 12,10 lei", "NVR · până la 2 MP · în plus: 12,10 lei"}
                                  << true;
        // The dearest classes take the included seats first. The 4K camera is the ninth in the
        // list, yet it is covered, and the extra is an fhd one at 12,10 instead of 24,20.
        QTest::newRow("4K ia un loc inclus") << optSiUnu << toate << u"9 alese · 8 incluse · 1 în plus: 12,10 lei pe lună"_s
                                             << QStringList {"NVR · până la 2 MP · în plus: 12,10 lei"} << true;
        // With no price for 4K the cameras cannot be ranked by price, so the position decides and
        // the ninth becomes the extra. Its row shows no price and it adds 0 to the sum.
        QTest::newRow("4K fără preț, după poziție") << optSiUnu << QJsonObject {{"fhd", 10}, {"qhd", 15}}
                                                    << u"9 alese · 8 incluse · 1 în plus: 0 lei pe lună"_s
                                                    << QStringList {"NVR · 4K · în plus"} << false;
        // Exactly eight cameras: the limit itself is still included, so no extras are mentioned.
        QTest::newRow("în limită") << QStringList(8, u"qhd"_s) << toate << u"8 alese · 8 incluse în abonament"_s
                                   << QStringList {} << true;
        // With no prices at all the subtitle gives the number of extras and leaves the sum out, so
        // that no cost of zero is suggested.
        QTest::newRow("fără prețuri") << zeceFhd << QJsonObject {} << u"10 alese · 8 incluse · 2 în plus"_s
                                      << QStringList {"NVR · până la 2 MP · în plus", "NVR · până la 2 MP · în plus"} << false;
    }
    void locuri()
    {
        QFETCH(QStringList, clase);
        QFETCH(QJsonObject, extra);
        QFETCH(QString, subtitlu);
        QFETCH(QStringList, inPlus);
        QFETCH(bool, notaCompleta);
        QJsonArray cam;
        QJsonArray alese;
        for (int i = 0; i < clase.size(); ++i) {
            cam << QJsonObject {{"id", u"c%1"_s.arg(i)}, {"nume", u"C%1"_s.arg(i)}, {"echip", "NVR"}, {"clasa", clase[i]}};
            alese << u"c%1"_s.arg(i);
        }
        // One more camera that is not among those chosen. It makes the total n + 1 in the line
        // below and gives a camera that must not be marked as extra.
        cam << QJsonObject {{"id", "liber"}, {"echip", "NVR"}, {"clasa", "8k"}};
        const InfoCloud i = InfoCloud::dinJson({{"camere", cam}, {"extra_fara_tva", extra},
                                                {"sisteme", QJsonArray {plan(2, "Standard", 49)}},
                                                {"abonamente", QJsonArray {sistem({{"camere_cloud", alese}})}}});
        const locuri::CamereSistem c = locuri::CamereSistem::pentru(i.abonamente[0], i);
        QCOMPARE(c.incluse, 8);
        QCOMPARE(c.subtitlu(i), subtitlu);
        QStringList r;
        // Walking the cameras of the reply keeps the subtitles in list order, whatever the order
        // in which the extras are held.
        for (const CameraCloud& x : i.camere)
            if (c.extra(i).contains(x.id))
                r << c.subtitluCamera(x, i);
        QCOMPARE(r, inPlus);
        // The class 8k has no label in this reply, and the camera is shown with the label of the
        // lowest class.
        QCOMPARE(c.subtitluCamera(i.camere.last(), i), u"NVR · până la 2 MP"_s);
        // The full note needs a price for all three classes: 10, 15 and 20 with 21 % VAT give
        // 12,10, 18,15 and 24,20. Otherwise a note without amounts takes its place, checked next.
        QCOMPARE(locuri::CamereSistem::nota(i).startsWith(u"O cameră în plus costă pe lună 12,10 lei (până la 2 MP), 18,15 lei (3–5 MP) sau 24,20 lei (4K), cu TVA."_s),
                 notaCompleta);
        if (!notaCompleta)
            QVERIFY(locuri::CamereSistem::nota(i).startsWith(u"Camerele în plus se plătesc după rezoluție;"_s));
        const int n = int(clase.size());
        // For ten cameras this expects "10 din 11 camere (8 incluse, 2 în plus)"; up to eight, the
        // bracket is left out.
        QCOMPARE(locuri::linie(i.abonamente[0], i),
                 u"În cloud: %1 din %2 camere"_s.arg(n).arg(n + 1) + (n > 8 ? u" (8 incluse, %1 în plus)"_s.arg(n - 8) : QString())
                     + u" · alertele și istoricul pe toate"_s);
    }

    // The subscription here has no stored choice of cameras, so the first eight in list order are
    // taken as chosen, both in the picker and in the line on the card.
    void locuriPreselectie()
    {
        const InfoCloud i = InfoCloud::dinJson({{"camere", camere(10)}, {"abonamente", QJsonArray {sistem()}}});
        locuri::CamereSistem c = locuri::CamereSistem::pentru(i.abonamente[0], i);
        QCOMPARE(c.alese, (QStringList {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8"}));
        QCOMPARE(locuri::linie(i.abonamente[0], i), u"În cloud: 8 din 10 camere · alertele și istoricul pe toate"_s);
        c.comuta(u"c10"_s, true);
        c.comuta(u"c1"_s, false);
        // A newly ticked camera goes to the end of the choice, not to its place in the camera
        // list.
        QCOMPARE(c.alese.last(), u"c10"_s);
        QCOMPARE((locuri::Oferta {1, 12.1, 19, 61.1}.titlu()), u"1 cameră în plus"_s);
        // The values are, in order, the extra cameras, the amount due now, the days left and the
        // new monthly total. The amount due is rounded for display: 15.333 becomes 15,33.
        const locuri::Oferta o {3, 15.333, 19, 73.2};
        QCOMPARE(o.titlu(), u"3 camere în plus"_s);
        QCOMPARE(o.dePlataText(), u"15,33 lei"_s);
        QCOMPARE(o.zile(), u"pentru cele 19 zile rămase din abonament, cu TVA"_s);
        QCOMPARE(o.lunar(), u"73,20 lei pe lună"_s);
    }

    // The camera add-on on two devices with free cameras. a3 has no class, qhd has no price in the
    // package, and x is already covered by another subscription.
    void nonstop()
    {
        const QJsonArray cam {QJsonObject {{"id", "a1"}, {"nume", "A1"}, {"echip", "NVR A"}, {"dev", "a"}, {"clasa", "qhd"}, {"rezolutie", "2560×1440"}},
                              QJsonObject {{"id", "b1"}, {"nume", "B1"}, {"echip", "NVR B"}, {"dev", "b"}, {"clasa", "fhd"}},
                              QJsonObject {{"id", "a2"}, {"nume", "A2"}, {"echip", "NVR A"}, {"dev", "a"}, {"clasa", "4k"}},
                              QJsonObject {{"id", "a3"}, {"nume", "A3"}, {"echip", "NVR A"}, {"dev", "a"}},
                              QJsonObject {{"id", "x"}, {"dev", "c"}, {"abonament", 12}}};
        const InfoCloud i = InfoCloud::dinJson({{"camere", cam}, {"luni_platite", QJsonObject {{"12", 10}}},
                                                {"clase", QJsonObject {{"fhd", "până la 2 MP"}, {"qhd", "3–5 MP"}, {"4k", "4K"}}},
                                                {"pachete", QJsonArray {QJsonObject {{"id", 21}, {"nume", "Non-stop"},
                                                                                     {"preturi", QJsonObject {{"fhd", 30}, {"4k", 50}}}}}}});
        locuri::Nonstop n = locuri::Nonstop::pentru(i.pachete[0], i);
        QCOMPARE(n.titlu(), u"Non-stop: alege camerele"_s);
        QCOMPARE(n.subtitlu(i), u"Prețul pe cameră depinde de rezoluția ei: până la 2 MP 30 lei · 4K 50 lei / lună"_s);
        // The covered camera x is left out, and with it its device c, which has no other camera.
        // The devices follow the order in which their free cameras first appear.
        QCOMPARE(n.libere.size(), 4);
        QCOMPARE(n.dispozitive(), (QStringList {"a", "b"}));
        QCOMPARE(locuri::pretNonstop(n.libere[0], n.pachet), 30.0); // qhd priced as fhd
        // The resolution leads the subtitle when the camera reports one; without it the price
        // stands alone, as for a2 next.
        QCOMPARE(n.subtitluCamera(n.libere[0], i), u"2560×1440 · 30 lei / lună"_s);
        QCOMPARE(n.subtitluCamera(n.libere[2], i), u"50 lei / lună"_s);
        n.comuta(u"a2"_s, true);
        // The state of a device is 0 with none of its cameras ticked, 1 with some and 2 with all
        // of them.
        QCOMPARE(n.stare(u"a"_s), 1);
        // From a partly ticked device the toggle fills in the rest; from a full one, further down,
        // it clears them all.
        n.comutaDispozitiv(u"a"_s);
        QCOMPARE(n.stare(u"a"_s), 2);
        QCOMPARE(n.alese.size(), 3);
        n.luni = 12;
        // a1 and a3 are charged as fhd and a2 as 4K: 30 + 50 + 30 = 110 a month. Twelve months are
        // paid as ten, which makes 1100.
        QCOMPARE(n.linieTotal(i), u"3 camere · 110 lei / lună · total 1100 lei (cu TVA)"_s);
        // Here "nr_camere" is the real number of cameras, unlike the fixed 1 of a plan. The ids
        // come in list order although a2 was ticked first.
        QCOMPARE(n.cerere(), (QJsonObject {{"pachet_id", 21}, {"nr_camere", 3}, {"luni", 12}, {"camere", QJsonArray {"a1", "a2", "a3"}}}));
        n.comutaDispozitiv(u"a"_s);
        QCOMPARE(n.stare(u"a"_s), 0);
        QVERIFY(n.alese.isEmpty());
        // Every camera covered: nothing free.
        const InfoCloud acoperite = InfoCloud::dinJson({{"camere", QJsonArray {cam[4]}}, {"pachete", i.pachete.isEmpty() ? QJsonArray {} : QJsonArray {QJsonObject {{"id", 21}}}}});
        QVERIFY(locuri::Nonstop::pentru(acoperite.pachete[0], acoperite).libere.isEmpty());
    }

    // Changing the cameras of a package moves seats already paid for, so the number chosen may not
    // go over the package's "nr_camere".
    void schimbaCamere()
    {
        const QJsonArray cam {QJsonObject {{"id", "a"}, {"echip", "NVR"}, {"abonament", 12}}, QJsonObject {{"id", "b"}, {"abonament", 12}},
                              QJsonObject {{"id", "c"}}, QJsonObject {{"id", "d"}, {"abonament", 99}}};
        const InfoCloud i = InfoCloud::dinJson({{"camere", cam},
                                                {"abonamente", QJsonArray {sistem({{"id", 12}, {"tip", "camera"}, {"pachet", "Non-stop 7 zile"},
                                                                                   {"nr_camere", 2}, {"camere", QJsonArray {"a", "b"}}})}}});
        locuri::SchimbaCamere s = locuri::SchimbaCamere::pentru(i.abonamente[0], i);
        QCOMPARE(s.titlu(i.abonamente[0]), u"Camerele din „Non-stop 7 zile”"_s);
        // The candidates are the package's own cameras and the free one; d belongs to subscription
        // 99 and cannot be taken from it.
        QCOMPARE(s.candidati.size(), 3);
        QCOMPARE(s.subtitlu(), u"2 din 2"_s);
        s.comuta(u"c"_s, true);
        // Both seats are taken, so ticking a third camera does nothing. One has to be unticked
        // first, as the next lines do.
        QCOMPARE(s.alese, (QStringList {"a", "b"}));
        s.comuta(u"a"_s, false);
        s.comuta(u"c"_s, true);
        QCOMPARE(s.alese, (QStringList {"b", "c"}));
    }

    // The same request is used twice: first without a method, to ask the price, then with one, to
    // order. The replies are scripted in that order.
    void cereriLocuri()
    {
        QVERIFY(m_b.goleste());
        QVERIFY(m_b.raspunde("abonament_camere", 200,
                             QJsonObject {{"ok", true}, {"oferta", QJsonObject {{"camere_in_plus", 2}, {"de_plata", "15.33"}, {"zile_ramase", 19}}}},
                             {{"ori", 1}}));
        QVERIFY(m_b.raspunde("abonament_camere", 200, QJsonObject {{"ok", true}, {"aplicat", true}, {"oferta", "nu"}, {"url", "https://p/1"}}));
        QVERIFY(m_b.raspunde("cloud_camere", 200, QJsonObject {{"ok", true}, {"mesaj", "Am schimbat."}}));
        const auto pret = asteaptaSarcina(cereLocuri(QJsonValue(11), {u"c2"_s, u"c1"_s}, std::nullopt));
        QVERIFY(pret.valoare.oferta);
        // The amount is accepted as text, "15.33". The monthly total missing from the reply reads
        // as 0 and does not void the offer.
        QCOMPARE(pret.valoare.oferta->dePlata, 15.33);
        QCOMPARE(pret.valoare.oferta->lunarTotal, 0.0);
        QVERIFY(!pret.valoare.aplicat);
        const auto confirmat = asteaptaSarcina(cereLocuri(QJsonValue(11), {u"c2"_s, u"c1"_s}, u"card"_s));
        // An offer that is not an object is treated as absent, and the rest of the reply, the
        // applied flag and the address, is still read.
        QVERIFY(confirmat.valoare.aplicat && !confirmat.valoare.oferta);
        QCOMPARE(confirmat.valoare.url, u"https://p/1"_s);
        QCOMPARE(asteaptaSarcina(schimbaCamerele(QJsonValue(12), {u"b"_s})).valoare, u"Am schimbat."_s);
        // "doar_pret" and "metoda" replace each other: without a method the server is asked for a
        // price alone, and with one the first key must be gone. The cameras keep the order given
        // by the caller.
        QCOMPARE(m_b.corpuri(u"abonament_camere"_s),
                 (QJsonArray {QJsonObject {{"abonament_id", 11}, {"camere", QJsonArray {"c2", "c1"}}, {"doar_pret", true}},
                              QJsonObject {{"abonament_id", 11}, {"camere", QJsonArray {"c2", "c1"}}, {"metoda", "card"}}}));
        QCOMPARE(m_b.corpuri(u"cloud_camere"_s), (QJsonArray {QJsonObject {{"abonament_id", 12}, {"camere", QJsonArray {"b"}}}}));
    }

    // Reading the account and stopping or resuming the renewal, on success and on refusal. The
    // last reply of each action has no limit of uses and would answer further requests too.
    void cereri()
    {
        QVERIFY(m_b.goleste());
        QVERIFY(m_b.raspunde("cloud_info", 200, QJsonObject {{"ok", true}, {"abonamente", QJsonArray {sistem()}}}, {{"ori", 1}}));
        QVERIFY(m_b.raspunde("cloud_info", 500, QJsonObject {{"ok", false}, {"eroare", "Indisponibil."}}));
        QVERIFY(m_b.raspunde("cloud_anuleaza", 200, QJsonObject {{"ok", true}, {"mesaj", "Reînnoirea e oprită."}}, {{"ori", 1}}));
        QVERIFY(m_b.raspunde("cloud_anuleaza", 200, QJsonObject {{"ok", true}}, {{"ori", 1}}));
        QVERIFY(m_b.raspunde("cloud_anuleaza", 409, QJsonObject {{"ok", false}, {"eroare", "Nu se poate."}}));
        const auto info = asteaptaSarcina(citesteInfoCloud());
        QCOMPARE(info.eroare, QString());
        QCOMPARE(info.valoare.abonamente.value(0).pachet, u"Standard"_s);
        // The server's error text reaches the caller unchanged, and no exception leaves the task
        // helper.
        QCOMPARE(asteaptaSarcina(citesteInfoCloud()).eroare, u"Indisponibil."_s);
        const auto anulat = asteaptaSarcina(anuleazaAbonament(QJsonValue(11), false));
        QCOMPARE(anulat.valoare, u"Reînnoirea e oprită."_s);
        const auto reactivat = asteaptaSarcina(anuleazaAbonament(QJsonValue(u"s2"_s), true));
        QCOMPARE(reactivat.eroare, QString());
        // A success without a message gives an empty text and no error, so the caller must judge
        // by eroare and not by an empty value.
        QCOMPARE(reactivat.valoare, QString());
        QCOMPARE(asteaptaSarcina(anuleazaAbonament(QJsonValue(11), false)).eroare, u"Nu se poate."_s);
        QCOMPARE(m_b.corpuri(u"cloud_info"_s), (QJsonArray {QJsonObject {}, QJsonObject {}}));
        // Cancelling and reactivating share one action, told apart by "reactiveaza", which is sent
        // for a reactivation and left out, not sent as false, for a cancellation.
        QCOMPARE(m_b.corpuri(u"cloud_anuleaza"_s),
                 (QJsonArray {QJsonObject {{"abonament_id", 11}}, QJsonObject {{"abonament_id", "s2"}, {"reactiveaza", true}},
                              QJsonObject {{"abonament_id", 11}}}));
    }
};

// The texts and requests need no widgets, so the test runs with a core application and without a
// display.
QTEST_GUILESS_MAIN(TestAbonament)
#include "test_abonament.moc"
