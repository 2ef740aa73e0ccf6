// Date-time texts read as camera wall-clock time, and the time texts of event lists. CTest
// runs this under TZ=UTC, Europe/Bucharest and Pacific/Auckland: the results must not move
// with the machine's zone, also across its daylight-saving changes.
#include "ceas_test.h"
#include "nucleu/evenimente/ceas_camera.h"
#include "nucleu/evenimente/data_ora.h"

#include <QTest>

namespace {

// Builds a wall-clock value: the fields are stored under Qt::UTC because that spec has no
// daylight-saving changes, so a time such as 03:30 on 29 March stays representable on any machine.
// The same helper also supplies real UTC instants for the test clock. Omitted time fields mean
// midnight.
QDateTime perete(int an, int luna, int zi, int h = 0, int m = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(an, luna, zi), QTime(h, m, s, ms), Qt::UTC);
}

} // namespace

// Each data-driven slot runs once per row of the slot with the same name plus _data. Expected
// values come from perete, and the tests of titles and row times first parse their text with
// citesteDataOra, so a parsing failure shows up there too. A fresh CeasTest in each test function
// keeps clock changes from leaking between rows.
class TestDataOra : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The zone that CTest set is the one the process runs in; otherwise these runs prove
    // nothing.
    void initTestCase()
    {
        // An unset variable gives an empty array, which matches no branch below, so a run by hand
        // passes with just a message.
        const QByteArray tz = qgetenv("TZ");
        // Here perete gives a true UTC instant, and toLocalTime converts it using the process's
        // zone. One January and one July date are enough to show whether the zone's rules, not
        // just a fixed offset, are loaded.
        const QDateTime iarna = perete(2026, 1, 15, 12);
        const QDateTime vara = perete(2026, 7, 15, 12);
        if (tz == "UTC") {
            QCOMPARE(iarna.toLocalTime().offsetFromUtc(), 0);
        } else if (tz == "Europe/Bucharest") {
            QCOMPARE(iarna.toLocalTime().offsetFromUtc(), 7200);
            QCOMPARE(vara.toLocalTime().offsetFromUtc(), 10800);
        } else if (tz == "Pacific/Auckland") {
            // The southern hemisphere has summer time in January: 46800 s is 13 hours, and July
            // falls back to 43200 s, 12 hours.
            QCOMPARE(iarna.toLocalTime().offsetFromUtc(), 46800);
            QCOMPARE(vara.toLocalTime().offsetFromUtc(), 43200);
        } else {
            qInfo("TZ=%s: no check of the machine's zone", tz.constData());
        }
    }

    void citeste_data()
    {
        QTest::addColumn<QString>("text");
        // The camera's offset from UTC in seconds. It matters only when the text carries its own
        // zone; otherwise the written fields are kept.
        QTest::addColumn<int>("tz");
        QTest::addColumn<QDateTime>("asteapta"); // invalid = unreadable
        // A default-constructed QDateTime is invalid, which citeste takes to mean that no value
        // may be returned.
        const QDateTime nu;
        QTest::newRow("blanc") << "2024-03-01 10:20:30" << 7200 << perete(2024, 3, 1, 10, 20, 30);
        QTest::newRow("T") << "2024-03-01T10:20:30" << 7200 << perete(2024, 3, 1, 10, 20, 30);
        QTest::newRow("fără secunde") << "2024-03-01T10:20" << 7200 << perete(2024, 3, 1, 10, 20);
        QTest::newRow("doar data") << "2024-03-01" << 7200 << perete(2024, 3, 1);
        QTest::newRow("29 februarie") << "2024-02-29 23:59:59" << 7200 << perete(2024, 2, 29, 23, 59, 59);
        QTest::newRow("spații în jur") << "  2024-03-01 10:20:30\n" << 7200 << perete(2024, 3, 1, 10, 20, 30);
        QTest::newRow("fracție .5") << "2024-03-01T10:20:30.5" << 7200 << perete(2024, 3, 1, 10, 20, 30, 500);
        QTest::newRow("fracție de 9 cifre tăiată") << "2024-03-01 10:20:30.123456789" << 7200 << perete(2024, 3, 1, 10, 20, 30, 123);
        // Rounding .9999 would give 1000 ms and carry into 2 March; cutting to 999 ms keeps both
        // the second and the day.
        QTest::newRow("fracție nerotunjită") << "2024-03-01 23:59:59.9999" << 7200 << perete(2024, 3, 1, 23, 59, 59, 999);
        QTest::newRow("Z") << "2024-03-01T10:20:30Z" << 7200 << perete(2024, 3, 1, 12, 20, 30);
        QTest::newRow("Z cu fracție") << "2024-03-01T10:20:30.250Z" << 7200 << perete(2024, 3, 1, 12, 20, 30, 250);
        QTest::newRow("+02:00") << "2024-03-01T10:20:30+02:00" << 7200 << perete(2024, 3, 1, 10, 20, 30);
        QTest::newRow("+0200") << "2024-03-01T10:20:30+0200" << 7200 << perete(2024, 3, 1, 10, 20, 30);
        // Zoned texts go through UTC: 10:20:30 at -05:30 is 15:50:30 UTC, and adding 7200 s gives
        // 17:50:30.
        QTest::newRow("-05:30") << "2024-03-01 10:20:30-05:30" << 7200 << perete(2024, 3, 1, 17, 50, 30);
        // The offset is fixed and does not follow summer time: 10:20:30 at +03:00 is 07:20:30 UTC,
        // which becomes 09:20:30 even in July.
        QTest::newRow("+03:00 vara") << "2024-07-01T10:20:30+03:00" << 7200 << perete(2024, 7, 1, 9, 20, 30);
        QTest::newRow("Z trece în ziua următoare") << "2024-03-01T23:30:00Z" << 7200 << perete(2024, 3, 2, 1, 30);
        QTest::newRow("zonă trece în anul următor") << "2024-12-31T23:00:00-01:00" << 7200 << perete(2025, 1, 1, 2);
        // The counterpart of the first row: a different tz must leave a text without a zone
        // unchanged.
        QTest::newRow("fără zonă, alt tz") << "2024-03-01 10:20:30" << -18000 << perete(2024, 3, 1, 10, 20, 30);
        QTest::newRow("Z cu tz 0") << "2024-03-01T10:20:30Z" << 0 << perete(2024, 3, 1, 10, 20, 30);
        // A negative offset can move the date back: 02:00 UTC minus 5 hours is 21:00 the day
        // before, and in the leap year 2024 that day is 29 February.
        QTest::newRow("Z cu tz negativ") << "2024-03-01T02:00:00Z" << -18000 << perete(2024, 2, 29, 21);
        // Wall-clock times that the machine's zone skips or repeats stay as written.
        QTest::newRow("ora sărită la București") << "2026-03-29 03:30:00" << 7200 << perete(2026, 3, 29, 3, 30);
        // Local time in Bucharest passes 03:30 twice on this date, so a value held as local time
        // would be ambiguous; the UTC spec allows just one reading.
        QTest::newRow("ora repetată la București") << "2026-10-25 03:30:00" << 7200 << perete(2026, 10, 25, 3, 30);
        QTest::newRow("ora sărită la Auckland") << "2026-09-27 02:30:00" << 7200 << perete(2026, 9, 27, 2, 30);
        QTest::newRow("ora repetată la Auckland") << "2026-04-05 02:30:00" << 7200 << perete(2026, 4, 5, 2, 30);

        QTest::newRow("luna 13") << "2024-13-01" << 7200 << nu;
        QTest::newRow("30 februarie") << "2024-02-30 10:00:00" << 7200 << nu;
        QTest::newRow("29 februarie 2023") << "2023-02-29" << 7200 << nu;
        QTest::newRow("azi") << "azi" << 7200 << nu;
        QTest::newRow("gol") << "" << 7200 << nu;
        QTest::newRow("doar spații") << "   " << 7200 << nu;
        // ISO 8601 has used 24:00 for the end of a day, but here it must be refused rather than
        // turned into midnight of 2 March.
        QTest::newRow("ora 24") << "2024-03-01T24:00:00" << 7200 << nu;
        QTest::newRow("minut 60") << "2024-03-01T10:60:00" << 7200 << nu;
        QTest::newRow("secunda 60") << "2024-03-01T10:20:60" << 7200 << nu;
        QTest::newRow("cifre lipsă") << "2024-3-1 10:20:30" << 7200 << nu;
        QTest::newRow("fără liniuțe") << "20240301T102030" << 7200 << nu;
        QTest::newRow("T fără oră") << "2024-03-01T" << 7200 << nu;
        QTest::newRow("doar ora") << "2024-03-01 10" << 7200 << nu;
        QTest::newRow("punct fără fracție") << "2024-03-01 10:20:30." << 7200 << nu;
        QTest::newRow("fracție fără secunde") << "2024-03-01 10:20.5" << 7200 << nu;
        QTest::newRow("zonă +2") << "2024-03-01T10:20:30+2" << 7200 << nu;
        // A zone needs both hours and minutes, with or without the colon, so an offset of hours
        // alone makes the whole text unreadable instead of being ignored.
        QTest::newRow("zonă +02") << "2024-03-01T10:20:30+02" << 7200 << nu;
        QTest::newRow("zonă +25:00") << "2024-03-01T10:20:30+25:00" << 7200 << nu;
        QTest::newRow("zonă după blanc") << "2024-03-01T10:20:30 Z" << 7200 << nu;
        QTest::newRow("zonă la data fără oră") << "2024-03-01Z" << 7200 << nu;
        QTest::newRow("z mic") << "2024-03-01T10:20:30z" << 7200 << nu;
        QTest::newRow("t mic") << "2024-03-01t10:20:30" << 7200 << nu;
        QTest::newRow("text după") << "2024-03-01 10:20:30 ora României" << 7200 << nu;
        // Arabic-Indic digits count as digits in Unicode, so a check based on the general digit
        // class would let them through; only ASCII digits may be accepted.
        QTest::newRow("cifre arabe") << QString::fromUtf8("٢٠٢٤-03-01") << 7200 << nu;
        // QDate has no year 0, so four well-formed digits are not enough for a valid date.
        QTest::newRow("anul 0") << "0000-01-01" << 7200 << nu;
        QTest::newRow("an negativ") << "-2024-03-01" << 7200 << nu;
    }
    void citeste()
    {
        QFETCH(QString, text);
        QFETCH(int, tz);
        QFETCH(QDateTime, asteapta);
        const std::optional<QDateTime> r = citesteDataOra(text, tz);
        // Rows for unreadable text end here, and on failure the message shows the value that was
        // wrongly produced.
        if (!asteapta.isValid()) {
            QVERIFY2(!r, qPrintable(r ? r->toString(Qt::ISODateWithMs) : QString()));
            return;
        }
        // QVERIFY leaves the function on failure, so the optional is not dereferenced when empty.
        QVERIFY(r);
        // Comparing two QDateTime values compares instants, so a local-time result could equal the
        // expected one and still show other fields. The spec, date and time are therefore checked
        // separately.
        QCOMPARE(r->timeSpec(), Qt::UTC);
        QCOMPARE(*r, asteapta);
        QCOMPARE(r->date(), asteapta.date());
        QCOMPARE(r->time(), asteapta.time());
    }

    void ziTitlu_data()
    {
        QTest::addColumn<QDateTime>("acumUtc"); // the clock
        QTest::addColumn<QString>("ora");       // the event's time text
        QTest::addColumn<QString>("asteapta");
        // The day after the change to summer time in Bucharest (29 March 2026): camera-local
        // 30 March 00:30, still 29 March on a UTC machine.
        const QDateTime dupaMartie = perete(2026, 3, 29, 22, 30);
        QTest::newRow("martie: azi") << dupaMartie << "2026-03-30 00:10:00" << "Azi · 30 mar 2026";
        QTest::newRow("martie: ieri") << dupaMartie << "2026-03-29 23:59:59" << "Ieri · 29 mar 2026";
        QTest::newRow("martie: ieri în ora sărită") << dupaMartie << "2026-03-29 03:30:00" << "Ieri · 29 mar 2026";
        QTest::newRow("martie: alaltăieri") << dupaMartie << "2026-03-28 12:00:00" << "28 mar 2026";
        // 22:00 UTC plus 2 hours is 00:00 on 30 March, so the title must use the converted date,
        // not the date written in the text.
        QTest::newRow("martie: zonă, azi") << dupaMartie << "2026-03-29T22:00:00Z" << "Azi · 30 mar 2026";
        // A future day gets no prefix, even when it is only one day ahead.
        QTest::newRow("martie: mâine") << dupaMartie << "2026-03-31 00:00:00" << "31 mar 2026";
        // Late on the camera's day: already 31 March in Auckland.
        const QDateTime seara = perete(2026, 3, 30, 21, 59, 59);
        QTest::newRow("seara: azi") << seara << "2026-03-30 23:59:59" << "Azi · 30 mar 2026";
        QTest::newRow("seara: ieri") << seara << "2026-03-29" << "Ieri · 29 mar 2026";
        // The day after the end of summer time in Auckland (5 April 2026).
        const QDateTime dupaAprilie = perete(2026, 4, 5, 22);
        // The clock's 22:00 UTC is exactly 00:00 on 6 April at the camera, so this checks the
        // first instant of a new day.
        QTest::newRow("aprilie: azi") << dupaAprilie << "2026-04-06 00:00:00" << "Azi · 6 apr 2026";
        QTest::newRow("aprilie: ieri") << dupaAprilie << "2026-04-05 23:00:00" << "Ieri · 5 apr 2026";
        QTest::newRow("aprilie: ieri în ora repetată") << dupaAprilie << "2026-04-05 02:30:00" << "Ieri · 5 apr 2026";
        // The day after the end of summer time in Bucharest (25 October 2026).
        const QDateTime dupaOctombrie = perete(2026, 10, 25, 22, 30);
        QTest::newRow("octombrie: azi") << dupaOctombrie << "2026-10-26 00:00:00" << "Azi · 26 oct 2026";
        QTest::newRow("octombrie: ieri în ora repetată") << dupaOctombrie << "2026-10-25 03:30:00" << "Ieri · 25 oct 2026";
        // The start of Auckland's summer time (27 September 2026).
        const QDateTime dupaSeptembrie = perete(2026, 9, 27, 12);
        QTest::newRow("septembrie: ieri") << dupaSeptembrie << "2026-09-26 23:00:00" << "Ieri · 26 sep 2026";
        QTest::newRow("septembrie: azi") << dupaSeptembrie << "2026-09-27 02:30:00" << "Azi · 27 sep 2026";
        // A new year on the camera, not yet in UTC.
        const QDateTime anNou = perete(2026, 12, 31, 22);
        QTest::newRow("an nou: ieri") << anNou << "2026-12-31 22:00:00" << "Ieri · 31 dec 2026";
        QTest::newRow("an nou: azi") << anNou << "2027-01-01" << "Azi · 1 ian 2027";
        QTest::newRow("fiecare lună") << anNou << "2026-06-09 08:00" << "9 iun 2026";
    }
    void ziTitlu()
    {
        QFETCH(QDateTime, acumUtc);
        QFETCH(QString, ora);
        QFETCH(QString, asteapta);
        CeasTest ceas;
        // Moves the clock by the distance from its present time to the row's instant; the next
        // check confirms that it arrived there before any title is built.
        ceas.avanseaza(std::chrono::milliseconds(ceas.acum().msecsTo(acumUtc)));
        QCOMPARE(ceas.acum(), acumUtc);
        const CeasCamera cc {&ceas, 7200};
        const auto t = citesteDataOra(ora, cc.tz);
        QVERIFY(t);
        // The leading :: is needed because the test slot of the same name hides the free function
        // inside the class.
        QCOMPARE(::ziTitlu(*t, cc), asteapta);
    }

    void luni()
    {
        CeasTest ceas;
        // The clock keeps its starting time in March 2026, so no date in 2025 can be today or
        // yesterday and every title comes out without a prefix.
        const CeasCamera cc {&ceas, 7200};
        QStringList r;
        for (int l = 1; l <= 12; ++l)
            r << ::ziTitlu(perete(2025, l, 1), cc);
        QCOMPARE(r.join(','), QStringLiteral("1 ian 2025,1 feb 2025,1 mar 2025,1 apr 2025,1 mai 2025,1 iun 2025,"
                                             "1 iul 2025,1 aug 2025,1 sep 2025,1 oct 2025,1 nov 2025,1 dec 2025"));
        // An invalid date gives an empty title, not a prefix or a partial date.
        QCOMPARE(::ziTitlu(QDateTime(), cc), QString());
    }

    void oraScurta()
    {
        // The 999 ms are dropped, not rounded up to second 10, and single digits are padded with a
        // zero.
        QCOMPARE(::oraScurta(perete(2026, 3, 29, 3, 5, 9, 999)), QStringLiteral("03:05:09"));
        QCOMPARE(::oraScurta(perete(2026, 3, 29, 23, 59, 59)), QStringLiteral("23:59:59"));
        QCOMPARE(::oraScurta(perete(2026, 3, 29)), QStringLiteral("00:00:00"));
    }

    // The live panel's row time: seconds for the camera's today, day and month otherwise; near
    // midnight the camera's date is not the machine's.
    void oraRand_data()
    {
        QTest::addColumn<QDateTime>("acumUtc");
        QTest::addColumn<int>("tz");
        QTest::addColumn<QString>("ora");
        QTest::addColumn<QString>("asteapta");
        const QDateTime zi = perete(2026, 7, 3, 12);
        QTest::newRow("azi") << zi << 7200 << "2026-07-03 09:04:05" << "09:04:05";
        QTest::newRow("ieri") << zi << 7200 << "2026-07-02 14:05:59" << "2.07 14:05";
        // The row time leaves out the year, so an event from another year looks the same as one
        // from this year.
        QTest::newRow("alt an") << zi << 7200 << "2025-12-24 08:00:00" << "24.12 08:00";
        QTest::newRow("mâine") << zi << 7200 << "2026-07-04 00:00:00" << "4.07 00:00";
        // 22:30 UTC: already 4 July at the camera (00:30), still 3 July in UTC and in Bucharest
        // and already 4 July in Auckland: only the camera's date counts.
        const QDateTime miezulNoptii = perete(2026, 7, 3, 22, 30);
        QTest::newRow("după miezul nopții la cameră") << miezulNoptii << 7200 << "2026-07-04 00:10:00" << "00:10:00";
        QTest::newRow("ieri la cameră") << miezulNoptii << 7200 << "2026-07-03 23:50:00" << "3.07 23:50";
        // A site far west: 2 July at the camera while UTC says 3 July.
        const QDateTime dimineata = perete(2026, 7, 3, 5);
        // 05:00 UTC minus 10 hours is 19:00 on 2 July, so an event at that time counts as today
        // and shows seconds.
        QTest::newRow("vest: azi") << dimineata << -36000 << "2026-07-02 19:00:00" << "19:00:00";
        QTest::newRow("vest: ziua UTC") << dimineata << -36000 << "2026-07-03 01:00:00" << "3.07 01:00";
        QTest::newRow("zonă") << zi << 7200 << "2026-07-03T06:04:05Z" << "08:04:05";
    }
    void oraRand()
    {
        QFETCH(QDateTime, acumUtc);
        QFETCH(int, tz);
        QFETCH(QString, ora);
        QFETCH(QString, asteapta);
        CeasTest ceas;
        ceas.avanseaza(std::chrono::milliseconds(ceas.acum().msecsTo(acumUtc)));
        const CeasCamera cc {&ceas, tz};
        const auto t = citesteDataOra(ora, cc.tz);
        QVERIFY(t);
        QCOMPARE(::oraRand(*t, cc), asteapta);
        // An invalid time gives empty text whatever the clock says.
        QCOMPARE(::oraRand(QDateTime(), cc), QString());
    }

    // The camera's present is UTC plus the offset, whatever the machine's zone.
    void acumLaCamera()
    {
        CeasTest ceas;
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments. The result also fixes the test clock's start: 10:00 minus 2 hours is 08:00
        // UTC on 2 March 2026.
        QCOMPARE((CeasCamera {&ceas, 7200}.acum()), perete(2026, 3, 2, 10));
        QCOMPARE((CeasCamera {&ceas, -36000}.acum()), perete(2026, 3, 1, 22));
        // 08:00 UTC minus 10 hours falls on the previous evening, so the camera's date is a day
        // behind the UTC date.
        QCOMPARE((CeasCamera {&ceas, -36000}.azi()), QDate(2026, 3, 1));
        QCOMPARE((CeasCamera {&ceas, 7200}.acum().timeSpec()), Qt::UTC);
    }
};

// The guiless main creates a QCoreApplication, so the test runs without a display. The moc include
// after it is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestDataOra)
#include "test_data_ora.moc"
