// The exact interval's rules: reading and writing a time, the fields' first values, and the
// check of "Mai departe" with its edges (5 and 600 s, an end before the start, a wrap past
// midnight, the caller's day kept).
#include "nucleu/inregistrari/interval_exact.h"

#include <QTest>

using namespace inregistrari;
using namespace Qt::Literals::StringLiterals;

// Plain functions are checked on tables of texts, with no backend or waiting. A typed time becomes
// seconds since midnight or nothing, a label becomes a pair of start and end fields, and such a
// pair becomes either a chosen interval or an error text. The checker's order matters: reading
// comes first, then the order of the two times, then the length.
class TestIntervalExact : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void citire_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("secunde"); // -1: does not read
        // 10 × 3600 + 15 × 60 + 30 = 36930.
        QTest::newRow("complet") << u"10:15:30"_s << 36930;
        QTest::newRow("fără secunde") << u"10:15"_s << 36900;
        QTest::newRow("cu puncte") << u"10.15"_s << 36900;
        // Both separators may appear in one text: 7 × 3600 + 5 × 60 + 9 = 25509. The hour may have
        // a single digit, but minutes may not, as the "10:5" row shows.
        QTest::newRow("amestec") << u"7.05:09"_s << 25509;
        QTest::newRow("spații") << u"  23:59:59 "_s << 86399;
        QTest::newRow("miezul nopții") << u"0:00:00"_s << 0;
        QTest::newRow("24 de ore") << u"24:00:00"_s << -1;
        QTest::newRow("minut 60") << u"10:60"_s << -1;
        QTest::newRow("secunda 60") << u"10:00:60"_s << -1;
        QTest::newRow("un minut dintr-o cifră") << u"10:5"_s << -1;
        QTest::newRow("trei cifre") << u"100:00"_s << -1;
        QTest::newRow("gol") << QString() << -1;
        QTest::newRow("text") << u"zece"_s << -1;
        // These are digits to Unicode, so a pattern or check that accepts any Unicode digit would
        // let them through; they must not read.
        QTest::newRow("cifre arabe-indice") << u"١٠:١٥"_s << -1;
    }
    void citire()
    {
        QFETCH(QString, text);
        QFETCH(int, secunde);
        const auto r = citesteOra(text);
        // Valid times run from 0 to 86399, so -1 cannot be confused with midnight, which is 0.
        QCOMPARE(r.value_or(-1), secunde);
        // The round trip compares seconds and not texts, because "10.15" need not be written back
        // the way it was typed.
        if (r)
            QCOMPARE(citesteOra(scrieOra(*r)), r);
    }

    void campuri_data()
    {
        QTest::addColumn<QString>("eticheta");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("pana");
        QTest::newRow("obișnuit") << u"10:15:00"_s << u"10:15:00"_s << u"10:16:00"_s;
        // The end is the start plus 60 s, taken round the clock: 23:59:30 gives 00:00:30. The
        // checker refuses this same pair, so these first values are not always an acceptable
        // interval.
        QTest::newRow("peste miezul nopții") << u"23:59:30"_s << u"23:59:30"_s << u"00:00:30"_s;
        // A label that does not read falls back to midnight for the start.
        QTest::newRow("necitit") << u"—"_s << u"00:00:00"_s << u"00:01:00"_s;
    }
    void campuri()
    {
        QFETCH(QString, eticheta);
        QFETCH(QString, de);
        QFETCH(QString, pana);
        QCOMPARE(campuriInitiale(eticheta), std::make_pair(de, pana));
    }

    void verificare_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("pana");
        QTest::addColumn<QString>("eroare");
        QTest::addColumn<QString>("startAles");
        QTest::addColumn<int>("secunde");
        // Its time, 10:15, does not reach the result; the day in front of it does.
        const QString s = u"20240305T101500Z"_s;
        QTest::newRow("4 s") << s << u"10:00:00"_s << u"10:00:04"_s << texteInterval::lungime << QString() << 0;
        QTest::newRow("5 s") << s << u"10:00:00"_s << u"10:00:05"_s << QString() << u"20240305T100000Z"_s << 5;
        QTest::newRow("600 s") << s << u"10:00:00"_s << u"10:10:00"_s << QString() << u"20240305T100000Z"_s << 600;
        QTest::newRow("601 s") << s << u"10:00:00"_s << u"10:10:01"_s << texteInterval::lungime << QString() << 0;
        QTest::newRow("sfârșit înainte") << s << u"10:00:00"_s << u"09:59:00"_s << texteInterval::ordine << QString() << 0;
        // A zero length is reported as wrong order, not as too short.
        QTest::newRow("egale") << s << u"10:00:00"_s << u"10:00"_s << texteInterval::ordine << QString() << 0;
        // The end is not moved to the next day: 30 - 86370 is negative, so the order error
        // applies.
        QTest::newRow("peste miezul nopții") << s << u"23:59:30"_s << u"00:00:30"_s << texteInterval::ordine << QString() << 0;
        QTest::newRow("început necitit") << s << u"24:00:00"_s << u"10:00:00"_s << texteInterval::necitit << QString() << 0;
        QTest::newRow("sfârșit necitit") << s << u"10:00"_s << u""_s << texteInterval::necitit << QString() << 0;
        QTest::newRow("ziua apelantului") << s << u"11:00:00"_s << u"11:01:00"_s << QString() << u"20240305T110000Z"_s << 60;
        QTest::newRow("cu puncte") << s << u"10.15"_s << u"10.16"_s << QString() << u"20240305T101500Z"_s << 60;
        // The part up to and including the T is taken from the start without checking it, so
        // "2024" is kept whole and the time is appended directly.
        QTest::newRow("start scurt") << u"2024"_s << u"10:00:00"_s << u"10:01:00"_s << QString() << u"2024100000Z"_s << 60;
    }
    void verificare()
    {
        QFETCH(QString, start);
        QFETCH(QString, de);
        QFETCH(QString, pana);
        QFETCH(QString, eroare);
        QFETCH(QString, startAles);
        QFETCH(int, secunde);
        const auto r = verificaIntervalExact(start, de, pana);
        // An empty expected error selects the success branch. If the result holds the other
        // alternative, std::get throws and the row fails.
        if (eroare.isEmpty())
            QCOMPARE(std::get<IntervalAles>(r), (IntervalAles {startAles, secunde}));
        else
            QCOMPARE(std::get<QString>(r), eroare);
    }
};

QTEST_GUILESS_MAIN(TestIntervalExact)
#include "test_interval_exact.moc"
