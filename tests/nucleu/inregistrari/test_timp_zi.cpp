// The camera-local time functions of the recorded day, pure and on the day model, around
// midnight and on the days the clocks change, with the site's offset 7200 and 0. The test runs
// with the machine's zone set to UTC, Bucharest and Auckland: every result must be the same.
#include "ceas_test.h"

#include "nucleu/inregistrari/model_zi.h"
#include "nucleu/inregistrari/timp_zi.h"
#include "nucleu/state.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace inregistrari;
using namespace Qt::Literals::StringLiterals;

class TestTimpZi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void hms_data()
    {
        QTest::addColumn<int>("s");
        QTest::addColumn<QString>("text");
        QTest::newRow("miezul nopții") << 0 << u"00:00:00"_s;
        QTest::newRow("3661") << 3661 << u"01:01:01"_s;
        QTest::newRow("ultima secundă") << 86399 << u"23:59:59"_s;
        QTest::newRow("sfârșitul zilei") << 86400 << u"24:00:00"_s;
        QTest::newRow("ore peste 24") << 90061 << u"25:01:01"_s;
    }
    void hms()
    {
        QFETCH(int, s);
        QFETCH(QString, text);
        QCOMPARE(_hms(s), text);
    }

    void texte()
    {
        const QDate zi(2025, 3, 5);
        QCOMPARE(textStart(zi, 7 * 3600 + 8 * 60 + 9), u"20250305T070809Z"_s);
        QCOMPARE(textZi(zi), u"2025-03-05"_s);
        QCOMPARE(textZiCompact(zi), u"20250305"_s);
        QCOMPARE(textLuna(QDate(2026, 1, 31)), u"202601"_s);
        QCOMPARE(_secZi(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58, 999), Qt::UTC)), 86398);
    }

    // The model's forms, on a clock moved by hand: the camera's wall clock is UTC + tz, read
    // by fields, whatever zone the machine runs in.
    void model_data()
    {
        QTest::addColumn<QDateTime>("utc");
        QTest::addColumn<int>("tz");
        QTest::addColumn<QDate>("zi");
        QTest::addColumn<QString>("acum");
        QTest::addColumn<bool>("esteAzi");
        QTest::addColumn<int>("limita");
        const auto utc = [](int l, int z, int h, int m, int s) { return QDateTime(QDate(2025, l, z), QTime(h, m, s), Qt::UTC); };
        QTest::newRow("7200, o secundă înainte de miezul nopții")
            << utc(3, 4, 21, 59, 59) << 7200 << QDate(2025, 3, 4) << u"2025-03-04 23:59:59"_s << true << 86399;
        QTest::newRow("7200, miezul nopții: ziua de ieri")
            << utc(3, 4, 22, 0, 0) << 7200 << QDate(2025, 3, 4) << u"2025-03-05 00:00:00"_s << false << 86399;
        QTest::newRow("7200, miezul nopții: azi") << utc(3, 4, 22, 0, 0) << 7200 << QDate(2025, 3, 5)
                                                  << u"2025-03-05 00:00:00"_s << true << 0;
        QTest::newRow("0, miezul nopții UTC") << utc(3, 4, 23, 59, 59) << 0 << QDate(2025, 3, 4)
                                               << u"2025-03-04 23:59:59"_s << true << 86399;
        QTest::newRow("0, dimineața") << utc(3, 5, 7, 8, 9) << 0 << QDate(2025, 3, 5) << u"2025-03-05 07:08:09"_s << true
                                      << 25689;
        QTest::newRow("0, ziua de mâine nu este azi") << utc(3, 5, 7, 8, 9) << 0 << QDate(2025, 3, 6)
                                                      << u"2025-03-05 07:08:09"_s << false << 86399;
        // 03:30 does not exist in Bucharest on 30 March 2025; the camera's clock still reads it.
        QTest::newRow("7200, ora sărită la schimbarea orei") << utc(3, 30, 1, 30, 0) << 7200 << QDate(2025, 3, 30)
                                                              << u"2025-03-30 03:30:00"_s << true << 12600;
        // 03:30 happens twice in Bucharest on 26 October 2025; the offset stays 7200.
        QTest::newRow("7200, ora repetată") << utc(10, 26, 1, 30, 0) << 7200 << QDate(2025, 10, 26)
                                            << u"2025-10-26 03:30:00"_s << true << 12600;
    }
    void model()
    {
        QFETCH(QDateTime, utc);
        QFETCH(int, tz);
        QFETCH(QDate, zi);
        QFETCH(QString, acum);
        QFETCH(bool, esteAzi);
        QFETCH(int, limita);
        CeasTest ceas(utc);
        ModelZi m(Camera::fromJson(QJsonObject {{"id", "c1"}}), tz, &ceas);
        m.schimbaZi(zi);
        QCOMPARE(m._acum().toString(u"yyyy-MM-dd HH:mm:ss"_s), acum);
        QCOMPARE(m._acum().timeSpec(), Qt::UTC);
        QCOMPARE(m._azi(), QDate::fromString(acum.left(10), Qt::ISODate));
        QCOMPARE(m._esteAzi(), esteAzi);
        QCOMPARE(m._limita(), limita);
        QCOMPARE(m._ziStr(), zi.toString(Qt::ISODate));
        QCOMPARE(m._start(3 * 3600 + 30 * 60), zi.toString(u"yyyyMMdd"_s) + u"T033000Z"_s);
    }

    // The unified design (the default of a run without a session) offers recordings only for
    // a camera that has them.
    void areRedare()
    {
        ModelZi cu(Camera::fromJson(QJsonObject {{"id", "c1"}, {"caps", QJsonArray {"live", "playback"}}}), 7200);
        ModelZi fara(Camera::fromJson(QJsonObject {{"id", "c2"}, {"caps", QJsonArray {"live"}}}), 7200);
        QVERIFY(AppState::cameraUnica());
        QVERIFY(cu._areRedare());
        QVERIFY(!fara._areRedare());
    }
};

QTEST_GUILESS_MAIN(TestTimpZi)
#include "test_timp_zi.moc"
