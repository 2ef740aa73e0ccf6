// The equipment inventory's core, as tables on a hand-moved clock: the tree (unknown parents,
// depth, a loop of parents, repeated identifiers), the routers' rules and links, the warranty
// chip, the health summary and the count line; the reader's fields and the replies it refuses;
// and the read against the scripted backend; the maintenance card's amounts and lines, and the
// request for an offer.
#include "backend_folosit.h"
#include "ceas_test.h"
#include "sarcina_test.h"
#include "nucleu/alarme/inventar.h"
#include "nucleu/alarme/mentenanta.h"

#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A default QJsonValue is Null, not Undefined, so item(1) carries "parinte": null and the reader
// has to take null as "no parent". An empty name becomes "E" plus the id, which is what the
// expected rows spell out.
QJsonObject item(int id, const QJsonValue& parinte = {}, const QString& nume = {})
{
    QJsonObject o {{"id", id}, {"nume", nume.isEmpty() ? u"E%1"_s.arg(id) : nume}};
    if (!parinte.isUndefined())
        o.insert("parinte", parinte);
    return o;
}

// The 7200 is the local offset in seconds, UTC + 2 h. A refused reply turns into an empty
// inventory here, so a test sees missing rows instead of a refusal; raspunsuri() checks acceptance
// itself.
Inventar citit(const QJsonArray& ech, const QJsonArray& routere = {})
{
    return inventarDin(QJsonObject {{"echipamente", ech}, {"routere", routere}}, 7200).value_or(Inventar {});
}

// "nume@adancime" for every row shown, in order.
QStringList randuri(const Inventar& inv)
{
    // A row points at its item by position in echipamente, not by id, so two items with the same
    // id still give two distinct rows.
    QStringList r;
    for (const RandInv& x : inv.randuri)
        r << u"%1@%2"_s.arg(inv.echipamente[x.index].nume).arg(x.adancime);
    return r;
}

// An object the reader refuses comes back as a default InvEchip, so the tests fail on its fields
// and not on an empty optional.
InvEchip echip(const QJsonObject& o) { return InvEchip::din(o, 7200).value_or(InvEchip {}); }

// At 10:00 UTC the date is 5 March in zones from UTC-10 to just under UTC+14, so the rows about
// "azi" and yesterday expect the same text on machines across that range.
const QDateTime kAcum(QDate(2026, 3, 5), QTime(10, 0), Qt::UTC);

} // namespace

// Checks the inventory functions in pairs of slots: a _data slot fills the table and the slot of
// the same name runs once per row. Most tests build JSON by hand and call the functions directly;
// citire() and cereMentenanta() go through the scripted backend m_b, which is started once and
// shared. init() runs before each row, and the tests that compare the full list of request bodies
// need the earlier rows' requests gone by then.
class TestInventar : public QObject {
    Q_OBJECT
    BackendTest m_b;

private Q_SLOTS:
    // A failed QVERIFY here makes Qt Test skip the remaining test functions, so nothing runs
    // against a backend that did not start.
    void initTestCase() { QVERIFY(pornesteBackendulEcranelor(m_b)); }
    void init() { QVERIFY(m_b.goleste()); }

    // The expected rows are in depth-first order: an item, then its children with theirs, then the
    // next root, with siblings in list order.
    void arbore_data()
    {
        QTest::addColumn<QJsonArray>("ech");
        QTest::addColumn<QStringList>("randuri");
        // E2 names parent 99, which is not in the list, so it becomes a root instead of being
        // lost. E3 comes before it because E1's children follow E1 directly.
        QTest::newRow("parinte necunoscut: radacina")
            << QJsonArray {item(1), item(2, 99), item(3, 1)} << QStringList {u"E1@0"_s, u"E3@1"_s, u"E2@0"_s};
        // E3 hangs from E2, which hangs from E1, so its depth is 2. It is shown before E4 although
        // both are below E1, because E2's branch is finished first.
        QTest::newRow("nepot la adancimea 2 (32 px)")
            << QJsonArray {item(1), item(2, 1), item(3, 2), item(4, 1)}
            << QStringList {u"E1@0"_s, u"E2@1"_s, u"E3@2"_s, u"E4@1"_s};
        // 5 and 6 name each other, so neither would be reached from a root and both would vanish
        // with E7 below them. Both are made roots, while E7 stays a child of E6 at depth 1.
        QTest::newRow("bucla de doi: amandoi radacini, in ordinea listei")
            << QJsonArray {item(1), item(5, 6), item(6, 5), item(7, 6)}
            << QStringList {u"E1@0"_s, u"E5@0"_s, u"E6@0"_s, u"E7@1"_s};
        // The shortest loop: an item that is its own parent is shown once, as a root.
        QTest::newRow("parinte el insusi") << QJsonArray {item(4, 4)} << QStringList {u"E4@0"_s};
        // Both items with id 1 keep their own row, but the later one owns the id for parent
        // lookup, so E2 comes under "nou".
        QTest::newRow("id repetat: copiii la cel de-al doilea")
            << QJsonArray {item(1, {}, u"vechi"_s), item(1, {}, u"nou"_s), item(2, 1)}
            << QStringList {u"vechi@0"_s, u"nou@0"_s, u"E2@1"_s};
        // The parent 1.7 is cut to 1, so Z goes under E1. Rounding would look for parent 2, find
        // no such item above it, and leave Z at depth 0.
        QTest::newRow("id zecimal trunchiat") << QJsonArray {item(1), QJsonObject {{"id", 2.9}, {"parinte", 1.7}, {"nume", "Z"}}}
                                              << QStringList {u"E1@0"_s, u"Z@1"_s};
        // Entries are dropped one by one: a text id and an array element that is not an object are
        // skipped, and the good item after them is still read.
        QTest::newRow("fara id numeric: lasat deoparte")
            << QJsonArray {QJsonObject {{"id", "3"}, {"nume", "X"}}, QJsonValue(5), item(1)} << QStringList {u"E1@0"_s};
    }
    void arbore()
    {
        QFETCH(QJsonArray, ech);
        QFETCH(QStringList, randuri);
        const Inventar inv = citit(ech);
        // The fetched list hides the helper of the same name, so the helper is called with ::.
        QCOMPARE(::randuri(inv), randuri);
    }

    // Fields of the wrong kind do not make the item refused: the text "da" does not count as
    // online, an empty model adds nothing to the brand, and an unknown warranty word becomes
    // "necunoscuta" even with an end date beside it.
    void campuri()
    {
        const InvEchip e = echip({{"id", 7}, {"tip", "Cameră IP"}, {"brand", "Hik"}, {"model", ""}, {"online", "da"},
                                  {"offline_din", "2026-03-05T07:30:00Z"}, {"instalat", "2024-05-01 12:00"},
                                  {"garantie", "altceva"}, {"garantie_pana", "2027-01-01"}});
        QCOMPARE(e.modelComplet(), u"Hik"_s);
        QCOMPARE(e.icon(), IconInv::camera);
        QVERIFY(!e.online);
        // Times are kept as local wall time in UTC fields. The text with Z is moved by 7200 s,
        // from 07:30 to 09:30, while "instalat" has no zone, counts as local already and stays at
        // 12:00.
        QCOMPARE(e.offlineDin, QDateTime(QDate(2026, 3, 5), QTime(9, 30), Qt::UTC)); // local: UTC + 2 h
        QCOMPARE(e.instalat, QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC));
        QCOMPARE(e.garantie, u"necunoscuta"_s);
        QVERIFY(!e.parinte && !e.router);
        // With both parts present the name is brand and model joined by one space.
        QCOMPARE(echip({{"id", 1}, {"brand", "Rutelo"}, {"model", "X1"}}).modelComplet(), u"Rutelo X1"_s);
    }

    // The icon is picked from words inside the free-text type, so extra words such as "16 canale"
    // do not matter, and "Cameră" and "Camera" must give the same one. A type with no known word
    // falls back to generic.
    void iconuri_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<int>("icon");
        QTest::newRow("router") << "Router 4G" << int(IconInv::router);
        QTest::newRow("nvr") << "NVR 16 canale" << int(IconInv::recorder);
        QTest::newRow("dvr") << "DVR" << int(IconInv::recorder);
        QTest::newRow("camera") << "Cameră" << int(IconInv::camera);
        QTest::newRow("camera fara diacritice") << "Camera dom" << int(IconInv::camera);
        QTest::newRow("hdd") << "HDD 4 TB" << int(IconInv::disc);
        QTest::newRow("alarma") << "Centrală alarmă" << int(IconInv::scut);
        QTest::newRow("acces") << "Terminal acces" << int(IconInv::ecuson);
        QTest::newRow("interfon") << "Interfon video" << int(IconInv::sonerie);
        QTest::newRow("laptop") << "Laptop" << int(IconInv::calculator);
        QTest::newRow("wi-fi") << "Punct Wi-Fi" << int(IconInv::wifi);
        QTest::newRow("switch") << "Switch PoE" << int(IconInv::hub);
        QTest::newRow("altceva") << "UPS" << int(IconInv::generic);
    }
    void iconuri()
    {
        QFETCH(QString, tip);
        QFETCH(int, icon);
        // The enum is compared as int, so a failed row prints both numbers.
        QCOMPARE(int(echip({{"id", 1}, {"tip", tip}}).icon()), icon);
    }

    // An online item behind router 9, whose map is `router`.
    void router_data()
    {
        QTest::addColumn<QJsonObject>("router");
        QTest::addColumn<bool>("problema");
        QTest::addColumn<QStringList>("piese"); // the link row, piece by piece
        QTest::addColumn<int>("bare");          // -1: no meter
        QTest::addColumn<int>("culoareBare");
        QTest::addColumn<bool>("indiciu");
        const QJsonObject baza {{"id", 9}, {"online", true}, {"wan", true}, {"4g", true}};
        // insert() replaces a key that is already there, so {"wan", false} turns off the link that
        // baza has on, while a new key such as "bare" is added.
        const auto cu = [&baza](QJsonObject extra) {
            QJsonObject o = baza;
            for (auto it = extra.begin(); it != extra.end(); ++it)
                o.insert(it.key(), it.value());
            return o;
        };
        // The two pieces for a router with both links up, the start of the expected list in the
        // rows that change the signal alone.
        const QStringList doua {u"Cablu: merge"_s, u"4G: merge"_s};
        // No "bare" key means no meter at all, which differs from a meter at zero. The colour 0 is
        // a filler that router() does not compare when there is no meter.
        QTest::newRow("fara bare: verde") << baza << false << doua << -1 << 0 << false;
        // One bar is weak enough to count as a problem and to show the hint; the next row, with
        // two bars, does neither. The limit lies between them.
        QTest::newRow("o bara") << cu({{"bare", 1}}) << true << (doua + QStringList {u"slab"_s}) << 1
                                << int(CuloareInv::eroare) << true;
        // Operator and network follow the signal word in the same piece, joined by " · ".
        QTest::newRow("doua bare") << cu({{"bare", 2}, {"operator", "Arcon"}, {"retea", "LTE"}}) << false
                                   << (doua + QStringList {u"mediu · Arcon · LTE"_s}) << 2 << int(CuloareInv::ambra) << false;
        // Zero bars is a real reading: the meter is shown, with its own text. The empty operator
        // leaves no separator behind.
        QTest::newRow("zero bare") << cu({{"bare", 0}, {"operator", ""}}) << true << (doua + QStringList {u"foarte slab"_s}) << 0
                                   << int(CuloareInv::eroare) << true;
        // Readings above the scale are held at 4, so 9 is drawn as a full meter.
        QTest::newRow("noua bare") << cu({{"bare", 9}}) << false << (doua + QStringList {u"foarte bun"_s}) << 4
                                   << int(CuloareInv::verde) << false;
        // Without a SIM the meter is hidden, yet the single bar still makes this a problem:
        // probleme() looks at the reading whether or not legaturi() shows it. The next row drops
        // the bar and the problem goes away, so a missing SIM alone is not one.
        QTest::newRow("fara SIM") << cu({{"sim", false}, {"bare", 1}}) << true
                                  << QStringList {u"Cablu: merge"_s, u"4G: fără cartelă SIM"_s} << -1 << 0 << false;
        QTest::newRow("fara SIM, fara bare") << cu({{"sim", false}}) << false
                                             << QStringList {u"Cablu: merge"_s, u"4G: fără cartelă SIM"_s} << -1 << 0 << false;
        // "4g" is true here, but a card waiting for its PIN overrides it: the link counts as not
        // working and is a problem, even with a good signal on the meter.
        QTest::newRow("PIN") << cu({{"sim", "pin"}, {"bare", 3}}) << true
                             << QStringList {u"Cablu: merge"_s, u"4G: cartela cere PIN"_s, u"bun"_s} << 3 << int(CuloareInv::verde)
                             << false;
        // A fallen 4G link hides the meter although "bare" was sent.
        QTest::newRow("4G cazut: fara metru") << cu({{"4g", false}, {"bare", 1}}) << true
                                              << QStringList {u"Cablu: merge"_s, u"4G: căzut"_s} << -1 << 0 << false;
        QTest::newRow("cablu cazut") << cu({{"wan", false}}) << true << QStringList {u"Cablu: căzut"_s, u"4G: merge"_s} << -1 << 0
                                     << false;
        // When the router itself is offline, its fallen cable is not reported as a problem of the
        // item behind it. The links are still listed as they came.
        QTest::newRow("router neatins: nicio problema")
            << cu({{"online", false}, {"wan", false}}) << false << QStringList {u"Cablu: căzut"_s, u"4G: merge"_s} << -1 << 0 << false;
    }
    // Follows one item through the chain used for its row: find its router, ask whether that has a
    // problem, then derive the item's state and the router's link row.
    void router()
    {
        QFETCH(QJsonObject, router);
        QFETCH(bool, problema);
        QFETCH(QStringList, piese);
        QFETCH(int, bare);
        QFETCH(int, culoareBare);
        QFETCH(bool, indiciu);
        const InvEchip e = echip({{"id", 1}, {"router", 9}, {"online", true}});
        // A different id stands before the router and a second 9 after it. Taking the first
        // element or the last match would return another object and fail the comparison below.
        const QList<QJsonObject> routere {QJsonObject {{"id", 8}}, router, QJsonObject {{"id", 9}, {"online", false}}};
        const std::optional<QJsonObject> r = inventar::routerDe(e, routere);
        QCOMPARE(r, router); // the first with that id
        QCOMPARE(inventar::probleme(r), problema);
        CeasTest ceas(kAcum);
        // The router's problem turns the state's colour amber, while the dot stays green and the
        // text stays "online", since the item itself does answer.
        const inventar::StareInv s = inventar::stare(e, problema, ceas);
        QCOMPARE(s.culoare, problema ? CuloareInv::ambra : CuloareInv::verde);
        QCOMPARE(s.punct, CuloareInv::verde);
        QCOMPARE(s.text, u"online"_s);

        // Dereferencing r is fine here because QCOMPARE returns from the test on a mismatch, so r
        // is known to hold the router.
        const inventar::LegaturiRouter l = inventar::legaturi(*r);
        // The pieces are put together in display order: cable, then either the missing SIM text or
        // the 4G state, then the signal. faraSim is tested first because it takes the place of the
        // 4G piece.
        QStringList p;
        if (l.cablu)
            p << l.cablu->eticheta + u": "_s + l.cablu->stare;
        if (l.faraSim)
            p << inventar::textFaraSim;
        else if (l.patruG)
            p << l.patruG->eticheta + u": "_s + l.patruG->stare;
        if (l.bare)
            p << l.eticheta;
        QCOMPARE(p, piese);
        // -1 stands for "no meter", so a missing reading cannot pass for zero bars.
        QCOMPARE(l.bare.value_or(-1), bare);
        if (l.bare)
            QCOMPARE(int(l.culoareBare), culoareBare);
        QCOMPARE(l.indiciu, indiciu);
        // The piece's text alone would not show whether the link is marked as working, so the PIN
        // row checks the flag too.
        if (l.patruG && l.patruG->stare == u"cartela cere PIN")
            QVERIFY(!l.patruG->merge);
    }

    // An item without "online" is not tracked, which is a state of its own: a muted colour, a
    // line-coloured dot and no claim of being offline.
    void stari_data()
    {
        QTest::addColumn<QJsonObject>("o");
        QTest::addColumn<int>("culoare");
        QTest::addColumn<int>("punct");
        QTest::addColumn<QString>("text");
        QTest::newRow("neurmarit") << QJsonObject {{"id", 1}} << int(CuloareInv::mut) << int(CuloareInv::linie) << u"stare necunoscută"_s;
        QTest::newRow("offline fara data") << QJsonObject {{"id", 1}, {"online", false}} << int(CuloareInv::eroare)
                                           << int(CuloareInv::eroare) << u"offline"_s;
        // 07:05 UTC plus 7200 s is 09:05 local on the clock's own day, hence "azi" and the hour.
        QTest::newRow("offline de azi") << QJsonObject {{"id", 1}, {"online", false}, {"offline_din", "2026-03-05T07:05:00Z"}}
                                        << int(CuloareInv::eroare) << int(CuloareInv::eroare) << u"offline din azi, 09:05"_s;
        // Text without a zone is taken as local and not moved, so 09:05 stays; the day before the
        // clock's gets the full date.
        QTest::newRow("offline de ieri") << QJsonObject {{"id", 1}, {"online", false}, {"offline_din", "2026-03-04 09:05"}}
                                         << int(CuloareInv::eroare) << int(CuloareInv::eroare) << u"offline din 04.03.2026 09:05"_s;
    }
    void stari()
    {
        QFETCH(QJsonObject, o);
        QFETCH(int, culoare);
        QFETCH(int, punct);
        QFETCH(QString, text);
        CeasTest ceas(kAcum);
        const inventar::StareInv s = inventar::stare(echip(o), false, ceas);
        QCOMPARE(int(s.culoare), culoare);
        QCOMPARE(int(s.punct), punct);
        QCOMPARE(s.text, text);
    }

    // The present: 5 March 2026, 12:00 local.
    void garantie_data()
    {
        QTest::addColumn<QString>("garantie");
        QTest::addColumn<QDateTime>("pana");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("culoare");
        QTest::addColumn<QString>("detalii");
        // The present is local time in UTC fields, the same form InvEchip keeps, so the two can be
        // subtracted directly.
        const QDateTime acum(QDate(2026, 3, 5), QTime(12, 0), Qt::UTC);
        // 5 March plus 30 days is 4 April. At 30 days left the chip turns amber and gains "ultima
        // lună"; the details text does not mention it.
        QTest::newRow("30 de zile") << "activa" << acum.addDays(30) << u"Garanție până la 04.04.2026 · ultima lună"_s
                                    << int(CuloareInv::ambra) << u"activă, până la 04.04.2026"_s;
        QTest::newRow("31 de zile") << "activa" << acum.addDays(31) << u"Garanție până la 05.04.2026"_s << int(CuloareInv::verde)
                                    << u"activă, până la 05.04.2026"_s;
        // One second short of 31 days is still 30 whole days, so this counts as the last month
        // although the printed date, 05.04.2026, is the same as in the green row above.
        QTest::newRow("31 de zile fara o secunda") << "activa" << acum.addDays(31).addSecs(-1)
                                                   << u"Garanție până la 05.04.2026 · ultima lună"_s << int(CuloareInv::ambra)
                                                   << u"activă, până la 05.04.2026"_s;
        // The end date overrules the word: "activa" with an end in the past is shown as expired.
        QTest::newRow("activa terminata ieri") << "activa" << acum.addDays(-1) << u"Garanție expirată din 04.03.2026"_s
                                               << int(CuloareInv::eroare) << u"expirată din 04.03.2026"_s;
        QTest::newRow("expirata") << "expirata" << QDateTime(QDate(2025, 1, 2), QTime(0, 0), Qt::UTC)
                                  << u"Garanție expirată din 02.01.2025"_s << int(CuloareInv::eroare) << u"expirată din 02.01.2025"_s;
        // Without an end date neither "activa" nor "expirata" can be dated, so both are shown as
        // unknown, here and in the next row.
        QTest::newRow("activa fara sfarsit") << "activa" << QDateTime() << u"Garanție: necunoscută"_s << int(CuloareInv::mut)
                                             << u"necunoscută"_s;
        QTest::newRow("expirata fara sfarsit") << "expirata" << QDateTime() << u"Garanție: necunoscută"_s << int(CuloareInv::mut)
                                               << u"necunoscută"_s;
        // A good end date does not rescue an unknown word: the state stays unknown and the date is
        // not shown.
        QTest::newRow("necunoscuta cu sfarsit") << "oricare" << acum.addDays(90) << u"Garanție: necunoscută"_s
                                                << int(CuloareInv::mut) << u"necunoscută"_s;
    }
    void garantie()
    {
        QFETCH(QString, garantie);
        QFETCH(QDateTime, pana);
        QFETCH(QString, text);
        QFETCH(int, culoare);
        QFETCH(QString, detalii);
        QJsonObject o {{"id", 1}, {"garantie", garantie}};
        // An invalid date means the key is left out. The text is written without a zone so that
        // the reader does not move it: with a Z it would gain two hours, and the row one second
        // short of 31 days would pass the limit.
        if (pana.isValid())
            o.insert("garantie_pana", pana.toString(u"yyyy-MM-dd HH:mm:ss"_s));
        const InvEchip e = echip(o);
        const QDateTime acum(QDate(2026, 3, 5), QTime(12, 0), Qt::UTC);
        // The extra parentheses keep the comma inside the braces from being split into macro
        // arguments.
        QCOMPARE(inventar::garantie(e, acum), (inventar::ChipInv {text, CuloareInv(culoare)}));
        QCOMPARE(inventar::garantieDetalii(e, acum), detalii);
    }

    void sanatateSiNumar_data()
    {
        QTest::addColumn<QJsonArray>("ech");
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("numar");
        // Passing {} for online gives JSON null, not a missing key, and such an item is untracked:
        // it counts in the total but not in "din N online".
        const auto e = [](int id, const QJsonValue& online, const QString& garantie = {}) {
            QJsonObject o {{"id", id}, {"nume", u"E%1"_s.arg(id)}};
            if (!online.isUndefined())
                o.insert("online", online);
            if (!garantie.isEmpty())
                o.insert("garantie", garantie);
            return QJsonValue(o);
        };
        // E3 is untracked, so the total is 3 while the online share is 2 of 2.
        QTest::newRow("totul bine") << QJsonArray {e(1, true), e(2, true), e(3, {})} << u"Sănătate: totul e în regulă"_s
                                    << u"2 din 2 echipamente urmărite sunt online."_s << u"3 echipamente · 2 din 2 online"_s;
        QTest::newRow("un lucru") << QJsonArray {e(1, true), e(2, false)} << u"Sănătate: un lucru de rezolvat"_s
                                  << u"E2: fără internet sau fără curent."_s << u"2 echipamente · 1 din 2 online"_s;
        // Items 1, 2, 4 and 5 are offline: three are named and the fourth becomes "și încă 1".
        // E5's expired warranty shows in the count line but does not raise the 4 things to solve.
        QTest::newRow("patru offline")
            << QJsonArray {e(1, false), e(2, false), e(3, true), e(4, false), e(5, false, u"expirata"_s)}
            << u"Sănătate: 4 lucruri de rezolvat"_s << u"E1, E2, E4 și încă 1: fără internet sau fără curent."_s
            << u"5 echipamente · 1 din 5 online · 1 cu garanția expirată"_s;
        // With exactly three offline all are named and no remainder is added. E4 is untracked, so
        // it is left out of "0 din 3", but its expired warranty still counts, giving 2.
        QTest::newRow("trei offline") << QJsonArray {e(1, false), e(2, false), e(3, false, u"expirata"_s), e(4, {}, u"expirata"_s)}
                                      << u"Sănătate: 3 lucruri de rezolvat"_s << u"E1, E2, E3: fără internet sau fără curent."_s
                                      << u"4 echipamente · 0 din 3 online · 2 cu garanția expirată"_s;
        // An empty list reads as healthy, and the count line shrinks to the bare heading with no
        // zeros.
        QTest::newRow("gol") << QJsonArray {} << u"Sănătate: totul e în regulă"_s << u"0 din 0 echipamente urmărite sunt online."_s
                             << u"Echipamente"_s;
    }
    void sanatateSiNumar()
    {
        QFETCH(QJsonArray, ech);
        QFETCH(QString, titlu);
        QFETCH(QString, text);
        QFETCH(QString, numar);
        const Inventar inv = citit(ech);
        const inventar::Sanatate s = inventar::sanatate(inv.echipamente);
        QCOMPARE(s.titlu, titlu);
        QCOMPARE(s.text, text);
        QCOMPARE(inventar::linieNumar(inv.echipamente), numar);
    }

    // Items of a loop are counted, and shown.
    void buclaNumarata()
    {
        const Inventar inv = citit({item(5, 6), item(6, 5)});
        // item() sends no "online", so neither item is tracked and the share is 0 of 0.
        QCOMPARE(inventar::linieNumar(inv.echipamente), u"2 echipamente · 0 din 0 online"_s);
        QCOMPARE(inv.randuri.size(), 2);
    }

    // A part that is absent or null is accepted as empty; a part of the wrong JSON type refuses
    // the whole reply. This is stricter than for single items, which are skipped when bad.
    void raspunsuri_data()
    {
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<bool>("bun");
        QTest::newRow("gol") << QJsonObject {} << true;
        QTest::newRow("echipamente text") << QJsonObject {{"echipamente", "x"}} << false;
        QTest::newRow("routere obiect") << QJsonObject {{"routere", QJsonObject {}}} << false;
        QTest::newRow("mentenanta lista") << QJsonObject {{"mentenanta", QJsonArray {}}} << false;
        QTest::newRow("null peste tot") << QJsonObject {{"echipamente", QJsonValue::Null}, {"mentenanta", QJsonValue::Null}} << true;
    }
    void raspunsuri()
    {
        QFETCH(QJsonObject, raspuns);
        QFETCH(bool, bun);
        // The offset can be 0 because no row holds a time.
        QCOMPARE(inventarDin(raspuns, 0).has_value(), bun);
    }

    // The read: "inventar" with no keys; the maintenance object, routers and flag as they came; a
    // reply of another form is an ApiError of code 0.
    void citire()
    {
        // Kept as a separate object so the test can check that the reader passes it on unchanged.
        // In the reply below, the bare 4 among the routers is not an object and is dropped.
        const QJsonObject men {{"are", true}, {"numar", "M-12"}};
        QVERIFY(m_b.raspunde(u"inventar"_s, 200,
                             QJsonObject {{"ok", true}, {"echipamente", QJsonArray {item(1), item(2, 1)}},
                                          {"routere", QJsonArray {QJsonObject {{"id", 3}}, 4}}, {"mentenanta", men},
                                          {"fara_client", true}},
                             QJsonObject {{"ori", 1}}));
        const Iesire<Inventar> r = asteaptaSarcina(citesteInventar(7200));
        QCOMPARE(r.eroare, QString());
        const Inventar& inv = r.valoare;
        // Checked before the second read below, which would add another request body to the list.
        QCOMPARE(m_b.corpuri(u"inventar"_s), (QJsonArray {QJsonObject {}}));
        QCOMPARE(randuri(inv), (QStringList {u"E1@0"_s, u"E2@1"_s}));
        QCOMPARE(inv.routere, (QList<QJsonObject> {QJsonObject {{"id", 3}}}));
        QCOMPARE(inv.mentenanta, men);
        QVERIFY(inv.faraClient);

        // Status 200 and "ok": true are not enough: the reply is still refused for its form, and
        // the user gets the general message.
        QVERIFY(m_b.raspunde(u"inventar"_s, 200, QJsonObject {{"ok", true}, {"echipamente", 5}}));
        QCOMPARE(asteaptaSarcina(citesteInventar(7200)).eroare, u"Răspuns neașteptat de la server."_s);
    }

    // Amounts use a dot between thousands and a comma before two decimals. Only JSON numbers are
    // accepted; the text "12" is not parsed and gives nothing.
    void lei_data()
    {
        QTest::addColumn<QJsonValue>("valoare");
        QTest::addColumn<QString>("text"); // "-": nothing
        QTest::newRow("1234.5") << QJsonValue(1234.5) << u"1.234,50"_s;
        QTest::newRow("99") << QJsonValue(99) << u"99,00"_s;
        QTest::newRow("1000") << QJsonValue(1000) << u"1.000,00"_s;
        QTest::newRow("1234567.891") << QJsonValue(1234567.891) << u"1.234.567,89"_s;
        QTest::newRow("-1234.5") << QJsonValue(-1234.5) << u"-1.234,50"_s;
        // The minus must not count as a digit when grouping, or -999 would get a dot right after
        // the sign.
        QTest::newRow("-999") << QJsonValue(-999) << u"-999,00"_s;
        QTest::newRow("0") << QJsonValue(0) << u"0,00"_s;
        // This rounds to zero, and the sign goes with it, so no "-0,00" appears.
        QTest::newRow("-0.001: fara semn") << QJsonValue(-0.001) << u"0,00"_s;
        // Rounding comes before grouping: 999.999 becomes 1000.00 and needs a dot that its whole
        // part, 999, would not have had.
        QTest::newRow("rotunjit in sus") << QJsonValue(999.999) << u"1.000,00"_s;
        QTest::newRow("text") << QJsonValue(u"12"_s) << u"-"_s;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << u"-"_s;
        QTest::newRow("bool") << QJsonValue(true) << u"-"_s;
    }
    void lei()
    {
        QFETCH(QJsonValue, valoare);
        QFETCH(QString, text);
        QCOMPARE(_lei(valoare).value_or(u"-"_s), text);
    }

    // An active contract gives up to two lines, validity and then invoice; an inactive one gives
    // the expiry, if known, and then the offer with its button.
    void cardMentenanta_data()
    {
        QTest::addColumn<QJsonObject>("m");
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<QStringList>("linii");
        QTest::addColumn<bool>("buton");
        const QString activ = titluMentenantaActiva, inactiv = titluFaraMentenanta;
        const QJsonObject factura {{"are", true}, {"facturare_urmatoare", "2026-02-01 00:00:00"}, {"valoare", 1234.5}};
        // The object is taken by value, so each row changes its own copy and factura stays as it
        // was for the next.
        const auto cu = [](QJsonObject o, const QJsonObject& extra) {
            for (auto it = extra.begin(); it != extra.end(); ++it)
                o.insert(it.key(), it.value());
            return o;
        };
        const QString linieFactura = u"Următoarea facturare: 01.02.2026 · 1.234,50 lei + TVA"_s;
        // With no "perioada" the period is 12 months, and a numeric "valoare_tva" adds the amount
        // with VAT in brackets.
        QTest::newRow("factura cu si fara TVA, 12 luni implicit")
            << cu(factura, {{"valoare_tva", 1469.06}}) << activ
            << QStringList {u"Următoarea facturare: 01.02.2026 · 1.234,50 lei + TVA (1.469,06 lei cu TVA) pentru 12 luni"_s} << false;
        QTest::newRow("totul, in ordine")
            << cu(factura, {{"pana_la", "2026-12-31T00:00:00Z"}, {"numar", "MNT-7"}, {"perioada", "3 luni"}}) << activ
            << QStringList {u"Valabil până la 31.12.2026 · contract nr. MNT-7"_s, linieFactura + u" pentru 3 luni"_s} << false;
        // The invoice date "x" cannot be read, which counts as no invoice planned, so
        // textFaraFacturi is shown.
        QTest::newRow("numar gol: fara parte de numar")
            << QJsonObject {{"are", true}, {"pana_la", "2026-12-31"}, {"numar", ""}, {"facturare_urmatoare", "x"}} << activ
            << QStringList {u"Valabil până la 31.12.2026"_s, textFaraFacturi} << false;
        // A contract number sent as a JSON number is written out as text, not dropped.
        QTest::newRow("numar numeric")
            << QJsonObject {{"are", true}, {"pana_la", "2026-12-31"}, {"numar", 147}} << activ
            << QStringList {u"Valabil până la 31.12.2026 · contract nr. 147"_s, textFaraFacturi} << false;
        QTest::newRow("numar null")
            << QJsonObject {{"are", true}, {"pana_la", "2026-12-31"}, {"numar", QJsonValue::Null}} << activ
            << QStringList {u"Valabil până la 31.12.2026"_s, textFaraFacturi} << false;
        // The contract number is part of the validity line, so without "pana_la" it is not shown
        // either.
        QTest::newRow("activ fara pana_la: fara valabilitate")
            << QJsonObject {{"are", true}, {"numar", "M-1"}} << activ << QStringList {textFaraFacturi} << false;
        // Here an invoice date is known, so textFaraFacturi would be wrong; without an amount the
        // line is left out altogether.
        QTest::newRow("factura fara valoare: nicio linie de factura")
            << QJsonObject {{"are", true}, {"facturare_urmatoare", "2026-02-01"}} << activ << QStringList {} << false;
        QTest::newRow("valoare text: linia ascunsa") << cu(factura, {{"valoare", "12"}}) << activ << QStringList {} << false;
        // A VAT amount of the wrong type hides the whole line, while null, in the next row, counts
        // as not sent and drops just the brackets.
        QTest::newRow("valoare_tva text: linia ascunsa") << cu(factura, {{"valoare_tva", "1469"}}) << activ << QStringList {} << false;
        QTest::newRow("valoare_tva null: fara TVA") << cu(factura, {{"valoare_tva", QJsonValue::Null}}) << activ
                                                    << QStringList {linieFactura + u" pentru 12 luni"_s} << false;
        // Only the boolean true makes the contract active; the text "true" does not.
        QTest::newRow("are \"true\" ca text: inactiv")
            << QJsonObject {{"are", "true"}} << inactiv << QStringList {textOfertaMentenanta} << true;
        // An expired contract shows its end date, but its number and amount are ignored.
        QTest::newRow("inactiv cu pana_la: expirarea inaintea ofertei")
            << QJsonObject {{"are", false}, {"pana_la", "2025-11-30 00:00:00"}, {"numar", "M-1"}, {"valoare", 5}} << inactiv
            << QStringList {u"Contractul anterior a expirat la 30.11.2025."_s, textOfertaMentenanta} << true;
        // The date is not in a form the reader knows, so the expiry line is left out and the offer
        // still stands.
        QTest::newRow("inactiv, data ilizibila") << QJsonObject {{"are", false}, {"pana_la", "30.11.2025"}} << inactiv
                                                 << QStringList {textOfertaMentenanta} << true;
        QTest::newRow("obiect gol") << QJsonObject {} << inactiv << QStringList {textOfertaMentenanta} << true;
    }
    void cardMentenanta()
    {
        QFETCH(QJsonObject, m);
        QFETCH(QString, titlu);
        QFETCH(QStringList, linii);
        QFETCH(bool, buton);
        // The slot hides the function of the same name, so :: is needed to reach the one under
        // test.
        const CardMentenanta c = ::cardMentenanta(m);
        QCOMPARE(c.titlu, titlu);
        QCOMPARE(c.linii, linii);
        QCOMPARE(c.buton, buton);
        // The button and an active contract exclude each other, so one column covers both fields.
        QCOMPARE(c.activ, !buton);
    }

    // The request: the message trimmed (blanks only: ""), the reply's text or the default one,
    // a refusal as the backend's text.
    void cereMentenanta_data()
    {
        QTest::addColumn<QString>("camp");
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("trimis");
        QTest::addColumn<QString>("arata");
        QTest::addColumn<QString>("eroare");
        QTest::newRow("doar spatii") << u"  \n\t "_s << QJsonObject {{"ok", true}} << u""_s << u"Cererea a fost trimisă."_s << QString();
        QTest::newRow("taiat, mesajul raspunsului")
            << u"  NVR și camere\n"_s << QJsonObject {{"ok", true}, {"mesaj", "Te sunăm."}} << u"NVR și camere"_s << u"Te sunăm."_s
            << QString();
        // A "mesaj" that is not text is ignored, and the default confirmation is shown.
        QTest::newRow("mesaj ne-text") << u"x"_s << QJsonObject {{"ok", true}, {"mesaj", 5}} << u"x"_s
                                       << u"Cererea a fost trimisă."_s << QString();
        QTest::newRow("refuz") << u"x"_s << QJsonObject {{"ok", false}, {"eroare", "Prea multe cereri."}} << u"x"_s << QString()
                               << u"Prea multe cereri."_s;
    }
    void cereMentenanta()
    {
        QFETCH(QString, camp);
        QFETCH(QJsonObject, raspuns);
        QFETCH(QString, trimis);
        QFETCH(QString, arata);
        QFETCH(QString, eroare);
        // The status follows the reply's own "ok", so the refusal arrives as an HTTP 400 with its
        // text in the body.
        QVERIFY(m_b.raspunde(u"cere_mentenanta"_s, raspuns.value("ok").toBool() ? 200 : 400, raspuns));
        const Iesire<QString> r = asteaptaSarcina(::cereMentenanta(camp));
        QCOMPARE(r.eroare, eroare);
        // After a refusal the value has no meaning, so it is compared on success alone.
        if (eroare.isEmpty())
            QCOMPARE(r.valoare, arata);
        // Exactly one request must have gone out, with the trimmed message. A message of blanks is
        // still sent, as "", and the refused request is checked as well.
        QCOMPARE(m_b.corpuri(u"cere_mentenanta"_s), (QJsonArray {QJsonObject {{"mesaj", trimis}}}));
    }
};

// Runs under QCoreApplication, so no display is needed. The .moc include follows because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestInventar)
#include "test_inventar.moc"
