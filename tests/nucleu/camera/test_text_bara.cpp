// The camera screen's timeline texts and fit rule, as tables: the span's unit thresholds and
// its rounding of halves away from zero, the live hint, the zoom bounds, the fit scale.
#include "nucleu/camera/text_bara.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

// Checks the timeline's span text, its zoom limits and the scale that fits a text into a given
// width. The rows sit on each threshold and just beside it, because choosing the unit and rounding
// the number are separate steps that can disagree near a bound. Each span row is also run with the
// live flag, which must replace the text whatever the span is.
class TestTextBara : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void peEcran_data()
    {
        QTest::addColumn<double>("interval");
        QTest::addColumn<QString>("text");
        QTest::newRow("initial") << 21600.0 << u"pe ecran: 6 ore"_s;
        QTest::newRow("jumatate de ora in sus") << 9000.0 << u"pe ecran: 3 ore"_s;
        // 8999 / 3600 is just under 2.5, so it rounds down, while one second more gives 3.
        QTest::newRow("sub jumatate") << 8999.0 << u"pe ecran: 2 ore"_s;
        QTest::newRow("prag ore") << 7200.0 << u"pe ecran: 2 ore"_s;
        // 7199 is below the hour threshold, so it stays in minutes: 119.98 rounds to 120 minutes,
        // not 2 hours.
        QTest::newRow("sub prag ore") << 7199.0 << u"pe ecran: 120 minute"_s;
        QTest::newRow("minute intregi") << 7140.0 << u"pe ecran: 119 minute"_s;
        QTest::newRow("jumatate de minut") << 150.0 << u"pe ecran: 3 minute"_s;
        QTest::newRow("prag minute") << 120.0 << u"pe ecran: 2 minute"_s;
        QTest::newRow("sub prag minute") << 119.0 << u"pe ecran: 119 secunde"_s;
        QTest::newRow("jumatate de secunda") << 30.5 << u"pe ecran: 31 secunde"_s;
        QTest::newRow("minim") << 30.0 << u"pe ecran: 30 secunde"_s;
        QTest::newRow("maxim") << 86400.0 << u"pe ecran: 24 ore"_s;
        // Converting NaN to an integer is undefined in C++, so it needs a defined result of its
        // own, here 0 seconds.
        QTest::newRow("nu e numar") << std::numeric_limits<double>::quiet_NaN() << u"pe ecran: 0 secunde"_s;
    }
    void peEcran()
    {
        QFETCH(double, interval);
        QTEST(textPeEcran(interval), "text");
        // The live hint comes before any look at the span, so even the NaN row expects it.
        QCOMPARE(textPeEcran(interval, true), u"trage de bară ca să te întorci în timp"_s);
    }

    void zoom_data()
    {
        QTest::addColumn<double>("interval");
        QTest::addColumn<bool>("micsora");
        QTest::addColumn<bool>("mari");
        QTest::newRow("maxim") << 86400.0 << false << true;
        // Both limits are exact: one second under 86400 already allows zooming out, and at 30 only
        // zooming out remains.
        QTest::newRow("sub maxim") << 86399.0 << true << true;
        QTest::newRow("minim") << 30.0 << true << false;
        QTest::newRow("peste minim") << 30.5 << true << true;
    }
    void zoom()
    {
        QFETCH(double, interval);
        QTEST(poateMicsora(interval), "micsora");
        QTEST(poateMari(interval), "mari");
    }

    void potrivire_data()
    {
        QTest::addColumn<double>("text");
        QTest::addColumn<double>("loc");
        QTest::addColumn<double>("scara");
        QTest::newRow("incape") << 100.0 << 180.0 << 1.0;
        QTest::newRow("exact") << 180.0 << 180.0 << 1.0;
        // The scale is room over text width, 180 / 240 = 0.75, and it never grows a text that
        // already fits.
        QTest::newRow("prea lat") << 240.0 << 180.0 << 0.75;
        // 100 / 1000 would be 0.1, but the scale stops at 0.5; negative room ends at the same
        // minimum.
        QTest::newRow("mult prea lat: minimul") << 1000.0 << 100.0 << 0.5;
        QTest::newRow("fara loc: minimul") << 100.0 << -5.0 << 0.5;
        // Zero over zero would give NaN, so an empty text has to count as fitting.
        QTest::newRow("fara text") << 0.0 << 0.0 << 1.0;
    }
    void potrivire()
    {
        QFETCH(double, text);
        QFETCH(double, loc);
        QTEST(scaraPotrivire(text, loc), "scara");
    }
};

QTEST_GUILESS_MAIN(TestTextBara)
#include "test_text_bara.moc"
