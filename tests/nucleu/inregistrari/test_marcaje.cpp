// The intervals kept on the server placed on one shown day, and the text of an interval being
// prepared. The placing reads wall-clock fields only: on the two days a year on which the
// clocks change (here those of Bucharest, where the test also runs), every interval keeps the
// seconds its texts show and a start inside the skipped hour still reads.
#include "nucleu/inregistrari/marcaje.h"
#include "nucleu/modele.h"

#include "fixturi_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace inregistrari;
using namespace Qt::Literals::StringLiterals;

namespace {

// One entry of "fragmente_lista".
QJsonObject intrare(const QString& de, const QString& pana, const char* flag = "salvat", QJsonValue id = 1)
{
    // The flag name becomes a key holding true, so one helper builds an entry of any state. The id
    // is a raw JSON value, which lets a row pass a fraction or a text.
    return {{"de", de}, {"pana", pana}, {QLatin1String(flag), true}, {"id", id}};
}

// "de-pana stare id text" per interval.
QStringList scris(const QList<Marcaj>& m)
{
    // The text gets its leading space only when it is not empty, so an interval without text ends
    // right after its id. It is substituted last, so a percent sign inside it is not taken for a
    // place marker.
    QStringList r;
    for (const Marcaj& x : m)
        r << u"%1-%2 %3 %4%5"_s.arg(x.de).arg(x.pana).arg(x.stare).arg(x.id).arg(x.text.isEmpty() ? QString() : u' ' + x.text);
    return r;
}

} // namespace

// Lets a list of entries be a column of the data table, which stores its cells by metatype. The
// macro belongs at global scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(QList<QJsonObject>)

class TestMarcaje : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void peZi_data()
    {
        QTest::addColumn<QDate>("zi");
        QTest::addColumn<QList<QJsonObject>>("intrari");
        QTest::addColumn<QStringList>("marcaje");
        const QDate vara(2025, 3, 30);  // 03:00 → 04:00 in Bucharest
        const QDate iarna(2025, 10, 26); // 04:00 → 03:00 in Bucharest
        // 02:30 is 9000 and 04:30 is 16200. The two texts lie 7200 s apart although only one hour
        // passes on the clock's day, and the wall-clock distance is the one kept.
        QTest::newRow("peste trecerea la ora de vară")
            << vara << QList<QJsonObject> {intrare(u"2025-03-30 02:30:00"_s, u"2025-03-30 04:30:00"_s)}
            << QStringList {u"9000-16200 salvat 1"_s};
        // 03:30 does not exist on this day, so reading it as a Bucharest local time would shift or
        // reject it. As plain fields it is 3 * 3600 + 1800 = 12600.
        QTest::newRow("început în ora sărită")
            << vara << QList<QJsonObject> {intrare(u"2025-03-30 03:30:00"_s, u"2025-03-30 05:00:00"_s, "blocat", 2)}
            << QStringList {u"12600-18000 blocat 2"_s};
        // The day has 25 hours, and 05:00 comes six real hours after midnight. The expected 18000
        // counts five, as the text shows.
        QTest::newRow("după trecerea la ora de iarnă")
            << iarna << QList<QJsonObject> {intrare(u"2025-10-26 05:00:00"_s, u"2025-10-26 06:00:00"_s)}
            << QStringList {u"18000-21600 salvat 1"_s};
        // An interval that began the day before is cut to start at second 0.
        QTest::newRow("început ieri") << vara
                                      << QList<QJsonObject> {intrare(u"2025-03-29 23:00:00"_s, u"2025-03-30 01:00:00"_s)}
                                      << QStringList {u"0-3600 salvat 1"_s};
        // The end is cut at 86400, the exclusive end of the day. The T between date and time reads
        // like the space used elsewhere.
        QTest::newRow("sfârșit mâine") << vara
                                       << QList<QJsonObject> {intrare(u"2025-03-30 23:00:00"_s, u"2025-03-31T01:00:00"_s)}
                                       << QStringList {u"82800-86400 salvat 1"_s};
        // Both ends are cut, and the 25-hour day still ends at 86400.
        QTest::newRow("peste toată ziua") << iarna
                                          << QList<QJsonObject> {intrare(u"2025-10-25 12:00:00"_s, u"2025-10-28 12:00:00"_s)}
                                          << QStringList {u"0-86400 salvat 1"_s};
        // The end falls on second 0 of the shown day, so nothing of the interval remains and it is
        // left out. One second more, in the next row, is enough to keep it.
        QTest::newRow("se termină la miezul nopții, ieri")
            << vara << QList<QJsonObject> {intrare(u"2025-03-29 23:00:00"_s, u"2025-03-30 00:00:00"_s)} << QStringList {};
        QTest::newRow("o secundă după miezul nopții")
            << vara << QList<QJsonObject> {intrare(u"2025-03-29 23:00:00"_s, u"2025-03-30 00:00:01"_s)}
            << QStringList {u"0-1 salvat 1"_s};
        // Midnight of the next day is already outside, while a start at 23:59:59 in the next row
        // still leaves one second.
        QTest::newRow("începe mâine") << vara
                                      << QList<QJsonObject> {intrare(u"2025-03-31 00:00:00"_s, u"2025-03-31 01:00:00"_s)}
                                      << QStringList {};
        QTest::newRow("ultima secundă") << vara
                                        << QList<QJsonObject> {intrare(u"2025-03-30 23:59:59"_s, u"2025-03-31 01:00:00"_s)}
                                        << QStringList {u"86399-86400 salvat 1"_s};
        // The fraction, the offset and the Z come after the 19th character and change nothing:
        // 10:00:00 gives 36000 and 11:00:00 gives 39600, with no zone conversion.
        QTest::newRow("doar primele 19 caractere")
            << vara << QList<QJsonObject> {intrare(u"2025-03-30 10:00:00.750+05:00"_s, u"2025-03-30T11:00:00Z"_s)}
            << QStringList {u"36000-39600 salvat 1"_s};
        // Another date format, an empty end and a 30 February each drop their own entry, without
        // an exception.
        QTest::newRow("ore care nu se citesc")
            << vara
            << QList<QJsonObject> {intrare(u"30.03.2025 10:00"_s, u"2025-03-30 11:00:00"_s),
                                   intrare(u"2025-03-30 10:00:00"_s, u""_s), intrare(u"2025-02-30 10:00:00"_s, u"2025-03-30 11:00:00"_s)}
            << QStringList {};
        // Three entries give two intervals: 12.9 is cut to 12, and the id written as text drops
        // its entry. The last literal is 2^53 + 1, which a double cannot hold, so it is already
        // 9007199254740992 before it is read.
        QTest::newRow("id") << vara
                            << QList<QJsonObject> {intrare(u"2025-03-30 10:00:00"_s, u"2025-03-30 11:00:00"_s, "salvat", 12.9),
                                                   intrare(u"2025-03-30 10:00:00"_s, u"2025-03-30 11:00:00"_s, "salvat", "12"),
                                                   intrare(u"2025-03-30 10:00:00"_s, u"2025-03-30 11:00:00"_s, "salvat", 9007199254740993.0)}
                            << QStringList {u"36000-39600 salvat 12"_s, u"36000-39600 salvat 9007199254740992"_s};
    }
    void peZi()
    {
        QFETCH(QDate, zi);
        QFETCH(QList<QJsonObject>, intrari);
        QJsonArray lista;
        for (const QJsonObject& o : intrari)
            lista.append(o);
        QTEST(scris(citesteMarcaje({{"fragmente", lista}}, zi, 7200)), "marcaje");
    }

    // The flags are tried in the order sters, in_lucru, salvat, blocat; only true counts.
    void stari_data()
    {
        QTest::addColumn<QByteArray>("flaguri");
        QTest::addColumn<QString>("stare");
        // With all four flags true, the one tried first decides.
        QTest::newRow("șters înaintea tuturor") << QByteArray("'sters': true, 'in_lucru': true, 'salvat': true, 'blocat': true")
                                               << u"sters"_s;
        // The extra 'stare' key is the progress text of the entry, which stari expects to turn
        // into a text for the interval in progress.
        QTest::newRow("în lucru înaintea salvat") << QByteArray("'in_lucru': true, 'salvat': true, 'stare': '10%'")
                                                  << u"lucru"_s;
        QTest::newRow("salvat înaintea blocat") << QByteArray("'salvat': true, 'blocat': true") << u"salvat"_s;
        QTest::newRow("blocat") << QByteArray("'sters': false, 'blocat': true") << u"blocat"_s;
        // An empty expected state means that the entry gives no interval at all.
        QTest::newRow("niciunul") << QByteArray("'sters': false") << u""_s;
        // The text 'true' and the number 1 are not the JSON value true, so neither flag is set.
        QTest::newRow("adevărat scris altfel") << QByteArray("'sters': 'true', 'salvat': 1") << u""_s;
    }
    void stari()
    {
        QFETCH(QByteArray, flaguri);
        QFETCH(QString, stare);
        // The flags are spliced into one fixed entry, so the rows differ in nothing else.
        const QJsonObject r =
            jsonCuApostrofuri("{'fragmente': [{'de': '2026-03-02 10:00:00', 'pana': '2026-03-02 10:01:00', 'id': 5, " + flaguri + "}]}");
        const QList<Marcaj> m = citesteMarcaje(r, QDate(2026, 3, 2), 7200);
        QCOMPARE(m.size(), stare.isEmpty() ? 0 : 1);
        if (!stare.isEmpty()) {
            QCOMPARE(m.first().stare, stare);
            // The text must be present exactly when the state is "lucru" and empty for the other
            // states.
            QCOMPARE(m.first().text.isEmpty(), stare != u"lucru");
        }
    }

    void lista()
    {
        // A missing list and a null one both read as no intervals, and elements that are not
        // objects are skipped. A value of another type in place of the list, here an object, is a
        // format error and throws.
        QVERIFY(citesteMarcaje({}, QDate(2026, 3, 2), 7200).isEmpty());
        QVERIFY(citesteMarcaje(jsonCuApostrofuri("{'fragmente': null}"), QDate(2026, 3, 2), 7200).isEmpty());
        QVERIFY(citesteMarcaje(jsonCuApostrofuri("{'fragmente': [3, 'x', null]}"), QDate(2026, 3, 2), 7200).isEmpty());
        QVERIFY_THROWS_EXCEPTION(EroareFormat, citesteMarcaje(jsonCuApostrofuri("{'fragmente': {}}"), QDate(2026, 3, 2), 7200));
    }

    void textLucru_data()
    {
        QTest::addColumn<QString>("stare");
        QTest::addColumn<QString>("text");
        QTest::newRow("în coadă") << u"în coadă"_s << u"În coadă"_s;
        // The queue position is left out, and the estimate is kept.
        QTest::newRow("în coadă, cu estimare") << u"în coadă (poziția 3), gata în ~12 min"_s << u"În coadă · gata în ~12 min"_s;
        // The percentage and the estimate are picked out of the sentence and the words around them
        // are dropped.
        QTest::newRow("procent și estimare") << u"se copiază 45% din disc, gata în ~3 min"_s
                                             << u"Se pregătește… 45% · gata în ~3 min"_s;
        QTest::newRow("doar procent") << u"45%"_s << u"Se pregătește… 45%"_s;
        QTest::newRow("primul procent") << u"10% apoi 20%"_s << u"Se pregătește… 10%"_s;
        QTest::newRow("prima estimare") << u"gata în ~3 min, apoi gata în ~9 min"_s << u"Se pregătește… · gata în ~3 min"_s;
        QTest::newRow("gol") << u""_s << u"Se pregătește…"_s;
        // The comparison is case sensitive, so the capital letter gives the general text and not
        // the queue one.
        QTest::newRow("majusculă la început") << u"În coadă"_s << u"Se pregătește…"_s;
        // An estimate or a percentage without digits is ignored, and the general text stands
        // alone.
        QTest::newRow("estimare fără număr") << u"gata în ~ min"_s << u"Se pregătește…"_s;
        QTest::newRow("procent fără număr") << u"%"_s << u"Se pregătește…"_s;
        // Only the digits 0 to 9 count, so a pattern that accepts any Unicode digit would fail
        // here.
        QTest::newRow("cifre arabe") << u"٤٥%"_s << u"Se pregătește…"_s;
    }
    void textLucru()
    {
        QFETCH(QString, stare);
        QTEST(_textLucru(stare), "text");
    }
};

QTEST_GUILESS_MAIN(TestMarcaje)
#include "test_marcaje.moc"
