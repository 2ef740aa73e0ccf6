// The unified camera screen's header subtitle and badge texts, as tables.
#include "nucleu/camera/insigne_camera.h"

#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks the header subtitle and the live, playback, recording and cloud badges as exact strings.
// Subtitle rows start as JSON and pass through Camera::fromJson before antetCamera, so they cover
// the parsed defaults as well as the wording. The badge functions take plain numbers and flags,
// and their rows concentrate on bounds such as zero, negative, NaN and past the end of the day.
class TestInsigneCamera : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void subtitlu_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("subtitlu");
        QTest::addColumn<bool>("ambra");
        QTest::addColumn<bool>("ochiTaiat");
        const QJsonObject baza {{"id", "c1"}, {"nume", "Poarta"}};
        // Each row works on its own copy of the base object, and insert replaces an existing key,
        // so one row can't affect another.
        auto cu = [&](std::initializer_list<std::pair<QString, QJsonValue>> extra) {
            QJsonObject o = baza;
            for (const auto& [k, v] : extra)
                o.insert(k, v);
            return o;
        };
        // Private wins over offline; the device name comes first.
        QTest::newRow("privat") << cu({{"echip", "NVR Curte"}, {"privat", true}, {"on", false}}) << u"NVR Curte · mod privat"_s
                                << true << true;
        // Offline shares the amber colour with private mode but not the crossed-out eye, which
        // belongs to private mode alone.
        QTest::newRow("offline") << cu({{"echip", "NVR Curte"}, {"on", false}}) << u"NVR Curte · fără internet"_s << true << false;
        // With no "on" key in the JSON the camera counts as online.
        QTest::newRow("online") << cu({{"echip", "NVR Curte"}, {"grup_nume", "Acasă"}}) << u"NVR Curte · online"_s << false << false;
        // A device named like the camera gives way to the group, and without one to nothing.
        QTest::newRow("echip egal, grup") << cu({{"echip", "Poarta"}, {"grup_nume", "Acasă"}}) << u"Acasă · online"_s << false << false;
        // With no name left the separator goes too, leaving just the state.
        QTest::newRow("echip egal, fara grup") << cu({{"echip", "Poarta"}}) << u"online"_s << false << false;
        QTest::newRow("nimic, offline") << cu({{"on", false}}) << u"fără internet"_s << true << false;
        // Names are plain text: markup stays as written.
        QTest::newRow("markup") << cu({{"echip", "<b>NVR</b>"}}) << u"<b>NVR</b> · online"_s << false << false;
    }
    void subtitlu()
    {
        QFETCH(QJsonObject, json);
        const auto c = Camera::fromJson(json);
        // This must come before the dereference below: a failed QVERIFY returns, so an empty
        // result is never read.
        QVERIFY(c);
        const AntetCamera a = antetCamera(*c);
        QTEST(a.subtitlu, "subtitlu");
        QTEST(a.ambra, "ambra");
        QTEST(a.ochiTaiat, "ochiTaiat");
    }

    void insignaLive_data()
    {
        QTest::addColumn<bool>("hd");
        QTest::addColumn<double>("bps");
        QTest::addColumn<QString>("text");
        QTest::newRow("rata 0") << false << 0.0 << u"LIVE"_s;
        QTest::newRow("rata negativa") << true << -5.0 << u"LIVE"_s;
        // NaN compares false with everything, so a check for bps <= 0 alone would let it through
        // and show a rate.
        QTest::newRow("NaN") << true << std::nan("") << u"LIVE"_s;
        QTest::newRow("SD") << false << 850000.0 << u"LIVE  SD · 850 kb/s"_s;
        QTest::newRow("HD") << true << 850000.0 << u"LIVE  HD · 850 kb/s"_s;
    }
    void insignaLive()
    {
        QFETCH(bool, hd);
        QFETCH(double, bps);
        // The rate text is passed in ready-made; bps only decides whether the quality and rate
        // appear at all.
        QTEST(textInsignaLive(hd, bps, u"850 kb/s"_s), "text");
    }

    void insignaRedare_data()
    {
        QTest::addColumn<int>("secunda");
        QTest::addColumn<double>("viteza");
        QTest::addColumn<QString>("text");
        // 50400 + 120 + 11 = 50531 seconds, which is 14:02:11.
        const int s = 14 * 3600 + 2 * 60 + 11;
        QTest::newRow("1x") << s << 1.0 << u"14:02:11"_s;
        QTest::newRow("4x") << s << 4.0 << u"14:02:11 · 4×"_s;
        // The speed is written without needless decimals, 0.5 but 4 rather than 4.0, and is left
        // out at normal speed.
        QTest::newRow("0.5x") << s << 0.5 << u"14:02:11 · 0.5×"_s;
        QTest::newRow("2x") << s << 2.0 << u"14:02:11 · 2×"_s;
        QTest::newRow("miezul noptii") << 0 << 1.0 << u"00:00:00"_s;
        QTest::newRow("capat") << 86399 << 8.0 << u"23:59:59 · 8×"_s;
        // A second beyond the day is held at 86399, so 90000 reads 23:59:59 and doesn't wrap to
        // 01:00:00.
        QTest::newRow("peste zi") << 90000 << 1.0 << u"23:59:59"_s;
    }
    void insignaRedare()
    {
        QFETCH(int, secunda);
        QFETCH(double, viteza);
        QTEST(textInsignaRedare(secunda, viteza), "text");
    }

    void filmareSiCloud()
    {
        QCOMPARE(textFilmare(187), u"● Filmează 03:07"_s);
        QCOMPARE(textFilmare(0), u"● Filmează 00:00"_s);
        // A negative duration is shown as zero.
        QCOMPARE(textFilmare(-4), u"● Filmează 00:00"_s);
        // Minutes don't roll over into hours: 6001 = 100 * 60 + 1.
        QCOMPARE(textFilmare(6001), u"● Filmează 100:01"_s);
        // With both flags set the first one decides the text, so the detection clip wins over the
        // device that doesn't answer.
        QCOMPARE(textCloud(true, true), u"Din cloud Ostrel · clipul detecției"_s);
        QCOMPARE(textCloud(false, true), u"Din cloud Ostrel · echipamentul nu răspunde"_s);
        QCOMPARE(textCloud(false, false), u"Din cloud Ostrel"_s);
    }
};

QTEST_GUILESS_MAIN(TestInsigneCamera)
#include "test_insigne_camera.moc"
