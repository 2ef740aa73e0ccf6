// The reader of the backend's "fragmente" reply, as a table of replies: what each entry
// becomes, which entries are skipped alone and which faults make the whole reply unreadable;
// the recordings page's reader, which reads only what that page uses and so refuses far less;
// then the event-only view around an event's second and the rule that keeps or clears a class
// filter on a new day; and the request itself against the scripted backend.
#include "nucleu/inregistrari/fragment.h"
#include "nucleu/modele.h"

#include "backend_folosit.h"
#include "fixturi_json.h"
#include "sarcina_test.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace inregistrari;
using namespace Qt::Literals::StringLiterals;

namespace {

// "de-pana clasa n id foto p1|p2" per interval.
QStringList scris(const QList<Fragment>& f)
{
    // Empty fields still leave their separating spaces, which is why the expected texts hold
    // double and trailing blanks: "5-5  1 0  " has no class, photo or plates.
    QStringList r;
    for (const Fragment& x : f)
        r << u"%1-%2 %3 %4 %5 %6 %7"_s.arg(x.de).arg(x.pana).arg(x.clasa).arg(x.n).arg(x.id).arg(x.foto, x.placute.join(u'|'));
    // The photo and the plates go in through one two-argument arg call, so a percent sign followed
    // by a digit in the photo's name is not taken for the plates' placeholder.
    return r;
}

// An empty list gives an empty string, which the rows for a reply without offline use as their
// expected value.
QString scris(const QList<Interval>& l)
{
    QStringList r;
    for (const Interval& i : l)
        r << u"%1-%2"_s.arg(i.de).arg(i.pana);
    return r.join(u' ');
}

// QMap walks its keys in sorted order, so the text does not depend on the order in the reply: fata
// comes before persoana even when sent after it.
QString scris(const QMap<QString, int>& m)
{
    QStringList r;
    for (auto it = m.begin(); it != m.end(); ++it)
        r << it.key() + u'=' + QString::number(it.value());
    return r.join(u' ');
}

} // namespace

// Most slots come in pairs: Qt Test calls the _data function first and then the test once for each
// row, with the columns fetched by name. Everything but cerere works on values in memory. The two
// readers are given many of the same faulty entries, so a change to one can be checked against
// what the other is expected to do.
class TestFragment : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The replies are written with apostrophes in place of double quotes to keep the literals
    // legible; jsonCuApostrofuri turns them into JSON. Expected times are seconds of the day.
    void intervale_data()
    {
        QTest::addColumn<QByteArray>("raspuns");
        QTest::addColumn<QStringList>("fragmente");
        // 08:00:00 is 8 * 3600 = 28800. The id is above the 32-bit range, so narrowing it to an
        // int anywhere on the way would show here.
        QTest::newRow("toate câmpurile")
            << QByteArray("{'fragmente': [{'de': '2026-03-02 08:00:00', 'pana': '2026-03-02 08:00:40', 'clasa': 'vehicul', "
                          "'n': 3, 'id': 9000000001, 'foto': 'f.jpg', 'placute': ['B 12 ABC', 'CJ 01 XYZ']}]}")
            << QStringList {u"28800-28840 vehicul 3 9000000001 f.jpg B 12 ABC|CJ 01 XYZ"_s};
        // A missing n counts as 1 and a missing id as 0. An interval whose start and end are equal
        // is kept.
        QTest::newRow("valorile lipsă") << QByteArray("{'fragmente': [{'de': '2026-03-02 00:00:05', 'pana': '2026-03-02 00:00:05'}]}")
                                        << QStringList {u"5-5  1 0  "_s};
        QTest::newRow("null ca lipsă")
            << QByteArray("{'fragmente': [{'de': '2026-03-02 00:00:05', 'pana': '2026-03-02 00:00:06', 'clasa': null, 'n': null, "
                          "'id': null, 'foto': null, 'placute': null}]}")
            << QStringList {u"5-6  1 0  "_s};
        // The dates are years apart and still give a 30 s interval, because the date part is not
        // compared with anything. Both T and a space are accepted between date and time.
        QTest::newRow("doar ora contează") << QByteArray("{'fragmente': [{'de': '2020-01-01T10:00:00', 'pana': '2031-12-31 10:00:30'}]}")
                                           << QStringList {u"36000-36030  1 0  "_s};
        // 05:00Z is 07:00 on the camera's clock at +2 h.
        QTest::newRow("ora cu zonă") << QByteArray("{'fragmente': [{'de': '2026-03-02T05:00:00Z', 'pana': '2026-03-02 07:00:10'}]}")
                                     << QStringList {u"25200-25210  1 0  "_s};
        // The reversed entry is dropped alone; the valid one after it must still come through.
        QTest::newRow("sfârșit înainte de început")
            << QByteArray("{'fragmente': [{'de': '2026-03-02 08:00:10', 'pana': '2026-03-02 08:00:09'}, "
                          "{'de': '2026-03-02 09:00:00', 'pana': '2026-03-02 09:00:01', 'clasa': 'persoana'}]}")
            << QStringList {u"32400-32401 persoana 1 0  "_s};
        // With the date ignored, the end reads as second 20 and the start as 86390, so the entry
        // counts as reversed and is dropped, not cut at midnight.
        QTest::newRow("trece de miezul nopții")
            << QByteArray("{'fragmente': [{'de': '2026-03-02 23:59:50', 'pana': '2026-03-03 00:00:20'}]}") << QStringList {};
        // Text that is not a time, a number, a missing start and an hour of 25 each lose their own
        // entry without an exception, unlike the faults in nuSeCiteste.
        QTest::newRow("ore care nu se citesc")
            << QByteArray("{'fragmente': [{'de': 'ieri', 'pana': '2026-03-02 08:00:00'}, {'de': 28800, 'pana': 28801}, "
                          "{'pana': '2026-03-02 08:00:00'}, {'de': '2026-03-02 08:00:00', 'pana': '2026-03-02 25:00:00'}]}")
            << QStringList {};
        // The later interval comes first and stays first: the reader does not sort, so code that
        // needs time order cannot count on it here.
        QTest::newRow("ordinea răspunsului")
            << QByteArray("{'fragmente': [{'de': '2026-03-02 10:00:00', 'pana': '2026-03-02 10:00:01', 'clasa': 'b'}, "
                          "{'de': '2026-03-02 09:00:00', 'pana': '2026-03-02 09:00:01', 'clasa': 'a'}]}")
            << QStringList {u"36000-36001 b 1 0  "_s, u"32400-32401 a 1 0  "_s};
    }
    void intervale()
    {
        QFETCH(QByteArray, raspuns);
        QFETCH(QStringList, fragmente);
        // 7200 is the camera's offset from UTC in seconds. It moves times that carry a zone; those
        // without one are already on the camera's clock, as the other rows show.
        QCOMPARE(scris(citesteFragmente(jsonCuApostrofuri(raspuns), 7200).fragmente), fragmente);
    }

    // Faults that make the whole reply unreadable; the caller keeps what it had.
    void nuSeCiteste_data()
    {
        QTest::addColumn<QByteArray>("raspuns");
        // A valid pair of times, so that in the rows using it the added field is the sole reason
        // for the refusal.
        const QByteArray bun = "'de': '2026-03-02 08:00:00', 'pana': '2026-03-02 08:00:01'";
        QTest::newRow("fără listă") << QByteArray("{'offline': []}");
        QTest::newRow("listă care nu este listă") << QByteArray("{'fragmente': {}}");
        // An entry that is no object refuses the whole reply here, while intervaleZi skips it.
        QTest::newRow("element care nu este obiect") << QByteArray("{'fragmente': [3]}");
        QTest::newRow("n text") << "{'fragmente': [{" + bun + ", 'n': '3'}]}";
        QTest::newRow("n fracționar") << "{'fragmente': [{" + bun + ", 'n': 1.5}]}";
        QTest::newRow("id text") << "{'fragmente': [{" + bun + ", 'id': '77'}]}";
        QTest::newRow("plăcuțe care nu sunt listă") << "{'fragmente': [{" + bun + ", 'placute': 'B 1'}]}";
        // The entry list is valid in this and the following rows, so a fault in offline or numar
        // alone is enough to lose the fragments too.
        QTest::newRow("offline care nu este listă") << QByteArray("{'fragmente': [], 'offline': 5}");
        QTest::newRow("offline fără perechi") << QByteArray("{'fragmente': [], 'offline': [[1]]}");
        QTest::newRow("offline cu text") << QByteArray("{'fragmente': [], 'offline': [['1', 2]]}");
        QTest::newRow("numar care nu este obiect") << QByteArray("{'fragmente': [], 'numar': [1]}");
        QTest::newRow("numar cu text") << QByteArray("{'fragmente': [], 'numar': {'persoana': 'trei'}}");
    }
    void nuSeCiteste()
    {
        QFETCH(QByteArray, raspuns);
        // The row passes when an EroareFormat leaves the reader; a normal return or an unrelated
        // exception fails it.
        QVERIFY_THROWS_EXCEPTION(EroareFormat, citesteFragmente(jsonCuApostrofuri(raspuns), 7200));
    }

    // The recordings page's reader: only `fragmente` and each entry's `de`, `pana`, `clasa`
    // and `placute`; what the strict reader refuses elsewhere in the reply costs nothing here.
    void intervaleZi_data()
    {
        QTest::addColumn<QByteArray>("raspuns");
        QTest::addColumn<QStringList>("fragmente");
        const QByteArray bun = "'de': '2026-03-02 08:00:00', 'pana': '2026-03-02 08:00:01', 'clasa': 'vehicul'";
        // What bun becomes when nothing else is taken from the entry: the defaults n = 1 and id =
        // 0, with no photo or plates.
        const QStringList unul {u"28800-28801 vehicul 1 0  "_s};
        // n, id and foto are present and valid, yet the result keeps their defaults, since this
        // reader does not take them. The plate sent as the number 7 becomes the text "7".
        QTest::newRow("toate câmpurile")
            << QByteArray("{'fragmente': [{'de': '2026-03-02 08:00:00', 'pana': '2026-03-02 08:00:40', 'clasa': 'vehicul', "
                          "'n': 3, 'id': 9000000001, 'foto': 'f.jpg', 'placute': ['B 12 ABC', 7]}]}")
            << QStringList {u"28800-28840 vehicul 1 0  B 12 ABC|7"_s};
        // From here on come faults that the strict reader answers with an exception; each must
        // leave the valid entry as it would be without them.
        QTest::newRow("n text") << "{'fragmente': [{" + bun + ", 'n': '3'}]}" << unul;
        QTest::newRow("n fracționar") << "{'fragmente': [{" + bun + ", 'n': 1.5}]}" << unul;
        QTest::newRow("id text") << "{'fragmente': [{" + bun + ", 'id': '77'}]}" << unul;
        QTest::newRow("foto listă") << "{'fragmente': [{" + bun + ", 'foto': [1]}]}" << unul;
        // Plates that are not a list count as no plates, and the interval itself stays.
        QTest::newRow("plăcuțe care nu sunt listă") << "{'fragmente': [{" + bun + ", 'placute': 'B 1'}]}" << unul;
        // The valid entry stands last, so the row also proves that reading goes on after the
        // skipped ones.
        QTest::newRow("element care nu este obiect") << "{'fragmente': [3, 'x', null, [1], {" + bun + "}]}" << unul;
        QTest::newRow("offline și numar greșite")
            << "{'fragmente': [{" + bun + "}], 'offline': 5, 'numar': {'persoana': 'trei'}, 'cauta': 1}" << unul;
        QTest::newRow("ore care nu se citesc, sfârșit înainte")
            << "{'fragmente': [{'de': 'ieri', 'pana': '2026-03-02 08:00:00'}, {'de': 28800, 'pana': 28801}, "
               "{'de': '2026-03-02 08:00:10', 'pana': '2026-03-02 08:00:09'}, {" + bun + "}]}"
            << unul;
        // 05:00Z is 07:00 on the camera's clock at +2 h.
        QTest::newRow("ora cu zonă") << QByteArray("{'fragmente': [{'de': '2026-03-02T05:00:00Z', 'pana': '2026-03-02 07:00:10'}]}")
                                     << QStringList {u"25200-25210  1 0  "_s};
        // An empty list is a readable day without intervals, to be told apart from a missing list,
        // which throws in intervaleZiNuSeCitesc.
        QTest::newRow("listă goală") << QByteArray("{'fragmente': []}") << QStringList {};
    }
    void intervaleZi()
    {
        QFETCH(QByteArray, raspuns);
        QFETCH(QStringList, fragmente);
        QCOMPARE(scris(citesteIntervaleZi(jsonCuApostrofuri(raspuns), 7200)), fragmente);
    }
    // The one thing this reader insists on is that fragmente is a list. A null there is refused as
    // well, not taken as an empty day, although null fields inside an entry count as missing for
    // the strict reader.
    void intervaleZiNuSeCitesc()
    {
        QVERIFY_THROWS_EXCEPTION(EroareFormat, citesteIntervaleZi(jsonCuApostrofuri("{'offline': []}"), 7200));
        QVERIFY_THROWS_EXCEPTION(EroareFormat, citesteIntervaleZi(jsonCuApostrofuri("{'fragmente': {}}"), 7200));
        QVERIFY_THROWS_EXCEPTION(EroareFormat, citesteIntervaleZi(jsonCuApostrofuri("{'fragmente': null}"), 7200));
    }

    void restulZilei_data()
    {
        QTest::addColumn<QByteArray>("raspuns");
        QTest::addColumn<QString>("offline");
        QTest::addColumn<QString>("numar");
        QTest::addColumn<bool>("istoric");
        QTest::addColumn<bool>("placuta");
        QTest::addColumn<bool>("fata");
        // Defaults for a bare reply: history is on and both searches are off.
        QTest::newRow("lipsă") << QByteArray("{'fragmente': []}") << u""_s << u""_s << true << false << false;
        // Fractions are cut, not rounded: 10.9 becomes 10, 99.5 becomes 99 and 3.7 becomes 3.
        // Elements after the first two of a pair are ignored, and a class counted 0 keeps its
        // place in the map, where filtrulRamane treats it like a missing one.
        QTest::newRow("numere luate ca întregi")
            << QByteArray("{'fragmente': [], 'offline': [[10.9, 99.5, 'x'], [200, 300]], 'numar': {'persoana': 3.7, 'fata': 0}}")
            << u"10-99 200-300"_s << u"fata=0 persoana=3"_s << true << false << false;
        // Nothing but a literal false turns history off; null and 0 in the next rows leave it on.
        QTest::newRow("istoric oprit doar de false") << QByteArray("{'fragmente': [], 'istoric': false}") << u""_s << u""_s << false
                                                     << false << false;
        QTest::newRow("istoric null") << QByteArray("{'fragmente': [], 'istoric': null}") << u""_s << u""_s << true << false
                                      << false;
        QTest::newRow("istoric 0") << QByteArray("{'fragmente': [], 'istoric': 0}") << u""_s << u""_s << true << false << false;
        // Searches follow the opposite rule: they need a literal true, so 1 leaves the face search
        // off.
        QTest::newRow("căutări") << QByteArray("{'fragmente': [], 'cauta': {'placuta': true, 'fata': 1}}") << u""_s << u""_s
                                 << true << true << false;
        // A cauta of the wrong type just leaves both searches off, whereas a numar that is not an
        // object refuses the reply.
        QTest::newRow("căutări care nu sunt obiect") << QByteArray("{'fragmente': [], 'cauta': [true, true]}") << u""_s << u""_s
                                                     << true << false << false;
    }
    void restulZilei()
    {
        QFETCH(QByteArray, raspuns);
        const DetectiiZi d = citesteFragmente(jsonCuApostrofuri(raspuns), 7200);
        // QTEST compares with the current row's column of that name, so the expected values need
        // no QFETCH.
        QTEST(scris(d.offline), "offline");
        QTEST(scris(d.numar), "numar");
        QTEST(d.istoric, "istoric");
        QTEST(d.cautaPlacuta, "placuta");
        QTEST(d.cautaFata, "fata");
    }

    void doarEveniment_data()
    {
        QTest::addColumn<int>("s");
        QTest::addColumn<QStringList>("rezultat");
        // These two texts must match the fragments a and b built in doarEveniment; change them
        // together.
        const QString a = u"1000-1100 persoana 2 7 a.jpg B 1"_s;
        const QString b = u"1200-1300 vehicul 1 8  "_s;
        QTest::newRow("în interval") << 1050 << QStringList {a};
        // The margin is 5 s on each side, bounds included: for 1000-1100, seconds 995 and 1105
        // still match while 994 does not.
        QTest::newRow("cu 5 s înainte") << 995 << QStringList {a};
        QTest::newRow("cu 5 s după") << 1105 << QStringList {a};
        QTest::newRow("cu 5 s înaintea celui de-al doilea") << 1195 << QStringList {b};
        // With no interval near enough, the result is not empty but one made-up fragment of 10 s
        // from the event's second, with class miscare, n = 1 and id 0.
        QTest::newRow("niciunul: 6 s înainte") << 994 << QStringList {u"994-1004 miscare 1 0  "_s};
        QTest::newRow("niciunul: 6 s după") << 1306 << QStringList {u"1306-1316 miscare 1 0  "_s};
        // 86395 + 10 would be 86405, so the made-up fragment is cut at 86400, the end of the day.
        QTest::newRow("niciunul, la sfârșitul zilei") << 86395 << QStringList {u"86395-86400 miscare 1 0  "_s};
    }
    void doarEveniment()
    {
        QFETCH(int, s);
        Fragment a {1000, 1100, u"persoana"_s, 2, 7, u"a.jpg"_s, {u"B 1"_s}};
        Fragment b {1200, 1300, u"vehicul"_s, 1, 8, {}, {}};
        QTEST(scris(doarLangaEveniment({a, b}, s)), "rezultat");
    }

    void filtru_data()
    {
        QTest::addColumn<QString>("filtru");
        QTest::addColumn<bool>("ramane");
        // These four filters stay although the counts passed in filtru do not mention them; they
        // do not depend on a class having been seen that day.
        for (const char* c : {"faranet", "salvat", "blocat", "fata"})
            QTest::newRow(c) << QString::fromLatin1(c) << true;
        QTest::newRow("clasă numărată") << u"persoana"_s << true;
        // A count of 0 clears the filter just as a missing class does, so being in the map is not
        // enough.
        QTest::newRow("clasă cu 0") << u"vehicul"_s << false;
        QTest::newRow("clasă lipsă") << u"miscare"_s << false;
    }
    void filtru()
    {
        QFETCH(QString, filtru);
        QTEST(filtrulRamane(filtru, {{u"persoana"_s, 4}, {u"vehicul"_s, 0}}), "ramane");
    }

    // cuLimite returns a copy with new bounds and carries the class, count, id, photo and plates
    // over; the last check makes sure that the original keeps its start.
    void cuLimite()
    {
        const Fragment a {1000, 1100, u"persoana"_s, 2, 7, u"a.jpg"_s, {u"B 1"_s}};
        const Fragment b = a.cuLimite(1050, 1060);
        QCOMPARE(scris({b}), QStringList {u"1050-1060 persoana 2 7 a.jpg B 1"_s});
        QCOMPARE(a.de, 1000);
    }

    // The request against the scripted backend: its body, the reply read with the site's
    // offset, an unreadable reply and a refusal as failures.
    void cerere()
    {
        BackendTest b;
        QVERIFY(pornesteBackendulEcranelor(b));
        // The scripted replies are used in the order given here: those with ori 1 answer one
        // request each, and the last, without it, answers what follows. The three calls below
        // depend on that order.
        QVERIFY(b.raspunde("fragmente", 200,
                           QJsonObject {{"ok", true},
                                        {"fragmente", QJsonArray {QJsonObject {{"de", "2026-03-02 09:00:00"},
                                                                               {"pana", "2026-03-02 09:00:20"},
                                                                               {"clasa", "persoana"}}}}},
                           {{"ori", 1}}));
        // Status 200 and ok true, but fragmente is text, so the failure has to come from reading
        // the reply and not from the backend.
        QVERIFY(b.raspunde("fragmente", 200, QJsonObject {{"ok", true}, {"fragmente", "nu"}}, {{"ori", 1}}));
        QVERIFY(b.raspunde("fragmente", 500, QJsonObject {{"ok", false}, {"eroare", "Indisponibil."}}));
        const QDate zi(2026, 3, 2);
        const Iesire<DetectiiZi> citit = asteaptaSarcina(cereFragmente(u"cam-1"_s, zi, 7200));
        QCOMPARE(citit.eroare, QString());
        QCOMPARE(scris(citit.valoare.fragmente), QStringList {u"32400-32420 persoana 1 0  "_s});
        // The reader's exception must arrive as an error in the result, not escape from the task.
        // Its wording is left open, while the backend's own message in the next check must come
        // through unchanged.
        QVERIFY(!asteaptaSarcina(cereFragmente(u"cam-1"_s, zi, 7200)).eroare.isEmpty());
        QCOMPARE(asteaptaSarcina(cereFragmente(u"cam-2"_s, zi.addDays(-1), 7200)).eroare, u"Indisponibil."_s);
        // The bodies hold the camera and the day in ISO form and nothing else: the offset is used
        // just for reading the reply. Three bodies for three calls also show that neither failure
        // was retried.
        QCOMPARE(b.corpuri(u"fragmente"_s), (QJsonArray {QJsonObject {{"camera", "cam-1"}, {"zi", "2026-03-02"}},
                                                         QJsonObject {{"camera", "cam-1"}, {"zi", "2026-03-02"}},
                                                         QJsonObject {{"camera", "cam-2"}, {"zi", "2026-03-01"}}}));
    }
};

// Runs on a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestFragment)
#include "test_fragment.moc"
